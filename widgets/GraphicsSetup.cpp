// GraphicsSetup.cpp: mode set-up, the page table, the screen refresh and the
// installed graphics library of the fg layer.
#include "widgets/GraphicsSetup.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "core/ScreenRefresh.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/IdleSignal.h"

// Sets the video mode and keeps the bitmaps that drawing goes into, then brings them to the
// screen. fg_set_video_mode has to succeed first: it makes the back page and, once, the two small
// overlays. Drawing goes to the current draw page, which the select, restore and set calls
// exchange; fg_refresh_screen copies that page to the screen when a full refresh is due and lays
// the overlays marked dirty on top. The page table, sizes and overlay places are shared in one
// static layer object, and screen and mode calls go through a replaceable library object.
uint8_t fg_overlay1_dirty = 0;
uint8_t fg_overlay2_dirty = 0;

namespace {

constexpr int32_t OVERLAY_SIZE = 32;   // pixels, each side
constexpr int32_t DRIVER_AUTOMATIC = GFX_AUTODETECT;
constexpr int32_t DRIVER_WINDOWED = GFX_AUTODETECT_WINDOWED;
constexpr int32_t SWITCH_MODE_WINDOWED = 3;
constexpr int32_t SWITCH_MODE_FULL_SCREEN = 4;
constexpr int32_t SWITCH_CALLBACK_REFUSED = -1;

// Allegro's own mode and screen.
class AllegroGraphics : public GraphicsLibrary {
public:
    int32_t SetMode(int32_t driver, int32_t width, int32_t height) override
    {
        if (system_driver == nullptr)
            return -1;   // set_gfx_mode crashes before allegro_init
        // Allegro opens a mode in the depth chosen last, so this must come before set_gfx_mode.
        // The pages are made with 8 bits as well, which keeps the copies free of colour
        // conversion.
        set_color_depth(8);
        return set_gfx_mode(driver, width, height, 0, 0);
    }
    const char* ErrorText() override { return allegro_error; }
    int32_t SetSwitchCallback(void (*callback)()) override
    {
        return set_display_switch_callback(SWITCH_IN, callback);
    }
    int32_t SetSwitchMode(int32_t mode) override { return set_display_switch_mode(mode); }
    BITMAP* Screen() override { return screen; }
};

// Answers a reference to the pointer itself, so that SetGraphicsLibrary can assign through it.
GraphicsLibrary*& GraphicsSetupInstalled()
{
    static GraphicsLibrary* installed = nullptr;
    return installed;
}

// Looked up afresh on each call, so a library installed or removed takes effect with the next
// operation; null means Allegro.
GraphicsLibrary& GraphicsSetupLibrary()
{
    static AllegroGraphics allegro;
    GraphicsLibrary* installed = GraphicsSetupInstalled();
    return installed != nullptr ? *installed : allegro;
}

struct Overlay {
    BITMAP* page = nullptr;
    FgRect shown{0, 0, 1, 1};   // where it is to be shown
    FgRect drawn{0, 0, 0, 0};   // where it was last drawn on the screen
    // Points at the overlay's global flag, which outside code may set as well; ShowOverlay clears
    // it.
    uint8_t* dirty;
};

struct Layer {
    int32_t width = 0;
    int32_t height = 0;
    // The one page that is destroyed and remade on a mode change. draw and saved may point to the
    // same bitmap, so they are plain references and not owners.
    BITMAP* back = nullptr;
    BITMAP* draw = nullptr;
    BITMAP* third = nullptr;
    BITMAP* saved = nullptr;
    BITMAP* composed = nullptr;   // an overlay over the screen under it, before the copy
    bool firstCall = true;
    bool createOverlays = false;
    uint8_t runInWindow = 0;
    Overlay overlays[2] = {{nullptr, {0, 0, 1, 1}, {0, 0, 0, 0}, &fg_overlay1_dirty},
                           {nullptr, {0, 0, 1, 1}, {0, 0, 0, 0}, &fg_overlay2_dirty}};
};

Layer layer;

// Both edges belong to the rectangle: left 0 and right 1 make a width of 2.
int32_t Width(const FgRect& r)
{
    return r.right - r.left + 1;
}

int32_t Height(const FgRect& r)
{
    return r.bottom - r.top + 1;
}

// The overlay step of the refresh for one overlay. restoreOld: put back the
// page under the old place first (not needed right after a whole-page copy).
void ShowOverlay(Overlay& overlay, bool restoreOld)
{
    if (*overlay.dirty == 0)
        return;
    // These checks come before the flag is cleared, so a request made while a page is missing
    // stays pending for a later call.
    BITMAP* screenPage = GraphicsSetupLibrary().Screen();
    if (screenPage == nullptr || layer.draw == nullptr || overlay.page == nullptr)
        return;
    *overlay.dirty = 0;
    // Must run before drawn is overwritten below, because old is only a reference to it.
    if (restoreOld) {
        const FgRect& old = overlay.drawn;
        blit(layer.draw, screenPage, old.left, old.top, old.left, old.top, Width(old), Height(old));
    }
    overlay.drawn = overlay.shown;
    const FgRect& now = overlay.shown;
    // The copy is clipped to the 32 by 32 overlay page. The library's masked
    // copy would take colour 0 for see-through and lose a pointer's black
    // outline, leaving its white inside to blot out what lies under it: the
    // page is laid over the screen's own pixels by its own key instead.
    const int32_t width = std::min(Width(now), overlay.page->w);
    const int32_t height = std::min(Height(now), overlay.page->h);
    BITMAP* composed = layer.composed;
    // An empty place ends here, after the old picture has been taken off the screen.
    if (composed == nullptr || width <= 0 || height <= 0)
        return;
    // The background is read after the old place was put back, so a short move does not pick up
    // the overlay's own earlier pixels.
    blit(screenPage, composed, now.left, now.top, 0, 0, width, height);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) {
            // _getpixel and _putpixel check no bounds. The size was cut to the overlay page above,
            // and composed is created equally large.
            const int32_t colour = _getpixel(overlay.page, column, row);
            if (colour != FG_OVERLAY_TRANSPARENT)
                _putpixel(composed, column, row, colour);
        }
    blit(composed, screenPage, 0, 0, now.left, now.top, width, height);
}

// Wipes the overlay's picture, so it has to be drawn after placing. The dirty flag is not set
// here, and drawn keeps the old place so that the next show can restore it.
void PlaceOverlay(Overlay& overlay, const FgBox& box)
{
    if (overlay.page != nullptr)
        clear_to_color(overlay.page, FG_OVERLAY_TRANSPARENT);
    overlay.shown = fg_box_to_rect(box);
}

void WriteLine(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

} // namespace

// The library is not owned. Handing the returned pointer back later reinstates the previous one,
// and null stands for Allegro.
GraphicsLibrary* SetGraphicsLibrary(GraphicsLibrary* library)
{
    GraphicsLibrary* previous = GraphicsSetupInstalled();
    GraphicsSetupInstalled() = library;
    return previous;
}

// Only recorded here; it takes effect at the next fg_set_video_mode.
void fg_set_run_in_window(uint8_t on)
{
    layer.runInWindow = on;
}

uint8_t fg_run_in_window()
{
    return layer.runInWindow;
}

int32_t fg_set_video_mode(int32_t width, int32_t height)
{
    // Kept apart from createOverlays so that a failed first attempt does not lose the overlays:
    // the request stays set until a mode has been opened.
    if (layer.firstCall) {
        layer.firstCall = false;
        layer.createOverlays = true;
    }
    GraphicsLibrary& library = GraphicsSetupLibrary();
    const bool windowed = layer.runInWindow != 0;
    // A size of zero or less never reaches the library, which is why the message below does not
    // ask it for an error text in that case. On failure the function returns before touching the
    // existing pages.
    if (width <= 0 || height <= 0 ||
        library.SetMode(windowed ? DRIVER_WINDOWED : DRIVER_AUTOMATIC, width, height) < 0) {
        WriteLine(width <= 0 || height <= 0 ? "fg_set_video_mode: no mode of that size" : library.ErrorText());
        WriteLine("Can't continue.  Something seriously wrong with the graphics (out of date video drivers?).");
        std::fflush(stdout);
        return 0;
    }
    // The switch mode first: setting it removes every callback installed
    // before. X11 refuses to keep running with the screen lost on return:
    // fall back to plain background running.
    if (windowed || library.SetSwitchMode(SWITCH_MODE_FULL_SCREEN) != 0)
        library.SetSwitchMode(SWITCH_MODE_WINDOWED);
    if (library.SetSwitchCallback(&fg_switch_in) == SWITCH_CALLBACK_REFUSED) {
        const char* stars = "******************************************************************************";
        WriteLine(stars);
        WriteLine("***Unable to install Display Switch Callback.");
        WriteLine("***Proceeding, but Tessarn3 might not refresh correctly if you Alt-Tab out and back.");
        WriteLine(stars);
        std::fflush(stdout);
    }

    // saved would otherwise point to the bitmap destroyed next, and fg_restore_page would bring it
    // back as draw page. draw needs no such check, as it is reassigned below.
    if (layer.saved == layer.back)
        layer.saved = nullptr;
    if (layer.back != nullptr)
        destroy_bitmap(layer.back);
    layer.back = create_bitmap_ex(8, width, height);
    layer.draw = layer.back;
    // A new Allegro bitmap has undefined contents, so it is blanked before anything can be shown
    // from it.
    if (layer.back != nullptr)
        clear_to_color(layer.back, 0);
    layer.width = width;
    layer.height = height;

    // Overlays and the compose bitmap do not depend on the screen size, so they are made once and
    // survive later mode changes.
    if (layer.createOverlays) {
        layer.createOverlays = false;
        for (Overlay& overlay : layer.overlays) {
            overlay.page = create_bitmap_ex(8, OVERLAY_SIZE, OVERLAY_SIZE);
            if (overlay.page != nullptr)
                clear_to_color(overlay.page, FG_OVERLAY_TRANSPARENT);
            overlay.shown = {0, 0, 1, 1};
        }
        layer.composed = create_bitmap_ex(8, OVERLAY_SIZE, OVERLAY_SIZE);
        fg_empty_pattern_slots();
    }
    return 1;
}

int32_t fg_init_1280x1024()
{
    return fg_set_video_mode(1280, 1024);
}

int32_t fg_init_1024x768()
{
    return fg_set_video_mode(1024, 768);
}

int32_t fg_init_800x600()
{
    return fg_set_video_mode(800, 600);
}

int32_t fg_init_640x480()
{
    return fg_set_video_mode(640, 480);
}

// The width of the last mode set, 0 before that; it does not follow the draw page.
int32_t fg_page_width()
{
    return layer.width;
}

int32_t fg_page_height()
{
    return layer.height;
}

void fg_refresh_screen()
{
    BITMAP* draw = layer.draw;
    // With an overlay selected for drawing, a refresh would copy the small overlay page over the
    // screen.
    if (draw == nullptr || draw == layer.overlays[0].page || draw == layer.overlays[1].page)
        return;
    BITMAP* screenPage = GraphicsSetupLibrary().Screen();
    if (screenPage == nullptr)
        return;
    // Asked for only after the early returns, so a refresh given up above leaves the request
    // alone.
    const bool full = fg_take_full_refresh() != 0;
    if (full) {
        // The page copy wipes both overlays off the screen, so both are marked to be drawn again
        // even if they have not changed.
        fg_overlay1_dirty = 1;
        fg_overlay2_dirty = 1;
        blit(draw, screenPage, 0, 0, 0, 0, layer.width, layer.height);
    }
    // After a full copy the page already lies under the old place, so restoring is left out.
    // Overlay 2 comes second and covers overlay 1 where they meet.
    ShowOverlay(layer.overlays[0], !full);
    ShowOverlay(layer.overlays[1], !full);
    // The screen is as drawn: a scripted run's question whether the program
    // is idle may be answered now.
    IdleSignal::ScreenShown();
}

// Marks the whole page for copying; the copy itself waits for the next fg_refresh_screen.
void fg_switch_in()
{
    fg_set_full_refresh();
}

void fg_place_overlay1(const FgBox& box)
{
    PlaceOverlay(layer.overlays[0], box);
}

void fg_place_overlay2(const FgBox& box)
{
    PlaceOverlay(layer.overlays[1], box);
}

// Does nothing unless the overlay's dirty flag is set, whatever restore says.
void fg_show_overlay1(uint8_t restore)
{
    ShowOverlay(layer.overlays[0], restore != 0);
}

void fg_show_overlay2(uint8_t restore)
{
    ShowOverlay(layer.overlays[1], restore != 0);
}

// Any number other than 2 means overlay 1.
FgRect fg_overlay_new_rect(int32_t overlay)
{
    return overlay == 2 ? layer.overlays[1].shown : layer.overlays[0].shown;
}

FgRect fg_overlay_old_rect(int32_t overlay)
{
    return overlay == 2 ? layer.overlays[1].drawn : layer.overlays[0].drawn;
}

BITMAP* fg_get_page(int32_t index)
{
    switch (index) {
    case FG_PAGE_SCREEN:
        return GraphicsSetupLibrary().Screen();
    case FG_PAGE_BACK:
        return layer.back;
    case FG_PAGE_DRAW:
        return layer.draw;
    case FG_PAGE_THIRD:
        return layer.third;
    case FG_PAGE_OVERLAY1:
        return layer.overlays[0].page;
    case FG_PAGE_OVERLAY2:
        return layer.overlays[1].page;
    default:
        return nullptr;
    }
}

// Remembers one page only: a second select before fg_restore_page overwrites the first saved page.
// An index without a bitmap leaves no draw page, and drawing then has no effect.
void fg_select_page(int32_t index)
{
    layer.saved = layer.draw;
    layer.draw = fg_get_page(index);
}

// Pairs with one fg_select_page. A second restore in a row finds saved null and leaves no draw
// page.
void fg_restore_page()
{
    layer.draw = layer.saved;
    layer.saved = nullptr;
}

void fg_set_draw_page(BITMAP* page)
{
    layer.draw = page;
}

BITMAP* fg_get_draw_page()
{
    return layer.draw;
}

// Also makes the page the draw page at once, without saving the previous one. The bitmap is not
// copied, so it must live as long as it is in use here.
int32_t fg_set_third_page(BITMAP* page)
{
    layer.third = page;
    layer.draw = page;
    return 1;
}

void fg_release_page(BITMAP*)
{
}

void fg_close()
{
}

// Brings 256 entries of 4 bytes from 8-bit to 6-bit levels in place, so 255 becomes 63 and 128
// becomes 32. The fourth byte of the first entry marks the palette as done; without it a second
// call would shift again and turn 63 into 15.
void fg_palette_to_vga(uint8_t* palette)
{
    constexpr int32_t ENTRIES = 256;
    constexpr int32_t ENTRY_BYTES = 4;
    if (palette == nullptr || palette[3] == 0xFF || palette[3] == 0xFE)
        return;
    palette[3] = 0xFF;
    for (int32_t i = 0; i < ENTRIES; ++i) {
        uint8_t* entry = palette + i * ENTRY_BYTES;
        // Only the three colour bytes are shifted; the fourth byte stays, and with it the mark.
        for (int32_t c = 0; c < 3; ++c)
            entry[c] = static_cast<uint8_t>(entry[c] >> 2);
    }
}

FgBox* fg_make_box(FgBox* box, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    box->x1 = x1;
    box->y1 = y1;
    box->x2 = x2;
    box->y2 = y2;
    return box;
}

FgBox* fg_copy_box(FgBox* destination, const FgBox* source)
{
    *destination = *source;
    return destination;
}

// Flips y-up rows into library rows and sorts them. With a height of 480, y1 = 10 and y2 = 29 give
// rows 469 and 450, hence top 450 and bottom 469. The x edges are not sorted, so x1 must not
// exceed x2. The result depends on the current mode's height and should not be kept across a mode
// change.
FgRect fg_box_to_rect(const FgBox& box)
{
    const int32_t row1 = layer.height - 1 - box.y1;
    const int32_t row2 = layer.height - 1 - box.y2;
    return {box.x1, row1 < row2 ? row1 : row2, box.x2, row1 < row2 ? row2 : row1};
}
