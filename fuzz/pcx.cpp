// pcx.cpp: fuzz target of a PCX picture entry (PcxPicture::LoadFromBlock,
// the decoder behind PcxPicture::Load once the entry is borrowed): the header
// checks, the palette and the run-length rows, all inside the entry's bytes.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/ResourceLoader.h"
#include "fuzz/FuzzTarget.h"
#include "windows/PcxPicture.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    fuzz::UseSampleResources();
    for (int32_t resource : {0x90010, 0x90011, 0x9000E}) {
        const int32_t size = TheResourceLoader->BlockSize(resource);
        const char* block = size > 0 ? TheResourceLoader->Get(resource) : nullptr;
        if (block == nullptr)
            continue;
        seeds.Add("picture" + std::to_string(resource & 0xFF), std::string(block, static_cast<size_t>(size)));
        TheResourceLoader->Free(resource);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bitmaps are memory bitmaps: the graphics library without a display.
    static const bool started = [] {
        if (system_driver == nullptr)
            install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        return true;
    }();
    (void)started;
    // A block of exactly the input's size, so that a read past it is seen.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(block.get(), data, size);
    fuzz::Guarded([&] {
        PcxPicture picture;
        picture.LoadFromBlock(block.get(), static_cast<int32_t>(size), 0);
        PcxPicture startUp;
        startUp.LoadFromBlock(block.get(), static_cast<int32_t>(size), 1);
    });
    return 0;
}
