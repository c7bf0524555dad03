// ARMTargetWindow.h: the "ARM Target Selection" window, in which the player
// chooses, for each anti-radiation missile about to be fired, the emitter of
// its target it homes on. The command's first argument is a chain of weapon
// lines (simulation/EmitterSelection.h's ArmWeaponLine: the attack record and
// the candidate sensors); a choice is written into the record's idC at once.
// The window is not modal: the game goes on, at a time compression of 1,
// while it is open.
#pragma once

#include <cstdint>

#include "core/CommandMessage.h"
#include "windows/GameWindow.h"

class UI_LIST_BOX;
struct ArmWeaponLine;

// The values of the window's list items and buttons.
constexpr int32_t ARM_VALUE_WEAPON = 1;
constexpr int32_t ARM_VALUE_SENSOR = 2;
constexpr int32_t ARM_VALUE_OK = 4;
constexpr int32_t ARM_VALUE_CANCEL = 8;

class ARMTargetWindow : public GameWindow {
public:
    // Lays the window out over the display (cell width cw, height ch,
    // screen W x H): at (cw, ch), W - 4 cw by H - 4 ch, the weapon list on
    // the left, the sensors of the first weapon on the right, "&Ok" and
    // "&Cancel" below. Takes the command (null: an empty window) and drops
    // the time compression to 1.
    explicit ARMTargetWindow(CommandMessage* command);
    // Hands the command to its result routine unless Cancel was chosen,
    // deletes the command (its clean-up frees the weapon lines left), and
    // gives the time compression back.
    ~ARMTargetWindow() override;

    // Makes the window over the command and adds it to the desktop; without
    // a desktop the preset choices stand (accepted, as a run without a
    // screen takes them) and the command is deleted.
    static void Open(CommandMessage* command);

    // Every event passes the windows' key filter first (its answer unused).
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc does not close the window: it goes on as any key.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return EscKey::PASS_ON; }

    // Rebuilds the sensor list for the current weapon: its candidates in
    // chain order, then "NONE" (id 0); the one whose id is the record's idC
    // is marked selected.
    void FillSensorList();

    // The weapon line of the current weapon item; null when there is none.
    ArmWeaponLine* CurrentLine() const;

    UI_LIST_BOX* WeaponList() const { return armList; }
    UI_LIST_BOX* SensorList() const { return sensorList; }
    UI_WIDGET* CurrentWeapon() const { return currentARM; }
    bool WillAccept() const { return callBack != 0; }

private:
    friend int32_t ARMTargetChoice(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    CommandMessage* command = nullptr;
    uint8_t callBack = 1;
    CommandRoutine callback = nullptr;
    UI_WIDGET* currentARM = nullptr;
    UI_LIST_BOX* armList = nullptr;
    UI_LIST_BOX* sensorList = nullptr;
};

// The user function of the window's items and buttons, on UI_CODE_SELECT by
// the value: a weapon item becomes current and its sensors are listed; a
// sensor item stores its id as the current weapon's idC; "&Ok" asks the
// desktop to close the window; "&Cancel" first keeps the result routine from
// being called. Answers UI_CODE_SELECT for those, 0 for any other code.
int32_t ARMTargetChoice(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
