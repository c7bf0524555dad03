// bitmapbutton.cpp: fuzz target of a button picture (BitmapButton, the
// minimised windows' icons made by MakeMinimisedIcon): the input is the
// picture block, the one block of a resource file read through a resource
// loader as the program reads it. A picture the button takes is read whole,
// as the screen reads it when the icon is drawn.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/PictureBlock.h"
#include "widgets/UI_WINDOW.h"
#include "windows/BitmapButton.h"
#include "windows/WindowSetup.h"

namespace {

constexpr uint16_t PICTURE_FILE = 0x7B1C;
constexpr uint16_t PICTURE_BLOCK = 1;
constexpr uint16_t ICON_FILE = 3;   // the sample icons

// The folder of the picture file and the INI naming it, made once; empty
// when the INI cannot be written.
std::string PictureFolder()
{
    const std::string folder = fuzz::WorkDir() + "/pictures";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!fuzz::WriteFile(fuzz::WorkDir() + "/pictures.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + folder + "\n"))
        return {};
    return folder;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    fuzz::UseSampleResources();
    ResourceLoader& loader = *TheResourceLoader;
    int32_t added = 0;
    for (uint16_t index = 0; index < 64 && added < 3; ++index) {
        const int32_t number = int32_t{ICON_FILE} << 16 | index;
        const int32_t size = loader.BlockSize(number);
        if (size < PICTURE_HEAD_BYTES)
            continue;
        const char* block = loader.Get(number);
        if (block == nullptr)
            continue;
        seeds.Add("icon" + std::to_string(index), std::string(block, static_cast<size_t>(size)));
        loader.Free(number);
        ++added;
    }
    seeds.Add("one-pixel", PictureBlock(1, 1));
    seeds.Add("pixels-short", PictureBlock(4, 3).substr(0, PICTURE_HEAD_BYTES + 5));
    seeds.Add("head-only", PictureBlock(0, 0));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = PictureFolder();
    ResourceWriter writer(PICTURE_FILE);
    writer.AddBlock(PICTURE_BLOCK, fuzz::Bytes(data, size));
    if (folder.empty() || !writer.WriteFile(folder + "/PICTURE.RES"))
        return 0;
    fuzz::Guarded([&] {
        ConfigurationFileIO ini((fuzz::WorkDir() + "/pictures.ini").c_str());
        ResourceLoader loader(ini);
        ResourceLoader* const previous = TheResourceLoader;
        TheResourceLoader = &loader;
        {
            UI_WINDOW window(0, 0, 40, 10, 0);
            BitmapButton* icon = MakeMinimisedIcon(&window, "Icon", int32_t{PICTURE_FILE} << 16 | PICTURE_BLOCK);
            if (icon != nullptr) {
                uint32_t sum = 0;
                const size_t pixels = static_cast<size_t>(icon->bitmapWidth) * static_cast<size_t>(icon->bitmapHeight);
                for (size_t i = 0; i < pixels; ++i)
                    sum += icon->bitmapArray[i];
                volatile uint32_t kept = sum;
                (void)kept;
                // As the program's windows do: the window's own icon goes with it.
                window.icon = nullptr;
                delete icon;
            }
        }
        TheResourceLoader = previous;
    });
    return 0;
}
