// ItemTableWindow.cpp: the table-driven dialogs: building a window from its
// item table, taking the command's values in, the window's events, and the
// write-back and answer when it closes.
#include "windows/ItemTableWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/StringNode.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_BIGNUM.h"
#include "widgets/UI_BIGNUM_FIELD.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/ColourLabel.h"
#include "windows/ColourNumberField.h"
#include "windows/DataButton.h"
#include "windows/GameBookTopic.h"
#include "windows/ItemTables.h"
#include "windows/MapWindowCalls.h"
#include "windows/RadioItem.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace item_table_window {

// The widget flags of the fields: a border, and the cursor at the end.
constexpr uint16_t FIELD_FLAGS = 0x804;
// Check boxes: toggled on the press.
constexpr uint16_t CHECK_BOX_FLAGS = UI_BUTTON_CHECK_BOX | UI_BUTTON_ON_PRESS;
// The list box flags of the two list codes: one choice without wrapping, and
// several choices.
constexpr uint16_t LIST_FLAGS_SINGLE = UI_LIST_NO_WRAP;
constexpr uint16_t LIST_FLAGS_MULTIPLE = UI_LIST_NO_WRAP | UI_LIST_MULTIPLE_SELECTION;
// The window may not be sized.
constexpr uint16_t ITEM_WINDOW_FLAGS = UI_WINDOW_NO_SIZE;
// Metrics without a display.
constexpr int32_t DEFAULT_CHARACTER_WIDTH = 8;
constexpr int32_t DEFAULT_LINE_HEIGHT = 14;

// The help topic text (resource file 4) of each window id.
int32_t HelpTopicOf(uint16_t windowId)
{
    switch (windowId) {
    case 1: return 0x4000C;
    case 2: return 0x4000D;
    case 3: return 0x4000E;
    case 4: return 0x4000F;
    case 5: case 7: case 8: case 9: return 0x40010;
    case 6: return 0x40011;
    case 10: return 0x40012;
    case 11: return 0x40013;
    case 12: return 0x40014;
    case 14: return 0x40016;
    case 15: case 16: case 17: return 0x40017;
    case 18: return 0x40018;
    case 19: return 0x40019;
    case 20: return 0x4001A;
    case 30: case 31: case 32: case 33: return 0x40015;
    default: return 0x4001B;
    }
}

// The windows in which F12 pauses the game instead of passing the filter.
bool PausesOnF12(uint16_t windowId)
{
    switch (windowId) {
    case 4: case 10: case 14: case 26: case 29: case 35: case 36:
        return true;
    default:
        return false;
    }
}

// The OK and Cancel buttons: choosing asks the window for its result (the
// event EVENT_ITEM_TABLE_OK or EVENT_ITEM_TABLE_CANCEL).
template <int32_t resultEvent>
int32_t ResultChosen(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    if (ItemTableWindow* window = EnclosingWindow<ItemTableWindow>(object))
        window->PostToSelf(resultEvent);
    return code;
}

// A text field in field-confirms mode: Enter confirms the window.
int32_t FieldConfirms(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code == UI_CODE_SELECT)
        if (ItemTableWindow* window = EnclosingWindow<ItemTableWindow>(object))
            window->PostToSelf(EVENT_ITEM_TABLE_OK);
    return 0;
}

// A list entry: choosing it reports to the window.
int32_t EntryChosen(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code == UI_CODE_SELECT)
        if (ItemTableWindow* window = EnclosingWindow<ItemTableWindow>(object))
            window->ListEntryChosen();
    return code;
}

// The separator line of the tables: a sunken line down the middle of its
// column, as tall as the tallest column laid out before it.
class ItemSeparator : public UI_WIDGET {
public:
    ItemSeparator() : UI_WIDGET(0, 0, 1, 1, UI_FLAG_NOT_SELECTABLE) {}
    int32_t Event(UI_MESSAGE* event) override
    {
        const int32_t code = MapEvent(event);
        if ((code == UI_CODE_DRAW_NORMAL || code == UI_CODE_DRAW_INACTIVE || code == UI_CODE_DRAW_CURRENT ||
             code == UI_CODE_REDISPLAY) &&
            screen != nullptr && screenNumber != 0) {
            UI_WIDGET::Event(event);
            return Draw(event, code);
        }
        return UI_WIDGET::Event(event);
    }
    int32_t Draw(UI_MESSAGE*, int32_t code) override
    {
        const int32_t column = (screenRect.left + screenRect.right) / 2;
        screen->DrawLine(screenNumber, column, screenRect.top, column, screenRect.bottom,
                         ChooseColours(code, UI_COLOUR_SHADOW_EDGE), 1, 0, &clipRect);
        screen->DrawLine(screenNumber, column + 1, screenRect.top, column + 1, screenRect.bottom,
                         ChooseColours(code, UI_COLOUR_LIGHT_EDGE), 1, 0, &clipRect);
        return code;
    }
};

int32_t TextLength(const char* text)
{
    return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

// The width of a radio item or check box: its caption's length plus two
// characters, widened where the display's mark needs more. The button draws
// its mark, a square a text line high plus 2, 4 pixels in from its left
// edge and the caption 4 pixels after it, clipped to the button: two
// characters of room would cut the caption's end (or a captionless mark).
int32_t MarkedButtonWidth(const char* text, int32_t characterWidth)
{
    const int32_t width = (TextLength(text) + 2) * characterWidth;
    UI_SCREEN* display = UI_WIDGET::screen;
    if (display == nullptr)
        return width;
    const char* caption = text != nullptr ? text : "";
    const int32_t mark = display->StringHeight(caption, 0, UI_FONT_OBJECT) + 2;
    int32_t needed = 4 + mark;
    if (caption[0] != '\0')
        needed += 4 + display->StringWidth(caption, 0, UI_FONT_OBJECT);
    return std::max(width, needed);
}

}  // namespace item_table_window

ItemTableWindow::ItemTableWindow(uint16_t windowId, int32_t left, int32_t top, const char* title)
    : ItemTableWindow(windowId, ItemTableOf(windowId), left, top, title)
{
}

ItemTableWindow::ItemTableWindow(uint16_t windowId, const ItemTableEntry* table, int32_t left, int32_t top,
                                 const char* title)
    : GameWindow(0, 0, 0, 0, 0, item_table_window::ITEM_WINDOW_FLAGS), windowId_(windowId)
{
    windowType = WINDOW_ITEM_TABLE;
    // The radio groups and the check boxes stand side by side in one window:
    // choosing toggles, and each group clears only itself.
    listFlags |= UI_LIST_MULTIPLE_SELECTION;
    Build(table, left, top, title);
}

void ItemTableWindow::Build(const ItemTableEntry* table, int32_t left, int32_t top, const char* title)
{
    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(title != nullptr ? title : ""));

    const int32_t w = screen != nullptr ? screen->columnWidth : item_table_window::DEFAULT_CHARACTER_WIDTH;
    const int32_t h = screen != nullptr ? screen->rowHeight : item_table_window::DEFAULT_LINE_HEIGHT;
    int32_t x = 2;
    int32_t y = h;
    int32_t columnWidth = 0;
    int32_t lowest = 0;
    bool numericMode = false;
    bool confirmsMode = false;
    bool labelMode = false;

    for (const ItemTableEntry* entry = table; entry != nullptr && entry->code != ITEM_END; ++entry) {
        // Fields, labels, lists, separators, radio items and check boxes
        // hang from the pen's line, all in a box of one line's height, so
        // that a mark stands level with a label beside it in another column;
        // the OK and Cancel buttons stand on the line.
        const int32_t fieldLeft = x + 2;
        const int32_t fieldTop = y - 4 * h / 5 - 1;
        UI_WIDGET* object = nullptr;
        uint16_t kind = 0;
        int32_t right = 0;        // the right edge the column width takes
        int32_t nextY = y + h;
        int32_t lowPoint = 0;     // beyond the pen, for the lowest position

        switch (entry->code) {
        case ITEM_RADIO:
        case ITEM_CHECK_BOX: {
            const int32_t width = item_table_window::MarkedButtonWidth(entry->text, w);
            UI_BUTTON* button;
            if (entry->code == ITEM_RADIO) {
                button = new RadioItem(0, 0, width, entry->text, entry->a);
                kind = ITEM_KIND_RADIO;
            } else {
                button = new UI_BUTTON(0, 0, width, entry->text != nullptr ? entry->text : "", item_table_window::CHECK_BOX_FLAGS);
                kind = ITEM_KIND_CHECK_BOX;
            }
            object = Placed(button, x, fieldTop, x + width - 1, fieldTop + h - 1);
            right = x + width - 1;
            break;
        }
        case ITEM_OK:
        case ITEM_CANCEL: {
            const int32_t width = entry->a * w;
            const bool ok = entry->code == ITEM_OK;
            auto* button = new UI_BUTTON(0, 0, width, entry->text != nullptr ? entry->text : "", 0, UI_FLAG_CENTRED,
                                         ok ? &item_table_window::ResultChosen<EVENT_ITEM_TABLE_OK> : &item_table_window::ResultChosen<EVENT_ITEM_TABLE_CANCEL>);
            object = Placed(button, x, y - h, x + width - 1, y);
            right = x + width - 1;
            break;
        }
        case ITEM_TEXT_FIELD: {
            const int32_t width = entry->a * w;
            auto* field = new UI_STRING_FIELD(0, 0, entry->a, entry->text, entry->b, 0, item_table_window::FIELD_FLAGS,
                                              confirmsMode ? &item_table_window::FieldConfirms : nullptr);
            object = Placed(field, fieldLeft, fieldTop, fieldLeft + width - 1, fieldTop + h - 1);
            kind = ITEM_KIND_TEXT;
            right = fieldLeft + width - 1;
            break;
        }
        case ITEM_INTEGER_FIELD: {
            const int32_t width = entry->a * w;
            if (numericMode) {
                object = new ColourNumberField(0, 0, entry->a, entry->b, entry->text);
                right = fieldLeft + width - 1 + 4 + w;   // room for the swatch
            } else {
                int32_t initial = entry->b;
                object = new UI_INTEGER_FIELD(0, 0, entry->a, &initial, entry->text, 0, item_table_window::FIELD_FLAGS, nullptr);
                right = fieldLeft + width - 1;
            }
            Placed(object, fieldLeft, fieldTop, fieldLeft + width - 1, fieldTop + h - 1);
            kind = ITEM_KIND_INTEGER;
            break;
        }
        case ITEM_BIGNUM_FIELD: {
            const int32_t width = entry->a * w;
            UI_BIGNUM initial;
            initial.FromInteger(entry->b);
            object = Placed(new UI_BIGNUM_FIELD(0, 0, entry->a, &initial, entry->text, 0, item_table_window::FIELD_FLAGS, nullptr),
                            fieldLeft, fieldTop, fieldLeft + width - 1, fieldTop + h - 1);
            kind = ITEM_KIND_BIGNUM;
            right = fieldLeft + width - 1;
            break;
        }
        case ITEM_LABEL: {
            const char* text = entry->text != nullptr ? entry->text : "";
            UI_WIDGET* label;
            if (labelMode)
                label = new ColourLabel(0, 0, text, static_cast<uint8_t>(entry->a), static_cast<uint8_t>(entry->b));
            else
                label = new UI_LABEL(0, 0, text);
            const int32_t width = (item_table_window::TextLength(text) + 2) * w;
            object = Placed(label, fieldLeft, fieldTop, fieldLeft + width - 1, fieldTop + h - 1);
            right = fieldLeft + width;
            break;
        }
        case ITEM_LIST:
        case ITEM_LIST_SINGLE: {
            const int32_t width = entry->a * w;
            const int32_t bottom = fieldTop + entry->b * h - 1;
            object = NewScrolledList(ListUnits::PIXELS, fieldLeft, fieldTop, width, entry->b * h, nullptr,
                                     entry->code == ITEM_LIST ? item_table_window::LIST_FLAGS_MULTIPLE : item_table_window::LIST_FLAGS_SINGLE,
                                     ListBorders::LIST_AND_BAR);
            kind = ITEM_KIND_LIST;
            right = fieldLeft + width - 1 + 8;
            nextY = bottom + h;
            lowPoint = bottom + 5;
            break;
        }
        case ITEM_SEPARATOR: {
            const int32_t height = std::max(std::max(lowest, h) - fieldTop, h);
            object = Placed(new item_table_window::ItemSeparator, fieldLeft, fieldTop, fieldLeft + w - 1, fieldTop + height - 1);
            right = fieldLeft + w - 1;
            nextY = y + height;
            break;
        }
        case ITEM_NEXT_COLUMN:
            y = h;
            x = columnWidth;
            continue;
        case ITEM_HALF_LINE:
            y += h / 2;
            lowest = std::max(lowest, y);
            continue;
        case ITEM_NUMERIC_MODE_ON: numericMode = true; continue;
        case ITEM_NUMERIC_MODE_OFF: numericMode = false; continue;
        case ITEM_CONFIRMS_MODE_ON: confirmsMode = true; continue;
        case ITEM_CONFIRMS_MODE_OFF: confirmsMode = false; continue;
        case ITEM_LABEL_MODE_ON: labelMode = true; continue;
        case ITEM_LABEL_MODE_OFF: labelMode = false; continue;
        default:
            continue;   // a code that adds nothing
        }

        Add(object);
        if (kind != 0)
            items_.push_back(Item{object, kind});
        if (firstField_ == nullptr && (kind == ITEM_KIND_TEXT || kind == ITEM_KIND_INTEGER || kind == ITEM_KIND_BIGNUM))
            firstField_ = object;
        y = nextY;
        columnWidth = std::max(columnWidth, right);
        lowest = std::max({lowest, y, lowPoint});
    }

    // The client area holds the widest column and the lowest pen position,
    // with a character's room at the right and half a line below; the frame
    // and the title line come around it.
    const int32_t titleHeight =
        screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow + 1 : item_table_window::DEFAULT_LINE_HEIGHT;
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{left, top, left + columnWidth + w + 2 * UI_FRAME_WIDTH - 1,
                        top + lowest + h / 2 + 2 * UI_FRAME_WIDTH + titleHeight - 1};
    screenRect = givenRect;
}

ItemTableWindow::~ItemTableWindow()
{
    CommandMessage* command = command_;
    command_ = nullptr;
    if (command == nullptr)
        return;
    if (result_ != ITEM_RESULT_OK) {
        delete command;
        return;
    }
    command_ = command;
    WriteBack();
    command_ = nullptr;
    command->FirstArgument();
    CommandRoutine answer = command->GetHeader()->onResult;
    if (answer != nullptr)
        answer(command);
    else
        delete command;   // nobody to take it
}

void ItemTableWindow::TakeCommand(CommandMessage* command)
{
    delete command_;
    command_ = command;
    if (command == nullptr)
        return;
    listMode_ = command->GetHeader()->param3;
    command->FirstArgument();
    for (const Item& item : items_) {
        switch (item.kind) {
        case ITEM_KIND_RADIO:
        case ITEM_KIND_CHECK_BOX: {
            const int8_t state = command->GetNextChar();
            if (state > 0)
                item.object->status |= UI_STATUS_SELECTED;
            else
                item.object->status &= ~UI_STATUS_SELECTED;
            if (state < 0)
                item.object->flags |= UI_FLAG_NOT_SELECTABLE;
            break;
        }
        case ITEM_KIND_LIST: {
            auto* list = static_cast<UI_LIST_BOX*>(item.object);
            Chain<StringNode>* entries = command->GetNextTextList();
            if (entries == nullptr)
                break;
            const int32_t width = (item.object->givenRect.right - item.object->givenRect.left + 1) /
                                  (screen != nullptr ? screen->columnWidth : item_table_window::DEFAULT_CHARACTER_WIDTH);
            const uint16_t style = listMode_ == 0 ? DATA_BUTTON_CONFIRMS : DATA_BUTTON_REPORTS;
            UI_WIDGET* chosen = nullptr;
            for (StringNode* node = entries->First(); node != nullptr; node = node->GetNext()) {
                auto* button = new DataButton(0, 0, width, node->GetText(), node->GetValue(), style, 0, &item_table_window::EntryChosen);
                if (node->GetSelected() != 0) {
                    button->status |= UI_STATUS_SELECTED;
                    if (chosen == nullptr)
                        chosen = button;
                }
                list->Add(button);
            }
            if (chosen != nullptr)
                list->Add(chosen);   // the chosen entry is the list's current one
            break;
        }
        case ITEM_KIND_TEXT: {
            const auto* text = static_cast<const char*>(command->GetNextPointer());
            if (text != nullptr)
                static_cast<UI_STRING_FIELD*>(item.object)->SetText(text);
            break;
        }
        case ITEM_KIND_INTEGER: {
            int32_t value = command->GetNextShort();
            static_cast<UI_INTEGER_FIELD*>(item.object)->SetValue(&value);
            break;
        }
        case ITEM_KIND_BIGNUM: {
            UI_BIGNUM value;
            value.FromInteger(command->GetNextShort());
            static_cast<UI_BIGNUM_FIELD*>(item.object)->SetValue(&value);
            break;
        }
        default:
            break;
        }
    }
    command->FirstArgument();
    if (firstField_ != nullptr) {
        Add(firstField_);   // made current
        return;
    }
    // Without a field to type in, the focus starts on the chosen radio
    // item, where the keys go on from the value the window shows.
    for (const Item& item : items_) {
        if (item.kind == ITEM_KIND_RADIO && (item.object->status & UI_STATUS_SELECTED) != 0 &&
            (item.object->flags & UI_FLAG_NOT_SELECTABLE) == 0) {
            Add(item.object);
            return;
        }
    }
}

void ItemTableWindow::WriteBack()
{
    CommandMessage* command = command_;
    command->FirstArgument();
    for (const Item& item : items_) {
        switch (item.kind) {
        case ITEM_KIND_RADIO:
        case ITEM_KIND_CHECK_BOX:
            command->SetNextChar((item.object->status & UI_STATUS_SELECTED) ? 1 : 0);
            break;
        case ITEM_KIND_LIST: {
            Chain<StringNode>* entries = command->GetNextTextList();
            if (entries == nullptr)
                break;
            auto* list = static_cast<UI_LIST_BOX*>(item.object);
            StringNode* node = entries->First();
            for (UI_WIDGET* child = list->First(); child != nullptr && node != nullptr;
                 child = AsWidget(child->next), node = node->GetNext())
                node->SetSelected((child->status & UI_STATUS_SELECTED) ? 1 : 0);
            break;
        }
        case ITEM_KIND_TEXT:
            command->SetNextText(static_cast<UI_STRING_FIELD*>(item.object)->GetText());
            break;
        case ITEM_KIND_INTEGER: {
            const auto* field = static_cast<UI_INTEGER_FIELD*>(item.object);
            command->SetNextShort(static_cast<int16_t>(field->value != nullptr ? *field->value : 0));
            break;
        }
        case ITEM_KIND_BIGNUM: {
            const auto* field = static_cast<UI_BIGNUM_FIELD*>(item.object);
            command->SetNextLong(field->value != nullptr ? field->value->ToInteger() : 0);
            break;
        }
        default:
            break;
        }
    }
}

void ItemTableWindow::ListEntryChosen()
{
    if (listMode_ == 0) {
        PostToSelf(EVENT_ITEM_TABLE_OK);
        return;
    }
    if (command_ == nullptr || command_->GetHeader()->onResult == nullptr)
        return;
    WriteBack();
    command_->FirstArgument();
    command_->GetHeader()->onResult(command_);
}

void ItemTableWindow::PostToSelf(int32_t type)
{
    if (inputManager == nullptr)
        return;
    UI_MESSAGE message(type);
    message.pointer = this;
    inputManager->Put(&message, UI_PUT_AT_TAIL);
}

EscKey ItemTableWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    PostToSelf(EVENT_ITEM_TABLE_CANCEL);
    return EscKey::PASS_ON;
}

bool ItemTableWindow::KeepsMainWindowKeys() const
{
    return item_table_window::PausesOnF12(windowId_);
}

int32_t ItemTableWindow::WindowEvent(UI_MESSAGE* event)
{
    // The windows that pause on F12 keep their keys to themselves; the others
    // hand Ctrl and Alt keys to the map first. Keys that the filter answers
    // with a cancel (Tab, Enter, the cursor keys) go on to the window.
    if (item_table_window::PausesOnF12(windowId_)) {
        if (event->type == UI_KEY_EVENT && event->code == F12_KEY_CODE) {
            MapWindowCall::TogglePause();
            return UI_KEY_EVENT;
        }
    } else {
        FilterGlobalKeys(this, event);
    }

    switch (event->type) {
    case UI_CODE_DRAW_CURRENT:
        SetGameBookTopicFromText(item_table_window::HelpTopicOf(windowId_));
        break;
    case EVENT_ITEM_TABLE_CANCEL:
    case EVENT_ITEM_TABLE_OK: {
        result_ = event->type == EVENT_ITEM_TABLE_OK ? ITEM_RESULT_OK : ITEM_RESULT_CANCEL;
        RequestClose(CloseOrder::AFTER_QUEUED, ITEM_TABLE_CLOSE_CODE);
        return event->type;
    }
    default:
        break;
    }
    return UI_WINDOW::Event(event);
}

namespace item_table_window {

ItemTableWindow* Open(const char* title, uint16_t windowId, bool centred, int32_t left, int32_t top,
                      CommandMessage* command, uint8_t modal)
{
    const ItemTableEntry* table = ItemTableOf(windowId);
    if (table == nullptr) {
        delete command;
        const std::string text = "OpenItemTableWindow: window " + std::to_string(windowId) + " has no item table";
        FatalError(text.c_str());
        return nullptr;
    }
    if (UI_WIDGET::desktop == nullptr) {
        delete command;
        return nullptr;
    }
    auto* window = new ItemTableWindow(windowId, table, left, top, title);
    window->TakeCommand(command);
    if (modal != 0)
        window->windowFlags |= UI_WINDOW_LOCK;
    if (centred && UI_WIDGET::screen != nullptr) {
        UI_RECT& r = window->givenRect;
        const int32_t width = r.right - r.left + 1;
        const int32_t height = r.bottom - r.top + 1;
        r.left = UI_WIDGET::screen->width / 2 - width / 2;
        r.top = UI_WIDGET::screen->height / 2 - height / 2;
        r.right = r.left + width - 1;
        r.bottom = r.top + height - 1;
        window->screenRect = r;
    }
    UI_WIDGET::desktop->Add(window);
    return window;
}

}  // namespace item_table_window

ItemTableWindow* OpenItemTableWindow(const char* title, uint16_t windowId, CommandMessage* command, uint8_t modal)
{
    return item_table_window::Open(title, windowId, true, 0, 0, command, modal);
}

ItemTableWindow* OpenItemTableWindowAt(const char* title, uint16_t windowId, int32_t left, int32_t top,
                                       CommandMessage* command, uint8_t modal)
{
    return item_table_window::Open(title, windowId, false, left, top, command, modal);
}
