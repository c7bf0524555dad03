// EvaluationWindow.cpp: the End of Scenario Evaluation window: its layout,
// its text, its buttons and events, and its window calls.
#include "windows/EvaluationWindow.h"

#include <cstring>
#include <string>

#include "bridge/ArenaAccessors.h"
#include "bridge/unit2gam.h"
#include "missions/Side.h"
#include "missions/unit2gam.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameBook.h"
#include "windows/GameDisplay.h"
#include "windows/ScrolledList.h"
#include "windows/WindowSetup.h"
#include "widgets/WindowMessages.h"

Evaluation_Window* gEvaluationWindow = nullptr;

namespace evaluation_window {

constexpr int32_t WIDTH = 600;
constexpr int32_t HEIGHT = 400;

constexpr uint16_t WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK;
// The pane: bordered, view only, showing the window's own text in place.
constexpr uint16_t PANE_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_TEXT_NOT_COPIED | UI_FLAG_BORDER;
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;

const char* const TITLE = "End of Scenario Evaluation";

}  // namespace evaluation_window

namespace evaluation_window {

const char* const BOOK_TOPIC = "Evaluation";

// The buttons from left to right: left edge and width in cells, text, value.
struct ButtonPlace {
    int32_t left;
    int32_t width;
    const char* text;
    int32_t value;
};
constexpr ButtonPlace BUTTONS[] = {
    {1, 14, "~End Scenario", EVALUATION_END_SCENARIO},
    {16, 11, "~My Losses", EVALUATION_MY_LOSSES},
    {28, 12, "~All Losses", EVALUATION_ALL_LOSSES},
    {41, 12, "E~valuation", EVALUATION_REPORT},
    {54, 11, "~Quit Game", EVALUATION_QUIT_GAME},
};

}  // namespace evaluation_window

namespace evaluation_window {

// The window calls.
UI_WIDGET* MakeEvaluationWindow(uint32_t kind)
{
    return new Evaluation_Window(kind != 0 ? 1 : 0);
}

void SetEvaluationText(const char* text)
{
    if (gEvaluationWindow != nullptr)
        gEvaluationWindow->AppendText(text, false);
}

// The short status of side sideID (0: the player's) in the pane; nothing
// for a side without a victory manager.
void ShowStatusOf(uint16_t sideID)
{
    std::string text;
    if (unit2gam::VictoryStatusText(sideID, text))
        unit2gam_calls::ShowEvaluationText(text.c_str());
}

}  // namespace evaluation_window

Evaluation_Window::Evaluation_Window(uint8_t terminatedEarly)
    : GameWindow(ScreenWidth() / 2 - evaluation_window::WIDTH / 2, ScreenHeight() / 2 - evaluation_window::HEIGHT / 2, evaluation_window::WIDTH, evaluation_window::HEIGHT, 0, evaluation_window::WINDOW_FLAGS),
      terminatedEarly_(terminatedEarly)
{
    status |= UI_STATUS_IN_PIXELS;
    const int32_t w = CellWidth();
    const int32_t h = CellHeight();

    textPane_ = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, nullptr, 0, 0, evaluation_window::PANE_FLAGS, nullptr), w, h / 2,
                                evaluation_window::WIDTH - 3 * w, evaluation_window::HEIGHT - 4 * h, ListBorders::LIST_AND_BAR);

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(evaluation_window::TITLE));
    Add(textPane_);
    for (const evaluation_window::ButtonPlace& place : evaluation_window::BUTTONS) {
        auto* button = new UI_BUTTON(0, 0, 0, place.text, evaluation_window::BUTTON_FLAGS, UI_FLAG_CENTRED,
                                     &Evaluation_Window::OnButton, place.value);
        const int32_t left = place.left * w;
        const int32_t top = evaluation_window::HEIGHT - 2 * h;
        PlaceInPixels(button, UI_RECT{left, top, left + place.width * w - 1, top + h - 1});
        Add(button);
    }
    FinishWindowSetup(this);

    gEvaluationWindow = this;
    AppendText("", true);
    unit2gam_calls::ShowEvaluationText(unit2gam::EvaluationText(0, 1).c_str());
}

Evaluation_Window::~Evaluation_Window()
{
    if (gEvaluationWindow == this)
        gEvaluationWindow = nullptr;
    // The pane shows the text in place: it goes while the text is there.
    DropPane();
}

void Evaluation_Window::DropPane()
{
    if (textPane_ == nullptr)
        return;
    Remove(textPane_);
    delete textPane_;
    textPane_ = nullptr;
}

void Evaluation_Window::ResetText()
{
    text_.clear();
    if (terminatedEarly_ != 0)
        text_.assign(EARLY_END_HEADER, EARLY_END_HEADER + std::strlen(EARLY_END_HEADER) + 1);
}

void Evaluation_Window::AppendText(const char* text, bool reset)
{
    if (reset)
        ResetText();
    const size_t added = text != nullptr ? std::strlen(text) : 0;
    if (!text_.empty())
        text_.pop_back();   // the old terminating zero
    text_.insert(text_.end(), text, text + added);
    text_.push_back('\0');
    ShowText();
}

// The pane shows the text in place; the game display draws it straight to
// the screen (a modal loop's refresh copies the page only when it has to).
void Evaluation_Window::ShowText()
{
    if (textPane_ == nullptr)
        return;
    auto* display = dynamic_cast<GameDisplay*>(screen);
    if (display != nullptr)
        display->BeginScreenDraw();
    textPane_->SetText(text_.data(), static_cast<int32_t>(text_.size()));
    if (display != nullptr)
        display->EndScreenDraw();
}

void Evaluation_Window::PutAtTail(int32_t type, int32_t code)
{
    if (inputManager == nullptr)
        return;
    UI_MESSAGE event(type);
    event.code = code;
    inputManager->Put(&event, UI_PUT_AT_TAIL);
}

EscKey Evaluation_Window::OnEsc(UI_MESSAGE& /*event*/)
{
    PutAtTail(EVALUATION_DONE, 0);
    return EscKey::KEPT;
}

int32_t Evaluation_Window::WindowEvent(UI_MESSAGE* event)
{
    if (event->type == UI_KEY_EVENT && event->code == F11_KEY_CODE)
        OpenGameBook(evaluation_window::BOOK_TOPIC);
    switch (event->type) {
    case EVALUATION_QUIT_GAME:
        PutAtTail(EVALUATION_DONE, 0);
        PutAtTail(UI_CODE_QUIT, 0);
        return event->type;
    case EVALUATION_END_SCENARIO:
        PutAtTail(EVALUATION_DONE, 1);
        return event->type;
    case EVALUATION_MY_LOSSES:
        AppendText("", true);
        evaluation_window::ShowStatusOf(0);
        return event->type;
    case EVALUATION_ALL_LOSSES:
        AppendText("", true);
        for (Side* side = gam2arena::GetFirstSide(); side != nullptr; side = side->GetNext())
            evaluation_window::ShowStatusOf(side->GetID());
        return event->type;
    case EVALUATION_REPORT:
        AppendText("", true);
        unit2gam_calls::ShowEvaluationText(unit2gam::EvaluationText(0, 0).c_str());
        return event->type;
    case UI_CODE_LAYOUT: {
        const int32_t answer = UI_WINDOW::Event(event);
        if (FitButtons())
            UI_WINDOW::Event(event);
        return answer;
    }
    default:
        return UI_WINDOW::Event(event);
    }
}

// The pane stands half a line below the top of the client area; the buttons
// stand two lines above the window's bottom edge, which the client area,
// under the border and the title bar, does not reach: once the first layout
// shows where the client area begins, the buttons move up by that much.
// True when they moved (the window is then laid out again).
bool Evaluation_Window::FitButtons()
{
    if (buttonsFitted_ || textPane_ == nullptr || screen == nullptr)
        return false;
    buttonsFitted_ = true;
    const int32_t frameTop = textPane_->screenRect.top - CellHeight() / 2 - screenRect.top;
    if (frameTop <= 0)
        return false;
    for (UI_WIDGET* child = First(); child != nullptr; child = AsWidget(child->next)) {
        if (dynamic_cast<UI_BUTTON*>(child) == nullptr || dynamic_cast<UI_TITLE_BAR*>(child) != nullptr)
            continue;
        child->givenRect.top -= frameTop;
        child->givenRect.bottom -= frameTop;
    }
    return true;
}

int32_t Evaluation_Window::OnButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    auto* button = dynamic_cast<UI_BUTTON*>(object);
    if (button == nullptr || event == nullptr)
        return UI_CODE_SELECT;
    UI_MESSAGE put = *event;
    put.type = button->value;
    if (button->value == EVALUATION_QUIT_GAME)
        put.code = 0;
    else if (button->value == EVALUATION_END_SCENARIO)
        put.code = 1;
    if (inputManager != nullptr)
        inputManager->Put(&put, UI_PUT_AT_TAIL);
    return UI_CODE_SELECT;
}
