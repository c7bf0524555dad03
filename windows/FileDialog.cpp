// FileDialog.cpp: the file dialog's controls, folder walking, listings,
// events and name building; its modal loop, the confirmation round and the
// Load File road.
#include "windows/FileDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/ScenarioStart.h"
#include "core/ResourceText.h"
#include "core/Scen2ui.h"
#include "platform/DirSearch.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "widgets/ModalWait.h"
#include "widgets/NaturalTextOrder.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/ChildWindows.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/QueuedEvents.h"
#include "windows/SavedGame.h"
#include "windows/ScenarioInfoWindow.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

uint8_t gFileDialogBackToSelection = 0;
uint8_t gFileDialogExit = 0;

namespace file_dialog {

constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr uint16_t ROW_FLAGS = UI_BUTTON_DOUBLE_CLICK | UI_BUTTON_FLAT;
constexpr int32_t BUTTON_CELLS = 10;
constexpr int32_t BUTTON_DROP = 10;   // the buttons' top: two lines less this above the bottom
constexpr int32_t ROW_CELLS = 22;
constexpr int32_t NAME_FIELD_CELLS = 15;

constexpr int32_t DIRECTORY_FIELD_CELLS = 30;
// The folder and file lists show names of up to 22 characters beside their
// bars ("airdefence.scn" was cut to "airdefence.sc" at 16 cells).
constexpr int32_t LIST_CELLS = 25;
constexpr int32_t LIST_GAP = 32;          // pixels between the folder and file lists
constexpr int32_t LABEL_INDENT = 14;      // the folder list's label stands in from the list
constexpr int32_t FILE_LABEL_INDENT = 32;
constexpr int32_t LIST_LINES = 6;
constexpr int32_t ACCEPT_VALUE = 1;
constexpr int32_t CANCEL_VALUE = 0;
constexpr int32_t EXIT_VALUE = 2;
const char* const PARENT_FOLDER = "..";
// The one drive of this file system: its root, the drive list's only row.
const char* const ROOT_FOLDER = "/";
constexpr int32_t DRIVE_ROW_CELLS = file_dialog::BUTTON_CELLS;

using platform::IsSeparator;

// The text an event of the dialog carries; "" without one.
const char* EventText(const UI_MESSAGE* event)
{
    return event->pointer != nullptr ? static_cast<const char*>(event->pointer) : "";
}

std::string TitleOf(uint8_t mode)
{
    switch (mode) {
    case FILE_DIALOG_OPEN_GAME: return ResourceString(FILE_DIALOG_OPEN_TITLE);
    case FILE_DIALOG_SAVE_GAME: return ResourceString(FILE_DIALOG_SAVE_TITLE);
    case FILE_DIALOG_SAVE_GAME_AS: return ResourceString(FILE_DIALOG_SAVE_AS_TITLE);
    case FILE_DIALOG_SAVE_PALETTE: return FILE_DIALOG_SAVE_PALETTE_TITLE;
    default: return ResourceString(FILE_DIALOG_LOAD_PALETTE_TITLE);
    }
}

const char* DefaultExtension(uint8_t mode)
{
    switch (mode) {
    case FILE_DIALOG_SAVE_GAME:
    case FILE_DIALOG_SAVE_GAME_AS: return "SAV";
    case FILE_DIALOG_SAVE_PALETTE: return "PAL";
    default: return "";
    }
}

// The folder as the dialog shows and browses it, with '/' between names,
// without a trailing separator ("" and a lone separator kept as they mean:
// the working directory and the root).
std::string ShownFolder(const char* directory)
{
    std::string folder = platform::ShownPath(directory != nullptr ? directory : "");
    if (folder.size() > 1 && IsSeparator(folder.back()))
        folder.pop_back();
    return folder.empty() ? std::string(".") : folder;
}

// folder followed by name, with one separator between.
std::string Joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && IsSeparator(folder.back()))
        return folder + name;
    return folder + "/" + name;
}

bool IsAbsolute(const char* path)
{
    return path[0] == '/';
}

// The parent of folder, spelt as the program's paths are: "." goes to "..",
// a folder of ".." steps goes one further, a root stays.
std::string ParentOf(const std::string& folder)
{
    size_t end = folder.size();
    while (end > 1 && IsSeparator(folder[end - 1]))
        --end;
    const std::string trimmed = folder.substr(0, end);
    const size_t cut = trimmed.find_last_of("\\/");
    const std::string last = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
    if (trimmed == "/" )
        return trimmed;
    if (last == "." && cut == std::string::npos)
        return PARENT_FOLDER;
    if (last == PARENT_FOLDER || last == "." || last.empty())
        return Joined(trimmed, PARENT_FOLDER);
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? trimmed.substr(0, 1) : trimmed.substr(0, cut);
}

// The rows of a list: a flat button for each text, in the lists' text order
// (numbers as numbers).
void FillRows(UI_LIST_BOX* list, std::vector<std::string>& texts, UI_CALLBACK callback, bool keepFirst)
{
    list->DeleteAll();
    auto begin = texts.begin() + (keepFirst && !texts.empty() ? 1 : 0);
    std::sort(begin, texts.end(),
              [](const std::string& a, const std::string& b) { return NaturalTextOrder(a, b) < 0; });
    texts.erase(std::unique(begin, texts.end()), texts.end());
    for (const std::string& text : texts)
        list->Add(new UI_BUTTON(0, 0, file_dialog::ROW_CELLS, text.c_str(), file_dialog::ROW_FLAGS, 0, callback, 0));
}

void RedisplayIfShown(UI_WIDGET* object)
{
    if (object != nullptr && object->screenNumber != 0)
        SendMessage(object, UI_CODE_REDISPLAY);
}

}  // namespace file_dialog

FileDialog::FileDialog(uint8_t mode, const char* initial, const char* directory, char* result, size_t resultBytes)
    : GameWindow(ScreenWidth() / 2 - WIDTH / 2, ScreenHeight() / 2 - HEIGHT / 2, WIDTH, HEIGHT, 0,
                 UI_WINDOW_NO_SIZE),
      mode_(mode <= FILE_DIALOG_SAVE_PALETTE ? mode : FILE_DIALOG_LOAD_PALETTE),
      result_(result),
      resultBytes_(resultBytes),
      directory_(file_dialog::ShownFolder(directory))
{
    gFileDialogBackToSelection = 0;
    gFileDialogExit = 0;
    PlaceAtScreenCentre(this, WIDTH, HEIGHT);
    AddControls(initial);
    FinishWindowSetup(this);
}

void FileDialog::AddControls(const char* initial)
{
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    const int32_t bw = file_dialog::BUTTON_CELLS * cw;
    title_ = file_dialog::TitleOf(mode_);
    const int32_t labelTexts[5] = {FILE_DIALOG_NAME_LABEL, FILE_DIALOG_DIRECTORY_LABEL, FILE_DIALOG_DRIVES_LABEL,
                                   FILE_DIALOG_FOLDERS_LABEL, FILE_DIALOG_FILES_LABEL};
    for (int i = 0; i < 5; ++i)
        labels_[i] = ResourceString(labelTexts[i]);
    acceptText_ = ResourceString(FILE_DIALOG_ACCEPT_TEXT);
    cancelText_ = ResourceString(FILE_DIALOG_CANCEL_TEXT);

    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(title_.c_str()));
    auto label = [&](int i, int32_t x, int32_t y) {
        const int32_t width = std::max<int32_t>(1, static_cast<int32_t>(labels_[i].size())) * cw;
        Add(Placed(new UI_LABEL(0, 0, labels_[i].c_str()), x, y, x + width - 1, y + ch - 1));
    };
    const int32_t nameTop = ch - ch / 2;
    const int32_t directoryTop = 2 * ch - ch / 2;
    const int32_t listLabelTop = 4 * ch - ch / 2;
    const int32_t listTop = 5 * ch - ch / 2;
    label(0, bw, nameTop);
    label(1, bw, directoryTop);
    label(2, bw - bw / 2 - 5, listLabelTop);
    const int32_t folderListLeft = 2 * bw - 14;
    const int32_t fileListLeft = folderListLeft + file_dialog::LIST_CELLS * cw + file_dialog::LIST_GAP;
    label(3, folderListLeft + file_dialog::LABEL_INDENT, listLabelTop);
    label(4, fileListLeft + file_dialog::FILE_LABEL_INDENT, listLabelTop);

    const int32_t nameLeft = bw + cw * static_cast<int32_t>(labels_[0].size());
    nameField_ = Placed(new UI_STRING_FIELD(0, 0, file_dialog::NAME_FIELD_CELLS, initial != nullptr ? initial : "", NAME_LENGTH, 0,
                                            UI_FLAG_BORDER, &OnFileNameField),
                        nameLeft, nameTop, nameLeft + file_dialog::NAME_FIELD_CELLS * cw - 1, nameTop + ch - 1);
    const int32_t directoryLeft = bw + cw * static_cast<int32_t>(labels_[1].size());
    // The cursor stands after the folder's last character, so that a path
    // longer than the field shows its end, the folder the lists are of.
    directoryField_ = Placed(new UI_STRING_FIELD(0, 0, file_dialog::DIRECTORY_FIELD_CELLS, directory_.c_str(), DIRECTORY_LENGTH, 0,
                                                 UI_FLAG_BORDER | UI_FLAG_CURSOR_AT_END, &OnDirectoryField),
                             directoryLeft, directoryTop, directoryLeft + file_dialog::DIRECTORY_FIELD_CELLS * cw - 1,
                             directoryTop + ch - 1);

    driveList_ = NewScrolledList(ListUnits::PIXELS, bw - bw / 2 - 15, listTop, bw, file_dialog::LIST_LINES * ch);
    driveList_->Add(new UI_BUTTON(0, 0, file_dialog::DRIVE_ROW_CELLS, file_dialog::ROOT_FOLDER, file_dialog::ROW_FLAGS, 0, &OnDriveRow, 0));
    directoryList_ = NewScrolledList(ListUnits::PIXELS, folderListLeft, listTop, file_dialog::LIST_CELLS * cw, file_dialog::LIST_LINES * ch);
    fileList_ = NewScrolledList(ListUnits::PIXELS, fileListLeft, listTop, file_dialog::LIST_CELLS * cw, file_dialog::LIST_LINES * ch);

    // The buttons stand two lines less file_dialog::BUTTON_DROP above the bottom of the
    // window's own region: in the client area, below the frame and the
    // title line, that is higher by their height.
    const int32_t titleHeight =
        screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow + 1 : ch;
    const int32_t buttonTop = HEIGHT - 1 - 2 * ch + file_dialog::BUTTON_DROP - UI_FRAME_WIDTH - titleHeight;
    auto button = [&](int32_t x, const char* text, int32_t value) {
        auto* made = new UI_BUTTON(x, buttonTop, file_dialog::BUTTON_CELLS, text, file_dialog::BUTTON_FLAGS, UI_FLAG_CENTRED,
                                   &OnFileDialogButton, value);
        made->status |= UI_STATUS_IN_PIXELS;
        return Placed(made, x, buttonTop, x + bw - 1, buttonTop + ch - 1);
    };
    acceptButton_ = button(bw / 2, acceptText_.c_str(), file_dialog::ACCEPT_VALUE);
    cancelButton_ = button(WIDTH - 3 * bw / 2, cancelText_.c_str(), file_dialog::CANCEL_VALUE);
    if (mode_ == FILE_DIALOG_OPEN_GAME)
        exitButton_ = button((bw / 2 + WIDTH - 3 * bw / 2) / 2, FILE_DIALOG_EXIT_TEXT, file_dialog::EXIT_VALUE);

    Add(nameField_);
    Add(directoryField_);
    Add(driveList_);
    Add(directoryList_);
    Add(fileList_);
    Add(acceptButton_);
    Add(cancelButton_);
    if (exitButton_ != nullptr)
        Add(exitButton_);
}

const char* FileDialog::KeepText(const char* text)
{
    eventText_ = text != nullptr ? text : "";
    return eventText_.c_str();
}

void FileDialog::ListDirectories()
{
    std::vector<std::string> names{file_dialog::PARENT_FOLDER};
    platform::DirSearch search;
    for (bool found = search.FindFirst(file_dialog::Joined(directory_, "*.*")); found; found = search.FindNext()) {
        const platform::DirEntry& entry = search.Current();
        if ((entry.attributes & platform::ATTRIBUTE_DIRECTORY) != 0)
            names.push_back(entry.name);
    }
    search.Close();
    file_dialog::FillRows(directoryList_, names, &OnDirectoryRow, true);
}

void FileDialog::ListFiles()
{
    std::vector<std::string> names;
    const std::string patterns = nameField_->GetText() != nullptr ? nameField_->GetText() : "";
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(',', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string pattern = patterns.substr(start, end - start);
        pattern.erase(0, pattern.find_first_not_of(' '));
        // A pattern naming a folder of its own would list some other place.
        if (!pattern.empty() && pattern.find_first_of("\\/") == std::string::npos) {
            platform::DirSearch search;
            for (bool found = search.FindFirst(file_dialog::Joined(directory_, pattern)); found; found = search.FindNext())
                if ((search.Current().attributes & platform::ATTRIBUTE_DIRECTORY) == 0)
                    names.push_back(search.Current().name);
            search.Close();
        }
        start = end + 1;
    }
    file_dialog::FillRows(fileList_, names, &OnFileRow, false);
    if (UI_WIDGET* first = fileList_->First(); first != nullptr)
        fileList_->Add(first);   // makes it current
}

bool FileDialog::ChangeDirectory(const char* folder)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    std::string wanted;
    if (std::strcmp(folder, file_dialog::PARENT_FOLDER) == 0)
        wanted = file_dialog::ParentOf(directory_);
    else if (file_dialog::IsAbsolute(folder))
        wanted = folder;
    else
        wanted = file_dialog::Joined(directory_, folder);
    wanted = file_dialog::ShownFolder(wanted.c_str());
    if (!platform::IsDirectory(wanted))
        return false;
    directory_ = wanted;
    return true;
}

void FileDialog::ShowDirectory()
{
    directoryField_->SetText(directory_.c_str());
    ListDirectories();
    ListFiles();
    file_dialog::RedisplayIfShown(directoryField_);
    file_dialog::RedisplayIfShown(directoryList_);
    file_dialog::RedisplayIfShown(fileList_);
}

bool FileDialog::BuildFileName()
{
    const std::string typed = nameField_->GetText() != nullptr ? nameField_->GetText() : "";
    if (typed.empty() || typed.find_first_of("*?") != std::string::npos)
        return false;
    // Names are taken whole, however long: this file system's names are not
    // cut to eight and three characters, and a cut name would open some
    // other file or none. A typed name may lead with folders ("../run/game"):
    // the extension is what follows the first dot of its last part, so that
    // the dots of ".." are no extension's.
    size_t last = typed.size();
    while (last > 0 && !platform::IsSeparator(typed[last - 1]))
        --last;
    const size_t dot = typed.find('.', last);
    const std::string name = typed.substr(0, dot);
    std::string extension = dot != std::string::npos ? typed.substr(dot + 1) : "";
    if (extension.empty())
        extension = file_dialog::DefaultExtension(mode_);
    if (name.size() == last)
        return false;
    // A typed path from the root is the file itself: joined to the folder
    // shown it named a file inside that folder, which did not exist.
    const std::string folder = directoryField_->GetText() != nullptr ? directoryField_->GetText() : "";
    std::string full = folder.empty() || file_dialog::IsAbsolute(name.c_str())
                           ? name
                           : file_dialog::Joined(file_dialog::ShownFolder(folder.c_str()), name);
    // A name with no extension at all is the name itself: files here need
    // no dot.
    if (!extension.empty())
        full += "." + extension;
    if (result_ == nullptr || full.size() + 1 > resultBytes_)
        return false;
    std::memcpy(result_, full.c_str(), full.size() + 1);
    return true;
}

void FileDialog::Accept()
{
    if (BuildFileName())
        PutEventFirst(EVENT_FILE_DIALOG_DONE, 1);
}

void FileDialog::Cancel()
{
    if (mode_ == FILE_DIALOG_OPEN_GAME && !Scen2ui::IsScenarioLoaded())
        gFileDialogBackToSelection = 1;
    PutEventFirst(EVENT_FILE_DIALOG_DONE, 0);
}

void FileDialog::ExitProgram()
{
    gFileDialogExit = 1;
    PutEventFirst(EVENT_FILE_DIALOG_DONE, 0);
}

EscKey FileDialog::OnEsc(UI_MESSAGE& /*event*/)
{
    Cancel();
    return EscKey::KEPT;
}

int32_t FileDialog::WindowEvent(UI_MESSAGE* event)
{
    switch (event->type) {
    case UI_CODE_INITIALIZE: {
        ListDirectories();
        ListFiles();
        return UI_WINDOW::Event(event);
    }
    case EVENT_FILE_DIRECTORY:
    case EVENT_FILE_TYPED_DIRECTORY:
        // A folder that cannot be had leaves the current one, shown again.
        ChangeDirectory(file_dialog::EventText(event));
        ShowDirectory();
        return event->type;
    case EVENT_FILE_DRIVE:
        ChangeDirectory(file_dialog::EventText(event));
        ShowDirectory();
        return event->type;
    case EVENT_FILE_NAME_ENTERED: {
        // A name is taken as Accept takes it; when opening, a pattern (or a
        // list of them) lists the files it matches instead.
        const bool saving = mode_ == FILE_DIALOG_SAVE_GAME || mode_ == FILE_DIALOG_SAVE_GAME_AS;
        const char* typed = nameField_->GetText();
        const bool name = typed != nullptr && typed[0] != '\0' && std::strpbrk(typed, saving ? "*? " : "*?,") == nullptr;
        if (name) {
            Accept();
        } else if (!saving) {
            ListFiles();
            file_dialog::RedisplayIfShown(fileList_);
        }
        return event->type;
    }
    case EVENT_FILE_ACCEPT:
        Accept();
        return event->type;
    case EVENT_FILE_ROW:
        nameField_->SetText(file_dialog::EventText(event));
        return event->type;
    default:
        break;
    }
    // A modal dialog keeps every key to itself: the map windows' Ctrl and
    // Alt commands wait until it has closed.
    if (event->type == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(FILE_DIALOG_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

int32_t OnFileRow(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT && code != UI_CODE_DOUBLE_CLICK)
        return 0;
    FileDialog* dialog = EnclosingWindow<FileDialog>(object);
    auto* row = dynamic_cast<UI_BUTTON*>(object);
    if (dialog == nullptr || row == nullptr)
        return code;
    // The double click's accept comes after the name is in the field.
    if (code == UI_CODE_DOUBLE_CLICK)
        PutEventFirst(EVENT_FILE_ACCEPT, 0);
    PutEventFirst(EVENT_FILE_ROW, 0, dialog->KeepText(row->text));
    return code;
}

namespace file_dialog {

// A folder or drive row chosen by a double click or by Enter posts `what`
// with the row's text; a plain click only marks the row.
int32_t PostChosenRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code, int32_t what)
{
    const bool byEnter = code == UI_CODE_SELECT && event != nullptr && event->type == UI_KEY_EVENT;
    if (code != UI_CODE_DOUBLE_CLICK && !byEnter)
        return 0;
    FileDialog* dialog = EnclosingWindow<FileDialog>(object);
    auto* row = dynamic_cast<UI_BUTTON*>(object);
    if (dialog == nullptr || row == nullptr)
        return code;
    PutEventFirst(what, 0, dialog->KeepText(row->text));
    return code;
}

}  // namespace file_dialog

int32_t OnDirectoryRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code)
{
    return file_dialog::PostChosenRow(object, event, code, EVENT_FILE_DIRECTORY);
}

int32_t OnDriveRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code)
{
    return file_dialog::PostChosenRow(object, event, code, EVENT_FILE_DRIVE);
}

int32_t OnFileNameField(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    if (EnclosingWindow<FileDialog>(object) != nullptr)
        PutEventFirst(EVENT_FILE_NAME_ENTERED, 0);
    return 0;
}

int32_t OnDirectoryField(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    FileDialog* dialog = EnclosingWindow<FileDialog>(object);
    auto* field = dynamic_cast<UI_STRING_FIELD*>(object);
    if (dialog != nullptr && field != nullptr)
        PutEventFirst(EVENT_FILE_TYPED_DIRECTORY, 0, dialog->KeepText(field->GetText()));
    return 0;
}

int32_t OnFileDialogButton(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    FileDialog* dialog = EnclosingWindow<FileDialog>(object);
    auto* button = dynamic_cast<UI_BUTTON*>(object);
    if (dialog == nullptr || button == nullptr)
        return code;
    if (button->value == file_dialog::ACCEPT_VALUE)
        PutEventFirst(EVENT_FILE_ACCEPT, 0);
    else if (button->value == file_dialog::EXIT_VALUE)
        dialog->ExitProgram();
    else
        dialog->Cancel();
    return code;
}

uint8_t RunFileDialog(uint8_t mode, const char* initial, const char* directory, char* result, size_t resultBytes,
                      UI_WINDOW* root)
{
    if (root == nullptr || result == nullptr || resultBytes == 0)
        return 0;
    auto* dialog = new FileDialog(mode, initial, directory, result, resultBytes);
    dialog->windowFlags |= UI_WINDOW_LOCK;
    root->Add(dialog);

    uint8_t answer = 0;
    UI_MESSAGE event;
    for (;;) {
        if (!WaitForModalEvent(event))
            break;
        const int32_t rootAnswer = root->Event(&event);
        if (event.type == EVENT_FILE_DIALOG_DONE) {
            answer = static_cast<uint8_t>(event.code & 0xFF);
            break;
        }
        if (rootAnswer == UI_CODE_QUIT || rootAnswer == UI_CODE_NO_WINDOW) {
            if (event.type == UI_CODE_QUIT && event.code == EXIT_REQUEST_CODE && UI_WIDGET::inputManager != nullptr)
                UI_WIDGET::inputManager->Put(&event, UI_PUT_AT_TAIL);
            break;
        }
        if (!HasChildWindow(root, dialog))
            return 0;   // closed from the desktop, which deleted it
    }
    if (HasChildWindow(root, dialog)) {
        root->Remove(dialog);
        delete dialog;
    }
    if (gFileDialogBackToSelection != 0) {
        gFileDialogBackToSelection = 0;
        StartScenarioSelection();
    } else if (gFileDialogExit != 0) {
        gFileDialogExit = 0;
        PutEventFirst(UI_CODE_QUIT, EXIT_REQUEST_CODE);
    }
    return answer;
}

bool AskForFileName(uint8_t mode, uint8_t confirmKind, const char* initial, const char* directory, char* result,
                    size_t resultBytes, bool confirm)
{
    if (result == nullptr || resultBytes == 0)
        return false;
    result[0] = '\0';
    for (;;) {
        if (RunFileDialog(mode, initial, directory, result, resultBytes, UI_WIDGET::desktop) == 0) {
            result[0] = '\0';   // given up: no name is left behind
            return false;
        }
        if (!confirm)
            return true;
        // A file to open whose header cannot be read is reported once and
        // goes no further: no empty confirmation, no load that fails again.
        if (confirmKind == SCENARIO_INFO_LOAD && !Scen2ui::LoadTempScenarioData(result))
            return false;
        if (RunScenarioInfoBox(confirmKind, result, UI_WIDGET::desktop))
            return true;
        // The box ended by the program's exit request goes no further.
        if (UI_WIDGET::inputManager == nullptr) {
            result[0] = '\0';
            return false;
        }
        UI_MESSAGE queued;
        if (UI_WIDGET::inputManager->Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL | UI_GET_PEEK | UI_GET_FROM_TAIL) ==
                0 &&
            queued.type == UI_CODE_QUIT) {
            result[0] = '\0';
            return false;
        }
    }
}

void OpenLoadFileDialog()
{
    char path[ScenarioSelectionWindow::PATH_BYTES] = {};
    // Once the player has saved a game the dialog starts where he saved it,
    // to open it again; before that, in the scenario folder.
    const std::string folder = gSavePath[0] != '\0' ? SaveGameFolder() : gIniSettings.scenarioDir;
    const bool chosen = AskForFileName(FILE_DIALOG_OPEN_GAME, SCENARIO_INFO_LOAD, gIniSettings.loadList.c_str(),
                                       folder.c_str(), path, sizeof path, true);
    if (chosen && StartUnsavedGame(path, 1))
        return;
    // A file chosen but refused (reported already) leaves the game as it
    // was; with no game, the scenario selection comes back rather than an
    // empty desktop. Giving up has gone back to it already (Cancel).
    const bool refused = chosen || path[0] != '\0';
    if (refused && !Scen2ui::IsScenarioLoaded())
        StartScenarioSelection();
}
