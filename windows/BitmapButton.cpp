// BitmapButton.cpp: the picture button and its borrowed picture.
#include "windows/BitmapButton.h"

#include "core/ResourceLoader.h"
#include "windows/LittleEndian.h"

namespace bitmap_button {

constexpr uint16_t PICTURE_BUTTON_FLAGS = UI_BUTTON_STATIC_BITMAP | UI_BUTTON_ON_PRESS;   // 0x402
constexpr uint16_t PICTURE_OBJECT_FLAGS = UI_FLAG_NOT_SELECTABLE | UI_FLAG_CENTRED;        // 0x401

}  // namespace bitmap_button

BitmapButton::BitmapButton(int16_t x, int16_t y, const char* newText, int32_t newPicture)
    : UI_BUTTON(x, y, 0, newText, bitmap_button::PICTURE_BUTTON_FLAGS, bitmap_button::PICTURE_OBJECT_FLAGS, nullptr, 0), picture(newPicture)
{
    ResourceLoader* const loader = TheResourceLoader;
    // The presence test first: Get ends the program on a number beyond its
    // file's table, and a missing picture leaves only the text.
    const int32_t size = loader != nullptr ? loader->BlockSize(picture) : 0;
    if (size == 0)
        return;
    char* const block = loader->Get(picture);
    if (block == nullptr)
        return;
    bool usable = size >= PICTURE_HEAD_BYTES;
    int32_t width = 0;
    int32_t height = 0;
    if (usable) {
        width = ReadLittleInt16(block);
        height = ReadLittleInt16(block + 2);
        usable = width > 0 && height > 0 && width <= UI_BITMAP_LIMIT && height <= UI_BITMAP_LIMIT &&
                 int64_t{PICTURE_HEAD_BYTES} + int64_t{width} * height <= size;
    }
    if (!usable) {
        loader->Free(picture);
        return;
    }
    borrowedFrom_ = loader;
    bitmapWidth = width;
    bitmapHeight = height;
    bitmapArray = reinterpret_cast<uint8_t*>(block + PICTURE_HEAD_BYTES);
}

BitmapButton::~BitmapButton()
{
    // The pixels belong to the loader's cache: the button must not free them.
    bitmapArray = nullptr;
    bitmapWidth = 0;
    bitmapHeight = 0;
    if (borrowedFrom_ != nullptr && borrowedFrom_ == TheResourceLoader)
        borrowedFrom_->Free(picture);
}
