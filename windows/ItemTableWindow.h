// ItemTableWindow.h: ItemTableWindow, the settings dialogs built at run time
// from an item table (ItemTables.h) chosen by a window id: the builder lays
// the items out in columns, the window takes its values from the arguments
// of a CommandMessage when it opens and, when the user confirms, writes the
// edited values back over the same arguments in the same order and hands
// the command to its result routine. Closing it any other way deletes the
// command unanswered. OpenItemTableWindow and OpenItemTableWindowAt open one
// on the desktop.
#pragma once

#include <cstdint>
#include <vector>

#include "bridge/WindowTypes.h"
#include "windows/GameWindow.h"
#include "windows/ItemTableEntry.h"

class CommandMessage;

// The events the window puts into the input queue for itself: the Cancel
// and OK results.
constexpr int32_t EVENT_ITEM_TABLE_CANCEL = 10010;
constexpr int32_t EVENT_ITEM_TABLE_OK = 10011;

// The kinds of the items that exchange a value with the command, in the
// order their arguments come; the window's result is one of the last two.
constexpr uint16_t ITEM_KIND_RADIO = 0x1;
constexpr uint16_t ITEM_KIND_CHECK_BOX = 0x2;
constexpr uint16_t ITEM_KIND_LIST = 0x4;
constexpr uint16_t ITEM_KIND_TEXT = 0x8;
constexpr uint16_t ITEM_KIND_INTEGER = 0x10;
constexpr uint16_t ITEM_KIND_BIGNUM = 0x100;
constexpr uint16_t ITEM_RESULT_OK = 0x40;
constexpr uint16_t ITEM_RESULT_CANCEL = 0x80;

// The code the window's close request carries.
constexpr int32_t ITEM_TABLE_CLOSE_CODE = 99;

class ItemTableWindow : public GameWindow {
public:
    // Builds the window of windowId from its table at (left, top) in pixels,
    // with a border and a title bar showing title. An id without a table
    // builds an empty window; OpenItemTableWindow refuses such ids.
    ItemTableWindow(uint16_t windowId, int32_t left, int32_t top, const char* title);
    // The same from a table given (which must end with ITEM_END).
    ItemTableWindow(uint16_t windowId, const ItemTableEntry* table, int32_t left, int32_t top, const char* title);
    // Result OK: writes every item's value back over the command's
    // arguments in table order, rewinds the command and hands it to its
    // result routine, which owns it from then on. Otherwise (the result
    // starts as Cancel) deletes the command without calling back.
    ~ItemTableWindow() override;

    // Takes command (owned from now on; null for none): its list-mode word
    // (header param3), and the values of its arguments for the items, in
    // table order. The first text or number field becomes current.
    void TakeCommand(CommandMessage* command);

    // F12 pauses the game in the windows that allow it, and in the other
    // windows every event passes the global key filter before the window's
    // own handling; the activation (-204) sets the reference book's topic; the Cancel and OK events set the result
    // and ask the desktop to close the window. The rest is the window's.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for Cancel (EVENT_ITEM_TABLE_CANCEL to the window itself); the
    // key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;
    // The windows that pause on F12 themselves keep the main window's keys.
    bool KeepsMainWindowKeys() const override;

    // A list entry was chosen: with list-mode word 0 the window is confirmed
    // as by OK; otherwise the values are written back and the command handed
    // to its result routine at once, the window keeping it and staying open
    // (that routine must then leave the command alone).
    void ListEntryChosen();

    uint16_t WindowId() const { return windowId_; }
    uint16_t Result() const { return result_; }
    uint16_t ListMode() const { return listMode_; }
    CommandMessage* Command() const { return command_; }

    struct Item {
        UI_WIDGET* object;   // a child of the window
        uint16_t kind;       // ITEM_KIND_...
    };
    // The items that exchange a value, in table order.
    const std::vector<Item>& Items() const { return items_; }

    // Puts an event of type for this window at the tail of the input queue.
    void PostToSelf(int32_t type);

private:
    void Build(const ItemTableEntry* table, int32_t left, int32_t top, const char* title);
    void WriteBack();

    uint16_t windowId_;
    uint16_t result_ = ITEM_RESULT_CANCEL;
    uint16_t listMode_ = 0;
    CommandMessage* command_ = nullptr;
    std::vector<Item> items_;
    UI_WIDGET* firstField_ = nullptr;
};

// Builds the window of windowId, takes the command's values in, locks the
// desktop to it when modal is non-zero, centres it on the screen and adds it
// to the desktop. An id without a table is a fatal error naming the id; the
// command is deleted and null answered. Without a desktop nothing opens and
// the command is deleted unanswered.
ItemTableWindow* OpenItemTableWindow(const char* title, uint16_t windowId, CommandMessage* command, uint8_t modal);
// The same with the window's top left corner at (left, top) in pixels.
ItemTableWindow* OpenItemTableWindowAt(const char* title, uint16_t windowId, int32_t left, int32_t top,
                                       CommandMessage* command, uint8_t modal);
