// ButtonPicture.h: ButtonPicture, the picture a picture button borrows from
// resource file 1 (the tool, zoom and panel buttons of the map windows).
//
// A picture block: i16 width, i16 height, a 768-byte palette the button
// skips, then width x height pixels, rows from the top (772 bytes in).
#pragma once

#include <cstdint>

class ResourceLoader;
class UI_BUTTON;

constexpr int32_t BUTTON_PICTURE_HEAD = 772;   // size words and palette before the pixels

class ButtonPicture {
public:
    // Borrows the picture and hands its pixels and size to the button, whose
    // rectangle becomes the picture's plus twice its edge depth plus one.
    // The presence test comes first: the entry number follows ButtonSize,
    // which the INI sets freely, and the loader's Get ends the program on an
    // entry its file lacks. A missing block, one shorter than 772 + width x
    // height, or a width or height below 1 leaves the button without a
    // picture and answers false.
    bool Attach(UI_BUTTON& button, int32_t picture);
    // Takes the pixels off the button (the base must not free them) and
    // gives the picture back to the loader it came from, while that is still
    // the program's.
    void Release(UI_BUTTON& button);

    // The resource number held; 0 when none.
    int32_t Held() const { return picture_; }

private:
    int32_t picture_ = 0;
    ResourceLoader* from_ = nullptr;
};
