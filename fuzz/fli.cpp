// fli.cpp: fuzz target of an animation file (FliAnimation, the reader behind
// the title animation and the animation windows): the file is opened and
// every frame decoded to its end or its first damaged frame.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "windows/FliAnimation.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("title", fuzz::ReadFile(fuzz::DataDir() + "/INTRO/t3title.ani"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The frames are memory bitmaps: the graphics library without a display.
    static const bool started = [] {
        if (system_driver == nullptr)
            install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        return true;
    }();
    (void)started;
    const std::string path = fuzz::WorkDir() + "/input.fli";
    if (!fuzz::WriteFile(path, fuzz::Bytes(data, size)))
        return 0;
    fuzz::Guarded([&] {
        FliAnimation animation;
        if (!animation.Open(path))
            return;
        while (animation.NextFrame() == FLI_FRAME_READ) {
        }
    });
    return 0;
}
