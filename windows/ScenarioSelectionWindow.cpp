// ScenarioSelectionWindow.cpp: the Scenario Selection window, its rows' and
// buttons' user functions, its loop and the start of the chosen scenario.
#include "windows/ScenarioSelectionWindow.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "bridge/ScenarioStart.h"
#include "core/StreamFields.h"
#include "platform/DirSearch.h"
#include "platform/Path.h"
#include "platform/StopSignal.h"
#include "simulation/IniFile.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyTranslation.h"
#include "widgets/ModalWait.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/ChildWindows.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/SavedGame.h"
#include "windows/ScenarioListEntry.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/ZadadiViv.h"

namespace scenario_selection_window {

// The window's size in pixels; its region's width and height (right less
// left, bottom less top) are one less.
constexpr int32_t WINDOW_WIDTH = 525;
constexpr int32_t WINDOW_HEIGHT = 400;
constexpr uint16_t SELECTION_WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK;
constexpr uint16_t DESCRIPTION_FIELD_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;
constexpr uint16_t SELECTION_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr int32_t OK_VALUE = 1;
constexpr int32_t LOAD_FILE_VALUE = 0;
// Cells of the rows of each list.
constexpr int32_t ZADADIVIV_ROW_WIDTH = 22;
constexpr int32_t SCENARIO_ROW_WIDTH = 36;
// Without a display the title line is a cell high.
constexpr int32_t DEFAULT_CELL_HEIGHT = 16;
// Where the description of a scenario stands in its file: behind the
// 8-byte version and the 36-byte name of the scenario header.
constexpr std::streamoff SCENARIO_DESCRIPTION_OFFSET = 44;

const char* const WINDOW_TITLE = "Scenario Selection";

const char* const NOT_FOUND_TEXT = "This scenario could not be found.";

// Copies text into a path buffer of ScenarioSelectionWindow::PATH_BYTES, cut to fit.
void CopyPath(char* buffer, const char* text)
{
    const size_t length = text != nullptr ? strnlen(text, ScenarioSelectionWindow::PATH_BYTES - 1) : 0;
    if (length > 0)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// The selection window above a chosen row of its lists, with the row's full
// path in path; null when object is no row or stands in no selection window.
ScenarioSelectionWindow* WindowOfRow(UI_WIDGET* object, std::string& path)
{
    ScenarioSelectionWindow* window = EnclosingWindow<ScenarioSelectionWindow>(object);
    auto* entry = dynamic_cast<ScenarioListEntry*>(object);
    if (window == nullptr || entry == nullptr)
        return nullptr;
    path = entry->GetFullPath();
    return window;
}

// Drops the selection-done requests at the head of the queue. Enter on a
// focused button asks twice, once for the key and once for the button: the
// first ends the loop, and the second, left queued, would reach whatever
// window takes that event type once the selection is gone.
void DropSelectionRequests(UI_INPUT_MANAGER* input)
{
    UI_MESSAGE queued;
    while (input->Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL | UI_GET_PEEK) == 0 &&
           queued.type == EVENT_SELECTION_DONE)
        input->Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL);
}

}  // namespace scenario_selection_window

ScenarioSelectionWindow::ScenarioSelectionWindow() : GameWindow(0, 0, 0, 0, 0, scenario_selection_window::SELECTION_WINDOW_FLAGS)
{
    windowFlags |= UI_WINDOW_NEVER_CURRENT;
    const int32_t screenWidth = ScreenWidth();
    const int32_t screenHeight = ScreenHeight();
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    cellWidth_ = static_cast<int16_t>(cw);
    const int32_t left = screenWidth / 2 - 262;
    const int32_t top = screenHeight / 2 - 200;
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{left, top, left + scenario_selection_window::WINDOW_WIDTH - 1, top + scenario_selection_window::WINDOW_HEIGHT - 1};
    screenRect = givenRect;
    const int32_t regionWidth = scenario_selection_window::WINDOW_WIDTH - 1;    // W
    const int32_t regionHeight = scenario_selection_window::WINDOW_HEIGHT - 1;  // H

    auto label = [&](int32_t x, int32_t y, const char* text) {
        return Placed(new UI_LABEL(0, 0, text), x, y, x + static_cast<int32_t>(std::strlen(text)) * cw - 1,
                      y + ch - 1);
    };
    UI_LABEL* zadadivivLabel = label(7 * cw, ch, "ZadadiViv");
    UI_LABEL* scenarioLabel = label(38 * cw, ch, "Scenario Name");
    UI_LABEL* descriptionLabel = label(18 * cw, 8 * ch, "ZadadiViv/Scenario Description");

    zadadivivList_ = NewScrolledList(ListUnits::PIXELS, 2 * cw, 2 * ch, 21 * cw, 5 * ch);
    scenarioList_ = NewScrolledList(ListUnits::PIXELS, 26 * cw, 2 * ch, 36 * cw, 5 * ch);
    descriptionField_ = NewScrolledPane(new UI_TEXT_FIELD(0, 0, 0, 0, "", static_cast<int32_t>(DESCRIPTION_BYTES), 0,
                                                          scenario_selection_window::DESCRIPTION_FIELD_FLAGS, nullptr),
                                        2 * cw, 9 * ch, regionWidth - 5 * cw, 6 * ch);

    // The buttons stand H - 2 ch + 10 below the top of the window's own
    // region: in the client area, below the frame and the title line, that
    // is higher by their height.
    const int32_t titleHeight =
        screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow + 1 : scenario_selection_window::DEFAULT_CELL_HEIGHT;
    const int32_t buttonTop = regionHeight - 2 * ch + 10 - UI_FRAME_WIDTH - titleHeight;
    okButton_ = Placed(new UI_BUTTON(0, 0, 0, "~Ok", scenario_selection_window::SELECTION_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnSelectionButton,
                                     scenario_selection_window::OK_VALUE),
                       15 * cw / 2 - cw, buttonTop, 15 * cw / 2 - cw + 15 * cw - 1, buttonTop + ch - 1);
    loadFileButton_ = Placed(new UI_BUTTON(0, 0, 0, "~Load File", scenario_selection_window::SELECTION_BUTTON_FLAGS, UI_FLAG_CENTRED,
                                           &OnSelectionButton, scenario_selection_window::LOAD_FILE_VALUE),
                             regionWidth - 45 * cw / 2, buttonTop, regionWidth - 45 * cw / 2 + 15 * cw - 1,
                             buttonTop + ch - 1);

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(scenario_selection_window::WINDOW_TITLE));
    Add(zadadivivLabel);
    Add(scenarioLabel);
    Add(descriptionLabel);
    Add(zadadivivList_);
    Add(scenarioList_);
    Add(descriptionField_);
    Add(okButton_);
    Add(loadFileButton_);

    FillZadadiVivList();
    if (UI_WIDGET* first = zadadivivList_->First(); first != nullptr) {
        UI_MESSAGE select(UI_KEY_EVENT);
        first->RunCallback(&select, UI_CODE_SELECT);
    }
}

void ScenarioSelectionWindow::FillZadadiVivList()
{
    const std::string& folder = gIniSettings.scenarioDir;
    platform::DirSearch search;
    for (bool found = search.FindFirst(folder + "*.dsd"); found; found = search.FindNext()) {
        const platform::DirEntry& entry = search.Current();
        // Every folder is left out, a read-only one too.
        if ((entry.attributes & platform::ATTRIBUTE_DIRECTORY) != 0)
            continue;
        std::string title;
        if (!zadadiviv::ReadTitleFile(folder + entry.name, title))
            title = entry.name;   // unreadable or shorter than its title: its name stands in
        zadadivivList_->Add(new ScenarioListEntry(scenario_selection_window::ZADADIVIV_ROW_WIDTH, title.c_str(), entry.name.c_str(),
                                                  folder.c_str(), &OnZadadiVivChosen));
    }
    search.Close();
}

void ScenarioSelectionWindow::LoadZadadiViv(const char* path)
{
    SetCurrentZadadiViv(path);
    zadadiviv::Contents contents;
    zadadiviv::ReadFile(path != nullptr ? path : "", contents);
    scenario_selection_window::CopyPath(description_, "");
    std::memcpy(description_, contents.description.data(), contents.description.size());
    description_[contents.description.size()] = '\0';

    scenarioList_->DeleteAll();
    const std::string& folder = gIniSettings.scenarioDir;
    for (const zadadiviv::Scenario& scenario : contents.scenarios)
        scenarioList_->Add(new ScenarioListEntry(scenario_selection_window::SCENARIO_ROW_WIDTH, scenario.name.c_str(), scenario.fileName.c_str(),
                                                 folder.c_str(), &OnScenarioChosen));
    if (scenarioList_->screenNumber != 0)
        SendMessage(scenarioList_, UI_CODE_REDISPLAY);
    ShowDescription();
}

void ScenarioSelectionWindow::LoadScenarioDescription(const char* path)
{
    SetChosenScenario("");
    description_[0] = '\0';
    // A folder or a named pipe is no scenario (and opening a pipe would wait
    // for a writer).
    std::ifstream in;
    if (path != nullptr && platform::IsRegularFile(path))
        in.open(platform::NativePath(path), std::ios::binary);
    if (!in.is_open()) {
        scenario_selection_window::CopyPath(description_, scenario_selection_window::NOT_FOUND_TEXT);
        ShowDescription();
        return;
    }
    SetChosenScenario(path);
    // The length counts the text and its zero; of a longer text the window
    // keeps what its buffer holds. A header that ends early shows what it had.
    in.seekg(scenario_selection_window::SCENARIO_DESCRIPTION_OFFSET);
    StreamInt16 length;
    if (in && length.Load(in)) {
        const size_t wanted = std::min<size_t>(length, DESCRIPTION_BYTES - 1);
        in.read(description_, static_cast<std::streamsize>(wanted));
        description_[static_cast<size_t>(in.gcount())] = '\0';
    }
    ShowDescription();
}

void ScenarioSelectionWindow::ShowDescription()
{
    descriptionField_->SetText(description_);
    if (descriptionField_->screenNumber != 0)
        SendMessage(descriptionField_, UI_CODE_REDISPLAY);
}

void ScenarioSelectionWindow::SetChosenScenario(const char* path)
{
    scenario_selection_window::CopyPath(chosenScenario_, path);
}

void ScenarioSelectionWindow::SetCurrentZadadiViv(const char* path)
{
    scenario_selection_window::CopyPath(currentZadadiViv_, path);
}

EscKey ScenarioSelectionWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    PutRequest(EVENT_SELECTION_DONE, 0);
    return EscKey::PASS_ON;
}

int32_t ScenarioSelectionWindow::WindowEvent(UI_MESSAGE* event)
{
    if (event->type == UI_KEY_EVENT) {
        if (event->code == ENTER_KEY_CODE) {
            PutRequest(EVENT_SELECTION_DONE, 1);
        } else if (event->code == ALT_X_KEY_CODE) {
            UI_WIDGET* mainWindow = nullptr;
            if (FindWindowByType(desktop, WINDOW_MAIN, mainWindow) && mainWindow != nullptr)
                mainWindow->Event(event);
        }
        return UI_WINDOW::Event(event);
    }
    if (event->type == EVENT_SELECTION_DONE) {
        PutRequest(UI_CODE_QUIT, event->code == 1 && chosenScenario_[0] != '\0' ? 1 : 0);
        return EVENT_SELECTION_DONE;
    }
    return UI_WINDOW::Event(event);
}

void ScenarioSelectionWindow::PutRequest(int32_t type, int32_t code)
{
    if (inputManager == nullptr)
        return;
    UI_MESSAGE request(type);
    request.code = code;
    inputManager->Put(&request, 0);   // at the head: taken next
}

int32_t OnZadadiVivChosen(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    std::string path;
    ScenarioSelectionWindow* window = scenario_selection_window::WindowOfRow(object, path);
    if (window == nullptr)
        return code;
    if (path != window->CurrentZadadiViv()) {
        window->LoadZadadiViv(path.c_str());
        window->SetChosenScenario("");
    }
    return code;
}

int32_t OnScenarioChosen(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT && code != UI_CODE_DOUBLE_CLICK)
        return 0;
    std::string path;
    ScenarioSelectionWindow* window = scenario_selection_window::WindowOfRow(object, path);
    if (window == nullptr)
        return code;
    if (path.empty() || path != window->ChosenScenario()) {
        window->LoadScenarioDescription(path.c_str());
        window->SetCurrentZadadiViv("");
    }
    if (code == UI_CODE_DOUBLE_CLICK)
        ScenarioSelectionWindow::PutRequest(EVENT_SELECTION_DONE, 1);
    return code;
}

int32_t OnSelectionButton(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    ScenarioSelectionWindow* window = EnclosingWindow<ScenarioSelectionWindow>(object);
    auto* button = dynamic_cast<UI_BUTTON*>(object);
    if (window == nullptr || button == nullptr)
        return code;
    if (button->value == scenario_selection_window::OK_VALUE) {
        if (window->ChosenScenario()[0] == '\0')
            return 0;
        ScenarioSelectionWindow::PutRequest(EVENT_SELECTION_DONE, 1);
    } else {
        ScenarioSelectionWindow::PutRequest(EVENT_SELECTION_DONE, 0);
    }
    return code;
}

bool RunScenarioSelection(UI_WINDOW* root, char* path)
{
    if (path != nullptr)
        path[0] = '\0';
    UI_INPUT_MANAGER* const input = UI_WIDGET::inputManager;
    if (root == nullptr || input == nullptr)
        return false;
    input->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_BUSY);
    auto* window = new ScenarioSelectionWindow;
    root->Add(window);
    input->SendToDevice(UI_MOUSE_EVENT, UI_POINTER_NORMAL);

    // A stop signal (Ctrl-C) ends the loop as the program's exit request
    // does.
    UI_MESSAGE event;
    bool stopped = false;
    for (;;) {
        if (!WaitForModalEvent(event)) {
            stopped = platform::StopRequested();
            break;
        }
        const int32_t answer = root->Event(&event);
        // A window closed from the desktop (Alt-F4) ends the loop too: it
        // would otherwise go on without the window that could end it.
        if (answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW || !HasChildWindow(root, window))
            break;
    }
    scenario_selection_window::DropSelectionRequests(input);

    if (stopped || event.code == EXIT_REQUEST_CODE) {
        // The program ends: the main loop takes this next and stops.
        ScenarioSelectionWindow::PutRequest(UI_CODE_QUIT, 0);
        return false;
    }
    const bool chosen = (event.code & 0xFF) == 1 && event.type == UI_CODE_QUIT;
    // The window may have gone already (closed from the desktop).
    const bool onRoot = HasChildWindow(root, window);
    if (onRoot)
        root->Remove(window);
    if (chosen && onRoot && path != nullptr)
        scenario_selection_window::CopyPath(path, window->ChosenScenario());
    else
        MapWindowCall::OpenLoadFileDialog();
    if (onRoot)
        delete window;
    return chosen && onRoot;
}

void StartScenarioSelection()
{
    char path[ScenarioSelectionWindow::PATH_BYTES] = {};
    // A game that started is not saved yet: the next Save asks for a name.
    if (RunScenarioSelection(UI_WIDGET::desktop, path))
        StartUnsavedGame(path, 1);
}
