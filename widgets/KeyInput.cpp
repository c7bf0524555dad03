// KeyInput.cpp: the key layer over Allegro's keyboard and mouse, and the
// installed keyboard library.
#include "widgets/KeyInput.h"

#include <allegro.h>

#include <array>
#include <cstddef>
#include <mutex>

#include "widgets/DisplayInputSync.h"
#include "widgets/KeyTranslation.h"

namespace {

// The keys Allegro's keyboard has handed over and nobody has read yet, each
// with the shift flags as they stood when it was pressed. Allegro's keyboard
// thread fills it (TakeLibraryKey) while the program's thread reads it.
class PressedKeys {
public:
    struct Key {
        int32_t value;    // key number times 256 plus the character
        int32_t shifts;   // the library's shift flags at the press
    };

    // Keeps the key at the end; a key beyond the capacity is dropped, as
    // Allegro's own buffer drops it.
    void Push(Key key)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (count_ == keys_.size())
            return;
        keys_[(first_ + count_) % keys_.size()] = key;
        ++count_;
    }
    // The oldest key, without taking it; false when there is none.
    bool Peek(Key& key)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (count_ == 0)
            return false;
        key = keys_[first_];
        return true;
    }
    // Takes the oldest key; false when there is none.
    bool Pop(Key& key)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (count_ == 0)
            return false;
        key = keys_[first_];
        first_ = (first_ + 1) % keys_.size();
        --count_;
        return true;
    }
    void Clear()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        first_ = 0;
        count_ = 0;
    }

private:
    std::mutex lock_;
    std::array<Key, 64> keys_{};   // Allegro's own buffer holds as many
    size_t first_ = 0;
    size_t count_ = 0;
};

PressedKeys gPressedKeys;

// Allegro's keyboard callback: called on Allegro's keyboard thread for every
// key it would put in its buffer (value as readkey gives it), once the shift
// flags have taken in every modifier pressed or released before that key.
// The key goes to our own queue with those flags, and the answer 0 keeps it
// out of Allegro's buffer. The flags must be taken here: by the time the
// program reads the key, a quick Alt-X has let go of Alt already.
int TakeLibraryKey(int value)
{
    gPressedKeys.Push({value, key_shifts});
    return 0;
}

// Allegro's keyboard. Every call first checks that Allegro and its keyboard
// are there: its own calls crash before allegro_init. Keys are read from the
// queue the keyboard callback fills, never from Allegro's buffer.
class AllegroKeyboard : public KeyLibrary {
public:
    bool Install() override
    {
        if (system_driver == nullptr || install_keyboard() != 0)
            return false;
        gPressedKeys.Clear();
        keyboard_callback = &TakeLibraryKey;
        return true;
    }
    void Remove() override
    {
        if (keyboard_driver != nullptr) {
            keyboard_callback = nullptr;
            remove_keyboard();
        }
        gPressedKeys.Clear();
    }
    bool KeyWaiting() override
    {
        PressedKeys::Key key{};
        return keyboard_driver != nullptr && gPressedKeys.Peek(key);
    }
    int32_t ReadKey() override
    {
        PressedKeys::Key key{};
        return keyboard_driver != nullptr && gPressedKeys.Pop(key) ? key.value : 0;
    }
    int32_t Shifts() override
    {
        if (keyboard_driver == nullptr)
            return 0;
        PressedKeys::Key key{};
        return gPressedKeys.Peek(key) ? key.shifts : key_shifts;
    }
};

KeyLibrary*& KeyInputInstalled()
{
    static KeyLibrary* installed = nullptr;
    return installed;
}

KeyLibrary& KeyInputLibrary()
{
    static AllegroKeyboard allegro;
    KeyLibrary* installed = KeyInputInstalled();
    return installed != nullptr ? *installed : allegro;
}

} // namespace

KeyLibrary* SetKeyLibrary(KeyLibrary* library)
{
    KeyLibrary* previous = KeyInputInstalled();
    KeyInputInstalled() = library;
    return previous;
}

bool InstallKeyboard()
{
    return KeyInputLibrary().Install();
}

void RemoveKeyboard()
{
    KeyInputLibrary().Remove();
}

int32_t InstallMouse()
{
    if (system_driver == nullptr || install_mouse() < 0)
        return 0;
    show_mouse(nullptr);
    // Installing placed the mouse, which leaves the X11 driver taking moves
    // as distances for a while: the first clicks could land where the
    // pointer is not.
    FollowDisplayPointer();
    return 1;
}

void RemoveMouse()
{
    if (mouse_driver != nullptr)
        remove_mouse();
}

int32_t KeyWaiting(int32_t& shifts)
{
    KeyLibrary& library = KeyInputLibrary();
    if (library.KeyWaiting()) {
        shifts = 0;
        return 1;
    }
    shifts = FrameworkShifts(library.Shifts());
    return 0;
}

void TranslateKey(int32_t& code, int32_t& shifts, int32_t& value)
{
    KeyLibrary& library = KeyInputLibrary();
    if (!library.KeyWaiting())
        return;
    const int32_t libraryShifts = library.Shifts();   // as the key was pressed
    const TranslatedKey key = TranslateLibraryKey(library.ReadKey(), libraryShifts);
    code = key.code;
    shifts = key.shifts;
    value = key.value;
}

void DropWaitingKeys()
{
    int32_t shifts = 0;
    while (KeyWaiting(shifts) != 0) {
        int32_t code = 0;
        int32_t value = 0;
        TranslateKey(code, shifts, value);
    }
}
