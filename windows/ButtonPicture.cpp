// ButtonPicture.cpp: borrowing a button's picture from the resources.
#include "windows/ButtonPicture.h"

#include "core/ResourceLoader.h"
#include "widgets/UI_BUTTON.h"
#include "windows/LittleEndian.h"

// Lends a button the pixels of a resource block without copying them. Attach checks the block,
// records its number and loader, and points the button into it; Release clears those pointers and
// uses the record to hand the block back. The record holds one block, so a second Attach needs a
// Release first.
bool ButtonPicture::Attach(UI_BUTTON& button, int32_t picture)
{
    ResourceLoader* const loader = TheResourceLoader;
    const int32_t size = picture != 0 && loader != nullptr ? loader->BlockSize(picture) : 0;
    if (size < BUTTON_PICTURE_HEAD)
        return false;
    char* const block = loader->Get(picture);
    if (block == nullptr)
        return false;
    const int32_t width = ReadLittleInt16(block);
    const int32_t height = ReadLittleInt16(block + 2);
    // The product is taken in 64 bits so it cannot overflow; a 20 x 10 picture needs 772 + 200 =
    // 972 bytes.
    if (width <= 0 || height <= 0 || width > UI_BITMAP_LIMIT || height > UI_BITMAP_LIMIT ||
        int64_t{BUTTON_PICTURE_HEAD} + int64_t{width} * height > size) {
        // Nothing is recorded yet, so Release could not return this block later.
        loader->Free(picture);
        return false;
    }
    picture_ = picture;
    from_ = loader;
    button.Query(UI_QUERY_SET_BITMAP_WIDTH, const_cast<int32_t*>(&width), UI_ID_BUTTON);
    button.Query(UI_QUERY_SET_BITMAP_HEIGHT, const_cast<int32_t*>(&height), UI_ID_BUTTON);
    // With left 100, width 20 and depth 2, right becomes 100 + 20 + 4 + 1 = 125.
    button.givenRect.right = button.givenRect.left + width + 2 * button.depth + 1;
    button.givenRect.bottom = button.givenRect.top + height + 2 * button.depth + 1;
    button.bitmapArray = reinterpret_cast<uint8_t*>(block + BUTTON_PICTURE_HEAD);
    button.colorBitmap = button.bitmapArray;
    button.monoBitmap = nullptr;
    button.status |= UI_STATUS_IN_PIXELS;
    return true;
}

void ButtonPicture::Release(UI_BUTTON& button)
{
    button.bitmapArray = nullptr;
    button.colorBitmap = nullptr;
    if (picture_ != 0 && from_ == TheResourceLoader)
        from_->Free(picture_);
    // With the number at 0, a second Release frees nothing.
    picture_ = 0;
    from_ = nullptr;
}
