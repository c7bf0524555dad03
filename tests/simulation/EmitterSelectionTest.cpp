// EmitterSelectionTest.cpp: the emitter choice of anti-radiation shots (the
// preset, the window's lines and routines), its saved form and a record cut
// short, and the intercept question.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "engagement/SensorClasses.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsCalls.h"
#include "simulation/AirOrderWorld.h"
#include "simulation/EmitterSelection.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationCalls.h"

using namespace airworld;

namespace {

// What the planned-attack events were made of: (target, emitter) per record.
std::vector<std::vector<std::pair<uint16_t, uint16_t>>>& Attacks()
{
    // A function-local static outlives each test, so SetUp has to clear it or shots from an
    // earlier test would be counted in the next one.
    static std::vector<std::vector<std::pair<uint16_t, uint16_t>>> attacks;
    return attacks;
}

// Takes the place of the planned-attack event. It carries no data, because the replaced maker
// notes the shots in Attacks() before creating it. Its type code matters: Run finds the queued
// stubs by it.
class AttackStub : public Event {
public:
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return EventCode::ATTACK_EXECUTION; }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream&) const override {}
};

std::vector<CommandMessage*>& Windows()
{
    // The list holds the only handle the tests have on an opened window's command. TearDown
    // deletes whatever is still in it, so a test that deletes a command itself must first take it
    // off the list.
    static std::vector<CommandMessage*> windows;
    return windows;
}

// Seeker and sensor records: two ESM seekers on bands 0x1 and 0x2, a radar
// seeker on band 0x1, the target's radar and jammer records.
constexpr uint16_t SEEKER_LOW = 100;
constexpr uint16_t SEEKER_HIGH = 101;
constexpr uint16_t SEEKER_RADAR = 102;
constexpr uint16_t TARGET_RADAR = 200;
constexpr uint16_t TARGET_JAMMER = 201;
// Weapons homing with each seeker.
constexpr uint16_t ARM_LOW = 50;
constexpr uint16_t ARM_HIGH = 51;
constexpr uint16_t ARM_RADAR = 52;

// Fixture for following shots through the emitter choice. Run turns a chain of shots into an event
// and handles it. The two replaced calls then show the outcome: shots that went on appear in
// Attacks(), a question to the player appears in Windows().
class EmitterSelection : public AirOrderWorld {
protected:
    void SetUp() override
    {
        AirOrderWorld::SetUp();
        Attacks().clear();
        Windows().clear();
        // The table in force is copied and a single entry replaced, so the other mission calls
        // stay as the base fixture left them.
        MissionsCalls missions = MissionsCallsSeam().Get();
        missions.makeAttackExecutionEvent = [](Chain<TimedRecord>& records) -> Event* {
            std::vector<std::pair<uint16_t, uint16_t>> shots;
            // The pairs are copied before DeleteAll, since the records are gone afterwards. The
            // order of the chain is kept, and the tests compare against it.
            for (const TimedRecord* r = records.First(); r != nullptr; r = r->GetNext())
                shots.emplace_back(r->idD, r->idC);
            Attacks().push_back(shots);
            records.DeleteAll();
            return new AttackStub();
        };
        missionCalls.emplace(MissionsCallsSeam(), missions);
        SimulationCalls simulation = SimulationCallsSeam().Get();
        // The command is only stored, not answered, so a test can look at the lines and then play
        // the player's part itself.
        simulation.openArmTargetWindow = [](CommandMessage* command) { Windows().push_back(command); };
        simulationCalls.emplace(SimulationCallsSeam(), simulation);

        Annex::Tables().Create();
        AddSensorRecord(SEEKER_LOW, Sensor::TYPE_ESM, 0x1, "LowEar");
        AddSensorRecord(SEEKER_HIGH, Sensor::TYPE_ESM, 0x2, "HighEar");
        AddSensorRecord(SEEKER_RADAR, Sensor::TYPE_RADAR, 0x1, "Seeker");
        AddSensorRecord(TARGET_RADAR, Sensor::TYPE_RADAR, 0x1, "SPS4");
        AddSensorRecord(TARGET_JAMMER, Sensor::TYPE_ECM, 0x2, "Jammer-Mark-Two");
        AddWeapon(ARM_LOW, SEEKER_LOW, "Shrike");
        AddWeapon(ARM_HIGH, SEEKER_HIGH, "Harm");
        AddWeapon(ARM_RADAR, SEEKER_RADAR, "Seeker");
        // Unit 20 is the target most shots name, and 10 is the attacker AddShot writes into each
        // record. The target starts each test without sensors added here, so each test decides
        // what can be heard.
        target = Add(new Base('S', 0, 0), 20, 2);
        Add(new Base('P', 0, 0), 10, 1);
    }
    void TearDown() override
    {
        // The commands go first, while the replaced calls and the arena still exist, because
        // deleting a command runs its clean-up routine.
        for (CommandMessage* command : Windows())
            delete command;
        Windows().clear();
        // The questions sit in a global list, so one left unanswered would still be there for the
        // next test. Each is unlinked before it is deleted, which also moves First() on and ends
        // the loop.
        while (InterceptQuestion* question = gInterceptQuestions.First()) {
            gInterceptQuestions.Remove(question);
            delete question;
        }
        // A test may have handed over the address of a list on its own stack, which no longer
        // exists by now.
        SetAttackDialogUnits(nullptr);
        simulationCalls.reset();
        missionCalls.reset();
        AirOrderWorld::TearDown();
        Annex::Tables().Delete();
    }

    static void AddSensorRecord(uint16_t id, uint32_t type, uint32_t bands, const char* name)
    {
        auto* record = new SensorAnnex(id);
        record->sensorType = type;
        record->searchBands = bands;
        record->name.Set(name);
        Annex::Tables().Sensors()->Insert(record);
    }
    static void AddWeapon(uint16_t id, uint16_t seeker, const char* name)
    {
        // The weapon names its seeker by record id only. What it can hear follows from the bands
        // of that sensor record, so ARM_LOW listens on 0x1 through SEEKER_LOW.
        auto* weapon = new WeaponAnnex(id);
        weapon->sensors.Insert(new IDRecord(seeker));
        weapon->className.Set(name);
        Annex::Tables().Weapons()->Insert(weapon);
    }

    // A sensor of the target; emitting, searching on `bands` unless told.
    template <class S = RadarSensor>
    S* AddSensor(Unit& unit, uint16_t key, uint8_t type, uint16_t recordID, uint32_t bands,
                 uint32_t state = Sensor::STATE_ACTIVE, uint16_t searchGain = 1, uint32_t trackBands = 0,
                 uint16_t trackGain = 0)
    {
        // The class S and the type byte are independent here: the default RadarSensor can be given
        // TYPE_VISUAL, for instance. A caller that needs the behaviour of a jammer or a laser must
        // name the class too.
        auto* sensor = new S();
        sensor->SetKey(key);
        sensor->SetSensorType(type);
        sensor->SetSensorID(recordID);
        sensor->SetOwner(&unit);
        sensor->searchBands = bands;
        sensor->searchJamGain = searchGain;
        sensor->trackBands = trackBands;
        sensor->trackJamGain = trackGain;
        sensor->SetState(state);
        // Reading the state back makes a sensor that does not take it fail here, not later as a
        // puzzling emitter choice.
        EXPECT_EQ(sensor->GetState(), state);
        unit.sensors.Insert(sensor);
        return sensor;
    }

    // Builds one shot: idA is the attacker, idD the target and idC the key of the chosen emitter,
    // with 0 for none yet. Append keeps the shots in the order of the calls, which decides which
    // radar each one gets.
    static void AddShot(Chain<TimedRecord>& records, uint16_t targetID, uint16_t weaponID, uint16_t emitter = 0)
    {
        auto* record = new TimedRecord();
        record->idA = 10;
        record->idD = targetID;
        record->weaponID = weaponID;
        record->idC = emitter;
        records.Append(record);
    }

    // Handles an event of these shots.
    void Run(Chain<TimedRecord>& records, uint8_t automatic)
    {
        // The event takes the records over, leaving the caller's chain empty. With automatic set
        // to 1 the preset choices go straight on; with 0 the player is asked if a window can be
        // opened.
        EmitterSelectionEvent event(records, automatic);
        EXPECT_EQ(records.First(), nullptr);
        EXPECT_FALSE(event.HandleEvent());
        // Whatever went on left the event first; the rest dies with it.
        for (Event* e : Queued(EventCode::ATTACK_EXECUTION)) {
            // Unlinked before deletion so that the queue keeps no dangling pointer. The tests lose
            // nothing, as Attacks() still has the shots.
            arena->Queue().Remove(e);
            delete e;
        }
    }

    Unit* target = nullptr;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    std::optional<Seam<SimulationCalls>::Override> simulationCalls;
};

using Shots = std::vector<std::pair<uint16_t, uint16_t>>;

}  // namespace

// ---- the preset ----

TEST_F(EmitterSelection, ShotsAtOneTargetTakeItsRadarsInTurn)
{
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    AddSensor(*target, 2, Sensor::TYPE_VISUAL, TARGET_RADAR, 0x1);   // not a radar: never preferred
    AddSensor(*target, 3, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    Chain<TimedRecord> records;
    for (int i = 0; i < 3; ++i)
        AddShot(records, 20, ARM_LOW);
    Run(records, 1);
    // One attack event carries all three shots. They take radar 1, then 3, then 1 again once the
    // radars have run out; the visual sensor with key 2 uses up no turn.
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Attacks()[0], (Shots{{20, 1}, {20, 3}, {20, 1}}));
}

TEST_F(EmitterSelection, ATargetWithoutRadarOrJammerGetsNoEmitterAndNothingGoesOn)
{
    // The laser emits on the seeker's band, so its type is what rules it out as an emitter.
    AddSensor<LaserDesignatorSensor>(*target, 1, Sensor::TYPE_LASER, TARGET_RADAR, 0x1);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    AddShot(records, 99, ARM_LOW);   // a target that is gone
    Run(records, 1);
    // No attack event is made when not one shot found an emitter. Where at least one did, a shot
    // without an emitter can still go along with 0.
    EXPECT_TRUE(Attacks().empty());
}

TEST_F(EmitterSelection, ASensorIsHeardOnlyWhileItEmitsOnASeekersBand)
{
    struct Row {
        const char* what;
        uint32_t state;
        uint32_t searchBands;
        uint16_t searchGain;
        uint32_t trackBands;
        uint16_t trackGain;
        uint16_t weapon;
        uint32_t seekerType;
        bool heard;
    };
    // Bands are bit masks, and a band counts only if its gain is not 0. In the tracking row,
    // search band 0x4 misses the seeker's 0x2 but track band 0x2 with gain 1 meets it; with gain 0
    // the same track band is ignored. In the row without a search function, search band 0x1 would
    // match but has gain 0, and track band 0x4 does not match.
    const Row rows[] = {
        {"searching on the band", Sensor::STATE_ACTIVE, 0x1, 1, 0, 0, ARM_LOW, 0, true},
        {"off", Sensor::STATE_OFF, 0x1, 1, 0, 0, ARM_LOW, 0, false},
        {"other band", Sensor::STATE_ACTIVE, 0x1, 1, 0, 0, ARM_HIGH, 0, false},
        {"no search function", Sensor::STATE_ACTIVE, 0x1, 0, 0x4, 1, ARM_LOW, 0, false},
        {"tracking on the band", Sensor::STATE_ACTIVE, 0x4, 1, 0x2, 1, ARM_HIGH, 0, true},
        {"track band without tracking", Sensor::STATE_ACTIVE, 0x4, 1, 0x2, 0, ARM_HIGH, 0, false},
        {"ESM seekers only, ESM seeker", Sensor::STATE_ACTIVE, 0x1, 1, 0, 0, ARM_LOW, Sensor::TYPE_ESM, true},
        {"ESM seekers only, radar seeker", Sensor::STATE_ACTIVE, 0x1, 1, 0, 0, ARM_RADAR, Sensor::TYPE_ESM, false},
        {"unknown weapon", Sensor::STATE_ACTIVE, 0x1, 1, 0, 0, 77, 0, false},
    };
    uint16_t key = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Sensors of earlier rows stay on the target, so each needs its own key. They do not
        // disturb the result, as HearsSensor is asked about this one sensor.
        const Sensor* sensor = AddSensor(*target, key++, Sensor::TYPE_RADAR, TARGET_RADAR, r.searchBands, r.state,
                                         r.searchGain, r.trackBands, r.trackGain);
        EXPECT_EQ(EmitterSelectionEvent::HearsSensor(*sensor, r.weapon, r.seekerType), r.heard);
    }
}

TEST_F(EmitterSelection, AnEarlierMatchDoesNotCarryOverToALaterSensor)
{
    // The first radar is heard by the low seeker only; the jammer after it
    // is passive. A high-band shot must find nothing.
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    // The jammer's band 0x2 is the one ARM_HIGH listens on, so only its being off keeps it from
    // being chosen.
    AddSensor<ECMSensor>(*target, 2, Sensor::TYPE_ECM, TARGET_JAMMER, 0x2, Sensor::STATE_OFF);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    AddShot(records, 20, ARM_HIGH);
    Run(records, 1);
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Attacks()[0], (Shots{{20, 1}, {20, 0}}));
}

TEST_F(EmitterSelection, ARecordThatCameWithAnEmitterKeepsIt)
{
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    AddSensor(*target, 2, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    // No sensor has key 9, yet it is kept as it came. The shot also takes no turn in the spread,
    // so the next one gets radar 2.
    AddShot(records, 20, ARM_LOW, 9);
    AddShot(records, 20, ARM_LOW);
    Run(records, 1);
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Attacks()[0], (Shots{{20, 1}, {20, 9}, {20, 2}}));
}

TEST_F(EmitterSelection, AShotWithoutAMatchDoesNotUndoTheSpreadOfTheShotsAfterIt)
{
    // The high-band shot hears nothing; the shot after it keeps the second
    // radar instead of starting again at the first.
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    AddSensor(*target, 2, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    AddShot(records, 20, ARM_HIGH);
    AddShot(records, 20, ARM_LOW);
    Run(records, 1);
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Attacks()[0], (Shots{{20, 1}, {20, 0}, {20, 2}}));
}

// ---- asking the player ----

TEST_F(EmitterSelection, ThePlayerIsOfferedTheSensorsHisSeekersHear)
{
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    AddSensor<ECMSensor>(*target, 2, Sensor::TYPE_ECM, TARGET_JAMMER, 0x2);
    AddSensor(*target, 3, Sensor::TYPE_RADAR, 999, 0x1);   // no record of its own: not listed
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    AddShot(records, 20, ARM_HIGH);
    AddShot(records, 20, ARM_RADAR);   // only ESM seekers count: no line, deleted
    AddShot(records, 99, ARM_LOW);     // target gone: deleted
    Run(records, 0);
    EXPECT_TRUE(Attacks().empty());
    ASSERT_EQ(Windows().size(), 1u);
    CommandMessage* command = Windows()[0];
    EXPECT_EQ(command->GetHeader()->code, 0);
    EXPECT_EQ(command->GetHeader()->onResult, &ArmSelectionAccepted);
    EXPECT_EQ(command->GetHeader()->onDestroy, &ArmSelectionCancelled);
    // The weapon lines are the first argument of the command, one line per shot that has something
    // to choose from.
    command->FirstArgument();
    Chain<StringNode>* lines = command->GetNextTextList();
    ASSERT_NE(lines, nullptr);

    const StringNode* low = lines->First();
    ASSERT_NE(low, nullptr);
    EXPECT_STREQ(low->GetText(), "Shrike");
    // The line leads to the shot's record, and its idC holds the choice. A window selects an
    // emitter by writing the key there.
    const ArmWeaponLine* lowLine = WeaponLineOf(*low);
    EXPECT_EQ(lowLine->record->idC, 1);   // preset: preselected
    const StringNode* radarLine = lowLine->sensorLines.First();
    ASSERT_NE(radarLine, nullptr);
    // The expected mode text is taken from a fresh radar, so the test does not depend on its
    // wording. The check that it is not empty keeps the comparison below from passing without any
    // mode shown.
    RadarSensor radar;
    char mode[Sensor::FUNCTION_TEXT_SIZE] = {};
    radar.GetFunctionText(mode);
    EXPECT_FALSE(std::string(mode).empty());
    // The name fills a field of exactly 10 characters: "SPS4" gets six spaces, while
    // "Jammer-Mark-Two" below is cut to "Jammer-Mar".
    EXPECT_EQ(std::string(radarLine->GetText()), std::string("SPS4      ") + " -- " + mode);
    // The value of a sensor line is the sensor's key, the number that goes into idC when the line
    // is picked.
    EXPECT_EQ(radarLine->GetValue(), 1);
    EXPECT_EQ(radarLine->GetNext(), nullptr);

    const StringNode* high = low->GetNext();
    ASSERT_NE(high, nullptr);
    EXPECT_STREQ(high->GetText(), "Harm");
    const StringNode* jammerLine = WeaponLineOf(*high)->sensorLines.First();
    ASSERT_NE(jammerLine, nullptr);
    EXPECT_STREQ(jammerLine->GetText(), "Jammer-Mar -- ");   // a jammer shows no mode
    EXPECT_EQ(jammerLine->GetValue(), 2);
    EXPECT_EQ(high->GetNext(), nullptr);
}

TEST_F(EmitterSelection, WithoutCandidatesNoWindowOpens)
{
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1, Sensor::STATE_OFF);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    Run(records, 0);
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(Attacks().empty());
}

TEST_F(EmitterSelection, AcceptingSendsOnTheShotsGivenAnEmitterAndCancellingNone)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "cancel");
        Attacks().clear();
        // The second pass would otherwise find two sensors with key 1 on the target.
        target->sensors.DeleteAll();
        // Band mask 0x3 covers both 0x1 and 0x2, so both weapons hear this one radar and the
        // window gets two lines.
        AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x3);
        Chain<TimedRecord> records;
        AddShot(records, 20, ARM_LOW);
        AddShot(records, 20, ARM_HIGH);
        Run(records, 0);
        ASSERT_EQ(Windows().size(), 1u);
        CommandMessage* command = Windows()[0];
        // The test deletes this command itself, so it must leave the list or TearDown would delete
        // it a second time. The next pass also counts on finding a single window.
        Windows().clear();
        command->FirstArgument();
        Chain<StringNode>* lines = command->GetNextTextList();
        WeaponLineOf(*lines->First())->record->idC = 0;   // "NONE" for the first
        WeaponLineOf(*lines->First()->GetNext())->record->idC = 1;
        if (accept) {
            command->GetHeader()->onResult(command);
            EXPECT_EQ(lines->First(), nullptr);
        }
        delete command;   // the clean-up routine frees what is left
        if (accept) {
            ASSERT_EQ(Attacks().size(), 1u);
            // The shot set to 0 is dropped here, unlike in the automatic preset, where a shot
            // without an emitter goes on beside one that has it.
            EXPECT_EQ(Attacks()[0], (Shots{{20, 1}}));
            // Accepting queues the event after Run has finished, so it is still there to be
            // counted. Run in the cancel pass then removes and deletes it.
            EXPECT_EQ(Queued(EventCode::ATTACK_EXECUTION).size(), 1u);
        } else {
            EXPECT_TRUE(Attacks().empty());
        }
    }
}

TEST_F(EmitterSelection, WithoutAWindowThePresetChoicesStand)
{
    // Copied from the table the fixture installed, with only the window call emptied. The event
    // then goes on as if automatic were 1, although Run passes 0.
    SimulationCalls withoutWindow = SimulationCallsSeam().Get();
    withoutWindow.openArmTargetWindow = nullptr;
    const Seam<SimulationCalls>::Override noWindow(SimulationCallsSeam(), withoutWindow);
    AddSensor(*target, 1, Sensor::TYPE_RADAR, TARGET_RADAR, 0x1);
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW);
    Run(records, 0);
    ASSERT_EQ(Attacks().size(), 1u);
    EXPECT_EQ(Attacks()[0], (Shots{{20, 1}}));
}

// ---- the saved form ----

TEST_F(EmitterSelection, TheRecordRoundTripsAndARecordCutShortIsRefused)
{
    Chain<TimedRecord> records;
    AddShot(records, 20, ARM_LOW, 3);
    AddShot(records, 21, ARM_HIGH);
    EmitterSelectionEvent event(records, 0);
    std::ostringstream out(std::ios::binary);
    event.Save(out);
    const std::string bytes = out.str();
    // One leading type byte, two bytes ahead of the records, the two records, and Automatic as the
    // last byte.
    ASSERT_EQ(bytes.size(), 1u + 2u + 2u * TimedRecord::SAVED_BYTES + 1u);
    EXPECT_EQ(bytes[0], '\x14');
    EXPECT_EQ(bytes.back(), '\x00');

    Event* loaded = MakeEventOfCode(EventCode::EMITTER_SELECTION);
    ASSERT_NE(loaded, nullptr);
    // A time other than 0 is set beforehand so that the check for 0 below shows what Load does to
    // it.
    loaded->SetDueTime(GameTime(40));
    // Load starts after the type byte, which has already served to pick the class to create.
    std::istringstream in(bytes.substr(1), std::ios::binary);
    ASSERT_TRUE(loaded->Load(in));
    EXPECT_EQ(loaded->GetTime().Get(), 0u);
    EXPECT_EQ(static_cast<EmitterSelectionEvent*>(loaded)->Automatic, 0);
    std::ostringstream again(std::ios::binary);
    loaded->Save(again);
    EXPECT_EQ(again.str(), bytes);
    EXPECT_EQ(loaded->Clone(), nullptr);
    delete loaded;

    // Tries each length short of the full body. Load needs size - 1 bytes, so the longest cut has
    // size - 2 and lacks only Automatic; by then both records are complete and must still be
    // thrown away.
    for (size_t length = 0; length + 1 < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        std::istringstream cut(bytes.substr(1, length), std::ios::binary);
        EmitterSelectionEvent fresh;
        EXPECT_FALSE(fresh.Load(cut));
        EXPECT_EQ(fresh.Records.First(), nullptr);
        // The saved value is 0, so a 1 shows that nothing from the cut record reached the field.
        EXPECT_EQ(fresh.Automatic, 1);
    }
}

// ---- the intercept question ----

TEST_F(EmitterSelection, OnlyAttacksOnAircraftThatCallForAnInterceptRaiseTheQuestion)
{
    Add(new Base('S', 0, 0), 11, 1);
    Add(new Base('U', 0, 0), 12, 1);
    Add(new Base('F', 0, 0), 13, 1);
    Add(new Base('P', 0, 0), 30, 2);
    Add(new Base('W', 0, 0), 31, 2);
    struct Row {
        const char* what;
        uint16_t attacker;
        uint16_t target;
        uint32_t kind;
        bool asks;
    };
    // Having bit 0x100 set is not enough: 0x1500 and 0x101 both have it, but only the first asks.
    // The attacker counts as well as the target, since a ship raises the question against a ship
    // but not against a plane.
    const Row rows[] = {
        {"plane at plane", 10, 30, 0x100, true},
        {"kind 0x1500", 10, 30, 0x1500, true},
        {"kind 0x101", 10, 30, 0x101, false},
        {"ship at plane", 11, 30, 0x100, false},
        {"submarine at plane", 12, 30, 0x100, false},
        {"ship at ship", 11, 20, 0x100, true},
        {"facility", 13, 20, 0x100, false},
        {"at a weapon", 10, 31, 0x100, false},
        {"attacker gone", 99, 30, 0x100, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The calls pile up over the rows, so the count below is right only if each row starts
        // from an empty list.
        Calls().windows.clear();
        Chain<TimedRecord> records;
        AddShot(records, r.target, ARM_LOW);
        records.First()->idA = r.attacker;
        records.First()->weaponKind = r.kind;
        EXPECT_EQ(AskIntercept(records), r.asks);
        EXPECT_EQ(Calls().windows.size(), r.asks ? 1u : 0u);
    }
}

TEST_F(EmitterSelection, AYesOrdersTheAttackersToInterceptTheQuestionsTargets)
{
    Add(new Base('P', 0, 0), 30, 2);
    Add(new Base('P', 0, 0), 32, 2);
    Chain<TimedRecord> records;
    // Target 32 comes twice and ahead of 30, to show that the question lists each target once and
    // in ascending order: 30, 32.
    for (const uint16_t id : {32, 30, 32, 20}) {
        AddShot(records, id, ARM_LOW);
        records.Last()->weaponKind = 0x100;
    }
    records.Last()->weaponKind = 0x200;   // not an intercept: its target stays out
    IDList attackers;
    // The units ordered later come from this list, not from the idA of the records, which is 10 in
    // each of them.
    Fill(attackers, {10, 14});
    SetAttackDialogUnits(&attackers);

    ASSERT_TRUE(AskIntercept(records));
    // Asking leaves the records in the chain, so the same shots can raise another question.
    // Distinct keys let each answer find its own.
    ASSERT_TRUE(AskIntercept(records));   // a second question, its own key
    ASSERT_EQ(Calls().windows.size(), 2u);
    const WindowCall first = Calls().windows[0];
    const WindowCall second = Calls().windows[1];
    EXPECT_NE(first.key, second.key);
    EXPECT_EQ(first.text, Text(INTERCEPT_QUESTION_TEXT));
    // Without this, a missing text would go unnoticed, as two empty strings compare equal above.
    EXPECT_FALSE(first.text.empty());
    ASSERT_NE(gInterceptQuestions.Find(first.key), nullptr);
    EXPECT_EQ(IDs(gInterceptQuestions.Find(first.key)->targets), (std::vector<uint16_t>{30, 32}));

    // The answer routine gets the question's key and 1 for yes or 0 for no. A yes gives one order
    // for all attackers and targets together, posts one report and removes the question.
    first.answer(first.key, 1);
    ASSERT_EQ(Calls().intercepts.size(), 1u);
    EXPECT_EQ(Calls().intercepts[0].kind, 'I');
    EXPECT_EQ(Calls().intercepts[0].side, 1);
    EXPECT_EQ(Calls().intercepts[0].units, (std::vector<uint16_t>{10, 14}));
    EXPECT_EQ(Calls().intercepts[0].targets, (std::vector<uint16_t>{30, 32}));
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Ordering intercept."}));
    EXPECT_EQ(gInterceptQuestions.Find(first.key), nullptr);

    // The key no longer finds a question, so a repeated answer must not order the intercept twice.
    first.answer(first.key, 1);   // answered already: nothing
    // A no gives no order but still removes its question, which leaves the global list empty.
    second.answer(second.key, 0);
    EXPECT_EQ(Calls().intercepts.size(), 1u);
    EXPECT_EQ(gInterceptQuestions.First(), nullptr);
}
