// DatabaseViewer.cpp: the platform database viewer, its report pane, its
// opener, the map's database command and the closing of every viewer before
// a scenario load frees the tables it reads.
#include "windows/DatabaseViewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "annex/PlatformList.h"
#include "bridge/InterfaceState.h"
#include "bridge/UnitClassKnown.h"
#include "core/Chain.h"
#include "core/IDList.h"
#include "core/ResourceLoader.h"
#include "core/StringNode.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/DetectionOptions.h"
#include "units/Group.h"
#include "units/Unit.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyTranslation.h"
#include "widgets/ModalWait.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/CompareItemText.h"
#include "windows/DataButton.h"
#include "windows/DatabasePictureWindow.h"
#include "windows/FacilityReport.h"
#include "windows/GameBook.h"
#include "windows/LetterJumpListBox.h"
#include "windows/LoadoutReport.h"
#include "windows/MountReport.h"
#include "windows/RecordLookup.h"
#include "windows/ScrolledList.h"
#include "windows/SensorReport.h"
#include "windows/ToolButton.h"
#include "windows/UnitClassPanes.h"
#include "windows/ViewerRecordLists.h"
#include "windows/WeaponReport.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

uint16_t gViewerLastCommand = 0;

namespace database_viewer {

constexpr int32_t WIDTH = 600;
constexpr int32_t HEIGHT = 300;

constexpr int32_t LIST_LEFT = 3;
constexpr int32_t LIST_WIDTH = 220;
constexpr int32_t PANE_LEFT = 228;
constexpr int32_t PANE_WIDTH = 355;
constexpr int32_t BUTTON_WIDTH = 120;
constexpr int32_t BUTTON_COLUMNS[4] = {3, 153, 303, 453};
constexpr int32_t TYPE_BUTTON_LEFTS[5] = {3, 37, 71, 105, 139};
// The type buttons left to right: ship, weapon, submarine, aircraft, facility.
constexpr int16_t TYPE_BUTTON_KINDS[5] = {TOOL_TYPE_SHIP, TOOL_TYPE_WEAPON, TOOL_TYPE_SUBMARINE, TOOL_TYPE_AIRCRAFT,
                                          TOOL_TYPE_FACILITY};

constexpr uint16_t PANE_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;
constexpr uint16_t TEXT_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;
constexpr uint16_t ROW_FLAGS = UI_BUTTON_FLAT;

constexpr const char* SHOW_ALL_TEXT = "Show All";
constexpr const char* SHOW_SELECTED_TEXT = "Show Selected";
constexpr const char* PICTURE_TITLE = "Database Picture";

// The text of a row without the blanks at either end, cut to the buffer.
void Trimmed(const char* text, char* out, size_t size)
{
    out[0] = '\0';
    if (text == nullptr)
        return;
    while (*text == ' ')
        ++text;
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ')
        --length;
    if (length >= size)
        length = size - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// The row and button user function: acts on the select notification only.
int32_t ViewerCommand(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return code;
    auto* const viewer = dynamic_cast<DatabaseViewer*>(object->TopLevel());
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (viewer == nullptr || button == nullptr)
        return code;
    const int32_t value = button->value;
    viewer->Command(value, object);
    gViewerLastCommand = static_cast<uint16_t>(value);
    return UI_CODE_SELECT;
}

// The unit whose class an air group shows: its lead (0: none).
uint16_t GroupLead(const Unit* unit)
{
    const auto* const group = dynamic_cast<const Group*>(unit);
    return group != nullptr ? group->leadID : 0;
}

// The viewers a modal loop serves; the loop looks here to learn that its
// viewer went with a scenario load.
DatabaseViewer* gModalViewer = nullptr;
// How many times a load closed every viewer: a loop that sees it change
// knows that the viewers of the loops around it are gone too.
uint32_t gViewerClosings = 0;

}  // namespace database_viewer

// ---------------------------------------------------------------------------
// Report pane

ViewerReportPane::ViewerReportPane(int32_t left, int32_t top, int32_t width, int32_t height, const char* newText,
                                   int32_t newMaxLength, uint16_t listFlagBits, uint16_t objectFlags)
    : UI_TEXT_FIELD(left, top, width, height, newText, newMaxLength, listFlagBits, objectFlags, nullptr)
{
}

int32_t ViewerReportPane::Event(UI_MESSAGE* event)
{
    CloseTopLevelOnEsc(*this, *event);
    return UI_TEXT_FIELD::Event(event);
}

// ---------------------------------------------------------------------------
// Viewer

DatabaseViewer::DatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID)
    : GameWindow(x, y, database_viewer::WIDTH, database_viewer::HEIGHT, 0, UI_WINDOW_NO_SIZE), unitID_(unitID), unitList_(unitList)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{x, y, x + database_viewer::WIDTH - 1, y + database_viewer::HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_DATABASE_VIEWER;

    const Unit* const unit = gam2arena::FindUnit(unitID);
    typeLetter_ = unit != nullptr ? static_cast<uint8_t>(unit->GetTypeLetter()) : 'S';

    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    titleBar_ = new UI_TITLE_BAR("");
    Add(titleBar_);
    FinishWindowSetup(this);
    BuildPage();
}

DatabaseViewer::~DatabaseViewer()
{
    ClearPage();
    // The entry list deletes its scroll bar with itself.
    for (UI_WIDGET* control : PageControls())
        delete control;
    if (IsOnDesktop(pictureWindow_)) {
        desktop->Remove(pictureWindow_);
        delete pictureWindow_;
    }
    pictureWindow_ = nullptr;
    if (database_viewer::gModalViewer == this)
        database_viewer::gModalViewer = nullptr;
}

EscKey DatabaseViewer::OnEsc(UI_MESSAGE& /*event*/)
{
    // The window's own handling keeps Esc from its current object, so the
    // viewer asks for its close whichever object is current.
    if (!closing_)
        RequestClose();
    return EscKey::PASS_ON;
}

int32_t DatabaseViewer::WindowEvent(UI_MESSAGE* event)
{
    ++eventDepth_;
    const int32_t answer = HandleEvent(event);
    --eventDepth_;
    if (closing_ && eventDepth_ == 0)
        delete this;
    return answer;
}

int32_t DatabaseViewer::HandleEvent(UI_MESSAGE* event)
{
    if (closing_)
        return event->type;
    if (event->type == UI_KEY_EVENT && event->code == F11_KEY_CODE && TheResourceLoader != nullptr) {
        if (TheResourceLoader->BlockSize(VIEWER_BOOK_TOPIC_TEXT) > 0) {
            const char* const topic = TheResourceLoader->Get(VIEWER_BOOK_TOPIC_TEXT);
            OpenGameBook(topic);
            TheResourceLoader->Free(VIEWER_BOOK_TOPIC_TEXT);
        } else {
            OpenGameBook(nullptr);
        }
    }
    const int32_t filtered = FilterGlobalKeys(this, event);
    // A key passed on to the main window may have closed the viewer (a load).
    if (closing_)
        return filtered;
    return UI_WINDOW::Event(event);
}

void DatabaseViewer::ShowUnit(const IDList* unitList, uint16_t unitID)
{
    unitID_ = unitID;
    unitList_ = unitList;
    ClearPage();
    BuildPage();
    if (desktop == nullptr)
        return;
    // Bringing a window forward draws it; one already in front is drawn
    // here, its list stacked anew as a page change does.
    if (desktop->First() == this) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        entryList_->Event(&redisplay);
        UI_MESSAGE again(UI_CODE_REDISPLAY);
        Event(&again);
    }
    desktop->Add(this);
}

void DatabaseViewer::AddControl(UI_WIDGET* control)
{
    if (control != nullptr)
        Add(control);
}

UI_BUTTON* DatabaseViewer::TextButton(UI_BUTTON*& field, int32_t column, const char* text, int32_t value)
{
    if (field == nullptr) {
        const int32_t h = CellHeight();
        const int32_t top = 305 - 3 * h;
        const int32_t left = database_viewer::BUTTON_COLUMNS[column];
        field = new UI_BUTTON(0, 0, database_viewer::BUTTON_WIDTH / CellWidth(), text, database_viewer::TEXT_BUTTON_FLAGS, UI_FLAG_CENTRED,
                              &database_viewer::ViewerCommand, value);
        PlaceInPixels(field, UI_RECT{left, top, left + database_viewer::BUTTON_WIDTH - 1, top + h - 1});
    }
    AddControl(field);
    return field;
}

UI_BUTTON* DatabaseViewer::ShownButton(int32_t value) const
{
    for (UI_WIDGET* child = First(); child != nullptr; child = AsWidget(child->next)) {
        auto* const button = dynamic_cast<UI_BUTTON*>(child);
        if (button != nullptr && button->value == value && button->callback == &database_viewer::ViewerCommand)
            return button;
    }
    return nullptr;
}

// The platform list of page 1; sets the type letter it stands for.
Chain<StringNode>* DatabaseViewer::PlatformList()
{
    const Unit* const unit = gam2arena::FindUnit(unitID_);
    if (unit != nullptr && showAll_ == 0) {
        const char letter = unit->GetTypeLetter();
        if (IsUnitClassKnown(unitID_)) {
            switch (letter) {
            case 'F':
                typeLetter_ = 'F';
                return ListKnownFacilities(unitID_, unitList_);
            case 'P':
                typeLetter_ = 'P';
                return ListKnownPlanes(unitID_, unitList_);
            case 'S':
                typeLetter_ = 'S';
                return ListKnownShips(unitID_, unitList_);
            case 'U':
                typeLetter_ = 'U';
                return ListKnownSubs(unitID_, unitList_);
            case 'W':
                typeLetter_ = 'W';
                return ListKnownWeapons(unitID_, unitList_);
            case 'A': {
                typeLetter_ = 'P';
                return ListKnownPlanes(database_viewer::GroupLead(unit), nullptr);
            }
            case 'B':
                typeLetter_ = 'F';
                return ListKnownFacilities(0, nullptr);
            default:
                break;
            }
        } else if (const SideContacts* const side = gam2arena::GetCurrentSide(); side != nullptr) {
            if (const Contact* const contact = side->GetContact(unitID_); contact != nullptr) {
                std::unique_ptr<Chain<StringNode>> list;
                switch (letter) {
                case 'F':
                    list.reset(ListFacilityEntries(contact->sensorsEver));
                    break;
                case 'P':
                    list.reset(ListPlaneEntries(contact->sensorsEver));
                    break;
                case 'S':
                    list.reset(ListShipEntries(contact->sensorsEver));
                    break;
                case 'U':
                    list.reset(ListSubEntries(contact->sensorsEver));
                    break;
                default:
                    break;
                }
                if (list != nullptr && list->First() != nullptr) {
                    typeLetter_ = static_cast<uint8_t>(letter);
                    return list.release();
                }
            }
        }
    }
    switch (typeLetter_) {
    case 'A':
    case 'P':
        typeLetter_ = 'P';
        return ListKnownPlanes(0, nullptr);
    case 'B':
    case 'F':
        typeLetter_ = 'F';
        return ListKnownFacilities(0, nullptr);
    case 'U':
        return ListKnownSubs(0, nullptr);
    case 'W':
        return ListKnownWeapons(0, nullptr);
    default:
        typeLetter_ = 'S';
        return ListKnownShips(0, nullptr);
    }
}

void DatabaseViewer::BuildPage()
{
    const int32_t h = CellHeight();
    const int32_t cw = CellWidth();
    // The entry list and its bar, made once: the bar, framed on its own,
    // stays with the list from page to page.
    // The list shows whole rows only (a row is a line without the space
    // above and below it): a row cut at its bottom edge stood under the type
    // buttons, as if drawn beneath them.
    if (entryList_ == nullptr) {
        int32_t row = screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow : h;
        if (row < 1)
            row = h;
        entryList_ = NewScrolledList(new LetterJumpListBox(0, 0, 0, 0), database_viewer::LIST_LEFT, h / 2,
                                     database_viewer::LIST_WIDTH, (database_viewer::HEIGHT - 5 * h) / row * row,
                                     ListBorders::BAR);
    }
    if (reportPane_ == nullptr) {
        reportPane_ = NewScrolledPane(new ViewerReportPane(0, 0, 0, 0, " ", VIEWER_REPORT_SIZE - 1, 0, database_viewer::PANE_FLAGS),
                                      database_viewer::PANE_LEFT, h / 2, database_viewer::PANE_WIDTH, database_viewer::HEIGHT - 4 * h,
                                      ListBorders::LIST_AND_BAR);
    }

    // 1. The entries of the page. The sensors and mounts are the platform's
    // that was shown when the page was entered, the weapons the mount's: on
    // these pages the current record is a row of the page itself, so a
    // rebuild (ShowUnit) must not list the components of that row.
    Chain<StringNode>* list = nullptr;
    switch (page_) {
    case VIEWER_PAGE_SENSORS:
        list = ListPlatformSensors(static_cast<uint16_t>(savedPlatform_), TypeLetter());
        break;
    case VIEWER_PAGE_MOUNTS:
        list = ListPlatformMounts(static_cast<uint16_t>(savedPlatform_), TypeLetter());
        break;
    case VIEWER_PAGE_WEAPONS:
        list = ListMountWeapons(static_cast<uint16_t>(savedMount_), TypeLetter());
        break;
    default:
        list = PlatformList();
        break;
    }
    const std::unique_ptr<Chain<StringNode>> owned(list);

    // 2. One row each; the list box keeps them in text order. They go in
    // already in that order (equal texts in list order, as the list box
    // would place them), which the list box takes at one comparison a row
    // where a list of thousands of classes would otherwise cost a walk each.
    const int32_t rowCells = database_viewer::LIST_WIDTH / cw;
    std::vector<DataButton*> rows;
    if (list != nullptr) {
        for (StringNode* node = list->First(); node != nullptr; node = node->GetNext()) {
            auto* const row =
                new DataButton(0, 0, rowCells, node->GetText(), node->GetValue(), database_viewer::ROW_FLAGS, 0, &database_viewer::ViewerCommand);
            row->value = VIEWER_CMD_ROW;
            rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DataButton* a, const DataButton* b) { return CompareItemText(a, b) < 0; });
    for (DataButton* row : rows)
        entryList_->Add(row);

    // 3. The row to select.
    intptr_t key = 0;
    if (page_ == VIEWER_PAGE_PLATFORMS)
        key = savedPlatform_;
    else if (page_ == VIEWER_PAGE_MOUNTS)
        key = savedMount_;
    auto* const row = dynamic_cast<DataButton*>(FindChildByKey(entryList_, key));
    if (row == nullptr) {
        // No record shown: a later "Weapons" (or "Sensors", "Mounts") must
        // not take the record of another page for one of this page.
        currentRecord_ = 0;
        ShowEntry(nullptr, page_, TypeLetter(), true);
    } else {
        currentRecord_ = static_cast<uint32_t>(row->Data());
        char name[VIEWER_TITLE_SIZE];
        database_viewer::Trimmed(row->text, name, sizeof name);
        ShowEntry(name, page_, TypeLetter(), false);
        entryList_->Add(row);   // makes it the current row
    }

    // 4. The controls of the page.
    AddControl(entryList_);
    AddControl(reportPane_);
    switch (page_) {
    case VIEWER_PAGE_PLATFORMS: {
        for (int i = 0; i < 5; ++i) {
            if (typeButtons_[i] == nullptr) {
                auto* const button = new ToolButton(0, 0, database_viewer::TYPE_BUTTON_KINDS[i], &database_viewer::ViewerCommand);
                const int32_t left = database_viewer::TYPE_BUTTON_LEFTS[i];
                const int32_t top = 293 - 4 * h;
                const int32_t width = button->bitmapWidth > 0 ? button->bitmapWidth : 1;
                const int32_t height = button->bitmapHeight > 0 ? button->bitmapHeight : h;
                PlaceInPixels(button, UI_RECT{left, top, left + width - 1, top + height - 1});
                typeButtons_[i] = button;
            }
            AddControl(typeButtons_[i]);
        }
        TextButton(showAllButton_, 0, database_viewer::SHOW_ALL_TEXT, VIEWER_CMD_SHOW_ALL);
        if (typeLetter_ != 'W') {
            TextButton(sensorsButton_, 1, "Sensors", VIEWER_CMD_SENSORS);
            TextButton(mountsButton_, 2, "Mounts", VIEWER_CMD_MOUNTS);
            if (typeLetter_ != 'F')
                TextButton(pictureButton_, 3, "Picture", VIEWER_CMD_PICTURE);
        }
        break;
    }
    case VIEWER_PAGE_SENSORS:
        TextButton(platformsButton_, 0, "Platforms", VIEWER_CMD_PLATFORMS);
        break;
    case VIEWER_PAGE_MOUNTS:
        TextButton(platformsButton_, 0, "Platforms", VIEWER_CMD_PLATFORMS);
        TextButton(weaponsButton_, 1, "Weapons", VIEWER_CMD_WEAPONS);
        break;
    default:
        TextButton(platformsButton_, 0, "Platforms", VIEWER_CMD_PLATFORMS);
        TextButton(mountButton_, 2, "Mount", VIEWER_CMD_MOUNT);
        break;
    }
}

void DatabaseViewer::ShowEntry(const char* name, uint16_t page, char typeLetter, bool empty)
{
    static constexpr const char* KINDS[] = {" platform", " sensor", " mount", " weapon"};
    const char* const kind = page >= 1 && page <= 4 ? KINDS[page - 1] : " keen thing";
    if (empty)
        std::snprintf(title_, sizeof title_, "No entries in database for%s", kind);
    else
        std::snprintf(title_, sizeof title_, "Data for %s%s", name != nullptr ? name : "", kind);
    if (titleBar_ != nullptr)
        titleBar_->SetText(title_);

    if (empty) {
        std::strcpy(report_, " ");
    } else {
        const auto record = static_cast<uint16_t>(currentRecord_);
        switch (page) {
        case VIEWER_PAGE_PLATFORMS:
            switch (typeLetter) {
            case 'F':
                FacilityReport(record, report_, VIEWER_REPORT_SIZE);
                break;
            case 'P':
                PlaneDataText(record, report_, VIEWER_REPORT_SIZE);
                break;
            case 'U':
                SubDataText(record, report_, VIEWER_REPORT_SIZE);
                break;
            case 'W':
                WeaponReport(record, report_, VIEWER_REPORT_SIZE);
                break;
            default:
                ShipDataText(record, report_, VIEWER_REPORT_SIZE);
                break;
            }
            break;
        case VIEWER_PAGE_SENSORS:
            SensorReport(record, report_, VIEWER_REPORT_SIZE);
            break;
        case VIEWER_PAGE_MOUNTS:
            if (typeLetter == 'P')
                LoadoutReport(record, report_, VIEWER_REPORT_SIZE);
            else
                MountReport(record, report_, VIEWER_REPORT_SIZE);
            break;
        default:
            WeaponReport(record, report_, VIEWER_REPORT_SIZE);
            break;
        }
        report_[VIEWER_REPORT_SIZE - 1] = '\0';
    }
    if (reportPane_ != nullptr)
        reportPane_->SetText(report_, VIEWER_REPORT_SIZE - 1);
}

void DatabaseViewer::ClearPage()
{
    if (entryList_ != nullptr)
        entryList_->DeleteAll();
    for (UI_WIDGET* control : PageControls()) {
        if (control != nullptr && control->parent == this)
            Remove(control);
    }
}

std::array<UI_WIDGET*, 14> DatabaseViewer::PageControls() const
{
    return {pictureButton_,  mountButton_,    mountsButton_,   sensorsButton_,  showAllButton_,
            weaponsButton_,  platformsButton_, typeButtons_[0], typeButtons_[1], typeButtons_[2],
            typeButtons_[3], typeButtons_[4], reportPane_,     entryList_};
}

void DatabaseViewer::PageChange()
{
    if (TheResourceLoader != nullptr)
        TheResourceLoader->PurgeAll();
    ClearPage();
    BuildPage();
    // The entry list takes the focus back from the button pressed, so that
    // its current row shows marked (after "Show All" none did).
    Add(entryList_);
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    entryList_->Event(&redisplay);
    UI_MESSAGE again(UI_CODE_REDISPLAY);
    Event(&again);
}

void DatabaseViewer::OpenPicture()
{
    if (TheResourceLoader != nullptr)
        TheResourceLoader->PurgeAll();
    if (IsOnDesktop(pictureWindow_)) {
        desktop->Remove(pictureWindow_);
        delete pictureWindow_;
    }
    pictureWindow_ = nullptr;
    const int32_t resource = GetPlatformPictureResource(TypeLetter(), static_cast<uint16_t>(currentRecord_));
    if ((resource & 0xFFFF) == 0 || desktop == nullptr)
        return;
    pictureWindow_ = new DatabasePictureWindow(resource - 1, database_viewer::PICTURE_TITLE);
    desktop->Add(pictureWindow_);
}

void DatabaseViewer::Command(int32_t value, UI_WIDGET* source)
{
    switch (value) {
    case VIEWER_CMD_ROW: {
        auto* const row = dynamic_cast<DataButton*>(source);
        if (row == nullptr)
            return;
        currentRecord_ = static_cast<uint32_t>(row->Data());
        char name[VIEWER_TITLE_SIZE];
        database_viewer::Trimmed(row->text, name, sizeof name);
        ShowEntry(name, page_, TypeLetter(), false);
        break;
    }
    case VIEWER_CMD_SHOW_ALL:
        if (showAll_ == 0) {
            if (showAllButton_ != nullptr)
                showAllButton_->SetText(database_viewer::SHOW_SELECTED_TEXT);
            showAll_ = 1;
        } else {
            if (showAllButton_ != nullptr)
                showAllButton_->SetText(database_viewer::SHOW_ALL_TEXT);
            showAll_ = 0;
        }
        PageChange();
        break;
    case VIEWER_CMD_SENSORS:
        savedPlatform_ = currentRecord_;
        page_ = VIEWER_PAGE_SENSORS;
        PageChange();
        break;
    case VIEWER_CMD_MOUNTS:
        savedPlatform_ = currentRecord_;
        page_ = VIEWER_PAGE_MOUNTS;
        PageChange();
        break;
    case VIEWER_CMD_PICTURE:
        OpenPicture();
        break;
    case VIEWER_CMD_WEAPONS:
        savedMount_ = currentRecord_;
        page_ = VIEWER_PAGE_WEAPONS;
        PageChange();
        break;
    case VIEWER_CMD_PLATFORMS:
        savedMount_ = 0;
        page_ = VIEWER_PAGE_PLATFORMS;
        PageChange();
        break;
    case VIEWER_CMD_MOUNT:
        currentRecord_ = savedPlatform_;
        page_ = VIEWER_PAGE_MOUNTS;
        PageChange();
        break;
    case VIEWER_CMD_SHIPS:
    case VIEWER_CMD_SUBS:
    case VIEWER_CMD_PLANES:
    case VIEWER_CMD_WEAPON_TYPE:
    case VIEWER_CMD_FACILITIES: {
        if (value == gViewerLastCommand)
            break;
        static constexpr char LETTERS[] = {'S', 'U', 'P', 'W', 'F'};
        typeLetter_ = static_cast<uint8_t>(LETTERS[value - VIEWER_CMD_SHIPS]);
        savedPlatform_ = savedMount_ = currentRecord_ = 0;
        if (showAllButton_ != nullptr)
            showAllButton_->SetText(database_viewer::SHOW_SELECTED_TEXT);
        showAll_ = 1;
        PageChange();
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Openers

DatabaseViewer* OpenDatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID, bool modal)
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    auto* const viewer = new DatabaseViewer(x, y, unitList, unitID);
    if (modal)
        viewer->windowFlags |= UI_WINDOW_LOCK;
    UI_WIDGET::desktop->Add(viewer);
    if (!modal)
        return viewer;

    DatabaseViewer* const outer = database_viewer::gModalViewer;
    const uint32_t closings = database_viewer::gViewerClosings;
    database_viewer::gModalViewer = viewer;
    int32_t answer = 0;
    UI_MESSAGE event;
    for (;;) {
        // Gone with a scenario load, or closed by the desktop (Alt-F4).
        if (database_viewer::gModalViewer != viewer || database_viewer::gViewerClosings != closings || !IsOnDesktop(viewer))
            break;
        // What the last event drew goes to the screen before the wait; a
        // stop signal ends the loop, and the main loop then the program.
        if (!WaitForModalEvent(event))
            break;
        if (event.type == UI_CODE_CLOSE && event.pointer == viewer)
            break;
        answer = UI_WIDGET::desktop->Event(&event);
        if (answer == UI_CODE_NO_WINDOW || answer == UI_CODE_QUIT)
            break;
    }
    const bool closedByLoad = database_viewer::gViewerClosings != closings;
    const bool present = !closedByLoad && database_viewer::gModalViewer == viewer && IsOnDesktop(viewer);
    // After a load the viewer of a loop outside is gone as well.
    database_viewer::gModalViewer = closedByLoad ? nullptr : outer;
    if (present) {
        UI_WIDGET::desktop->Remove(viewer);
        delete viewer;
    }
    // The exit request ends every loop: it goes on to the loop outside.
    if (answer == UI_CODE_QUIT && UI_WIDGET::inputManager != nullptr) {
        UI_MESSAGE quit(UI_CODE_QUIT);
        if (event.type == UI_CODE_QUIT)
            quit = event;
        UI_WIDGET::inputManager->Put(&quit, UI_PUT_AT_TAIL);
    }
    return nullptr;
}

void OpenDatabaseWindowCommand(bool mapWindowActive)
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    UI_WIDGET* viewer = nullptr;
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_DATABASE_VIEWER, viewer) && viewer != nullptr) {
        UI_WIDGET::desktop->Add(viewer);
        return;
    }
    const bool modal = (DetectionOptions::GetRealismLevel() & 0x100) == 0;
    OpenDatabaseViewer(20, 40, mapWindowActive ? &gSelectedObjects : nullptr,
                       mapWindowActive ? gCurrentObjectID : 0, modal);
}

void CloseDatabaseViewers()
{
    ++database_viewer::gViewerClosings;
    database_viewer::gModalViewer = nullptr;
    if (UI_WIDGET::desktop == nullptr)
        return;
    UI_WIDGET* viewer = nullptr;
    while (FindWindowByType(UI_WIDGET::desktop, WINDOW_DATABASE_VIEWER, viewer) && viewer != nullptr) {
        UI_WIDGET::desktop->Remove(viewer);
        auto* const shown = dynamic_cast<DatabaseViewer*>(viewer);
        if (shown != nullptr && shown->Busy())
            shown->CloseLater();
        else
            delete viewer;
        viewer = nullptr;
    }
}
