// AirOpsWindow.h: AirOpsWindow, the window in which the player readies,
// re-arms, launches and assigns the aircraft of a launch list: its rows are
// the list's entries, split by the "How many?" prompts into the aircraft
// ordered and the rest; its loadout view offers the loadouts of an entry's
// aircraft type. Nothing reaches the game until "C~ontinue" hands the list
// to the commit of the window's mode; "~Cancel", and any other close, deletes
// the list unanswered. At most one is on the desktop at a time; the window
// interface makes it through WindowCalls::makeAirOperationsWindow, which
// InstallAirOpsWindow (WindowsFills.cpp) fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "annex/StockEntry.h"
#include "units/LaunchEntry.h"
#include "windows/GameWindow.h"
#include "windows/PromptWindow.h"

class DataButton;
class UI_BUTTON;
class UI_LABEL;
class UI_LIST_BOX;
class UI_TEXT_FIELD;

// The modes, which name the window's title and its commit.
constexpr uint16_t AIR_OPS_LAUNCH = 1;            // "Launch/Ready Aircraft"
constexpr uint16_t AIR_OPS_ASSIGN_MISSION = 2;    // "Assign Aircraft To Mission"
constexpr uint16_t AIR_OPS_ASSIGN_STATION = 3;    // "Assign Aircraft To Station"
constexpr uint16_t AIR_OPS_REMOVE_MISSION = 4;    // "Remove Aircraft From Mission"

// The reference book's topic of the window.
constexpr int32_t AIR_OPS_BOOK_TOPIC_TEXT = 0x40024;

// One choice of the loadout view: its row text, the loadout, and how many
// aircraft the stock can arm with it (LOADOUT_UNLIMITED when nothing is
// counted, LOADOUT_MINIMAL_NUMBER for the minimal loadout).
struct LoadoutChoice {
    std::string text;
    uint16_t loadoutID = 0;
    uint32_t available = 0;
};
constexpr uint32_t LOADOUT_UNLIMITED = 0xFFFF;
constexpr uint32_t LOADOUT_MINIMAL_NUMBER = 0x7FFFFFFF;

class AirOpsWindow : public GameWindow, public PromptAsker {
public:
    static constexpr int32_t WIDTH = 600;    // pixels
    static constexpr int32_t HEIGHT = 420;
    static constexpr size_t ROW_TEXT_MOST = 132;

    // The codes of the rows and buttons (their value).
    static constexpr int32_t CODE_ROW = 2;
    static constexpr int32_t CODE_LOADOUT_ROW = 3;
    static constexpr int32_t CODE_CONTINUE = 11;
    static constexpr int32_t CODE_CANCEL = 12;
    static constexpr int32_t CODE_CLEAR = 13;
    static constexpr int32_t CODE_ORDER = 14;
    static constexpr int32_t CODE_READY = 15;

    // The window at (x, y), 600 by 420 pixels, over the list (owned from now
    // on; null is an empty list) in a mode: drops the time compression to
    // 1, prepares the entries (the aircraft type and the minutes to ready
    // from each record that exists; with the aircraft logistics setting on,
    // only for entries of no known type, and the stocks of the listed units
    // are gathered) and builds the main view.
    AirOpsWindow(int32_t x, int32_t y, LaunchList* list, uint16_t mode);
    // Deletes the list when it was not committed (a close other than by
    // "C~ontinue": nothing is ordered), frees the stocks and the controls
    // the loadout view had taken out and gives the time compression back.
    ~AirOpsWindow() override;
    AirOpsWindow(const AirOpsWindow&) = delete;
    AirOpsWindow& operator=(const AirOpsWindow&) = delete;

    // Every event passes the global keys; the activation makes the window's
    // text the book's topic.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc acts as "~Cancel": back from the loadout view, else the window
    // closes and its list goes unanswered. The key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Makes one row per entry, sorted by row text, selects the row of the
    // selected key (or the first) and shows its entry; with none, "No entry
    // selected.".
    void Build();
    // The row of an entry, at most ROW_TEXT_MOST characters: count,
    // aircraft, loadout, status and assignment; empty when the entry's unit
    // or aircraft record is gone.
    std::string BuildRowText(const LaunchEntry& entry) const;
    // The loadout view's choices for an aircraft type and unit (sorted as the
    // rows are not: in the type's loadout order, "Minimal" last); none when
    // the type has no record.
    static std::vector<LoadoutChoice> BuildLoadoutChoices(uint16_t aircraftType, uint16_t unitID,
                                                          const StockChain& stocks);

    // The user function of the rows and buttons: on UI_CODE_SELECT, the
    // action of the control's code in the window that holds it. Answers
    // UI_CODE_SELECT.
    static int32_t OnButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
    // The action of a code; object is the row chosen (codes 2 and 3).
    void Act(int32_t code, UI_WIDGET* object);

    // The prompts' side.
    uint16_t ProposedCount() const override { return maximumCount; }
    uint16_t ChosenLoadout() const override { return chosenLoadout; }
    // Splits count aircraft (cut to the maximum and the entry's count; below
    // 1 nothing) off the selected entry into an entry of their own (the entry
    // itself when all go): ordered (withLoadout 0), or with the loadout
    // (withLoadout 1), not ordered. The new row is selected, the main view
    // shown again.
    void SplitEntry(uint16_t count, uint16_t loadout, uint8_t withLoadout) override;

    // What the window holds, for its callers and tests.
    LaunchList* Entries() const { return entries; }
    uint16_t Mode() const { return mode; }
    uint16_t SelectedKey() const { return selectedKey; }
    bool InLoadoutView() const { return loadoutView != 0; }
    UI_LIST_BOX* AircraftList() const { return aircraftList; }
    UI_LIST_BOX* LoadoutList() const { return loadoutList; }
    const char* InfoText() const;
    const char* HeaderText() const;
    const StockChain& Stocks() const { return stocks; }
    DataButton* RowOfKey(uint16_t key) const;

    static const char* ModeTitle(uint16_t mode);

private:
    void PrepareEntries();
    DataButton* NewRow(const LaunchEntry& entry);
    void ShowEntryInfo(const LaunchEntry* entry);
    void ShowLoadoutInfo(uint16_t loadoutID);
    void ShowText(const char* text);
    void ShowLoadouts();
    void ShowMainView();
    void Clear();
    void Commit();
    void PostClose();
    void Redisplay(UI_WIDGET* object);
    LaunchEntry* SelectedEntry() const;
    void DeleteRow(DataButton* row);

    LaunchList* entries;
    uint16_t mode;
    uint16_t selectedKey = 0;
    DataButton* selectedRow = nullptr;
    uint8_t loadoutView = 0;
    DataButton* selectedLoadoutRow = nullptr;
    uint16_t selectedLoadout = 0;
    uint32_t selectedLoadoutNumber = 0;
    uint16_t chosenLoadout = 0;
    uint16_t maximumCount = 0;
    StockChain stocks;

    UI_LABEL* header = nullptr;
    UI_LIST_BOX* aircraftList = nullptr;
    UI_LIST_BOX* loadoutList = nullptr;
    UI_LABEL* infoLabel = nullptr;
    UI_TEXT_FIELD* infoPane = nullptr;
    UI_BUTTON* continueButton = nullptr;
    UI_BUTTON* clearButton = nullptr;
    UI_BUTTON* orderButton = nullptr;
    UI_BUTTON* readyButton = nullptr;
    UI_BUTTON* cancelButton = nullptr;
};

// WindowCalls::makeAirOperationsWindow: the window at (20, 20) over the list
// in the mode, not yet on the desktop; null (and the list deleted) while an
// air operations window is on the desktop, and null for a null list.
UI_WIDGET* MakeAirOpsWindow(LaunchList* list, uint16_t mode);
// OpenAirOpsWindow: MakeAirOpsWindow, and the window added to the desktop
// (without a desktop the list is deleted). Answers the window, or null.
AirOpsWindow* OpenAirOpsWindow(LaunchList* list, uint16_t mode);
