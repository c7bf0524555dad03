// ReferencePicture.h: a 640 by 480 page drawn by the program's display
// compared, pixel for pixel, with a checked-in reference picture
// tests/windows/reference/<name>.pcx (colour indices compared, the palette
// ignored). On a mismatch the test fails and the picture drawn is kept as
// mismatch/<name>-drawn.pcx in the test's folder, to be looked at and, when
// right, checked in; with TESSARN_UPDATE_REFERENCE=1 the picture drawn
// replaces the reference.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Fails the test unless page matches the reference picture of that name.
inline void ExpectMatchesReferencePicture(BITMAP* page, const std::string& name)
{
    ASSERT_NE(page, nullptr);
    // A grey ramp: it only makes the picture viewable.
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) {
        const auto v = static_cast<unsigned char>(i / 4);
        palette[i].r = palette[i].g = palette[i].b = v;
    }
    const std::string reference = std::string(TESSARN_SOURCE_DIR) + "/tests/windows/reference/" + name + ".pcx";
    const char* update = std::getenv("TESSARN_UPDATE_REFERENCE");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_EQ(save_pcx(reference.c_str(), page, palette), 0);
        std::printf("reference written: %s\n", reference.c_str());
        return;
    }

    PALETTE read;
    BITMAP* expected = load_pcx(reference.c_str(), read);
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference;
    const bool sameSize = expected->w == page->w && expected->h == page->h && bitmap_color_depth(expected) == 8;
    int32_t differing = 0;
    if (sameSize)
        for (int32_t y = 0; y < page->h; ++y)
            for (int32_t x = 0; x < page->w; ++x)
                differing += getpixel(page, x, y) != getpixel(expected, x, y);
    destroy_bitmap(expected);
    if (!sameSize || differing != 0) {
        std::filesystem::create_directories("mismatch");
        const std::string drawn = "mismatch/" + name + "-drawn.pcx";
        save_pcx(drawn.c_str(), page, palette);
        ADD_FAILURE() << (sameSize ? std::to_string(differing) + " pixels differ from " : "another size than ")
                      << reference << "; the picture drawn is " << std::filesystem::absolute(drawn).string();
    }
}
