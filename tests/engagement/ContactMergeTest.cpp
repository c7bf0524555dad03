// ContactMergeTest.cpp: folding a fresh detection into a held contact: course
// changes, sides and identification, a facility's fixed position, older and
// newer looks, and the overlap of two areas (crossing outlines, one inside
// the other, none at all).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ContactWorld.h"
#include "engagement/PairGeometry.h"
#include "world/UncertainPoly.h"

namespace {

using contacttest::ContactWorld;
using contacttest::FakeUnit;
using contacttest::SquareArea;

constexpr int32_t NM = 4096;
const LatLonPoint SEA{60 * 245760, 2 * 245760};

LatLonPoint At(int32_t northNm, int32_t eastNm)
{
    return {SEA.lat + northNm * NM, SEA.lon + eastNm * NM};
}

class ContactMerge : public testing::Test {
protected:
    ContactMerge() : ship(world.AddUnit(5, 'S', 1, SEA)) {}

    // A detection of the ship at `at`, seen at game time `time`.
    Contact* Detection(uint32_t time, const LatLonPoint& at)
    {
        world.SetTime(time);
        auto* c = new Contact(ship, 1);
        c->SetPosition(at);
        c->UpdateXY();
        return c;
    }

    ContactWorld world;
    FakeUnit& ship;
};

TEST_F(ContactMerge, ACourseChangeOf15DegreesOrMoreIsNoted)
{
    struct Row { uint16_t from, to; bool noted; };
    const Row rows[] = {
        {350, 5, true},    // 345 apart as the fields give it
        {5, 350, true},
        {10, 24, false},
        {10, 25, true},
        {200, 186, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
        std::unique_ptr<Contact> held(Detection(10, SEA));
        held->knownBits = ContactKnown::COURSE;
        held->course = r.from;
        std::unique_ptr<Contact> fresh(Detection(20, SEA));
        fresh->knownBits = ContactKnown::COURSE;
        fresh->course = r.to;
        held->Merge(*fresh);
        EXPECT_EQ((held->changeBits & ContactChange::COURSE) != 0, r.noted);
        EXPECT_EQ(held->course, r.to);
        EXPECT_EQ(held->courseEstimate, r.to);
    }
}

TEST_F(ContactMerge, SideIdentityAndMaximaAreCarried)
{
    std::unique_ptr<Contact> held(Detection(10, SEA));
    held->threat[0] = 5;
    held->sensorBitsLatest = 0x2;
    std::unique_ptr<Contact> fresh(Detection(10, SEA));
    fresh->sideId = 4;
    fresh->identifiedAs = 31;
    fresh->name.Set("Tarsk");
    fresh->threat[0] = 3;
    fresh->threat[1] = 9;
    fresh->sensorBitsLatest = 0x40;
    fresh->sensorsEver.Insert(new IDNode(6));
    fresh->observerId = 70;
    held->Merge(*fresh);
    EXPECT_EQ(held->changeBits & (ContactChange::SIDE_KNOWN | ContactChange::IDENTIFIED),
              ContactChange::SIDE_KNOWN | ContactChange::IDENTIFIED);
    EXPECT_EQ(held->sideId, 4);
    EXPECT_EQ(held->identifiedAs, 31);
    EXPECT_EQ(held->name, "Tarsk");
    EXPECT_EQ(held->threat[0], 5);
    EXPECT_EQ(held->threat[1], 9);
    EXPECT_EQ(held->sensorBitsLatest, 0x42u);   // same time: both
    EXPECT_NE(held->sensorsLatest.Find(6), nullptr);
    EXPECT_EQ(held->observerId, 70);
    EXPECT_EQ(held->detectionHistory, 1u);
}

TEST_F(ContactMerge, ASideLearntOfAHostileContactTurnsTheObserversHostile)
{
    SideContacts& record = world.AddRecord(3);
    FakeUnit& observer = world.AddUnit(70, 'S', 1, SEA);
    observer.sideEntryID = 3;
    observer.SetSideID(2);
    record.ownUnits.Insert(new IDNode(70));
    std::unique_ptr<Contact> held(Detection(10, SEA));
    held->hostileAct = 1;
    std::unique_ptr<Contact> fresh(Detection(20, SEA));
    fresh->sideId = 7;
    fresh->observerId = 70;
    held->Merge(*fresh);
    ASSERT_EQ(world.relations.size(), 1u);
    EXPECT_EQ(world.relations[0].side, 2);
    EXPECT_EQ(world.relations[0].toward, 7);
    EXPECT_EQ(world.relations[0].relation, 1);
}

TEST_F(ContactMerge, ADecoyTurnsHostileAndOnceIdentifiedKeepsItsBandWord)
{
    SideContacts& record = world.AddRecord(3);
    FakeUnit& observer = world.AddUnit(70, 'S', 1, SEA);
    observer.sideEntryID = 3;
    observer.SetSideID(2);
    record.ownUnits.Insert(new IDNode(70));
    FakeUnit& decoy = world.AddUnit(8, 'W', 1, SEA);
    decoy.weaponKind = Contact::DECOY_WEAPON_KIND;
    world.SetTime(10);
    Contact held(decoy, 1);
    world.SetTime(20);
    Contact unsided(decoy, 1);
    held.Merge(unsided);
    EXPECT_EQ(held.hostileAct, 1);   // side not known: counts as hostile
    world.SetTime(30);
    Contact sided(decoy, 1);
    sided.sideId = 7;
    sided.observerId = 70;
    held.Merge(sided);
    ASSERT_EQ(world.relations.size(), 1u);
    EXPECT_EQ(world.relations[0].side, 2);
    EXPECT_EQ(world.relations[0].toward, 7);
    // Identified, an older look neither shows a target class nor changes the
    // band word.
    held.identifiedAs = 40;
    held.bandWord = 0x1224;
    world.SetTime(25);
    Contact older(decoy, 1);
    older.bandWord = 0x0077;
    held.Merge(older);
    EXPECT_EQ(held.GetTypeFlags(), 0u);
    EXPECT_EQ(held.bandWord, 0x1224);
}

TEST_F(ContactMerge, AFacilityWithoutAreaKeepsItsPosition)
{
    FakeUnit& site = world.AddUnit(6, 'F', 0x20, SEA);
    world.SetTime(10);
    Contact held(site, 1);
    world.SetTime(100);
    Contact fresh(site, 1);
    fresh.SetPosition(At(3, 3));
    held.Merge(fresh);
    EXPECT_EQ(held.PositionObject::GetPosition(), SEA);
    EXPECT_EQ(held.lastDetection.Get(), 100u);
}

TEST_F(ContactMerge, ANewerLookMovesTheContactAndAnOlderOneDoesNot)
{
    {   // 16 seconds later with an area: replaced outright.
        std::unique_ptr<Contact> held(Detection(100, SEA));
        held->SetArea(SquareArea(SEA, 4));
        std::unique_ptr<Contact> fresh(Detection(116, At(20, 0)));
        Uncertain_Poly* area = SquareArea(At(20, 0), 2);
        fresh->SetArea(area);
        held->Merge(*fresh);
        EXPECT_EQ(held->GetArea(), area);
        EXPECT_EQ(fresh->GetArea(), nullptr);
        EXPECT_EQ(held->PositionObject::GetPosition(), area->Get_Center());
    }
    {   // An older look (a picture joined over a data link) used to replace
        // the held area and position; now it leaves them.
        std::unique_ptr<Contact> held(Detection(100, SEA));
        Uncertain_Poly* heldArea = SquareArea(SEA, 4);
        held->SetArea(heldArea);
        held->CenterOnArea();
        const LatLonPoint before = held->PositionObject::GetPosition();
        std::unique_ptr<Contact> old(Detection(40, At(20, 0)));
        old->SetArea(SquareArea(At(20, 0), 2));
        held->Merge(*old);
        EXPECT_EQ(held->GetArea(), heldArea);
        EXPECT_EQ(held->PositionObject::GetPosition(), before);
        EXPECT_NE(old->GetArea(), nullptr);
        EXPECT_EQ(held->lastDetection.Get(), 100u);
        EXPECT_TRUE(held->knownBits & ContactKnown::AREA);
    }
    {   // An exact look within 15 seconds takes the area away.
        std::unique_ptr<Contact> held(Detection(100, SEA));
        held->SetArea(SquareArea(SEA, 4));
        held->hadArea = 1;   // as the last upkeep left it
        std::unique_ptr<Contact> fresh(Detection(105, At(1, 1)));
        held->Merge(*fresh);
        EXPECT_EQ(held->GetArea(), nullptr);
        EXPECT_FALSE(held->knownBits & ContactKnown::AREA);
        EXPECT_EQ(held->PositionObject::GetPosition(), At(1, 1));
        EXPECT_TRUE(held->changeBits & ContactChange::AREA_VANISHED);
    }
}

// The bounds of an area as (north, west, south, east) in nautical miles from SEA.
void ExpectBoundsNm(const Uncertain_Poly& area, int32_t north, int32_t west, int32_t south, int32_t east)
{
    int32_t n = INT32_MIN, s = INT32_MAX, w = INT32_MAX, e = INT32_MIN;
    for (int16_t i = 0; i < area.GetPointCount(); ++i) {
        const LatLonPoint p = area.GetLatLonPoint(i);
        n = std::max(n, p.lat);
        s = std::min(s, p.lat);
        w = std::min(w, p.lon);
        e = std::max(e, p.lon);
    }
    EXPECT_EQ(n, SEA.lat + north * NM);
    EXPECT_EQ(w, SEA.lon + west * NM);
    EXPECT_EQ(s, SEA.lat + south * NM);
    EXPECT_EQ(e, SEA.lon + east * NM);
}

TEST_F(ContactMerge, TwoLooksAtOnceNarrowToTheOverlap)
{
    std::unique_ptr<Contact> held(Detection(100, SEA));
    held->SetArea(SquareArea(SEA, 4));
    std::unique_ptr<Contact> fresh(Detection(100, At(2, 2)));
    fresh->SetArea(SquareArea(At(2, 2), 4));
    held->Merge(*fresh);
    ASSERT_NE(held->GetArea(), nullptr);
    ExpectBoundsNm(*held->GetArea(), 4, -2, -2, 4);
    EXPECT_EQ(held->PositionObject::GetPosition(), held->GetArea()->Get_Center());
    EXPECT_TRUE(held->changeBits & ContactChange::AREA_APPEARED);
}

TEST_F(ContactMerge, AnAreaInsideTheOtherGivesTheInnerOne)
{
    for (bool freshInside : {true, false}) {
        SCOPED_TRACE(freshInside);
        std::unique_ptr<Contact> held(Detection(100, SEA));
        std::unique_ptr<Contact> fresh(Detection(110, At(1, 0)));
        held->SetArea(SquareArea(SEA, freshInside ? 6 : 2));
        fresh->SetArea(SquareArea(At(1, 0), freshInside ? 2 : 6));
        held->Merge(*fresh);
        ASSERT_NE(held->GetArea(), nullptr);
        EXPECT_EQ(held->GetArea()->GetPointCount(), 5);
        if (freshInside)
            ExpectBoundsNm(*held->GetArea(), 3, -2, -1, 2);
        else
            ExpectBoundsNm(*held->GetArea(), 2, -2, -2, 2);
    }
}

TEST_F(ContactMerge, AreasThatDoNotMeetLeaveTheFreshOne)
{
    // The held area becomes what a build from the fresh area's source points
    // gives: a fresh area as built from them (the square) is taken over,
    // any other (the circle, whose centre was given) is built again.
    for (bool square : {true, false}) {
        SCOPED_TRACE(square);
        std::unique_ptr<Contact> held(Detection(100, SEA));
        held->SetArea(SquareArea(SEA, 2));
        std::unique_ptr<Contact> fresh(Detection(100, At(20, 0)));
        fresh->SetArea(square ? SquareArea(At(20, 0), 2) : new Uncertain_Poly(At(20, 0), 2 * NM));
        const Uncertain_Poly* const freshArea = fresh->GetArea();
        const Uncertain_Poly rebuilt(freshArea->GetSourcePoints(), freshArea->GetPointCount());
        held->Merge(*fresh);
        ASSERT_NE(held->GetArea(), nullptr);
        EXPECT_EQ(held->GetArea() == freshArea, square);
        EXPECT_EQ(fresh->GetArea(), square ? nullptr : freshArea);
        EXPECT_TRUE(held->GetArea()->SameStateAs(rebuilt));
        EXPECT_EQ(held->PositionObject::GetPosition(), held->GetArea()->Get_Center());
        if (square)
            ExpectBoundsNm(*held->GetArea(), 22, -2, 18, 2);
    }
}

// Areas shrunk to a point (a circle of radius 0, as a detection without
// errors or range gives) still end the walk with an area.
TEST_F(ContactMerge, AreasShrunkToAPointEndTheWalk)
{
    for (int32_t heldRadius : {0, 2 * NM}) {
        SCOPED_TRACE(heldRadius);
        std::unique_ptr<Contact> held(Detection(100, SEA));
        held->SetArea(new Uncertain_Poly(SEA, heldRadius));
        std::unique_ptr<Contact> fresh(Detection(100, SEA));
        fresh->SetArea(new Uncertain_Poly(SEA, 0));
        held->Merge(*fresh);
        EXPECT_NE(held->GetArea(), nullptr);
    }
}

// The overlap kept from the last merge, by the contact or among the walks
// its thread worked out lately, is taken again only for the same outlines and
// positions: a contact that keeps it, and another holding alike areas that
// meets the same walks just after it, end every merge as one that works each
// overlap out afresh (on a thread of its own, which has kept no walk), byte
// for byte, through repeated looks, a moved or grown area, a moved position
// and areas apart or shrunk to a point.
TEST_F(ContactMerge, AKeptOverlapAnswersAsOneWorkedOutAfresh)
{
    struct Look {
        const char* what;
        bool heldAnew;         // the held contacts start again from a circle at SEA
        LatLonPoint at;        // the fresh detection's position
        int32_t radiusNm;      // of its circle; -1: a square of half-side 3
        int32_t growHeldNm;    // the held areas grow this much first
    };
    // A held contact started again meets the outlines and positions of the
    // look before it when the look repeats: the kept overlap is taken.
    const Look looks[] = {
        {"first look", true, At(1, 1), 5, 0},
        {"the same again", true, At(1, 1), 5, 0},
        {"moved", true, At(2, 1), 5, 0},
        {"the same again", true, At(2, 1), 5, 0},
        {"narrowed on", false, At(2, 1), 5, 0},
        {"and again", false, At(2, 1), 5, 0},
        {"held area grown", false, At(2, 1), 5, 1},
        {"a square", false, At(2, 1), -1, 0},
        {"saved and loaded", false, At(2, 1), -1, 0},
        {"the square again", false, At(2, 1), -1, 0},
        {"apart", false, At(40, 0), 3, 0},
        {"apart again", false, At(40, 0), 3, 0},
        {"a point", false, At(40, 0), 0, 0},
        {"inside", true, At(0, 0), 2, 0},
        {"inside again", true, At(0, 0), 2, 0},
    };
    std::unique_ptr<Contact> kept(Detection(100, SEA));
    std::unique_ptr<Contact> alike(Detection(100, SEA));
    std::unique_ptr<Contact> afresh(Detection(100, SEA));
    uint32_t time = 100;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        if (look.heldAnew) {
            for (Contact* held : {kept.get(), alike.get(), afresh.get()}) {
                held->SetArea(new Uncertain_Poly(SEA, 6 * NM));
                held->SetPosition(SEA);
                held->UpdateXY();
            }
        }
        if (look.growHeldNm != 0) {
            for (Contact* held : {kept.get(), alike.get(), afresh.get()})
                held->GetArea()->Grow(look.growHeldNm * NM);
        }
        time += 5;
        std::unique_ptr<Contact> forKept(Detection(time, look.at));
        std::unique_ptr<Contact> forAlike(Detection(time, look.at));
        std::unique_ptr<Contact> forAfresh(Detection(time, look.at));
        for (Contact* fresh : {forKept.get(), forAlike.get(), forAfresh.get()}) {
            fresh->SetArea(look.radiusNm < 0 ? SquareArea(look.at, 3) : new Uncertain_Poly(look.at, look.radiusNm * NM));
            fresh->CenterOnArea();
        }
        if (std::string(look.what) == "saved and loaded") {
            // What is kept is never saved: a loaded contact works its next
            // overlap out.
            std::stringstream bytes;
            kept->Save(bytes);
            kept = std::make_unique<Contact>(bytes);
            ASSERT_TRUE(bytes);
        }
        kept->Merge(*forKept);
        alike->Merge(*forAlike);
        std::thread([&afresh, &forAfresh] {
            afresh->ForgetOverlap();
            afresh->Merge(*forAfresh);
        }).join();
        ASSERT_NE(afresh->GetArea(), nullptr);
        std::ostringstream afreshBytes;
        afresh->Save(afreshBytes);
        for (Contact* held : {kept.get(), alike.get()}) {
            ASSERT_NE(held->GetArea(), nullptr);
            EXPECT_TRUE(held->GetArea()->SameStateAs(*afresh->GetArea()));
            std::ostringstream heldBytes;
            held->Save(heldBytes);
            EXPECT_EQ(heldBytes.str(), afreshBytes.str());
        }
    }
}

// An overlap handed to the pair pass's other threads before the merges
// (PrewalkOverlaps) is taken by the held contact's merge while the areas and
// positions are those it was walked from, and ends the merge byte for byte as
// one worked out on the merging thread: crossing outlines, one inside the
// other, outlines apart and one shrunk to a point. A held contact moved
// since, or merged again, works its overlap out itself; and only a held
// contact's first merge is handed out.
TEST_F(ContactMerge, AnOverlapWalkedAheadOnOtherThreadsAnswersAsOneWorkedOutAfresh)
{
    struct Case {
        const char* what;
        LatLonPoint at;     // the fresh detection's position
        int32_t radiusNm;   // of its circle
        bool heldMoved;     // the held contact moves after the walks are handed out
        bool taken;         // the walk worked out ahead is taken
    };
    const Case cases[] = {
        {"crossing", At(2, 1), 5, false, true},
        {"inside", At(0, 0), 2, false, true},
        {"apart", At(40, 0), 3, false, true},
        {"a point", At(1, 1), 0, false, true},
        {"held contact moved", At(2, 1), 5, true, false},
    };
    PairGeometry::SetThreadCount(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Contact> held(Detection(100, SEA));
        std::unique_ptr<Contact> afresh(Detection(100, SEA));
        std::unique_ptr<Contact> fresh(Detection(105, c.at));
        std::unique_ptr<Contact> second(Detection(105, c.at));
        std::unique_ptr<Contact> forAfresh(Detection(105, c.at));
        std::unique_ptr<Contact> secondForAfresh(Detection(105, c.at));
        for (Contact* contact : {held.get(), afresh.get()}) {
            contact->SetArea(new Uncertain_Poly(SEA, 6 * NM));
            contact->CenterOnArea();
        }
        for (Contact* contact : {fresh.get(), second.get(), forAfresh.get(), secondForAfresh.get()}) {
            contact->SetArea(new Uncertain_Poly(c.at, c.radiusNm * NM));
            contact->CenterOnArea();
        }
        // The second merge into the same contact is left to the merge.
        Contact::PrewalkOverlaps({{held.get(), fresh.get()}, {held.get(), second.get()}});
        Contact::AwaitPrewalks();
        if (c.heldMoved) {
            for (Contact* contact : {held.get(), afresh.get()}) {
                contact->SetPosition(At(0, 1));
                contact->UpdateXY();
            }
        }
        // Each on a thread of its own, which has kept no walk.
        const size_t takenBefore = Contact::PrewalksTaken();
        std::thread([&] { held->Merge(*fresh); }).join();
        EXPECT_EQ(Contact::PrewalksTaken() - takenBefore, c.taken ? 1u : 0u);
        std::thread([&] { held->Merge(*second); }).join();
        Contact::EndPrewalks();
        EXPECT_EQ(Contact::PrewalksTaken() - takenBefore, c.taken ? 1u : 0u);
        std::thread([&] {
            afresh->Merge(*forAfresh);
            afresh->Merge(*secondForAfresh);
        }).join();
        ASSERT_NE(held->GetArea(), nullptr);
        ASSERT_NE(afresh->GetArea(), nullptr);
        EXPECT_TRUE(held->GetArea()->SameStateAs(*afresh->GetArea()));
        std::ostringstream heldBytes;
        std::ostringstream afreshBytes;
        held->Save(heldBytes);
        afresh->Save(afreshBytes);
        EXPECT_EQ(heldBytes.str(), afreshBytes.str());
    }
    PairGeometry::SetThreadCount(1);
}

}  // namespace
