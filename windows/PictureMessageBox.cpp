// PictureMessageBox.cpp: the picture message boxes: their layout, the
// picture drawn into them, the button and the resume on closing.
#include "windows/PictureMessageBox.h"

#include <algorithm>
#include <new>

#include "core/ErrorReport.h"
#include "core/gam2arena.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/PcxPicture.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace picture_message_box {

// The first place and size, pixels: centred as if 300 by 200.
constexpr int32_t FIRST_WIDTH = 500;
constexpr int32_t FIRST_HEIGHT = 300;

constexpr int32_t CENTRING_WIDTH = 300;
constexpr int32_t CENTRING_HEIGHT = 200;

constexpr uint16_t BOX_WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK;
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr int32_t BUTTON_CELLS = 10;
constexpr int32_t BUTTON_LIFT_LINES = 2;   // the button's top: two lines less 10 pixels above the bottom
constexpr int32_t BUTTON_DROP = 10;

// Where the picture stands in the box, pixels.
constexpr int32_t PICTURE_LEFT_INSET = 7;
constexpr int32_t PICTURE_BOTTOM_INSET = 5;

const char* const NO_PICTURE_OBJECT = "Could not allocate for this PCX object.";
const char* const BAD_PICTURE = "Invalid resource number for this picture.";
const char* const RESUME_TEXT = "~Resume";
const char* const CONTINUE_TEXT = "Continue";

const char* TitleOf(uint8_t kind)
{
    switch (kind) {
    case PICTURE_BOX_GAME_PAUSED:
        return "Game Paused";
    case PICTURE_BOX_VICTORY:
        return "Congratulations, you have met the victory conditions!";
    default:
        return "Sorry, you have failed to meet the victory conditions.";
    }
}

// The width of a box whose title bar shows title whole, with a character's
// room either side of it: the frame on both sides and the text.
int32_t TitleWidth(const char* title)
{
    UI_SCREEN* const display = UI_WIDGET::screen;
    if (display == nullptr)
        return 0;
    return 2 * UI_FRAME_WIDTH + 2 * display->columnWidth + display->StringWidth(title, 0, UI_TITLE_BAR_FONT);
}

}  // namespace picture_message_box

PictureMessageBox::PictureMessageBox(int32_t resource, uint8_t boxKind)
    : UI_WINDOW((ScreenWidth() - picture_message_box::CENTRING_WIDTH) / 2, (ScreenHeight() - picture_message_box::CENTRING_HEIGHT) / 2, picture_message_box::FIRST_WIDTH,
                picture_message_box::FIRST_HEIGHT, UI_FLAG_BORDER, picture_message_box::BOX_WINDOW_FLAGS),
      pictureResource(resource), pictureLeft(picture_message_box::PICTURE_LEFT_INSET), kind(boxKind)
{
    status |= UI_STATUS_IN_PIXELS;

    picture = new (std::nothrow) PcxPicture;
    if (picture == nullptr) {
        ErrorBox(picture_message_box::NO_PICTURE_OBJECT);
    } else {
        picture->Load(resource, 0);
        if (picture->status != PCX_LOADED) {
            ErrorBox(picture_message_box::BAD_PICTURE);
        } else {
            // The box fits the picture, and is widened where its title
            // needs more: the victory and defeat lines are longer than the
            // pictures are wide. The picture then stands in its middle.
            const int32_t pictureWidth = picture->width + PICTURE_BOX_EXTRA_WIDTH;
            const int32_t titleWidth = std::min(picture_message_box::TitleWidth(picture_message_box::TitleOf(kind)), ScreenWidth());
            const int32_t width = std::max(pictureWidth, titleWidth);
            const int32_t widened = (width - pictureWidth) / 2;   // on the left
            pictureLeft = picture_message_box::PICTURE_LEFT_INSET + widened;
            const int32_t left =
                std::clamp((ScreenWidth() - picture->width) / 2 - widened, 0, std::max(ScreenWidth() - width, 0));
            const int32_t top = (ScreenHeight() - picture->height) / 2;
            givenRect = UI_RECT{left, top, left + width - 1, top + picture->height + PICTURE_BOX_EXTRA_HEIGHT - 1};
            screenRect = givenRect;
        }
    }

    const int32_t cellWidth = CellWidth();
    const int32_t cellHeight = CellHeight();
    const int32_t boxWidth = givenRect.right - givenRect.left + 1;
    const int32_t boxHeight = givenRect.bottom - givenRect.top + 1;
    button = new UI_BUTTON(boxWidth / 2 - picture_message_box::BUTTON_CELLS * cellWidth / 2,
                           boxHeight - picture_message_box::BUTTON_LIFT_LINES * cellHeight + picture_message_box::BUTTON_DROP, picture_message_box::BUTTON_CELLS * cellWidth,
                           picture_message_box::RESUME_TEXT, picture_message_box::BUTTON_FLAGS, UI_FLAG_CENTRED, &PictureMessageBox::OnResumeButton, 0);
    button->status |= UI_STATUS_IN_PIXELS;

    Add(new UI_BORDER);
    resumeOnClose = kind == PICTURE_BOX_GAME_PAUSED ? 1 : 0;
    Add(new UI_TITLE_BAR(picture_message_box::TitleOf(kind)));
    if (kind != PICTURE_BOX_GAME_PAUSED)
        button->SetText(picture_message_box::CONTINUE_TEXT);
    Add(button);
}

PictureMessageBox::~PictureMessageBox()
{
    delete picture;
    picture = nullptr;
    // Only a game that stands still is resumed: a box left open while the
    // pause key started the game again must not pause it on closing.
    if (resumeOnClose != 0 && HasWindowOfType(desktop, WINDOW_MAIN) && gam2arena::GetTimeCompression() == 0)
        MapWindowCall::TogglePause();
}

bool PictureMessageBox::PictureLoaded() const
{
    return picture != nullptr && picture->status == PCX_LOADED;
}

int32_t PictureMessageBox::Event(UI_MESSAGE* event)
{
    const int32_t answer = UI_WINDOW::Event(event);
    if (event->type == UI_CODE_DRAW_CURRENT && PictureLoaded()) {
        picture->DrawInWindow(*this, pictureLeft, picture_message_box::PICTURE_BOTTOM_INSET);
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        button->Event(&redisplay);
    }
    return answer;
}

int32_t PictureMessageBox::OnResumeButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    auto* const box = EnclosingWindow<PictureMessageBox>(object);
    const bool runningPausedBox = box != nullptr && box->resumeOnClose != 0 && gam2arena::GetTimeCompression() != 0;
    if (!runningPausedBox)
        PostCloseRequest(nullptr, CloseOrder::NEXT);
    return UI_CODE_SELECT;
}

void OpenGamePausedBox()
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    UI_WIDGET::desktop->Add(new PictureMessageBox(GAME_PAUSED_PICTURE, PICTURE_BOX_GAME_PAUSED));
}

UI_WIDGET* MakeEndOfScenarioBox(uint32_t resource, uint8_t mode)
{
    if (mode != PICTURE_BOX_VICTORY && mode != PICTURE_BOX_DEFEAT)
        return nullptr;
    return new PictureMessageBox(static_cast<int32_t>(resource), mode);
}
