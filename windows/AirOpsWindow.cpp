// AirOpsWindow.cpp: the air operations window: its entries prepared and
// shown as sorted rows, the loadout view, the splits the count prompts
// answer, Clear, and the list committed by the mode's order or deleted.
#include "windows/AirOpsWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "bridge/InterfaceState.h"
#include "bridge/UI2SIDE.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/LaunchOrders.h"
#include "engagement/LoadoutDescription.h"
#include "engagement/SectorLaunch.h"
#include "simulation/TimeCompression.h"
#include "units/AircraftLogistics.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/MissionAirOps.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace air_ops_window {

// Lets the player work through a LaunchList and then commits it or throws it away. Each entry is
// shown as a row that carries the entry's key, and rows are replaced, not edited, when an entry
// changes. Rows and buttons report to OnButton, which hands their code to Act. The loadout view
// swaps out the list and three buttons, and loadoutView records which set is in the window. Count
// prompts open with maximumCount set beforehand, and SplitEntry applies a count to the selected
// entry. The window holds entries until Commit passes them on or Cancel deletes them.
constexpr int32_t WINDOW_LEFT = 20;   // pixels
constexpr int32_t WINDOW_TOP = 20;

constexpr int32_t CONTROL_LEFT = 3;
constexpr int32_t LIST_WIDTH = 580;
// The loadout list is centred on the main one: 43 + 250 and 3 + 290 both give 293.
constexpr int32_t LOADOUT_LIST_LEFT = 43;
constexpr int32_t LOADOUT_LIST_WIDTH = 500;
constexpr int32_t BUTTON_WIDTH = 100;
// Buttons stand 20 pixels apart, and the fifth ends flush with the list: 3 + 4 * 120 + 99 and 3 +
// 580 - 1 both give 582.
constexpr int32_t BUTTON_STEP = 120;
constexpr int32_t INFO_SIZE = 2048;
constexpr uint32_t SECONDS_PER_MINUTE = 60;

constexpr uint16_t PANE_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;

const char* const MAIN_HEADER = "#   Aircraft                  Loadout              Status  Assignment";
const char* const LOADOUT_HEADER = "     Available Loadouts                  Number    Range (nm)";
const char* const INFO_LABEL = "                         Aircraft Information";
const char* const NO_ENTRY = "No entry selected.";

// A row of the loadout view: the loadout is its data, the number of
// aircraft the stock can arm with it rides along.
class LoadoutRow : public DataButton {
public:
    LoadoutRow(int32_t width, const char* text, uint16_t loadoutID, uint32_t number)
        : DataButton(0, 0, width, text, loadoutID, UI_BUTTON_FLAT, 0, &AirOpsWindow::OnButton), available(number)
    {
        // Act switches on value, while the row's data slot is taken by the loadout's ID, so the
        // two are kept apart.
        value = AirOpsWindow::CODE_LOADOUT_ROW;
    }
    uint32_t available;
};

bool Ready(const PlaneRec& record)
{
    return record.HasFlags(PlaneRec::READY_FLAGS);
}

// Minutes until the record's ready time; 0 when it is ready or the time has
// passed.
uint16_t MinutesToReady(const PlaneRec& record)
{
    const uint32_t now = gam2arena::GetGameTime();
    // The comparison comes before the subtraction because both times are unsigned, and a ready
    // time already passed would wrap to a huge wait. Part minutes are dropped: 150 seconds give 2,
    // and 59 give 0.
    if (Ready(record) || record.readyTime <= now)
        return 0;
    const uint32_t minutes = (record.readyTime - now) / air_ops_window::SECONDS_PER_MINUTE;
    return static_cast<uint16_t>(std::min<uint32_t>(minutes, 0xFFFF));
}

const PlaneAnnex* FindPlaneType(uint16_t type)
{
    const AnnexTable<PlaneAnnex>* const planes = Annex::Tables().Planes();
    return planes != nullptr ? planes->Find(type) : nullptr;
}

// text cut to `most` characters and padded with blanks to `width`.
std::string Field(const std::string& text, size_t most, size_t width)
{
    std::string field = text.substr(0, most);
    if (field.size() < width)
        field.append(width - field.size(), ' ');
    return field;
}

std::string RightJustified(uint32_t number, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%*u", width, static_cast<unsigned>(number));
    return buffer;
}

// The cells a row of the given pixel width spans.
int32_t CellsOf(int32_t pixels)
{
    const int32_t cell = CellWidth();
    return cell > 0 ? pixels / cell : pixels;
}

}  // namespace air_ops_window

// Takes over the list and, given none, works on an empty one, so entries is set for all that
// follows. PrepareEntries runs before Build because the rows print the types and times it fills
// in, and Build needs aircraftList and infoPane to exist. PushRealTime is matched by PopRealTime
// in the destructor.
AirOpsWindow::AirOpsWindow(int32_t x, int32_t y, LaunchList* list, uint16_t windowMode)
    : GameWindow(x, y, WIDTH, HEIGHT, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE),
      entries(list != nullptr ? list : new LaunchList),
      mode(windowMode)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{x, y, x + WIDTH - 1, y + HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_AIR_OPERATIONS;
    PushRealTime();
    PrepareEntries();

    // Heights are counted in text lines of h: one for the header, the list down to HEIGHT - 11h,
    // one for the label, seven for the pane, and the buttons 5 pixels below the pane's end at
    // HEIGHT - 3h.
    const int32_t h = CellHeight();
    header = Placed(new UI_LABEL(0, 0, 0, air_ops_window::MAIN_HEADER), air_ops_window::CONTROL_LEFT, 0, air_ops_window::CONTROL_LEFT + air_ops_window::LIST_WIDTH - 1, h - 1);
    aircraftList = NewScrolledList(ListUnits::PIXELS, air_ops_window::CONTROL_LEFT, h, air_ops_window::LIST_WIDTH, HEIGHT - 12 * h, &UI_TextOrder);
    infoLabel = Placed(new UI_LABEL(0, 0, 0, air_ops_window::INFO_LABEL), air_ops_window::CONTROL_LEFT, HEIGHT - 11 * h,
                       air_ops_window::CONTROL_LEFT + air_ops_window::LIST_WIDTH - 1, HEIGHT - 10 * h - 1);
    infoPane = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, air_ops_window::NO_ENTRY, air_ops_window::INFO_SIZE, 0, air_ops_window::PANE_FLAGS, nullptr),
                               air_ops_window::CONTROL_LEFT, HEIGHT - 10 * h, air_ops_window::LIST_WIDTH, 7 * h);

    const int32_t buttonTop = HEIGHT + 5 - 3 * h;
    auto button = [&](int index, const char* text, int32_t code) {
        const int32_t left = air_ops_window::CONTROL_LEFT + index * air_ops_window::BUTTON_STEP;
        return Placed(new UI_BUTTON(0, 0, 0, text, air_ops_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &OnButton, code), left, buttonTop,
                      left + air_ops_window::BUTTON_WIDTH - 1, buttonTop + h - 1);
    };
    const char* const orderText =
        mode == AIR_OPS_LAUNCH ? "L~aunch" : (mode == AIR_OPS_REMOVE_MISSION ? "Un~assign" : "~Assign");
    continueButton = button(0, "C~ontinue", CODE_CONTINUE);
    clearButton = button(1, "Cl~ear", CODE_CLEAR);
    orderButton = button(2, orderText, CODE_ORDER);
    readyButton = button(3, "~Ready", CODE_READY);
    cancelButton = button(4, "~Cancel", CODE_CANCEL);

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(ModeTitle(mode), air_ops_window::TITLE_FLAGS));
    Add(header);
    Add(aircraftList);
    Add(infoLabel);
    Add(infoPane);
    Add(continueButton);
    Add(clearButton);
    Add(orderButton);
    Add(readyButton);
    Add(cancelButton);
    Build();
    FinishWindowSetup(this);
}

AirOpsWindow::~AirOpsWindow()
{
    // Closed by anything but "C~ontinue": nothing is ordered.
    delete entries;
    entries = nullptr;
    if (loadoutView != 0) {
        // The loadout view took these out of the window, which no longer
        // deletes them.
        delete aircraftList;
        delete clearButton;
        delete orderButton;
        delete readyButton;
    }
    stocks.DeleteAll();
    PopRealTime();
}

const char* AirOpsWindow::ModeTitle(uint16_t mode)
{
    switch (mode) {
    case AIR_OPS_LAUNCH:
        return "Launch/Ready Aircraft";
    case AIR_OPS_ASSIGN_MISSION:
        return "Assign Aircraft To Mission";
    case AIR_OPS_ASSIGN_STATION:
        return "Assign Aircraft To Station";
    case AIR_OPS_REMOVE_MISSION:
        return "Remove Aircraft From Mission";
    default:
        return "";
    }
}

// Fills in what the rows and the loadout choices read. An entry without a type takes it from its
// aircraft's record. The waiting time is taken from the record for those entries and, with
// logistics off, for all whose record is found; an entry that comes with a type while logistics is
// on keeps its own time.
void AirOpsWindow::PrepareEntries()
{
    const bool logistics = AircraftLogistics::IsOn();
    IDList units;
    for (LaunchEntry* entry = entries->First(); entry != nullptr; entry = entry->GetNext()) {
        if (!logistics || entry->aircraftType == 0) {
            if (const PlaneRec* record = entry->FindRecord()) {
                if (entry->aircraftType == 0)
                    entry->aircraftType = record->planeAnnexID;
                entry->minutesToReady = air_ops_window::MinutesToReady(*record);
            }
        }
        // Several entries can share a unit, so each ID goes in once and its stock is collected
        // once. With logistics off the list stays empty and nothing is collected.
        if (logistics && units.Find(entry->unitId) == nullptr)
            units.Insert(new IDNode(entry->unitId));
    }
    // The stocks the listed units arm their aircraft from.
    for (const IDNode* id = units.First(); id != nullptr; id = id->GetNext())
        if (Unit* unit = gam2arena::FindUnit(id->GetKey()))
            unit->CollectWeaponEntries(stocks, false);
}

// The key is the row's link back to its entry; no pointer to the entry is stored here. The text is
// built once, so after a change to the entry its row has to be replaced.
DataButton* AirOpsWindow::NewRow(const LaunchEntry& entry)
{
    auto* row = new DataButton(0, 0, air_ops_window::CellsOf(air_ops_window::LIST_WIDTH), BuildRowText(entry).c_str(), entry.GetKey(),
                               UI_BUTTON_FLAT, 0, &OnButton);
    row->value = CODE_ROW;
    return row;
}

DataButton* AirOpsWindow::RowOfKey(uint16_t key) const
{
    for (UI_WIDGET* child = aircraftList->First(); child != nullptr; child = AsWidget(child->next))
        if (auto* row = dynamic_cast<DataButton*>(child); row != nullptr && row->Data() == key)
            return row;
    return nullptr;
}

LaunchEntry* AirOpsWindow::SelectedEntry() const
{
    // Looked up by key each time, so an entry that was removed gives null instead of a stale
    // pointer. Key 0 stands for no selection, and entries is null once the list was committed or
    // cancelled.
    return selectedKey != 0 && entries != nullptr ? entries->Find(selectedKey) : nullptr;
}

void AirOpsWindow::Build()
{
    for (LaunchEntry* entry = entries->First(); entry != nullptr; entry = entry->GetNext())
        aircraftList->Add(NewRow(*entry));
    DataButton* row = RowOfKey(selectedKey);
    if (row == nullptr)
        row = dynamic_cast<DataButton*>(aircraftList->First());
    selectedRow = row;
    if (row != nullptr) {
        row->status |= UI_STATUS_SELECTED;
        selectedKey = static_cast<uint16_t>(row->Data());
        ShowEntryInfo(SelectedEntry());
    } else {
        selectedKey = 0;
        ShowText(air_ops_window::NO_ENTRY);
    }
    Redisplay(aircraftList);
}

// Lays out fixed columns: 4 for the count, 22 and 3 blanks for the aircraft, 22 for the loadout, 7
// for the status and 20 for the assignment, 78 in all. An entry whose record is not found gives an
// empty text.
std::string AirOpsWindow::BuildRowText(const LaunchEntry& entry) const
{
    const PlaneRec* const record = entry.FindRecord();
    if (record == nullptr)
        return {};
    std::string row = air_ops_window::Field(std::to_string(entry.aircraftWanted), 4, 4);

    std::string aircraft;
    if (const PlaneAnnex* type = air_ops_window::FindPlaneType(entry.aircraftType)) {
        aircraft = type->className.Text();
        if (!aircraft.empty())
            aircraft += ' ';
        aircraft += type->secondName.Text();
    }
    row += air_ops_window::Field(aircraft, 22, 22) + "   ";

    const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(entry.readyState);
    row += loadout != nullptr ? air_ops_window::Field(loadout->name.Text(), 20, 22) : air_ops_window::Field("Minimal ", 22, 22);

    // READY needs the record's flags, the loadout the entry asks for already on the record, and no
    // minutes left; anything else shows hours and minutes. 135 minutes print as 2:15 with one
    // blank before and two after, seven characters like READY with its two blanks.
    if (air_ops_window::Ready(*record) && record->loadoutID == entry.readyState && entry.minutesToReady == 0) {
        row += "READY  ";
    } else {
        char status[16];
        std::snprintf(status, sizeof status, "%2u:%02u  ", static_cast<unsigned>(entry.minutesToReady / 60),
                      static_cast<unsigned>(entry.minutesToReady % 60));
        row += status;
    }

    std::string assignment;
    // The first match wins, so an order given in this window hides the mission, station or launch
    // the record already has.
    if (entry.launchFlag != 0) {
        // The mode is the index, so the strings must stay in the order of the AIR_OPS_ values; the
        // range check keeps an unknown mode from reading past the table.
        static const char* const ORDERED[] = {"", "O/T Launch", "O/T Mission", "O/T Station", "O/T Standby"};
        assignment = mode >= AIR_OPS_LAUNCH && mode <= AIR_OPS_REMOVE_MISSION ? ORDERED[mode] : "";
    } else if (record->missionID != 0) {
        assignment = UI2SIDE::GetMissionName(record->missionID);
        if (assignment.empty())
            assignment = "A Mission";
    } else if (record->GetStation() != nullptr) {
        assignment = "Station";
    } else if (record->onStation != 0) {
        assignment = "Launching";
    } else {
        assignment = "Unassigned";
    }
    row += air_ops_window::Field(assignment, 20, 20);
    if (row.size() > ROW_TEXT_MOST)
        row.resize(ROW_TEXT_MOST);
    return row;
}

// Gives one choice for each loadout of the type whose record is found, in the type's order, and
// ends with Minimal, which has ID 0. An unknown type gives no choices at all, not even Minimal.
std::vector<LoadoutChoice> AirOpsWindow::BuildLoadoutChoices(uint16_t aircraftType, uint16_t unitID,
                                                             const StockChain& stocks)
{
    std::vector<LoadoutChoice> choices;
    const PlaneAnnex* const type = air_ops_window::FindPlaneType(aircraftType);
    if (type == nullptr)
        return choices;
    const bool logistics = AircraftLogistics::IsOn();
    for (const NavIDNode* node = static_cast<const NavIDNode*>(type->loadouts.First()); node != nullptr;
         node = node->GetNext()) {
        const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(node->GetKey());
        if (loadout == nullptr)
            continue;
        LoadoutChoice choice;
        choice.loadoutID = node->GetKey();
        choice.available = LOADOUT_UNLIMITED;
        choice.text = air_ops_window::Field(loadout->name.Text(), 35, 35);
        if (logistics)
            choice.available = loadout->CountLoadouts(unitID, stocks);
        // Both forms fill ten characters, 2 + 5 + 3 for the bracketed number, so the range column
        // lines up. A count may come back as unlimited even with logistics on.
        if (!logistics || choice.available == LOADOUT_UNLIMITED)
            choice.text += air_ops_window::Field("Unlimited", 10, 10);
        else
            choice.text += "( " + air_ops_window::RightJustified(choice.available, 5) + " ) ";
        // Half the stored value is shown as the range: 700 prints as 350.
        choice.text += air_ops_window::RightJustified(node->GetValue() / 2u, 10);
        choices.push_back(std::move(choice));
    }
    LoadoutChoice minimal;
    minimal.text = air_ops_window::Field("Minimal", 35, 35) + air_ops_window::Field("Unlimited", 10, 10) + air_ops_window::RightJustified(type->usableRange / 2u, 10);
    minimal.loadoutID = 0;
    minimal.available = LOADOUT_MINIMAL_NUMBER;
    choices.push_back(std::move(minimal));
    return choices;
}

const char* AirOpsWindow::InfoText() const
{
    return infoPane->GetText() != nullptr ? infoPane->GetText() : "";
}

const char* AirOpsWindow::HeaderText() const
{
    return header->text != nullptr ? header->text : "";
}

void AirOpsWindow::ShowText(const char* text)
{
    infoPane->SetText(text);
    Redisplay(infoPane);
}

void AirOpsWindow::ShowEntryInfo(const LaunchEntry* entry)
{
    if (entry == nullptr) {
        ShowText(air_ops_window::NO_ENTRY);
        return;
    }
    char text[air_ops_window::INFO_SIZE];
    DescribeLoadout(entry->unitId, entry->planeRecId, entry->readyState, &entry->substitutions, text, air_ops_window::INFO_SIZE);
    ShowText(text);
}

void AirOpsWindow::ShowLoadoutInfo(uint16_t loadoutID)
{
    char text[air_ops_window::INFO_SIZE];
    DescribeLoadout(0, 0, loadoutID, nullptr, text, air_ops_window::INFO_SIZE);
    ShowText(text);
}

void AirOpsWindow::Redisplay(UI_WIDGET* object)
{
    // A widget whose screenNumber is 0 is skipped, so this can be called at any stage, as Build
    // does from the constructor.
    if (object != nullptr && object->screenNumber != 0)
        SendMessage(object, UI_CODE_REDISPLAY);
}

void AirOpsWindow::PostClose()
{
    RequestClose(CloseOrder::AFTER_QUEUED);
}

// Esc does what the Cancel button does: from the loadout view it only goes back, and from the main
// view it drops the list and closes.
EscKey AirOpsWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    Act(CODE_CANCEL, nullptr);
    return EscKey::PASS_ON;
}

int32_t AirOpsWindow::WindowEvent(UI_MESSAGE* event)
{
    if (FilterGlobalKeys(this, event) == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(AIR_OPS_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

// Rows and buttons share this callback. It is static, so the window is found from the object that
// was pressed; a code other than a selection is answered without action.
int32_t AirOpsWindow::OnButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return UI_CODE_SELECT;
    AirOpsWindow* const window = EnclosingWindow<AirOpsWindow>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (window != nullptr && button != nullptr)
        window->Act(button->value, object);
    return UI_CODE_SELECT;
}

void AirOpsWindow::Act(int32_t code, UI_WIDGET* object)
{
    switch (code) {
    case CODE_ROW: {
        auto* const row = dynamic_cast<DataButton*>(object);
        if (row == nullptr || row == selectedRow)
            return;
        selectedRow = row;
        selectedKey = static_cast<uint16_t>(row->Data());
        ShowEntryInfo(SelectedEntry());
        return;
    }
    case CODE_LOADOUT_ROW: {
        auto* const row = dynamic_cast<air_ops_window::LoadoutRow*>(object);
        if (row == nullptr || row == selectedLoadoutRow)
            return;
        selectedLoadoutRow = row;
        selectedLoadout = static_cast<uint16_t>(row->Data());
        selectedLoadoutNumber = row->available;
        ShowLoadoutInfo(selectedLoadout);
        return;
    }
    case CODE_CONTINUE: {
        if (loadoutView == 0) {
            Commit();
            return;
        }
        // Read before ShowMainView, which deletes the loadout list and clears the pointer.
        // selectedLoadout and selectedLoadoutNumber are plain numbers and survive the switch.
        const bool chosen = selectedLoadoutRow != nullptr;
        ShowMainView();
        const LaunchEntry* const entry = SelectedEntry();
        if (!chosen || entry == nullptr) {
            // No loadout row to read (no type record, or no row of the
            // entry's loadout and none clicked): back to the main view only.
            header->SetText(air_ops_window::MAIN_HEADER);
            ShowEntryInfo(entry);
            return;
        }
        chosenLoadout = selectedLoadout;
        // With 8 aircraft in the entry and stock for 5, the limit is 5. SplitEntry applies it
        // again to the count it is given.
        maximumCount = static_cast<uint16_t>(std::min<uint32_t>(entry->aircraftWanted, selectedLoadoutNumber));
        OpenPromptWindow(this, PROMPT_HOW_MANY_LOADOUT);
        return;
    }
    case CODE_CANCEL:
        if (loadoutView == 0) {
            // The close waits behind queued events, so a click can still arrive first. With
            // entries null, SelectedEntry finds nothing, Commit returns at once and the destructor
            // does not delete the list a second time.
            delete entries;
            entries = nullptr;
            PostClose();
            return;
        }
        ShowMainView();
        header->SetText(air_ops_window::MAIN_HEADER);
        ShowEntryInfo(SelectedEntry());
        return;
    case CODE_CLEAR:
        Clear();
        return;
    case CODE_ORDER: {
        const LaunchEntry* const entry = SelectedEntry();
        if (entry == nullptr)
            return;
        maximumCount = entry->aircraftWanted;
        OpenPromptWindow(this, PROMPT_HOW_MANY_ORDER);
        return;
    }
    case CODE_READY:
        if (SelectedEntry() != nullptr && loadoutView == 0)
            ShowLoadouts();
        return;
    default:
        return;
    }
}

void AirOpsWindow::Commit()
{
    LaunchList* const list = entries;
    if (list == nullptr)
        return;
    // Cleared before the list is passed on, so the destructor cannot delete a list that was handed
    // over.
    entries = nullptr;
    switch (mode) {
    case AIR_OPS_LAUNCH:
        LaunchAircraft(list, nullptr);
        break;
    case AIR_OPS_ASSIGN_MISSION:
        CommitMissionAssignment(list, true);
        break;
    case AIR_OPS_ASSIGN_STATION:
        LaunchToSector(list);
        break;
    case AIR_OPS_REMOVE_MISSION:
        CommitMissionAssignment(list, false);
        break;
    default:
        delete list;
        break;
    }
    PostClose();
}

void AirOpsWindow::DeleteRow(DataButton* row)
{
    if (row == nullptr)
        return;
    if (selectedRow == row)
        selectedRow = nullptr;
    aircraftList->Remove(row);
    delete row;
    Redisplay(aircraftList);
}

// Takes back the order on the selected entry. An entry that has its record and no order is left
// alone. If an unordered entry matches in unit, aircraft and loadout, the two are merged;
// otherwise the entry goes back to the loadout on its record and its flag is cleared.
void AirOpsWindow::Clear()
{
    LaunchEntry* const entry = entries != nullptr ? SelectedEntry() : nullptr;
    if (entry == nullptr)
        return;
    const PlaneRec* const record = entry->FindRecord();
    if (entry->launchFlag == 0 && record != nullptr)
        return;
    for (LaunchEntry* twin = entries->First(); twin != nullptr; twin = twin->GetNext()) {
        if (twin == entry || twin->launchFlag != 0 || twin->unitId != entry->unitId ||
            twin->planeRecId != entry->planeRecId || twin->readyState != entry->readyState)
            continue;
        // The sum is formed as an int and capped before it goes back into 8 bits: 3 and 5 make 8,
        // but 200 and 100 are held at 255.
        twin->aircraftWanted = static_cast<uint8_t>(std::min(twin->aircraftWanted + entry->aircraftWanted, 255));
        if (DataButton* twinRow = RowOfKey(twin->GetKey())) {
            aircraftList->Remove(twinRow);
            delete twinRow;
        }
        aircraftList->Add(NewRow(*twin));
        // The row goes first, while the entry's key can still be read, and the entry leaves the
        // list before it is deleted, so the list keeps no pointer to it. The return below is
        // needed too, since the loop's next test would read the deleted entry.
        DeleteRow(RowOfKey(entry->GetKey()));
        entries->Remove(entry);
        delete entry;
        selectedKey = 0;
        selectedRow = nullptr;
        ShowText(air_ops_window::NO_ENTRY);
        Redisplay(aircraftList);
        return;
    }
    // Without its record the entry keeps its loadout: there is none to take
    // back.
    if (record != nullptr)
        entry->ChangeLoadout(record->loadoutID, stocks);
    entry->launchFlag = 0;
    if (selectedRow != nullptr)
        DeleteRow(selectedRow);
    selectedRow = NewRow(*entry);
    selectedRow->status |= UI_STATUS_SELECTED;
    aircraftList->Add(selectedRow);
    Redisplay(aircraftList);
}

void AirOpsWindow::ShowLoadouts()
{
    const LaunchEntry* const entry = SelectedEntry();
    if (entry == nullptr || loadoutView != 0)
        return;
    const std::vector<LoadoutChoice> choices = BuildLoadoutChoices(entry->aircraftType, entry->unitId, stocks);
    // Taken out but not deleted: ShowMainView adds the same widgets again, and if the window goes
    // while loadoutView is set, the destructor deletes them.
    Remove(aircraftList);
    Remove(clearButton);
    Remove(orderButton);
    Remove(readyButton);
    loadoutView = 1;
    const int32_t h = CellHeight();
    loadoutList = NewScrolledList(ListUnits::PIXELS, air_ops_window::LOADOUT_LIST_LEFT, h, air_ops_window::LOADOUT_LIST_WIDTH, HEIGHT - 12 * h, &UI_TextOrder);
    selectedLoadoutRow = nullptr;
    selectedLoadout = 0;
    selectedLoadoutNumber = 0;
    for (const LoadoutChoice& choice : choices) {
        auto* row = new air_ops_window::LoadoutRow(air_ops_window::CellsOf(air_ops_window::LOADOUT_LIST_WIDTH), choice.text.c_str(), choice.loadoutID,
                                   choice.available);
        loadoutList->Add(row);
        // The entry's present loadout starts out selected; a readyState of 0 matches the Minimal
        // row. With no match the pointer stays null, and Continue then only goes back unless a row
        // is clicked.
        if (choice.loadoutID == entry->readyState && selectedLoadoutRow == nullptr) {
            row->status |= UI_STATUS_SELECTED;
            selectedLoadoutRow = row;
            selectedLoadout = choice.loadoutID;
            selectedLoadoutNumber = choice.available;
        }
    }
    Add(loadoutList);
    if (selectedLoadoutRow != nullptr)
        ShowLoadoutInfo(selectedLoadout);
    else
        ShowText("");
    header->SetText(air_ops_window::LOADOUT_HEADER);
    Redisplay(this);
}

// Undoes ShowLoadouts and does nothing in the main view, so SplitEntry can call it without asking.
// The header and the information text are left to the caller.
void AirOpsWindow::ShowMainView()
{
    if (loadoutView == 0)
        return;
    loadoutView = 0;
    Remove(loadoutList);
    delete loadoutList;
    loadoutList = nullptr;
    selectedLoadoutRow = nullptr;
    Add(aircraftList);
    Add(readyButton);
    Add(clearButton);
    Add(orderButton);
    Redisplay(this);
}

// Applies a count to the selected entry. With 12 aircraft and a count of 5, the entry keeps 7 and
// a new entry takes 5; with all 12, the entry itself is changed. withLoadout chooses between a new
// loadout, which also drops the order flag, and an order, which leaves the loadout as it is.
void AirOpsWindow::SplitEntry(uint16_t count, uint16_t loadout, uint8_t withLoadout)
{
    LaunchEntry* entry = SelectedEntry();
    if (entry == nullptr)
        return;
    const uint16_t n = std::min<uint16_t>({count, maximumCount, entry->aircraftWanted});
    if (n < 1)
        return;
    if (n < entry->aircraftWanted) {
        entry->aircraftWanted = static_cast<uint8_t>(entry->aircraftWanted - n);
        if (selectedRow != nullptr)
            DeleteRow(selectedRow);
        aircraftList->Add(NewRow(*entry));
        // The copy needs a key of its own because rows and the selection find their entries by key
        // alone.
        auto* const split = new LaunchEntry(entries->NewKey(), *entry);
        split->aircraftWanted = static_cast<uint8_t>(n);
        split->launchFlag = 0;
        if (split->planeRecId != 0)
            split->station = 0;
        entry = split;
    } else {
        // All of them: the entry itself moves.
        DeleteRow(selectedRow != nullptr ? selectedRow : RowOfKey(entry->GetKey()));
        // Taken out here because the Insert below serves both cases, and the entry would otherwise
        // go in twice.
        entries->Remove(entry);
    }
    if (withLoadout != 0) {
        entry->ChangeLoadout(loadout, stocks);
        entry->launchFlag = 0;
    } else {
        entry->launchFlag = 1;
    }
    entries->Insert(entry);
    selectedRow = NewRow(*entry);
    selectedRow->status |= UI_STATUS_SELECTED;
    selectedKey = entry->GetKey();
    ShowMainView();
    aircraftList->Add(selectedRow);
    ShowText(air_ops_window::NO_ENTRY);
    header->SetText(air_ops_window::MAIN_HEADER);
    aircraftList->current = aircraftList->First();
    // The list stacks its rows again: a row added to it lies where the list
    // put none, over the first rows, until it does.
    Redisplay(aircraftList);
    Redisplay(this);
}

// The list belongs to this function once it is called: while an air operations window is open, a
// second is refused and the list deleted. No list means no window, although the constructor would
// accept that.
UI_WIDGET* MakeAirOpsWindow(LaunchList* list, uint16_t mode)
{
    if (list == nullptr)
        return nullptr;
    if (HasWindowOfType(UI_WIDGET::desktop, WINDOW_AIR_OPERATIONS)) {
        delete list;
        return nullptr;
    }
    return new AirOpsWindow(air_ops_window::WINDOW_LEFT, air_ops_window::WINDOW_TOP, list, mode);
}

// Without a desktop the list is deleted as well, so a caller must not use it after the call, even
// when null comes back.
AirOpsWindow* OpenAirOpsWindow(LaunchList* list, uint16_t mode)
{
    if (UI_WIDGET::desktop == nullptr) {
        delete list;
        return nullptr;
    }
    auto* window = static_cast<AirOpsWindow*>(MakeAirOpsWindow(list, mode));
    if (window != nullptr)
        UI_WIDGET::desktop->Add(window);
    return window;
}
