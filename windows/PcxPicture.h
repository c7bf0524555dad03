// PcxPicture.h: PcxPicture, a PCX picture taken from a resource entry and
// decoded into a memory bitmap with its palette, shown as a title between
// two palette fades or drawn clipped to a rectangle of the draw page; and the
// title picture of start-up behind the start-up calls
// (simulation/SimulationCalls.h). The fades themselves are FadePalette.h's.
#pragma once

#include <array>
#include <cstdint>

#include "widgets/UI_MESSAGE.h"

class UI_WIDGET;

struct BITMAP;

// Load status codes.
constexpr uint8_t PCX_LOADED = 0;
constexpr uint8_t PCX_MISSING = 2;          // no such resource entry
constexpr uint8_t PCX_NO_BITMAP = 3;        // the bitmap could not be made
constexpr uint8_t PCX_NOT_PCX = 4;          // not a PCX picture, or cut short
constexpr uint8_t PCX_DEPTH_REFUSED = 5;    // depth 0 or 1
constexpr uint8_t PCX_LINE_TOO_SHORT = 6;   // bytes per line too few for the width
constexpr uint8_t PCX_LINE_ODD = 7;         // bytes per line odd and above the width

// Bytes of the PCX header, and of the 256-colour palette at the entry's end.
constexpr int32_t PCX_HEADER_BYTES = 128;
constexpr int32_t PCX_PALETTE_BYTES = 768;
// The largest picture side made, in pixels; a larger one is status 3.
constexpr int32_t PCX_LARGEST_SIDE = 4096;

// ShowTitle's flags.
constexpr uint8_t PCX_FADE_IN = 0x01;
constexpr uint8_t PCX_FADE_OUT = 0x10;

class PcxPicture {
public:
    PcxPicture() = default;
    // Destroys the bitmap.
    ~PcxPicture();
    PcxPicture(const PcxPicture&) = delete;
    PcxPicture& operator=(const PcxPicture&) = delete;

    // Decodes the resource entry into the picture and sets status. The entry
    // is asked for only when the presence test (ResourceLoader::BlockSize)
    // finds it; no resource loader, or no entry, is status 2. The entry goes
    // back to the loader before this returns.
    void Load(int32_t resource, uint8_t useStartupPalette);

    // Decodes an entry of size bytes (as Load does after borrowing it) and
    // sets status. Nothing outside the size bytes is read:
    //   - under 128 bytes, a first byte other than 10, a width or height
    //     below 1, or a 256-colour entry too short to hold the 768-byte
    //     palette after its header: status 4;
    //   - depth (bits per pixel, or the plane count when that is 1) below 2:
    //     status 5;
    //   - bytes per line (of a plane) too few to hold the width at its bits
    //     a pixel: status 6 (0 of them gave a picture of nothing but black);
    //   - bytes per line odd and more than the width needs: status 7 (a line
    //     is padded to an even count; rows read at such a length would be
    //     drawn as skewed stripes). An odd count the width fills is taken;
    //   - a side over PCX_LARGEST_SIDE, a bitmap the library cannot make, or
    //     the graphics library not started: status 3.
    // The palette of a 256-colour picture is the entry's last 768 bytes in
    // 6-bit form, or gStartupPalette when useStartupPalette is non-zero; a
    // 16-colour picture keeps the palette it had. The run-length data starts
    // at byte 128 and ends at the palette (the entry's end for 16 colours);
    // data that ends early leaves the rest of the picture cleared.
    void LoadFromBlock(const uint8_t* block, int32_t size, uint8_t useStartupPalette);

    // Shows the picture at (x, y) (pixels, rows from the top of the draw
    // page) on a black palette, fades it in with PCX_FADE_IN, clears the key
    // buffer, runs whileShown (when given) and takes the whole seconds it
    // took off the wait, waits up to the remaining seconds one at a time
    // (each second a test's wait when it installs one:
    // WindowsCalls::waitTitleSecond) until a key (the console's or the
    // keyboard's) is pressed, and fades it out with PCX_FADE_OUT. Answers whether a key was pressed. Without a
    // bitmap or a draw page nothing is shown; whileShown still runs.
    bool ShowTitle(int16_t x, int16_t y, int32_t seconds, uint8_t flags, void (*whileShown)());
    // The same, building the sound manager while shown when buildSound is
    // non-zero.
    bool ShowTitle(int16_t x, int16_t y, int32_t seconds, uint8_t flags, uint8_t buildSound);

    // Sets the picture's palette and copies the part of the picture placed
    // with its left edge at column x and its bottom row at y (counted up from
    // the bottom of the draw page) that lies inside clip (page rows, both
    // ends inclusive) to the draw page, then refreshes the screen. Nothing
    // when the two do not overlap, or without a bitmap or a draw page.
    void DrawClipped(int16_t x, int16_t y, const UI_RECT& clip);

    // Draws the picture into a window on the screen, leftInset pixels right
    // of its left edge and with its bottom row bottomInset pixels above its
    // bottom edge, into every screen area the display keeps of the window,
    // cut to the window; the whole screen is held meanwhile. Nothing when
    // the display keeps no areas.
    void DrawInWindow(UI_WIDGET& window, int32_t leftInset, int32_t bottomInset);

    std::array<uint8_t, PCX_HEADER_BYTES> header{};
    BITMAP* bitmap = nullptr;   // 8 bits a pixel, owned
    uint16_t width = 0;         // pixels
    uint16_t height = 0;
    uint16_t bytesPerLine = 0;
    uint16_t depth = 0;         // bits a pixel
    uint16_t colourCount = 0;   // 16 or 256
    uint16_t packed = 0;        // 1 for 4 bits a pixel in one plane (16 colours only)
    // 256 entries of red, green, blue and a fourth byte; 6-bit once converted.
    std::array<uint8_t, 1024> palette{};
    uint8_t status = PCX_MISSING;

private:
    void ForgetBitmap();
    // Needs: bitmap made and cleared; data..end the run-length data.
    void DecodeRows(const uint8_t* data, const uint8_t* end);
};

// The start-up title picture (SimulationCalls::showTitlePicture): loads the
// resource with its own palette and shows it with ShowTitle; whileShown runs
// whether the picture loaded or not. An entry refused for its damage (status
// 3 to 5) is reported with its file, its index and the cause ("PcxPicture:
// <file>: entry <index>: <cause>"): in an error box once the desktop exists,
// else on standard output. A missing entry is not reported.
void ShowTitlePicture(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                      void (*whileShown)());
