// InterceptWindow.cpp: the intercept assignment window: its layout over the
// launch lines, the row shown in the information pane, the marks written
// back on "~Ok", and its opener.
#include "windows/InterceptWindow.h"

#include <vector>

#include "bridge/LaunchList.h"
#include "core/CommandMessage.h"
#include "units/Status.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace intercept_window {

const char* const WINDOW_TITLE = "Assign Aircraft to Intercept Target";
const char* const HEADER_TEXT = "   Aircraft                     Loadout            Distance  Endurance";
const char* const INFORMATION_TEXT = "                         Aircraft Information";

// In pixels, and chosen to line up: "~Cancel" runs from 475 to 475 + 98 - 1 = 572, the same right
// edge as the list at 3 + 570 - 1 = 572. Changing one of LEFT, LIST_WIDTH, BUTTON_WIDTH or
// CANCEL_LEFT alone breaks that.
constexpr int32_t OPEN_X = 20;   // pixels
constexpr int32_t OPEN_Y = 20;
constexpr int32_t WINDOW_WIDTH = 590;
constexpr int32_t WINDOW_HEIGHT = 350;
constexpr int32_t LEFT = 3;
constexpr int32_t LIST_WIDTH = 570;
constexpr int32_t BUTTON_WIDTH = 98;
constexpr int32_t CANCEL_LEFT = 475;
// The mount text the pane shows of an aircraft, at most.
constexpr int32_t MOUNT_TEXT_SIZE = 2048;

// Rows keep a mark each: any number may be marked.
constexpr uint16_t ROW_BUTTON_FLAGS = UI_BUTTON_CHECK_BOX;
constexpr uint16_t LIST_FLAGS = UI_LIST_NO_WRAP | UI_LIST_MULTIPLE_SELECTION;
constexpr uint16_t END_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;
constexpr uint16_t PANE_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;

// The chain of launch lines a command carries; null when it carries none.
Chain<LaunchLine>* LinesOf(CommandMessage* command)
{
    if (command == nullptr)
        return nullptr;
    // This moves the command's own cursor to its first argument, so a caller partway through the
    // arguments loses its place. A first argument that is absent or of another class fails the
    // cast and counts as no lines.
    command->FirstArgument();
    auto* const argument = dynamic_cast<LaunchLineArgument*>(command->GetCursor());
    return argument != nullptr ? &argument->Lines() : nullptr;
}

}  // namespace intercept_window

InterceptWindow::InterceptWindow(int32_t x, int32_t y, CommandMessage* command)
    : GameWindow(0, 0, 0, 0, UI_FLAG_BORDER), command_(command)
{
    status |= UI_STATUS_IN_PIXELS;
    // Right and bottom are inclusive, hence the - 1: opened at (20, 20) the window covers 20 to
    // 609 across and 20 to 369 down.
    givenRect = UI_RECT{x, y, x + intercept_window::WINDOW_WIDTH - 1, y + intercept_window::WINDOW_HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_INTERCEPT;

    const int32_t h = CellHeight();
    // DataButton takes its width in cells, so the pixel width is divided and rounded down: with
    // cells 8 pixels wide, 570 gives 71.
    const int32_t rowCells = intercept_window::LIST_WIDTH / CellWidth();

    // The parts stack in cell heights measured from the window's bottom. With h = 16 the list
    // covers 16 to 205, the information label starts at 206, the pane covers 222 to 301 and the
    // buttons start at 307. A change to one height has to be carried into the others.
    list_ = NewScrolledList(ListUnits::PIXELS, intercept_window::LEFT, h, intercept_window::LIST_WIDTH, intercept_window::WINDOW_HEIGHT - 10 * h,
                            nullptr, intercept_window::LIST_FLAGS, ListBorders::LIST_AND_BAR);
    if (Chain<LaunchLine>* const lines = intercept_window::LinesOf(command_)) {
        for (const LaunchLine* line = lines->First(); line != nullptr; line = line->GetNext()) {
            auto* const row = new DataButton(0, 0, rowCells, line->GetText(), static_cast<intptr_t>(line->unitID),
                                             intercept_window::ROW_BUTTON_FLAGS, 0, &OnButton);
            // The value tells OnButton that a row was chosen; the unit id travels separately as
            // the button's data, which ShowRow reads back.
            row->value = CODE_ROW;
            list_->Add(row);
        }
    }

    const int32_t paneTop = intercept_window::WINDOW_HEIGHT - 8 * h;
    // One less than the buffer ShowRow fills, leaving room for the terminating zero.
    pane_ = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, "", intercept_window::MOUNT_TEXT_SIZE - 1, 0, intercept_window::PANE_FLAGS, nullptr),
                            intercept_window::LEFT, paneTop, intercept_window::LIST_WIDTH, 5 * h, ListBorders::LIST_AND_BAR);

    const int32_t buttonTop = intercept_window::WINDOW_HEIGHT + 5 - 3 * h;
    auto* const ok = Placed(new UI_BUTTON(0, 0, 0, "~Ok", intercept_window::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnButton, CODE_OK),
                            intercept_window::LEFT, buttonTop, intercept_window::LEFT + intercept_window::BUTTON_WIDTH - 1, buttonTop + h - 1);
    auto* const cancel =
        Placed(new UI_BUTTON(0, 0, 0, "~Cancel", intercept_window::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnButton, CODE_CANCEL),
               intercept_window::CANCEL_LEFT, buttonTop, intercept_window::CANCEL_LEFT + intercept_window::BUTTON_WIDTH - 1, buttonTop + h - 1);

    Add(new UI_BORDER);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_TITLE_BAR(intercept_window::WINDOW_TITLE));
    Add(Placed(new UI_LABEL(0, 0, 0, intercept_window::HEADER_TEXT), intercept_window::LEFT, 0, intercept_window::LEFT + intercept_window::LIST_WIDTH - 1, h - 1));
    Add(list_);
    const int32_t informationTop = intercept_window::WINDOW_HEIGHT - 9 * h;
    Add(Placed(new UI_LABEL(0, 0, 0, intercept_window::INFORMATION_TEXT), intercept_window::LEFT, informationTop, intercept_window::LEFT + intercept_window::LIST_WIDTH - 1,
               informationTop + h - 1));
    Add(pane_);
    Add(ok);
    Add(cancel);

    // The first row is the one shown.
    ShowRow(FindChildByKey(list_, 0));
    FinishWindowSetup(this);
}

InterceptWindow::~InterceptWindow()
{
    // The rows go before the command whose lines they stood for.
    selectedRow_ = nullptr;
    // First() is asked again on each pass because the row just handled is gone; each is taken out
    // of the list before its deletion, so the list never holds a dead row.
    while (UI_WIDGET* row = list_->First()) {
        list_->Remove(row);
        delete row;
    }
    // Null here once Commit or Cancel has taken the command, and the delete then does nothing;
    // otherwise this is where an unanswered command ends.
    CommandMessage* const held = command_;
    command_ = nullptr;
    delete held;
}

EscKey InterceptWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    // The command is left alone and answered_ stays false, so a button choice handled before the
    // close is taken still counts.
    PostClose();
    return EscKey::PASS_ON;
}

int32_t InterceptWindow::WindowEvent(UI_MESSAGE* event)
{
    FilterGlobalKeys(this, event);
    return UI_WINDOW::Event(event);
}

void InterceptWindow::ShowRow(UI_WIDGET* row)
{
    // A null row, as from an empty list, is accepted: nothing is selected and the zero-filled
    // buffer blanks the pane.
    selectedRow_ = row;
    const auto* const button = dynamic_cast<DataButton*>(row);
    std::vector<char> text(intercept_window::MOUNT_TEXT_SIZE, '\0');
    if (button != nullptr)
        GetUnitWeaponsText(static_cast<uint16_t>(button->Data()), text.data(), intercept_window::MOUNT_TEXT_SIZE);
    // Ends the text inside the buffer whatever the call above wrote.
    text.back() = '\0';
    pane_->SetText(text.data());
    // The constructor calls this too, before the window is on the desktop; redisplays go only to
    // controls that have a screen number.
    if (pane_->screenNumber != 0)
        SendMessage(pane_, UI_CODE_REDISPLAY);
    if (list_->screenNumber != 0)
        SendMessage(list_, UI_CODE_REDISPLAY);
}

// Each launch line takes its row's mark; the rows stand in chain order.
void InterceptWindow::Commit()
{
    // The command leaves the member before anything else happens, so the destructor cannot delete
    // it a second time, and answered_ is set before the result routine runs, so OnButton ignores
    // further choices.
    CommandMessage* const command = command_;
    command_ = nullptr;
    answered_ = true;
    if (command != nullptr) {
        if (Chain<LaunchLine>* const lines = intercept_window::LinesOf(command)) {
            LaunchLine* line = lines->First();
            // Rows and lines are paired by position alone, without comparing unit ids, so the list
            // must not be sorted or thinned after the constructor fills it. Three rows with the
            // first and last marked write 1, 0, 1.
            for (UI_WIDGET* row = list_->First(); row != nullptr && line != nullptr;
                 row = AsWidget(row->next), line = line->GetNext())
                line->selected = (row->status & UI_STATUS_SELECTED) != 0 ? 1 : 0;
        }
        // Read before the call, since the command must not be touched after the routine has had
        // it. Without a routine the command is deleted here and the marks go nowhere.
        const CommandRoutine send = command->GetHeader()->onResult;
        if (send != nullptr)
            send(command);   // it deletes the command
        else
            delete command;
    }
    // Asked for last, so the close queues behind whatever the result routine has put there.
    PostClose();
}

void InterceptWindow::Cancel()
{
    // Same hand-over as in Commit, but the rows' marks are not written to the lines and the result
    // routine is not called.
    CommandMessage* const command = command_;
    command_ = nullptr;
    answered_ = true;
    delete command;
    PostClose();
}

void InterceptWindow::PostClose()
{
    RequestClose(CloseOrder::AFTER_QUEUED);
}

int32_t InterceptWindow::OnButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    InterceptWindow* const window = EnclosingWindow<InterceptWindow>(object);
    if (window == nullptr || window->answered_)
        return 0;
    // The query answers with a pointer to the value; null becomes 0, which matches no code and
    // falls to the default.
    const auto* const value = static_cast<const int32_t*>(object->Query(UI_QUERY_GET_VALUE, nullptr, UI_ID_BUTTON));
    switch (value != nullptr ? *value : 0) {
    case CODE_ROW:
        // Choosing the row already shown leaves the pane as it is, sparing a rebuild of the same
        // text.
        if (object != window->selectedRow_)
            window->ShowRow(object);
        break;
    case CODE_OK:
        window->Commit();
        break;
    case CODE_CANCEL:
        window->Cancel();
        break;
    default:
        return 0;
    }
    return UI_CODE_SELECT;
}

bool OpenInterceptWindow(CommandMessage* command)
{
    if (command == nullptr || UI_WIDGET::desktop == nullptr || HasWindowOfType(UI_WIDGET::desktop, WINDOW_INTERCEPT))
        return false;
    // From here the window owns the command, so the caller must not delete it after a true answer.
    UI_WIDGET::desktop->Add(new InterceptWindow(intercept_window::OPEN_X, intercept_window::OPEN_Y, command));
    return true;
}
