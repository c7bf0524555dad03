// Tests of the ship, submarine and aircraft class panes over the sample
// database and a few records made for the rows: the figures, the tenths and
// depth fields, the top speed from either table set, the description (cut,
// missing, beyond its file's table) and the buffer never overrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "support/ViewerSampleDatabase.h"
#include "windows/DatabaseReport.h"
#include "windows/UnitClassPanes.h"

namespace {

using Pane = bool (*)(uint16_t, char*, uint16_t);

constexpr uint16_t VIEWER_SIZE = 2048;

std::string Write(Pane pane, uint16_t id, uint16_t size = VIEWER_SIZE)
{
    std::string buffer(size, 'x');
    EXPECT_TRUE(pane(id, buffer.data(), size));
    return buffer.c_str();
}

class UnitClassPanes : public ViewerSampleDatabase {};

TEST_F(UnitClassPanes, SampleClassesByteForByte)
{
    EXPECT_EQ(Write(ShipDataText, 1),
              "Class: Varnhold Fleet Carrier\n"
              "Max Speed     : 31 knots\n"
              "Displacement  : 58000 tons\n"
              "Damage Points : 1400 DP\n"
              "Length        : 290.0 meters\n"
              "Crew          : 4100\n"
              "\n" + Resource(0x400001));
    EXPECT_EQ(Write(SubDataText, 1).substr(0, 15), "Class Name   : ");
    const std::string sub = Write(SubDataText, 1);
    EXPECT_NE(sub.find("Damage Pts   : 180 DP\nLength       : 110.0 meters\n"
                       "Crew         : 130\nMax Depth    : 500 meters\n\n"),
              std::string::npos) << sub;
    const std::string plane = Write(PlaneDataText, 1);
    EXPECT_NE(plane.find("Model      : Vesk Carrier Fighter\n"), std::string::npos) << plane;
    EXPECT_NE(plane.find("Length     : 18.0 meters\nSpan       : 13.0 meters\n"
                         "Weight     : 24000 kg\nCrew       : 2\n"
                         "Climb Rate : 230 m/s at SL\nDefensive Air-to-Air\n"
                         "  Unloaded : 6.0\n  Loaded   : 4.0\n\n" + Resource(0x420001)),
              std::string::npos) << plane;
    EXPECT_FALSE(gRecordFromFiles);
}

// Every class of the sample database shows its own description, not the
// not-found line.
TEST_F(UnitClassPanes, EverySampleClassFindsItsDescription)
{
    for (const ShipAnnex* r = Annex::Tables().Ships()->First(); r; r = r->GetNext())
        EXPECT_NE(Write(ShipDataText, r->GetKey()).find(Resource(r->GetTextResource())), std::string::npos);
    for (const SubAnnex* r = Annex::Tables().Subs()->First(); r; r = r->GetNext())
        EXPECT_NE(Write(SubDataText, r->GetKey()).find(Resource(r->GetTextResource())), std::string::npos);
    for (const PlaneAnnex* r = Annex::Tables().Planes()->First(); r; r = r->GetNext())
        EXPECT_NE(Write(PlaneDataText, r->GetKey()).find(Resource(r->GetTextResource())), std::string::npos);
}

// Fields set on the scenario's record: length in tenths, depth stored
// negative in tens of metres, no propulsion, and a text number beyond its
// resource file's table (which must give the not-found line, not end the
// program).
TEST_F(UnitClassPanes, RecordFieldRows)
{
    ShipAnnex* const ship = Annex::Tables().Ships()->Find(2);
    ship->length = 1234;
    ship->propulsionIDs.DeleteAll();
    ship->textNumber = 999;
    const std::string shipText = Write(ShipDataText, 2);
    EXPECT_NE(shipText.find("Length        : 123.4 meters\n"), std::string::npos);
    EXPECT_NE(shipText.find("Max Speed     : 0 knots\n"), std::string::npos);
    EXPECT_NE(shipText.find("\n\nShip Text Resource Not Found!"), std::string::npos);

    SubAnnex* const sub = Annex::Tables().Subs()->Find(2);
    sub->maxDepth = -45;
    sub->textNumber = 999;
    const std::string subText = Write(SubDataText, 2);
    EXPECT_NE(subText.find("Max Depth    : 450 meters\n"), std::string::npos);
    EXPECT_NE(subText.find("Submarine Text Resource Not Found!"), std::string::npos);

    PlaneAnnex* const plane = Annex::Tables().Planes()->Find(2);
    plane->textID = 999;
    plane->airValueLoaded = 5;
    const std::string planeText = Write(PlaneDataText, 2);
    EXPECT_NE(planeText.find("  Loaded   : 0.5\n"), std::string::npos);
    EXPECT_NE(planeText.find("Plane Text Resource Not Found!"), std::string::npos);
}

TEST_F(UnitClassPanes, UnknownClassLeavesTheBufferEmpty)
{
    for (Pane pane : {ShipDataText, SubDataText, PlaneDataText}) {
        std::string buffer(64, 'x');
        EXPECT_FALSE(pane(9999, buffer.data(), 64));
        EXPECT_EQ(buffer, std::string(64, '\0'));
    }
}

// A description that does not fit is cut so that the text and its zero
// fill the buffer; at every length nothing is written past the buffer (a
// heap buffer of exactly that length, for the address checker).
TEST_F(UnitClassPanes, EveryBufferLengthStaysInside)
{
    for (Pane pane : {ShipDataText, SubDataText, PlaneDataText}) {
        const std::string full = Write(pane, 3);
        for (size_t length = 0; length <= full.size() + 2; ++length) {
            auto buffer = std::make_unique<char[]>(length);
            EXPECT_TRUE(pane(3, buffer.get(), static_cast<uint16_t>(length)));
            if (length == 0)
                continue;
            const std::string text(buffer.get(), strnlen(buffer.get(), length));
            ASSERT_LT(text.size(), length);
            EXPECT_EQ(text, full.substr(0, length - 1));
        }
    }
}

// The scenario holds one record in three: a class only the files hold is
// read into the viewer's tables, sets the flag, and takes its speed from the
// viewer's propulsion table.
class UnitClassPanesFromFiles : public ViewerSampleDatabase {
protected:
    int Every() const override { return 3; }
};

TEST_F(UnitClassPanesFromFiles, ClassOnlyInTheFilesUsesTheViewerTables)
{
    ASSERT_EQ(Annex::Tables().Ships()->Find(2), nullptr);
    Write(ShipDataText, 2);
    const ShipAnnex* const ship = TempAnnexShip()->Find(2);
    ASSERT_NE(ship, nullptr);
    unsigned speed = 0;
    for (const IDNode* id = ship->propulsionIDs.First(); id; id = id->GetNext()) {
        if (const PropulsionAnnex* p = TempAnnexPropuls()->Find(id->GetKey()))
            speed = std::max<unsigned>(speed, p->GetTopSpeed());
        // The scenario's copy of the record, where it holds one, must not be read.
        if (PropulsionAnnex* p = Annex::Tables().Propulsions()->Find(id->GetKey()))
            p->speedTable[0][0].speed = 999;
    }
    ASSERT_GT(speed, 0u);
    ASSERT_LT(speed, 999u);
    const std::string text = Write(ShipDataText, 2);
    EXPECT_TRUE(gRecordFromFiles);
    EXPECT_NE(text.find("Max Speed     : " + std::to_string(speed) + " knots\n"), std::string::npos) << text;

    Write(ShipDataText, 1);
    EXPECT_FALSE(gRecordFromFiles);
}

}  // namespace
