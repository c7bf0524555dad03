// MapToolBar.h: MapToolBar, the tool bar of the zoom and formation windows
// as it is built: buttons put left to right, each at the place the last one
// left, a pixel apart, and the bar as high as its tallest button. The
// buttons themselves are the windows layer's (windows/ToolButton.h,
// windows/PanelButton.h, windows/ZoomButton.h).
#pragma once

#include <cstdint>

class UI_BUTTON;
class UI_TOOL_BAR;
class UI_WINDOW;

class MapToolBar {
public:
    // A bar width pixels wide (first 20 high) whose first button stands at x.
    MapToolBar(int16_t width, int32_t x);
    MapToolBar(const MapToolBar&) = delete;
    MapToolBar& operator=(const MapToolBar&) = delete;
    // Deletes the bar when it was never given to a window.
    ~MapToolBar();

    // Where the next button stands, pixels from the bar's left.
    int16_t NextX() const { return static_cast<int16_t>(runningX_); }
    // Adds the button made at NextX(); the next one stands a pixel past its
    // right edge. Answers the button.
    template <class Button>
    Button* Put(Button* button)
    {
        Add(button);
        return button;
    }
    // The bar takes the tallest button's height, at least leastHeight, and
    // goes into window.
    void AddTo(UI_WINDOW& window, int32_t leastHeight);

private:
    void Add(UI_BUTTON* button);

    UI_TOOL_BAR* bar_;
    int32_t runningX_;
    int32_t tallest_ = 0;
};
