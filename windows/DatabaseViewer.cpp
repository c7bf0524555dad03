// DatabaseViewer.cpp: the platform database viewer, its report pane, its
// opener and the map's database command.
#include "windows/DatabaseViewer.h"

#include "widgets/UI_BUTTON.h"

uint16_t gViewerLastCommand = 0;
DatabaseViewer* gLastDatabaseViewer = nullptr;

ViewerReportPane::ViewerReportPane(int32_t left, int32_t top, int32_t width, int32_t height, const char* newText,
                                   int32_t newMaxLength, uint16_t listFlagBits, uint16_t objectFlags)
    : UI_TEXT_FIELD(left, top, width, height, newText, newMaxLength, listFlagBits, objectFlags, nullptr)
{
}

int32_t ViewerReportPane::Event(UI_MESSAGE* event)
{
    return UI_TEXT_FIELD::Event(event);
}

DatabaseViewer::DatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID)
    : UI_WINDOW(x, y, 600, 300, 0, UI_WINDOW_NO_SIZE), unitID_(unitID), unitList_(unitList)
{
    windowType = WINDOW_DATABASE_VIEWER;
    gLastDatabaseViewer = this;
}

DatabaseViewer::~DatabaseViewer()
{
    if (gLastDatabaseViewer == this)
        gLastDatabaseViewer = nullptr;
}

int32_t DatabaseViewer::Event(UI_MESSAGE* event)
{
    return UI_WINDOW::Event(event);
}

void DatabaseViewer::ShowUnit(const IDList* unitList, uint16_t unitID)
{
    unitList_ = unitList;
    unitID_ = unitID;
}

void DatabaseViewer::Command(int32_t value, UI_WIDGET*)
{
    gViewerLastCommand = static_cast<uint16_t>(value);
}

UI_BUTTON* DatabaseViewer::ShownButton(int32_t) const
{
    return nullptr;
}

void DatabaseViewer::ShowEntry(const char*, uint16_t, char, bool) {}

DatabaseViewer* OpenDatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID, bool modal)
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    auto* const viewer = new DatabaseViewer(x, y, unitList, unitID);
    UI_WIDGET::desktop->Add(viewer);
    return modal ? nullptr : viewer;
}

void OpenDatabaseWindowCommand() {}

void CloseDatabaseViewers() {}
