// LetterJumpListBox.h: LetterJumpListBox, a list box kept in the order of
// CompareItemText whose entries the user reaches by typing their first
// letter or digit. The database viewer shows its long lists of platforms,
// sensors, mounts and weapons in it.
#pragma once

#include <cstdint>

#include "widgets/UI_LIST_BOX.h"

class LetterJumpListBox : public UI_LIST_BOX {
public:
    // A list box with these bounds (cells), sorted by CompareItemText, whose
    // focus keys stop at either end (list flag 0x1) and whose items keep
    // their own heights (0x4).
    LetterJumpListBox(int32_t left, int32_t top, int32_t width, int32_t height);
    ~LetterJumpListBox() override = default;

    // A key without Ctrl or Alt whose character is a letter (either case) or
    // a digit jumps to the first entry whose text begins with that character
    // in upper case, scrolls it to where the current entry stood and chooses
    // it, which makes it the current and (in a list of one selection) the
    // only selected entry; the key is taken (answer 0) whether or not such an
    // entry exists. Entries that begin with a lower-case letter or a blank
    // are never reached.
    // Every other event is the list box's.
    int32_t Event(UI_MESSAGE* event) override;

private:
    void JumpTo(UI_WIDGET* entry);
};
