// WindowRect.cpp: the rectangle-only window record.
#include "windows/WindowRect.h"

#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"

// Saves and restores a window's bare rectangle by way of a LayoutRecord, leaving the stream format
// to WriteLayoutRecord and ReadLayoutRecord. Load reads the record whole before Apply touches the
// window, and expects the type word to have been taken already.
bool WindowRect::Save(const UI_WINDOW& window, std::ostream& out)
{
    if (!out)
        return false;
    LayoutRecord record;
    record.type = window.windowType;
    record.rect = ToLayoutRect(window.givenRect.left, window.givenRect.top, window.givenRect.right,
                               window.givenRect.bottom);
    // A window of another kind, type 13 say, is written as 22, so the type word matches the lone
    // rectangle after it.
    if (KindOfLayoutRecord(record.type) != LayoutRecordKind::RECT)
        record.type = WINDOW_ORDER_OF_BATTLE;   // the one type whose record this is
    return WriteLayoutRecord(out, record);
}

bool WindowRect::Load(UI_WINDOW& window, std::istream& in)
{
    LayoutRecord record;
    if (!ReadLayoutRecord(in, WINDOW_ORDER_OF_BATTLE, record))
        return false;
    Apply(window, record.rect);
    return true;
}

void WindowRect::Apply(UI_WINDOW& window, const LayoutRect& stored)
{
    FromLayoutRect(stored, window.givenRect.left, window.givenRect.top, window.givenRect.right,
                   window.givenRect.bottom);
    window.screenRect = window.givenRect;
}
