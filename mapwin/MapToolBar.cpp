// MapToolBar.cpp: building the tool bar of the zoom and formation windows.
#include "mapwin/MapToolBar.h"

#include <algorithm>

#include "widgets/UI_BUTTON.h"
#include "widgets/UI_TOOL_BAR.h"
#include "widgets/UI_WINDOW.h"

namespace map_tool_bar {

// The bar's first height, before the tallest button sets it.
constexpr int32_t TOOL_BAR_HEIGHT = 20;

}  // namespace map_tool_bar

MapToolBar::MapToolBar(int16_t width, int32_t x)
    : bar_(new UI_TOOL_BAR(0, 0, 1, 1, UI_LIST_NO_FLOW, UI_FLAG_TAKES_ROOM)), runningX_(x)
{
    bar_->status |= UI_STATUS_IN_PIXELS;
    bar_->givenRect = UI_RECT{0, 0, width, map_tool_bar::TOOL_BAR_HEIGHT};
    bar_->screenRect = bar_->givenRect;
}

MapToolBar::~MapToolBar()
{
    delete bar_;
}

void MapToolBar::Add(UI_BUTTON* button)
{
    bar_->Add(button);
    runningX_ += button->givenRect.right - button->givenRect.left + 1;
    tallest_ = std::max(tallest_, button->givenRect.bottom - button->givenRect.top);
}

void MapToolBar::AddTo(UI_WINDOW& window, int32_t leastHeight)
{
    bar_->givenRect.bottom = bar_->givenRect.top + std::max(tallest_, leastHeight);
    bar_->screenRect = bar_->givenRect;
    window.Add(bar_);
    bar_ = nullptr;
}
