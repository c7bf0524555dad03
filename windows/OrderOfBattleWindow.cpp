// OrderOfBattleWindow.cpp: the Order of Battle window over the launch-list
// text, its keys, its layout builder and the command that opens it.
#include "windows/OrderOfBattleWindow.h"

#include "core/LaunchListText.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameBook.h"
#include "windows/Interface.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowRect.h"
#include "windows/WindowSetup.h"
#include "world/ui2map.h"

namespace order_of_battle_window {

// Shows the shared launch-list text in a read-only, scrolled field. The command reuses a window
// already on the desktop or creates one, while the layout builder creates one and moves it to a
// record's rectangle. Both event paths, WindowEvent and OnEsc, first compare the shared text with
// a remembered copy, so a changed text is laid out at the window's next event and not at the
// moment of the change.
constexpr const char* TITLE = "Order of Battle";

// A fixed size; the field shows the shared text in place and lets the user
// read it only: the text belongs to the scenario.
constexpr uint16_t WINDOW_FLAGS = UI_WINDOW_NO_SIZE;
constexpr uint16_t FIELD_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_TEXT_NOT_COPIED | UI_FLAG_BORDER;
constexpr auto TEXT_LENGTH = static_cast<int32_t>(LaunchListText::TEXT_SIZE - 1);

// The window stands this far above the screen's upper quarter line.
constexpr int32_t RAISE = 62;

}  // namespace order_of_battle_window

UI_WINDOW* BuildOrderOfBattleWindow(const LayoutRecord& record)
{
    auto* window = new OrderOfBattleWindow;
    // The constructor has already placed the window and run the setup, so the setup runs again
    // once the record's rectangle has replaced that place.
    WindowRect::Apply(*window, record.rect);
    FinishWindowSetup(window);
    return window;
}

OrderOfBattleWindow::OrderOfBattleWindow() : GameWindow(0, 0, 0, 0, 0, order_of_battle_window::WINDOW_FLAGS)
{
    status |= UI_STATUS_IN_PIXELS;
    const int32_t left = ScreenWidth() / 4;
    const int32_t top = ScreenHeight() / 4 - order_of_battle_window::RAISE;
    // Right and bottom are inclusive, hence the - 1: on a 1024 x 768 screen the window spans 256
    // to 730 across and 130 to 379 down.
    givenRect = UI_RECT{left, top, left + WIDTH - 1, top + HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_ORDER_OF_BATTLE;

    const int32_t cell = CellWidth();
    const int32_t line = CellHeight();
    field_ = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, gLaunchListText, order_of_battle_window::TEXT_LENGTH, 0, order_of_battle_window::FIELD_FLAGS, nullptr),
                             2 * cell, line, WIDTH - 5 * cell, HEIGHT - 3 * line, ListBorders::LIST_AND_BAR);
    // A copy, because the field reads the shared buffer in place: comparing that buffer with
    // itself would never show a change.
    shownText_ = gLaunchListText;
    Add(field_);
    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(order_of_battle_window::TITLE));
    FinishWindowSetup(this);
}

void OrderOfBattleWindow::ShowLaunchList()
{
    if (shownText_ != gLaunchListText) {
        shownText_ = gLaunchListText;
        field_->SetText(gLaunchListText);
    }
}

EscKey OrderOfBattleWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    ShowLaunchList();
    RequestClose();
    return EscKey::PASS_ON;
}

int32_t OrderOfBattleWindow::WindowEvent(UI_MESSAGE* event)
{
    ShowLaunchList();
    if (event->type == UI_KEY_EVENT && event->code == F11_KEY_CODE)
        OpenGameBook(ORDER_OF_BATTLE_BOOK_TOPIC);
    FilterGlobalKeys(this, event);
    return UI_WINDOW::Event(event);
}

void OpenOrderOfBattleCommand()
{
    if (UI_WIDGET::desktop == nullptr || !ui2map::HasMapBounds())
        return;
    UI_WIDGET* window = nullptr;
    // Adding a window that is already on the desktop raises it, so repeating the command makes no
    // second one.
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_ORDER_OF_BATTLE, window) && window != nullptr)
        UI_WIDGET::desktop->Add(window);
    else
        UI_WIDGET::desktop->Add(new OrderOfBattleWindow);
}
