// MouseDevice.cpp: the mouse device over Allegro's mouse, and the installed
// mouse library.
#include "windows/MouseDevice.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "widgets/DisplayInputSync.h"
#include "widgets/IdleSignal.h"
#include "widgets/KeyInput.h"
#include "widgets/TimeOfDay.h"
#include "widgets/UI_SCREEN.h"
#include "windows/MouseChangeLog.h"
#include "windows/PointerImages.h"

namespace mouse_device {

// The changes Allegro's mouse reported, kept for the device's next reads.
MouseChangeLog& AllegroChanges()
{
    static MouseChangeLog log;
    return log;
}

// Allegro's mouse callback: called after each move and each button change,
// on Allegro's input thread, with the mouse variables as they now stand.
void RecordAllegroMouse(int /*flags*/)
{
    AllegroChanges().Record(MouseReading{mouse_x, mouse_y, mouse_b, platform::MilliClock()});
}

// Allegro's mouse. Present and Read look at the driver first: Allegro's
// mouse variables mean nothing before install_mouse or after allegro_exit.
// Allegro keeps only the mouse's present state, read here between two
// passes of the event loop; a button change and a move after it, both come
// since the last read, would read as a change at the new place. So the
// device hooks Allegro's callback as it is made (at its first read, a double
// click that came before it was lost), and the reads take the button changes
// it kept, in the order they came, each at its own place and time; without
// one, the present state.
class AllegroMouse : public MouseLibrary {
public:
    bool Present() override { return mouse_driver != nullptr; }
    bool Install() override { return InstallMouse() == 1; }
    void Remove() override
    {
        Unhook();
        RemoveMouse();
    }
    void Read(int32_t& x, int32_t& y, int32_t& buttons) override
    {
        if (mouse_driver == nullptr) {
            x = 0;
            y = 0;
            buttons = 0;
            return;
        }
        Watch();
        // Allegro may have placed its mouse since the last read (it does
        // once the display is up), which would leave it taking moves as
        // distances for a while, away from the pointer.
        FollowDisplayPointer();
        if (mouse_needs_poll())
            poll_mouse();
        // The present state first: a change that shows in it but whose
        // callback has not ended yet is kept and comes at the next read, at
        // the same place, with the same buttons.
        MouseReading reading{mouse_x, mouse_y, mouse_b, 0};
        changeTaken_ = AllegroChanges().TakeChange(reading);
        changeTime_ = reading.time;
        x = reading.x;
        y = reading.y;
        buttons = reading.buttons;
    }
    // Hooked as the device is made, and again at a read after a removal.
    void Watch() override
    {
        if (mouse_driver == nullptr || mouse_callback == RecordAllegroMouse)
            return;
        // Hooked first, then the buttons to compare with taken (when no
        // change came in between): a change in between is not lost.
        AllegroChanges().Clear();
        mouse_callback = RecordAllegroMouse;
        if (!AllegroChanges().Started())
            AllegroChanges().Record(MouseReading{mouse_x, mouse_y, mouse_b, platform::MilliClock()});
    }
    uint32_t ReadTime(uint32_t now) override { return changeTaken_ ? changeTime_ : now; }
    bool ChangeWaiting(int32_t x, int32_t y, int32_t buttons) override
    {
        if (mouse_driver == nullptr)
            return false;
        if (mouse_needs_poll())
            poll_mouse();
        return AllegroChanges().Kept() || mouse_x != x || mouse_y != y || mouse_b != buttons;
    }

private:
    bool changeTaken_ = false;   // the last Read answered a kept change
    uint32_t changeTime_ = 0;    // when that change came
    static void Unhook()
    {
        if (mouse_callback == RecordAllegroMouse)
            mouse_callback = nullptr;
        AllegroChanges().Clear();
    }
};

MouseLibrary*& Installed()
{
    static MouseLibrary* installed = nullptr;
    return installed;
}

MouseLibrary& Library()
{
    static AllegroMouse allegro;
    MouseLibrary* installed = Installed();
    return installed != nullptr ? *installed : allegro;
}

// The library's button bits (1 left, 2 right, 4 middle) as event bits.
int32_t ButtonBits(int32_t buttons)
{
    return (buttons & 7) << 8;
}

bool IsPointerCode(int32_t code)
{
    return (code >= 0x510 && code <= 0x518) || (code >= 0x530 && code <= 0x53F);
}

}  // namespace mouse_device

MouseLibrary* SetMouseLibrary(MouseLibrary* library)
{
    MouseLibrary* previous = mouse_device::Installed();
    mouse_device::Installed() = library;
    return previous;
}

MouseDevice::MouseDevice(int32_t state, int32_t imageCode) : UI_INPUT_DEVICE(UI_MOUSE_EVENT, state), image(imageCode)
{
    MouseLibrary& library = mouse_device::Library();
    const bool present = library.Present();
    if (!present && !library.Install())
        return;
    removeAtEnd = !present;
    installed = true;
    library.Watch();
    ready = 1;
    pointerBuffer = std::make_unique<uint8_t[]>(MOUSE_POINTER_BUFFER_SIZE);
    std::fill_n(pointerBuffer.get(), MOUSE_POINTER_BUFFER_SIZE, POINTER_TRANSPARENT);
    lastEventTime = platform::MilliClock();
}

MouseDevice::~MouseDevice()
{
    if (installed && removeAtEnd)
        mouse_device::Library().Remove();
}

UI_POINT MouseDevice::OverlayPlace() const
{
    if (deviceState != UI_DEVICE_ON)
        return UI_POINT{display->width, display->height};
    return UI_POINT{x - hotX, y - hotY};
}

// Copies the image record of the current code into the pointer buffer and
// gives the display its pixels. A code outside the table keeps the image the
// display has.
void MouseDevice::GiveImage()
{
    const uint8_t* record = FindPointerImage(image);
    if (record == nullptr)
        return;
    const int32_t width = record[2];
    const int32_t height = record[3];
    const int32_t size = POINTER_RECORD_HEAD + width * height;
    if (size > MOUSE_POINTER_BUFFER_SIZE)
        return;
    std::memcpy(pointerBuffer.get(), record, static_cast<size_t>(size));
    hotX = record[0];
    hotY = record[1];
    shownImage = image;
    if (display == nullptr)
        return;
    const UI_POINT place = OverlayPlace();
    display->SetOverlay(UI_OVERLAY_POINTER, place.column, place.line, width, height,
                        pointerBuffer.get() + POINTER_RECORD_HEAD);
}

void MouseDevice::MovePointer()
{
    if (display == nullptr)
        return;
    const UI_POINT place = OverlayPlace();
    display->MoveOverlay(UI_OVERLAY_POINTER, place.column, place.line);
}

int32_t MouseDevice::Event(UI_MESSAGE* event)
{
    if (!installed)
        return UI_DEVICE_OFF;
    if (event == nullptr)
        return UI_CODE_NOT_HANDLED;
    const int32_t oldX = x;
    const int32_t oldY = y;
    const int32_t oldState = deviceState;
    bool fresh = false;   // give the display the image again
    switch (event->type) {
    case UI_CODE_CURSOR_POSITION:
        x = event->point.column;
        y = event->point.line;
        break;
    case UI_CODE_REMOVED:
        deviceState = UI_DEVICE_OFF;
        break;
    case UI_CODE_INITIALIZE:
        if (display != nullptr) {
            x = display->width / 2;
            y = display->height / 2;
        }
        if (deviceState != MOUSE_HIDDEN_ON_REQUEST)
            deviceState = UI_DEVICE_ON;
        fresh = true;
        break;
    case UI_DEVICE_OFF:
        break;
    case UI_DEVICE_ON:
        deviceState = UI_DEVICE_ON;
        fresh = true;
        break;
    case MOUSE_HIDDEN_ON_REQUEST:
        deviceState = MOUSE_HIDDEN_ON_REQUEST;
        break;
    default:
        if (!mouse_device::IsPointerCode(event->type))
            return event->type;
        image = event->type;
        deviceState = UI_DEVICE_ON;
        break;
    }
    if (fresh || image != shownImage)
        GiveImage();
    else if (x != oldX || y != oldY || deviceState != oldState)
        MovePointer();
    return event->type;
}

void MouseDevice::Poll()
{
    if (!installed)
        return;
    // Unsigned difference: right across the clock's wrap. Read only when an
    // event may follow: a read takes a button change from the library, which
    // must not be dropped.
    const uint32_t now = platform::MilliClock();
    if (now - lastEventTime <= MOUSE_EVENT_INTERVAL) {
        // A scripted run asking whether the program is idle must not be
        // told so while a change waits for the next read.
        if (mouse_device::Library().ChangeWaiting(lastX, lastY, previousButtons >> 8))
            IdleSignal::InputPutOff();
        return;
    }
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t libraryButtons = 0;
    MouseLibrary& library = mouse_device::Library();
    library.Read(mouseX, mouseY, libraryButtons);
    const int32_t buttons = mouse_device::ButtonBits(libraryButtons);
    const int32_t changed = (buttons ^ previousButtons) << 4;
    if (mouseX == lastX && mouseY == lastY && buttons == 0 && previousButtons == 0)
        return;

    x = mouseX;
    y = mouseY;
    int32_t shifts = 0;
    KeyWaiting(shifts);
    UI_MESSAGE event(UI_MOUSE_EVENT);
    event.code = buttons | changed | shifts;
    event.point = UI_POINT{x, y};
    event.changeTime = TimeOfDayHundredthsAt(library.ReadTime(now));
    if (inputManager != nullptr)
        inputManager->Put(&event, UI_PUT_AT_TAIL);

    previousButtons = buttons;
    lastEventTime = now;
    lastX = mouseX;
    lastY = mouseY;
    if (deviceState == UI_DEVICE_ON)
        MovePointer();
}
