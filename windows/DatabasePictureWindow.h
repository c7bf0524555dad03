// DatabasePictureWindow.h: DatabasePictureWindow, the window that shows the
// picture of one platform (a ship, submarine or aircraft) sized to the
// picture; the platform database viewer opens it from its "Picture" button.
// The picture itself is a PcxPicture.
#pragma once

#include <cstdint>

#include "windows/GameWindow.h"

class PcxPicture;

// The window's first size, pixels, kept when there is no picture to show.
constexpr int32_t DATABASE_PICTURE_FIRST_WIDTH = 500;
constexpr int32_t DATABASE_PICTURE_FIRST_HEIGHT = 300;
// The room round the picture: right = left + picture width + 12, bottom =
// top + picture height + 28.
constexpr int32_t DATABASE_PICTURE_EXTRA_WIDTH = 12;
constexpr int32_t DATABASE_PICTURE_EXTRA_HEIGHT = 28;
// The text resource naming the reference book's page on the viewer.
constexpr int32_t DATABASE_VIEWER_BOOK_TOPIC_TEXT = 0x4001D;

class DatabasePictureWindow : public GameWindow {
public:
    // A window titled title over the picture of resource index + 1: first
    // 500 by 300 pixels at ((screen width - 300) / 2, (screen height - 200) /
    // 2), not sizeable, with a border and a system button. When the picture
    // loads the window stands centred on the screen around it (left = (screen
    // width - picture width) / 2, right = left + width + 12, and the same
    // with the height and 28); otherwise an error box says why ("Could not
    // allocate for this PCX object." or "Invalid resource number for this
    // picture.") and the window keeps its first place and size, empty.
    DatabasePictureWindow(int32_t index, const char* title);
    // Deletes the picture.
    ~DatabasePictureWindow() override;
    DatabasePictureWindow(const DatabasePictureWindow&) = delete;
    DatabasePictureWindow& operator=(const DatabasePictureWindow&) = delete;

    // Esc has asked for the window's close (the base's, at the head of the
    // queue). The global keys first (FilterGlobalKeys). Coming to the front (-204)
    // sets the reference book's topic from text 0x4001D. After the window's
    // own handling of -204, -203 and -202, a loaded picture is drawn into
    // each screen area of the window, 7 pixels in from its left edge with its
    // bottom row 5 pixels above the window's bottom edge.
    int32_t WindowEvent(UI_MESSAGE* event) override;

    // True when the picture exists and loaded.
    bool PictureLoaded() const;

    uint32_t resourceNumber;
    PcxPicture* picture = nullptr;   // owned; null when it could not be made
};
