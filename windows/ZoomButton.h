// ZoomButton.h: ZoomButton, the "+" and "-" picture buttons of the map,
// zoom and formation windows, which zoom their map window in or out by one
// eighth of its shown area. The map window is the first ToolBarWindow above
// the button (it may stand in the window's tool bar or in the window).
//
// Pictures (file 1 of the resources, the set of the INI's ButtonSize, 18
// entries a set): "+" entry 18 x ButtonSize + 10, "-" entry 18 x ButtonSize
// + 1; the block layout is ButtonPicture's.
#pragma once

#include <cstdint>

#include "core/XYRect.h"
#include "widgets/UI_BUTTON.h"
#include "windows/ButtonPicture.h"

class ToolBarWindow;

constexpr int32_t ZOOM_IN = 1;
constexpr int32_t ZOOM_OUT = 2;
// The hot keys, characters.
constexpr int32_t ZOOM_IN_KEY = 'z';
constexpr int32_t ZOOM_OUT_KEY = 'x';
// The click a zoom plays.
constexpr uint32_t ZOOM_CLICK_SOUND = 0x7000A;
// The finest scale a zoom in reaches, map units per pixel.
constexpr uint32_t ZOOM_FINEST_SCALE = 8;

class ZoomButton : public UI_BUTTON {
public:
    // The picture resource of a zoom value (ZOOM_IN or ZOOM_OUT) at a button
    // size.
    static int32_t PictureResource(int32_t value, uint8_t buttonSize);

    // The zoom (map units per pixel) a zoom in leads to from scale: one less
    // below 8, else one eighth less; a result below 9 is the finest scale,
    // at which the area is left as it is (ZoomInArea).
    static uint32_t ZoomInScale(uint32_t scale);
    // The scale a zoom out leads to: one eighth more.
    static uint32_t ZoomOutScale(uint32_t scale);
    // The area a zoom in shows: each edge a quarter of its way nearer the
    // anchor, so that the anchor stays where it was in the window (about
    // the area's centre: one eighth of the height off the top and the
    // bottom, one eighth of the width off the left and the right);
    // unchanged when the new scale is the finest (ZoomInScale below 9).
    static XYRect ZoomInArea(const XYRect& area, uint32_t scale);
    static XYRect ZoomInArea(const XYRect& area, uint32_t scale, const XYPoint& anchor);
    // The area a zoom out shows within the map's bounds (y north): the steps
    // of one eighth of the height and width are halved together while both
    // are non-zero and the grown area would pass the map's top or its left;
    // with both still non-zero the top grows by the height step, the left
    // by the width step, the bottom by the height step but not below the
    // map's bottom, the right by the width step but not past its right.
    // Otherwise the area is unchanged.
    static XYRect ZoomOutArea(const XYRect& area, const XYRect& bounds);

    // "+" makes a zoom in button (hot key 'z'), any other text a zoom out
    // button (hot key 'x'); at left (pixels), top 0, sized to the picture of
    // the INI's ButtonSize. A picture the resources lack or a damaged one
    // leaves a button without an image. Null text is a zoom out button.
    ZoomButton(const char* text, int16_t left);
    // Returns the picture to the loader when the button holds one.
    ~ZoomButton() override;
    ZoomButton(const ZoomButton&) = delete;
    ZoomButton& operator=(const ZoomButton&) = delete;

    // Keys: the first sibling whose hot key is the key's code or character
    // and that is not disabled is sent a select. A release outside the
    // button answers 1005 and nothing more. Selects alternate: with the
    // latch set the latch clears and the zoom runs; with it clear the latch
    // is set again and -2 comes back. A release inside zooms too. The rest,
    // and after a zoom the same event, goes to the base button.
    int32_t Event(UI_MESSAGE* event) override;

    // The resource number of the picture held; 0 when none.
    int32_t HeldPicture() const { return picture_.Held(); }

    // Set when the button is made; see Event.
    uint8_t selectLatch = 1;

private:
    ToolBarWindow* MapWindow() const;
    // Zooms the map window and redraws it: at once after a click on the
    // button, when due after its hot key.
    void Zoom(bool clicked);

    ButtonPicture picture_;
};
