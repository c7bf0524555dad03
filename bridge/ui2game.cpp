// ui2game.cpp: the window-side game services; InstallWindowServices
// (BridgeFills.cpp) puts them behind the lower layers' seams.
#include "bridge/ui2game.h"

#include <new>

#include "bridge/ArenaAccessors.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowTypes.h"
#include "bridge/WorldObjects.h"
#include "bridge/sndlink.h"
#include "core/AllocationCheck.h"
#include "core/CommandMessage.h"
#include "core/Event.h"
#include "core/Geometry.h"
#include "core/NavMath.h"
#include "core/ScenarioAdmin.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/WeaponRun.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsCalls.h"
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
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/ModalWait.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace ui2game_file {

// The event the evaluation window puts when it is done; its second word is
// non-zero when the scenario is to end (back to scenario selection).
constexpr int32_t EVALUATION_DONE_EVENT = 10007;
// The message that tells the animation window to play its cue.
constexpr int32_t ANIMATION_PLAY = -300;
// Pictures and sounds of the end of the game.
constexpr uint32_t VICTORY_PICTURE = 0x90010;
constexpr uint32_t DEFEAT_PICTURE = 0x90011;
constexpr uint32_t VICTORY_SOUND = 0x60001;
constexpr uint32_t DEFEAT_SOUND = 0x60000;
// The cues played at most between two contact phases.
constexpr uint16_t CUES_PER_CONTACT_PHASE = 3;
// One step of the range ring: 45 degrees in angle units.
constexpr int32_t RING_STEP = 11059200;

// The end of the scenario chosen in the evaluation window while the Arena's
// step ran: its reset waits for ui2game::FinishScenarioEnd.
bool gScenarioEndWaits = false;

const WindowCalls& Windows()
{
    return WindowCallsSeam().Get();
}

bool HaveDesktop()
{
    return UI_WIDGET::desktop != nullptr;
}

bool HaveMouseDevice()
{
    if (UI_WIDGET::inputManager == nullptr)
        return false;
    for (UI_NODE* node = UI_WIDGET::inputManager->head; node != nullptr; node = node->next)
        if (static_cast<UI_INPUT_DEVICE*>(node)->deviceType == UI_MOUSE_EVENT)
            return true;
    return false;
}

// The nested event loop of a modal box: each pass refreshes the screen,
// waits for the next event and hands it to the desktop, until `ends` accepts
// the event and the desktop's answer, or `window` (when given) has left the
// desktop, or no event can ever come, or a stop signal (Ctrl-C) came.
// Answers the last event taken.
template <typename Ends>
UI_MESSAGE RunModalLoop(const UI_WIDGET* window, Ends ends)
{
    UI_MESSAGE event;
    for (;;) {
        if (UI_WIDGET::desktop == nullptr || !WaitForModalEvent(event))
            break;
        const int32_t answer = UI_WIDGET::desktop->Event(&event);
        if (ends(event, answer))
            break;
        if (window != nullptr && !IsOnDesktop(window))
            break;
    }
    return event;
}

// The program's quit, taken by a modal loop, is the main loop's too: it goes
// back at the tail of the queue, with the code it came with.
void PassQuitOn(const UI_MESSAGE& last)
{
    if (UI_WIDGET::inputManager == nullptr)
        return;
    UI_MESSAGE again(UI_CODE_QUIT);
    again.code = last.type == UI_CODE_QUIT ? last.code : 0;
    UI_WIDGET::inputManager->Put(&again, UI_PUT_AT_TAIL);
}

}  // namespace ui2game_file

namespace ui2game_calls {

// ---- the pointer ----

void SetNormalCursor()
{
    if (!ui2game_file::HaveMouseDevice())
        return;
    gMapMode = MAP_MODE_NORMAL;
    NormalPointer();
}

void SetBusyCursor()
{
    if (!ui2game_file::HaveMouseDevice())
        return;
    gMapMode = MAP_MODE_BUSY;
    UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_BUSY);
}

// ---- the clock and the windows ----

void UpdateClockWindow()
{
    PostNotice(NoticeCode::CLOCK_CHANGED, 0);
}

void RefreshGameWindows(uint8_t flag)
{
    UpdateClockWindow();
    PostNotice(NoticeCode::UPDATE_WINDOWS, flag);
    PostNotice(NoticeCode::MOVIE_MAKER_TICK, 0);
}

void UnitDeleted(uint16_t unitID)
{
    PostNotice(NoticeCode::UNIT_DELETED, unitID);
    RefreshGameWindows(0);
}

void UnitDestroyed(uint16_t unitID)
{
    ui2game::SelectedPathChanged(unitID);
}

void PathChanged(uint16_t unitID)
{
    ui2game::SelectedPathChanged(unitID);
}

}  // namespace ui2game_calls

namespace ui2game_file {

// ---- modal boxes and message windows ----

// The end of a scenario: the world made anew, then the scenario selection.
void ResetAndChooseNextScenario()
{
    ui2game::ResetWorld();
    Scen2ui::StartScenarioSelection();
}

}  // namespace ui2game_file

namespace ui2game_calls {

void RunModalWindow(uint32_t kind)
{
    const WindowCalls& windows = ui2game_file::Windows();
    if (!ui2game_file::HaveDesktop() || windows.makeEvaluationWindow == nullptr)
        return;
    // The clock stops showing the compression the game last ran at, before
    // the window's making shows the victory or defeat picture.
    gam2arena::MarkGameEnded();
    UpdateClockWindow();
    UI_WIDGET* const window = windows.makeEvaluationWindow(kind);
    if (window == nullptr)
        return;
    UI_WIDGET::desktop->Add(window);
    bool quit = false;
    const UI_MESSAGE last = ui2game_file::RunModalLoop(window, [&quit](const UI_MESSAGE& event, int32_t answer) {
        quit = answer == UI_CODE_QUIT;
        return event.type == ui2game_file::EVALUATION_DONE_EVENT || answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW;
    });
    if (quit)
        ui2game_file::PassQuitOn(last);
    // A window closed from the desktop (Alt-F4) is deleted already; the
    // player has then chosen nothing.
    if (IsOnDesktop(window)) {
        UI_WIDGET::desktop->Remove(window);
        delete window;
    }
    // Only the window's own end chooses the end of the scenario: a quit's
    // code is no such choice. When the window came from an event of the
    // Arena's step (the scenario's time ran out), the world is the one that
    // step is working on: it is reset once the step has returned, before
    // anything else is drawn or stepped.
    if (last.type == ui2game_file::EVALUATION_DONE_EVENT && last.code != 0) {
        if (Arena::IsStepRunning())
            ui2game_file::gScenarioEndWaits = true;
        else
            ui2game_file::ResetAndChooseNextScenario();
        return;
    }
    // Otherwise the scenario is over all the same, and its world stays: the
    // player reads the message log and looks at the map until he opens
    // another scenario or leaves the program.
    if (gArena != nullptr)
        gArena->StopForGood();
}

void ShowEndOfGamePicture(uint8_t met)
{
    const WindowCalls& windows = ui2game_file::Windows();
    if (!ui2game_file::HaveDesktop() || windows.makePictureWindow == nullptr)
        return;
    sndlink::PlaySound(met != 0 ? ui2game_file::VICTORY_SOUND : ui2game_file::DEFEAT_SOUND);
    UI_WIDGET* const window =
        windows.makePictureWindow(met != 0 ? ui2game_file::VICTORY_PICTURE : ui2game_file::DEFEAT_PICTURE, met != 0 ? 1 : 2);
    if (window == nullptr)
        return;
    UI_WIDGET::desktop->Add(window);
    bool quit = false;
    const UI_MESSAGE last = ui2game_file::RunModalLoop(window, [&quit](const UI_MESSAGE&, int32_t answer) {
        quit = answer == UI_CODE_QUIT;
        return answer == UI_CODE_CLOSE || answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW;
    });
    if (quit)
        ui2game_file::PassQuitOn(last);
}

}  // namespace ui2game_calls

namespace ui2game_file {

// A message window on the desktop; null when none could be made.
UI_WIDGET* OpenMessageWindow(const char* text, uint16_t reply, MessageReply answer, uint16_t style)
{
    const WindowCalls& windows = Windows();
    if (!HaveDesktop() || windows.makeMessageWindow == nullptr || text == nullptr)
        return nullptr;
    UI_WIDGET* const window = windows.makeMessageWindow(text, reply, answer, style);
    if (window != nullptr)
        UI_WIDGET::desktop->Add(window);
    return window;
}

}  // namespace ui2game_file

namespace ui2game_calls {

void ShowMessageWindow(const char* text, uint16_t reply, VictoryAnswer answer)
{
    ui2game_file::OpenMessageWindow(text, reply, answer, 0);
}

void PostStaffReport(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass, char letter)
{
    ui2game::PostStaffMessage(sideID, entryKey, text, messageClass, letter);
}

void PostContactReport(uint16_t sideID, uint32_t level, char letter, const char* text)
{
    ui2game::PostStaffMessage(sideID, 0, text, static_cast<uint16_t>(level), letter);
}

// ---- dialogs ----

void OpenReloadWeaponSelection(CommandMessage* command)
{
    if (command == nullptr)
        return;
    if (ui2game_file::HaveDesktop() && ui2game_file::Windows().openReloadWeaponSelection != nullptr)
        ui2game_file::Windows().openReloadWeaponSelection(command);
    else
        delete command;
}

void OpenARMTargetSelection(CommandMessage* command)
{
    if (command == nullptr)
        return;
    if (ui2game_file::HaveDesktop() && ui2game_file::Windows().openARMTargetSelection != nullptr) {
        ui2game_file::Windows().openARMTargetSelection(command);
        return;
    }
    // No window to ask in: the preset choices stand.
    ArmSelectionAccepted(command);
    delete command;
}

void OpenAirOperations(LaunchList* list, uint16_t mode)
{
    if (list == nullptr)
        return;
    const WindowCalls& windows = ui2game_file::Windows();
    const bool oneOpen =
        windows.findWindowByType != nullptr && windows.findWindowByType(WINDOW_AIR_OPERATIONS) != nullptr;
    if (oneOpen || !ui2game_file::HaveDesktop() || windows.makeAirOperationsWindow == nullptr) {
        delete list;
        return;
    }
    if (UI_WIDGET* const window = windows.makeAirOperationsWindow(list, mode))
        UI_WIDGET::desktop->Add(window);
}

bool GetFormationPick(uint16_t windowType, SectorPick& out)
{
    return ui2game_file::Windows().getFormationPick != nullptr && ui2game_file::Windows().getFormationPick(windowType, out);
}

uint16_t GetFormationUnit(uint16_t windowType)
{
    return ui2game_file::Windows().getFormationUnit != nullptr ? ui2game_file::Windows().getFormationUnit(windowType) : 0;
}

}  // namespace ui2game_calls

namespace ui2game_file {

// Whether a message window (a staff message, a question, a report) is open.
bool MessageWindowOpen()
{
    const WindowCalls& windows = Windows();
    return windows.findWindowByType != nullptr && windows.findWindowByType(WINDOW_GAME_MESSAGE) != nullptr;
}

// In a command of hundreds of units the staff has something to say at
// nearly every contact update: a box each time stopped play at 1x every
// game minute. There, once a staff box has opened, the staff's next
// messages go to the message log alone for five game minutes; and, since
// at a high compression those pass in a few real seconds, for half a
// minute of real time after the box has closed. The real time is the
// player's: the boxes only open in a window, where the player's own pace
// decides the game's course anyway (headless runs show none).

// The game and the game time at which the last staff box of a large
// command opened, the box while it is open, and the millisecond clock when
// it closed (when it opened, until it closes); no game before the first.
struct LastStaffBox {
    const ArenaAccess* game = nullptr;
    uint32_t time = 0;
    const UI_WIDGET* window = nullptr;
    uint32_t closedMs = 0;
};

LastStaffBox& LastBoxOfLargeCommand()
{
    static LastStaffBox last;
    return last;
}

bool LargeCommand()
{
    const SideContacts* const current = gam2arena::GetCurrentSide();
    return current != nullptr && current->ownUnitCount > ui2game::LARGE_COMMAND_UNITS;
}

// Whether a staff box of a large command waits now: one opened in this game
// less than STAFF_BOX_QUIET_SECONDS ago (a clock set back counts as a new
// start), or closed less than STAFF_BOX_QUIET_MS ago.
bool StaffBoxesQuiet()
{
    const LastStaffBox& last = LastBoxOfLargeCommand();
    if (!LargeCommand() || last.game == nullptr || last.game != gam2arena::GetArenaAccess())
        return false;
    const uint32_t now = gam2arena::GetGameTime();
    if (now >= last.time && now - last.time < ui2game::STAFF_BOX_QUIET_SECONDS)
        return true;
    return platform::MilliClock() - last.closedMs < ui2game::STAFF_BOX_QUIET_MS;
}

// The road of PostGameMessage and PostStaffMessage; with oneBoxAtATime no
// message window opens while another is open, nor in a large command while
// the staff's boxes are quiet.
void DeliverGameMessage(uint16_t sideID, uint16_t viewingSideID, const char* text, uint16_t reply,
                        uint16_t messageClass, char letter, MessageReply answer, uint8_t modal,
                        bool oneBoxAtATime)
{
    if (!HaveDesktop() || text == nullptr)
        return;
    if (sideID != 0 && sideID != Game2UI2_calls::GetCurrentSideID())
        return;
    if (viewingSideID != 0) {
        const SideContacts* const current = gam2arena::GetCurrentSide();
        if (current != nullptr && current->GetKey() != viewingSideID)
            return;
    }

    UI_WIDGET* window = nullptr;
    const bool shown = (messageClass & gMessageMask) != 0 || messageClass == MESSAGE_CLASS_ALWAYS;
    if (shown && !(oneBoxAtATime && (MessageWindowOpen() || StaffBoxesQuiet()))) {
        window = OpenMessageWindow(text, reply, answer, modal != 0 ? MESSAGE_STYLE_MODAL : 0);
        if (oneBoxAtATime && window != nullptr && LargeCommand())
            LastBoxOfLargeCommand() = {gam2arena::GetArenaAccess(), gam2arena::GetGameTime(), window,
                                       platform::MilliClock()};
    }

    if (const uint32_t report = ui2game::ReportSoundOf(letter, messageClass); report != 0) {
        sndlink::PlayMessageSound(report);
    } else {
        sndlink::PlaySound(ui2game::GENERAL_MESSAGE_SOUND);
    }

    PostNotice(NoticeCode::MESSAGE_LOG_LINE, static_cast<const void*>(text));

    // Only a window shown can be waited for: without one nothing would end
    // the wait.
    // The program's quit does not end the wait, but is kept for the main
    // loop once the window has closed.
    if (modal != 0 && window != nullptr) {
        bool quit = false;
        UI_MESSAGE quitEvent(UI_CODE_QUIT);
        RunModalLoop(window, [&quit, &quitEvent](const UI_MESSAGE& event, int32_t answer) {
            if (answer == UI_CODE_QUIT && !quit) {
                quit = true;
                quitEvent = event;
            }
            return answer == UI_CODE_CLOSE || answer == UI_CODE_NO_WINDOW;
        });
        if (quit)
            PassQuitOn(quitEvent);
    }
}

}  // namespace ui2game_file

namespace ui2game {

uint32_t ReportSoundOf(char letter, uint16_t messageClass)
{
    if (messageClass != MESSAGE_CLASS_NEW_CONTACT && messageClass != MESSAGE_CLASS_CONTACT_CHANGE)
        return 0;
    uint32_t base = 0;
    switch (letter) {
    case 'A': base = 0x80000; break;
    case 'S': base = 0x80002; break;
    case 'P': base = 0x80004; break;
    case 'W': base = 0x80006; break;
    case 'U': base = 0x80008; break;
    case 'G': base = 0x8000A; break;
    default: return 0;
    }
    return messageClass == MESSAGE_CLASS_CONTACT_CHANGE ? base + 1 : base;
}

void PostGameMessage(uint16_t sideID, uint16_t viewingSideID, const char* text, uint16_t reply,
                     uint16_t messageClass, char letter, MessageReply answer, uint8_t modal)
{
    ui2game_file::DeliverGameMessage(sideID, viewingSideID, text, reply, messageClass, letter, answer, modal, false);
}

void PostStaffMessage(uint16_t sideID, uint16_t viewingSideID, const char* text, uint16_t messageClass, char letter)
{
    ui2game_file::DeliverGameMessage(sideID, viewingSideID, text, 0, messageClass, letter, nullptr, 0, true);
}

void MessageWindowClosed(const UI_WIDGET* window)
{
    ui2game_file::LastStaffBox& last = ui2game_file::LastBoxOfLargeCommand();
    if (window == nullptr || window != last.window)
        return;
    last.window = nullptr;
    last.closedMs = platform::MilliClock();
}

void PlayEndOfGameSound()
{
    sndlink::PlaySound(END_OF_GAME_SOUND);
}

void PlayAnimationCue(uint16_t cue)
{
    const uint16_t before = gAnimationCueCount;
    if (gAnimationCueCount != UINT16_MAX)
        ++gAnimationCueCount;
    if (before >= ui2game_file::CUES_PER_CONTACT_PHASE)
        return;
    const WindowCalls& windows = ui2game_file::Windows();
    if (!ui2game_file::HaveDesktop() || windows.animationsOn == nullptr || !windows.animationsOn())
        return;
    if (windows.canPlayCue == nullptr || !windows.canPlayCue(cue)) {
        if (windows.cueSound != nullptr)
            sndlink::PlaySound(windows.cueSound(cue));
        return;
    }
    UI_WIDGET* window = windows.findWindowByType != nullptr ? windows.findWindowByType(WINDOW_ANIMATION) : nullptr;
    // Brought forward, it stays behind a staff message, which keeps the
    // player's eye and the keys.
    if (window != nullptr) {
        PostNotice(NoticeCode::ANIMATION_CUE, cue);
        if (UI_WIDGET::desktop->First() != window)
            UI_WIDGET::desktop->AddBehindStaying(window);
    } else {
        if (windows.makeAnimationWindow == nullptr)
            return;
        window = windows.makeAnimationWindow(cue, 2);
        if (window == nullptr)
            return;
        UI_WIDGET::desktop->AddBehindStaying(window);
    }
    SendMessage(window, ui2game_file::ANIMATION_PLAY);
}

void SelectedPathChanged(uint16_t unitID)
{
    if (unitID == 0)
        return;
    gam2arena::RemoveUnitEvents(unitID, EventCode::TANKER);
    if (unitID != gCurrentObjectID)
        return;

    const bool hadWaypoint = gCurrentWaypoint != nullptr;
    const LatLonPoint kept = hadWaypoint ? gCurrentWaypoint->GetPosition() : LatLonPoint{};
    ReplaceCurrentPath(Game2UI2::CopyUnitPath(unitID));
    if (gMapMode == MAP_MODE_RUBBER_BAND)
        gMapMode = MAP_MODE_NORMAL;
    if (hadWaypoint) {
        for (PositionNode* node = gCurrentPath; node != nullptr; node = node->GetNext()) {
            if (node->GetPosition() == kept) {
                gCurrentWaypoint = node;
                break;
            }
        }
    }
    ui2game_calls::RefreshGameWindows(0);   // this file's, installed or not
}

void ShowWeaponImpact(uint16_t unitID)
{
    ui2game_calls::RefreshGameWindows(0);
    if (!ui2game_file::HaveDesktop())
        return;
    SideContacts* const record = gam2arena::GetCurrentSide();
    if (record == nullptr)
        return;
    LatLonPoint at;
    if (const Contact* const contact = record->GetContact(unitID)) {
        // Every held contact is marked: no contact is kept from the map.
        // Where the contact is placed, not a point drawn from its area: the
        // mark must not take a number from the game's generator.
        at = static_cast<const PositionObject&>(*contact).GetPosition();
    } else {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        if (!game2ui_calls::IsContactOfPlayer(unitID) || unit == nullptr)
            return;
        at = unit->GetPosition();
    }
    const PointOfInterestNotice mark{at, 6, 0, true};
    PostNotice(NoticeCode::POINT_OF_INTEREST, &mark);
}

void ShowPointOfInterest(const LatLonPoint& point)
{
    const PointOfInterestNotice mark{point, 5, 0x18, false};
    PostNotice(NoticeCode::POINT_OF_INTEREST, &mark);
}

bool RangeArcSpan(const bool visible[8], int& first, int& last)
{
    int lo = -1;
    int hi = -1;
    for (int i = 0; i < 8; ++i) {
        if (!visible[i])
            continue;
        if (lo < 0)
            lo = i;
        hi = i;
    }
    if (lo < 0)
        return false;
    if (lo == hi) {
        first = (lo + 7) % 8;
        last = (lo + 1) % 8;
    } else if (lo == 0 && hi == 7) {
        first = 0;
        last = 0;
    } else {
        first = (lo + 7) % 8;
        last = (hi + 1) % 8;
    }
    return true;
}

void DrawRangeArc(uint16_t objectID, int32_t range, const XYRect& visibleRect, int16_t colour)
{
    XYPoint at;
    if (!game2ui::GetObjectXY(objectID, at))
        return;
    const LatLonPoint centre = Nav2Game::XYToLatLon(at);
    XYPoint points[8];
    bool visible[8];
    for (int i = 0; i < 8; ++i) {
        points[i] = Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Vector(centre, range, i * ui2game_file::RING_STEP));
        visible[i] = Geometry::Point_In_XYRect(visibleRect, points[i]);
    }
    int first = 0;
    int last = 0;
    if (!RangeArcSpan(visible, first, last)) {
        Nav2Game::MapMoveTo(points[0]);
        for (int i = 1; i < 8; ++i)
            Nav2Game::MapLineTo(points[i], colour);
        Nav2Game::MapLineTo(points[0], colour);
        return;
    }
    const MapArcNotice arc{centre, first * ui2game_file::RING_STEP, last * ui2game_file::RING_STEP, range, colour};
    PostNotice(NoticeCode::MAP_ARC, &arc);
}

bool IsInMapIdList(uint16_t unitID)
{
    return ui2game_file::Windows().isInMapIdList != nullptr && ui2game_file::Windows().isInMapIdList(unitID);
}

void DrawMapIcon(const MapSymbolRecord& icon)
{
    PostNotice(NoticeCode::MAP_ICON, &icon);
}

void RefreshChildWindows(UI_WIDGET* window)
{
    PostNotice(NoticeCode::REFRESH_CHILD_WINDOWS, static_cast<const void*>(window));
}

void ResetWorld()
{
    Scen2ui::CloseGameWindows();
    if (gAdmin != nullptr) {
        ScenarioAdmin* const doomed = gAdmin;
        gAdmin = nullptr;
        delete doomed;
    }
    DeleteWorldObjects();
    // What pointed into the old world goes with it.
    ClearInterfaceSelection();
    Game2UI2::SetCurrentSideID(0);
    game2ui::ClearVisibility();
    game2ui::ClearContactsOfPlayer();
    // An object that cannot be made is the program's out-of-memory end.
    const bool made = CreateWorldObjects() == WorldObject::NONE;
    AllocationCheck(made ? gArena : nullptr);
    gAdmin = new (std::nothrow) ScenarioAdmin;
    AllocationCheck(gAdmin);
}

void FinishScenarioEnd()
{
    if (!ui2game_file::gScenarioEndWaits)
        return;
    ui2game_file::gScenarioEndWaits = false;
    ui2game_file::ResetAndChooseNextScenario();
}

bool ScenarioEndWaits()
{
    return ui2game_file::gScenarioEndWaits;
}

}  // namespace ui2game
