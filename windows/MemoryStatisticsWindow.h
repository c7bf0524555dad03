// MemoryStatisticsWindow.h: MemoryStatisticsWindow, the "System Memory
// Statistics" window in the bottom right corner of the screen: five figures
// of the memory the program works with, refreshed after every game step
// (Interface::UpdateWindows sends it EVENT_MEMORY_UPDATE). Only a saved
// window layout that holds a type-3 record opens it; the layout writer
// leaves it out, so it has a load and no save. The figures themselves are
// Interface.h's.
#pragma once

#include <cstdint>
#include <istream>

#include "windows/GameWindow.h"

class BitmapButton;
class UI_STRING_FIELD;

// The window's icon picture, the text shown when the icon cannot be made,
// and the book topic set when it comes to the front.
constexpr int32_t MEMORY_STATISTICS_ICON_PICTURE = 0x30001;
constexpr int32_t MEMORY_STATISTICS_NO_ICON_TEXT = 0x7B0049;
constexpr int32_t MEMORY_STATISTICS_BOOK_TOPIC_TEXT = 0x40005;

class MemoryStatisticsWindow : public GameWindow {
public:
    static constexpr int32_t FIELD_COUNT = 5;
    static constexpr int32_t WIDTH = 350;    // pixels
    static constexpr int32_t HEIGHT = 195;

    // 350 by 195 pixels, 353 pixels in from the display's right edge and 198
    // up from its bottom (UI_WIDGET::screen; 640 by 480 without one),
    // bordered and of fixed size, window type 3. Five labelled view-only
    // fields: the bytes available at start, the bytes the interface uses,
    // and " " in the other three until the first refresh. Its icon is a
    // BitmapButton "Memory" of picture 0x30001 at (10, 40); when that
    // picture cannot be had an error box shows text 0x7B0049 and the window
    // goes on without an icon (minimised, it is then a short strip).
    MemoryStatisticsWindow();
    ~MemoryStatisticsWindow() override;
    MemoryStatisticsWindow(const MemoryStatisticsWindow&) = delete;
    MemoryStatisticsWindow& operator=(const MemoryStatisticsWindow&) = delete;

    // The type-3 record of the window layout section, little-endian, after
    // its type word (read by the layout loader):
    //   left, top       i16   the normal rectangle, positions scaled by
    //   width, height   i16   gLayoutScale (sizes as they are)
    //   minimised       u8    1 minimised, anything else not
    //   left, top       i16   the icon's rectangle, positions scaled
    //   width, height   i16
    // A record with the minimised byte 1 stands minimised at the icon's
    // rectangle and restores to its own. Answers false, with the window
    // unchanged, when the stream is bad or ends inside the record.
    bool Load(std::istream& in);

    // While minimised, the window's own handling, and what that leaves
    // unused (UI_KEY_EVENT or UI_CODE_NOT_HANDLED) goes to the main map
    // window. Otherwise every event passes the global keys
    // (FilterGlobalKeys), the activation event makes text 0x40005 the
    // book's topic, and UI_CODE_INITIALIZE and
    // EVENT_MEMORY_UPDATE write the game engine's bytes (the start figure
    // less the interface's) and the largest block (the start figure) into
    // the third and fourth fields. EVENT_MEMORY_UPDATE is answered at once;
    // everything else goes on to the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the window's close (at the head of the queue), unless the
    // window is minimised; the key goes on.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return CloseUnlessMinimised(); }

    // Field n (0 to 4) from the top.
    UI_STRING_FIELD* Field(int32_t n) const;
    BitmapButton* Icon() const { return iconButton_; }

private:
    void AddFigures(int32_t charWidth, int32_t lineHeight);
    void ShowFigures();
    // False when the icon's picture cannot be had.
    bool MakeIcon();

    UI_STRING_FIELD* fields_[FIELD_COUNT] = {};   // client objects of the window
    BitmapButton* iconButton_ = nullptr;          // held as icon, in no list; owned
};
