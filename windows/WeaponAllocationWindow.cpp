// WeaponAllocationWindow.cpp: the attack dialog's layout, its lists and their
// order, allocating and taking back weapons, its user function, its modal
// loop and its installation.
#include "windows/WeaponAllocationWindow.h"

#include <algorithm>
#include <cstring>

#include "annex/TimedRecord.h"
#include "bridge/ui2game.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "core/ScreenRefresh.h"
#include "missions/SideUnitCalls.h"
#include "simulation/AttackEvents.h"
#include "simulation/TimeCompression.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/ModalWait.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/ChildWindows.h"
#include "windows/DataButton.h"
#include "windows/GameDisplay.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace weapon_allocation_window {

// Counts the closing zero: the array is made zero-filled and at most 254 characters are copied
// into it, so the title is cut there and stays terminated.
constexpr size_t TITLE_BYTES = 255;

constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_AUTO_HEIGHT;

// Used by Order, which is handed plain nodes: the dynamic_cast yields null for a node that is not
// a DataButton. Data() holds a record pointer just for items of the available and allocated lists;
// attacker and target items hold a unit id there and must not be passed in.
const TimedRecord* RecordOfItem(const UI_NODE* node)
{
    const auto* item = dynamic_cast<const DataButton*>(static_cast<const UI_WIDGET*>(node));
    return item != nullptr ? reinterpret_cast<const TimedRecord*>(item->Data()) : nullptr;
}

// Passes a null item on as a null record, so callers can hand over the first or current item of an
// empty list without testing it.
TimedRecord* RecordOfItem(const DataButton* item)
{
    return item != nullptr ? reinterpret_cast<TimedRecord*>(item->Data()) : nullptr;
}

// An active record has a count and no result bits. Active records sort ahead of the others, and an
// inactive one gets no item in the allocated list and cannot be allocated from.
bool Active(const TimedRecord& record)
{
    return record.quantity != 0 && record.resultBits == 0;
}

// The value tells WeaponAllocationChoice which list the item belongs to, and so how data is to be
// read: a unit id for attackers and targets, a TimedRecord pointer for available and allocated
// weapons.
DataButton* NewItem(int32_t width, const char* text, intptr_t data, int32_t value)
{
    auto* item = new DataButton(0, 0, width, text, data, UI_BUTTON_FLAT, 0, &WeaponAllocationChoice);
    item->value = value;
    return item;
}

// The record's caption: its count and weapon, or why it cannot fire.
void CaptionOf(const TimedRecord& record, char (&text)[TimedRecord::TEXT_SIZE])
{
    record.Describe(text);
}

// Removes and deletes every item of the list (its scroll bar stays).
void DeleteItems(UI_LIST_BOX* list, bool withRecords)
{
    // Each item leaves the list before it is deleted, so the list never holds a dead one. With
    // withRecords the record goes first, since the item is the way to reach it; pass true just for
    // the available list, whose records are the window's own copies.
    while (UI_WIDGET* item = list->First()) {
        list->Remove(item);
        if (withRecords)
            delete RecordOfItem(static_cast<DataButton*>(item));
        delete item;
    }
}

void DeleteCommand(CommandMessage* command)
{
    delete command;
}

}  // namespace weapon_allocation_window

// Packs three 16-bit ids side by side, so different triples cannot collide: attacker 2, mount 3,
// weapon 5 give 0x0000000200030005. The target is left out because one row of stock serves the
// attacker's allocations against all targets. The ids are widened to 64 bits before the shift,
// which would otherwise exceed an int.
uint64_t WeaponAllocationWindow::StockKey(uint16_t attacker, uint16_t mount, uint16_t weapon)
{
    return (uint64_t{attacker} << 32) | (uint64_t{mount} << 16) | weapon;
}

// Like StockKey but with the target, as each attacker and target pair has its own count: attacker
// 1, target 2, mount 3, weapon 4 give 0x0001000200030004.
uint64_t WeaponAllocationWindow::RecordKey(uint16_t attacker, uint16_t target, uint16_t mount, uint16_t weapon)
{
    return (uint64_t{attacker} << 48) | (uint64_t{target} << 32) | (uint64_t{mount} << 16) | weapon;
}

// Ranks two items for both weapon lists: negative where the existing item belongs before the added
// one, positive where it belongs after, 0 where nothing tells them apart. Active records come
// first, then the tests below decide in turn, the first difference settling it.
int32_t WeaponAllocationWindow::Order(const UI_NODE* existing, const UI_NODE* added)
{
    const TimedRecord* a = weapon_allocation_window::RecordOfItem(existing);
    const TimedRecord* b = weapon_allocation_window::RecordOfItem(added);
    // Items without a record go to the end; two of them rank equal.
    if (a == nullptr || b == nullptr)
        return a == nullptr ? (b == nullptr ? 0 : 1) : -1;
    const bool activeA = weapon_allocation_window::Active(*a);
    const bool activeB = weapon_allocation_window::Active(*b);
    if (activeA != activeB)
        return activeA ? -1 : 1;
    // Both are active here, since unequal states have returned. The higher value16 leads, and on a
    // tie the earlier firstTime: 40 goes before 30, whatever their times. Inactive records skip
    // this and are ordered by their ids alone.
    if (activeA) {
        if (a->value16 != b->value16)
            return a->value16 > b->value16 ? -1 : 1;
        if (a->firstTime != b->firstTime)
            return a->firstTime < b->firstTime ? -1 : 1;
    }
    // The ids give otherwise equal records a fixed order, so refilling a list does not shuffle it.
    // The target is not compared because each list shows the records of one target at a time.
    if (a->idA != b->idA)
        return a->idA < b->idA ? -1 : 1;
    if (a->mountKey != b->mountKey)
        return a->mountKey < b->mountKey ? -1 : 1;
    if (a->weaponID != b->weaponID)
        return a->weaponID < b->weaponID ? -1 : 1;
    return 0;
}

// Takes ownership of the message, which the destructor deletes. The steps depend on each other:
// the unit lists set attackerID and targetID, the stores and look-ups are built from the message,
// and then the weapon lists can be filled from all of these. A null message gives a window with
// empty lists.
WeaponAllocationWindow::WeaponAllocationWindow(const char* titleText, CommandMessage* message)
    : GameWindow(0, 0, 0, 0, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE), command(message)
{
    PlaceCellInFromScreen(this, 2);
    const int32_t W = ScreenWidth();
    const int32_t H = ScreenHeight();
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    listFlags |= UI_LIST_MULTIPLE_SELECTION;

    title = new char[weapon_allocation_window::TITLE_BYTES]();
    if (titleText != nullptr)
        std::strncpy(title, titleText, weapon_allocation_window::TITLE_BYTES - 1);
    titleBar = new UI_TITLE_BAR(title);
    Chain<StringNode>* attackers = nullptr;
    Chain<StringNode>* targets = nullptr;
    Chain<StringNode>* rows = nullptr;
    Chain<StringNode>* records = nullptr;
    if (command != nullptr) {
        command->GetHeader()->param3 = 0;
        // Kept until the window is destroyed, when the destructor calls it if the dialog was not
        // cancelled.
        callback = command->GetHeader()->onResult;
        // The lists are read by position, so these calls must stay in the order attackers,
        // targets, launcher rows, allocation records.
        command->FirstArgument();
        attackers = command->GetNextTextList();
        targets = command->GetNextTextList();
        rows = command->GetNextTextList();
        records = command->GetNextTextList();
    }
    // Paired with PopRealTime in the destructor.
    PushRealTime();

    // Each list is one row shorter than half the screen's rows less eight:
    // at 640 x 480 the Ok and Cancel row would otherwise fall below the
    // window's bottom.
    const int32_t rowsHigh = (H / ch - 10) / 2;
    // Two equal columns, the right one starting at col + 2. A screen 80 cells wide gives (80 - 7)
    // / 2 = 36, so the columns start at cells 1 and 38.
    const int32_t col = (W / cw - 7) / 2;
    // FillAllocated and FillAvailable build their items with this width, so it has to be set
    // before they run.
    itemWidth = col;

    attackerList = NewScrolledList(ListUnits::CELLS, 1, 2, col, rowsHigh);
    if (attackers != nullptr)
        for (StringNode* n = attackers->First(); n != nullptr; n = n->GetNext())
            attackerList->Add(weapon_allocation_window::NewItem(col, n->GetText(), static_cast<uint16_t>(n->GetValue()), ALLOCATION_VALUE_ATTACKER));
    // The first attacker starts as the current one. With no attackers the pointer stays null and
    // attackerID is not set here.
    MakeCurrent(currentAttacker, static_cast<DataButton*>(attackerList->First()));
    if (currentAttacker != nullptr) {
        currentAttacker->status |= UI_STATUS_SELECTED;
        attackerID = static_cast<uint16_t>(currentAttacker->Data());
    }

    targetList = NewScrolledList(ListUnits::CELLS, 1, rowsHigh + 3, col, rowsHigh);
    if (targets != nullptr)
        for (StringNode* n = targets->First(); n != nullptr; n = n->GetNext())
            targetList->Add(weapon_allocation_window::NewItem(col, n->GetText(), static_cast<uint16_t>(n->GetValue()), ALLOCATION_VALUE_TARGET));
    MakeCurrent(currentTarget, static_cast<DataButton*>(targetList->First()));
    if (currentTarget != nullptr) {
        currentTarget->status |= UI_STATUS_SELECTED;
        targetID = static_cast<uint16_t>(currentTarget->Data());
    }

    // The stores: the rows and records with their look-ups. Of two rows (or
    // records) with the same keys the first is found.
    if (rows != nullptr)
        for (StringNode* n = rows->First(); n != nullptr; n = n->GetNext())
            if (auto* row = reinterpret_cast<LauncherRow*>(n->GetValue())) {
                // The stores keep the message's order and hold borrowed pointers. emplace leaves
                // an existing key alone, which is why the first of two equal rows is the one
                // found.
                stockStore.push_back(row);
                stockIndex.emplace(StockKey(row->shooterID, row->launcherID, row->weaponID), row);
            }
    if (records != nullptr)
        for (StringNode* n = records->First(); n != nullptr; n = n->GetNext())
            if (auto* record = reinterpret_cast<TimedRecord*>(n->GetValue())) {
                // The pointers are to the message's own records, so counts changed in the dialog
                // are already in the message when the callback reads it.
                allocationStore.push_back(record);
                recordIndex.emplace(RecordKey(record->idA, record->idD, record->mountKey, record->weaponID), record);
            }

    // Both lists sort by Order as items are added, so the filling loops can run through the store
    // in its own order.
    availableList = NewScrolledList(ListUnits::CELLS, col + 2, 2, col, rowsHigh, &Order);
    allocatedList = NewScrolledList(ListUnits::CELLS, col + 2, rowsHigh + 3, col, rowsHigh, &Order);
    FillAllocated();
    FillAvailable();

    // Places the buttons below the lower lists. With rowsHigh 10 those lists start at row 13 and
    // take rows 13 to 22; the allocation buttons follow at row 24, Ok and Cancel at row 26.
    const int32_t buttonRow = (rowsHigh + 2) * 2;
    const int32_t closeRow = (rowsHigh + 3) * 2;
    Add(new UI_BUTTON(1, buttonRow, 16, "&Allocate All", weapon_allocation_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &WeaponAllocationChoice,
                      ALLOCATION_VALUE_ALLOCATE_ALL));
    Add(new UI_BUTTON(col / 2 + 1, buttonRow, 32, "&Enter Allocation Number", weapon_allocation_window::BUTTON_FLAGS, UI_FLAG_CENTRED,
                      &WeaponAllocationChoice, ALLOCATION_VALUE_ENTER_NUMBER));
    Add(new UI_BUTTON((col / 2) * 3 + 2, buttonRow, 16, "&Deallocate All", weapon_allocation_window::BUTTON_FLAGS, UI_FLAG_CENTRED,
                      &WeaponAllocationChoice, ALLOCATION_VALUE_DEALLOCATE_ALL));
    Add(new UI_BUTTON(1, closeRow, 16, "&Ok", weapon_allocation_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &WeaponAllocationChoice,
                      ALLOCATION_VALUE_OK));
    Add(new UI_BUTTON((col / 2) * 3 + 2, closeRow, 16, "&Cancel", weapon_allocation_window::BUTTON_FLAGS, UI_FLAG_CENTRED,
                      &WeaponAllocationChoice, ALLOCATION_VALUE_CANCEL));
    Add(titleBar);
    Add(new UI_LABEL(1, 1, col, ResourceString(ALLOCATION_ATTACKERS_TEXT).c_str()));
    Add(attackerList);
    Add(new UI_LABEL(col + 2, 1, col, ResourceString(ALLOCATION_AVAILABLE_TEXT).c_str()));
    Add(availableList);
    Add(new UI_LABEL(1, rowsHigh + 2, col, ResourceString(ALLOCATION_TARGETS_TEXT).c_str()));
    Add(targetList);
    Add(new UI_LABEL(col + 2, rowsHigh + 2, col, ResourceString(ALLOCATION_ALLOCATED_TEXT).c_str()));
    Add(allocatedList);
}

// Reports the outcome and releases what the window owns. The callback runs while the message, its
// rows and its records still exist, and the message is deleted afterwards here, so the callback
// must not delete it.
WeaponAllocationWindow::~WeaponAllocationWindow()
{
    // The copies are the window's; rows and records are the command's.
    ClearAvailable();
    // The member is cleared before the callback runs, so code reached from there cannot get at the
    // message through this window.
    CommandMessage* const message = command;
    command = nullptr;
    // Close(true) sets callBack to 0, so a cancelled dialog drops the message and the counts
    // changed in it without reporting them.
    if (message != nullptr && callBack == 1 && callback != nullptr) {
        // Rewinds the arguments, which the constructor has read through, so the callback starts
        // again at the first list.
        message->FirstArgument();
        callback(message);
    }
    delete removedItem;
    removedItem = nullptr;
    delete message;
    delete[] title;
    PopRealTime();
}

// Lets the global key filter see the event first and then passes it to the base window, whatever
// the filter answered.
int32_t WeaponAllocationWindow::WindowEvent(UI_MESSAGE* event)
{
    // On a request to redraw, the colour map is loaded again from its resource block. The block is
    // freed after use, and a missing or empty one leaves the colours as they are.
    if (FilterGlobalKeys(this, event) == UI_CODE_DRAW_CURRENT && TheResourceLoader != nullptr) {
        const int32_t size = TheResourceLoader->BlockSize(ALLOCATION_COLOUR_BLOCK);
        if (size > 0)
            if (const char* block = TheResourceLoader->Get(ALLOCATION_COLOUR_BLOCK); block != nullptr) {
                SetColourMap(reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(size));
                TheResourceLoader->Free(ALLOCATION_COLOUR_BLOCK);
            }
    }
    return UI_WINDOW::Event(event);
}

// Finds the launcher row a record draws on, or null if there is none. Records against different
// targets can share one row, so allocating against one target lowers what is left for the others.
LauncherRow* WeaponAllocationWindow::StockOf(const TimedRecord& record) const
{
    const auto found = stockIndex.find(StockKey(record.idA, record.mountKey, record.weaponID));
    return found != stockIndex.end() ? found->second : nullptr;
}

// Takes just the mount and weapon from keys, the pair of units from its arguments. This is how
// Allocate gets from the copy shown in the available list to the record that really holds the
// count.
TimedRecord* WeaponAllocationWindow::RecordOf(uint16_t attacker, uint16_t target, const TimedRecord& keys) const
{
    const auto found = recordIndex.find(RecordKey(attacker, target, keys.mountKey, keys.weaponID));
    return found != recordIndex.end() ? found->second : nullptr;
}

// Compares record pointers, not contents, so it finds the item made for exactly this record. Null
// means the record is not shown, for instance because it had no weapons allocated yet.
DataButton* WeaponAllocationWindow::AllocatedItemOf(const TimedRecord* record) const
{
    for (UI_WIDGET* item = allocatedList->First(); item != nullptr; item = AsWidget(item->next))
        if (weapon_allocation_window::RecordOfItem(static_cast<DataButton*>(item)) == record)
            return static_cast<DataButton*>(item);
    return nullptr;
}

// Builds the text anew from the item's record, so it must be called after the record's count has
// changed, not before. An item without a record keeps its text.
void WeaponAllocationWindow::Caption(DataButton* item)
{
    if (const TimedRecord* record = weapon_allocation_window::RecordOfItem(item)) {
        char text[TimedRecord::TEXT_SIZE];
        weapon_allocation_window::CaptionOf(*record, text);
        item->SetText(text);
    }
}

// Takes the item out and inserts it again so that Order places it afresh; the item itself is
// neither deleted nor replaced. The item must already be in this list.
void WeaponAllocationWindow::Resort(UI_LIST_BOX* list, DataButton* item)
{
    // The item keeps its place as the list's current one.
    UI_NODE* const current = list->current;
    // Calls the base list's Unlink by name, not a version of the list box's own. The current node
    // is put back afterwards because both steps may change it.
    list->UI_NODE_LIST::Unlink(item);
    list->Insert(item);
    list->current = current;
}

// Moves the mark of the current item within one list; current is the window's pointer for that
// list. That pointer must be null or point to a live item, since the old item is written to. Code
// that deletes a list's items therefore clears its pointer first.
void WeaponAllocationWindow::MakeCurrent(DataButton*& current, DataButton* item)
{
    if (current == item)
        return;
    if (current != nullptr) {
        // Clears all of the old item's flags, not just the mark.
        current->flags = 0;
        // An item with screen number 0 is not on display, as while the constructor runs, and gets
        // no redraw message.
        if (current->screenNumber != 0)
            SendMessage(current, UI_CODE_REDISPLAY);
    }
    current = item;
    if (item != nullptr) {
        item->flags |= ALLOCATION_ITEM_CURRENT;
        if (item->screenNumber != 0)
            SendMessage(item, UI_CODE_REDISPLAY);
    }
}

void WeaponAllocationWindow::Redisplay(UI_WIDGET* list)
{
    if (list != nullptr && list->screenNumber != 0)
        SendMessage(list, UI_CODE_REDISPLAY);
}

// Rebuilds the list with the active records against the chosen target, from all attackers. The
// items point straight at the stored records, so clearing the list deletes the items but not their
// records.
void WeaponAllocationWindow::FillAllocated()
{
    // Has to come before the items are deleted, or MakeCurrent below would write to a dead item.
    currentAllocated = nullptr;
    weapon_allocation_window::DeleteItems(allocatedList, false);
    char text[TimedRecord::TEXT_SIZE];
    for (TimedRecord* record : allocationStore) {
        if (record->idD != targetID || !weapon_allocation_window::Active(*record))
            continue;
        weapon_allocation_window::CaptionOf(*record, text);
        allocatedList->Add(weapon_allocation_window::NewItem(itemWidth, text,
                                   reinterpret_cast<intptr_t>(record), ALLOCATION_VALUE_ALLOCATED));
    }
    // First by Order, not by the store's order: the top item becomes both selected and current.
    auto* first = static_cast<DataButton*>(allocatedList->First());
    if (first != nullptr)
        first->status |= UI_STATUS_SELECTED;
    MakeCurrent(currentAllocated, first);
}

// Drops the pointer to the current item along with its count, then deletes the items together with
// the record copies they carry.
void WeaponAllocationWindow::ClearAvailable()
{
    currentAvailable = nullptr;
    availableCount = 0;
    if (availableList != nullptr)
        weapon_allocation_window::DeleteItems(availableList, true);
}

// Rebuilds the list for the chosen attacker and target. Each record is shown through a copy whose
// count is the stock left, not the number allocated: with 3 allocated and 5 in stock the item
// shows 5 while the stored record keeps its 3.
void WeaponAllocationWindow::FillAvailable()
{
    ClearAvailable();
    char text[TimedRecord::TEXT_SIZE];
    for (const TimedRecord* record : allocationStore) {
        if (record->idA != attackerID || record->idD != targetID)
            continue;
        const LauncherRow* stock = StockOf(*record);
        if (stock == nullptr)
            continue;   // nothing in stock to offer
        // The item will own this copy until ClearAvailable. A row with no stock left still gets an
        // item, which is inactive and so sorts to the end. The stock is 16 bits wide and the count
        // 8, hence the cap before the cast.
        auto* copy = new TimedRecord(*record);
        copy->quantity = static_cast<uint8_t>(std::min<uint16_t>(stock->available, ALLOCATION_MOST));
        weapon_allocation_window::CaptionOf(*copy, text);
        availableList->Add(weapon_allocation_window::NewItem(itemWidth, text,
                                   reinterpret_cast<intptr_t>(copy), ALLOCATION_VALUE_AVAILABLE));
    }
    auto* first = static_cast<DataButton*>(availableList->First());
    MakeCurrent(currentAvailable, first);
    // With an empty list the count stays 0, as ClearAvailable left it.
    if (const TimedRecord* record = weapon_allocation_window::RecordOfItem(first))
        availableCount = record->quantity;
}

// Refills the available list alone: the allocated one shows the target's records from all
// attackers and does not depend on this choice.
void WeaponAllocationWindow::ChooseAttacker(DataButton* item)
{
    attackerID = static_cast<uint16_t>(item->Data());
    MakeCurrent(currentAttacker, item);
    FillAvailable();
}

// The order matters: FillAllocated needs the new targetID, and its first item may then change
// attackerID, which FillAvailable reads. A target without allocations keeps the attacker chosen
// before.
void WeaponAllocationWindow::ChooseTarget(DataButton* item)
{
    targetID = static_cast<uint16_t>(item->Data());
    MakeCurrent(currentTarget, item);
    FillAllocated();
    // The attacker of the target's first allocation is shown with it.
    if (const TimedRecord* first = weapon_allocation_window::RecordOfItem(static_cast<DataButton*>(allocatedList->First()))) {
        attackerID = first->idA;
        for (UI_WIDGET* a = attackerList->First(); a != nullptr; a = AsWidget(a->next))
            if (static_cast<DataButton*>(a)->Data() == attackerID) {
                a->status |= UI_STATUS_SELECTED;
                break;
            }
    }
    FillAvailable();
}

// The first click on an item makes it current; a further click on the current item allocates one
// weapon from it.
void WeaponAllocationWindow::ClickAvailable(DataButton* item)
{
    // Ignores an item that is no longer a child of this list.
    if (item->parent != availableList)
        return;
    if (item != currentAvailable) {
        MakeCurrent(currentAvailable, item);
        // The count that AllocateNumber checks a typed number against, so it has to follow the
        // current item.
        availableCount = weapon_allocation_window::RecordOfItem(item)->quantity;
        return;
    }
    Allocate(1, false);
}

// Works like ClickAvailable in the other direction: a click on the item already current takes one
// weapon back to stock.
void WeaponAllocationWindow::ClickAllocated(DataButton* item)
{
    if (item->parent != allocatedList)
        return;
    if (item != currentAllocated) {
        MakeCurrent(currentAllocated, item);
        return;
    }
    TakeBack(false);
}

// Moves weapons from the stock of the current available item to the stored record of the chosen
// attacker and target. With all set, k is ignored. What the stock loses the record gains, so their
// sum stays the same, and the copy shown in the list is brought into line with the stock.
void WeaponAllocationWindow::Allocate(uint32_t k, bool all)
{
    TimedRecord* const copy = weapon_allocation_window::RecordOfItem(currentAvailable);
    // Nothing is current, its stock is used up, or its result bits are set.
    if (copy == nullptr || !weapon_allocation_window::Active(*copy))
        return;
    LauncherRow* const stock = StockOf(*copy);
    TimedRecord* const record = RecordOf(attackerID, targetID, *copy);
    if (stock == nullptr || record == nullptr)
        return;
    // A count stays within its byte: what does not fit stays in stock.
    uint32_t wanted = all ? stock->available : k;
    // Takes the smallest of the request, the stock and the room left in the record: 10 wanted with
    // 6 in stock and ample room moves 6. The subtraction is unsigned, so a record's count must not
    // exceed ALLOCATION_MOST.
    wanted = std::min<uint32_t>({wanted, stock->available, uint32_t{ALLOCATION_MOST} - record->quantity});
    if (wanted == 0)
        return;
    // Must be read before the count changes: an active record may already have an item, while one
    // rising from 0 needs a new one.
    const bool hadItem = record->quantity != 0 && record->resultBits == 0;
    stock->available = static_cast<uint16_t>(stock->available - wanted);
    record->quantity = static_cast<uint8_t>(record->quantity + wanted);
    copy->quantity = static_cast<uint8_t>(std::min<uint16_t>(stock->available, ALLOCATION_MOST));
    availableCount = copy->quantity;
    // The item keeps its place with its new caption: moved among the
    // inactive items as it emptied, the mount the player had just used went
    // into the middle of the list as "None : ...".
    Caption(currentAvailable);

    // A record that already has an item gets its caption renewed and is sorted again. One that has
    // just become active gets a new item, but a record with result bits set does not.
    DataButton* item = hadItem ? AllocatedItemOf(record) : nullptr;
    if (item == nullptr && record->idD == targetID && weapon_allocation_window::Active(*record)) {
        char text[TimedRecord::TEXT_SIZE];
        weapon_allocation_window::CaptionOf(*record, text);
        item = weapon_allocation_window::NewItem(itemWidth, text,
                       reinterpret_cast<intptr_t>(record), ALLOCATION_VALUE_ALLOCATED);
        allocatedList->Add(item);
        // Makes the first allocation current, so that Deallocate All has an item to work on
        // without a click.
        if (currentAllocated == nullptr)
            MakeCurrent(currentAllocated, item);
    } else if (item != nullptr) {
        Caption(item);
        Resort(allocatedList, item);
    }
}

// Returns weapons from the current allocated item to its stock. With all set it takes back that
// record's whole count, not the counts of the other items: from a count of 4 it returns 4,
// otherwise 1.
void WeaponAllocationWindow::TakeBack(bool all)
{
    DataButton* const item = currentAllocated;
    TimedRecord* const record = weapon_allocation_window::RecordOfItem(item);
    if (record == nullptr || record->quantity == 0)
        return;
    LauncherRow* const stock = StockOf(*record);
    const uint8_t back = all ? record->quantity : 1;
    record->quantity = static_cast<uint8_t>(record->quantity - back);
    // The sum is formed in 32 bits and capped, so a nearly full row cannot wrap round to a small
    // number. Without a row the record still gives up its weapons.
    if (stock != nullptr)
        stock->available = static_cast<uint16_t>(std::min<uint32_t>(uint32_t{stock->available} + back, 0xFFFF));
    if (record->quantity == 0) {
        // The item may be the one whose choosing runs this: it is kept, not
        // deleted, until the next one is taken out or the window goes.
        allocatedList->Remove(item);
        // Deletes the item taken out the time before, which is no longer in use, and puts this one
        // in its place.
        delete removedItem;
        removedItem = item;
        item->flags = 0;
        // With no current item left, the next click on an allocated item just makes it current,
        // and further Deallocate All presses do nothing.
        currentAllocated = nullptr;
    } else {
        Caption(item);
        Resort(allocatedList, item);
    }
    // The copies in the available list show the stock, so they are rebuilt when the returned
    // weapons belong to the attacker on show. The rebuild makes the first available item current
    // again.
    if (stock != nullptr && stock->shooterID == attackerID)
        FillAvailable();
}

// Refuses a number above the count on show instead of cutting it down: with 5 available, asking
// for 6 allocates nothing. An accepted number can still be reduced in Allocate if the record has
// less room. The lists are redrawn here because this path does not go through
// WeaponAllocationChoice.
void WeaponAllocationWindow::AllocateNumber(uint16_t n)
{
    if (availableCount < n)
        return;
    Allocate(n, false);
    Redisplay(availableList);
    Redisplay(allocatedList);
}

// Esc does the same as the Cancel button, so the callback is not run.
EscKey WeaponAllocationWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    Close(true);
    return EscKey::KEPT;
}

// Cancelling clears callBack, which the destructor tests. Ok leaves it as it is, so the callback's
// fate is decided here but carried out when the window is destroyed.
void WeaponAllocationWindow::Close(bool cancel)
{
    if (cancel)
        callBack = 0;
    RequestClose(CloseOrder::AFTER_QUEUED);
}

// Recognises the window by its class, not by a stored pointer, so nothing has to be reset when it
// closes. Returns null with no desktop or no such window.
WeaponAllocationWindow* FindWeaponAllocationWindow()
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr; window = AsWidget(window->next))
        if (auto* const allocation = dynamic_cast<WeaponAllocationWindow*>(window))
            return allocation;
    return nullptr;
}

// The shared user function of the list items and the buttons: the value of the pressed one selects
// the action. Codes other than a selection, and objects outside this window, return 0 and change
// nothing.
int32_t WeaponAllocationChoice(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    WeaponAllocationWindow* const window = EnclosingWindow<WeaponAllocationWindow>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (code != UI_CODE_SELECT || window == nullptr || button == nullptr)
        return 0;
    // Null for the plain buttons, so the cases that belong to list items test it before use.
    auto* const item = dynamic_cast<DataButton*>(object);
    switch (button->value) {
    case ALLOCATION_VALUE_ATTACKER:
        if (item == nullptr)
            return 0;
        window->ChooseAttacker(item);
        break;
    case ALLOCATION_VALUE_TARGET:
        if (item == nullptr)
            return 0;
        window->ChooseTarget(item);
        // Choosing a target can select another attacker, whose list the common redraw below does
        // not cover.
        SendMessage(window->AttackerList(), UI_CODE_REDISPLAY);
        break;
    case ALLOCATION_VALUE_AVAILABLE:
        if (item == nullptr)
            return 0;
        window->ClickAvailable(item);
        break;
    case ALLOCATION_VALUE_ALLOCATED:
        if (item == nullptr)
            return 0;
        window->ClickAllocated(item);
        break;
    case ALLOCATION_VALUE_ALLOCATE_ALL:
        // The 0 is not a request for no weapons: with all set, the count is not looked at.
        window->Allocate(0, true);
        break;
    case ALLOCATION_VALUE_DEALLOCATE_ALL:
        window->TakeBack(true);
        break;
    case ALLOCATION_VALUE_ENTER_NUMBER:
        // Opening the prompt allocates nothing yet, so it returns without redrawing the lists.
        OpenPromptWindow(window, PROMPT_NUMBER_OF_WEAPONS);
        return UI_CODE_SELECT;
    case ALLOCATION_VALUE_OK:
        window->Close(false);
        return UI_CODE_SELECT;
    case ALLOCATION_VALUE_CANCEL:
        window->Close(true);
        return UI_CODE_SELECT;
    default:
        return 0;
    }
    // Reached after the actions that may have changed counts or items; both lists are redrawn if
    // they are on screen.
    if (window->AvailableList()->screenNumber != 0)
        SendMessage(window->AvailableList(), UI_CODE_REDISPLAY);
    if (window->AllocatedList()->screenNumber != 0)
        SendMessage(window->AllocatedList(), UI_CODE_REDISPLAY);
    return UI_CODE_SELECT;
}

// Takes over the command in every case. If there is no desktop, or an allocation window is open
// already, it is deleted at once and its callback never runs; otherwise the new window owns it.
void OpenWeaponAllocationWindow(const char* title, CommandMessage* command)
{
    UI_DESKTOP* const root = UI_WIDGET::desktop;
    if (root == nullptr || FindWeaponAllocationWindow() != nullptr) {
        weapon_allocation_window::DeleteCommand(command);
        return;
    }
    auto* window = new WeaponAllocationWindow(title, command);
    const bool modal = (gam2arena::GetScenarioFlags() & SCENARIO_ALLOCATION_NOT_MODAL) == 0;
    // The lock is set before the window joins the desktop, so it is modal from the start.
    if (modal)
        window->windowFlags |= UI_WINDOW_LOCK;
    root->Add(window);
    UI_INPUT_MANAGER* const input = UI_WIDGET::inputManager;
    // A window that is not modal is left to the program's main loop, and the call returns while it
    // is still open.
    if (!modal || input == nullptr)
        return;
    // A stop signal (Ctrl-C) ends the loop, and the main loop then ends the
    // program.
    UI_MESSAGE event;
    for (;;) {
        if (!WaitForModalEvent(event))
            break;
        // Events go through the desktop, not straight to the window, so the prompt opened above it
        // is served by this same loop.
        const int32_t answer = root->Event(&event);
        if (answer == UI_CODE_QUIT) {
            // Every loop ends: the next one out takes the request again.
            UI_MESSAGE quit(UI_CODE_QUIT);
            // Passes on the original quit event if that is what arrived; if quit was just the
            // answer to another event, a fresh one is sent.
            if (event.type == UI_CODE_QUIT)
                quit = event;
            input->Put(&quit, 0);
            break;
        }
        // A close ends the loop only when it took this window: the number
        // prompt it opened closes too, and the window stays modal after it.
        // The desktop takes a closed window off its list before deleting it.
        if (answer == UI_CODE_NO_WINDOW || !HasChildWindow(root, window))
            break;
    }
}

// For a modal window the cursor is reset after the dialog has ended, for one that is not modal as
// soon as it has opened.
void ui2game_calls::AllocateWeapons(const char* title, CommandMessage* command)
{
    OpenWeaponAllocationWindow(title, command);
    SetNormalCursor();
}
