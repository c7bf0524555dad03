// MainWindowKeys.h: keys for the window tests: a key as the keyboard device
// makes it from the library's key and character under its shift flags, and
// a main window (type 1) that takes every key handed to it, writes its code
// down and answers 777.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/KeyTranslation.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"

inline UI_MESSAGE LibraryKey(int32_t key, int32_t character = 0, int32_t flags = 0)
{
    const TranslatedKey translated = TranslateLibraryKey(key * 256 + character, flags);
    UI_MESSAGE message(UI_KEY_EVENT);
    message.code = translated.code;
    message.keyData.shifts = translated.shifts;
    message.keyData.keyValue = translated.value;
    return message;
}

class KeyTakingMain : public UI_WINDOW {
public:
    KeyTakingMain() : UI_WINDOW(0, 0, 80, 1) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type != UI_KEY_EVENT)
            return UI_WINDOW::Event(event);
        keys.push_back(event->code);
        return 777;
    }
    std::vector<int32_t> keys;
};
