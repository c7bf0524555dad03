// Notice.h: the one road by which the game tells its windows what happened
// without waiting for an answer: PostNotice hands a notice (a NoticeCode and
// a value) to the desktop's windows of a window type, each taking it in its
// Event like any other message. The codes, a line each, are below; the calls
// that must answer something stay in WindowCalls.h.
#pragma once

#include <cstdint>

struct UI_MESSAGE;

// The event type of a notice: code is the NoticeCode, data[0] the value.
constexpr int32_t EVENT_NOTICE = 10200;

enum class NoticeCode : int32_t {
    // value: the unit (ID) that left the game. The main window (WINDOW_MAIN)
    // drops it from the map windows' selection, and the zoom windows that
    // follow it stop.
    UNIT_DELETED = 1,
    // value: 0. The game clock window (WINDOW_GAME_CLOCK) shows the game's
    // date, time and compression, when the game has a clock.
    CLOCK_CHANGED = 2,
};

// Gives the notice at once to each window on the desktop of windowType,
// front first, by its Event; it has taken effect when this returns. Without
// a desktop, or without such a window, nothing happens.
void PostNotice(uint16_t windowType, NoticeCode code, int32_t value);

// Whether message is a notice of code; the value is message.data[0].
bool IsNotice(const UI_MESSAGE& message, NoticeCode code);
