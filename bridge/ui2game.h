// ui2game.h: the window-side game services, through which the game model
// shows the player something or changes the state of the user interface:
// the pointer, game messages with their sounds and log lines, the modal
// boxes that stop the game, the clock window and the refresh of the game
// windows, the animation cues, the world reset at the end of a scenario and
// the openers of a few game dialogs. The windows themselves are reached only
// through WindowCalls (WindowCalls.h); the state read here is
// InterfaceState.h's. Without a desktop every call takes the no-desktop
// road: nothing is shown, and a dialog's command or list is disposed of as
// its caller's layer does without the window.
//
// Several of these services are called from the layers below the bridge
// under declarations of their own, each folder's in its ui2game.h, which
// InstallWindowServices (BridgeFills.h) puts the bodies of this file
// (ui2game_calls, of the same names) behind: units/ui2game.h (PostStaffReport,
// UnitDestroyed, PathChanged), engagement/ui2game.h (PostContactReport,
// GetFormationPick, GetFormationUnit, OpenAirOperations), missions/ui2game.h
// (ShowMessageWindow, RunModalWindow, ShowEndOfGamePicture) and
// simulation/ui2game.h (UpdateClockWindow, RefreshGameWindows, UnitDeleted,
// SetBusyCursor, SetNormalCursor, OpenReloadWeaponSelection,
// OpenARMTargetSelection); ShowWeaponImpact is behind engagement/WeaponRun.h's
// hook, and the animation counter's reset behind the Arena's. The staff and
// contact reports are PostStaffMessage. The windows call the bodies
// themselves.
#pragma once

#include <cstdint>

#include "bridge/WindowCalls.h"
#include "core/LatLonPoint.h"
#include "core/Seam.h"
#include "core/XYRect.h"
#include "missions/MissionsCalls.h"
#include "units/LaunchEntry.h"

class CommandMessage;
class UI_WIDGET;
struct MapSymbolRecord;
struct SectorPick;

namespace ui2game {

// The one road of game messages to the player. Nothing without a desktop.
// Dropped whole when sideID is not 0 and not the player's side, or when
// viewingSideID is not 0 and there is a current side record with another
// key. Otherwise: a message window (text, reply value, reply; modal style
// with `modal`) when the class meets gMessageMask or is
// MESSAGE_CLASS_ALWAYS; the report sound of the letter and class, or the
// general message sound, whatever the mask; the text in the message log.
// With `modal` and a window shown, returns only when the desktop answers
// UI_CODE_CLOSE or UI_CODE_NO_WINDOW (UI_CODE_QUIT does not end the wait) or
// the window has left the desktop; with no window shown it does not wait.
void PostGameMessage(uint16_t sideID, uint16_t viewingSideID, const char* text, uint16_t reply,
                     uint16_t messageClass, char letter, MessageReply answer, uint8_t modal);

// A message of the player's staff (a unit's, a contact's, a mission's, a
// group's): as PostGameMessage without reply, answer or wait, but while a
// message window is open (a staff message, a question, a report) no other
// opens: the message reaches the player by its sound and its line in the
// message log alone. One box at a time: in a busy game the boxes would bury
// the map, each new one holding the time compression at 1 again. In a
// command of more than LARGE_COMMAND_UNITS units a staff box also quiets
// the staff's boxes after it: until STAFF_BOX_QUIET_SECONDS of game time
// have passed since it opened and STAFF_BOX_QUIET_MS of real time since it
// closed (MessageWindowClosed), whichever ends later.
void PostStaffMessage(uint16_t sideID, uint16_t viewingSideID, const char* text, uint16_t messageClass, char letter);
constexpr uint16_t LARGE_COMMAND_UNITS = 100;
constexpr uint32_t STAFF_BOX_QUIET_SECONDS = 300;
constexpr uint32_t STAFF_BOX_QUIET_MS = 30000;
// A message window is closing (GameMessageWindow's destructor): when it is
// the last staff box of a large command, its quiet time in real time starts
// now. Only the pointer is compared.
void MessageWindowClosed(const UI_WIDGET* window);

// The sound of a message: for classes MESSAGE_CLASS_NEW_CONTACT and
// MESSAGE_CLASS_CONTACT_CHANGE and the letters A G P S U W, that unit's
// report sound (played as message sounds are, sndlink::PlayMessageSound);
// every other letter and class, GENERAL_MESSAGE_SOUND (sndlink::PlaySound).
constexpr uint32_t GENERAL_MESSAGE_SOUND = 0x7000B;
// The report sound of a letter and class; 0 for none.
uint32_t ReportSoundOf(char letter, uint16_t messageClass);

// Plays the end-of-game sound.
constexpr uint32_t END_OF_GAME_SOUND = 0x60003;
void PlayEndOfGameSound();

// An animation cue: counted in gAnimationCueCount; the fourth and later
// since the last contact phase do nothing. With animations on: the cue's
// sound when it has no playable animation; else the open animation window
// (window type 11) takes the cue, comes to the front and is told to play
// (UI_CODE_SCROLL_VERTICAL's value, -300, its play message), or a new one is
// made for the cue in mode 2, added and told.
void PlayAnimationCue(uint16_t cue);

// A unit's path or state changed, or the unit is lost: its queued refuelling
// events are removed; when it is the selected unit its path copy is taken
// again, UI mode MAP_MODE_RUBBER_BAND ends, the waypoint of the new copy at the
// old current waypoint's position becomes current (none when no waypoint
// matches, or none was current), and the clock and windows are refreshed.
// Unit 0 does nothing.
void SelectedPathChanged(uint16_t unitID);

// Refreshes the clock and windows, then, with a current side record, marks
// the impact on the unit (symbol 6, colour 0) on every map window: at the
// record's contact on it, unless that contact is kept from the map
// (Contact::bandFlag); with no such contact at the unit itself, when it
// exists and is of the player's own view (game2ui_calls::IsContactOfPlayer). The
// mark is the notice POINT_OF_INTEREST to the map windows.
void ShowWeaponImpact(uint16_t unitID);

// A point-of-interest mark (symbol 5, colour 0x18) on the map window being
// drawn: the notice POINT_OF_INTEREST to the map windows.
void ShowPointOfInterest(const LatLonPoint& point);

// The range ring of an object (game2ui::GetObjectXY; nothing without a map
// point) at range (range units) in a map colour: the eight points at 45
// degree steps round it are tested against the visible rectangle; with none
// visible the octagon through them is drawn with the map pen, else the arc
// of the main map window over the visible bearings widened by one step at
// each end (all eight visible, or the first and the last: the whole circle,
// bearing 0 to 0).
void DrawRangeArc(uint16_t objectID, int32_t range, const XYRect& visible, int16_t colour);
// The arc's bearings as indices 0-7 (times 45 degrees) from the visibility
// of the eight points; false when none is visible (the octagon).
bool RangeArcSpan(const bool visible[8], int& first, int& last);

// Whether the main map window exists and lists the unit in its map ID list.
bool IsInMapIdList(uint16_t unitID);

// Has the map window being drawn draw the symbol: the notice MAP_ICON to the
// map windows.
void DrawMapIcon(const MapSymbolRecord& icon);

// The window's children drawn again from the game's state (given one of a
// strip's buttons, the strip's): the notice REFRESH_CHILD_WINDOWS to the main
// window, with the window as its data.
void RefreshChildWindows(UI_WIDGET* window);

// Deletes the scenario header and the world objects and makes them again,
// after closing the game windows (busy pointer); the interface's selection
// and the player-picture registries of the old world are cleared with them.
// An object that cannot be made is a fatal "Out of memory.  Quit now.".
void ResetWorld();

// The end of the scenario that the evaluation window chose while the Arena's
// step ran (an event of the step opened it): the world reset and the
// scenario selection, which had to wait until that step returned. The main
// loop calls it after each step; nothing when no end waits.
void FinishScenarioEnd();
// Whether such an end waits: the step's world is to be reset, and nothing
// more of it should run before FinishScenarioEnd.
bool ScenarioEndWaits();

}  // namespace ui2game

// The bodies behind the declarations of the layers below of the same names
// (see the file head; InstallWindowServices, BridgeFills.h). Without a
// desktop, or without the window's call, each takes the no-desktop road.
namespace ui2game_calls {

// The pointer: the normal or the busy one (map mode normal or busy); nothing
// without a mouse.
void SetNormalCursor();
void SetBusyCursor();

// The clock window is told the clock changed.
void UpdateClockWindow();
// The clock window, then the game windows (flag 1 from the Arena's pacing)
// and the movie maker's tick.
void RefreshGameWindows(uint8_t flag);
// The map windows are told of the unit's deletion (the notice UNIT_DELETED);
// then RefreshGameWindows(0).
void UnitDeleted(uint16_t unitID);
// A unit of the unit model whose state or path changed, or that is lost
// (UnitDestroyed), or whose path changed (PathChanged): both
// ui2game::SelectedPathChanged.
void UnitDestroyed(uint16_t unitID);
void PathChanged(uint16_t unitID);

// The evaluation window of that kind, modal; the scenario end it chooses
// resets the world and opens the scenario selection (after the Arena's step
// when one is running). The game counts as ended as the window opens
// (gam2arena::MarkGameEnded), and the clock window is told. Closed otherwise
// (Esc) it leaves the scenario over and its world standing
// (Arena::StopForGood).
void RunModalWindow(uint32_t kind);
// The victory (met) or defeat picture with its sound, modal.
void ShowEndOfGamePicture(uint8_t met);
// A message window with the text and its reply, not waited for.
void ShowMessageWindow(const char* text, uint16_t reply, VictoryAnswer answer);
// The staff reports of the unit model and the contact reports of the
// engagement model: ui2game::PostStaffMessage.
void PostStaffReport(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass, char letter);
void PostContactReport(uint16_t sideID, uint32_t level, char letter, const char* text);

// The dialogs over a command, which they take over; without the window the
// command is deleted (the ARM target selection's preset choices stand
// first). The Attack Dialog is the windows' own answer to the simulation
// (ui2game_calls::AllocateWeapons, windows/WeaponAllocationWindow.h).
void OpenReloadWeaponSelection(CommandMessage* command);
void OpenARMTargetSelection(CommandMessage* command);
// The air operations window over the list, which it takes over; the list is
// deleted when one is open already or none can be made.
void OpenAirOperations(LaunchList* list, uint16_t mode);
// The formation window's sector and unit (false, 0 without the call).
bool GetFormationPick(uint16_t windowType, SectorPick& out);
uint16_t GetFormationUnit(uint16_t windowType);

}  // namespace ui2game_calls
