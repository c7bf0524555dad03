// ReloadDialog.h: ReloadDialog, the "Reload Weapon Selection" window in which
// the player moves weapons one at a time between a mount of the rearmed unit
// and the supplier's magazines, over the command of BuildReloadCommand (its
// mount list and its magazine list, each store with its weapons). The counts
// edited are the command's own; they reach the game only through the
// command's result routine (ConfirmTransfer), which the dialog calls as it
// closes, unless it was cancelled or closed with the game windows. The game
// runs at a time compression of 1 while the dialog is open.
#pragma once

#include <cstdint>
#include <string>

#include "bridge/WindowTypes.h"
#include "windows/GameWindow.h"

class CommandMessage;
class TransferStoreEntry;
class TransferWeaponEntry;
class UI_LIST_BOX;

class ReloadDialog : public GameWindow {
public:
    // The codes of the rows and buttons.
    static constexpr int32_t CODE_MAGAZINE_ROW = 1;
    static constexpr int32_t CODE_MOUNT_WEAPON_ROW = 2;
    static constexpr int32_t CODE_OK = 4;
    static constexpr int32_t CODE_CANCEL = 8;
    static constexpr int32_t CODE_MOUNT_ROW = 16;

    // Lays the dialog out over the screen (cell width cw, height ch, screen
    // W x H): at (cw, ch), W - 4 cw by H - 3 ch; the mount list on the left,
    // the weapons of the selected mount and the magazines' weapons (each
    // weapon of each magazine one row) on the right, "&Ok" and "&Cancel"
    // below. Takes the command (null: empty lists) and drops the time
    // compression to 1. The first mount and the first magazine weapon start
    // selected.
    ReloadDialog(const char* title, CommandMessage* command);
    // Hands the command to its result routine when the dialog was neither
    // cancelled nor closed with the game windows, deletes it (its clean-up
    // frees the lists left) and gives the time compression back.
    ~ReloadDialog() override;
    ReloadDialog(const ReloadDialog&) = delete;
    ReloadDialog& operator=(const ReloadDialog&) = delete;

    // Every event passes the global keys, and the window handles it.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc cancels: nothing is applied, and the dialog's close is asked for;
    // the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // The user function of the rows and buttons: on UI_CODE_SELECT it
    // dispatches on the object's value; other codes are the object's own.
    static int32_t OnControl(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    UI_LIST_BOX* MountList() const { return mountList_; }
    UI_LIST_BOX* MountWeaponList() const { return mountWeaponList_; }
    UI_LIST_BOX* MagazineList() const { return magazineList_; }
    UI_WIDGET* SelectedMount() const { return selectedMount_; }
    UI_WIDGET* SelectedMagazine() const { return selectedMagazine_; }
    UI_WIDGET* SelectedMountWeapon() const { return selectedMountWeapon_; }
    bool WillApply() const { return apply_ != 0; }
    const std::string& Title() const { return title_; }
    // Characters of a row's name: the column width less 16.
    int32_t NameWidth() const;

    // A row's text: the name cut to nameWidth characters, " x ", the count,
    // " / " and the capacity.
    static std::string RowText(const char* name, int32_t nameWidth, uint16_t count, uint16_t capacity);

private:
    void FillMountWeapons();
    void SelectMagazine(UI_WIDGET* row);
    void SelectMountWeapon(UI_WIDGET* row);
    void LoadOne();
    void UnloadOne();
    void Retext(UI_WIDGET* row);
    UI_WIDGET* MountWeaponRowOf(uint16_t weaponID) const;
    UI_WIDGET* MagazineRowOf(uint16_t weaponID) const;
    TransferStoreEntry* SelectedMountEntry() const;
    void PostClose();

    CommandMessage* command_ = nullptr;
    std::string title_;
    uint8_t apply_ = 1;
    int32_t columnWidth_ = 0;
    UI_LIST_BOX* mountList_ = nullptr;
    UI_LIST_BOX* mountWeaponList_ = nullptr;
    UI_LIST_BOX* magazineList_ = nullptr;
    UI_WIDGET* selectedMount_ = nullptr;
    UI_WIDGET* selectedMagazine_ = nullptr;
    UI_WIDGET* selectedMountWeapon_ = nullptr;
};

// WindowCalls::openReloadWeaponSelection: a dialog titled "Reload Weapon
// Selection" over the command (which it takes over), in front of the
// desktop. Without a desktop the command is deleted unapplied.
void OpenReloadDialog(CommandMessage* command);
