// DrawingPrimitives.cpp: the fg drawing operations on Allegro, the pattern
// slots and the polygon buffer.
#include "widgets/DrawingPrimitives.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ScreenRefresh.h"

namespace {

// Draws shapes, text and pixel blocks on the current draw page through Allegro, turning heights
// counted up from the page's bottom into rows counted down from its top. A typical operation
// fetches the page, sets clip and mode, draws, opens the clip again and calls fg_set_full_refresh.
// The clip lives in the page bitmap and the mode is global to Allegro, so both outlast the call
// that sets them. Pattern slots keep their bitmaps between calls until fg_empty_pattern_slots
// frees them.
constexpr int32_t PATTERN_SIDE = 4;   // pixels

// The slot owns its bitmap. The pattern bytes are kept beside it so that the bitmap can still be
// built at first use if it could not be created when the pattern was set.
struct PatternSlot {
    BITMAP* bitmap = nullptr;
    uint8_t pattern[FG_PATTERN_BYTES] = {};
};

PatternSlot slots[FG_PATTERN_SLOTS];
std::vector<int> polygonBuffer;   // two values a point, never shrunk

int32_t Row(int32_t y)
{
    // On a page 480 high, y 0 becomes row 479 and y 479 becomes row 0; the - 1 keeps both ends on
    // the page.
    return fg_page_height() - 1 - y;
}

void SetMode(int32_t mode)
{
    // Any mode other than FG_MODE_XOR draws solid.
    drawing_mode(mode == FG_MODE_XOR ? DRAW_MODE_XOR : DRAW_MODE_SOLID, nullptr, 0, 0);
}

void SetClip(BITMAP* page, const FgBox* clip)
{
    if (clip == nullptr) {
        set_clip_rect(page, 0, 0, page->w - 1, page->h - 1);
        return;
    }
    // A box may have its columns in either order, so they are sorted below; the rows are used in
    // the order fg_box_to_rect gives.
    const FgRect r = fg_box_to_rect(*clip);
    const int32_t left = std::max(std::min(r.left, r.right), 0);
    // On a page 640 wide, a clip over columns 700 to 720 gives left 700 and right 639, which the
    // test below recognises as empty.
    const int32_t right = std::min(std::max(r.left, r.right), page->w - 1);
    const int32_t top = std::max(r.top, 0);
    const int32_t bottom = std::min(r.bottom, page->h - 1);
    // The library clamps the rectangle into the bitmap, which would leave the
    // last column or row open for a clip wholly beyond it: an empty clip then.
    if (left > right || top > bottom)
        set_clip_rect(page, 0, 0, -1, -1);
    else
        set_clip_rect(page, left, top, right, bottom);
}

void ResetClip(BITMAP* page)
{
    // Without this the last clip would stay in the bitmap and cut off later drawing that sets
    // none, such as fg_fill_box.
    set_clip_rect(page, 0, 0, page->w - 1, page->h - 1);
}

// Builds slot's 4 by 4 bitmap from its stored pattern, creating it when
// needed; false when the bitmap cannot be had.
bool BuildPattern(PatternSlot& slot)
{
    if (slot.bitmap == nullptr)
        slot.bitmap = create_bitmap_ex(8, PATTERN_SIDE, PATTERN_SIDE);
    if (slot.bitmap == nullptr)
        return false;
    // This changes Allegro's global mode, so SetPatternMode must choose its own mode after the
    // build, not before.
    solid_mode();
    for (int32_t row = 0; row < PATTERN_SIDE; ++row) {
        // Each row takes two bytes, low byte first, and its columns are read from bit 15
        // downwards. Bytes 0x00 and 0xA0 give the word 0xA000, so the four pixels are 1, 0, 1, 0.
        const uint32_t word = slot.pattern[2 * row] | (uint32_t{slot.pattern[2 * row + 1]} << 8);
        for (int32_t column = 0; column < PATTERN_SIDE; ++column)
            _putpixel(slot.bitmap, column, row, (word >> (15 - column)) & 1);
    }
    return true;
}

// Sets the masked-pattern mode with slot's bitmap; false for a bad slot.
bool SetPatternMode(int32_t mode, int32_t slot)
{
    if (slot < 0 || slot >= FG_PATTERN_SLOTS)
        return false;
    PatternSlot& s = slots[slot];
    if (s.bitmap == nullptr && !BuildPattern(s))
        return false;
    SetMode(mode);
    // Where the pattern holds 0 the page is left as it was; elsewhere the drawing colour is used.
    // The anchor 0, 0 ties the tiles to the page and not to the shape, so neighbouring fills join
    // without a seam: page pixel (5, 2) takes tile pixel (1, 2).
    drawing_mode(DRAW_MODE_MASKED_PATTERN, s.bitmap, 0, 0);
    return true;
}

// Converts points into the polygon buffer; answers the buffer.
const int* ConvertPoints(int32_t count, const FgPoint* points)
{
    const size_t values = static_cast<size_t>(count) * 2;
    // The buffer may be longer than this polygon needs, with old values after its points, so the
    // count must be passed along with it. Growing it can move the storage, so a pointer returned
    // earlier must not be kept.
    if (polygonBuffer.size() < values)
        polygonBuffer.assign(values, 0);
    for (int32_t i = 0; i < count; ++i) {
        polygonBuffer[2 * i] = points[i].x;
        polygonBuffer[2 * i + 1] = Row(points[i].y);
    }
    return polygonBuffer.data();
}

void FillPolygon(int32_t colour, int32_t count, const FgPoint* points, const FgBox* clip, int32_t mode,
                 int32_t slot)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || count <= 0 || points == nullptr)
        return;
    SetClip(page, clip);
    // A negative slot asks for a plain fill in the given mode.
    if (slot < 0)
        SetMode(mode);
    else if (!SetPatternMode(mode, slot)) {
        // The clip is already set by now, so this early exit has to open it again as well.
        ResetClip(page);
        return;
    }
    polygon(page, count, ConvertPoints(count, points), colour);
    ResetClip(page);
    fg_set_full_refresh();
}

int32_t Span(int32_t a, int32_t b)
{
    // Both ends count: 10 to 19 spans 10 pixels in either order, and equal ends span 1.
    return std::abs(b - a) + 1;
}

// A box's page rectangle with its columns in order.
FgRect OrderedRect(const FgBox& box)
{
    FgRect r = fg_box_to_rect(box);
    if (r.right < r.left)
        std::swap(r.left, r.right);
    return r;
}

// Calls visit(column, row, index) for each pixel of box's page rectangle that
// lies on page and inside clip (null: the whole page); index counts the box's
// pixels row by row from its top left.
template <typename Visit>
void ForEachVisiblePixel(BITMAP* page, const FgBox& box, const FgBox* clip, Visit visit)
{
    // The limit is the page cut down by the clip. It keeps the visited pixels on the page, which
    // the visitors rely on because _getpixel and _putpixel do no clipping.
    const FgRect r = OrderedRect(box);
    FgRect limit{0, 0, page->w - 1, page->h - 1};
    if (clip != nullptr) {
        const FgRect c = OrderedRect(*clip);
        limit = FgRect{std::max(limit.left, c.left), std::max(limit.top, c.top), std::min(limit.right, c.right),
                       std::min(limit.bottom, c.bottom)};
    }
    // The width is that of the whole box, not of its visible part, so clipping does not shift the
    // data. For a box 4 wide whose first visible pixel is one row down and two columns in, the
    // first index is 1 * 4 + 2 = 6.
    const size_t width = static_cast<size_t>(r.right - r.left + 1);
    for (int32_t row = std::max(r.top, limit.top); row <= std::min(r.bottom, limit.bottom); ++row)
        for (int32_t column = std::max(r.left, limit.left); column <= std::min(r.right, limit.right); ++column)
            visit(column, row, static_cast<size_t>(row - r.top) * width + static_cast<size_t>(column - r.left));
}

} // namespace

void fg_draw_line(int32_t colour, int32_t mode, int32_t, int32_t, const FgBox& l, const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr)
        return;
    SetClip(page, clip);
    SetMode(mode);
    line(page, l.x1, Row(l.y1), l.x2, Row(l.y2), colour);
    ResetClip(page);
    fg_set_full_refresh();
}

void fg_draw_box(int32_t colour, int32_t mode, int32_t, int32_t, const FgBox& box, const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr)
        return;
    if (mode == -1)
        ErrorBox("Assert not working");
    SetMode(mode);
    SetClip(page, clip);
    const FgRect r = fg_box_to_rect(box);
    rect(page, r.left, r.top, r.right, r.bottom, colour);
    ResetClip(page);
    fg_set_full_refresh();
}

void fg_fill_box(int32_t colour, int32_t mode, int32_t, const FgBox& box)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr)
        return;
    // No clip is set here, so the fill relies on the clipped operations having left the page's
    // clip fully open.
    SetMode(mode);
    const FgRect r = fg_box_to_rect(box);
    rectfill(page, r.left, r.top, r.right, r.bottom, colour);
    fg_set_full_refresh();
}

void fg_fill_box_pattern(int32_t colour, int32_t mode, int32_t, const FgBox& box, int32_t slot)
{
    BITMAP* page = fg_get_draw_page();
    // A bad slot, or one whose bitmap cannot be created, draws nothing; there is no fall back to a
    // plain fill.
    if (page == nullptr || !SetPatternMode(mode, slot))
        return;
    const FgRect r = fg_box_to_rect(box);
    rectfill(page, r.left, r.top, r.right, r.bottom, colour);
    fg_set_full_refresh();
}

void fg_draw_polygon(int32_t colour, int32_t mode, int32_t, int32_t, int32_t count, const FgPoint* points,
                     const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || count <= 0 || points == nullptr)
        return;
    SetClip(page, clip);
    for (int32_t i = 0; i < count; ++i) {
        const FgPoint& from = points[i];
        // The remainder closes the outline: with 3 points the edges run 0 to 1, 1 to 2 and 2 to 0.
        const FgPoint& to = points[(i + 1) % count];
        SetMode(mode);
        line(page, from.x, Row(from.y), to.x, Row(to.y), colour);
    }
    ResetClip(page);
    fg_set_full_refresh();
}

void fg_fill_polygon(int32_t colour, int32_t mode, int32_t, int32_t count, const FgPoint* points,
                     const FgBox* clip)
{
    FillPolygon(colour, count, points, clip, mode, -1);
}

void fg_fill_polygon_pattern(int32_t colour, int32_t mode, int32_t, int32_t count, const FgPoint* points,
                             const FgBox* clip, int32_t slot)
{
    // FillPolygon takes a negative slot as a plain fill, so a bad slot must be stopped here.
    if (slot < 0 || slot >= FG_PATTERN_SLOTS)
        return;
    FillPolygon(colour, count, points, clip, mode, slot);
}

void fg_draw_ellipse(int32_t colour, int32_t mode, int32_t, int32_t centreX, int32_t centreY, int32_t radiusX,
                     int32_t radiusY, int32_t, int32_t, const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr)
        return;
    SetMode(mode);
    SetClip(page, clip);
    // The radii are made positive, so their signs do not matter.
    ellipse(page, centreX, Row(centreY), std::abs(radiusX), std::abs(radiusY), colour);
    ResetClip(page);
    fg_set_full_refresh();
}

void fg_puts(int32_t colour, int32_t mode, int32_t, int32_t, int32_t x, int32_t y, const char* text,
             const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || text == nullptr)
        return;
    SetClip(page, clip);
    SetMode(mode);
    // Here y is the bottom of the text, while Allegro wants its top row: on a page 480 high, y 0
    // with a font 8 high starts at row 472 and ends at 479. The -1 leaves the background behind
    // the letters untouched.
    textout_ex(page, font, text, x, fg_page_height() - y - text_height(font), colour, -1);
    ResetClip(page);
    fg_set_full_refresh();
}

int32_t fg_text_height()
{
    return text_height(font);
}

void fg_put_pixel(int32_t colour, int32_t, int32_t, int32_t x, int32_t y)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr)
        return;
    // Only the low byte of the colour is used; putpixel itself drops a point outside the page's
    // clip.
    putpixel(page, x, Row(y), colour & 0xFF);
    fg_set_full_refresh();
}

void fg_put_image_keyed(const FgBox& box, const uint8_t* image, int32_t key)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || image == nullptr)
        return;
    const int32_t width = Span(box.x1, box.x2);
    const int32_t height = Span(box.y1, box.y2);
    for (int32_t row = 0; row < height && row < page->h; ++row) {
        const uint8_t* source = image + static_cast<size_t>(row) * width;
        for (int32_t column = 0; column < width && column < page->w; ++column) {
            if (source[column] != key)
                _putpixel(page, column, row, source[column]);
        }
    }
}

void fg_put_bitmap(const FgBox& box, BITMAP* source, int32_t, int32_t sourceX, int32_t sourceY,
                   uint8_t useSource)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || source == nullptr)
        return;
    const FgRect r = fg_box_to_rect(box);
    const int32_t left = r.left < r.right ? r.left : r.right;
    // With useSource 0 the source is read at the same place that is written, as for a picture laid
    // out like the page; otherwise reading starts at sourceX, sourceY.
    blit(source, page, useSource != 0 ? sourceX : left, useSource != 0 ? sourceY : r.top, left, r.top,
         Span(r.left, r.right), Span(r.top, r.bottom));
    fg_set_full_refresh();
}

void fg_copy_page_box(const FgBox& box, int32_t x, int32_t y, int32_t sourcePage, int32_t destinationPage)
{
    BITMAP* source = fg_get_page(sourcePage);
    BITMAP* destination = fg_get_page(destinationPage);
    if (source == nullptr || destination == nullptr)
        return;
    const FgRect r = fg_box_to_rect(box);
    const int32_t height = Span(r.top, r.bottom);
    const int32_t left = r.left < r.right ? r.left : r.right;
    // The target's x and y name its lower left corner. With a height of 20 and y 100 on a page 480
    // high, the copy covers rows 360 to 379, and 379 is the row for y 100.
    blit(source, destination, left, r.top, x, fg_page_height() - y - height, Span(r.left, r.right), height);
    fg_set_full_refresh();
}

void fg_blit_to_box(const FgBox& box, BITMAP* source)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || source == nullptr)
        return;
    blit(source, page, 0, 0, box.x1, box.y1, Span(box.x1, box.x2), Span(box.y1, box.y2));
    fg_set_full_refresh();
}

void fg_set_fill_pattern(int32_t slot, const uint8_t* pattern)
{
    if (slot < 0 || slot >= FG_PATTERN_SLOTS || pattern == nullptr)
        return;
    // The full FG_PATTERN_BYTES are read whatever the caller passed, so its array must be at least
    // that long.
    std::memcpy(slots[slot].pattern, pattern, FG_PATTERN_BYTES);
    // Rebuilding at once keeps an existing bitmap in step with the new bytes. A failure needs no
    // handling here, as SetPatternMode tries again when the slot is used.
    BuildPattern(slots[slot]);
}

void fg_set_font(const FgFontRecord*)
{
    ErrorBox("eek.  fg_set_font isn't finished.  please report this.");
}

void fg_read_box_pixels(const FgBox& box, uint8_t* buffer)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || buffer == nullptr)
        return;
    // The buffer needs room for the whole box, top row first. Entries for pixels off the page are
    // not written and keep what the caller had there.
    ForEachVisiblePixel(page, box, nullptr, [&](int32_t column, int32_t row, size_t index) {
        buffer[index] = static_cast<uint8_t>(_getpixel(page, column, row));
    });
}

void fg_write_box_pixels(const FgBox& box, const uint8_t* pixels, int32_t key, const uint8_t* colourOf,
                         const FgBox* clip)
{
    BITMAP* page = fg_get_draw_page();
    if (page == nullptr || pixels == nullptr)
        return;
    ForEachVisiblePixel(page, box, clip, [&](int32_t column, int32_t row, size_t index) {
        const uint8_t value = pixels[index];
        // The key is compared with the raw pixel, before colourOf translates it. A key outside 0
        // to 255, such as -1, matches nothing, so every visible pixel is drawn. The colourOf table
        // needs an entry for each value that can occur other than the key.
        if (value != key)
            _putpixel(page, column, row, colourOf != nullptr ? colourOf[value] : value);
    });
    fg_set_full_refresh();
}

void fg_empty_pattern_slots()
{
    for (PatternSlot& slot : slots) {
        if (slot.bitmap != nullptr)
            destroy_bitmap(slot.bitmap);
        // Clearing the pointer prevents a second destroy and lets the slot be used again, with a
        // new bitmap. The pattern bytes go too, so the pattern has to be set anew.
        slot = PatternSlot{};
    }
}
