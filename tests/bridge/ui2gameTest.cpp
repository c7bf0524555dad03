// ui2gameTest.cpp: the window-side game services on a scripted desktop with a
// recording window interface: game messages (mask, sides, sounds, the log,
// the modal wait), the evaluation window's loop and its closing by Alt-F4,
// the end-of-game picture, the animation cues and their counter, the
// pointer, the single-instance dialogs, the refresh of the windows, the
// selected unit's path rebuilt, the weapon impact mark, the range ring, the
// world reset; and the same calls without a desktop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ArenaAccessors.h"
#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "bridge/WorldObjects.h"
#include "bridge/ui2game.h"
#include "core/ArenaState.h"
#include "core/CommandMessage.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/ScenarioAdmin.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/WeaponRun.h"
#include "engagement/ui2game.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "platform/Clock.h"
#include "simulation/Arena.h"
#include "simulation/AttackEvents.h"
#include "simulation/EmitterSelection.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/ui2game.h"
#include "support/PositionChain.h"
#include "support/ScriptedSound.h"
#include "support/TempTree.h"
#include "support/RecordingPen.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/ui2game.h"
#include "world/AreaPolygonList.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "world/Navigator.h"
#include "world/game2ui.h"

namespace {

constexpr uint16_t PLAYER_SIDE = 2;
constexpr uint16_t RECORD_KEY = 10;

// For its scope, side PLAYER_SIDE is the player's as a scenario makes it:
// the player side of the running Arena's side manager.
class PlayersArena {
public:
    PlayersArena()
    {
        auto* side = new Side("Blue", PLAYER_SIDE);
        arena.GetSideManager().AddSide(side);
        arena.GetSideManager().SetPlayerSide(side);
    }

private:
    Arena arena;
};

// A window that writes down the framework messages it is sent, the notices
// it takes and its deletion.
class WitnessWindow : public UI_WINDOW {
public:
    WitnessWindow(std::vector<std::string>* journal, std::string name, uint16_t objectWindowFlags = 0)
        : UI_WINDOW(2, 2, 20, 8, 0, objectWindowFlags), journal_(journal), name_(std::move(name))
    {
    }
    ~WitnessWindow() override { journal_->push_back(name_ + " deleted"); }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == -300)
            journal_->push_back(name_ + " plays");
        if (IsNotice(*event, NoticeCode::UNIT_DELETED)) {
            journal_->push_back(name_ + " lose " + std::to_string(event->data[0]));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::ANIMATION_CUE)) {
            journal_->push_back("cue " + std::to_string(event->data[0]));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::POINT_OF_INTEREST)) {
            const auto& mark = *static_cast<const PointOfInterestNotice*>(event->pointer);
            journal_->push_back("mark " + std::to_string(mark.at.lat) + "," + std::to_string(mark.at.lon) +
                                " symbol " + std::to_string(mark.symbol) + " colour " + std::to_string(mark.colour) +
                                (mark.everyMapWindow ? " everywhere" : " drawn"));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::UPDATE_WINDOWS)) {
            journal_->push_back("update " + std::to_string(event->data[0]));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::MOVIE_MAKER_TICK)) {
            journal_->push_back("tick");
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::CLOCK_CHANGED)) {
            GameClockRecord record;
            if (gam2arena::GetGameDateTime(record))
                journal_->push_back(name_ + " " + std::to_string(record.compression));
            return event->code;
        }
        return UI_WINDOW::Event(event);
    }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// What the recording window interface was asked, in order.
struct Record {
    std::vector<std::string> journal;
    std::vector<uint32_t> sounds;         // sndlink::PlaySound
    UI_WIDGET* animationWindow = nullptr; // what findWindowByType(11) answers
    uint16_t messageWindowType = 0;       // the window type of the message windows made
    bool canPlay = true;
    uint16_t evaluationFlags = 0x1C0;
};

Record* gRecord = nullptr;

void Note(const std::string& line)
{
    gRecord->journal.push_back(line);
}

// The main window, writing down what the bridge tells it in place of the
// window calls: the message log's lines, the closing of the game windows and
// the scenario selection.
class MainWindowWitness : public UI_WINDOW {
public:
    MainWindowWitness() : UI_WINDOW(0, 0, 20, 1) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::MESSAGE_LOG_LINE)) {
            Note(std::string("log ") + static_cast<const char*>(event->pointer));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::CLOSE_GAME_WINDOWS)) {
            Note("close game windows");
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::SCENARIO_SELECTION)) {
            Note("scenario selection");
            return event->code;
        }
        return UI_WINDOW::Event(event);
    }
};

// A map window, writing down the range arcs the bridge tells the map windows
// to draw.
class MapWindowWitness : public UI_WINDOW {
public:
    MapWindowWitness() : UI_WINDOW(0, 0, 20, 1) { windowType = WINDOW_MAIN_ZOOM; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::MAP_ARC)) {
            const auto& arc = *static_cast<const MapArcNotice*>(event->pointer);
            Note("arc " + std::to_string(arc.startBearing / 11059200) + " to " +
                 std::to_string(arc.endBearing / 11059200) + " range " + std::to_string(arc.range) + " colour " +
                 std::to_string(arc.colour));
            return event->code;
        }
        return UI_WINDOW::Event(event);
    }
};

WindowCalls RecordingWindows()
{
    WindowCalls calls;
    calls.makeEvaluationWindow = [](uint32_t kind) -> UI_WIDGET* {
        Note("evaluation " + std::to_string(kind));
        return new WitnessWindow(&gRecord->journal, "evaluation", gRecord->evaluationFlags);
    };
    calls.makePictureWindow = [](uint32_t picture, uint8_t mode) -> UI_WIDGET* {
        Note("picture " + std::to_string(picture) + " mode " + std::to_string(mode));
        return new WitnessWindow(&gRecord->journal, "picture");
    };
    calls.makeMessageWindow = [](const char* text, uint16_t reply, MessageReply answer, uint16_t style) -> UI_WIDGET* {
        Note(std::string("message ") + text + " reply " + std::to_string(reply) + (answer ? " asks" : "") +
             " style " + std::to_string(style));
        auto* const window = new WitnessWindow(&gRecord->journal, "message");
        window->windowType = gRecord->messageWindowType;
        return window;
    };
    calls.makeAnimationWindow = [](uint16_t cue, uint8_t mode) -> UI_WIDGET* {
        Note("animation window " + std::to_string(cue) + " mode " + std::to_string(mode));
        gRecord->animationWindow = new WitnessWindow(&gRecord->journal, "animation");
        gRecord->animationWindow->windowType = WINDOW_ANIMATION;   // takes the next cue's notice
        return gRecord->animationWindow;
    };
    calls.makeAirOperationsWindow = [](LaunchList* list, uint16_t mode) -> UI_WIDGET* {
        Note("air operations " + std::to_string(mode));
        delete list;
        auto* const window = new WitnessWindow(&gRecord->journal, "air operations");
        window->windowType = WINDOW_AIR_OPERATIONS;
        return window;
    };
    calls.openReloadWeaponSelection = [](CommandMessage* command) {
        Note("reload");
        delete command;
    };
    calls.openARMTargetSelection = [](CommandMessage* command) {
        Note("arm target");
        delete command;
    };
    calls.findWindowByType = [](uint16_t type) -> UI_WIDGET* {
        if (type == 11)
            return gRecord->animationWindow;
        if (UI_WIDGET::desktop == nullptr)
            return nullptr;
        for (UI_NODE* node = UI_WIDGET::desktop->First(); node != nullptr; node = node->next)
            if (static_cast<UI_WIDGET*>(node)->windowType == type)
                return static_cast<UI_WIDGET*>(node);
        return nullptr;
    };
    calls.animationsOn = [] { return true; };
    calls.canPlayCue = [](uint16_t) { return gRecord->canPlay; };
    calls.cueSound = [](uint16_t cue) -> uint32_t { return 0x50000u + cue; };
    return calls;
}

bool RecordSound(uint32_t resource)
{
    gRecord->sounds.push_back(resource);
    return true;
}

// The report sounds' resource file: each of the 12 a one-byte sample that
// holds its own block number.
void WriteReportSounds(TempTree& tree)
{
    ResourceWriter writer(8);
    for (uint16_t block = 0; block < 12; ++block)
        writer.AddBlock(block, std::string(1, static_cast<char>(block)));
    tree.Folder("RES");
    EXPECT_TRUE(writer.WriteFile(tree.root + "/RES/SOUND8.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
}

// The services installed, a recording window interface, sounds recorded:
// the game sounds by the sound player, the report sounds, played as message
// sounds are, by a scripted sound library over their own resource file.
class WindowServices : public testing::Test {
protected:
    WindowServices()
    {
        WriteReportSounds(tree);
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        previousLoader = TheResourceLoader;
        TheResourceLoader = loader.get();
        sound.Install();
        sndlink::SetSoundFlags(sndlink::FLAG_MESSAGE_SOUNDS);
        gRecord = &record;
        InstallWindowServices();
        previousWindows = WindowCallsSeam().Set(RecordingWindows());
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, &RecordSound);
        gMessageMask = 0xFFFF;
        gAnimationCueCount = 0;
        gMapMode = MAP_MODE_NORMAL;
    }
    ~WindowServices() override
    {
        ClearInterfaceSelection();
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        WindowCallsSeam().Set(previousWindows);
        UninstallWindowServices();
        gRecord = nullptr;
        TheResourceLoader = previousLoader;
    }

    // The report sounds played, by resource number, in order.
    std::vector<uint32_t> ReportSounds()
    {
        std::vector<uint32_t> played;
        for (const ScriptedSound::Play& play : sound.plays)
            played.push_back(0x80000u + *static_cast<const uint8_t*>(play.sample->data));
        return played;
    }

    Record record;
    WindowCalls previousWindows;
    SoundPlayer previousPlayer = nullptr;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = nullptr;
    ScriptedSound sound;
};

// ...and a desktop with the main window and one plain window on it, so that
// closing another leaves a window behind. The mouse's script feeds the modal loops; once it
// runs out each poll puts a close message, counted as `extra`, so that a loop
// that would wait for ever ends and the test sees it.
class OnDesktop : public WindowServices {
protected:
    OnDesktop()
    {
        session.desktop.Add(new MainWindowWitness);
        session.desktop.Add(new UI_WINDOW(40, 10, 20, 8));
        session.mouse->onPoll = [this](ScriptedDevice& device) {
            if (device.script.empty() && UI_WIDGET::inputManager != nullptr) {
                ++extra;
                UI_MESSAGE close(UI_CODE_CLOSE);
                UI_WIDGET::inputManager->Put(&close, UI_PUT_AT_TAIL);
            }
        };
    }

    void Script(const UI_MESSAGE& message) { session.mouse->Script(message); }
    static UI_MESSAGE AltF4() { return WindowSession::KeyWith(RAW_ALT_F4, UI_SHIFT_ALT); }
    static UI_MESSAGE Typed(int32_t type, int32_t code = 0)
    {
        UI_MESSAGE m(type);
        m.code = code;
        return m;
    }
    size_t Count(const std::string& line) const
    {
        size_t n = 0;
        for (const std::string& l : record.journal)
            n += l == line;
        return n;
    }

    WindowSession session;
    int extra = 0;
};

// ---- game messages ----

TEST_F(OnDesktop, MessageWindowFollowsTheMaskAndTheSidesSoundAndLogDoNot)
{
    const PlayersArena players;
    const struct {
        const char* what;
        uint16_t mask;
        uint16_t side;
        uint16_t messageClass;
        bool window;
        bool heard;   // sound and log line
    } rows[] = {
        {"class 0x100 under mask 0", 0, 0, 0x100, true, true},
        {"class 2 under every class", 0xFFFF, 0, 2, true, true},
        {"class 2 under the dialog's four boxes", 0xBC, 0, 2, false, true},
        {"class 0x20 under the dialog's four boxes", 0xBC, 0, 0x20, true, true},
        {"the player's own side", 0xFFFF, PLAYER_SIDE, 2, true, true},
        {"another side", 0xFFFF, 3, 2, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        record.journal.clear();
        record.sounds.clear();
        gMessageMask = row.mask;
        ui2game::PostGameMessage(row.side, 0, "Contact lost", 7, row.messageClass, ' ', nullptr, 0);
        EXPECT_EQ(Count("message Contact lost reply 7 style 0"), row.window ? 1u : 0u);
        EXPECT_EQ(Count("log Contact lost"), row.heard ? 1u : 0u);
        EXPECT_EQ(record.sounds, row.heard ? std::vector<uint32_t>{0x7000B} : std::vector<uint32_t>{});
    }
    EXPECT_EQ(extra, 0);
}

TEST_F(OnDesktop, MessageOfAnotherSideRecordIsDropped)
{
    SideContactsList records;
    SideContactsList* const previous = SideContactsList::SetArenaList(&records);
    auto* current = new SideContacts(RECORD_KEY);
    records.Insert(current);
    gam2arena::SetCurrentSide(current);

    ui2game::PostGameMessage(0, RECORD_KEY + 1, "Theirs", 0, 2, ' ', nullptr, 0);
    ui2game::PostGameMessage(0, RECORD_KEY, "Ours", 0, 2, ' ', nullptr, 0);
    EXPECT_EQ(record.journal, (std::vector<std::string>{"message Ours reply 0 style 0", "log Ours"}));

    gam2arena::SetCurrentSide(nullptr);
    SideContactsList::SetArenaList(previous);
}

TEST_F(OnDesktop, SoundByLetterAndClass)
{
    const struct {
        char letter;
        uint16_t messageClass;
        uint32_t report;    // 0: the general message sound instead
    } rows[] = {
        {'A', 4, 0x80000}, {'A', 0x80, 0x80001}, {'G', 4, 0x8000A}, {'G', 0x80, 0x8000B},
        {'P', 4, 0x80004}, {'P', 0x80, 0x80005}, {'S', 4, 0x80002}, {'S', 0x80, 0x80003},
        {'U', 4, 0x80008}, {'U', 0x80, 0x80009}, {'W', 4, 0x80006}, {'W', 0x80, 0x80007},
        {'S', 8, 0},       {'F', 4, 0},         {' ', 0x80, 0},     {'P', 0x10, 0},
    };
    gMessageMask = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(1, row.letter) + " class " + std::to_string(row.messageClass));
        record.sounds.clear();
        sound.plays.clear();
        ui2game::PostGameMessage(0, 0, "report", 0, row.messageClass, row.letter, nullptr, 0);
        if (row.report != 0) {
            EXPECT_EQ(ReportSounds(), std::vector<uint32_t>{row.report});
            EXPECT_TRUE(record.sounds.empty());
        } else {
            EXPECT_TRUE(ReportSounds().empty());
            EXPECT_EQ(record.sounds, std::vector<uint32_t>{ui2game::GENERAL_MESSAGE_SOUND});
        }
    }
}

TEST_F(OnDesktop, StaffAndContactReportsArriveAsGameMessages)
{
    const PlayersArena players;
    ui2game::PostStaffReport(PLAYER_SIDE, 0, "From a unit", 0x20, ' ');       // units/ui2game.h
    ui2game::PostContactReport(3, 0x20, ' ', "From another side's contact");    // engagement/ContactCalls.h
    ui2game::PostContactReport(0, 4, 'S', "New ship contact");
    EXPECT_EQ(record.journal, (std::vector<std::string>{"message From a unit reply 0 style 0", "log From a unit",
                                                        "message New ship contact reply 0 style 0",
                                                        "log New ship contact"}));
    EXPECT_EQ(ReportSounds(), std::vector<uint32_t>{0x80002});
}

// The staff's messages open one box at a time: while a message window is open
// (a staff message, a question, a report) the next goes to the message log,
// with its sound. They used to open a box each, piling up over the map. The
// full form, the road of the reports and the player's own alerts, opens its
// window whatever is open.
TEST_F(OnDesktop, StaffMessagesOpenOneBoxAtATime)
{
    const PlayersArena players;
    record.messageWindowType = 21;
    ui2game::PostStaffReport(PLAYER_SIDE, 0, "First", 0x04, 'S');   // units/ui2game.h
    ui2game::PostContactReport(PLAYER_SIDE, 0x04, 'S', "Second");      // engagement/ContactCalls.h
    ui2game::PostStaffMessage(PLAYER_SIDE, 0, "Third", 0x20, ' ');
    EXPECT_EQ(record.journal, (std::vector<std::string>{"message First reply 0 style 0", "log First", "log Second",
                                                        "log Third"}));
    EXPECT_EQ(ReportSounds(), (std::vector<uint32_t>{0x80002, 0x80002}));
    EXPECT_EQ(record.sounds, std::vector<uint32_t>{ui2game::GENERAL_MESSAGE_SOUND});

    ui2game::PostGameMessage(0, 0, "Report", 0, 0x100, ' ', nullptr, 0);
    EXPECT_EQ(Count("message Report reply 0 style 0"), 1u);

    // Once the boxes have gone, the next staff message opens one again.
    while (UI_WIDGET* open = WindowCallsSeam().Get().findWindowByType(21)) {
        session.desktop.Remove(open);
        delete open;
    }
    ui2game::PostStaffMessage(PLAYER_SIDE, 0, "Fourth", 0x20, ' ');
    EXPECT_EQ(Count("message Fourth reply 0 style 0"), 1u);
}

SideContacts& CommandOfTheTest()
{
    static SideContacts command(1);
    return command;
}

// In a command of hundreds of units a staff box, once opened, leaves the
// staff's messages to the message log for five game minutes after it opened
// and half a minute of real time after it closed, whichever ends later: a
// box at each contact update stopped play at 1x every game minute in large,
// and at 5 min/s the five game minutes alone passed in three or four real
// seconds, a box after each. A small command keeps a box for each, and the
// reports open theirs.
TEST_F(OnDesktop, ALargeCommandsStaffBoxesWaitFiveGameMinutesAndHalfARealMinute)
{
    const PlayersArena players;
    record.messageWindowType = 21;
    ArenaState state;
    ArenaState* const previous = gam2arena::SetArenaState(&state);
    platform::FakeClock clock;
    Seam<CoreCalls>::Override current(CoreCallsSeam(), [] {
        CoreCalls calls = CoreCallsSeam().Get();
        calls.getCurrentSide = [] { return &CommandOfTheTest(); };
        return calls;
    }());
    // Closes the message windows as the player's Continue does: the window
    // tells the bridge as it goes.
    const auto closeBoxes = [this] {
        while (UI_WIDGET* open = WindowCallsSeam().Get().findWindowByType(21)) {
            session.desktop.Remove(open);
            ui2game::MessageWindowClosed(open);
            delete open;
        }
    };
    struct Row {
        uint16_t units;
        uint32_t time;       // game seconds
        uint32_t ms;         // real time of the message
        uint32_t closedMs;   // real time the boxes open then are closed
        bool box;
    };
    const Row rows[] = {
        {150, 0, 0, 10000, true},
        {150, 15, 11000, 11000, false},
        {150, 299, 12000, 12000, false},
        // Five game minutes on, 29 s after the close: used to open a box.
        {150, 300, 39000, 39000, false},
        {150, 1200, 39999, 39999, false},
        {150, 1215, 40000, 41000, true},
        // Half a minute after that close, but four game minutes after it opened.
        {150, 1455, 71000, 71000, false},
        {150, 1515, 71000, 71000, true},    // closed at once
        {150, 1815, 100999, 100999, false},
        {20, 1830, 101000, 101000, true},   // a small command: a box each
        {20, 1845, 101100, 101100, true},
        {150, 2500, 200000, 200000, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.units << " units at " << r.time << " s, " << r.ms << " ms");
        CommandOfTheTest().ownUnitCount = r.units;
        state.SetGameTime(GameTime(r.time));
        clock.SetMilliseconds(r.ms);
        const std::string text = "Contact " + std::to_string(++n);
        ui2game::PostContactReport(PLAYER_SIDE, 0x04, 'S', text.c_str());
        EXPECT_EQ(Count("message " + text + " reply 0 style 0"), r.box ? 1u : 0u);
        EXPECT_EQ(Count("log " + text), 1u);
        clock.SetMilliseconds(r.closedMs);
        closeBoxes();
    }
    CommandOfTheTest().ownUnitCount = 150;
    ui2game::PostGameMessage(0, 0, "Report", 0, 0x100, ' ', nullptr, 0);
    EXPECT_EQ(Count("message Report reply 0 style 0"), 1u);
    closeBoxes();
    gam2arena::SetArenaState(previous);
}

TEST_F(OnDesktop, ModalMessageWaitsThroughTheExitRequestUntilItsWindowCloses)
{
    Script(Typed(UI_CODE_QUIT));   // the desktop answers 1000: the wait goes on
    Script(AltF4());               // closes the message window: -11
    ui2game::PostGameMessage(0, 0, "Error", 0, 0x100, ' ', nullptr, 1);
    EXPECT_EQ(Count("message Error reply 0 style 33152"), 1u);   // 0x8180
    EXPECT_EQ(Count("message deleted"), 1u);
    EXPECT_TRUE(session.mouse->script.empty());
    EXPECT_EQ(extra, 0);
    // The quit it waited through is left for the main loop.
    UI_MESSAGE left;
    ASSERT_EQ(session.manager.Get(&left, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(left.type, UI_CODE_QUIT);
}

TEST_F(OnDesktop, ModalMessageWithoutAWindowDoesNotWait)
{
    gMessageMask = 0xBC;
    Script(AltF4());
    ui2game::PostGameMessage(0, 0, "Quiet", 0, 2, ' ', nullptr, 1);
    EXPECT_EQ(Count("log Quiet"), 1u);
    EXPECT_EQ(session.mouse->script.size(), 1u);   // nothing was taken
    EXPECT_EQ(extra, 0);
}

// ---- modal boxes ----

TEST_F(OnDesktop, EvaluationEndsOnItsEventAndTheEndOfTheScenarioResetsTheWorld)
{
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(CreateWorldObjects(), WorldObject::NONE);
    const struct {
        const char* what;
        UI_MESSAGE last;
        bool reset;
    } rows[] = {
        {"evaluation done, scenario ended", Typed(10007, 1), true},
        {"evaluation closed, the ended scenario's world kept", Typed(10007, 0), false},
        {"exit request", Typed(UI_CODE_QUIT), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        record.journal.clear();
        Script(Typed(UI_CODE_POINTER_MOVE));
        Script(row.last);
        ui2game::RunModalWindow(0);   // missions/ui2game.h
        EXPECT_EQ(Count("evaluation deleted"), 1u);
        EXPECT_EQ(Count("scenario selection"), row.reset ? 1u : 0u);
        EXPECT_EQ(Count("close game windows"), row.reset ? 1u : 0u);
        // A world kept stands for good: the game went on running after an
        // evaluation that closed without ending the scenario.
        ASSERT_NE(gArena, nullptr);
        EXPECT_EQ(gArena->IsStoppedForGood(), !row.reset);
        EXPECT_EQ(extra, 0);
        DeleteWorldObjects();
        ASSERT_EQ(CreateWorldObjects(), WorldObject::NONE);
    }
    EXPECT_NE(gArena, nullptr);
    DeleteWorldObjects();
    delete gAdmin;
    gAdmin = nullptr;
}

// The game has ended before its evaluation window is made: the making
// shows the victory or defeat picture, and the clock behind it used to go
// on showing the compression the game last ran at.
TEST_F(OnDesktop, TheGameHasEndedBeforeItsEvaluationIsMade)
{
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(CreateWorldObjects(), WorldObject::NONE);
    static bool endedWhenMade = false;
    endedWhenMade = false;
    WindowCalls calls = WindowCallsSeam().Get();
    calls.makeEvaluationWindow = [](uint32_t) -> UI_WIDGET* {
        endedWhenMade = gam2arena::HasGameEnded();
        return nullptr;
    };
    {
        const Seam<WindowCalls>::Override evaluation(WindowCallsSeam(), calls);
        EXPECT_FALSE(gam2arena::HasGameEnded());
        ui2game::RunModalWindow(0);
    }
    EXPECT_TRUE(endedWhenMade);
    EXPECT_TRUE(gam2arena::HasGameEnded());
    DeleteWorldObjects();
    delete gAdmin;
    gAdmin = nullptr;
}

TEST_F(OnDesktop, EvaluationClosedByAltF4EndsTheLoopAndIsDeletedOnce)
{
    Script(AltF4());               // the desktop closes and deletes the window
    Script(Typed(UI_CODE_QUIT));   // was the next chance to end the loop
    ui2game::RunModalWindow(0);
    EXPECT_EQ(Count("evaluation deleted"), 1u);
    EXPECT_EQ(session.mouse->script.size(), 1u);   // the loop did not wait for more
    EXPECT_EQ(Count("scenario selection"), 0u);
    EXPECT_EQ(extra, 0);
}

// An event that ends the scenario from the Arena's step, as the end of the
// scenario's time does, and then goes on with the world it was handled in:
// it notes that world's phase and whether it is still the running one.
class ScenarioEndingEvent : public Event {
public:
    struct Seen {
        bool handled = false;
        bool sameArena = false;
        uint8_t phase = 0xFF;
    };
    explicit ScenarioEndingEvent(Seen* seen) : seen_(seen) {}
    bool HandleEvent() override
    {
        Arena* const stepping = gArena;
        ui2game::RunModalWindow(0);   // missions/ui2game.h
        seen_->handled = true;
        seen_->sameArena = gArena == stepping;
        seen_->phase = stepping->GetPhase();
        return false;
    }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream&) const override {}

private:
    Seen* seen_;
};

// End Scenario chosen in a window that an event of the Arena's step opened:
// the step keeps its world until it has returned; the main loop's call after
// the step then resets it and opens the scenario selection, once. The reset
// used to run inside the window's call, deleting the Arena under the step
// (the event's last look at its world read freed memory).
TEST_F(OnDesktop, AnEndChosenInsideTheArenasStepWaitsUntilTheStepHasReturned)
{
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(CreateWorldObjects(), WorldObject::NONE);
    ScenarioEndingEvent::Seen seen;
    gam2arena::PostEvent(new ScenarioEndingEvent(&seen));   // due at once
    Script(Typed(UI_CODE_POINTER_MOVE));
    Script(Typed(10007, 1));
    for (int step = 0; step < 9 && !seen.handled; ++step)
        gArena->Step();
    ASSERT_TRUE(seen.handled);
    EXPECT_TRUE(seen.sameArena);
    EXPECT_EQ(seen.phase, Arena::PHASE_EVENTS);
    EXPECT_FALSE(Arena::IsStepRunning());
    EXPECT_EQ(Count("evaluation deleted"), 1u);
    EXPECT_EQ(Count("close game windows"), 0u);
    EXPECT_EQ(Count("scenario selection"), 0u);

    ui2game::FinishScenarioEnd();
    EXPECT_EQ(Count("close game windows"), 1u);
    EXPECT_EQ(Count("scenario selection"), 1u);
    EXPECT_NE(gArena, nullptr);
    ui2game::FinishScenarioEnd();   // nothing waits any more
    EXPECT_EQ(Count("scenario selection"), 1u);
    EXPECT_EQ(extra, 0);

    DeleteWorldObjects();
    delete gAdmin;
    gAdmin = nullptr;
}

TEST_F(OnDesktop, EndOfGamePictureSoundsFirstAndWaitsForItsClose)
{
    const struct {
        uint8_t met;
        const char* picture;
        uint32_t sound;
    } rows[] = {{1, "picture 589840 mode 1", 0x60001}, {0, "picture 589841 mode 2", 0x60000}};
    for (const auto& row : rows) {
        record.journal.clear();
        record.sounds.clear();
        Script(Typed(UI_CODE_POINTER_MOVE));
        Script(AltF4());
        ui2game::ShowEndOfGamePicture(row.met);
        EXPECT_EQ(record.sounds, std::vector<uint32_t>{row.sound});
        EXPECT_EQ(record.journal, (std::vector<std::string>{row.picture, "picture deleted"}));
        EXPECT_EQ(extra, 0);
    }
}

// The program's quit taken by either loop ends it and is left, with its
// code, at the tail of the queue for the main loop.
TEST_F(OnDesktop, TheProgramsQuitEndsEitherModalLoopAndIsLeftForTheMainLoop)
{
    const struct {
        const char* what;
        void (*run)();
        const char* opened;
    } rows[] = {
        {"evaluation", [] { ui2game::RunModalWindow(0); }, "evaluation 0"},
        {"end-of-game picture", [] { ui2game::ShowEndOfGamePicture(1); }, "picture 589840 mode 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        record.journal.clear();
        Script(Typed(UI_CODE_POINTER_MOVE));
        Script(Typed(UI_CODE_QUIT, 4321));
        row.run();
        EXPECT_EQ(Count(row.opened), 1u);
        EXPECT_TRUE(session.mouse->script.empty());
        std::vector<std::pair<int32_t, int32_t>> left;
        UI_MESSAGE next;
        while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            left.emplace_back(next.type, next.code);
        EXPECT_EQ(left, (std::vector<std::pair<int32_t, int32_t>>{{UI_CODE_QUIT, 4321}}));
        EXPECT_EQ(Count("scenario selection"), 0u);
        EXPECT_EQ(extra, 0);
    }
}

// ---- animation cues ----

TEST_F(OnDesktop, AFourthCueBeforeTheContactPhaseIsSilent)
{
    record.canPlay = false;
    for (uint16_t cue = 1; cue <= 4; ++cue)
        ui2game::PlayAnimationCue(cue);
    EXPECT_EQ(record.sounds, (std::vector<uint32_t>{0x50001, 0x50002, 0x50003}));
    SimulationCallsSeam().Get().resetCueCount();   // the Arena's contact phase
    ui2game::PlayAnimationCue(5);
    EXPECT_EQ(record.sounds.back(), 0x50005u);
}

TEST_F(OnDesktop, AnimationWindowIsMadeOnceThenReusedAtTheFront)
{
    ui2game::PlayAnimationCue(7);
    ASSERT_NE(record.animationWindow, nullptr);
    session.desktop.Add(new UI_WINDOW(0, 0, 10, 5));   // another window comes in front
    ui2game::PlayAnimationCue(8);
    EXPECT_EQ(record.journal, (std::vector<std::string>{"animation window 7 mode 2", "animation plays", "cue 8",
                                                        "animation plays"}));
    EXPECT_EQ(session.desktop.First(), record.animationWindow);
}

// ---- the pointer, dialogs, windows ----

TEST_F(OnDesktop, PointerImagesSetTheModeWord)
{
    ui2game::SetBusyCursor();   // simulation/ReplenishPlan.h
    EXPECT_EQ(gMapMode, MAP_MODE_BUSY);
    EXPECT_EQ(session.mouse->last.type, UI_POINTER_BUSY);
    ui2game::SetNormalCursor();
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(session.mouse->last.type, UI_POINTER_NORMAL);
}

// The refused list is deleted (the leak check of the sanitizer build sees
// one that is not).
TEST_F(OnDesktop, OneAirOperationsWindowAtATime)
{
    ui2game::OpenAirOperations(new LaunchList, 3);   // engagement/LaunchWindowCalls.h
    ui2game::OpenAirOperations(new LaunchList, 3);
    EXPECT_EQ(record.journal, (std::vector<std::string>{"air operations 3"}));
}

// (The Attack Dialog is the windows' own answer to the simulation:
// tests/windows/AttackPickTest.cpp.)
TEST_F(OnDesktop, DialogsOpenThroughTheWindows)
{
    ui2game::OpenReloadWeaponSelection(new CommandMessage(1, 0, 0, 0, nullptr, nullptr));
    ui2game::OpenARMTargetSelection(new CommandMessage(2, 0, 0, 0, nullptr, nullptr));
    EXPECT_EQ(record.journal, (std::vector<std::string>{"reload", "arm target"}));
}

TEST_F(OnDesktop, RefreshUpdatesClockWindowsAndSnapshotAndDeletionTellsTheMaps)
{
    ArenaState state;
    ArenaState* const previous = gam2arena::SetArenaState(&state);
    state.SetTimeCompression(60);
    // The clock window takes the clock, the main window the windows' update
    // and the snapshot, the map windows the unit's leaving.
    auto* const clock = new WitnessWindow(&record.journal, "clock");
    clock->windowType = WINDOW_GAME_CLOCK;
    session.desktop.Add(clock);
    auto* const main = new WitnessWindow(&record.journal, "main");
    main->windowType = WINDOW_MAIN;
    session.desktop.Add(main);
    auto* const maps = new WitnessWindow(&record.journal, "maps");
    maps->windowType = WINDOW_MAIN_ZOOM;
    session.desktop.Add(maps);

    SimulationCallsSeam().Get().refreshGameWindows(1);   // the Arena's pacing phase
    ui2game::UnitDeleted(12);                // simulation/RemovalEvents.h
    ui2game::UpdateClockWindow();            // simulation/ui2game.h
    EXPECT_EQ(record.journal, (std::vector<std::string>{"clock 60", "update 1", "tick", "maps lose 12", "clock 60",
                                                        "update 0", "tick", "clock 60"}));
    session.desktop.Remove(maps);
    delete maps;
    session.desktop.Remove(main);
    delete main;
    session.desktop.Remove(clock);
    record.journal.clear();
    ui2game::UpdateClockWindow();   // no clock window open
    session.desktop.Add(clock);
    gam2arena::SetArenaState(previous);
    ui2game::UpdateClockWindow();   // no clock
    EXPECT_TRUE(record.journal.empty());
    session.desktop.Remove(clock);
    delete clock;
}

// ---- a small world: a side record, units with paths, a contact ----

class InWorld : public OnDesktop {
protected:
    InWorld()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        previousRecords = SideContactsList::SetArenaList(&records);
        current = new SideContacts(RECORD_KEY);
        records.Insert(current);
        gam2arena::SetCurrentSide(current);
        session.desktop.Add(new MapWindowWitness);
        for (uint16_t id : {OWN_SHIP, ENEMY_SHIP}) {
            auto* unit = new unittest::TestUnit('S');
            unit->SetKey(id);
            unit->SetPosition(LatLonPoint{id * 4096, id * 8192});
            units.Insert(unit);
        }
        current->ownUnits.Insert(new IDNode(OWN_SHIP));
        auto* contact = new Contact;
        contact->SetKey(ENEMY_SHIP);
        contact->SetPosition(LatLonPoint{300, 400});
        current->contacts.Insert(contact);
    }
    ~InWorld() override
    {
        ClearInterfaceSelection();
        gam2arena::SetCurrentSide(nullptr);
        SideContactsList::SetArenaList(previousRecords);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    static constexpr uint16_t OWN_SHIP = 1;
    static constexpr uint16_t ENEMY_SHIP = 2;

    ArenaState state;
    UnitList units;
    SideContactsList records;
    SideContacts* current = nullptr;
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousRecords = nullptr;
};

TEST_F(InWorld, SelectedPathIsTakenAgainWithTheWaypointAtTheKeptPosition)
{
    const struct {
        const char* what;
        std::initializer_list<int32_t> newPath;
        int current;   // index in the new copy, -1: none
    } rows[] = {
        {"the kept point in the new path", {100, 300, 500}, 1},
        {"no waypoint there any more", {100, 500}, -1},
        {"an empty path", {}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ClearInterfaceSelection();
        Unit* const ship = gam2arena::FindUnit(OWN_SHIP);
        ship->SetPath(ChainAtLatitudes({100, 300}));
        gCurrentObjectID = OWN_SHIP;
        gCurrentPath = PositionNode::CopyChain(ship->GetPath());
        gCurrentWaypoint = gCurrentPath->GetNext();   // at 300
        gMapMode = MAP_MODE_RUBBER_BAND;
        ship->SetPath(row.newPath.size() > 0 ? ChainAtLatitudes(row.newPath) : nullptr);

        ui2game::UnitDestroyed(OWN_SHIP);   // units/ui2game.h
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        PositionNode* expected = gCurrentPath;
        for (int i = 0; i < row.current && expected != nullptr; ++i)
            expected = expected->GetNext();
        EXPECT_EQ(gCurrentWaypoint, row.current < 0 ? nullptr : expected);
        ASSERT_EQ(gCurrentPath != nullptr, row.newPath.size() > 0);
        if (gCurrentPath != nullptr) {
            EXPECT_NE(gCurrentPath, ship->GetPath());   // a copy
        }
    }
}

TEST_F(InWorld, PathChangeOfAnotherUnitOnlyDropsItsRefuelling)
{
    gCurrentObjectID = OWN_SHIP;
    gCurrentPath = ChainAtLatitudes({100});
    PositionNode* const copy = gCurrentPath;
    gMapMode = MAP_MODE_RUBBER_BAND;
    ui2game::PathChanged(ENEMY_SHIP);   // units/ui2game.h
    EXPECT_EQ(gCurrentPath, copy);
    EXPECT_EQ(gMapMode, MAP_MODE_RUBBER_BAND);
    EXPECT_TRUE(record.journal.empty());
}

TEST_F(InWorld, WeaponImpactIsMarkedWhereThePlayerSeesTheTarget)
{
    const EngagementCalls hooks = EngagementCallsSeam().Get();
    ASSERT_NE(hooks.showWeaponImpact, nullptr);
    auto* const maps = new WitnessWindow(&record.journal, "maps");   // takes the marks
    maps->windowType = WINDOW_ZOOM_FIRST;
    session.desktop.Add(maps);

    hooks.showWeaponImpact(ENEMY_SHIP);   // at the contact
    current->GetContact(ENEMY_SHIP)->bandFlag = 1;
    hooks.showWeaponImpact(ENEMY_SHIP);   // weapons on their way to it: marked all the same
    IDNode* const own = current->ownUnits.Find(OWN_SHIP);
    ASSERT_NE(own, nullptr);
    current->ownUnits.Remove(own);
    delete own;
    hooks.showWeaponImpact(OWN_SHIP);     // not of the player's own view
    current->ownUnits.Insert(new IDNode(OWN_SHIP));
    hooks.showWeaponImpact(OWN_SHIP);     // at the unit itself
    std::vector<std::string> marks;
    for (const std::string& line : record.journal)
        if (line.rfind("mark", 0) == 0)
            marks.push_back(line);
    EXPECT_EQ(marks, (std::vector<std::string>{"mark 300,400 symbol 6 colour 0 everywhere",
                                               "mark 300,400 symbol 6 colour 0 everywhere",
                                               "mark 4096,8192 symbol 6 colour 0 everywhere"}));
    ui2game::ShowPointOfInterest(LatLonPoint{7, 9});   // the map window being drawn
    EXPECT_EQ(record.journal.back(), "mark 7,9 symbol 5 colour 24 drawn");
    session.desktop.Remove(maps);
    delete maps;
}

TEST_F(InWorld, RangeRingIsAnArcWhenSeenAndAnOctagonWhenNot)
{
    // Without a map every point projects to the origin of the map plane.
    RecordingPenScope pen;
    ui2game::DrawRangeArc(ENEMY_SHIP, 4096, XYRect(-10, 10, 10, -10), 5);
    EXPECT_EQ(record.journal.back(), "arc 0 to 0 range 4096 colour 5");
    EXPECT_TRUE(pen.calls.empty());

    ui2game::DrawRangeArc(ENEMY_SHIP, 4096, XYRect(20, 40, 40, 20), 5);
    EXPECT_EQ(pen.Count(PenCall::Move), 1u);
    EXPECT_EQ(pen.Count(PenCall::Line, 5), 8u);

    record.journal.clear();
    pen.Clear();
    ui2game::DrawRangeArc(77, 4096, XYRect(-10, 10, 10, -10), 5);   // no such object
    EXPECT_TRUE(record.journal.empty());
    EXPECT_TRUE(pen.calls.empty());
}

TEST_F(InWorld, RangeRingOnAMapTurnsClockwiseFromNorth)
{
    maptest::InstalledSeaMap map;
    ASSERT_TRUE(map.Install());
    const LatLonPoint centre = maptest::At(11, 21);
    gam2arena::FindUnit(OWN_SHIP)->SetPosition(centre);
    constexpr int32_t RANGE = 10 * 4096;   // ten nautical miles
    XYPoint c;
    ASSERT_TRUE(game2ui::GetObjectXY(OWN_SHIP, c));
    // The reach of the ring north and east on the map plane.
    const int32_t dy = Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Vector(centre, RANGE, 0)).y - c.y;
    const int32_t dx =
        Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Vector(centre, RANGE, ANGLE_FULL / 4)).x - c.x;
    ASSERT_GT(dy, 8);
    ASSERT_GT(dx, 8);
    constexpr int32_t WIDE = 1 << 28;

    const struct {
        const char* what;
        XYRect visible;
        const char* arc;   // null: the octagon
    } rows[] = {
        {"the whole ring", XYRect(-WIDE, WIDE, WIDE, -WIDE), "arc 0 to 0"},
        {"the eastern points", XYRect(c.x + dx / 2, WIDE, WIDE, -WIDE), "arc 0 to 4"},
        {"the southern points", XYRect(-WIDE, c.y - dy / 2, WIDE, -WIDE), "arc 2 to 6"},
        {"the western points", XYRect(-WIDE, WIDE, c.x - dx / 2, -WIDE), "arc 4 to 0"},
        {"the northern point alone", XYRect(c.x - dx / 4, WIDE, c.x + dx / 4, c.y + dy / 2), "arc 7 to 1"},
        {"the northern points, first and last", XYRect(-WIDE, WIDE, WIDE, c.y + dy / 2), "arc 0 to 0"},
        {"inside the ring", XYRect(c.x - dx / 4, c.y + dy / 4, c.x + dx / 4, c.y - dy / 4), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        record.journal.clear();
        RecordingPenScope pen;
        ui2game::DrawRangeArc(OWN_SHIP, RANGE, row.visible, 9);
        if (row.arc != nullptr) {
            EXPECT_EQ(record.journal, std::vector<std::string>{std::string(row.arc) + " range 40960 colour 9"});
            EXPECT_TRUE(pen.calls.empty());
            continue;
        }
        EXPECT_TRUE(record.journal.empty());
        ASSERT_EQ(pen.calls.size(), 9u);
        EXPECT_EQ(pen.calls.front().kind, PenCall::Move);
        EXPECT_GT(pen.calls.front().point.y, c.y + dy / 2);   // from the northern point
        EXPECT_EQ(pen.Count(PenCall::Line, 9), 8u);
        EXPECT_GT(pen.calls[2].point.x, c.x + dx / 2);         // the eastern point third
        EXPECT_EQ(pen.calls.back().point, pen.calls.front().point);   // and closed
    }
}

TEST(RangeArcSpan, VisibleBearingsWidenByOneStepEachWay)
{
    const struct {
        const char* visible;   // '1' per visible point, bearing 0 first
        int first;
        int last;
    } rows[] = {
        {"11111111", 0, 0}, {"10000000", 7, 1}, {"00000001", 6, 0}, {"00100000", 1, 3},
        {"01110000", 0, 4}, {"10000001", 0, 0}, {"11000000", 7, 2}, {"00000011", 5, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.visible);
        bool visible[8];
        for (int i = 0; i < 8; ++i)
            visible[i] = row.visible[i] == '1';
        int first = -1;
        int last = -1;
        ASSERT_TRUE(ui2game::RangeArcSpan(visible, first, last));
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(last, row.last);
    }
    const bool none[8] = {};
    int first = 0;
    int last = 0;
    EXPECT_FALSE(ui2game::RangeArcSpan(none, first, last));
}

// ---- the world reset ----

// An event whose deletion writes down which world objects were still there.
class WorldWitness : public Event {
public:
    explicit WorldWitness(std::vector<std::string>* journal) : journal_(journal) {}
    ~WorldWitness() override
    {
        journal_->push_back(std::string("arena goes:") + (gAdmin ? " admin" : "") +
                            (gEnvironment ? " environment" : "") + (gNavigator ? " navigator" : "") +
                            (gMap ? " map" : ""));
    }
    bool HandleEvent() override { return false; }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream&) const override {}

private:
    std::vector<std::string>* journal_;
};

TEST_F(WindowServices, ResetWorldClosesTheWindowsThenMakesEveryObjectAgain)
{
    WindowSession session;   // the main window closes the game windows
    session.desktop.Add(new MainWindowWitness);
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(CreateWorldObjects(), WorldObject::NONE);
    gam2arena::PostEvent(new WorldWitness(&record.journal));
    gCurrentObjectID = 5;
    gCurrentPath = new PositionNode(LatLonPoint{1, 1});
    gCurrentWaypoint = gCurrentPath;
    game2ui::SetContactOfPlayer(5, true);

    ui2game::ResetWorld();
    EXPECT_EQ(record.journal, (std::vector<std::string>{"close game windows", "arena goes: map"}));
    EXPECT_NE(gAdmin, nullptr);
    EXPECT_NE(gMap, nullptr);
    EXPECT_NE(gArena, nullptr);
    EXPECT_NE(gNavigator, nullptr);
    EXPECT_NE(gEnvironment, nullptr);
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ANY) != nullptr, true);   // the new weather alarm
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentWaypoint, nullptr);
    EXPECT_FALSE(game2ui::IsContactOfPlayer(5));

    DeleteWorldObjects();
    EXPECT_EQ(gArena, nullptr);
    EXPECT_EQ(gMap, nullptr);
    delete gAdmin;
    gAdmin = nullptr;
}

// ---- without a desktop ----

TEST_F(WindowServices, WithoutADesktopNothingIsShownAndNothingIsKept)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    int destroyed = 0;
    static int* counter = nullptr;
    counter = &destroyed;
    auto command = [] { return new CommandMessage(1, 0, 0, 0, nullptr, [](CommandMessage*) { ++*counter; }); };

    ui2game::PostGameMessage(0, 0, "Nobody reads this", 0, 0x100, 'S', nullptr, 1);
    ui2game::ShowMessageWindow("Victory?", 1, nullptr);
    ui2game::RunModalWindow(0);
    ui2game::ShowEndOfGamePicture(1);
    ui2game::PlayAnimationCue(1);
    ui2game::SetBusyCursor();
    ui2game::OpenReloadWeaponSelection(command());
    ui2game::AllocateWeapons("Attack Dialog", command());
    ui2game::OpenAirOperations(new LaunchList, 2);
    ui2game::ShowWeaponImpact(1);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(record.sounds.empty());
    EXPECT_TRUE(ReportSounds().empty());
    for (const std::string& line : record.journal)
        EXPECT_TRUE(line == "update 0" || line == "tick") << line;   // the refresh needs no desktop
}

}  // namespace
