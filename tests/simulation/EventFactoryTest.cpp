// EventFactoryTest.cpp: the event factory's table walked code by code: every
// class in it is made for its own code, goes through a saved list and back
// with its record read exactly as written, and is refused when the list is
// cut at any length; every code without a class is an unknown event; a
// chain of one event of every class copies only the classes that copy.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreCalls.h"
#include "core/EventList.h"
#include "simulation/AircraftEvents.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationFills.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"

namespace {

constexpr uint16_t SUBJECT = 0x1234;
constexpr uint32_t DUE = 0x01020304;
constexpr char AFTER_LIST = static_cast<char>(0xEE);

// Codes whose records hold no due time: they come back due at once.
bool ComesBackDueAtOnce(int code)
{
    return code == EventCode::LAND_OR_REFUEL || code == EventCode::EMITTER_SELECTION;
}

// Codes whose events are read and dropped (with a full header).
bool IsDroppedOnReading(int code)
{
    return code == EventCode::SET_TIME_COMPRESSION;
}

// Codes of the classes whose events a copied chain keeps (their Clone makes
// a copy); every other class is left out of a copy.
bool IsCopied(int code)
{
    static constexpr int COPIED[] = {0x08, 0x09, 0x0e, 0x3c, 0x3d, 0x3e, 0x3f, 0x40, 0x42,
                                     0x43, 0x45, 0x47, 0x4e, 0x4f, 0x51, 0x53, 0x54, 0x56};
    for (int copied : COPIED) {
        if (copied == code)
            return true;
    }
    return false;
}

// Codes whose records cannot be filled with arbitrary bytes: the layout
// follows a count in the record (path return, new unit, path following, the
// contact of a contact update, an attack order's id lists, an attack
// execution's records, the lists of an air order, the attack records of an
// emitter selection, the text of a game message), or the reader checks a
// field and rewrites it (an alarm that cannot fire loads invalid).
bool TakesOnlyConsistentRecords(int code)
{
    return code == EventCode::PATH_RETURN || code == EventCode::NEW_UNIT || code == EventCode::ALARM
           || code == EventCode::CONTACT_UPDATE || code == EventCode::PROCESS_UNIT_PATH
           || code == EventCode::ATTACK || code == EventCode::ATTACK_EXECUTION
           || code == EventCode::LAND_OR_REFUEL || code == EventCode::EMITTER_SELECTION
           || code == EventCode::GAME_MESSAGE || code == EventCode::LAUNCH_AIRCRAFT;
}

// The codes with a row, in table order.
std::vector<int> CodesWithAClass()
{
    std::vector<int> codes;
    for (int code = 0; code <= 0xFF; ++code) {
        if (GetEventMaker(static_cast<uint8_t>(code)) != nullptr)
            codes.push_back(code);
    }
    return codes;
}

// A new event of the code's class with the subject and due time set (a
// class without a subject keeps its own).
Event* Sample(int code)
{
    Event* const event = MakeEventOfCode(static_cast<uint8_t>(code));
    if (event != nullptr) {
        event->SetSubject(SUBJECT);
        event->SetDueTime(DUE);
    }
    return event;
}

std::string SavedList(const Chain<Event>& events)
{
    std::ostringstream out;
    EXPECT_TRUE(SaveEventList(events, out));
    return out.str();
}

std::string SavedRecord(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

class EventFactoryTable : public testing::Test {
protected:
    EventFactoryTable() : previous(InstallEventFactory()) {}
    ~EventFactoryTable() override { CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous); }

    EventFactory previous;
    ReportCapture reports;
};

} // namespace

TEST_F(EventFactoryTable, RowsMakeTheirOwnCodesClassAndNoOther)
{
    // Codes that never name a class, whatever joins the table.
    for (int code : {0x00, 0x0b, 0x17, 0x3b, 0x41, 0x57, 0x80, 0xFF})
        EXPECT_EQ(GetEventMaker(static_cast<uint8_t>(code)), nullptr) << code;

    const std::vector<int> codes = CodesWithAClass();
    EXPECT_FALSE(codes.empty());
    for (int code : codes) {
        SCOPED_TRACE(code);
        EXPECT_LE(code, EventCode::LAST);
        EXPECT_NE(EventClassName(static_cast<uint8_t>(code)), nullptr);
        Event* const event = MakeEventOfCode(static_cast<uint8_t>(code));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->TypeCode(), code);
        EXPECT_EQ(event->GetNext(), nullptr);
        EXPECT_EQ(event->GetQueue(), nullptr);
        const std::string record = SavedRecord(*event);
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(static_cast<uint8_t>(record[0]), code);   // the class writes its own code
        delete event;
    }
}

TEST_F(EventFactoryTable, TheWalkReachesAClassForEveryNamedCode)
{
    // Every code the system names has its class in the table, and no other
    // code has one: a row left out would otherwise make a saved event of
    // that class an unknown event.
    std::vector<int> named;
    for (int code = 0x01; code <= 0x16; ++code) {
        if (code != 0x0b)
            named.push_back(code);
    }
    for (int code = 0x3c; code <= EventCode::LAST; ++code) {
        if (code != 0x41)
            named.push_back(code);
    }
    EXPECT_EQ(CodesWithAClass(), named);
}

TEST_F(EventFactoryTable, EveryClassComesBackFromAList)
{
    for (int code : CodesWithAClass()) {
        SCOPED_TRACE(code);
        Chain<Event> events;
        Event* const original = Sample(code);
        events.Append(original);
        const std::string bytes = SavedList(events);
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes.substr(0, 3), Bytes({0x01, 0x00, code}));

        Chain<Event> back;
        std::istringstream in(bytes + AFTER_LIST);
        ASSERT_TRUE(LoadEventList(back, in));
        EXPECT_EQ(in.get(), static_cast<uint8_t>(AFTER_LIST));   // read exactly what was written
        if (IsDroppedOnReading(code)) {
            EXPECT_EQ(back.First(), nullptr);
            continue;
        }
        const Event* const loaded = back.First();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetNext(), nullptr);
        EXPECT_EQ(loaded->TypeCode(), code);
        EXPECT_EQ(loaded->GetSubject(), original->GetSubject());
        EXPECT_EQ(loaded->GetTime().Get(), ComesBackDueAtOnce(code) ? 0u : DUE);
        if (!ComesBackDueAtOnce(code)) {
            EXPECT_EQ(SavedRecord(*loaded), SavedRecord(*original));
        }
    }
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(EventFactoryTable, OneListOfEveryClassKeepsItsOrder)
{
    Chain<Event> events;
    std::vector<int> kept;
    for (int code : CodesWithAClass()) {
        events.Append(Sample(code));
        if (!IsDroppedOnReading(code))
            kept.push_back(code);
    }
    Chain<Event> back;
    std::istringstream in(SavedList(events) + AFTER_LIST);
    ASSERT_TRUE(LoadEventList(back, in));
    EXPECT_EQ(in.get(), static_cast<uint8_t>(AFTER_LIST));
    std::vector<int> codes;
    for (const Event* e = back.First(); e != nullptr; e = e->GetNext())
        codes.push_back(e->TypeCode());
    EXPECT_EQ(codes, kept);
}

TEST_F(EventFactoryTable, EveryClassIsRefusedWhenItsListIsCut)
{
    for (int code : CodesWithAClass()) {
        SCOPED_TRACE(code);
        Chain<Event> events;
        events.Append(Sample(code));
        const std::string bytes = SavedList(events);
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            Chain<Event> back;
            std::istringstream in(bytes.substr(0, cut));
            EXPECT_FALSE(LoadEventList(back, in)) << "cut at " << cut;
            EXPECT_TRUE(in.fail()) << "cut at " << cut;
            EXPECT_EQ(back.First(), nullptr) << "cut at " << cut;
        }
    }
    // A class may report its short record, but not as fatal: the list is
    // refused anyway. The victory check's short record (the 3 bytes 01 00 4a)
    // used to end the program.
    EXPECT_EQ(reports.fatals, std::vector<std::string>{});
}

TEST_F(EventFactoryTable, CodesWithoutAClassAreUnknownAndAppendNothing)
{
    for (int code = 1; code <= 0xFF; ++code) {
        if (GetEventMaker(static_cast<uint8_t>(code)) != nullptr)
            continue;
        SCOPED_TRACE(code);
        reports.Clear();
        Chain<Event> back;
        std::istringstream in(Bytes({0x01, 0x00, code, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(LoadEventList(back, in));
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(back.First(), nullptr);
        EXPECT_EQ(reports.fatals, std::vector<std::string>{"Attempted to Load Unknown Event!"});
    }
}

TEST_F(EventFactoryTable, CopiesKeepOnlyTheClassesThatCopy)
{
    // A weapon's seeker step cannot be copied; a speed order can.
    Chain<Event> pair;
    pair.Append(new WeaponStepEvent());
    pair.Append(new SetSpeedEvent(7, 250, GameTime(30)));
    Chain<Event> copied;
    CopyEventList(&pair, &copied);
    ASSERT_NE(copied.First(), nullptr);
    EXPECT_EQ(copied.First(), copied.Last());
    EXPECT_EQ(copied.First()->TypeCode(), EventCode::SET_SPEED);
    EXPECT_EQ(SavedRecord(*copied.First()), SavedRecord(*pair.Last()));
    EXPECT_EQ(pair.First()->GetNext(), pair.Last());   // the source is unchanged

    // One of every class: the copy holds, in order, one event of each class
    // that copies, of the same code and subject, and the source keeps all.
    Chain<Event> every;
    std::vector<std::pair<int, uint16_t>> copyable;
    size_t classes = 0;
    for (int code : CodesWithAClass()) {
        Event* const event = Sample(code);
        every.Append(event);
        ++classes;
        if (IsCopied(code))
            copyable.emplace_back(code, event->GetSubject());
    }
    Chain<Event> copy;
    CopyEventList(&every, &copy);
    std::vector<std::pair<int, uint16_t>> copies;
    for (const Event* e = copy.First(); e != nullptr; e = e->GetNext()) {
        EXPECT_EQ(e->GetQueue(), nullptr);
        copies.emplace_back(e->TypeCode(), e->GetSubject());
    }
    EXPECT_EQ(copies, copyable);
    size_t kept = 0;
    for (const Event* e = every.First(); e != nullptr; e = e->GetNext())
        ++kept;
    EXPECT_EQ(kept, classes);
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(EventFactoryTable, EveryClassReadsBackARecordOfDistinctBytesUnchanged)
{
    // A record whose every byte differs from the others shows a field read
    // into the wrong place or left unread, which a record of zeros hides.
    for (int code : CodesWithAClass()) {
        if (TakesOnlyConsistentRecords(code))
            continue;
        SCOPED_TRACE(code);
        Event* const sample = MakeEventOfCode(static_cast<uint8_t>(code));
        std::string record = SavedRecord(*sample);
        delete sample;
        for (size_t i = 1; i < record.size(); ++i)
            record[i] = static_cast<char>(i);

        Event* const read = MakeEventOfCode(static_cast<uint8_t>(code));
        std::istringstream in(record.substr(1) + AFTER_LIST);
        EXPECT_TRUE(read->Load(in));
        EXPECT_EQ(in.get(), static_cast<uint8_t>(AFTER_LIST));
        EXPECT_EQ(SavedRecord(*read), record);
        delete read;
    }
}
