// ARMTargetWindow.cpp: the ARM target window's layout, its items' user
// function, the sensor list of the current weapon, and its opener.
#include "windows/ARMTargetWindow.h"

#include "simulation/EmitterSelection.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace arm_target_window {

constexpr uint16_t ITEM_BUTTON_FLAGS = UI_BUTTON_FLAT | UI_BUTTON_RADIO;   // 0x140
constexpr uint16_t CLOSE_BUTTON_FLAGS = UI_BUTTON_AUTO_HEIGHT;
constexpr int32_t SENSOR_ITEM_WIDTH = 64;
constexpr int32_t CLOSE_BUTTON_WIDTH = 16;

const char* const WINDOW_TITLE = "ARM Target Selection";

// The meaning of data depends on value: a weapon item carries the address of its chain node, a
// sensor item the sensor's id as a plain number. ARMTargetChoice picks its branch by value, so the
// two must be set to match.
DataButton* NewItem(int32_t width, const char* text, intptr_t data, int32_t value)
{
    auto* item = new DataButton(0, 0, width, text, data, ITEM_BUTTON_FLAGS, 0, &ARMTargetChoice);
    item->value = value;
    return item;
}

}  // namespace arm_target_window

ARMTargetWindow::ARMTargetWindow(CommandMessage* message)
    : GameWindow(0, 0, 0, 0, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE), command(message)
{
    PlaceCellInFromScreen(this, 4);
    const int32_t W = ScreenWidth();
    const int32_t H = ScreenHeight();
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    // With this flag the selection does not follow the focus, so moving through the window's own
    // objects selects nothing.
    listFlags |= UI_LIST_MULTIPLE_SELECTION;

    Chain<StringNode>* lines = nullptr;
    if (command != nullptr) {
        command->FirstArgument();
        lines = command->GetNextTextList();
        callback = command->GetHeader()->onResult;
    }
    // Paired with PopRealTime in the destructor; each window must make both calls exactly once.
    PushRealTime();

    // Both sizes are in cells, rounded down. On a 640 x 480 screen with 8 x 16 cells, rows is 30 -
    // 10 = 20 and col is (80 - 12) / 2 = 34, so the lists start at columns 1 and 36 and the
    // buttons sit at row 24.
    const int32_t rows = H / ch - 10;
    const int32_t col = (W / cw - 12) >> 1;

    auto* title = new UI_TITLE_BAR(arm_target_window::WINDOW_TITLE);
    armList = NewScrolledList(ListUnits::CELLS, 1, 2, col, rows, nullptr, UI_LIST_NO_WRAP);
    // The items point into the command's chain instead of copying it, so the command must live as
    // long as an item can still be chosen.
    if (lines != nullptr)
        for (StringNode* node = lines->First(); node != nullptr; node = node->GetNext())
            armList->Add(arm_target_window::NewItem(col, node->GetText(), reinterpret_cast<intptr_t>(node), ARM_VALUE_WEAPON));
    // The first weapon starts as the current one; with an empty chain this stays null and the
    // sensor list is left empty.
    currentARM = armList->First();
    if (currentARM != nullptr)
        currentARM->status |= UI_STATUS_SELECTED;
    sensorList = NewScrolledList(ListUnits::CELLS, col + 2, 2, col, rows, nullptr, UI_LIST_NO_WRAP);
    // Needs currentARM and sensorList already set, because it reads the one and fills the other.
    FillSensorList();

    auto* ok = new UI_BUTTON(1, rows + 4, arm_target_window::CLOSE_BUTTON_WIDTH, "&Ok", arm_target_window::CLOSE_BUTTON_FLAGS, UI_FLAG_CENTRED,
                             &ARMTargetChoice, ARM_VALUE_OK);
    auto* cancel = new UI_BUTTON((col / 2) * 3 + 2, rows + 4, arm_target_window::CLOSE_BUTTON_WIDTH, "&Cancel", arm_target_window::CLOSE_BUTTON_FLAGS,
                                 UI_FLAG_CENTRED, &ARMTargetChoice, ARM_VALUE_CANCEL);
    Add(ok);
    Add(cancel);
    Add(title);
    Add(new UI_LABEL(1, 1, col, "Allocated ARMs"));
    Add(armList);
    Add(new UI_LABEL(col + 2, 1, col, "Target Sensors"));
    Add(sensorList);
}

ARMTargetWindow::~ARMTargetWindow()
{
    // The member is cleared first, so nothing reaches the command through the window while the
    // result routine runs or after the delete.
    CommandMessage* const message = command;
    command = nullptr;
    if (message != nullptr) {
        // callBack starts at 1 and only Cancel clears it, so a window destroyed in some other way
        // still delivers its result.
        if (callBack == 1 && callback != nullptr) {
            message->FirstArgument();
            callback(message);
        }
        delete message;
    }
    PopRealTime();
}

void ARMTargetWindow::Open(CommandMessage* command)
{
    if (command == nullptr)
        return;
    // No window will take the command over here, so it is deleted as soon as the preset choices
    // are accepted.
    if (desktop == nullptr) {
        ArmSelectionAccepted(command);
        delete command;
        return;
    }
    desktop->Add(new ARMTargetWindow(command));
}

int32_t ARMTargetWindow::WindowEvent(UI_MESSAGE* event)
{
    FilterGlobalKeys(this, event);
    return UI_WINDOW::Event(event);
}

ArmWeaponLine* ARMTargetWindow::CurrentLine() const
{
    auto* item = dynamic_cast<DataButton*>(currentARM);
    if (item == nullptr)
        return nullptr;
    // The cast holds only for weapon items. currentARM is set from the weapon list's first item or
    // in the ARM_VALUE_WEAPON branch, never from a sensor item.
    const auto* node = reinterpret_cast<const StringNode*>(item->Data());
    return node != nullptr ? WeaponLineOf(*node) : nullptr;
}

void ARMTargetWindow::FillSensorList()
{
    // Only the items go: the scroll bar is a support object of the list.
    while (UI_WIDGET* item = sensorList->First()) {
        // Remove clears the list's own pointers to the item, which would dangle if it were deleted
        // while still held.
        sensorList->Remove(item);
        delete item;
    }
    ArmWeaponLine* const line = CurrentLine();
    // Without a weapon line or record the list stays empty, without even "NONE", since there is
    // nowhere to store a choice.
    if (line == nullptr || line->record == nullptr) {
        if (sensorList->screenNumber != 0)
            SendMessage(sensorList, UI_CODE_REDISPLAY);
        return;
    }
    const uint16_t chosen = line->record->idC;
    for (StringNode* node = line->sensorLines.First(); node != nullptr; node = node->GetNext()) {
        DataButton* item = arm_target_window::NewItem(arm_target_window::SENSOR_ITEM_WIDTH, node->GetText(), node->GetValue(), ARM_VALUE_SENSOR);
        // With idC 7 and candidates 3 and 7, the second is marked and "NONE" is not; with idC 0,
        // "NONE" is marked.
        if (node->GetValue() == chosen)
            item->status |= UI_STATUS_SELECTED;
        sensorList->Add(item);
    }
    DataButton* none = arm_target_window::NewItem(arm_target_window::SENSOR_ITEM_WIDTH, "NONE", 0, ARM_VALUE_SENSOR);
    if (chosen == 0)
        none->status |= UI_STATUS_SELECTED;
    sensorList->Add(none);
    if (sensorList->screenNumber != 0)
        SendMessage(sensorList, UI_CODE_REDISPLAY);
}

int32_t ARMTargetChoice(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    ARMTargetWindow* const window = EnclosingWindow<ARMTargetWindow>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (window == nullptr || button == nullptr)
        return 0;
    switch (button->value) {
    case ARM_VALUE_WEAPON:
        // Must precede the refill, which finds its sensors through currentARM.
        window->currentARM = object;
        window->FillSensorList();
        break;
    case ARM_VALUE_SENSOR: {
        auto* const item = dynamic_cast<DataButton*>(object);
        ArmWeaponLine* const line = window->CurrentLine();
        // Only the record changes; the list is not rebuilt. Cancel later withholds the result
        // routine but does not restore the earlier idC.
        if (item != nullptr && line != nullptr && line->record != nullptr)
            line->record->idC = static_cast<uint16_t>(item->Data());
        break;
    }
    case ARM_VALUE_CANCEL:
        // Set before the close is requested, because the destructor reads it to decide on the
        // result routine.
        window->callBack = 0;
        window->RequestClose(CloseOrder::AFTER_QUEUED);
        break;
    case ARM_VALUE_OK:
        window->RequestClose(CloseOrder::AFTER_QUEUED);
        break;
    default:
        return 0;
    }
    return UI_CODE_SELECT;
}
