// FadePalette.cpp: the palette fades and the setting of the screen's palette.
#include "windows/FadePalette.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/ScreenRefresh.h"
#include "widgets/GraphicsSetup.h"

namespace fade_palette {

// Moves the screen's palette gradually between black and a given palette. A fade steps its own
// working copy and shows it after each step, so the caller's palette is changed only by the
// conversion to 6-bit form. That conversion comes first because both the stepping and the screen
// setter work in 6-bit units.
constexpr int32_t ENTRIES = 256;
constexpr int32_t ENTRY_BYTES = 4;
constexpr uint8_t LARGEST_COMPONENT = 63;   // 6-bit form

void RepaintWith(const uint8_t* palette)
{
    SetScreenPalette(palette);
    fg_set_full_refresh();
    fg_refresh_screen();
}

}  // namespace fade_palette

void SetScreenPalette(const uint8_t* palette)
{
    PALETTE colours;
    for (int32_t i = 0; i < fade_palette::ENTRIES; ++i) {
        const uint8_t* entry = palette + i * fade_palette::ENTRY_BYTES;
        // The library indexes a 64-entry table with each component.
        colours[i] = RGB{std::min(entry[0], fade_palette::LARGEST_COMPONENT), std::min(entry[1], fade_palette::LARGEST_COMPONENT),
                         std::min(entry[2], fade_palette::LARGEST_COMPONENT), 0};
    }
    set_palette(colours);
}

void StepFade(uint8_t* working, const uint8_t* target, uint8_t mode)
{
    for (int32_t i = 0; i < fade_palette::ENTRIES; ++i) {
        for (int32_t c = 0; c < 3; ++c) {
            uint8_t& component = working[i * fade_palette::ENTRY_BYTES + c];
            if (mode == FADE_OUT) {
                // Without this test an unsigned component at 0 would wrap to 255.
                if (component != 0)
                    --component;
            } else if (component < std::min(target[i * fade_palette::ENTRY_BYTES + c], fade_palette::LARGEST_COMPONENT)) {
                // Components arrive at different times: from black, a target of 20 is met after 20
                // steps and then holds for the other 43.
                ++component;
            }
        }
    }
}

void FadePalette(uint8_t* palette, int32_t /*delay*/, uint8_t mode)
{
    if (palette == nullptr)
        return;
    fg_palette_to_vga(palette);
    std::array<uint8_t, fade_palette::ENTRIES * fade_palette::ENTRY_BYTES> working{};
    // For a fade in, the copy stays zeroed, which is the black it starts from.
    if (mode == FADE_OUT)
        std::memcpy(working.data(), palette, working.size());
    SetScreenPalette(working.data());
    for (int32_t step = 0; step < FADE_STEPS; ++step) {
        StepFade(working.data(), palette, mode);
        fade_palette::RepaintWith(working.data());
    }
    if (mode == FADE_IN_AND_SET)
        fade_palette::RepaintWith(palette);
}
