// DifficultyWindow.cpp: the Difficulty Level window: its parts, the presets,
// the push buttons and the events they put, and its opener.
#include "windows/DifficultyWindow.h"

#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/CustomDifficulty.h"
#include "windows/GameBookTopic.h"
#include "windows/PromptWindow.h"
#include "windows/QueuedEvents.h"
#include "windows/ToggleButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"


namespace difficulty_window {

constexpr uint16_t WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK;
constexpr uint16_t PUSH_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr const char* TITLE = "Difficulty Level";

// The parts, in character cells of the display: the buttons are ten cells
// wide; the presets stand one line apart from the first line down, seven
// cells in; "~Custom" on line seven; "~Ok" and "~Cancel" two lines above the
// bottom, dropped by ten pixels.
constexpr int32_t BUTTON_CELLS = 10;

// Counted in character cells, not pixels; the constructor multiplies it by the cell width. With
// cells 8 pixels wide the presets start at x = 56.
constexpr int32_t PRESET_COLUMN = 7;
constexpr int32_t CUSTOM_LINE = 7;
constexpr int32_t BOTTOM_LINES = 2;
constexpr int32_t BOTTOM_DROP = 10;

struct PresetButton {
    const char* text;
    int32_t value;
};
constexpr PresetButton PRESETS[] = {
    {"Easy", DIFFICULTY_EASY},
    {"Average", DIFFICULTY_AVERAGE},
    {"Hard", DIFFICULTY_HARD},
    {"Default", DIFFICULTY_DEFAULT},
};

// Takes pixel positions, which the callers work out from the cell size. All buttons made here
// share OnButton, so `value` is what tells them apart there.
UI_BUTTON* PushButton(int32_t left, int32_t top, int32_t width, const char* text, int32_t value)
{
    auto* button = new UI_BUTTON(left, top, width, text, PUSH_BUTTON_FLAGS, UI_FLAG_CENTRED,
                                 &DifficultyWindow::OnButton, value);
    button->status |= UI_STATUS_IN_PIXELS;
    return button;
}

}  // namespace difficulty_window

// DIFFICULTY_DEFAULT has no case of its own: it and any unknown value take the default branch,
// which answers the realism level and staff flags the game has now. The other presets are fixed.
// In the staff flags, Average's 0x37 is Easy's 0x7F without the bits 0x40 and 0x08, and Hard has
// none set.
DifficultyPreset DifficultyPresetOf(int32_t value)
{
    switch (value) {
    case DIFFICULTY_EASY:
        return {REALISM_SHOW_ALL, 0x7F, 0};
    case DIFFICULTY_AVERAGE:
        return {REALISM_AUTO_SIDE_ID, 0x37, 0};
    case DIFFICULTY_HARD:
        return {REALISM_FULL_REALITY, 0, 1};
    default:
        return {GameRealismLevel(), GameStaffHandles(), 0};
    }
}

DifficultyWindow::DifficultyWindow()
    : GameWindow(ScreenWidth() / 2 - WIDTH / 2, ScreenHeight() / 2 - HEIGHT / 2, WIDTH, HEIGHT, UI_FLAG_BORDER,
                difficulty_window::WINDOW_FLAGS)
{
    PlaceAtScreenCentre(this, WIDTH, HEIGHT);

    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    const int32_t bw = difficulty_window::BUTTON_CELLS * cw;

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(difficulty_window::TITLE));

    int32_t line = 1;
    for (const difficulty_window::PresetButton& preset : difficulty_window::PRESETS) {
        // Made with an empty rectangle because Placed sets the real one. Its right and bottom
        // edges are inclusive, hence the - 1: with 8 pixel cells a button covers x = 56 to 135, 80
        // pixels.
        auto* button = new ToggleButton(0, 0, 0, preset.text, DIFFICULTY_PRESET_GROUP, 0, &OnPreset, preset.value);
        const int32_t x = difficulty_window::PRESET_COLUMN * cw;
        const int32_t y = line * ch;
        Add(Placed(button, x, y, x + bw - 1, y + ch - 1));
        if (preset.value == DIFFICULTY_DEFAULT)
            defaultButton = button;
        ++line;
    }

    // "~Custom" is centred on half the window's height, not its width, and
    // then moved two cells left.
    Add(difficulty_window::PushButton(HEIGHT / 2 - bw / 2 - 2 * cw, difficulty_window::CUSTOM_LINE * ch, bw, "~Custom",
                                      DIFFICULTY_BUTTON_CUSTOM));
    // With 16 pixel lines this is HEIGHT - 32 + 10, so the buttons' top is 22 pixels above the
    // bottom.
    const int32_t bottom = HEIGHT - difficulty_window::BOTTOM_LINES * ch + difficulty_window::BOTTOM_DROP;
    Add(difficulty_window::PushButton(bw / 8, bottom, bw, "~Ok", DIFFICULTY_BUTTON_OK));
    Add(difficulty_window::PushButton(WIDTH - bw - bw / 5, bottom, bw, "~Cancel", DIFFICULTY_BUTTON_CANCEL));

    // "Default" starts chosen, its preset pending.
    defaultButton->status |= UI_STATUS_SELECTED;
    // Setting the status bit only marks the button, so the handler is called by hand with a select
    // message to make the pending values match it.
    UI_MESSAGE select(UI_CODE_SELECT);
    OnPreset(defaultButton, &select, UI_CODE_SELECT);
}

// Drops the pending settings however the window was closed. After "~Ok" they have been applied by
// then.
DifficultyWindow::~DifficultyWindow()
{
    ResetCustomDifficulty();
}

// The custom and Ok events, put in the queue by OnButton, end here; everything else, the draw
// event included, goes on to UI_WINDOW::Event.
int32_t DifficultyWindow::WindowEvent(UI_MESSAGE* event)
{
    switch (FilterGlobalKeys(this, event)) {
    case UI_CODE_DRAW_CURRENT:
        SetGameBookTopicFromText(DIFFICULTY_TOPIC_TEXT);
        break;
    case EVENT_DIFFICULTY_CUSTOM:
        OpenCustomDifficultySettings();
        return EVENT_DIFFICULTY_CUSTOM;
    case EVENT_DIFFICULTY_OK:
        // Must come before the close, because the destructor resets the pending settings.
        ApplyCustomDifficulty();
        RequestClose();
        return EVENT_DIFFICULTY_OK;
    default:
        break;
    }
    return UI_WINDOW::Event(event);
}

// Only stores the preset's values as pending; the game's settings change when Ok is handled. Codes
// other than select answer 0 and do nothing.
int32_t DifficultyWindow::OnPreset(UI_WIDGET* button, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    const auto* preset = dynamic_cast<UI_BUTTON*>(button);
    if (preset == nullptr)
        return 0;
    const DifficultyPreset chosen = DifficultyPresetOf(preset->value);
    SetCustomDifficulty(chosen.realismLevel, chosen.staffHandles, chosen.enforceRealTime);
    return code;
}

// Has no window object at hand, so it finds the window through the button's top level and queues
// an event for it, leaving the work to WindowEvent. Cancel queues just a close request, so nothing
// pending is applied.
int32_t DifficultyWindow::OnButton(UI_WIDGET* button, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    const auto* pressed = dynamic_cast<UI_BUTTON*>(button);
    if (pressed == nullptr)
        return 0;
    UI_WIDGET* const window = button->TopLevel();
    switch (pressed->value) {
    case DIFFICULTY_BUTTON_CANCEL:
        PostCloseRequest(window, CloseOrder::NEXT);
        break;
    case DIFFICULTY_BUTTON_OK:
        PutEventFirst(EVENT_DIFFICULTY_OK, 0, window);
        break;
    case DIFFICULTY_BUTTON_CUSTOM:
        PutEventFirst(EVENT_DIFFICULTY_CUSTOM, 0, window);
        break;
    default:
        break;
    }
    return code;
}

// Answers null without a desktop, so callers must check the result before using it.
DifficultyWindow* OpenDifficultyWindow()
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    auto* window = new DifficultyWindow();
    UI_WIDGET::desktop->Add(window);
    return window;
}
