// MouseDevice.h: MouseDevice, the input device that turns the mouse into
// framework events (type 30) and shows the mouse pointer in the display's
// pointer overlay; and MouseLibrary, the mouse it reads, which a test replaces
// to script position, buttons and whether a mouse can be installed.
#pragma once

#include <cstdint>
#include <memory>

#include "widgets/UI_INPUT_MANAGER.h"

// Device state: on, with the pointer hidden on request (0x502). UI_DEVICE_ON
// shows the pointer, UI_DEVICE_OFF is the state after the display went.
constexpr int32_t MOUSE_HIDDEN_ON_REQUEST = 0x502;

// Button bits of a mouse event's code: down now, and changed since the last
// event (each the down bit times 16). The keyboard's shift bits are added.
constexpr int32_t MOUSE_LEFT_DOWN = 0x100;
constexpr int32_t MOUSE_RIGHT_DOWN = 0x200;
constexpr int32_t MOUSE_MIDDLE_DOWN = 0x400;
constexpr int32_t MOUSE_LEFT_CHANGED = 0x1000;
constexpr int32_t MOUSE_RIGHT_CHANGED = 0x2000;
constexpr int32_t MOUSE_MIDDLE_CHANGED = 0x4000;

// Events come at most this often, in milliseconds of the platform clock:
// a poll makes one only when more than this has passed since the last.
constexpr uint32_t MOUSE_EVENT_INTERVAL = 16;

// Bytes of the pointer buffer: the largest image record the device shows.
constexpr int32_t MOUSE_POINTER_BUFFER_SIZE = 1028;

// The mouse library the device reads.
class MouseLibrary {
public:
    virtual ~MouseLibrary() = default;
    // True when the mouse is installed already (start-up installs it).
    virtual bool Present() = 0;
    // Installs the mouse; true when there is one.
    virtual bool Install() = 0;
    virtual void Remove() = 0;
    // The pointer position in screen pixels and the buttons down (bit 0
    // left, 1 right, 2 middle): the oldest button change not read yet, with
    // the position it came at, else the present state (the real library
    // keeps the changes in a MouseChangeLog). A read takes the change.
    virtual void Read(int32_t& x, int32_t& y, int32_t& buttons) = 0;
    // When what the last Read answered came, in milliseconds of the platform
    // clock: a kept change's own time, which may be well before the read on
    // a busy machine; else `now`, the time of the read (the present state).
    virtual uint32_t ReadTime(uint32_t now) { return now; }
    // Whether a read now would answer other than the last one (x, y,
    // buttons): a button change is kept, or the mouse has moved or its
    // buttons changed since. Takes nothing.
    virtual bool ChangeWaiting(int32_t x, int32_t y, int32_t buttons) = 0;
    // Starts keeping the button changes for the reads to come (the real
    // library hooks its callback), as the device is made: a change that
    // came before the device's first read would otherwise be lost, a first
    // double click with it.
    virtual void Watch() {}
};

// Installs library (nullptr: the real library) and returns the one it
// replaces, nullptr meaning the real library.
MouseLibrary* SetMouseLibrary(MouseLibrary* library);

class MouseDevice : public UI_INPUT_DEVICE {
public:
    // A device of type UI_MOUSE_EVENT in state (UI_DEVICE_ON normally) with
    // pointer image imageCode (0x510 to 0x518, 0x530 to 0x53F). Keeps the
    // mouse start-up installed, else installs it; without a mouse the device
    // stays not installed (and not ready) and answers every message
    // UI_DEVICE_OFF. The image reaches the display on UI_CODE_INITIALIZE,
    // which the input manager sends when the device is added.
    MouseDevice(int32_t state, int32_t imageCode);
    // Removes the mouse only when this device installed it.
    ~MouseDevice() override;

    // By the message's type: UI_CODE_CURSOR_POSITION moves the pointer to
    // point; UI_CODE_REMOVED hides it and sets UI_DEVICE_OFF;
    // UI_CODE_INITIALIZE centres it on the display and gives the display the
    // image afresh (shown unless hidden on request); UI_DEVICE_OFF does
    // nothing; UI_DEVICE_ON shows the pointer again where it is;
    // MOUSE_HIDDEN_ON_REQUEST hides it; a pointer code of the table becomes
    // the image, shown. Any other type changes nothing. Answers the type.
    int32_t Event(UI_MESSAGE* event) override;
    // More than MOUSE_EVENT_INTERVAL ms after the last event, reads the
    // mouse (never sooner: a read takes a kept button change); when it
    // moved, or a button is down now or was down at the last event, puts a
    // mouse event at the queue's tail (code: buttons, changes and shift
    // bits; point: the position; changeTime: when the library says it came)
    // and moves the pointer there. Button changes the library kept come one
    // a poll, each at its own place and time.
    void Poll() override;

    bool installed = false;
    bool removeAtEnd = false;    // this device installed the mouse
    int32_t image;               // the pointer code shown
    int32_t shownImage = 0;      // the code whose image the display was given, 0 none
    std::unique_ptr<uint8_t[]> pointerBuffer;   // MOUSE_POINTER_BUFFER_SIZE bytes, colour 14 at start
    int32_t x = 0;               // the pointer's position, screen pixels
    int32_t y = 0;
    int32_t hotX = 0;            // hot spot of the shown image
    int32_t hotY = 0;
    int32_t previousButtons = 0; // button bits of the last event
    uint32_t lastEventTime = 0;  // platform clock at the last event (or at creation)
    int32_t lastX = 0;           // the mouse position at the last event
    int32_t lastY = 0;

private:
    // Where the image's top-left corner goes: the position less the hot spot,
    // or beyond the display's far corner while hidden.
    UI_POINT OverlayPlace() const;
    void GiveImage();
    void MovePointer();
};
