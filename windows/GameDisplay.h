// GameDisplay.h: GameDisplay, the program's display: the fg display with a
// colour-mapped picture operation, a full-size back buffer (the fg layer's
// third page) that window drawing can be turned into and copied back from in
// bands, and the two device images (mouse pointer, text cursor) kept on the
// fg overlay pages, which the screen refresh lays over the picture. The
// Interface makes the one instance (UI_WIDGET::screen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"

struct BITMAP;

// The colour of a device image that is not drawn: the overlay pages' own
// see-through colour, so that what an image leaves out stays see-through.
constexpr uint8_t DEVICE_IMAGE_KEY = FG_OVERLAY_TRANSPARENT;
// Rows of the back buffer copied to the screen at a time.
constexpr int32_t REFRESH_BAND_ROWS = 30;
// Bytes of a palette given to the display: 256 entries of red, green, blue, 0.
constexpr size_t DISPLAY_PALETTE_BYTES = 1024;

class GameDisplay : public UI_FG_DISPLAY {
public:
    // Opens the mode through the fg display. When the mode is refused, `ready`
    // stays 0 and nothing else is made. Otherwise: a cleared back buffer of
    // screen size becomes the fg third page (drawing stays on the screen's
    // page), the palette (1024 bytes, 0-255 components; null: black) is
    // copied, converted to 6-bit components and set, the clip rectangle is the
    // whole screen and the checker fill pattern's rows are 0x5555AAAA.
    GameDisplay(uint16_t videoMode, const uint8_t* palette);
    // Hands drawing back to the screen's page and releases the back buffer.
    // When the graphics library has already closed, the buffer went with it
    // and nothing of the library is called.
    ~GameDisplay() override;

    // Draws a width by height image of one byte a pixel, rows from the top,
    // into the areas of screenNumber (UI_ALL_SCREENS: once, clipped only by
    // the screen and clip). Each byte v other than 0xFF is drawn in the
    // foreground colour of entry v of colourMap (null: the default map); 0xFF
    // is not drawn.
    void DrawPixels(int32_t screenNumber, int32_t left, int32_t top, int32_t width, int32_t height,
                    const uint8_t* pixels, const UI_COLOUR_ENTRY* colourMap, const UI_RECT* clip) override;
    // As above; when marker is the pixels pointer itself every byte is written
    // as it is (0xFF as colour 255) and colourMap is not read.
    void DrawPixels(int32_t screenNumber, int32_t left, int32_t top, int32_t width, int32_t height,
                    const uint8_t* pixels, const UI_COLOUR_ENTRY* colourMap, const UI_RECT* clip,
                    const void* marker);

    // Before and after a drawing: the device images live off the page, so
    // there is nothing to lift; both answer 0.
    int32_t HoldScreen(int32_t screenNumber, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t ReleaseScreen(int32_t screenNumber) override;

    // Moves device image index (UI_OVERLAY_POINTER or UI_OVERLAY_CURSOR) to
    // (left, top). 1 when moved; 0 without an image, while another device
    // call runs, while the images are hidden, or when the place is the same
    // (nothing drawn then).
    int32_t MoveOverlay(int32_t index, int32_t left, int32_t top) override;
    // Gives device image index a new place and image (width by height bytes,
    // rows from the top, colour 14 not drawn; copied). A null image or an
    // empty size takes the image away. 1 when set; 0 while another device call
    // runs or for an index other than the two.
    int32_t SetOverlay(int32_t index, int32_t left, int32_t top, int32_t width, int32_t height,
                       const uint8_t* image) override;

    // Counted show and hide of the device images. HideDevice lowers the count
    // and at -1 keeps area (cut to the screen) as the visible area and takes
    // the image of index off the screen; ShowDevice raises it and at 0 draws
    // the image of index on its overlay page when it meets the visible area.
    // A show while nothing is hidden only draws the image again.
    void ShowDevice(int32_t index);
    void HideDevice(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Turns drawing into the back buffer, remembering rectangle (screen rows)
    // as the refresh rectangle.
    void RefreshRect(const UI_RECT& rectangle);
    // Turns drawing back to the screen's page and copies the back buffer
    // under every area of screenNumber that meets the clip rectangle to the
    // screen's page, REFRESH_BAND_ROWS rows at a time.
    void RefreshWindowArea(int32_t screenNumber);
    // While drawing goes to the back buffer: draw on the screen's page until
    // EndScreenDraw. Otherwise both do nothing.
    void BeginScreenDraw();
    void EndScreenDraw();

    // Puts a colour block over entries 0 and 1 of the default colour map: two
    // records of ten little-endian 32-bit values (three carried words, fill
    // pattern, foreground and background for 256, 2 and 16 colours). A block
    // shorter than 80 bytes changes nothing and answers false.
    bool SetColourMap(const uint8_t* block, size_t size);

    BITMAP* BackBuffer() const { return backBuffer_; }
    bool DrawingToBackBuffer() const { return drawingToBack_; }
    const UI_RECT& RefreshRectangle() const { return refreshRect_; }   // y-up: top and bottom converted

    // The colours of a picture drawn without a map: entry v gives colour v.
    std::array<UI_COLOUR_ENTRY, 256> defaultColourMap;
    std::array<uint8_t, DISPLAY_PALETTE_BYTES> palette{};
    UI_RECT clipRect{0, 0, 0, 0};
    int32_t hideCount = 0;             // 0 shown, negative while hidden
    UI_RECT visibleArea{0, 0, 0, 0};   // the area of the last hide
    uint8_t deviceBusy = 0;            // 1 while a device image call runs

private:
    // Draws the image of index on its overlay page at its place and has the
    // screen show it.
    void LayDeviceImage(int32_t index);
    // Clears the overlay page of index so the next refresh shows nothing there.
    void LiftDeviceImage(int32_t index);
    static void ReleaseAtLibraryExit();

    BITMAP* backBuffer_ = nullptr;     // the fg third page, owned
    BITMAP* screenTarget_ = nullptr;   // the fg layer's own page that the refresh shows
    bool drawingToBack_ = false;
    UI_RECT refreshRect_{0, 0, 0, 0};
};

// The windows' colour-map loader: GameDisplay::SetColourMap of the program's
// display (UI_WIDGET::screen, when that is a GameDisplay). False without
// such a display or for a block shorter than 80 bytes (nothing changes).
bool SetColourMap(const uint8_t* block, size_t size);
