// GameMessageWindow.cpp: the game message windows: their cascade, their
// layout in the one-button and the question form, the real-time hold while
// they are open and the answer handed on as they close.
#include "windows/GameMessageWindow.h"

#include <string>

#include "bridge/ui2game.h"
#include "core/ResourceText.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace game_message_window {


constexpr uint16_t TEXT_FIELD_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;
constexpr uint16_t ANSWER_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;

constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;
// "Keep 1-1" stays pressed in or out between choices: its own routine flips
// it with each.
constexpr uint16_t KEEP_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;

const char* const CONTINUE_TEXT = "C~ontinue";

const char* const YES_TEXT = "~Yes";
const char* const NO_TEXT = "~No";
const char* const KEEP_TEXT = "Keep 1-1";

// Where the next message window opens, and how the last one left "Keep 1-1".
int32_t gCascadeX = GameMessageWindow::CASCADE_START;
int32_t gCascadeY = GameMessageWindow::CASCADE_START;
bool gKeepRealTime = false;

int32_t OnKeepButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT || object == nullptr)
        return code;
    object->status ^= UI_STATUS_SELECTED;
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    object->Event(&redisplay);
    return code;
}

// "Keep 1-1": a push button whose selected bit is its state, drawn pressed
// in while that is on, as well as while the mouse holds it down. The
// button's own pointer handling lets the edge out when the mouse lets go or
// the pointer leaves it; while on the edge goes back in at once.
class KeepButton : public UI_BUTTON {
public:
    KeepButton() : UI_BUTTON(0, 0, 0, KEEP_TEXT, KEEP_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnKeepButton) {}

    int32_t Event(UI_MESSAGE* event) override
    {
        const int32_t code = MapEvent(event, UI_ID_BUTTON);
        const int32_t answer = UI_BUTTON::Event(event);
        const bool pointer = code == UI_CODE_PRESS || code == UI_CODE_DRAG || code == UI_CODE_RELEASE;
        if (pointer && On() && !(buttonState & UI_BUTTON_PRESSED))
            DrawEdgeIn();
        return answer;
    }

    int32_t Draw(UI_MESSAGE* event, int32_t code) override
    {
        const uint16_t held = buttonState;
        if (On())
            buttonState |= UI_BUTTON_PRESSED;
        const int32_t answer = UI_BUTTON::Draw(event, code);
        buttonState = held;
        return answer;
    }

private:
    bool On() const { return (status & UI_STATUS_SELECTED) != 0; }

    // The 3-D edge drawn sunken inside the outline, as the button draws it
    // while pressed.
    void DrawEdgeIn()
    {
        if (screen == nullptr || screenNumber == 0 || depth == 0)
            return;
        UI_RECT area{screenRect.left + 1, screenRect.top + 1, screenRect.right - 1, screenRect.bottom - 1};
        screen->HoldScreen(screenNumber, area.left, area.top, area.right, area.bottom);
        DrawShadow(screenNumber, &area, -depth, 0, UI_CODE_DRAW_CURRENT);
        screen->ReleaseScreen(screenNumber);
    }
};

// The height of the title line, pixels: the window's positions below are
// measured from its top edge, its client area begins under the frame and
// the title.
int32_t TitleHeight()
{
    const UI_SCREEN* const screen = UI_WIDGET::screen;
    return screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow + 1 : CellHeight();
}

}  // namespace game_message_window

GameMessageWindow::GameMessageWindow(const char* text, uint16_t replyValue, MessageReply answerRoutine,
                                     uint16_t style)
    : GameWindow(game_message_window::gCascadeX, game_message_window::gCascadeY, WIDTH, HEIGHT, 0, static_cast<uint16_t>(style | UI_WINDOW_NO_SIZE | UI_WINDOW_STAYS_IN_FRONT)),
      reply(replyValue), answer(answerRoutine)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{game_message_window::gCascadeX, game_message_window::gCascadeY, game_message_window::gCascadeX + WIDTH - 1, game_message_window::gCascadeY + HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_GAME_MESSAGE;

    game_message_window::gCascadeX += CASCADE_STEP_X;
    game_message_window::gCascadeY += CASCADE_STEP_Y;
    if (game_message_window::gCascadeX + WIDTH > ScreenWidth())
        game_message_window::gCascadeX = CASCADE_START;
    if (game_message_window::gCascadeY + HEIGHT > ScreenHeight())
        game_message_window::gCascadeY = CASCADE_START;

    const int32_t c = CellWidth();
    const int32_t h = CellHeight();
    // From the window's top edge to its client area's.
    const int32_t clientTop = UI_FRAME_WIDTH + game_message_window::TitleHeight();

    const int32_t textTop = h / 2;
    const int32_t textHeight = HEIGHT - (3 * h + h / 2) - clientTop;
    textField = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, text != nullptr ? text : "", -1, 0, game_message_window::TEXT_FIELD_FLAGS, nullptr),
                                2 * c, textTop, WIDTH - 5 * c, textHeight);

    const int32_t w = WIDTH - 12 * c;
    const int32_t y = HEIGHT - 2 * h + 10 - clientTop;
    auto place = [h](UI_BUTTON* button, int32_t left, int32_t top, int32_t width) {
        return Placed(button, left, top, left + width - 1, top + h - 1);
    };
    if (answer == nullptr) {
        yesButton = place(new UI_BUTTON(0, 0, 0, game_message_window::CONTINUE_TEXT, game_message_window::ANSWER_BUTTON_FLAGS, UI_FLAG_CENTRED,
                                        &OnAnswerButton, 1),
                          8 * c / 3, y, 12 * c);
        keepButton = place(new game_message_window::KeepButton, 2 * w / 3, y - h, 12 * c);
    } else {
        yesButton = place(new UI_BUTTON(0, 0, 0, game_message_window::YES_TEXT, game_message_window::ANSWER_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnAnswerButton, 1),
                          8 * c / 6, y, 8 * c);
        keepButton = place(new game_message_window::KeepButton, w / 2, y - h, 12 * c);
        noButton = place(new UI_BUTTON(0, 0, 0, game_message_window::NO_TEXT, game_message_window::ANSWER_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnAnswerButton, 0),
                         2 * c + w, y, 8 * c);
    }
    if (game_message_window::gKeepRealTime)
        keepButton->status |= UI_STATUS_SELECTED;

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(ResourceString(GAME_MESSAGE_TITLE_TEXT).c_str(), game_message_window::TITLE_FLAGS));
    Add(textField);
    Add(yesButton);
    Add(keepButton);
    if (noButton != nullptr)
        Add(noButton);
    FinishWindowSetup(this);

    PushRealTime();
}

GameMessageWindow::~GameMessageWindow()
{
    if (screenRect.left < game_message_window::gCascadeX)
        game_message_window::gCascadeX = screenRect.left;
    if (screenRect.top < game_message_window::gCascadeY)
        game_message_window::gCascadeY = screenRect.top;
    game_message_window::gKeepRealTime = KeepRealTime();
    if (game_message_window::gKeepRealTime)
        EndRealTimeLock();
    else
        PopRealTime();
    // A staff box's close starts the real time the staff's next boxes wait.
    ui2game::MessageWindowClosed(this);
    // Closed with the game windows (a load, the world's reset), the window's
    // question belongs to the game that is ending: answering it now would act
    // on that game in the middle of opening the next.
    if (answer != nullptr && !Interface::ClosingGameWindows())
        answer(reply, answerByte);
}

bool GameMessageWindow::KeepRealTime() const
{
    return keepButton != nullptr && (keepButton->status & UI_STATUS_SELECTED) != 0;
}

int32_t GameMessageWindow::WindowEvent(UI_MESSAGE* event)
{
    FilterGlobalKeys(this, event);
    return UI_WINDOW::Event(event);
}

int32_t GameMessageWindow::OnAnswerButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (code != UI_CODE_SELECT || button == nullptr)
        return code;
    GameMessageWindow* const window = EnclosingWindow<GameMessageWindow>(button);
    if (window == nullptr)
        return code;
    window->answerByte = static_cast<uint8_t>(button->value);
    window->RequestClose();
    return code;
}

int32_t GameMessageWindow::CascadeX()
{
    return game_message_window::gCascadeX;
}

int32_t GameMessageWindow::CascadeY()
{
    return game_message_window::gCascadeY;
}

bool GameMessageWindow::KeepRealTimeRemembered()
{
    return game_message_window::gKeepRealTime;
}

void GameMessageWindow::ResetCascade()
{
    game_message_window::gCascadeX = CASCADE_START;
    game_message_window::gCascadeY = CASCADE_START;
    game_message_window::gKeepRealTime = false;
}

UI_WIDGET* MakeGameMessageWindow(const char* text, uint16_t reply, MessageReply answer, uint16_t style)
{
    return new GameMessageWindow(text, reply, answer, style);
}
