// ToolButton.cpp: the tool button's picture, its events and its commands.
#include "windows/ToolButton.h"

#include "core/ResourceLoader.h"
#include "simulation/IniFile.h"

namespace {

constexpr uint16_t TOOL_BUTTON_FLAGS = UI_BUTTON_STATIC_BITMAP | UI_BUTTON_REPEAT;   // 0x408
constexpr int32_t PICTURE_HEAD = 772;   // size words and palette before the pixels

int16_t ReadInt16(const char* bytes)
{
    const auto low = static_cast<uint8_t>(bytes[0]);
    const auto high = static_cast<uint8_t>(bytes[1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

}  // namespace

int32_t ToolButton::PictureResource(int32_t kind, uint8_t buttonSize)
{
    int32_t entry = -1;
    switch (kind) {
    case 2: case 16: entry = 8; break;
    case 3: entry = 11; break;
    case 5: entry = 4; break;
    case 8: case 17: entry = 2; break;
    case 9: entry = 7; break;
    case 10: entry = 9; break;
    case 11: case 14: entry = 12; break;
    case 12: entry = 14; break;
    case 13: entry = 15; break;
    case 24: case 25: case 26: case 27: case 28:
        return 0x10036 + (kind - 24);
    default:
        return 0;
    }
    return 0x10000 + 18 * int32_t{buttonSize} + entry;
}

ToolButton::ToolButton(int32_t hotKeyCode, int16_t left, int16_t kind, UI_CALLBACK userFunction)
    : UI_BUTTON(left, 0, 1, nullptr, TOOL_BUTTON_FLAGS, UI_FLAG_CENTRED, userFunction, kind)
{
    HotKey(hotKeyCode);
    const int32_t picture = PictureResource(kind, gIniSettings.buttonSize);
    ResourceLoader* const loader = TheResourceLoader;
    // The presence test first: ButtonSize comes freely from the INI, and Get
    // ends the program on an entry beyond its file's table.
    const int32_t size = picture != 0 && loader != nullptr ? loader->BlockSize(picture) : 0;
    if (size < PICTURE_HEAD)
        return;
    char* const block = loader->Get(picture);
    if (block == nullptr)
        return;
    const int32_t width = ReadInt16(block);
    const int32_t height = ReadInt16(block + 2);
    if (width <= 0 || height <= 0 || width > UI_BITMAP_LIMIT || height > UI_BITMAP_LIMIT ||
        int64_t{PICTURE_HEAD} + int64_t{width} * height > size) {
        loader->Free(picture);
        return;
    }
    heldPicture_ = picture;
    uint16_t bits = TOOL_BUTTON_FLAGS;
    UI_BUTTON::Query(UI_QUERY_SET_FLAGS, &bits, UI_ID_BUTTON);
    UI_BUTTON::Query(UI_QUERY_SET_BITMAP_WIDTH, const_cast<int32_t*>(&width), UI_ID_BUTTON);
    UI_BUTTON::Query(UI_QUERY_SET_BITMAP_HEIGHT, const_cast<int32_t*>(&height), UI_ID_BUTTON);
    givenRect.right = givenRect.left + width + 2 * depth + 1;
    givenRect.bottom = givenRect.top + height + 2 * depth + 1;
    bitmapArray = reinterpret_cast<uint8_t*>(block + PICTURE_HEAD);
    colorBitmap = bitmapArray;
    monoBitmap = nullptr;
    selectLatch = 1;
    status |= UI_STATUS_IN_PIXELS;
}

ToolButton::~ToolButton()
{
    // The pixels are the loader's: the base must not free them.
    bitmapArray = nullptr;
    colorBitmap = nullptr;
    if (heldPicture_ != 0 && TheResourceLoader != nullptr)
        TheResourceLoader->Free(heldPicture_);
}

int32_t ToolButton::Event(UI_MESSAGE* event)
{
    return UI_BUTTON::Event(event);
}

void ToolButton::RunCommand(int32_t) {}
void ToolButton::ToggleFollow() {}
void ToolButton::Detach() {}
