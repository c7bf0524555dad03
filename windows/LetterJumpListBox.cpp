// LetterJumpListBox.cpp: the letter-jump list box: finding the first entry
// for a typed character, scrolling to it and choosing it.
#include "windows/LetterJumpListBox.h"

#include "widgets/WindowMessages.h"
#include "windows/CompareItemText.h"

namespace letter_jump_list_box {

// The first byte of the entry's text, 0 without a text.
uint8_t InitialOf(UI_WIDGET* entry)
{
    const auto* text = static_cast<const char*>(entry->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    return text != nullptr ? static_cast<uint8_t>(text[0]) : 0;
}

// The character a key jumps by: letters folded to upper case, digits as
// they are; 0 for any other character.
uint8_t JumpCharacter(int32_t keyValue)
{
    const auto typed = static_cast<uint8_t>(keyValue & 0xFF);
    if (typed >= 'a' && typed <= 'z')
        return static_cast<uint8_t>(typed - 'a' + 'A');
    if ((typed >= 'A' && typed <= 'Z') || (typed >= '0' && typed <= '9'))
        return typed;
    return 0;
}

}  // namespace letter_jump_list_box

LetterJumpListBox::LetterJumpListBox(int32_t left, int32_t top, int32_t width, int32_t height)
    : UI_LIST_BOX(left, top, width, height, CompareItemText, UI_LIST_NO_WRAP | UI_LIST_LIST_BOX)
{
}

int32_t LetterJumpListBox::Event(UI_MESSAGE* event)
{
    if (event->type != UI_KEY_EVENT || (event->keyData.shifts & (UI_SHIFT_CTRL | UI_SHIFT_ALT)))
        return UI_LIST_BOX::Event(event);
    const uint8_t key = letter_jump_list_box::JumpCharacter(event->keyData.keyValue);
    if (key == 0)
        return UI_LIST_BOX::Event(event);
    // The entries are sorted by their trimmed texts; the first whose initial
    // does not sort before the key is the only candidate. Typing the same
    // letter again lands on the same entry: there is no cycling.
    UI_WIDGET* entry = First();
    while (entry != nullptr && letter_jump_list_box::InitialOf(entry) < key)
        entry = AsWidget(entry->next);
    if (entry != nullptr && letter_jump_list_box::InitialOf(entry) == key)
        JumpTo(entry);
    return 0;
}

// Scrolls the list by the distance from the current entry's top to entry's
// top, so entry comes to where the current one stood, then chooses entry
// (its user function is told 1002) and makes it current and selected.
void LetterJumpListBox::JumpTo(UI_WIDGET* entry)
{
    UI_MESSAGE scroll(UI_CODE_SCROLL_VERTICAL);
    scroll.data[4] = Current() != nullptr ? entry->screenRect.top - Current()->screenRect.top : 0;
    Event(&scroll);
    // Cleared first, so that the choosing selects it even where choosing
    // toggles the selection.
    entry->status &= ~UI_STATUS_SELECTED;
    // Where one entry at a time is selected, the mark moves with the jump.
    // The entry is chosen while the old entry is still current, and the
    // list's rule (only the current entry stays selected) would otherwise
    // keep the old mark and take the new one.
    UI_WIDGET* was = Current();
    if (!(listFlags & UI_LIST_MULTIPLE_SELECTION) && was != nullptr && was != entry)
        was->status &= ~UI_STATUS_SELECTED;
    SendMessage(entry, UI_CODE_SELECT);
    Add(entry);   // current now; the old entry is drawn without its mark
}
