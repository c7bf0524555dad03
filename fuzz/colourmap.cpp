// colourmap.cpp: fuzz target of the animation window's colour block
// (resource 0x40000, block 0 of the resource file of ID 4), which its layout
// puts over entries 0 and 1 of the display's default colour map
// (GameDisplay::SetColourMap); a picture of every pixel value is then drawn
// without a map through it. The display runs on a memory screen made once;
// the input is the block, written into the resource file the loader of each
// input reads. Checked: a block of two records or more sets both entries to
// its values, a shorter one leaves them as they were.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/MemoryScreen.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AnimationWindow.h"
#include "windows/GameDisplay.h"

namespace {

constexpr size_t BLOCK_BYTES = 80;   // two records of ten 32-bit values
constexpr uint16_t COLOUR_FILE_ID = ANIMATION_COLOUR_BLOCK >> 16;

struct Desk {
    Desk()
    {
        for (int32_t i = 0; i < 256; ++i)
            palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<uint8_t>(i);
        display = std::make_unique<GameDisplay>(0, palette.data());
        if (display->ready != 1)
            std::abort();
        manager = std::make_unique<UI_INPUT_MANAGER>(display.get(), 100);
        desktop = std::make_unique<UI_DESKTOP>(display.get(), manager.get());
        folder = fuzz::WorkDir() + "/colourmap";
        std::filesystem::create_directories(folder);
        ini = folder + "/resources.ini";
        fuzz::WriteFile(ini, "[Tessarn3]\nResDirCount 1\nResDir1 " + folder + "\n");
        for (int32_t v = 0; v < 256; ++v)
            picture[static_cast<size_t>(v)] = static_cast<uint8_t>(v);
    }
    MemoryScreen screen;
    std::array<uint8_t, 1024> palette{};
    std::unique_ptr<GameDisplay> display;
    std::unique_ptr<UI_INPUT_MANAGER> manager;
    std::unique_ptr<UI_DESKTOP> desktop;
    std::string folder;
    std::string ini;
    std::array<uint8_t, 256> picture{};
};

Desk& TheDesk()
{
    static Desk* desk = new Desk;
    return *desk;
}

UI_COLOUR_ENTRY Identity(int32_t v)
{
    return UI_COLOUR_ENTRY{{0, 0, 0}, 1, v, v, v, v, v, v};
}

int32_t Long(const std::string& bytes, size_t at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

std::array<int32_t, 10> Values(const UI_COLOUR_ENTRY& entry)
{
    return {entry.carried[0],   entry.carried[1],   entry.carried[2],     entry.fillPattern,
            entry.foreground256, entry.background256, entry.foreground2, entry.background2,
            entry.foreground16,  entry.background16};
}

// The values of record 0 or 1 of the block.
std::array<int32_t, 10> Record(const std::string& block, size_t record)
{
    std::array<int32_t, 10> values{};
    for (size_t i = 0; i < 10; ++i)
        values[i] = Long(block, record * BLOCK_BYTES / 2 + 4 * i);
    return values;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    // The sample's block: entries 0 and 1 as the display starts with them.
    const std::string ini = fuzz::WorkDir() + "/seeds.ini";
    fuzz::WriteFile(ini, "[Tessarn3]\nResDirCount 1\nResDir1 " + fuzz::DataDir() + "/RESOURCE\n");
    ConfigurationFileIO file(ini.c_str());
    ResourceLoader loader(file);
    const int32_t size = loader.BlockSize(ANIMATION_COLOUR_BLOCK);
    if (const char* block = loader.Get(ANIMATION_COLOUR_BLOCK); block != nullptr && size > 0)
        seeds.Add("sample", std::string(block, static_cast<size_t>(size)));
    std::string far(BLOCK_BYTES, '\xFF');
    far[12] = 0x7F;
    seeds.Add("far-values", far);
    seeds.Add("one-record", std::string(BLOCK_BYTES / 2, '\1'));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Desk& desk = TheDesk();
    const std::string block = fuzz::Bytes(data, size);
    ResourceWriter file(COLOUR_FILE_ID);
    file.AddBlock(ANIMATION_COLOUR_BLOCK & 0xFFFF, block);
    if (!file.WriteFile(desk.folder + "/TOPICS.RES"))
        return 0;
    for (int32_t v = 0; v < 2; ++v)
        desk.display->defaultColourMap[static_cast<size_t>(v)] = Identity(v);
    fuzz::Guarded([&] {
        ConfigurationFileIO ini(desk.ini.c_str());
        ResourceLoader loader(ini);
        ResourceLoader* const previous = TheResourceLoader;
        TheResourceLoader = &loader;
        auto* window = new AnimationWindow(0, ANIMATION_MODE_STAY);
        desk.desktop->Add(window);
        UI_MESSAGE layout(UI_CODE_LAYOUT);
        window->Event(&layout);
        desk.display->DrawPixels(UI_ALL_SCREENS, 0, 0, 16, 16, desk.picture.data(), nullptr, nullptr);
        desk.desktop->Remove(window);
        delete window;
        TheResourceLoader = previous;
    });
    const auto& map = desk.display->defaultColourMap;
    const bool taken = block.size() >= BLOCK_BYTES;
    for (size_t e = 0; e < 2; ++e)
        if (Values(map[e]) != (taken ? Record(block, e) : Values(Identity(static_cast<int32_t>(e)))))
            std::abort();
    return 0;
}
