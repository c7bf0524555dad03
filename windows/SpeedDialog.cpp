// SpeedDialog.cpp: the speed dialog: its bands and buttons by unit kind, the
// marks that follow the fields, and the request applied or dropped as the
// dialog closes.
#include "windows/SpeedDialog.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/SpeedRequest.h"
#include "core/ErrorReport.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/ToggleButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace speed_dialog {

constexpr int32_t DIALOG_LEFT = 50;   // pixels
constexpr int32_t DIALOG_TOP = 50;
constexpr int32_t DIALOG_WIDTH = 200;
constexpr int32_t DIALOG_HEIGHT = 210;
constexpr int32_t SPEED_COLUMN = 7;
constexpr int32_t ALTITUDE_COLUMN = 100;
constexpr int32_t COLUMN_TOP = 4;

constexpr int16_t SPEED_GROUP = 1;
constexpr int16_t ALTITUDE_GROUP = 2;

// The second word of the close that "~Ok" and "~Cancel" post.
constexpr int32_t END_BUTTON_CLOSE_CODE = 99;

constexpr uint16_t END_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;

const char* const SHIP_SPEED_TEXTS[] = {"S~top", "Cr~eep", "C~ruise", "~Full", "Flan~k"};
const char* const AIRCRAFT_SPEED_TEXTS[] = {"Lo~iter", "C~ruise", "~Full", "~Re-Heat"};
const char* const DEPTH_TEXTS[] = {"~Surf", "~Peri", "S~hal", "~Inter", "~Deep", "~V-Deep"};
// The sixth altitude band ("~Sub-Orbit") has no button.
const char* const ALTITUDE_TEXTS[] = {"V-Lo~w", "~Low", "~Med", "~High", "~V-High"};

// The button a typed value beyond every band marks: "Flan~k" for ships
// and submarines, "~Full" for aircraft; for altitude the fifth button.
constexpr int SHIP_UPPER_SPEED_BUTTON = 4;
constexpr int AIRCRAFT_UPPER_SPEED_BUTTON = 2;
constexpr int UPPER_ALTITUDE_BUTTON = 4;

bool IsShipKind(uint32_t kind)
{
    return kind == 'S' || kind == 'G';
}

bool IsAircraftKind(uint32_t kind)
{
    return kind == 'P' || kind == 'A';
}

bool IsKnownKind(uint32_t kind)
{
    return IsShipKind(kind) || IsAircraftKind(kind) || kind == 'U';
}

// The title, cut to the record's 31 characters even when the bridge left
// no terminating zero.
std::string TitleOf(const SpeedRequest& request)
{
    const size_t length = strnlen(request.title, SpeedRequest::TITLE_SIZE - 1);
    return std::string(request.title, length);
}

// The dialog's width: its own 200 pixels, or more when its title needs
// them: a heading with a unit's name ("Set Speed/Depth For Dravik") ran past
// the window's edge, the name cut off in the middle. A cell of room stays
// on either side of the title.
int32_t WidthFor(const SpeedRequest& request)
{
    const auto length = static_cast<int32_t>(TitleOf(request).size());
    const int32_t needed = (length + 2) * CellWidth();
    return needed > DIALOG_WIDTH ? needed : DIALOG_WIDTH;
}

// The record's range text as a string (it may lack its zero).
std::string RangeOf(const char* range)
{
    return std::string(range, strnlen(range, SpeedRequest::RANGE_SIZE - 1));
}

void ShowFieldValue(UI_INTEGER_FIELD* field, int32_t value)
{
    field->SetValue(&value);
}

// The value a field holds now, held to its ranges: a typed number the field
// took in without the range test (a field with a user function confirms
// what is typed) goes to the nearest bound of its ranges, so that no order
// asks for more than the unit's bands.
int32_t ReadField(UI_INTEGER_FIELD* field)
{
    field->Validate(0);
    const int32_t typed = field->GetValue();
    if (field->range == nullptr || field->range[0] == '\0')
        return typed;
    int32_t nearest = typed;
    int64_t nearestDistance = -1;
    char low[UI_FIELD_MAX_LENGTH];
    char high[UI_FIELD_MAX_LENGTH];
    for (const char* rest = field->range;;) {
        rest = UI_STRING_FIELD::ParseRange(rest, low, high);
        const int32_t minimum = ReadInteger(low, nullptr);
        const int32_t maximum = ReadInteger(high, nullptr);
        if (minimum <= typed && typed <= maximum)
            return typed;
        const int32_t bound = typed < minimum ? minimum : maximum;
        const int64_t distance = typed < minimum ? int64_t{minimum} - typed : int64_t{typed} - maximum;
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = bound;
            nearestDistance = distance;
        }
        if (rest == nullptr)
            break;
    }
    ShowFieldValue(field, nearest);
    return nearest;
}

}  // namespace speed_dialog

SpeedDialog::SpeedDialog(SpeedRequest* speedRequest, ApplyRoutine applyRoutine)
    : GameWindow(speed_dialog::DIALOG_LEFT, speed_dialog::DIALOG_TOP, speed_dialog::WidthFor(*speedRequest), speed_dialog::DIALOG_HEIGHT, UI_FLAG_BORDER, UI_WINDOW_LOCK),
      request(speedRequest),
      apply(applyRoutine)
{
    const int32_t width = speed_dialog::WidthFor(*request);
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{speed_dialog::DIALOG_LEFT, speed_dialog::DIALOG_TOP, speed_dialog::DIALOG_LEFT + width - 1, speed_dialog::DIALOG_TOP + speed_dialog::DIALOG_HEIGHT - 1};
    screenRect = givenRect;
    windowType = WINDOW_SPEED_DIALOG;

    const int32_t c = CellWidth();
    const int32_t h = CellHeight();
    const uint32_t kind = request->kind;
    const bool ship = speed_dialog::IsShipKind(kind);
    const bool aircraft = speed_dialog::IsAircraftKind(kind);

    // The speed buttons: all five bands, or the aircraft's four without stop.
    const char* const* speedTexts = aircraft ? speed_dialog::AIRCRAFT_SPEED_TEXTS : speed_dialog::SHIP_SPEED_TEXTS;
    const int firstBand = aircraft ? 1 : 0;
    speedButtonCount = SpeedRequest::SPEED_BANDS - firstBand;
    upperSpeedButton_ = aircraft ? speed_dialog::AIRCRAFT_UPPER_SPEED_BUTTON : speed_dialog::SHIP_UPPER_SPEED_BUTTON;
    const int32_t speedColumn = ship ? speed_dialog::SPEED_COLUMN + 2 * h : speed_dialog::SPEED_COLUMN;
    for (int i = 0; i < speedButtonCount; ++i) {
        speedBands[i] = request->speedBands[firstBand + i];
        const int32_t width = (static_cast<int32_t>(std::strlen(speedTexts[i])) + 4) * c;
        const int32_t top = speed_dialog::COLUMN_TOP + i * h;
        speedButtons[i] = Placed(new ToggleButton(0, 0, 0, speedTexts[i], speed_dialog::SPEED_GROUP, 0, &OnSpeedButton, i),
                                 speedColumn, top, speedColumn + width - 1, top + h - 1);
    }

    // The depth or altitude buttons.
    const char* const* altitudeTexts = nullptr;
    if (kind == 'U') {
        altitudeTexts = speed_dialog::DEPTH_TEXTS;
        altitudeButtonCount = 6;
    } else if (aircraft) {
        altitudeTexts = speed_dialog::ALTITUDE_TEXTS;
        altitudeButtonCount = 5;
    }
    upperAltitudeButton_ = speed_dialog::UPPER_ALTITUDE_BUTTON;
    for (int i = 0; i < altitudeButtonCount; ++i) {
        altitudeBands[i] = request->altitudeBands[i];
        const int32_t width = (static_cast<int32_t>(std::strlen(altitudeTexts[i])) + 4) * c;
        const int32_t top = speed_dialog::COLUMN_TOP + i * h;
        altitudeButtons[i] =
            Placed(new ToggleButton(0, 0, 0, altitudeTexts[i], speed_dialog::ALTITUDE_GROUP, 0, &OnAltitudeButton, i),
                   speed_dialog::ALTITUDE_COLUMN, top, speed_dialog::ALTITUDE_COLUMN + width - 1, top + h - 1);
    }

    // The fields.
    const int32_t fieldTop = 6 * h + 4;
    int32_t speed = request->speed;
    const std::string speedRange = speed_dialog::RangeOf(request->speedRange);
    speedField = Placed(new UI_INTEGER_FIELD(0, 0, 0, &speed, speedRange.c_str(), 0, 0, &OnSpeedField),
                        speedColumn, fieldTop, speedColumn + 8 * c - 1, fieldTop + h - 1);
    if (!ship) {
        int32_t altitude = request->altitude;
        const std::string altitudeRange = speed_dialog::RangeOf(request->altitudeRange);
        altitudeField =
            Placed(new UI_INTEGER_FIELD(0, 0, 0, &altitude, altitudeRange.c_str(), 0, 0, &OnAltitudeField),
                   speed_dialog::ALTITUDE_COLUMN, fieldTop, speed_dialog::ALTITUDE_COLUMN + 8 * c - 1, fieldTop + h - 1);
    }

    const int32_t buttonTop = 7 * h + 4 + h / 2;
    UI_BUTTON* ok = Placed(new UI_BUTTON(0, 0, 0, "~Ok", speed_dialog::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnEndButton, RESULT_OK),
                           c, buttonTop, c + 8 * c - 1, buttonTop + h - 1);
    UI_BUTTON* cancel =
        Placed(new UI_BUTTON(0, 0, 0, "~Cancel", speed_dialog::END_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnEndButton, RESULT_CANCELLED),
               width - 9 * c, buttonTop, width - 9 * c + 8 * c - 1, buttonTop + h - 1);

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(speed_dialog::TitleOf(*request).c_str(), speed_dialog::TITLE_FLAGS));
    for (int i = 0; i < speedButtonCount; ++i)
        Add(speedButtons[i]);
    for (int i = 0; i < altitudeButtonCount; ++i)
        Add(altitudeButtons[i]);
    Add(speedField);
    if (altitudeField != nullptr)
        Add(altitudeField);
    Add(ok);
    Add(cancel);

    // The bands that hold the current values start marked.
    const int speedMark = SpeedBandAtOpening(speedBands, speedButtonCount, !aircraft, request->speed);
    if (speedMark >= 0)
        speedButtons[speedMark]->status |= UI_STATUS_SELECTED;
    if (altitudeButtonCount > 0) {
        const int altitudeMark =
            AltitudeBandAtOpening(altitudeBands, altitudeButtonCount, kind == 'U', request->altitude);
        if (altitudeMark >= 0)
            altitudeButtons[altitudeMark]->status |= UI_STATUS_SELECTED;
    }
    FinishWindowSetup(this);
}

SpeedDialog::~SpeedDialog()
{
    if (request == nullptr)
        return;
    const int32_t speed = speed_dialog::ReadField(speedField);
    request->speed = static_cast<uint16_t>(speed < 0 ? 0 : (speed > UINT16_MAX ? UINT16_MAX : speed));
    if (altitudeField != nullptr)
        request->altitude = speed_dialog::ReadField(altitudeField);
    // Removed with the game windows, the dialog belongs to a scenario that is
    // ending: its unit id may name another unit in the next.
    const bool dropped = (resultFlags & RESULT_CANCELLED) != 0 || Interface::ClosingGameWindows();
    if (dropped || apply == nullptr)
        delete request;
    else
        apply(request);
    request = nullptr;
}

EscKey SpeedDialog::OnEsc(UI_MESSAGE& /*event*/)
{
    resultFlags |= RESULT_CANCELLED;
    PostClose(0, 0);
    return EscKey::PASS_ON;
}

int32_t SpeedDialog::WindowEvent(UI_MESSAGE* event)
{
    if (FilterGlobalKeys(this, event) == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(SPEED_DIALOG_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

int SpeedDialog::MarkedSpeedButton() const
{
    for (int i = 0; i < speedButtonCount; ++i)
        if (speedButtons[i]->status & UI_STATUS_SELECTED)
            return i;
    return -1;
}

int SpeedDialog::MarkedAltitudeButton() const
{
    for (int i = 0; i < altitudeButtonCount; ++i)
        if (altitudeButtons[i]->status & UI_STATUS_SELECTED)
            return i;
    return -1;
}

int SpeedDialog::SpeedBandAtOpening(const int32_t* bands, int count, bool firstIsStop, int32_t speed)
{
    // A unit at rest shows no marked band: the stop button is never marked
    // at first. Without one the band below the first is 0.
    for (int i = firstIsStop ? 1 : 0; i < count; ++i) {
        const int32_t below = i == 0 ? 0 : bands[i - 1];
        if (below < speed && speed <= bands[i])
            return i;
    }
    return -1;
}

int SpeedDialog::TypedSpeedButton(const int32_t* bands, int count, int upperButton, int32_t speed)
{
    for (int i = 0; i < count; ++i)
        if (bands[i] >= speed)
            return i;
    return upperButton < count ? upperButton : count - 1;
}

int SpeedDialog::AltitudeBandAtOpening(const int32_t* bands, int count, bool depth, int32_t altitude)
{
    if (count <= 0)
        return -1;
    if (depth) {
        for (int i = 0; i + 1 < count; ++i)
            if (bands[i + 1] < altitude && altitude <= bands[i])
                return i;
        return altitude <= bands[count - 1] ? count - 1 : -1;
    }
    for (int i = 0; i + 1 < count; ++i)
        if (bands[i] <= altitude && altitude < bands[i + 1])
            return i;
    return bands[count - 1] <= altitude ? count - 1 : -1;
}

int SpeedDialog::TypedAltitudeButton(const int32_t* bands, int count, int upperButton, int32_t altitude)
{
    const int64_t typed = std::llabs(static_cast<int64_t>(altitude));
    for (int i = count - 1; i >= 0; --i)
        if (std::llabs(static_cast<int64_t>(bands[i])) <= typed)
            return i;
    return upperButton < count ? upperButton : count - 1;
}

void SpeedDialog::MarkSpeedButton(int index)
{
    if (index < 0 || index >= speedButtonCount)
        return;
    // Drawn again, then chosen as a click chooses it: the group's other
    // marks clear.
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    speedButtons[index]->Event(&redisplay);
    UI_MESSAGE choose(UI_CODE_SELECT);
    speedButtons[index]->Event(&choose);
}

void SpeedDialog::MarkAltitudeButton(int index)
{
    if (index < 0 || index >= altitudeButtonCount)
        return;
    UI_MESSAGE current(UI_CODE_DRAW_CURRENT);
    altitudeButtons[index]->Event(&current);
    UI_MESSAGE choose(UI_CODE_SELECT);
    altitudeButtons[index]->Event(&choose);
}

void SpeedDialog::PostClose(uint16_t result, int32_t where)
{
    resultFlags |= result;
    RequestClose(where != 0 ? CloseOrder::AFTER_QUEUED : CloseOrder::NEXT, where != 0 ? speed_dialog::END_BUTTON_CLOSE_CODE : 0);
}

int32_t SpeedDialog::OnSpeedButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    SpeedDialog* const dialog = EnclosingWindow<SpeedDialog>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (code != UI_CODE_SELECT || dialog == nullptr || button == nullptr)
        return code;
    if (button->value >= 0 && button->value < dialog->speedButtonCount)
        speed_dialog::ShowFieldValue(dialog->speedField, dialog->speedBands[button->value]);
    return code;
}

int32_t SpeedDialog::OnAltitudeButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    SpeedDialog* const dialog = EnclosingWindow<SpeedDialog>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (code != UI_CODE_SELECT || dialog == nullptr || button == nullptr || dialog->altitudeField == nullptr)
        return code;
    if (button->value >= 0 && button->value < dialog->altitudeButtonCount)
        speed_dialog::ShowFieldValue(dialog->altitudeField, dialog->altitudeBands[button->value]);
    return code;
}

int32_t SpeedDialog::OnSpeedField(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    return OnTypedField(object, code, false);
}

int32_t SpeedDialog::OnAltitudeField(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    return OnTypedField(object, code, true);
}

// A confirmed number marks the band it falls in; the field then shows the
// typed number again (choosing a band writes the band's value into it).
int32_t SpeedDialog::OnTypedField(UI_WIDGET* object, int32_t code, bool altitude)
{
    SpeedDialog* const dialog = EnclosingWindow<SpeedDialog>(object);
    auto* const field = dynamic_cast<UI_INTEGER_FIELD*>(object);
    if (code != UI_CODE_SELECT || dialog == nullptr || field == nullptr || dialog->marking_)
        return 0;
    const int32_t typed = field->GetValue();
    dialog->marking_ = true;
    if (altitude)
        dialog->MarkAltitudeButton(TypedAltitudeButton(dialog->altitudeBands, dialog->altitudeButtonCount,
                                                       dialog->upperAltitudeButton_, typed));
    else
        dialog->MarkSpeedButton(
            TypedSpeedButton(dialog->speedBands, dialog->speedButtonCount, dialog->upperSpeedButton_, typed));
    dialog->marking_ = false;
    speed_dialog::ShowFieldValue(field, typed);
    return 0;
}

int32_t SpeedDialog::OnEndButton(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    SpeedDialog* const dialog = EnclosingWindow<SpeedDialog>(object);
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    if (code != UI_CODE_SELECT || dialog == nullptr || button == nullptr)
        return code;
    dialog->PostClose(static_cast<uint16_t>(button->value), UI_PUT_AT_TAIL);
    return code;
}

UI_WIDGET* MakeSpeedDialog(SpeedRequest* request, SpeedDialog::ApplyRoutine apply)
{
    if (request == nullptr)
        return nullptr;
    if (!speed_dialog::IsKnownKind(request->kind)) {
        delete request;
        return nullptr;
    }
    return new SpeedDialog(request, apply);
}

bool IsSpeedDialogOpen()
{
    if (UI_WIDGET::desktop == nullptr)
        return false;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr; window = AsWidget(window->next))
        if (window->windowType == WINDOW_SPEED_DIALOG && dynamic_cast<SpeedDialog*>(window) != nullptr)
            return true;
    return false;
}

void OpenSpeedDialog(uint16_t unitID, const PositionObject* point)
{
    SpeedRequest* const request = Game2UI1::MakeSpeedRequest(unitID, point);
    if (request == nullptr)
        return;
    if (IsSpeedDialogOpen()) {
        PostToMessageLog(SPEED_DIALOG_OPEN_TEXT);
        delete request;
        return;
    }
    if (UI_WIDGET::desktop == nullptr) {
        delete request;
        return;
    }
    if (UI_WIDGET* const dialog = MakeSpeedDialog(request))
        UI_WIDGET::desktop->Add(dialog);
}
