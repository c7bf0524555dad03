// MenuCommands.cpp: the main window's menu commands and their confirmations.
#include "mapwin/MenuCommands.h"

#include <cstring>
#include <fstream>
#include <string>

#include "bridge/ArenaAccessors.h"
#include "bridge/CursorInfo.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/ScenarioStart.h"
#include "bridge/UnitForwarders.h"
#include "bridge/ui2game.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/Scen2ui.h"
#include "core/ScreenRefresh.h"
#include "core/gam2arena.h"
#include "mapwin/ColourSettings.h"
#include "mapwin/Main_Window.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Screenshot.h"
#include "mapwin/SymbolLegendWindow.h"
#include "missions/unit2gam.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "simulation/TimeCompression.h"
#include "units/DetectionOptions.h"
#include "units/Unit.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AboutWindow.h"
#include "windows/AttackPick.h"
#include "windows/ChildWindows.h"
#include "windows/CreateMissionWindow.h"
#include "windows/DatabaseViewer.h"
#include "windows/EditMissionsWindow.h"
#include "windows/FileDialog.h"
#include "windows/GameBook.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/MessageLogWindow.h"
#include "windows/OptionsDialog.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/OrdersAtWaypointWindow.h"
#include "windows/PaletteFile.h"
#include "windows/PictureMessageBox.h"
#include "windows/ScenarioInfoWindow.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/SymbolSet.h"
#include "windows/ToolBarWindow.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"
#include "world/ui2map.h"

uint8_t gPointerTracking = 0;
char gPaletteFile[256] = "";

namespace menu_commands {

constexpr int32_t SELECTED = UI_CODE_SELECT;   // the framework's selection code, 1002

constexpr int32_t ABOUT_PAGE = 0;
constexpr int32_t CREDITS_PAGE = 2;
constexpr const char* TUTORIAL_TOPIC = "TABLE OF CONTENTS";
constexpr const char* PALETTE_PATTERN = "*.pal";
constexpr const char* PALETTE_NOT_SAVED = "Could not open file. Palette not saved.";
constexpr const char* LOAD_NEW_GAME_TITLE = "Load New Game";
constexpr const char* RESIGN_TITLE = "Resign from Current Scenario";
constexpr uint32_t RESIGN_WINDOW_MODE = 1;
// What the message log says of a screenshot taken from the menu.
constexpr const char* SCREENSHOT_SAVED = "Screenshot saved: ";   // its path follows
constexpr const char* SCREENSHOT_NOT_SAVED = "The screenshot could not be saved.";
// What the message log says of a save (the saver reports a failure itself),
// of the pointer-tracking switch, and of the current-unit command.
constexpr const char* GAME_SAVED = "Game saved: ";   // its path follows
constexpr const char* TRACKING_ON_TEXT =
    "Pointer tracking on: the first click on the map marks a point; each click after it gives its position and "
    "the range and bearing from the click before.";
constexpr const char* TRACKING_OFF_TEXT = "Pointer tracking off.";
constexpr const char* FOCUS_UNIT_SET = " is now the current unit of its side.";   // after the unit's name
constexpr const char* FOCUS_UNIT_REFUSED = " cannot be the current unit: it is in none of its side's missions.";
constexpr const char* FOCUS_UNIT_NONE = "Select one of your units on the map first.";

// The colour legends: item tables 37 to 39.
struct Legend {
    int32_t command;
    uint16_t table;
    const char* title;
};
constexpr Legend LEGENDS[] = {
    {MenuCommand::MAP_COLOUR_LEGEND, 37, "Map Color Legend"},
    {MenuCommand::TACTICAL_COLOUR_LEGEND, 38, "Tactical Color Legend"},
    {MenuCommand::WEATHER_COLOUR_LEGEND, 39, "Weather Color Legend"},
};

// The scenario selection; a game that started comes up standing, and the
// pause item says so.
void StartNewGame()
{
    MenuFileCallsSeam().Get().startScenarioSelection();
    ShowPauseItemText();
}

bool ScenarioLoaded()
{
    return ui2map::HasMapBounds();
}

void AddToDesktop(UI_WINDOW* window)
{
    if (UI_WIDGET::desktop != nullptr)
        UI_WIDGET::desktop->Add(window);
    else
        delete window;
}

// The About box of page: an open one of that page comes to the front, one
// of another page gives way to a new one.
void OpenAboutPage(int32_t page)
{
    UI_WIDGET* open = nullptr;
    if (UI_WIDGET::desktop == nullptr)
        return;
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_ABOUT, open) && open != nullptr) {
        if (gAboutPage == page) {
            UI_WIDGET::desktop->Add(open);
            return;
        }
        UI_WIDGET::desktop->Remove(open);
        delete open;
    }
    UI_WIDGET::desktop->Add(new AboutWindow(page));
}

void PostRedisplay()
{
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->Put(&redisplay, UI_PUT_AT_TAIL);
}

// The folder of the last palette file, where both palette dialogs start.
std::string PaletteFolder()
{
    const std::string path = gPaletteFile;
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void LoadPalette()
{
    char path[sizeof gPaletteFile] = {};
    if (MenuFileCallsSeam().Get().runFileDialog(FILE_DIALOG_LOAD_PALETTE, PALETTE_PATTERN, PaletteFolder().c_str(),
                                                path, sizeof path, UI_WIDGET::desktop) == 0)
        return;
    // A file that does not open is passed over in silence; the name stays
    // as the next dialog's start. A damaged one is reported and changes no
    // colour.
    const std::string file = platform::NativePath(path);
    std::ifstream in(file, std::ios::binary);
    if (in.is_open())
        ReportRefusedPalette(file, LoadPaletteFile(in));
    std::strcpy(gPaletteFile, path);
    PostRedisplay();
}

void SavePalette()
{
    char path[sizeof gPaletteFile] = {};
    if (MenuFileCallsSeam().Get().runFileDialog(FILE_DIALOG_SAVE_PALETTE, PALETTE_PATTERN, PaletteFolder().c_str(),
                                                path, sizeof path, UI_WIDGET::desktop) == 0)
        return;
    std::ofstream out(platform::NativePathForCreate(path), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        ErrorBox(PALETTE_NOT_SAVED);
        return;
    }
    WritePaletteRecords(out);
    palette_file::NotePlayerSaved(path);
}

// Every map window redrawn at once. The unforced redraw of the game's
// refresh comes at most once in 15 game seconds, and the last may have come
// between two events of one game second: the windows then show a world
// older than the one the game holds.
void RedrawMapWindowsNow()
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
         window = static_cast<UI_WIDGET*>(window->next))
        if (auto* map = dynamic_cast<ToolBarWindow*>(window); map != nullptr)
            map->RedrawForced();
}

// Saves the game to path; the message log names the file once it is saved,
// and the map windows show the world as it was saved, as a load of the file
// shows it again.
bool SaveTo(const char* path)
{
    if (!MenuFileCallsSeam().Get().saveGame(path))
        return false;
    PostToMessageLog((GAME_SAVED + platform::ShownPath(path)).c_str());
    RedrawMapWindowsNow();
    return true;
}

// Asks for a name (dialog mode 1 or 2, confirmed, starting in the game's
// save folder) and saves under it; the path and the save name in it are
// kept.
void SaveUnderNewName(uint8_t mode)
{
    char path[sizeof gSavePath] = {};
    if (!MenuFileCallsSeam().Get().askForFileName(mode, SCENARIO_INFO_SAVE, gIniSettings.saveName.c_str(),
                                                  SaveGameFolder().c_str(), path, sizeof path, true))
        return;
    if (!SaveTo(path))
        return;
    std::strcpy(gSavePath, path);
    std::string whole = path;
    std::string name;
    std::string folder;
    // The save's folder is kept by its path (SaveGameFolder): the scenario
    // folder stays the data set's, where the Scenario Selection lists the
    // scenario sets. A save outside it, as in the folder the game was
    // started from, left the selection empty.
    if (Scen2ui::SplitPath(whole, name, folder))
        gIniSettings.saveName = name;
}

bool HasMainZoomWindow()
{
    return HasWindowOfType(UI_WIDGET::desktop, WINDOW_MAIN_ZOOM);
}

bool HasFirstSide()
{
    return gam2arena::GetFirstSide() != nullptr;
}

// The log the player closed comes back with the lines it had.
void OpenMessageLog()
{
    if (BringWindowOfTypeToFront(WINDOW_MESSAGE_LOG) || UI_WIDGET::desktop == nullptr)
        return;
    auto* const log = new MessageLogWindow(UI_WIDGET::screen);
    log->TakeKeptLines();
    UI_WIDGET::desktop->Add(log);
}

void OpenLegend(int32_t command)
{
    for (const Legend& legend : LEGENDS)
        if (legend.command == command)
            OpenItemTableWindow(legend.title, legend.table,
                                new CommandMessage(legend.table, 0, 0, 0, nullptr, nullptr), 0);
}

// The screenshot without the menu: the pop-ups close first, each repainting
// what lay under it, then the whole screen is refreshed and written; the
// message log says where the picture went. The item itself is not drawn
// again: it would paint itself back into the picture.
void ScreenshotWithoutMenu(UI_MESSAGE* event)
{
    if (event != nullptr)
        event->type = UI_CODE_CLOSE;
    UI_CloseTemporaryWindows();
    fg_set_full_refresh();
    fg_refresh_screen();
    const std::string shot = WriteScreenShot();
    PostToMessageLog(shot.empty() ? SCREENSHOT_NOT_SAVED : (SCREENSHOT_SAVED + platform::ShownPath(shot)).c_str());
}

// The selected unit becomes its side's current unit (a group's lead for a
// group); the message log says which, or why none.
void SelectAsCurrentUnit()
{
    const Unit* const selected =
        game2ui_calls::IsContactOfPlayer(gCurrentObjectID) ? gam2arena::FindUnit(gCurrentObjectID) : nullptr;
    if (selected == nullptr) {
        PostToMessageLog(FOCUS_UNIT_NONE);
        return;
    }
    const uint16_t focus = Game2UI2::SetFocusUnit(gCurrentObjectID);
    const Unit* const current = gam2arena::FindUnit(focus);
    if (current == nullptr) {
        PostToMessageLog((selected->GetName().Text() + std::string(FOCUS_UNIT_REFUSED)).c_str());
        return;
    }
    PostToMessageLog((current->GetName().Text() + std::string(FOCUS_UNIT_SET)).c_str());
}

void Command(int32_t value, UI_WIDGET* item, UI_MESSAGE* event)
{
    using namespace MenuCommand;
    switch (value) {
    case SAVE_AS:
        if (HasMainZoomWindow())
            SaveUnderNewName(FILE_DIALOG_SAVE_GAME_AS);
        return;
    case OPEN_GAME:
        if (ScenarioLoaded())
            AskConfirmation(LOAD_NEW_GAME_TITLE, &ConfirmOpenGame);
        else
            MenuFileCallsSeam().Get().openLoadFileDialog();
        return;
    case SAVE:
        if (!HasMainZoomWindow())
            return;
        if (!GameUnsaved())
            SaveTo(gSavePath);
        else
            SaveUnderNewName(FILE_DIALOG_SAVE_GAME);
        return;
    case POINTER_TRACKING:
        SwitchPointerTracking(item);
        return;
    case CLOCK:
        if (ScenarioLoaded())
            OpenClockWindowCommand();
        return;
    case LOAD_PALETTE:
        LoadPalette();
        return;
    case WINDOW_ENTRY:
        if (item != nullptr)
            BringWindowOfTypeToFront(item->windowType);
        return;
    case MESSAGE_LOG:
        OpenMessageLog();
        return;
    case SYMBOL_SET_2:
    case SYMBOL_SET_1:
        LoadSymbolSet(value == SYMBOL_SET_2 ? 2 : 1);
        Interface::UpdateWindows(0);
        return;
    case SCREENSHOT:
        ScreenshotWithoutMenu(event);
        return;
    case DEFAULT_PALETTE:
        if (item != nullptr)
            LoadDefaultPalette(static_cast<int16_t>(item->windowType));
        PostRedisplay();
        return;
    case SCENARIO_DESCRIPTION:
        if (ScenarioLoaded())
            OpenScenarioInfoWindow();
        return;
    case DATABASE:
        OpenDatabaseWindowCommand(gActiveMapWindow != nullptr);
        return;
    case FOCUS_UNIT:
        if (gActiveMapWindow != nullptr)
            SelectAsCurrentUnit();
        return;
    case GAME_OPTIONS:
        if (ScenarioLoaded())
            OpenOptionsDialog();
        return;
    case UNIT_STATUS:
        if (ScenarioLoaded())
            OpenUnitStatusWindowCommand();
        return;
    case CREDITS:
        OpenAboutPage(CREDITS_PAGE);
        return;
    case ABOUT:
        OpenAboutPage(ABOUT_PAGE);
        return;
    case LOAD_NEW_GAME:
        if (ScenarioLoaded())
            AskConfirmation(LOAD_NEW_GAME_TITLE, &ConfirmLoadNewGame);
        else
            StartNewGame();
        return;
    case SYMBOL_LEGEND:
        AddToDesktop(new SymbolLegendWindow());
        return;
    case WAYPOINT_ORDERS:
        OpenOrdersAtWaypointWindow(gActiveMapWindow);
        return;
    case ATTACK_TARGETS:
    case REPLENISH:
        // The map window the player last worked in arms the pick, and sets
        // the pointer as its keys do (a key counts as in the window).
        if (gActiveMapWindow != nullptr) {
            PressPickCommand(value == ATTACK_TARGETS ? TARGET_PICK_ATTACK : TARGET_PICK_REPLENISH,
                             *gActiveMapWindow, gActiveMapWindow);
            if (auto* const map = dynamic_cast<Map_Window*>(gActiveMapWindow)) {
                UI_MESSAGE asKey(UI_KEY_EVENT);
                map->SetPickCursor(asKey);
            }
        }
        return;
    case SIDE_ORDERS:
        OpenOrdersWindow();
        return;
    case EXIT:
        AskConfirmation(EXIT_CONFIRMATION_TITLE, &ConfirmExit);
        return;
    case RESIGN:
        if (ScenarioLoaded())
            AskConfirmation(RESIGN_TITLE, &ConfirmResign);
        return;
    case CREATE_MISSION:
        if (gActiveMapWindow != nullptr)
            OpenCreateMissionWindow(gActiveMapWindow);
        return;
    case EDIT_MISSIONS:
        if (gActiveMapWindow != nullptr)
            OpenEditMissionsWindow(0);   // refused while an editor is on the desktop
        return;
    case ADD_REFERENCE_POINT:
        if (HasFirstSide())
            gMapMode = MAP_MODE_ADD_REFERENCE_POINT;
        return;
    case MOVE_REFERENCE_POINT:
        if (HasFirstSide() && gCurrentRefPoint != 0)
            gMapMode = MAP_MODE_MOVE_REFERENCE_POINT;
        return;
    case DELETE_REFERENCE_POINT:
        if (HasFirstSide() && gCurrentRefPoint != 0)
            gMapMode = MAP_MODE_DELETE_REFERENCE_POINT;
        return;
    case TUTORIAL:
        OpenBook(TUTORIAL_BOOK, TUTORIAL_TOPIC);
        return;
    case MAP_COLOUR_LEGEND:
    case TACTICAL_COLOUR_LEGEND:
    case WEATHER_COLOUR_LEGEND:
        OpenLegend(value);
        return;
    case ORDER_OF_BATTLE:
        if (ScenarioLoaded())
            OpenOrderOfBattleCommand();
        return;
    case MAP_COLOURS:
        OpenMapColours();
        return;
    case WINDOW_COLOURS:
        OpenWindowColours();
        return;
    case TACTICAL_COLOURS:
        OpenTacticalColours();
        return;
    case TEXT_COLOURS:
        OpenTextColours();
        return;
    case WEATHER_COLOURS:
        OpenWeatherColours();
        return;
    case TIME_COMPRESSION:
        if (ScenarioLoaded())
            OpenTimeCompressionDialog();
        return;
    case SAVE_PALETTE:
        SavePalette();
        return;
    default:
        return;
    }
}

void SetItemText(UI_WIDGET* item, int32_t text)
{
    if (item == nullptr)
        return;
    const std::string copy = ResourceString(text);
    item->Query(UI_QUERY_SET_TEXT, const_cast<char*>(copy.c_str()), UI_ID_MENU_ITEM);
}

}  // namespace menu_commands

Seam<MenuFileCalls>& MenuFileCallsSeam()
{
    static Seam<MenuFileCalls> seam{DefaultMenuFileCalls()};
    return seam;
}

int32_t MainMenuCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code)
{
    if (code != menu_commands::SELECTED)
        return 0;
    const auto* value =
        item != nullptr ? static_cast<const int32_t*>(item->Query(UI_QUERY_GET_VALUE, nullptr, UI_ID_MENU_ITEM))
                        : nullptr;
    if (value != nullptr)
        menu_commands::Command(*value, item, event);
    return menu_commands::SELECTED;
}

void SetScenarioSelectionDir(const char* path)
{
    if (path != nullptr)
        gIniSettings.scenarioDir = path;
}

void AskConfirmation(const char* title, void (*answer)(CommandMessage*))
{
    // The window owns the command, and deletes it itself when it cannot open.
    OpenItemTableWindow(title, CONFIRMATION_TABLE, new CommandMessage(CONFIRMATION_TABLE, 0, 0, 0, answer, nullptr), 1);
}

void ConfirmResign(CommandMessage* command)
{
    ui2game_calls::RunModalWindow(menu_commands::RESIGN_WINDOW_MODE);
    delete command;
}

void ConfirmLoadNewGame(CommandMessage* command)
{
    delete command;
    menu_commands::StartNewGame();
}

void ConfirmOpenGame(CommandMessage* command)
{
    delete command;
    MenuFileCallsSeam().Get().openLoadFileDialog();
}

void ShowPauseItemText()
{
    if (Main_Window* main = DesktopMainWindow())
        menu_commands::SetItemText(main->pauseItem, Game2UI2::IsTimeStopped() ? PAUSE_TEXT_STOPPED : PAUSE_TEXT_RUNNING);
}

void SwitchPointerTracking(UI_WIDGET* item)
{
    gPointerTracking = gPointerTracking != 0 ? 0 : 1;
    // Switched on, tracking starts afresh: the first click gave the range
    // and bearing from the last click of the tracking before, in this game
    // or another.
    if (gPointerTracking != 0)
        game2ui::ResetCursorInfo();
    menu_commands::SetItemText(item, gPointerTracking != 0 ? TRACK_TEXT_ON : TRACK_TEXT_OFF);
    PostToMessageLog(gPointerTracking != 0 ? menu_commands::TRACKING_ON_TEXT : menu_commands::TRACKING_OFF_TEXT);
}

void ApplyPauseSwitch(UI_WIDGET* item)
{
    if (!Game2UI2::IsTimeStopped()) {
        menu_commands::SetItemText(item, PAUSE_TEXT_STOPPED);
        Game2UI2::SetTimeCompressionLock(true);
        if ((DetectionOptions::GetRealismLevel() & REALISM_REAL_TIME) != 0)
            OpenGamePausedBox();
        return;
    }
    menu_commands::SetItemText(item, PAUSE_TEXT_RUNNING);
    Game2UI2::SetTimeCompressionLock(false);
}

void OpenGameFileRoad()
{
    OpenLoadFileDialog();
    ShowPauseItemText();
}
