// Main_Window.cpp: the main window and its menu tree; the window menu; the
// calls the windows below reach the main window through.
#include "mapwin/Main_Window.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "core/ResourceLoader.h"
#include "mapwin/MainMenuRows.h"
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

// The menu bar: one blank title first, taking its room from the window, with
// a border.
constexpr int32_t BAR_LEADING_BLANKS = 1;
constexpr uint16_t BAR_FLAGS = 0x224;
// The window is one text line high, less this many pixels.
constexpr int32_t HEIGHT_SHORTFALL = 3;
// The deepest menu the rows reach below the bar.
constexpr size_t DEEPEST_MENU = 3;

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

// A row's text: as written, or fetched from the texts.
const char* RowText(const MainMenuRow& row, MenuTexts& texts)
{
    return row.literal != nullptr ? row.literal : texts.Get(row.textNumber);
}

// The item of one row of the menus, its text from texts.
UI_MENU_ITEM* ItemOf(const MainMenuRow& row, MenuTexts& texts)
{
    const char* const text = RowText(row, texts);
    switch (row.kind) {
    case MenuRowKind::SEPARATOR:
        return new UI_MENU_ITEM(nullptr, UI_ITEM_SEPARATOR, row.flags, 0, nullptr, 0);
    case MenuRowKind::SUB_MENU:
        return new UI_MENU_ITEM(text, 0, row.flags, 0, nullptr, 0);
    case MenuRowKind::PAUSE:
        return new UI_MENU_ITEM(text, 0, row.flags, 0, &PauseItemCommand, 0);
    case MenuRowKind::CLOSE_WINDOW:
        return new UI_MENU_ITEM(text, 0, row.flags, 0, &CloseFrontWindowCommand, 0);
    default:
        break;
    }
    UI_MENU_ITEM* const item = CommandItem(text, row.command, row.flags);
    item->windowType = row.windowType;
    return item;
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
    return item != nullptr && item->value == MenuCommand::WINDOW_ENTRY && item->callback == &MainMenuCommand;
}

}  // namespace main_window

Main_Window::Main_Window(UI_SCREEN* display)
    : UI_WINDOW(0, 0, display != nullptr ? display->width : 0,
                display != nullptr ? display->rowHeight - main_window::HEIGHT_SHORTFALL : 1, 0, main_window::FLAGS)
{
    status |= UI_STATUS_IN_PIXELS;
    main_window::MenuTexts texts;
    menuBar = new UI_MENU_BAR(main_window::BAR_LEADING_BLANKS, main_window::BAR_FLAGS, 0);

    // The rows in order: a bar row opens its pull-down, a sub-menu row the
    // menu its deeper rows fill; each item joins the menu one level up.
    std::vector<UI_MENU_BAR_ITEM*> bar;
    // The menu each depth's rows join: [1] the pull-down of the last bar row,
    // [d + 1] the sub-menu of the last sub-menu row at depth d.
    UI_POPUP_MENU* menus[main_window::DEEPEST_MENU + 2] = {};
    for (size_t i = 0; i < MainMenuRowCount(); ++i) {
        const MainMenuRow& row = MainMenuRows()[i];
        if (row.depth == 0) {
            auto* const title = new UI_MENU_BAR_ITEM(main_window::RowText(row, texts), 0, nullptr, 0);
            if (row.kind == MenuRowKind::WINDOW_MENU)
                windowMenu = title;
            bar.push_back(title);
            menus[1] = &title->popup;
            continue;
        }
        UI_MENU_ITEM* const item = main_window::ItemOf(row, texts);
        menus[row.depth]->Add(item);
        if (row.kind == MenuRowKind::SUB_MENU)
            menus[row.depth + 1] = &item->subMenu;
        else if (row.kind == MenuRowKind::PAUSE)
            pauseItem = item;
        else if (row.kind == MenuRowKind::COMMAND && row.command == MenuCommand::POINTER_TRACKING)
            trackItem = item;
    }

    texts.ReleaseAll();   // every item holds its own copy

    for (UI_MENU_BAR_ITEM* title : bar)
        menuBar->Add(title);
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
    UI_MENU_ITEM* const entry = main_window::CommandItem(shown.c_str(), MenuCommand::WINDOW_ENTRY);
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
