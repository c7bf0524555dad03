// PcxPicture.cpp: decoding a PCX resource entry, the title picture with its
// fades and wait, and the clipped drawing of a picture.
#include "windows/PcxPicture.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "bridge/sndlink.h"
#include "core/ResourceLoader.h"
#include "core/ScreenRefresh.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/IdleSignal.h"
#include "widgets/KeyInput.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WIDGET.h"
#include "windows/DamagedFileReport.h"
#include "windows/FadePalette.h"
#include "windows/Interface.h"
#include "windows/WindowsCalls.h"

namespace pcx_picture {

// Header fields (offsets in bytes).
constexpr uint8_t PCX_MANUFACTURER = 10;
constexpr size_t BITS_PER_PIXEL_AT = 3;
constexpr size_t XMIN_AT = 4;
constexpr size_t YMIN_AT = 6;
constexpr size_t XMAX_AT = 8;
constexpr size_t YMAX_AT = 10;
constexpr size_t PLANES_AT = 65;
constexpr size_t BYTES_PER_LINE_AT = 66;

constexpr uint8_t RUN_MARK = 0xC0;     // both top bits: a run
constexpr uint8_t RUN_LENGTH = 0x3F;

constexpr int32_t PALETTE_ENTRIES = 256;

constexpr int32_t FADE_DELAY = 10;     // passed to the fades, which take no pause

// A resource number's low word: the entry's index in its resource file.
constexpr uint32_t RESOURCE_INDEX_MASK = 0xFFFF;

constexpr int32_t MILLISECONDS_PER_SECOND = 1000;
constexpr std::chrono::milliseconds WAIT_SLICE{10};

uint16_t ReadWord(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// One second, cut short when a key waits (the caller looks at it then).
void SleepOneSecond()
{
    const uint32_t start = platform::MilliClock();
    int32_t shifts = 0;
    while (platform::MilliClock() - start < static_cast<uint32_t>(MILLISECONDS_PER_SECOND)) {
        if (KeyWaiting(shifts) != 0)
            return;
        // The title stands shown and waits for a key: a scripted run that
        // asks whether the program is idle gets its answer here.
        IdleSignal::NothingWaiting();
        IdleSignal::ScreenShown();
        std::this_thread::sleep_for(WAIT_SLICE);
    }
}

void WaitOneSecond()
{
    if (WindowsCallsSeam().Get().waitTitleSecond != nullptr)
        WindowsCallsSeam().Get().waitTitleSecond();
    else
        SleepOneSecond();
}

bool KeyPressed()
{
    int32_t shifts = 0;
    return KeyWaiting(shifts) != 0 || platform::ConsoleReadKey() != platform::NO_KEY;
}

void BuildSoundManager()
{
    sndlink::build_sound_manager();
}

// Why the picture that Load left with status 3 to 7 was refused; empty
// when nothing is wrong with the entry (the graphics library not started).
std::string RefusalCause(const PcxPicture& picture)
{
    switch (picture.status) {
    case PCX_NOT_PCX:
        return "not a PCX picture, or cut short";
    case PCX_DEPTH_REFUSED:
        return "depth " + std::to_string(picture.depth) + ", below 2 bits a pixel";
    case PCX_LINE_TOO_SHORT:
        return std::to_string(picture.bytesPerLine) + " bytes a line, too few for its " +
               std::to_string(picture.width) + " pixels";
    case PCX_LINE_ODD:
        return std::to_string(picture.bytesPerLine) + " bytes a line for its " + std::to_string(picture.width) +
               " pixels, an odd count beyond them (a line is padded to an even count)";
    case PCX_NO_BITMAP: {
        // The sides from the header: one of 65536 does not fit the width.
        const int32_t sideX = ReadWord(&picture.header[XMAX_AT]) - ReadWord(&picture.header[XMIN_AT]) + 1;
        const int32_t sideY = ReadWord(&picture.header[YMAX_AT]) - ReadWord(&picture.header[YMIN_AT]) + 1;
        const std::string sides = std::to_string(sideX) + " x " + std::to_string(sideY) + " pixels";
        if (sideX > PCX_LARGEST_SIDE || sideY > PCX_LARGEST_SIDE)
            return sides + ", more than " + std::to_string(PCX_LARGEST_SIDE) + " a side";
        if (system_driver == nullptr)
            return std::string();
        return "no memory for " + sides;
    }
    default:
        return std::string();
    }
}

// Names the resource file and the entry of a title picture that was refused,
// and why; a missing entry (status 2) is no damage and is not reported.
void ReportRefusedTitle(int32_t resource, const PcxPicture& picture)
{
    const std::string cause = RefusalCause(picture);
    if (cause.empty())
        return;
    const std::string file = TheResourceLoader != nullptr ? TheResourceLoader->FilePathOf(resource) : "";
    const auto entry = static_cast<uint32_t>(resource) & RESOURCE_INDEX_MASK;
    ReportDamagedFile("PcxPicture: " + file + ": entry " + std::to_string(entry) + ": " + cause);
}

}  // namespace pcx_picture

PcxPicture::~PcxPicture()
{
    ForgetBitmap();
}

void PcxPicture::ForgetBitmap()
{
    if (bitmap != nullptr)
        destroy_bitmap(bitmap);
    bitmap = nullptr;
}

void PcxPicture::Load(int32_t resource, uint8_t useStartupPalette)
{
    ForgetBitmap();
    // The presence test first: asking Get for an entry that is not there can
    // end the program (an index beyond a sound file's table).
    const int32_t size = TheResourceLoader != nullptr ? TheResourceLoader->BlockSize(resource) : 0;
    if (size <= 0) {
        status = PCX_MISSING;
        return;
    }
    const char* block = TheResourceLoader->Get(resource);
    if (block == nullptr) {
        status = PCX_MISSING;
        return;
    }
    LoadFromBlock(reinterpret_cast<const uint8_t*>(block), size, useStartupPalette);
    TheResourceLoader->Free(resource);
}

void PcxPicture::LoadFromBlock(const uint8_t* block, int32_t size, uint8_t useStartupPalette)
{
    ForgetBitmap();
    if (block == nullptr || size < PCX_HEADER_BYTES) {
        status = PCX_NOT_PCX;
        return;
    }
    std::memcpy(header.data(), block, header.size());
    if (header[0] != pcx_picture::PCX_MANUFACTURER) {
        status = PCX_NOT_PCX;
        return;
    }

    const uint8_t bitsPerPixel = header[pcx_picture::BITS_PER_PIXEL_AT];
    const uint8_t planes = header[pcx_picture::PLANES_AT];
    depth = bitsPerPixel == 1 ? planes : bitsPerPixel;
    if (depth < 2) {
        status = PCX_DEPTH_REFUSED;
        return;
    }
    colourCount = depth == 8 ? 256 : 16;
    packed = colourCount == 16 && bitsPerPixel == 4 && planes == 1 ? 1 : 0;

    // The run-length data lies between the header and the palette.
    const uint8_t* dataEnd = block + size;
    if (colourCount == 256) {
        if (size < PCX_HEADER_BYTES + PCX_PALETTE_BYTES) {
            status = PCX_NOT_PCX;
            return;
        }
        dataEnd -= PCX_PALETTE_BYTES;
    }

    const int32_t pictureWidth = pcx_picture::ReadWord(&header[pcx_picture::XMAX_AT]) - pcx_picture::ReadWord(&header[pcx_picture::XMIN_AT]) + 1;
    const int32_t pictureHeight = pcx_picture::ReadWord(&header[pcx_picture::YMAX_AT]) - pcx_picture::ReadWord(&header[pcx_picture::YMIN_AT]) + 1;
    if (pictureWidth < 1 || pictureHeight < 1) {
        status = PCX_NOT_PCX;
        return;
    }

    if (colourCount == 256) {
        if (useStartupPalette != 0) {
            palette = gStartupPalette;
        } else {
            const uint8_t* triples = dataEnd;
            for (int32_t i = 0; i < pcx_picture::PALETTE_ENTRIES; ++i) {
                for (int32_t c = 0; c < 3; ++c)
                    palette[i * 4 + c] = triples[i * 3 + c];
                palette[i * 4 + 3] = 0;
            }
            fg_palette_to_vga(palette.data());
        }
    }

    width = static_cast<uint16_t>(pictureWidth);
    height = static_cast<uint16_t>(pictureHeight);
    bytesPerLine = pcx_picture::ReadWord(&header[pcx_picture::BYTES_PER_LINE_AT]);
    // Bitmaps are made by the graphics library, which must have started.
    if (pictureWidth > PCX_LARGEST_SIDE || pictureHeight > PCX_LARGEST_SIDE || system_driver == nullptr) {
        status = PCX_NO_BITMAP;
        return;
    }
    // Lines too short for the width decode to nothing the picture means.
    const int32_t widthBytes = (pictureWidth * bitsPerPixel + 7) / 8;
    if (bytesPerLine < widthBytes) {
        status = PCX_LINE_TOO_SHORT;
        return;
    }
    // A line is padded to an even count of bytes: an odd count beyond the
    // width's is a damaged header, and rows read at its length would be
    // drawn as skewed stripes.
    if (bytesPerLine > widthBytes && bytesPerLine % 2 != 0) {
        status = PCX_LINE_ODD;
        return;
    }
    bitmap = create_bitmap_ex(8, pictureWidth, pictureHeight);
    if (bitmap == nullptr) {
        status = PCX_NO_BITMAP;
        return;
    }
    clear_to_color(bitmap, 0);
    DecodeRows(block + PCX_HEADER_BYTES, dataEnd);
    status = PCX_LOADED;
}

// Each row decodes bytesPerLine bytes; those beyond the width are dropped,
// and so is the rest of a run that passes the row's end.
void PcxPicture::DecodeRows(const uint8_t* data, const uint8_t* end)
{
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = bitmap->line[y];
        int32_t x = 0;
        while (x < bytesPerLine) {
            if (data >= end)
                return;   // the rest stays cleared
            const uint8_t b = *data++;
            int32_t count = 1;
            uint8_t value = b;
            if ((b & pcx_picture::RUN_MARK) == pcx_picture::RUN_MARK) {
                if (data >= end)
                    return;
                count = b & pcx_picture::RUN_LENGTH;
                value = *data++;
            }
            if (x < width) {
                const int32_t drawn = std::min(count, width - x);
                std::memset(row + x, value, static_cast<size_t>(drawn));
            }
            x += count;
        }
    }
}

bool PcxPicture::ShowTitle(int16_t x, int16_t y, int32_t seconds, uint8_t flags, void (*whileShown)())
{
    BITMAP* page = fg_get_draw_page();
    const bool shown = bitmap != nullptr && page != nullptr;
    if (shown) {
        const std::array<uint8_t, 1024> black{};
        SetScreenPalette(black.data());
        blit(bitmap, page, 0, 0, x, y, width, height);
        fg_set_full_refresh();
        fg_refresh_screen();
        if ((flags & PCX_FADE_IN) != 0)
            FadePalette(palette.data(), pcx_picture::FADE_DELAY, FADE_IN_AND_SET);
    }
    DropWaitingKeys();

    if (whileShown != nullptr) {
        const uint32_t start = platform::MilliClock();
        whileShown();
        seconds -= static_cast<int32_t>((platform::MilliClock() - start) / pcx_picture::MILLISECONDS_PER_SECOND);
    }
    bool pressed = false;
    for (int32_t left = seconds; left > 0; --left) {
        if (pcx_picture::KeyPressed()) {
            pressed = true;
            break;
        }
        pcx_picture::WaitOneSecond();
    }
    if (!pressed)
        pressed = pcx_picture::KeyPressed();

    if (shown && (flags & PCX_FADE_OUT) != 0)
        FadePalette(palette.data(), pcx_picture::FADE_DELAY, FADE_OUT);
    return pressed;
}

bool PcxPicture::ShowTitle(int16_t x, int16_t y, int32_t seconds, uint8_t flags, uint8_t buildSound)
{
    return ShowTitle(x, y, seconds, flags, buildSound != 0 ? &pcx_picture::BuildSoundManager : nullptr);
}

void PcxPicture::DrawClipped(int16_t x, int16_t y, const UI_RECT& clip)
{
    BITMAP* page = fg_get_draw_page();
    if (bitmap == nullptr || page == nullptr)
        return;
    // The picture's place in page rows.
    const int32_t left = x;
    const int32_t bottom = page->h - 1 - y;
    const int32_t top = bottom - height + 1;
    const int32_t right = left + width - 1;
    const int32_t cutLeft = std::max({left, clip.left, 0});
    const int32_t cutTop = std::max({top, clip.top, 0});
    const int32_t cutRight = std::min({right, clip.right, page->w - 1});
    const int32_t cutBottom = std::min({bottom, clip.bottom, page->h - 1});
    if (cutLeft > cutRight || cutTop > cutBottom)
        return;
    SetScreenPalette(palette.data());
    blit(bitmap, page, cutLeft - left, cutTop - top, cutLeft, cutTop, cutRight - cutLeft + 1,
         cutBottom - cutTop + 1);
    fg_set_full_refresh();
    fg_refresh_screen();
}

void ShowTitlePicture(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                      void (*whileShown)())
{
    PcxPicture picture;
    picture.Load(resource, 0);
    if (picture.status != PCX_LOADED) {
        pcx_picture::ReportRefusedTitle(resource, picture);
        if (whileShown != nullptr)
            whileShown();
        return;
    }
    picture.ShowTitle(static_cast<int16_t>(x), static_cast<int16_t>(y), waitSeconds, flags, whileShown);
}

void PcxPicture::DrawInWindow(UI_WIDGET& window, int32_t leftInset, int32_t bottomInset)
{
    UI_SCREEN* const screen = window.screen;
    auto* const areas = dynamic_cast<UI_CLIP_LIST*>(screen);
    if (areas == nullptr)
        return;
    const UI_RECT& place = window.screenRect;
    const auto x = static_cast<int16_t>(place.left + leftInset);
    const auto y = static_cast<int16_t>(fg_page_height() - 1 - (place.bottom - bottomInset));
    screen->HoldScreen(window.screenNumber, 0, 0, screen->width - 1, screen->height - 1);
    for (const UI_CLIP_RECT* area = areas->First(); area != nullptr; area = area->Next()) {
        UI_RECT piece;
        if (area->screenNumber == window.screenNumber && IntersectRects(area->region, place, piece))
            DrawClipped(x, y, piece);
    }
    screen->ReleaseScreen(window.screenNumber);
}
