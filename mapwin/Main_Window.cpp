// Main_Window.cpp: the main window and its menu tree; the window menu; the
// calls the windows below reach the main window through.
#include "mapwin/Main_Window.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <string>

#include "core/ResourceLoader.h"
#include "mapwin/MenuCommands.h"
#include "widgets/UI_MENU_BAR.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"

namespace main_window {

// The window cannot be moved, sized or closed by the close-window command.
constexpr uint16_t FLAGS = 0x2C0;

// The item arguments the menus use beyond the defaults: an item that only
// opens its sub-menu, and a separator, carry OPENS_MENU; three items of the
// file menu carry SEND_VALUE, as the framework defines it.
constexpr uint16_t OPENS_MENU = 0x40;
constexpr uint16_t SEND_VALUE = 0x200;
// The menu bar: one blank title first, taking its room from the window, with
// a border.
constexpr int32_t BAR_LEADING_BLANKS = 1;
constexpr uint16_t BAR_FLAGS = 0x224;
// The window is one text line high, less this many pixels.
constexpr int32_t HEIGHT_SHORTFALL = 3;

// The command values of the items; MainMenuCommand says what each does.
constexpr int32_t CMD_SAVE_PALETTE = 10;
constexpr int32_t CMD_MAP_COLOURS = 5;
constexpr int32_t CMD_TIME_COMPRESSION = 6;
constexpr int32_t CMD_WINDOW_COLOURS = 7;
constexpr int32_t CMD_TACTICAL_COLOURS = 8;
constexpr int32_t CMD_TEXT_COLOURS = 9;
constexpr int32_t CMD_WEATHER_COLOURS = 21;
constexpr int32_t CMD_SAVE_AS = 0x3E8;
constexpr int32_t CMD_OPEN_GAME = 0x3E9;
constexpr int32_t CMD_SAVE = 0x3EA;
constexpr int32_t CMD_POINTER_TRACKING = 0x3EC;
constexpr int32_t CMD_CLOCK = 0x3EF;
constexpr int32_t CMD_LOAD_PALETTE = 0x3F0;
constexpr int32_t CMD_MESSAGE_LOG = 0x3F3;
constexpr int32_t CMD_SYMBOL_SET_2 = 0x3F4;
constexpr int32_t CMD_SYMBOL_SET_1 = 0x3F5;
constexpr int32_t CMD_SCREENSHOT = 0x3F6;
constexpr int32_t CMD_DEFAULT_PALETTE = 0x3F7;
constexpr int32_t CMD_SCENARIO_DESCRIPTION = 0x3F8;
constexpr int32_t CMD_DATABASE = 0x3F9;
constexpr int32_t CMD_CURRENT_UNIT = 0x3FE;
constexpr int32_t CMD_GAME_OPTIONS = 0x400;
constexpr int32_t CMD_UNIT_STATUS = 0x402;
constexpr int32_t CMD_CREDITS = 0x403;
constexpr int32_t CMD_LOAD_NEW_GAME = 0x404;
constexpr int32_t CMD_SYMBOL_LEGEND = 0x406;
constexpr int32_t CMD_WAYPOINT_ORDERS = 0x407;
constexpr int32_t CMD_ORDERS = 0x408;
constexpr int32_t CMD_EXIT = 0x409;
constexpr int32_t CMD_RESIGN = 0x40A;
constexpr int32_t CMD_CREATE_MISSION = 0x40B;
constexpr int32_t CMD_EDIT_MISSION = 0x40C;
constexpr int32_t CMD_ADD_REFERENCE_POINT = 0x40D;
constexpr int32_t CMD_MOVE_REFERENCE_POINT = 0x40E;
constexpr int32_t CMD_DELETE_REFERENCE_POINT = 0x40F;
constexpr int32_t CMD_TUTORIAL = 0x411;
constexpr int32_t CMD_MAP_COLOUR_LEGEND = 0x412;
constexpr int32_t CMD_TACTICAL_COLOUR_LEGEND = 0x413;
constexpr int32_t CMD_WEATHER_COLOUR_LEGEND = 0x415;
constexpr int32_t CMD_ORDER_OF_BATTLE = 0x419;
constexpr int32_t CMD_ABOUT = 0x420;
constexpr int32_t CMD_ATTACK_TARGETS = 0x421;
constexpr int32_t CMD_REPLENISH = 0x422;

// The default palette sets the palette sub-menu loads, one item each.
constexpr int32_t DEFAULT_PALETTE_SETS = 5;
constexpr int32_t DEFAULT_PALETTE_TEXTS[DEFAULT_PALETTE_SETS] = {0x7B000F, 0x7B0010, 0x7B0011, 0x7B0012,
                                                                 0x7B0013};

const char* const UNTITLED = "Untitled";

// The menu texts fetched while the tree is built. Each stays held until the
// texts are released, after the last item has copied its own; a text that
// cannot be had is replaced by its resource number.
class MenuTexts {
public:
    MenuTexts() = default;
    MenuTexts(const MenuTexts&) = delete;
    MenuTexts& operator=(const MenuTexts&) = delete;
    ~MenuTexts() { ReleaseAll(); }

    const char* Get(int32_t number)
    {
        if (loader_ != nullptr && loader_->BlockSize(number) > 0) {
            if (const char* text = loader_->Get(number); text != nullptr) {
                held_.push_back(number);
                return text;
            }
        }
        char name[16];
        std::snprintf(name, sizeof name, "#%06X", static_cast<unsigned>(number));
        return stand_ins_.emplace_back(name).c_str();
    }

    void ReleaseAll()
    {
        for (const int32_t number : held_)
            loader_->Free(number);
        held_.clear();
    }

private:
    ResourceLoader* const loader_ = TheResourceLoader;
    std::list<int32_t> held_;
    std::list<std::string> stand_ins_;   // a list keeps each text where it is
};

// An ordinary item: MainMenuCommand with value.
UI_MENU_ITEM* CommandItem(const char* text, int32_t value, uint16_t flags = 0)
{
    return new UI_MENU_ITEM(text, 0, flags, 0, &MainMenuCommand, value);
}

// An item with a callback of its own and value 0.
UI_MENU_ITEM* CallbackItem(const char* text, UI_CALLBACK callback)
{
    return new UI_MENU_ITEM(text, 0, 0, 0, callback, 0);
}

// An item that only opens the sub-menu its caller fills.
UI_MENU_ITEM* SubMenuItem(const char* text)
{
    return new UI_MENU_ITEM(text, 0, OPENS_MENU, 0, nullptr, 0);
}

UI_MENU_ITEM* Separator()
{
    return new UI_MENU_ITEM(nullptr, UI_ITEM_SEPARATOR, OPENS_MENU, 0, nullptr, 0);
}

// The title a window shows: for the types up to the main zoom window what the
// window answers for its text, for the others its title bar's text. Null when
// it has none.
const char* TitleOf(UI_WIDGET* window)
{
    if (window->windowType <= WINDOW_MAIN_ZOOM)
        return static_cast<const char*>(window->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    auto* const container = dynamic_cast<UI_WINDOW*>(window);
    if (container == nullptr)
        return nullptr;
    for (UI_NODE* node = container->supportList.head; node != nullptr; node = node->next) {
        const auto* const bar = dynamic_cast<const UI_TITLE_BAR*>(AsWidget(node));
        if (bar != nullptr)
            return bar->text;
    }
    return nullptr;
}

// The window of type 1 on the desktop comes to the front and is drawn again;
// nothing when there is none.
void BringMainWindowForward()
{
    UI_WIDGET* main = nullptr;
    if (UI_WIDGET::desktop != nullptr && FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main) && main != nullptr)
        UI_WIDGET::desktop->Add(main);
}

// Whether item is an entry of an open window rather than a fixed item.
bool IsWindowEntry(const UI_WIDGET* object)
{
    const auto* const item = dynamic_cast<const UI_MENU_ITEM*>(object);
    return item != nullptr && item->value == WINDOW_ENTRY_COMMAND && item->callback == &MainMenuCommand;
}

}  // namespace main_window

Main_Window::Main_Window(UI_SCREEN* display)
    : UI_WINDOW(0, 0, display != nullptr ? display->width : 0,
                display != nullptr ? display->rowHeight - main_window::HEIGHT_SHORTFALL : 1, 0, main_window::FLAGS)
{
    status |= UI_STATUS_IN_PIXELS;
    main_window::MenuTexts texts;

    UI_MENU_ITEM* palettes[main_window::DEFAULT_PALETTE_SETS];
    for (int32_t set = 0; set < main_window::DEFAULT_PALETTE_SETS; ++set) {
        palettes[set] = main_window::CommandItem(texts.Get(main_window::DEFAULT_PALETTE_TEXTS[set]),
                                                 main_window::CMD_DEFAULT_PALETTE);
        palettes[set]->windowType = static_cast<uint16_t>(set);   // the set it loads
    }

    menuBar = new UI_MENU_BAR(main_window::BAR_LEADING_BLANKS, main_window::BAR_FLAGS, 0);
    pauseItem = main_window::CallbackItem(texts.Get(PAUSE_TEXT_STOPPED), &PauseItemCommand);

    // The window menu: the game's own windows, then one entry per open window.
    windowMenu = new UI_MENU_BAR_ITEM(texts.Get(0x7B000D), 0, nullptr, 0);
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B001A), main_window::CMD_CLOCK));
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B001B), main_window::CMD_UNIT_STATUS));
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B002D), main_window::CMD_DATABASE));
    windowMenu->popup.Add(main_window::CommandItem("Order of ~Battle", main_window::CMD_ORDER_OF_BATTLE));
    windowMenu->popup.Add(main_window::Separator());
    UI_MENU_ITEM* const legends = main_window::SubMenuItem("~Legend");
    legends->subMenu.Add(main_window::CommandItem(texts.Get(0x7B001C), main_window::CMD_SYMBOL_LEGEND));
    legends->subMenu.Add(main_window::CommandItem(texts.Get(0x7B001D), main_window::CMD_MAP_COLOUR_LEGEND));
    legends->subMenu.Add(main_window::CommandItem(texts.Get(0x7B001E), main_window::CMD_TACTICAL_COLOUR_LEGEND));
    legends->subMenu.Add(main_window::CommandItem(texts.Get(0x7B001F), main_window::CMD_WEATHER_COLOUR_LEGEND));
    windowMenu->popup.Add(legends);
    windowMenu->popup.Add(main_window::Separator());
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B0020), main_window::CMD_MESSAGE_LOG));
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B0003), main_window::CMD_ORDERS));
    windowMenu->popup.Add(main_window::CommandItem(texts.Get(0x7B002C), main_window::CMD_SCENARIO_DESCRIPTION));
    windowMenu->popup.Add(main_window::Separator());
    windowMenu->popup.Add(main_window::CallbackItem(texts.Get(0x7B0002), &CloseFrontWindowCommand));
    windowMenu->popup.Add(main_window::Separator());

    trackItem = main_window::CommandItem(texts.Get(TRACK_TEXT_OFF), main_window::CMD_POINTER_TRACKING);

    auto* const first = new UI_MENU_BAR_ITEM(texts.Get(0x7B0022), 0, nullptr, 0);
    first->popup.Add(main_window::CommandItem("About Tessarn3", main_window::CMD_ABOUT));
    first->popup.Add(main_window::CommandItem("Original TessarnII Credits", main_window::CMD_CREDITS));
    first->popup.Add(main_window::CommandItem("Original TessarnII Tutorial", main_window::CMD_TUTORIAL));
    first->popup.Add(main_window::Separator());
    first->popup.Add(main_window::CommandItem(texts.Get(0x7B0023), main_window::CMD_SCREENSHOT));

    auto* const file = new UI_MENU_BAR_ITEM(texts.Get(0x7B0026), 0, nullptr, 0);
    file->popup.Add(main_window::CommandItem(texts.Get(0x7B0027), main_window::CMD_OPEN_GAME));
    file->popup.Add(main_window::Separator());
    file->popup.Add(main_window::CommandItem(texts.Get(0x7B0028), main_window::CMD_SAVE));
    file->popup.Add(main_window::CommandItem(texts.Get(0x7B0029), main_window::CMD_SAVE_AS, main_window::SEND_VALUE));
    file->popup.Add(main_window::Separator());
    file->popup.Add(
        main_window::CommandItem(texts.Get(0x7B0006), main_window::CMD_LOAD_NEW_GAME, main_window::SEND_VALUE));
    file->popup.Add(main_window::Separator());
    file->popup.Add(main_window::CommandItem("&Resign", main_window::CMD_RESIGN));
    file->popup.Add(main_window::Separator());
    file->popup.Add(main_window::CommandItem(texts.Get(0x7B002A), main_window::CMD_EXIT, main_window::SEND_VALUE));

    auto* const game = new UI_MENU_BAR_ITEM(texts.Get(0x7B000E), 0, nullptr, 0);
    game->popup.Add(pauseItem);
    game->popup.Add(main_window::CommandItem(texts.Get(0x7B0016), main_window::CMD_TIME_COMPRESSION));
    game->popup.Add(main_window::Separator());
    game->popup.Add(trackItem);
    game->popup.Add(main_window::CommandItem(texts.Get(0x7B0019), main_window::CMD_CURRENT_UNIT));
    game->popup.Add(main_window::CommandItem(texts.Get(0x7B0007), main_window::CMD_WAYPOINT_ORDERS));
    game->popup.Add(main_window::CommandItem("~Attack Targets", main_window::CMD_ATTACK_TARGETS));
    game->popup.Add(main_window::CommandItem("R~eplenish From Unit", main_window::CMD_REPLENISH));
    game->popup.Add(main_window::Separator());
    UI_MENU_ITEM* const colours = main_window::SubMenuItem(texts.Get(0x7B002E));
    colours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B002F), main_window::CMD_SAVE_PALETTE));
    colours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0030), main_window::CMD_LOAD_PALETTE));
    UI_MENU_ITEM* const defaults = main_window::SubMenuItem(texts.Get(0x7B0031));
    for (UI_MENU_ITEM* item : palettes)
        defaults->subMenu.Add(item);
    colours->subMenu.Add(defaults);
    UI_MENU_ITEM* const windowColours = main_window::SubMenuItem(texts.Get(0x7B0032));
    windowColours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0033), main_window::CMD_WINDOW_COLOURS));
    windowColours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0034), main_window::CMD_TEXT_COLOURS));
    colours->subMenu.Add(windowColours);
    colours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0035), main_window::CMD_MAP_COLOURS));
    colours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0009), main_window::CMD_WEATHER_COLOURS));
    colours->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0036), main_window::CMD_TACTICAL_COLOURS));
    game->popup.Add(colours);
    UI_MENU_ITEM* const symbols = main_window::SubMenuItem(texts.Get(0x7B0038));
    symbols->subMenu.Add(main_window::CommandItem(texts.Get(0x7B0039), main_window::CMD_SYMBOL_SET_2));
    symbols->subMenu.Add(main_window::CommandItem(texts.Get(0x7B003A), main_window::CMD_SYMBOL_SET_1));
    game->popup.Add(symbols);
    game->popup.Add(main_window::Separator());
    game->popup.Add(main_window::CommandItem(texts.Get(0x7B000B), main_window::CMD_GAME_OPTIONS));

    auto* const mission = new UI_MENU_BAR_ITEM("~Mission", 0, nullptr, 0);
    mission->popup.Add(main_window::CommandItem("~Create Mission", main_window::CMD_CREATE_MISSION));
    mission->popup.Add(main_window::CommandItem("~Edit Mission", main_window::CMD_EDIT_MISSION));
    mission->popup.Add(main_window::Separator());
    mission->popup.Add(main_window::CommandItem("~Add Reference Point", main_window::CMD_ADD_REFERENCE_POINT));
    mission->popup.Add(main_window::CommandItem("~Move Reference Point", main_window::CMD_MOVE_REFERENCE_POINT));
    // The two blanks at the end are part of the text.
    mission->popup.Add(main_window::CommandItem("~Delete Reference Point  ", main_window::CMD_DELETE_REFERENCE_POINT));

    texts.ReleaseAll();   // every item holds its own copy

    menuBar->Add(first);
    menuBar->Add(file);
    menuBar->Add(game);
    menuBar->Add(mission);
    menuBar->Add(windowMenu);
    Add(menuBar);
    windowType = WINDOW_MAIN;
}

Main_Window::~Main_Window() = default;

UI_MENU_ITEM* Main_Window::FindWindowMenuItem(uint16_t type) const
{
    if (windowMenu == nullptr)
        return nullptr;
    for (UI_WIDGET* object = windowMenu->popup.First(); object != nullptr; object = AsWidget(object->next))
        if (main_window::IsWindowEntry(object) && object->windowType == type)
            return static_cast<UI_MENU_ITEM*>(object);
    return nullptr;
}

void Main_Window::AddWindowMenuItem(UI_WIDGET* window)
{
    if (window == nullptr || windowMenu == nullptr)
        return;
    const char* const title = main_window::TitleOf(window);
    std::string shown = title != nullptr ? std::string(title).substr(0, WINDOW_ENTRY_TITLE_MAX) : std::string();
    // An item without text would be a separator, which cannot be chosen.
    if (shown.empty())
        shown = main_window::UNTITLED;
    UI_MENU_ITEM* const entry = main_window::CommandItem(shown.c_str(), WINDOW_ENTRY_COMMAND);
    entry->windowType = window->windowType;
    windowMenu->popup.Add(entry);
    main_window::BringMainWindowForward();
}

void Main_Window::RemoveWindowMenuItem(uint16_t type)
{
    if (UI_MENU_ITEM* const entry = FindWindowMenuItem(type); entry != nullptr) {
        windowMenu->popup.Remove(entry);
        delete entry;
    }
    main_window::BringMainWindowForward();
}

void Main_Window::SetWindowMenuItemText(uint16_t type, const char* text)
{
    if (UI_MENU_ITEM* const entry = FindWindowMenuItem(type); entry != nullptr)
        entry->SetText(text);
}

Main_Window* DesktopMainWindow()
{
    UI_WIDGET* main = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main))
        return nullptr;
    return dynamic_cast<Main_Window*>(main);
}

UI_WINDOW* MakeMainWindow()
{
    return new Main_Window(UI_WIDGET::screen);
}

void Main_Window::SetPauseItemText(int32_t textNumber)
{
    ResourceLoader* const loader = TheResourceLoader;
    if (pauseItem == nullptr || loader == nullptr || loader->BlockSize(textNumber) <= 0)
        return;
    if (char* const text = loader->Get(textNumber); text != nullptr) {
        pauseItem->Query(UI_QUERY_SET_TEXT, text, UI_ID_MENU_ITEM);
        loader->Free(textNumber);
    }
}
