// WeaponAllocationWindow.h: the "Attack Dialog", in which the player, ordering
// an attack, shares out the weapons of the attacking units among the
// targets. The attack order's command (simulation/AttackEvents.h) carries
// four text lists: the attackers (value: unit id), the targets (value: id),
// the stock rows (value: LauncherRow*) and the assignment records (value:
// TimedRecord*). The window edits the records' counts and the rows' weapons
// left in place; "&Ok" hands the command to its result routine, which issues
// the attack, "&Cancel" keeps it from being called. Rows and records stay
// the command's: its clean-up frees what its result routine did not take.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/CommandMessage.h"
#include "windows/GameWindow.h"
#include "windows/PromptWindow.h"

class DataButton;
class TimedRecord;
class UI_LIST_BOX;
class UI_TITLE_BAR;
struct LauncherRow;

// The values of the window's items and buttons.
constexpr int32_t ALLOCATION_VALUE_ATTACKER = 0x1;
constexpr int32_t ALLOCATION_VALUE_TARGET = 0x2;
constexpr int32_t ALLOCATION_VALUE_AVAILABLE = 0x4;
constexpr int32_t ALLOCATION_VALUE_ALLOCATED = 0x8;
constexpr int32_t ALLOCATION_VALUE_ALLOCATE_ALL = 0x10;
constexpr int32_t ALLOCATION_VALUE_DEALLOCATE_ALL = 0x20;
constexpr int32_t ALLOCATION_VALUE_ENTER_NUMBER = 0x40;
constexpr int32_t ALLOCATION_VALUE_OK = 0x1000;
constexpr int32_t ALLOCATION_VALUE_CANCEL = 0x2000;

// The four list headings (attackers, available, targets, allocated).
constexpr int32_t ALLOCATION_ATTACKERS_TEXT = 0x7B008E;
constexpr int32_t ALLOCATION_AVAILABLE_TEXT = 0x7B008F;
constexpr int32_t ALLOCATION_TARGETS_TEXT = 0x7B0090;
constexpr int32_t ALLOCATION_ALLOCATED_TEXT = 0x7B0091;
// The colour block the window puts over the display's colour map when it
// comes to the front.
constexpr int32_t ALLOCATION_COLOUR_BLOCK = 0x40002;
// Bit of the scenario flag word that leaves the window non-modal.
constexpr uint16_t SCENARIO_ALLOCATION_NOT_MODAL = 0x100;
// The flag that marks the current item of its list: the item draws its
// border. An item that stops being current has its whole flag word cleared.
constexpr uint16_t ALLOCATION_ITEM_CURRENT = UI_FLAG_BORDER;
// The most weapons one record can hold: its count is one byte.
constexpr uint8_t ALLOCATION_MOST = 255;

class WeaponAllocationWindow : public GameWindow, public PromptAsker {
public:
    // Lays the window out over the display (cell width cw, height ch, screen
    // W x H): at (cw, ch), W - 2 cw by H - 2 ch, attackers and targets on
    // the left, the available and allocated weapons on the right, the first
    // attacker and target current. Takes the command (null: an empty window)
    // and drops the time compression to 1.
    WeaponAllocationWindow(const char* title, CommandMessage* command);
    // Deletes the window's copies, hands the command to its result routine
    // unless Cancel was chosen, deletes the command and gives the time
    // compression back.
    ~WeaponAllocationWindow() override;

    // The windows' key filter, then (on coming to the front) the colour
    // block, then the window's own handling.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc cancels as "&Cancel" does; the key stays here.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Refills the allocated list: the active records of the target shown,
    // sorted; the first becomes current.
    void FillAllocated();
    // Refills the available list: for each record of the attacker and target
    // shown that has a stock row, a copy counting the row's weapons left
    // (at most 255), sorted; the first becomes current.
    void FillAvailable();
    // The number prompt ("&Enter Allocation Number") proposes the count of
    // the current available item; its answer allocates n weapons of it,
    // unless n is more than that count.
    uint16_t ProposedCount() const override { return availableCount; }
    void AllocateNumber(uint16_t n) override;

    // The actions of the items and buttons (the user function calls them).
    void ChooseAttacker(DataButton* item);
    void ChooseTarget(DataButton* item);
    void ClickAvailable(DataButton* item);
    void ClickAllocated(DataButton* item);
    // Allocates k weapons of the current available item (all of them when
    // all is true); a count stops at 255, the rest stays in stock.
    void Allocate(uint32_t k, bool all);
    // Takes one weapon (or all) of the current allocated item back to stock.
    void TakeBack(bool all);
    // Asks the desktop to close the window; cancel first keeps the result
    // routine from being called.
    void Close(bool cancel);

    uint16_t AttackerID() const { return attackerID; }
    uint16_t TargetID() const { return targetID; }
    uint16_t AvailableCount() const { return availableCount; }
    UI_LIST_BOX* AttackerList() const { return attackerList; }
    UI_LIST_BOX* TargetList() const { return targetList; }
    UI_LIST_BOX* AvailableList() const { return availableList; }
    UI_LIST_BOX* AllocatedList() const { return allocatedList; }
    DataButton* CurrentAvailable() const { return currentAvailable; }
    DataButton* CurrentAllocated() const { return currentAllocated; }
    bool WillAccept() const { return callBack != 0; }

    // The sort order of both right-hand lists (an item's data is its
    // record): active before inactive; of two active ones the higher
    // priority, then the earlier first time; then attacker, weapon keys.
    static int32_t Order(const UI_NODE* existing, const UI_NODE* added);

private:
    static uint64_t StockKey(uint16_t attacker, uint16_t mount, uint16_t weapon);
    static uint64_t RecordKey(uint16_t attacker, uint16_t target, uint16_t mount, uint16_t weapon);

    LauncherRow* StockOf(const TimedRecord& record) const;
    TimedRecord* RecordOf(uint16_t attacker, uint16_t target, const TimedRecord& keys) const;
    DataButton* AllocatedItemOf(const TimedRecord* record) const;
    void Caption(DataButton* item);
    void Resort(UI_LIST_BOX* list, DataButton* item);
    void MakeCurrent(DataButton*& current, DataButton* item);
    void ClearAvailable();
    void Redisplay(UI_WIDGET* list);

    char* title = nullptr;
    CommandRoutine callback = nullptr;
    CommandMessage* command = nullptr;
    uint16_t availableCount = 0;
    uint16_t attackerID = 0;
    uint16_t targetID = 0;
    UI_LIST_BOX* attackerList = nullptr;
    UI_LIST_BOX* targetList = nullptr;
    // The stock rows and the records, as the command lists them, with their
    // look-ups by keys (the lists that are never shown).
    std::vector<LauncherRow*> stockStore;
    std::vector<TimedRecord*> allocationStore;
    std::unordered_map<uint64_t, LauncherRow*> stockIndex;
    std::unordered_map<uint64_t, TimedRecord*> recordIndex;
    UI_LIST_BOX* availableList = nullptr;
    UI_LIST_BOX* allocatedList = nullptr;
    UI_TITLE_BAR* titleBar = nullptr;
    int32_t itemWidth = 0;   // cells
    DataButton* currentAttacker = nullptr;
    DataButton* currentTarget = nullptr;
    DataButton* currentAvailable = nullptr;
    DataButton* currentAllocated = nullptr;
    DataButton* removedItem = nullptr;
    uint8_t callBack = 1;
};

// The allocation window on the desktop (the first, should there be more);
// null without a desktop or when none is open.
WeaponAllocationWindow* FindWeaponAllocationWindow();

// The user function of the window's items and buttons: on UI_CODE_SELECT
// the action of the button's value (ALLOCATION_VALUE_...) on the allocation
// window the object stands in; the lists whose content changed are drawn
// again. Answers UI_CODE_SELECT for a known value, 0 otherwise (and for an
// object in no allocation window).
int32_t WeaponAllocationChoice(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

// Makes the window over the command and adds it to the desktop. Unless the
// scenario flags have SCENARIO_ALLOCATION_NOT_MODAL, the window locks what
// lies behind it and a loop of its own runs until it closes: refresh, take
// an event (an empty queue: a short pause), hand it to the desktop; the loop
// ends when the window has closed (the close of another window, such as the
// number prompt, leaves it running), on an empty desktop, a stop signal, or
// the program's exit request (UI_CODE_QUIT), which is put back at the head
// of the queue so that every loop ends.
// Without a desktop, or while another allocation window is open on it
// (FindWeaponAllocationWindow), the command is deleted (its clean-up frees
// rows and records).
void OpenWeaponAllocationWindow(const char* title, CommandMessage* command);

namespace ui2game_calls {
// The simulation's opening of the Attack Dialog (SimulationCalls, filled by
// InstallWeaponAllocationWindow, WindowsFills.cpp): the window over the
// command as OpenWeaponAllocationWindow makes it, then the normal pointer
// (a modal window has closed by then).
void AllocateWeapons(const char* title, CommandMessage* command);
}  // namespace ui2game_calls
