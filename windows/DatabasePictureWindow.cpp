// DatabasePictureWindow.cpp: the platform picture window: its layout round
// the picture, the book topic, Esc, and the picture drawn into the window.
#include "windows/DatabasePictureWindow.h"

#include <new>

#include "core/ErrorReport.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameBookTopic.h"
#include "windows/PcxPicture.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace database_picture_window {

// The first place is centred as if the window were 300 by 200.
constexpr int32_t CENTRING_WIDTH = 300;
constexpr int32_t CENTRING_HEIGHT = 200;

// Where the picture stands in the window, pixels.
constexpr int32_t PICTURE_LEFT_INSET = 7;
constexpr int32_t PICTURE_BOTTOM_INSET = 5;


const char* const NO_PICTURE_OBJECT = "Could not allocate for this PCX object.";
const char* const BAD_PICTURE = "Invalid resource number for this picture.";

}  // namespace database_picture_window

// index is one less than the resource number: the viewer passes its resource less one, so index 41
// loads resource 42. The base is built at the first place and size because the picture's size is
// known only after Load, and both failure paths below leave that rectangle standing.
DatabasePictureWindow::DatabasePictureWindow(int32_t index, const char* title)
    : GameWindow((ScreenWidth() - database_picture_window::CENTRING_WIDTH) / 2, (ScreenHeight() - database_picture_window::CENTRING_HEIGHT) / 2,
                DATABASE_PICTURE_FIRST_WIDTH, DATABASE_PICTURE_FIRST_HEIGHT, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE),
      resourceNumber(static_cast<uint32_t>(index) + 1)
{
    status |= UI_STATUS_IN_PIXELS;
    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title != nullptr ? title : ""));

    // The non-throwing new makes the null test below reachable. After this early return picture
    // stays null, which PictureLoaded and the destructor both accept.
    picture = new (std::nothrow) PcxPicture;
    if (picture == nullptr) {
        ErrorBox(database_picture_window::NO_PICTURE_OBJECT);
        return;
    }
    picture->Load(static_cast<int32_t>(resourceNumber), 0);
    // A picture that failed to load is kept, not deleted, so later code must test its status as
    // well as the pointer.
    if (picture->status != PCX_LOADED) {
        ErrorBox(database_picture_window::BAD_PICTURE);
        return;
    }
    // On a 1024 by 768 screen a 400 by 300 picture gives left 312, top 234, right 724 and bottom
    // 562.
    const int32_t left = (ScreenWidth() - picture->width) / 2;
    const int32_t top = (ScreenHeight() - picture->height) / 2;
    givenRect = UI_RECT{left, top, left + picture->width + DATABASE_PICTURE_EXTRA_WIDTH,
                        top + picture->height + DATABASE_PICTURE_EXTRA_HEIGHT};
    screenRect = givenRect;
}

DatabasePictureWindow::~DatabasePictureWindow()
{
    delete picture;
    picture = nullptr;
}

bool DatabasePictureWindow::PictureLoaded() const
{
    return picture != nullptr && picture->status == PCX_LOADED;
}

int32_t DatabasePictureWindow::WindowEvent(UI_MESSAGE* event)
{
    // The filter's code, not the base's answer, decides below whether the picture is drawn.
    const int32_t filtered = FilterGlobalKeys(this, event);
    if (filtered == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(DATABASE_VIEWER_BOOK_TOPIC_TEXT);
    // The base handles the draw first, so that the picture goes on top of what the window paints.
    const int32_t answer = UI_WINDOW::Event(event);
    if ((filtered == UI_CODE_DRAW_CURRENT || filtered == UI_CODE_DRAW_INACTIVE || filtered == UI_CODE_DRAW_NORMAL) &&
        PictureLoaded())
        picture->DrawInWindow(*this, database_picture_window::PICTURE_LEFT_INSET, database_picture_window::PICTURE_BOTTOM_INSET);
    return answer;
}

