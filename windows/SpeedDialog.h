// SpeedDialog.h: SpeedDialog, the window in which the player sets a unit's
// speed, and a submarine's depth or an aircraft's altitude, by a named band
// button or a typed number; it owns the bridge's SpeedRequest and hands it to
// its apply routine (the bridge's Game2UI1::ApplySpeedDialog) when it closes
// without Cancel. At most one is
// on the desktop (IsSpeedDialogOpen); OpenSpeedDialog, which the tool bar's
// speed button calls, makes it over the bridge's request for the unit.
#pragma once

#include <cstdint>

#include "bridge/Game2UI1.h"
#include "bridge/WindowTypes.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameWindow.h"

class PositionObject;
struct SpeedRequest;
class ToggleButton;
class UI_INTEGER_FIELD;

// The reference book's topic of the dialog: topic text 4/4.
constexpr int32_t SPEED_DIALOG_BOOK_TOPIC_TEXT = 0x40004;

class SpeedDialog : public GameWindow {
public:
    static constexpr uint16_t RESULT_OK = 0x40;
    static constexpr uint16_t RESULT_CANCELLED = 0x80;
    static constexpr int MAX_SPEED_BUTTONS = 5;
    static constexpr int MAX_ALTITUDE_BUTTONS = 6;

    // The dialog over the request (which it owns from now on) at (50, 50),
    // 200 by 210 pixels (wider when its title needs more, with a cell of
    // room either side), titled by the request: the speed buttons of the
    // unit's kind ('S' and 'G' ships, 'U' submarines, 'P' and 'A' aircraft),
    // the depth or altitude buttons of submarines and aircraft, a speed field
    // and, but for ships, an altitude field, "~Ok" and "~Cancel". The band
    // that holds the current speed, and the one that holds the current
    // altitude or depth, are marked.
    // apply carries the answer out and deletes the request; tests give their
    // own, null deletes the request unapplied.
    using ApplyRoutine = void (*)(SpeedRequest* request);
    explicit SpeedDialog(SpeedRequest* request, ApplyRoutine apply = &Game2UI1::ApplySpeedDialog);
    // The fields' values go into the request; then it is applied (the apply
    // routine deletes it), unless the dialog was cancelled or closed with the
    // game windows (or with the Interface at the program's end): it is then
    // deleted unapplied.
    ~SpeedDialog() override;
    SpeedDialog(const SpeedDialog&) = delete;
    SpeedDialog& operator=(const SpeedDialog&) = delete;

    // Every event passes the global keys, the activation event makes text
    // 4/4 the book's topic, and the window handles it.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc cancels (the close ahead of the queue); the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // The marked button of each group: an index into the buttons shown, -1
    // when none is marked.
    int MarkedSpeedButton() const;
    int MarkedAltitudeButton() const;

    // Which button marks a value, -1 for none: the band that holds the
    // current value as the dialog opens, and the button a typed value marks.
    // bands are the values of the buttons shown, in their order.
    static int SpeedBandAtOpening(const int32_t* bands, int count, bool firstIsStop, int32_t speed);
    static int TypedSpeedButton(const int32_t* bands, int count, int upperButton, int32_t speed);
    static int AltitudeBandAtOpening(const int32_t* bands, int count, bool depth, int32_t altitude);
    static int TypedAltitudeButton(const int32_t* bands, int count, int upperButton, int32_t altitude);

    SpeedRequest* request;
    ApplyRoutine apply;
    ToggleButton* speedButtons[MAX_SPEED_BUTTONS] = {};
    int32_t speedBands[MAX_SPEED_BUTTONS] = {};
    int speedButtonCount = 0;
    ToggleButton* altitudeButtons[MAX_ALTITUDE_BUTTONS] = {};
    int32_t altitudeBands[MAX_ALTITUDE_BUTTONS] = {};
    int altitudeButtonCount = 0;
    UI_INTEGER_FIELD* speedField = nullptr;
    UI_INTEGER_FIELD* altitudeField = nullptr;   // null for ships
    uint16_t resultFlags = 0;

private:
    static int32_t OnSpeedButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
    static int32_t OnAltitudeButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
    static int32_t OnSpeedField(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
    static int32_t OnAltitudeField(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
    static int32_t OnTypedField(UI_WIDGET* object, int32_t code, bool altitude);
    static int32_t OnEndButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    void MarkSpeedButton(int index);
    void MarkAltitudeButton(int index);
    void PostClose(uint16_t result, int32_t where);

    int upperSpeedButton_ = 0;
    int upperAltitudeButton_ = 0;
    bool marking_ = false;
};

// A dialog over the request for a kind the dialog knows, not yet on the
// desktop; null (and the request deleted) for another kind or none.
UI_WIDGET* MakeSpeedDialog(SpeedRequest* request, SpeedDialog::ApplyRoutine apply = &Game2UI1::ApplySpeedDialog);

// Whether a speed dialog is on the desktop (a reload dialog, of the same
// window type, is not one).
bool IsSpeedDialogOpen();

// Opens the speed dialog over the bridge's request for the unit
// (Game2UI1::MakeSpeedRequest; point, when given, is where the change is to
// happen). Nothing for a missing unit or one of no kind, nor without a
// desktop; while a speed dialog is on the desktop the message log says
// SPEED_DIALOG_OPEN_TEXT instead.
constexpr const char* SPEED_DIALOG_OPEN_TEXT = "A Speed dialog is already on the screen.";
void OpenSpeedDialog(uint16_t unitID, const PositionObject* point);
