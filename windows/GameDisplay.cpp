// GameDisplay.cpp: the program's display: pictures through a colour map,
// the back buffer and its banded copy, the device images on the overlay pages.
#include "windows/GameDisplay.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstring>

#include "widgets/DrawingPrimitives.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_WIDGET.h"

namespace game_display {

constexpr uint16_t MODE_FLAG_BIT = 0x8000;

constexpr int32_t PALETTE_ENTRIES = 256;
constexpr int32_t PALETTE_ENTRY_BYTES = 4;
constexpr uint8_t PICTURE_TRANSPARENT = 0xFF;   // the picture byte not drawn in mapped drawing
// Lies outside the byte range 0 to 255, so no picture byte can match it as the key.
constexpr int32_t NO_KEY = -1;                  // every byte drawn
constexpr int32_t CHECKER_PATTERN = 9;          // the display's checker fill
constexpr uint32_t CHECKER_ROW = 0x5555AAAA;    // each of its eight 32-bit rows
constexpr size_t COLOUR_RECORD_BYTES = 40;      // ten 32-bit values

constexpr int32_t COLOUR_RECORDS_SET = 2;       // SetColourMap's entries 0 and 1

// The display whose back buffer goes when the graphics library closes.
GameDisplay* gLibraryExitOwner = nullptr;

// The y-up box of a rectangle in screen rows.
FgBox ToBox(const UI_RECT& r)
{
    // Flips rows, as fg counts them from the bottom. On a page 480 rows high, screen rows 0 to 29
    // become 479 to 450, so top stays the first edge of the box and is its larger number.
    const int32_t last = fg_page_height() - 1;
    return FgBox{r.left, last - r.top, r.right, last - r.bottom};
}

UI_RECT Union(const UI_RECT& a, const UI_RECT& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Little-endian whatever the machine, and free of alignment demands on the block. The bytes are
// widened to unsigned before shifting, so a high byte of 0x80 or more does not overflow a signed
// int; four bytes of 0xFF give -1.
int32_t ReadLong(const uint8_t* bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// Foreground and background are the same colour at every colour depth, so the entry gives value
// whichever of them is read.
UI_COLOUR_ENTRY IdentityEntry(int32_t value)
{
    return UI_COLOUR_ENTRY{{0, 0, 0}, 1, value, value, value, value, value, value};
}

// Every index but the pointer's gives the second page, so callers check ValidIndex first.
int32_t OverlayPage(int32_t index)
{
    return index == UI_OVERLAY_POINTER ? FG_PAGE_OVERLAY1 : FG_PAGE_OVERLAY2;
}

bool ValidIndex(int32_t index)
{
    return index == UI_OVERLAY_POINTER || index == UI_OVERLAY_CURSOR;
}

}  // namespace game_display

// The size comes from the mode without its flag bit 0x8000 (the "-X"
// switch), which would otherwise match no size and give 640 by 480.
GameDisplay::GameDisplay(uint16_t videoMode, const uint8_t* startPalette)
    : UI_FG_DISPLAY(videoMode & ~game_display::MODE_FLAG_BIT)
{
    // Filled before the test of ready, so the default map can be read even when the mode was
    // refused.
    for (int32_t v = 0; v < game_display::PALETTE_ENTRIES; ++v)
        defaultColourMap[v] = game_display::IdentityEntry(v);
    if (ready == 0)
        return;

    // Eight bits a pixel is asked for outright, since the whole display works in palette bytes. If
    // the bitmap cannot be made the display still works: RefreshRect and RefreshWindowArea then do
    // nothing and drawing stays on the screen's page.
    backBuffer_ = create_bitmap_ex(8, width, height);
    if (backBuffer_ != nullptr) {
        clear_to_color(backBuffer_, 0);
        // Read before the third page is set, so it names the screen's own page, and selected again
        // afterwards to keep drawing there.
        screenTarget_ = fg_get_draw_page();
        fg_set_third_page(backBuffer_);
        fg_set_draw_page(screenTarget_);
        game_display::gLibraryExitOwner = this;
        // Allegro calls exit functions without an argument, so the callback finds its display
        // through gLibraryExitOwner, which has to be set by then.
        _add_exit_func(&GameDisplay::ReleaseAtLibraryExit, "GameDisplay");
    }

    if (startPalette != nullptr)
        std::memcpy(palette.data(), startPalette, palette.size());
    // The conversion overwrites its input, so it runs on a copy and palette keeps the 0-255
    // components it was given.
    std::array<uint8_t, DISPLAY_PALETTE_BYTES> converted = palette;
    fg_palette_to_vga(converted.data());
    PALETTE libraryPalette;
    for (int32_t i = 0; i < game_display::PALETTE_ENTRIES; ++i) {
        const uint8_t* entry = converted.data() + i * game_display::PALETTE_ENTRY_BYTES;
        libraryPalette[i] = RGB{entry[0], entry[1], entry[2], 0};
    }
    set_palette(libraryPalette);

    clipRect = UI_RECT{0, 0, width - 1, height - 1};
    // Writes the 32-bit row low byte first, so each group of four pattern bytes reads AA, AA, 55,
    // 55 on any machine.
    for (size_t row = 0; row < patternTable[game_display::CHECKER_PATTERN].size(); row += 4)
        for (size_t b = 0; b < 4; ++b)
            patternTable[game_display::CHECKER_PATTERN][row + b] = static_cast<uint8_t>(game_display::CHECKER_ROW >> (8 * b));
    currentPattern = -1;   // the fg slot is filled again at the next patterned fill
}

GameDisplay::~GameDisplay()
{
    // A null buffer means none was made or ReleaseAtLibraryExit already took it; either way no
    // library call may follow here.
    if (backBuffer_ != nullptr) {
        // fg must let go of the bitmap before it is destroyed, or its third page and perhaps its
        // draw page would point at freed memory. A third page set by someone else is left alone.
        if (fg_get_page(FG_PAGE_THIRD) == backBuffer_) {
            fg_set_third_page(nullptr);
            fg_set_draw_page(screenTarget_);
        }
        destroy_bitmap(backBuffer_);
        backBuffer_ = nullptr;
        _remove_exit_func(&GameDisplay::ReleaseAtLibraryExit);
    }
    if (game_display::gLibraryExitOwner == this)
        game_display::gLibraryExitOwner = nullptr;
}

// The library frees nothing it did not track, and may not be called once it
// has closed: the back buffer goes while it still runs.
void GameDisplay::ReleaseAtLibraryExit()
{
    GameDisplay* owner = game_display::gLibraryExitOwner;
    _remove_exit_func(&GameDisplay::ReleaseAtLibraryExit);
    if (owner == nullptr || owner->backBuffer_ == nullptr)
        return;
    if (fg_get_page(FG_PAGE_THIRD) == owner->backBuffer_) {
        fg_set_third_page(nullptr);
        fg_set_draw_page(owner->screenTarget_);
    }
    destroy_bitmap(owner->backBuffer_);
    // The null tells the destructor that nothing is left to release, and clearing the flag below
    // keeps EndScreenDraw from selecting the destroyed bitmap.
    owner->backBuffer_ = nullptr;
    owner->drawingToBack_ = false;
}

void GameDisplay::DrawPixels(int32_t screenNumber, int32_t left, int32_t top, int32_t imageWidth,
                             int32_t imageHeight, const uint8_t* pixels, const UI_COLOUR_ENTRY* colourMap,
                             const UI_RECT* clip)
{
    // A null marker never counts as the pixels pointer, so this form always draws through a colour
    // map.
    DrawPixels(screenNumber, left, top, imageWidth, imageHeight, pixels, colourMap, clip, nullptr);
}

void GameDisplay::DrawPixels(int32_t screenNumber, int32_t left, int32_t top, int32_t imageWidth,
                             int32_t imageHeight, const uint8_t* pixels, const UI_COLOUR_ENTRY* colourMap,
                             const UI_RECT* clip, const void* marker)
{
    UI_RECT bounds;
    if (pixels == nullptr || imageWidth <= 0 || imageHeight <= 0 ||
        !ClipToScreen(bounds, clip, left, top, left + imageWidth - 1, top + imageHeight - 1))
        return;
    // The marker is only compared as an address; what it points to is not read.
    const bool unmapped = marker != nullptr && marker == pixels;
    // Mapped: each byte's colour, looked up once for the bytes the image
    // holds (a caller's map need only cover those).
    uint8_t colourOf[game_display::PALETTE_ENTRIES];
    if (!unmapped) {
        const UI_COLOUR_ENTRY* map = colourMap != nullptr ? colourMap : defaultColourMap.data();
        bool seen[game_display::PALETTE_ENTRIES] = {};
        // The scan covers the whole image, clipped parts included. Slots of colourOf for bytes the
        // image lacks, and for 0xFF, stay unset; that is harmless because the former never occur
        // and the latter is the key that is not drawn.
        const size_t count = static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t value = pixels[i];
            if (value == game_display::PICTURE_TRANSPARENT || seen[value])
                continue;
            seen[value] = true;
            colourOf[value] = static_cast<uint8_t>(ColourIndex(&map[value], 1));
        }
    }
    // The box spans the unclipped image, so pixels keep their place in it; clipping is left to the
    // piece's box alone. Cutting this box instead would put it out of step with the image's width
    // and height.
    const FgBox image = game_display::ToBox(UI_RECT{left, top, left + imageWidth - 1, top + imageHeight - 1});
    auto drawPiece = [&](const UI_RECT& piece) {
        const FgBox pieceBox = game_display::ToBox(piece);
        fg_write_box_pixels(image, pixels, unmapped ? game_display::NO_KEY : game_display::PICTURE_TRANSPARENT, unmapped ? nullptr : colourOf,
                            &pieceBox);
    };
    HoldScreen(screenNumber, bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (screenNumber == UI_ALL_SCREENS) {
        drawPiece(bounds);
    } else {
        // Only the areas listed under this screen number are touched, so a window covered in part
        // is drawn piece by piece.
        for (const UI_CLIP_RECT* area = First(); area != nullptr; area = area->Next()) {
            UI_RECT piece;
            if (area->screenNumber == screenNumber && IntersectRects(area->region, bounds, piece))
                drawPiece(piece);
        }
    }
    ReleaseScreen(screenNumber);
}

int32_t GameDisplay::HoldScreen(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t GameDisplay::ReleaseScreen(int32_t)
{
    return 0;
}

int32_t GameDisplay::MoveOverlay(int32_t index, int32_t left, int32_t top)
{
    if (!game_display::ValidIndex(index))
        return 0;
    UI_OVERLAY& overlay = overlays[index];
    const UI_RECT old = overlay.region;
    // Any hide still open refuses the move, so the HideDevice below takes the count from 0 to -1
    // and ShowDevice brings it back to 0.
    if (overlay.image == nullptr || deviceBusy != 0 || hideCount != 0 || (old.left == left && old.top == top))
        return 0;
    // While this is 1 a nested MoveOverlay or SetOverlay answers 0 at once; the request is
    // dropped, not kept for later. Each path past this point must set it back to 0.
    deviceBusy = 1;
    // The size comes from the old rectangle: 10 to 25 moved to left 40 gives 40 to 55.
    const UI_RECT moved{left, top, left + old.right - old.left, top + old.bottom - old.top};
    const UI_RECT both = game_display::Union(old, moved);
    // The hide must come before the region changes, because LiftDeviceImage works on the old
    // place. The union makes the visible area cover the new place too, so ShowDevice finds the two
    // meeting.
    HideDevice(index, both.left, both.top, both.right, both.bottom);
    overlay.region = moved;
    ShowDevice(index);
    deviceBusy = 0;
    return 1;
}

int32_t GameDisplay::SetOverlay(int32_t index, int32_t left, int32_t top, int32_t imageWidth,
                                int32_t imageHeight, const uint8_t* image)
{
    if (!game_display::ValidIndex(index) || deviceBusy != 0)
        return 0;
    if (imageWidth <= 0 || imageHeight <= 0)
        image = nullptr;   // nothing to show
    deviceBusy = 1;
    UI_OVERLAY& overlay = overlays[index];
    // Edges are inclusive, so a size of 0 is taken as 1: left 5 with width 0 gives 5 to 5, not a
    // rectangle turned inside out.
    const UI_RECT placed{left, top, left + std::max(imageWidth, 1) - 1, top + std::max(imageHeight, 1) - 1};
    // Without an image the old region shows nothing, so only the new place counts.
    const UI_RECT area = overlay.image != nullptr ? game_display::Union(overlay.region, placed) : placed;
    HideDevice(index, area.left, area.top, area.right, area.bottom);
    overlay.region = placed;
    // Serves here only as the sign that an image is set; LayDeviceImage draws from saved.
    overlay.image = image;
    if (image != nullptr) {
        // The display's own copy: the caller's bytes need not outlive the call.
        overlay.saved.assign(image, image + static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight));
    } else {
        overlay.saved.clear();
    }
    ShowDevice(index);
    deviceBusy = 0;
    return 1;
}

void GameDisplay::ShowDevice(int32_t index)
{
    if (!game_display::ValidIndex(index))
        return;
    // A show without a hide before it redraws and leaves the count at 0: a
    // count above 0 would keep every later hide from taking the image off
    // and every pointer move refused.
    if (hideCount < 0 && ++hideCount != 0)
        return;
    UI_RECT common;
    const UI_OVERLAY& overlay = overlays[index];
    if (overlay.image != nullptr && IntersectRects(overlay.region, visibleArea, common))
        LayDeviceImage(index);
}

void GameDisplay::HideDevice(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The index is tested first, so a wrong one leaves the count alone, just as in ShowDevice, and
    // pairs stay balanced. Only the step from 0 to -1 goes on; nested hides keep the first one's
    // visible area.
    if (!game_display::ValidIndex(index) || --hideCount != -1)
        return;
    visibleArea = UI_RECT{std::max(left, 0), std::max(top, 0), std::min(right, width - 1),
                          std::min(bottom, height - 1)};
    if (overlays[index].image != nullptr)
        LiftDeviceImage(index);
}

void GameDisplay::LayDeviceImage(int32_t index)
{
    const UI_OVERLAY& overlay = overlays[index];
    const FgBox box = game_display::ToBox(overlay.region);
    if (index == UI_OVERLAY_POINTER)
        fg_place_overlay1(box);
    else
        fg_place_overlay2(box);
    // The image is drawn with the overlay page current, and the former page must be back before
    // showNow asks which page is drawn on.
    fg_select_page(game_display::OverlayPage(index));
    fg_put_image_keyed(box, overlay.saved.data(), DEVICE_IMAGE_KEY);
    fg_restore_page();
    // The refresh puts back the old place from the page it shows: only that
    // page may be current when the image is shown at once.
    const bool showNow = fg_get_draw_page() == screenTarget_ || screenTarget_ == nullptr;
    if (index == UI_OVERLAY_POINTER) {
        fg_overlay1_dirty = 1;
        if (showNow)
            fg_show_overlay1(1);
    } else {
        fg_overlay2_dirty = 1;
        if (showNow)
            fg_show_overlay2(1);
    }
}

void GameDisplay::LiftDeviceImage(int32_t index)
{
    // Nothing is drawn on the page after placing it, and nothing is shown at once, so a hide
    // followed by a show asks for one screen update, not two.
    const FgBox box = game_display::ToBox(overlays[index].region);
    if (index == UI_OVERLAY_POINTER) {
        fg_place_overlay1(box);
        fg_overlay1_dirty = 1;
    } else {
        fg_place_overlay2(box);
        fg_overlay2_dirty = 1;
    }
}

void GameDisplay::RefreshRect(const UI_RECT& rectangle)
{
    if (backBuffer_ == nullptr)
        return;
    const int32_t last = height - 1;
    // Only remembered, in y-up rows: with a height of 480, top 10 becomes 469. Drawing is not
    // clipped to it here.
    refreshRect_ = UI_RECT{rectangle.left, last - rectangle.top, rectangle.right, last - rectangle.bottom};
    fg_set_draw_page(backBuffer_);
    drawingToBack_ = true;
}

void GameDisplay::RefreshWindowArea(int32_t screenNumber)
{
    if (backBuffer_ == nullptr)
        return;
    drawingToBack_ = false;
    // Must come before the copying, which would otherwise write the back buffer onto itself.
    fg_set_draw_page(screenTarget_);
    for (const UI_CLIP_RECT* area = First(); area != nullptr; area = area->Next()) {
        UI_RECT piece;
        if (area->screenNumber != screenNumber || !IntersectRects(area->region, clipRect, piece))
            continue;
        // Rows 0 to 69 go as 0-29, 30-59 and 60-69; the last band is cut at the piece's bottom.
        for (int32_t bandTop = piece.top; bandTop <= piece.bottom; bandTop += REFRESH_BAND_ROWS) {
            const int32_t bandBottom = std::min(bandTop + REFRESH_BAND_ROWS - 1, piece.bottom);
            HoldScreen(screenNumber, piece.left, bandTop, piece.right, bandBottom);
            // The buffer is as large as the screen, so each band lands where it was drawn. The
            // target box is y-up, while the position after the bitmap stays in screen rows.
            fg_put_bitmap(game_display::ToBox(UI_RECT{piece.left, bandTop, piece.right, bandBottom}), backBuffer_, 0, piece.left,
                          bandTop, 1);
            ReleaseScreen(screenNumber);
        }
    }
}

void GameDisplay::BeginScreenDraw()
{
    // The flag stays set, which is how EndScreenDraw knows to go back. The pair does not nest: the
    // first EndScreenDraw already returns drawing to the back buffer.
    if (drawingToBack_)
        fg_set_draw_page(screenTarget_);
}

void GameDisplay::EndScreenDraw()
{
    if (drawingToBack_)
        fg_set_draw_page(backBuffer_);
}

bool GameDisplay::SetColourMap(const uint8_t* block, size_t size)
{
    // Tested before anything is written, so both entries change or neither does; bytes past the
    // first 80 are ignored.
    if (block == nullptr || size < game_display::COLOUR_RECORD_BYTES * game_display::COLOUR_RECORDS_SET)
        return false;
    for (int32_t e = 0; e < game_display::COLOUR_RECORDS_SET; ++e) {
        const uint8_t* record = block + e * game_display::COLOUR_RECORD_BYTES;
        int32_t values[10];
        for (int32_t i = 0; i < 10; ++i)
            values[i] = game_display::ReadLong(record + 4 * i);
        // Value i of record e sits at byte 40 * e + 4 * i, so the second record's fill pattern is
        // read from byte 52.
        defaultColourMap[e] = UI_COLOUR_ENTRY{{values[0], values[1], values[2]}, values[3], values[4], values[5],
                                              values[6], values[7], values[8], values[9]};
    }
    return true;
}

bool SetColourMap(const uint8_t* block, size_t size)
{
    // The cast gives null for no display as well as for one of another class, and both answer
    // false.
    auto* const display = dynamic_cast<GameDisplay*>(UI_WIDGET::screen);
    return display != nullptr && display->SetColourMap(block, size);
}
