// ReloadDialog.cpp: the reload dialog: its three lists over the command's
// mount and magazine lists, one weapon loaded or unloaded a click, the
// command applied or dropped as the dialog closes, and its opener.
#include "windows/ReloadDialog.h"

#include <cstring>

#include "core/CommandMessage.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/Interface.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace reload_dialog {

// Lets the player move weapons one at a time between a unit's magazines and its mounts. The
// constructor builds rows that point straight at the entries of the command's two transfer lists,
// and OnControl turns clicks on them into a selection or a transfer that changes the counts in
// those entries at once. Closing is only requested by Ok, Cancel and Esc; the destructor then
// decides, from apply_, whether the command's result routine sees the changed lists. The dialog
// owns the command, which must outlive the rows, and it holds a real-time request from
// construction to destruction.
const char* const DIALOG_TITLE = "Reload Weapon Selection";
const char* const NO_MOUNT_TEXT = "NO MOUNT";

// The title is kept to this many characters.
constexpr size_t TITLE_LENGTH = 255;
// Characters of a row's column the count and capacity take.
constexpr int32_t COUNT_COLUMNS = 16;

constexpr int32_t BUTTON_WIDTH = 16;   // cells

constexpr uint16_t ROW_BUTTON_FLAGS = UI_BUTTON_FLAT;
constexpr uint16_t END_BUTTON_FLAGS = UI_BUTTON_AUTO_HEIGHT;

// Makes a row carrying the entry's address as an integer and the row kind in value. The row does
// not own the entry. The code must match the entry's type, since OnControl and Retext choose by it
// how to read the address.
DataButton* NewRow(int32_t width, const std::string& text, const void* entry, int32_t code)
{
    auto* const row = new DataButton(0, 0, width, text.c_str(), reinterpret_cast<intptr_t>(entry), reload_dialog::ROW_BUTTON_FLAGS,
                                     0, &ReloadDialog::OnControl);
    row->value = code;
    return row;
}

// Null for a null row, a widget that is not a DataButton, or a row with data 0 such as "NO MOUNT",
// so callers need one check only. The stored address has no type of its own: pass mount rows here
// and weapon rows to WeaponOf.
TransferStoreEntry* StoreOf(const UI_WIDGET* row)
{
    const auto* const button = dynamic_cast<const DataButton*>(row);
    return button != nullptr ? reinterpret_cast<TransferStoreEntry*>(button->Data()) : nullptr;
}

TransferWeaponEntry* WeaponOf(const UI_WIDGET* row)
{
    const auto* const button = dynamic_cast<const DataButton*>(row);
    return button != nullptr ? reinterpret_cast<TransferWeaponEntry*>(button->Data()) : nullptr;
}

void Highlight(UI_WIDGET* row)
{
    if (row != nullptr)
        row->status |= UI_STATUS_SELECTED;
}

// Asks for a redraw only when screenNumber is not 0. FillMountWeapons relies on this test, as the
// constructor calls it before the list has been added to the dialog.
void RedisplayRow(UI_WIDGET* object)
{
    if (object != nullptr && object->screenNumber != 0)
        SendMessage(object, UI_CODE_REDISPLAY);
}

}  // namespace reload_dialog

ReloadDialog::ReloadDialog(const char* title, CommandMessage* command)
    : GameWindow(0, 0, 0, 0, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE), command_(command)
{
    const int32_t screenWidth = ScreenWidth();
    const int32_t screenHeight = ScreenHeight();
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    status |= UI_STATUS_IN_PIXELS;
    // Pixel edges, inclusive, hence the - 1. On a 1024 x 768 screen with 8 x 16 cells this gives
    // left 8, top 16, right 999 and bottom 735.
    givenRect = UI_RECT{cw, ch, cw + (screenWidth - 4 * cw) - 1, ch + (screenHeight - 3 * ch) - 1};
    screenRect = givenRect;
    windowType = WINDOW_RELOAD_DIALOG;
    if (title != nullptr)
        title_.assign(title, strnlen(title, reload_dialog::TITLE_LENGTH));

    TransferList* mounts = nullptr;
    TransferList* magazines = nullptr;
    if (command_ != nullptr) {
        mounts = GetTransferList(*command_, MOUNT_LIST);
        magazines = GetTransferList(*command_, MAGAZINE_LIST);
    }
    // Paired with PopRealTime in the destructor; each dialog must make both calls exactly once.
    PushRealTime();

    const int32_t rows = screenHeight / ch - 10;
    columnWidth_ = (screenWidth / cw - 12) / 2;
    const int32_t right = columnWidth_ + 2;
    const int32_t halfRows = rows / 2 - 1;

    mountList_ = NewScrolledList(ListUnits::CELLS, 1, 2, columnWidth_, rows, nullptr, UI_LIST_NO_WRAP);
    if (mounts != nullptr) {
        for (TransferStoreEntry* mount = FirstStore(*mounts); mount != nullptr; mount = NextStore(*mount))
            mountList_->Add(reload_dialog::NewRow(columnWidth_,
                                                  RowText(mount->name.Text(), NameWidth(), mount->counts.count,
                                                          mount->counts.capacity),
                                                  mount, CODE_MOUNT_ROW));
    }
    // Tested on the list and not on mounts, so a command without a mount list and one with an
    // empty list both get the placeholder. In that case selectedMount_ is not set, which keeps
    // LoadOne and UnloadOne from doing anything.
    if (mountList_->First() == nullptr) {
        // A row that does nothing: the unit has no mount to reload.
        auto* const none = new DataButton(0, 0, columnWidth_, reload_dialog::NO_MOUNT_TEXT, 0, reload_dialog::ROW_BUTTON_FLAGS, 0, nullptr);
        mountList_->Add(none);
    } else {
        selectedMount_ = mountList_->First();
    }

    mountWeaponList_ = NewScrolledList(ListUnits::CELLS, right, 2, columnWidth_, halfRows, nullptr, UI_LIST_NO_WRAP);
    magazineList_ = NewScrolledList(ListUnits::CELLS, right, rows / 2 + 3, columnWidth_, halfRows, nullptr, UI_LIST_NO_WRAP);
    if (magazines != nullptr) {
        // Each weapon of each magazine is a row of its own.
        for (TransferStoreEntry* store = FirstStore(*magazines); store != nullptr; store = NextStore(*store))
            for (TransferWeaponEntry* weapon = FirstWeapon(*store); weapon != nullptr; weapon = NextWeapon(*weapon))
                magazineList_->Add(reload_dialog::NewRow(columnWidth_,
                                                         RowText(weapon->name.Text(), NameWidth(), weapon->counts.count,
                                                                 weapon->counts.capacity),
                                                         weapon, CODE_MAGAZINE_ROW));
    }
    selectedMagazine_ = magazineList_->First();
    // Only one row is highlighted here, the mount if there is one. The first magazine row is still
    // the selected one, so a first click on it already counts as a click on the selection and
    // loads a weapon.
    reload_dialog::Highlight(selectedMount_ != nullptr ? selectedMount_ : selectedMagazine_);
    // Needs selectedMount_ and mountWeaponList_ to be set already, as it fills the second from the
    // first.
    FillMountWeapons();

    auto* const ok = new UI_BUTTON(1, rows + 5, reload_dialog::BUTTON_WIDTH, "&Ok", reload_dialog::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnControl,
                                   CODE_OK);
    auto* const cancel = new UI_BUTTON(3 * (columnWidth_ / 2) + 2, rows + 5, reload_dialog::BUTTON_WIDTH, "&Cancel",
                                       reload_dialog::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnControl, CODE_CANCEL);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title_.c_str()));
    Add(new UI_LABEL(1, 1, columnWidth_, "Mount List"));
    Add(mountList_);
    Add(new UI_LABEL(right, 1, columnWidth_, "Mount Weapons"));
    Add(mountWeaponList_);
    Add(new UI_LABEL(right, rows / 2 + 2, columnWidth_, "Magazine Weapons"));
    Add(magazineList_);
    Add(ok);
    Add(cancel);
}

// Carries out the outcome of the dialog: empties the lists, runs the result routine if the changes
// are to be applied, then deletes the command and lets go of real time.
ReloadDialog::~ReloadDialog()
{
    // The rows point into the command's lists: they go first.
    selectedMount_ = selectedMagazine_ = selectedMountWeapon_ = nullptr;
    for (UI_LIST_BOX* list : {mountList_, mountWeaponList_, magazineList_}) {
        // First is asked again after each removal, so no pointer to a deleted row is followed.
        while (UI_WIDGET* row = list->First()) {
            list->Remove(row);
            delete row;
        }
    }
    // command_ is cleared before the routine runs, so the dialog no longer refers to a command
    // that is about to be deleted.
    CommandMessage* const command = command_;
    command_ = nullptr;
    if (command != nullptr) {
        // Removed with the game windows, the dialog belongs to a scenario
        // that is ending: its unit ids may name other units in the next.
        const CommandRoutine apply = command->GetHeader()->onResult;
        // The routine gets the command with its changed counts but must not delete it, because the
        // delete below does so whether or not the routine ran.
        if (apply_ != 0 && apply != nullptr && !Interface::ClosingGameWindows())
            apply(command);
        delete command;
    }
    PopRealTime();
}

EscKey ReloadDialog::OnEsc(UI_MESSAGE& /*event*/)
{
    // Cleared before the close is requested, since the destructor reads it. The counts already
    // changed are not restored; they vanish with the command.
    apply_ = 0;
    PostClose();
    return EscKey::PASS_ON;
}

int32_t ReloadDialog::WindowEvent(UI_MESSAGE* event)
{
    // The filter gets the event first, so the window's own handling sees it as the filter left it.
    FilterGlobalKeys(this, event);
    return UI_WINDOW::Event(event);
}

int32_t ReloadDialog::NameWidth() const
{
    // The 16 columns kept back fit the longest tail RowText can add: " x 65535 / 65535" is 3 + 5 +
    // 3 + 5 characters. A column 58 cells wide leaves 42 for the name; one of 16 or fewer leaves
    // none.
    return columnWidth_ > reload_dialog::COUNT_COLUMNS ? columnWidth_ - reload_dialog::COUNT_COLUMNS : 0;
}

std::string ReloadDialog::RowText(const char* name, int32_t nameWidth, uint16_t count, uint16_t capacity)
{
    const size_t room = nameWidth > 0 ? static_cast<size_t>(nameWidth) : 0;
    // Reads one character more than fits, which is enough to tell a name that is too long from one
    // that fits exactly, without running past the room for an unterminated name.
    std::string text = name != nullptr ? std::string(name, strnlen(name, room + 1)) : "";
    if (text.size() > room) {
        // Cut inside a word, the name would read as another ("Cellwall
        // Light Lau"): it ends at the last whole word that fits, or at the
        // room when its first word alone is longer.
        const size_t space = text.rfind(' ', room);
        // The search starts at index room, so a space just past the limit keeps a full last word.
        // With room 10, "Light Launcher" is read as "Light Launc", the space is at 5 and "Light"
        // remains; with room 5 the space at 5 again keeps "Light". A space at index 0 is passed
        // over, as cutting there would leave nothing.
        text.resize(space != std::string::npos && space > 0 ? space : room);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    }
    text += " x ";
    text += std::to_string(count);
    text += " / ";
    text += std::to_string(capacity);
    return text;
}

TransferStoreEntry* ReloadDialog::SelectedMountEntry() const
{
    return reload_dialog::StoreOf(selectedMount_);
}

// Rebuilds the mount weapon list for the selected mount and selects its first row. Without a mount
// the list stays empty and the selection null.
void ReloadDialog::FillMountWeapons()
{
    // The selection points at a row deleted just below, so it is dropped first.
    selectedMountWeapon_ = nullptr;
    while (UI_WIDGET* row = mountWeaponList_->First()) {
        mountWeaponList_->Remove(row);
        delete row;
    }
    if (TransferStoreEntry* const mount = SelectedMountEntry()) {
        for (TransferWeaponEntry* weapon = FirstWeapon(*mount); weapon != nullptr; weapon = NextWeapon(*weapon))
            mountWeaponList_->Add(reload_dialog::NewRow(columnWidth_,
                                                        RowText(weapon->name.Text(), NameWidth(), weapon->counts.count,
                                                                weapon->counts.capacity),
                                                        weapon, CODE_MOUNT_WEAPON_ROW));
    }
    selectedMountWeapon_ = mountWeaponList_->First();
    reload_dialog::Highlight(selectedMountWeapon_);
    reload_dialog::RedisplayRow(mountWeaponList_);
}

// The highlight of a list moves to row (the other rows' highlight clears).
void ReloadDialog::SelectMagazine(UI_WIDGET* row)
{
    // Clicking the row already selected must not clear its highlight, hence the second test. The
    // newly selected row gets its status bit here but no redraw request.
    if (selectedMagazine_ != nullptr && selectedMagazine_ != row) {
        selectedMagazine_->status &= ~UI_STATUS_SELECTED;
        reload_dialog::RedisplayRow(selectedMagazine_);
    }
    selectedMagazine_ = row;
    reload_dialog::Highlight(row);
}

void ReloadDialog::SelectMountWeapon(UI_WIDGET* row)
{
    if (selectedMountWeapon_ != nullptr && selectedMountWeapon_ != row) {
        selectedMountWeapon_->status &= ~UI_STATUS_SELECTED;
        reload_dialog::RedisplayRow(selectedMountWeapon_);
    }
    selectedMountWeapon_ = row;
    reload_dialog::Highlight(row);
}

// Finds the row by weapon id, null if the selected mount does not list that weapon. LoadOne uses
// it because the magazine's entry and the mount's entry are separate records linked only by this
// id.
UI_WIDGET* ReloadDialog::MountWeaponRowOf(uint16_t weaponID) const
{
    for (UI_WIDGET* row = mountWeaponList_->First(); row != nullptr; row = AsWidget(row->next))
        if (const TransferWeaponEntry* weapon = reload_dialog::WeaponOf(row); weapon != nullptr && weapon->counts.weaponID == weaponID)
            return row;
    return nullptr;
}

// Rows stand in magazine order and the search stops at the first match, so when two magazines list
// the weapon, UnloadOne deals with the earlier one only.
UI_WIDGET* ReloadDialog::MagazineRowOf(uint16_t weaponID) const
{
    for (UI_WIDGET* row = magazineList_->First(); row != nullptr; row = AsWidget(row->next))
        if (const TransferWeaponEntry* weapon = reload_dialog::WeaponOf(row); weapon != nullptr && weapon->counts.weaponID == weaponID)
            return row;
    return nullptr;
}

// Writes the row's text again from its entry, so it must follow the change of the counts. Rows
// without data are left alone, which keeps the placeholder's text.
void ReloadDialog::Retext(UI_WIDGET* row)
{
    auto* const button = dynamic_cast<DataButton*>(row);
    if (button == nullptr || button->Data() == 0)
        return;
    if (button->value == CODE_MOUNT_ROW) {
        const TransferStoreEntry* const store = reload_dialog::StoreOf(row);
        button->SetText(RowText(store->name.Text(), NameWidth(), store->counts.count, store->counts.capacity).c_str());
    } else {
        const TransferWeaponEntry* const weapon = reload_dialog::WeaponOf(row);
        button->SetText(
            RowText(weapon->name.Text(), NameWidth(), weapon->counts.count, weapon->counts.capacity).c_str());
    }
}

// One weapon of the selected magazine row onto the selected mount, when the
// magazine has one and both the mount and its weapon have room.
void ReloadDialog::LoadOne()
{
    TransferStoreEntry* const mount = SelectedMountEntry();
    TransferWeaponEntry* const stock = reload_dialog::WeaponOf(selectedMagazine_);
    if (mount == nullptr || stock == nullptr)
        return;
    UI_WIDGET* const row = MountWeaponRowOf(stock->counts.weaponID);
    TransferWeaponEntry* const carried = reload_dialog::WeaponOf(row);
    // All the limits are checked before any count changes, so a refused load leaves the three
    // entries as they were. WeaponOf gives null for a null row, so a weapon the mount does not
    // list is refused here too.
    if (carried == nullptr || stock->counts.count == 0 || carried->counts.count >= carried->counts.capacity ||
        mount->counts.count >= mount->counts.capacity)
        return;
    // The mount's total and its weapon's count rise together while the stock falls. From mount 3 /
    // 4, weapon 1 / 4 and stock 10, one load gives 4 / 4, 2 / 4 and 9; the next click does nothing
    // because the mount is full.
    ++mount->counts.count;
    ++carried->counts.count;
    --stock->counts.count;
    Retext(selectedMount_);
    Retext(row);
    Retext(selectedMagazine_);
}

// One weapon of the selected mount-weapon row back into the first magazine
// row of that weapon, when the mount carries one and the magazine has room.
void ReloadDialog::UnloadOne()
{
    TransferStoreEntry* const mount = SelectedMountEntry();
    TransferWeaponEntry* const carried = reload_dialog::WeaponOf(selectedMountWeapon_);
    if (mount == nullptr || carried == nullptr)
        return;
    UI_WIDGET* const row = MagazineRowOf(carried->counts.weaponID);
    TransferWeaponEntry* const stock = reload_dialog::WeaponOf(row);
    // Counts are unsigned, so both zero checks are needed: taking one from 0 would wrap to 65535.
    if (stock == nullptr || carried->counts.count == 0 || mount->counts.count == 0 ||
        stock->counts.count >= stock->counts.capacity)
        return;
    --mount->counts.count;
    --carried->counts.count;
    ++stock->counts.count;
    Retext(selectedMount_);
    Retext(selectedMountWeapon_);
    Retext(row);
}

void ReloadDialog::PostClose()
{
    // The dialog is not destroyed in this call, so apply_ must already hold its final value when
    // the request is made or be left unchanged afterwards.
    RequestClose(CloseOrder::AFTER_QUEUED);
}

// Shared by the rows and the two end buttons, and static, so it finds its dialog from the clicked
// widget. The widget's value selects the action, and the code is handed back unchanged in every
// case.
int32_t ReloadDialog::OnControl(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return code;
    ReloadDialog* const dialog = EnclosingWindow<ReloadDialog>(object);
    const auto* const value = static_cast<const int32_t*>(object->Query(UI_QUERY_GET_VALUE, nullptr, UI_ID_BUTTON));
    if (dialog == nullptr || value == nullptr)
        return code;
    switch (*value) {
    case CODE_MOUNT_ROW:
        // The clicked row belongs to the mount list, so refilling the weapon list does not delete
        // the widget whose click is being handled.
        if (reload_dialog::StoreOf(object) != nullptr) {
            dialog->selectedMount_ = object;
            dialog->FillMountWeapons();
        }
        break;
    case CODE_MAGAZINE_ROW:
        // The first click on another row only selects it; a click on the selected row moves one
        // weapon. After selecting, three more clicks load three weapons, as long as there is stock
        // and room.
        if (object != dialog->selectedMagazine_)
            dialog->SelectMagazine(object);
        else
            dialog->LoadOne();
        break;
    case CODE_MOUNT_WEAPON_ROW:
        // The same two-step rule, but FillMountWeapons selects the first row by itself, so after a
        // change of mount one click on that row already unloads.
        if (object != dialog->selectedMountWeapon_)
            dialog->SelectMountWeapon(object);
        else
            dialog->UnloadOne();
        break;
    case CODE_OK:
        // Leaves apply_ as it is; Cancel clears it before asking for the same close.
        dialog->PostClose();
        break;
    case CODE_CANCEL:
        dialog->apply_ = 0;
        dialog->PostClose();
        break;
    default:
        break;
    }
    return code;
}

// Takes over the command in every case. Without a desktop it is deleted at once and its result
// routine is not run; otherwise the new dialog deletes it when it is destroyed.
void OpenReloadDialog(CommandMessage* command)
{
    if (command == nullptr)
        return;
    if (UI_WIDGET::desktop == nullptr) {
        delete command;
        return;
    }
    UI_WIDGET::desktop->Add(new ReloadDialog(reload_dialog::DIALOG_TITLE, command));
}
