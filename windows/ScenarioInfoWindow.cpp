// ScenarioInfoWindow.cpp: the scenario information windows: their texts by
// mode, their parts, their events, the modal loop of the confirmations and
// the openers of the Scenario Info and Orders windows.
#include "windows/ScenarioInfoWindow.h"

#include <cstring>
#include <string>

#include "bridge/PlayerSide.h"
#include "core/ErrorReport.h"
#include "core/Scen2ui.h"
#include "missions/Side.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/ModalWait.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/BitmapButton.h"
#include "windows/ChildWindows.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/QueuedEvents.h"
#include "windows/ScrolledList.h"
#include "windows/TextCut.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace scenario_info_window {


// Bordered, view only, over the window's own buffer; the edited fields are
// the same without view only.
constexpr uint16_t VIEW_FIELD_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_TEXT_NOT_COPIED | UI_FLAG_BORDER;
// With the text not copied, typing changes the window's text_ in place, which is why StoreEdits
// can read the edited description there without asking the field.
constexpr uint16_t EDIT_FIELD_FLAGS = UI_FLAG_TEXT_NOT_COPIED | UI_FLAG_BORDER;

// Unlike the description fields this one lacks the not-copied flag: the name is edited in the
// field's own text, and the scenario's name stays as it was until StoreEdits.
constexpr uint16_t NAME_FIELD_FLAGS = UI_FLAG_CURSOR_AT_END | UI_FLAG_BORDER;
constexpr uint16_t NAME_STRING_FLAGS = UI_STRING_UPPER_CASE;
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr int32_t BUTTON_CELLS = 10;
constexpr int32_t BUTTON_DROP = 10;   // the buttons' top: two lines less this above the bottom
constexpr int32_t NAME_FIELD_CELLS = 35;

constexpr const char* CONTINUE_TEXT = "C~ontinue";

constexpr const char* CANCEL_TEXT = "~Cancel";
constexpr const char* DEFAULT_TITLE = "Scenario Description";
constexpr const char* ORDERS_TITLE = "Orders";
constexpr const char* NAME_LABEL = "Scenario Name:";
constexpr const char* DESCRIPTION_LABEL = "Scenario Description";
constexpr const char* VIEW_ICON_TEXT = "Scenario Info";
constexpr const char* TITLE_CUT_MARK = "...";
constexpr const char* ORDERS_ICON_TEXT = "Orders";

// A title the title bar shows whole: a longer one, a save's path, keeps its
// end, where the file's name is, behind "...".
std::string TitleEnd(const char* text)
{
    // The mark counts towards the room: a title of 60 characters keeps its last 49 behind the 3
    // dots, 52 in all, while one of exactly 52 stays whole.
    const std::string title = text;
    const size_t room = static_cast<size_t>(ScenarioInfoWindow::TITLE_LENGTH);
    if (title.size() <= room)
        return title;
    return TITLE_CUT_MARK + title.substr(title.size() - (room - std::strlen(TITLE_CUT_MARK)));
}

}  // namespace scenario_info_window

ScenarioInfoWindow::ScenarioInfoWindow(const char* text, uint8_t mode)
    : GameWindow(ScreenWidth() / 2 - WIDTH / 2, ScreenHeight() / 2 - HEIGHT / 2, WIDTH, HEIGHT, 0,
                UI_WINDOW_NO_SIZE),
      mode_(mode <= SCENARIO_INFO_ORDERS ? mode : SCENARIO_INFO_VIEW)
{
    PlaceAtScreenCentre(this, WIDTH, HEIGHT);
    // The openers look for an open window by this type; Orders needs its own so that the two
    // lasting windows can be open side by side.
    windowType = mode_ == SCENARIO_INFO_ORDERS ? WINDOW_ORDERS : WINDOW_SCENARIO_INFO;

    // The texts come before the controls, because AddControls hands title_ and text_ to the title
    // bar and the text field.
    FillTexts(text);
    AddControls();
    FinishWindowSetup(this);
}

ScenarioInfoWindow::~ScenarioInfoWindow()
{
    // The text field shows this window's buffer in place: it goes while the
    // buffer is still there.
    DeleteFieldAndIcon(textField_, iconButton_);
}

void ScenarioInfoWindow::FillTexts(const char* text)
{
    switch (mode_) {
    case SCENARIO_INFO_LOAD:
        // A file that cannot be read shows nothing rather than what an
        // earlier file left behind.
        if (text != nullptr && Scen2ui::LoadTempScenarioData(text)) {
            // The chosen file was read into the temporary scenario data, so name and description
            // come from there, while modes 1 to 3 show the current scenario's description. When
            // reading fails, both buffers keep the zeros they were initialised with.
            CopyTextCut(title_, TITLE_LENGTH, Scen2ui::GetTempScenarioName());
            CopyTextCut(text_, TEXT_LENGTH, Scen2ui::GetTempScenarioDescription());
        }
        break;
    case SCENARIO_INFO_SAVE:
    case SCENARIO_INFO_DESCRIPTION: {
        // TitleEnd has to run before the copy: CopyTextCut would drop the end of a long path, the
        // part with the file's name. After it the title has at most 52 characters and the copy
        // cuts nothing.
        const std::string title = scenario_info_window::TitleEnd(text != nullptr && text[0] != '\0' ? text : scenario_info_window::DEFAULT_TITLE);
        CopyTextCut(title_, TITLE_LENGTH, title.c_str());
        CopyTextCut(text_, TEXT_LENGTH, Scen2ui::GetScenarioDescription());
        break;
    }
    case SCENARIO_INFO_ORDERS: {
        CopyTextCut(title_, TITLE_LENGTH, scenario_info_window::ORDERS_TITLE);
        const Side* const side = Game2UI2::GetSideOrCurrent(0);
        CopyTextCut(text_, TEXT_LENGTH, side != nullptr ? side->GetName() : nullptr);
        break;
    }
    default:
        CopyTextCut(title_, TITLE_LENGTH, Scen2ui::GetScenarioName());
        CopyTextCut(text_, TEXT_LENGTH, Scen2ui::GetScenarioDescription());
        break;
    }
    // The length fits 16 bits, as text_ holds at most 4096 characters. It is measured once here
    // and does not follow later edits in the field.
    textLength_ = static_cast<uint16_t>(std::strlen(text_));
}

void ScenarioInfoWindow::AddControls()
{
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    const bool edited = mode_ == SCENARIO_INFO_SAVE || mode_ == SCENARIO_INFO_DESCRIPTION;

    Add(new UI_BORDER);
    if (Lasting()) {
        Add(new UI_SYSTEM_BUTTON);
        Add(new UI_MINIMIZE_BUTTON);
    }
    Add(new UI_TITLE_BAR(title_));
    if (!Lasting()) {
        const int32_t buttonTop = HEIGHT - 2 * ch + scenario_info_window::BUTTON_DROP;
        // Both buttons stand 10 cells in from their side of the window: with cells 8 pixels wide
        // this one covers 80 to 159, and the other starts at 450 - 160 = 290 and ends at 369. The
        // last argument is the value by which OnScenarioInfoButton tells them apart.
        auto* proceed = new UI_BUTTON(scenario_info_window::BUTTON_CELLS * cw, buttonTop, scenario_info_window::BUTTON_CELLS * cw, scenario_info_window::CONTINUE_TEXT, scenario_info_window::BUTTON_FLAGS,
                                      UI_FLAG_CENTRED, &OnScenarioInfoButton, 1);
        proceed->status |= UI_STATUS_IN_PIXELS;
        auto* cancel = new UI_BUTTON(WIDTH - 2 * scenario_info_window::BUTTON_CELLS * cw, buttonTop, scenario_info_window::BUTTON_CELLS * cw, scenario_info_window::CANCEL_TEXT,
                                     scenario_info_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &OnScenarioInfoButton, 0);
        cancel->status |= UI_STATUS_IN_PIXELS;
        Add(proceed);
        Add(cancel);
    }
    if (mode_ == SCENARIO_INFO_SAVE) {
        // With cells 14 pixels high the name row starts at 7, the description label at 21 and the
        // text field at 35, one cell apart.
        const int32_t nameTop = ch - ch / 2;
        Add(Placed(new UI_LABEL(0, 0, scenario_info_window::NAME_LABEL), 3 * cw, nameTop, 3 * cw, nameTop + ch - 1));
        const int32_t labelTop = 2 * ch - ch / 2;
        Add(Placed(new UI_LABEL(0, 0, scenario_info_window::DESCRIPTION_LABEL), WIDTH / 2 - 10 * cw, labelTop, WIDTH / 2 - 10 * cw,
                   labelTop + ch - 1));
        nameField_ = new UI_STRING_FIELD(0, 0, scenario_info_window::NAME_FIELD_CELLS, Scen2ui::GetScenarioName(), NAME_LENGTH,
                                         scenario_info_window::NAME_STRING_FLAGS, scenario_info_window::NAME_FIELD_FLAGS, nullptr);
        // The label starts at 3 cells and its text takes 14, so the field begins right behind it:
        // at 8 pixels a cell, from 136 to 415.
        const int32_t nameLeft = 3 * cw + 14 * cw;
        Add(Placed(nameField_, nameLeft, nameTop, nameLeft + scenario_info_window::NAME_FIELD_CELLS * cw - 1, nameTop + ch - 1));
    }

    const int32_t fieldLeft = 2 * cw;
    // Top and height together give the same lower edge in every mode, HEIGHT - 3 * ch: with cells
    // 14 pixels high, 35 + 223 and 14 + 244 both make 258, which leaves the space below for the
    // buttons.
    const int32_t fieldTop = edited ? 2 * ch + ch / 2 : ch;
    const int32_t fieldWidth = WIDTH - 5 * cw;
    const int32_t fieldHeight = edited ? HEIGHT - 5 * ch - ch / 2 : HEIGHT - 4 * ch;
    textField_ = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, text_, TEXT_LENGTH, 0,
                                                   edited ? scenario_info_window::EDIT_FIELD_FLAGS : scenario_info_window::VIEW_FIELD_FLAGS,
                                                   nullptr),
                                 fieldLeft, fieldTop, fieldWidth, fieldHeight, ListBorders::LIST_AND_BAR);

    if (Lasting()) {
        iconButton_ = MakeMinimisedIcon(this, mode_ == SCENARIO_INFO_ORDERS ? scenario_info_window::ORDERS_ICON_TEXT : scenario_info_window::VIEW_ICON_TEXT,
                                        SCENARIO_INFO_ICON_PICTURE);
        if (iconButton_ == nullptr)
            ErrorBox(SCENARIO_INFO_NO_ICON);
    }
    Add(textField_);
}

// The continue of the save confirmation: the edited name and description
// become the scenario's, and the windows that show the name follow.
void ScenarioInfoWindow::StoreEdits()
{
    char name[NAME_LENGTH + 1] = {};
    // A missing name field gives a null text here and ends, like an emptied one, as the untitled
    // name.
    CopyTextCut(name, NAME_LENGTH, nameField_ != nullptr ? nameField_->text : nullptr);
    if (name[0] == '\0')
        CopyTextCut(name, NAME_LENGTH, SCENARIO_UNTITLED);
    Scen2ui::SetScenarioName(name);
    Scen2ui::SetScenarioDescription(text_);

    UI_WIDGET* zoom = nullptr;
    if (!FindWindowByType(desktop, WINDOW_MAIN_ZOOM, zoom) || zoom == nullptr)
        return;
    const char* const stored = Scen2ui::GetScenarioName();
    MapWindowCall::SetZoomWindowTitle(stored != nullptr ? stored : name);
    UI_WIDGET* main = nullptr;
    if (FindWindowByType(desktop, WINDOW_MAIN, main) && main != nullptr) {
        // The entry goes and comes back under the new name.
        MapWindowCall::RemoveWindowMenuItem(main, zoom->windowType);
        MapWindowCall::AddWindowMenuItem(main, zoom);
    }
}

EscKey ScenarioInfoWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    if (inputManager == nullptr || (Lasting() && Minimised()))
        return EscKey::PASS_ON;
    // A confirmation is not closed here: the done event ends the loop of RunScenarioInfoBox, which
    // then removes and deletes the box.
    if (Lasting())
        RequestClose();
    else
        PutEventFirst(EVENT_SCENARIO_INFO_DONE, 0);
    return EscKey::PASS_ON;
}

int32_t ScenarioInfoWindow::WindowEvent(UI_MESSAGE* event)
{
    if (Lasting() && Minimised()) {
        const int32_t answer = UI_WINDOW::Event(event);
        // The state is asked again after the base class had the event, since the event may have
        // restored the window; only if it is still an icon does the main window get the event.
        return Minimised() ? PassOnToMainWindow(this, event, answer) : answer;
    }

    if (event->type == EVENT_SCENARIO_INFO_CONTINUE) {
        if (mode_ == SCENARIO_INFO_SAVE)
            StoreEdits();
        // The edits are stored before the done event is queued, so the scenario is already changed
        // when RunScenarioInfoBox answers true and its caller goes on.
        PutEventFirst(EVENT_SCENARIO_INFO_DONE, 1);
        return EVENT_SCENARIO_INFO_CONTINUE;
    }
    // The lasting windows let the map's Ctrl and Alt commands through; a
    // confirmation keeps every key to itself.
    const int32_t filtered = Lasting() ? FilterGlobalKeys(this, event) : event->type;
    if (filtered == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(SCENARIO_INFO_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

int32_t OnScenarioInfoButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    // Cancel ends the box directly, while continue takes the way through the window's own event so
    // that StoreEdits can run first.
    if (button != nullptr && button->value == 0)
        PutEventFirst(EVENT_SCENARIO_INFO_DONE, 0);
    else if (button != nullptr && button->value == 1)
        PutEventFirst(EVENT_SCENARIO_INFO_CONTINUE, 0);
    return UI_CODE_SELECT;
}

bool RunScenarioInfoBox(uint8_t mode, const char* text, UI_WINDOW* root)
{
    if (root == nullptr)
        return false;
    auto* const box = new ScenarioInfoWindow(text, mode);
    box->windowFlags |= UI_WINDOW_LOCK;
    root->Add(box);

    bool continued = false;
    UI_MESSAGE event;
    for (;;) {
        if (!WaitForModalEvent(event))
            break;
        // The box gets its events through root, so the type is checked only after the dispatch. A
        // press of continue needs two more passes: the window answers the continue event by
        // queueing the done event, which the next pass takes.
        const int32_t answer = root->Event(&event);
        if (event.type == EVENT_SCENARIO_INFO_DONE) {
            continued = (event.code & 0xFF) != 0;
            break;
        }
        if (answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW) {
            // The program's exit request ends the program too: the main
            // loop takes it again next.
            if (event.type == UI_CODE_QUIT && event.code == EXIT_REQUEST_CODE)
                UI_WIDGET::inputManager->Put(&event, UI_PUT_AT_TAIL);
            break;
        }
        // Closed from the desktop (Alt-F4): the desktop has deleted it.
        if (!HasChildWindow(root, box))
            return false;
    }
    // Leaving the loop does not prove that the box still exists, as root may have deleted it while
    // handling the last event; only a box still on root is touched. It is taken off before the
    // delete so that root keeps no pointer to it.
    if (HasChildWindow(root, box)) {
        root->Remove(box);
        delete box;
    }
    return continued;
}

void OpenScenarioInfoWindow()
{
    if (UI_WIDGET::desktop == nullptr || !Scen2ui::IsScenarioLoaded())
        return;
    // An open window is reused with the texts it read when it was made, since FillTexts runs only
    // in the constructor.
    if (!BringWindowOfTypeToFront(WINDOW_SCENARIO_INFO))
        UI_WIDGET::desktop->Add(new ScenarioInfoWindow(nullptr, SCENARIO_INFO_VIEW));
}

void OpenOrdersWindow()
{
    // The condition is a side, not a loaded scenario: FillTexts makes the same call to get the
    // text it shows.
    if (UI_WIDGET::desktop == nullptr || Game2UI2::GetSideOrCurrent(0) == nullptr)
        return;
    if (!BringWindowOfTypeToFront(WINDOW_ORDERS))
        UI_WIDGET::desktop->Add(new ScenarioInfoWindow(nullptr, SCENARIO_INFO_ORDERS));
}
