// ZoomButton.cpp: the zoom buttons' pictures, their events and the zoom of
// their map window's shown area.
#include "windows/ZoomButton.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ToolBarWindow.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

namespace zoom_button {

constexpr uint16_t FLAGS = UI_BUTTON_STATIC_BITMAP | UI_BUTTON_REPEAT;   // 0x408
constexpr int32_t PICTURES_PER_SET = 18;

constexpr int32_t ZOOM_IN_ENTRY = 10;
constexpr int32_t ZOOM_OUT_ENTRY = 1;
constexpr int32_t STEP_PART = 8;   // a zoom moves each edge by an eighth

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The point a zoom in keeps in place: the current unit where the area shows
// it, else the area's centre.
XYPoint Anchor(const XYRect& area)
{
    XYPoint unit;
    if (gCurrentObjectID != 0 && game2ui::GetObjectXY(gCurrentObjectID, unit) && unit.x >= area.left &&
        unit.x <= area.right && unit.y <= area.top && unit.y >= area.bottom)
        return unit;
    return XYPoint(static_cast<int32_t>((int64_t{area.left} + area.right) / 2),
                   static_cast<int32_t>((int64_t{area.top} + area.bottom) / 2));
}

}  // namespace zoom_button

int32_t ZoomButton::PictureResource(int32_t value, uint8_t buttonSize)
{
    const int32_t entry = value == ZOOM_IN ? zoom_button::ZOOM_IN_ENTRY : zoom_button::ZOOM_OUT_ENTRY;
    return 0x10000 + zoom_button::PICTURES_PER_SET * int32_t{buttonSize} + entry;
}

uint32_t ZoomButton::ZoomInScale(uint32_t scale)
{
    // Below 8 a step of one lands below 9 all the same (0 would wrap).
    const uint32_t finer = scale < ZOOM_FINEST_SCALE ? 0 : scale - scale / zoom_button::STEP_PART;
    return finer < ZOOM_FINEST_SCALE + 1 ? ZOOM_FINEST_SCALE : finer;
}

uint32_t ZoomButton::ZoomOutScale(uint32_t scale)
{
    return scale + scale / zoom_button::STEP_PART;
}

XYRect ZoomButton::ZoomInArea(const XYRect& area, uint32_t scale)
{
    const XYPoint centre(static_cast<int32_t>((int64_t{area.left} + area.right) / 2),
                         static_cast<int32_t>((int64_t{area.top} + area.bottom) / 2));
    return ZoomInArea(area, scale, centre);
}

XYRect ZoomButton::ZoomInArea(const XYRect& area, uint32_t scale, const XYPoint& anchor)
{
    if (ZoomInScale(scale) == ZOOM_FINEST_SCALE)
        return area;
    // Each edge keeps three quarters of its distance from the anchor: two
    // eighths of the width and of the height go, shared as the anchor
    // divides them.
    const auto nearer = [](int32_t edge, int32_t to) {
        return zoom_button::ClampToInt32(to + (int64_t{edge} - to) * (zoom_button::STEP_PART - 2) / zoom_button::STEP_PART);
    };
    return XYRect(nearer(area.left, anchor.x), nearer(area.top, anchor.y), nearer(area.right, anchor.x),
                  nearer(area.bottom, anchor.y));
}

XYRect ZoomButton::ZoomOutArea(const XYRect& area, const XYRect& bounds)
{
    int64_t dy = (int64_t{area.top} - area.bottom) / zoom_button::STEP_PART;
    int64_t dx = (int64_t{area.right} - area.left) / zoom_button::STEP_PART;
    while (dy != 0 && dx != 0 && (area.top + dy > bounds.top || area.left - dx < bounds.left)) {
        dy /= 2;
        dx /= 2;
    }
    if (dy == 0 || dx == 0)
        return area;
    return XYRect(zoom_button::ClampToInt32(area.left - dx), zoom_button::ClampToInt32(area.top + dy),
                  zoom_button::ClampToInt32(std::min<int64_t>(area.right + dx, bounds.right)),
                  zoom_button::ClampToInt32(std::max<int64_t>(area.bottom - dy, bounds.bottom)));
}

ZoomButton::ZoomButton(const char* text, int16_t left)
    : UI_BUTTON(left, 0, 1, nullptr, zoom_button::FLAGS, UI_FLAG_CENTRED, nullptr,
                text != nullptr && std::strcmp(text, "+") == 0 ? ZOOM_IN : ZOOM_OUT)
{
    HotKey(value == ZOOM_IN ? ZOOM_IN_KEY : ZOOM_OUT_KEY);
    // The flags first: the picture's size words go to the button as it
    // stands with them.
    uint16_t bits = zoom_button::FLAGS;
    UI_BUTTON::Query(UI_QUERY_SET_FLAGS, &bits, UI_ID_BUTTON);
    picture_.Attach(*this, PictureResource(value, gIniSettings.buttonSize));
    selectLatch = 1;
}

ZoomButton::~ZoomButton()
{
    picture_.Release(*this);
}

ToolBarWindow* ZoomButton::MapWindow() const
{
    return EnclosingWindow<ToolBarWindow>(parent);
}

int32_t ZoomButton::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (code == UI_KEY_EVENT) {
        // The hot keys of the buttons beside this one; hot key 0 is none.
        auto* const row = dynamic_cast<UI_WINDOW*>(parent);
        if (row == nullptr)
            return UI_KEY_EVENT;
        for (UI_WIDGET* child = row->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
            if (child->hotKey != 0 && (child->hotKey == event->code || child->hotKey == event->keyData.keyValue) &&
                !(child->flags & UI_FLAG_NOT_SELECTABLE)) {
                UI_MESSAGE select(UI_CODE_SELECT);
                return child->Event(&select);
            }
        }
        return UI_KEY_EVENT;
    }
    if (code == UI_CODE_RELEASE) {
        const UI_POINT& at = event->point;
        if (at.column < screenRect.left || at.column > screenRect.right || at.line < screenRect.top ||
            at.line > screenRect.bottom)
            return UI_CODE_RELEASE;
        Zoom(true);
    } else if (code == UI_CODE_SELECT) {
        if (selectLatch == 0) {
            selectLatch = 1;
            return UI_CODE_NOT_HANDLED;
        }
        selectLatch = 0;
        Zoom(false);
    }
    return UI_BUTTON::Event(event);
}

void ZoomButton::Zoom(bool clicked)
{
    sndlink::PlaySound(ZOOM_CLICK_SOUND);
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    ToolBarWindow* const map = MapWindow();
    if (map == nullptr)
        return;
    const uint32_t scale = map->GetScale();
    const XYRect area = map->GetShownArea();
    std::vector<ToolBarWindow::ZoomStep>& steps = map->zoomSteps;
    if (value == ZOOM_IN) {
        const XYRect shown = ZoomInArea(area, scale, zoom_button::Anchor(area));
        if (!(shown == area)) {
            map->SetShownArea(shown);
            steps.push_back({area, map->GetShownArea()});
        }
    } else if (!steps.empty() && steps.back().after == area) {
        // Out after in: the view the zoom in left.
        map->SetShownArea(steps.back().before);
        steps.pop_back();
    } else {
        steps.clear();
        const XYRect shown = ZoomOutArea(area, bounds);
        if (!(shown == area))
            map->SetShownArea(shown);
    }
    // A click redraws the whole map at once: the click lies on the button,
    // so a redraw around it would leave the map as it was until its next
    // refresh (while the game stands, none comes).
    if (clicked)
        map->RedrawForced();
    else
        map->Redraw();
}
