// BitmapButton.h: BitmapButton, a push button that shows a picture from the
// resource files. The picture block (i16 width, i16 height, a 768-byte
// palette, then width x height pixels, rows from the top) is borrowed from
// the resource loader for the button's whole life and returned when it goes.
#pragma once

#include <cstdint>

#include "widgets/UI_BUTTON.h"

class ResourceLoader;

// Where the pixels of a picture block start: the size words and the palette.
constexpr int32_t PICTURE_HEAD_BYTES = 772;

class BitmapButton : public UI_BUTTON {
public:
    // A button at (x, y) in cells, width 0, with the text (copied), button
    // flags 0x402 (acts on the press; the picture is not the button's), object
    // flags 0x401 (centred, not chosen by the focus keys) and value 0. A
    // picture that is missing, shorter than its size words say, or of a size
    // that cannot be (0, negative or beyond UI_BITMAP_LIMIT) leaves the button
    // without one: it then shows its text.
    BitmapButton(int16_t x, int16_t y, const char* text, int32_t picture);
    // Forgets the picture and returns the block to the loader it came from.
    ~BitmapButton() override;
    BitmapButton(const BitmapButton&) = delete;
    BitmapButton& operator=(const BitmapButton&) = delete;

    // Whether the picture was had.
    bool HasPicture() const { return borrowedFrom_ != nullptr; }

    int32_t picture;   // the resource number of the picture

private:
    ResourceLoader* borrowedFrom_ = nullptr;   // null: nothing borrowed
};
