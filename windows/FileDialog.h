// FileDialog.h: FileDialog, the one window through which the program asks
// for a file name (opening a scenario or saved game, saving a game, loading
// and saving palettes); RunFileDialog runs it modally, AskForFileName adds
// the confirmation of the scenario information box, and OpenLoadFileDialog
// is the Load File road: a file chosen over the LoadList patterns starts.
//
// The dialog browses a folder of its own: the working directory never
// changes, so resource files, texts and the book read meanwhile still come
// from where the program started. Folders show with '/' between names. The
// one drive is the root: the drive list's only row, "/", goes there. A
// chosen name is the folder, a '/' unless the folder ends in one, the name
// and extension typed, whole, or the mode's extension after a name typed
// without one; a name that would end in the "." alone is given without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/GameWindow.h"

class UI_LIST_BOX;
class UI_STRING_FIELD;

// The modes.
constexpr uint8_t FILE_DIALOG_OPEN_GAME = 0;      // a scenario or saved game to open
constexpr uint8_t FILE_DIALOG_SAVE_GAME = 1;      // a game to save
constexpr uint8_t FILE_DIALOG_SAVE_GAME_AS = 2;   // a game to save, the second title
constexpr uint8_t FILE_DIALOG_LOAD_PALETTE = 3;
constexpr uint8_t FILE_DIALOG_SAVE_PALETTE = 4;

// The dialog's own events, put at the head of the queue. Those that carry a
// text point at the dialog's copy of it.
constexpr int32_t EVENT_FILE_DIRECTORY = 10001;   // change to the folder named
constexpr int32_t EVENT_FILE_NAME_ENTERED = 10002;
constexpr int32_t EVENT_FILE_DRIVE = 10003;       // change to the drive (root) named
constexpr int32_t EVENT_FILE_ACCEPT = 10004;
constexpr int32_t EVENT_FILE_ROW = 10005;         // a file row's text into the name field
constexpr int32_t EVENT_FILE_TYPED_DIRECTORY = 10006;
constexpr int32_t EVENT_FILE_DIALOG_DONE = 10007; // code: 1 a name is in the buffer, 0 not

// The texts of the dialog (resource file 123) and its book topic.
constexpr int32_t FILE_DIALOG_ACCEPT_TEXT = 0x7B0000;
constexpr int32_t FILE_DIALOG_CANCEL_TEXT = 0x7B0001;
constexpr int32_t FILE_DIALOG_OPEN_TITLE = 0x7B0081;
constexpr int32_t FILE_DIALOG_SAVE_TITLE = 0x7B0082;
constexpr int32_t FILE_DIALOG_SAVE_AS_TITLE = 0x7B0083;
constexpr int32_t FILE_DIALOG_LOAD_PALETTE_TITLE = 0x7B0084;
constexpr int32_t FILE_DIALOG_NAME_LABEL = 0x7B0086;
constexpr int32_t FILE_DIALOG_DIRECTORY_LABEL = 0x7B0087;
constexpr int32_t FILE_DIALOG_DRIVES_LABEL = 0x7B0088;
constexpr int32_t FILE_DIALOG_FOLDERS_LABEL = 0x7B0089;
constexpr int32_t FILE_DIALOG_FILES_LABEL = 0x7B008A;
constexpr int32_t FILE_DIALOG_BOOK_TOPIC_TEXT = 0x40006;
constexpr const char* FILE_DIALOG_SAVE_PALETTE_TITLE = "Save Palette";
constexpr const char* FILE_DIALOG_EXIT_TEXT = "&Exit";

class FileDialog : public GameWindow {
public:
    static constexpr int32_t WIDTH = 594;    // pixels: room for two lists 25 cells of 8 pixels wide
    static constexpr int32_t HEIGHT = 300;
    static constexpr int32_t NAME_LENGTH = 255;        // characters of the name field
    static constexpr int32_t DIRECTORY_LENGTH = 1023;  // characters of the folder field

    // A dialog of mode 0 to 4 (a larger mode counts as 3) over the folder
    // directory (null or empty: the working directory; one trailing
    // separator dropped), the name field showing initial (a name or a list
    // of patterns split at commas). result takes the chosen name and holds
    // resultBytes bytes; a name that does not fit in them is not accepted.
    // Clears both flags. The lists fill when the dialog starts (-9).
    FileDialog(uint8_t mode, const char* initial, const char* directory, char* result, size_t resultBytes);
    ~FileDialog() override = default;
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // The dialog's events as the header's table says; the activation makes
    // text 0x40006 the book's topic; the rest, keys too, goes to the window
    // alone.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc ends the dialog as the cancel button does, and the dialog keeps the
    // key (answered UI_KEY_EVENT).
    // Modal: the main window's keys wait until it has closed.
    bool KeepsMainWindowKeys() const override { return true; }
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Fills the folder list: "..", then the folders of the current one.
    void ListDirectories();
    // Fills the file list with the files of the current folder that match
    // any pattern of the name field (split at commas, leading blanks
    // skipped), each once, in byte order; the first becomes current.
    void ListFiles();
    // Changes to folder (relative to the current one unless absolute; ".."
    // goes up); false, with nothing changed, when it is no folder.
    bool ChangeDirectory(const char* folder);
    // Writes the chosen name into the result buffer: the typed name inside
    // the shown folder, or as typed when it starts at the root; false,
    // buffer left alone, when the name holds a wildcard, its last part has
    // nothing before its extension, or the whole does not fit.
    bool BuildFileName();
    // Ends the dialog with a name when BuildFileName succeeds.
    void Accept();
    // The cancel button and Esc: in mode 0 with no scenario loaded the
    // scenario selection follows the dialog; ends with result 0.
    void Cancel();
    // "&Exit": the program's exit request follows the dialog; result 0.
    void ExitProgram();

    uint8_t Mode() const { return mode_; }
    const std::string& Directory() const { return directory_; }
    UI_STRING_FIELD* NameField() const { return nameField_; }
    UI_STRING_FIELD* DirectoryField() const { return directoryField_; }
    UI_LIST_BOX* DriveList() const { return driveList_; }
    UI_LIST_BOX* DirectoryList() const { return directoryList_; }
    UI_LIST_BOX* FileList() const { return fileList_; }
    UI_WIDGET* AcceptButton() const { return acceptButton_; }
    UI_WIDGET* CancelButton() const { return cancelButton_; }
    UI_WIDGET* ExitButton() const { return exitButton_; }   // mode 0 only

    // Keeps a copy of text for an event the dialog puts for itself and
    // answers it; the copy lives until the next one.
    const char* KeepText(const char* text);

private:
    void AddControls(const char* initial);
    void ShowDirectory();

    uint8_t mode_;
    char* result_;
    size_t resultBytes_;
    std::string directory_;     // the browsed folder, as the program's paths spell it
    std::string eventText_;     // the text of the last event put
    std::string title_;
    std::string labels_[5];
    std::string acceptText_;
    std::string cancelText_;
    UI_STRING_FIELD* nameField_ = nullptr;
    UI_STRING_FIELD* directoryField_ = nullptr;
    UI_LIST_BOX* driveList_ = nullptr;
    UI_LIST_BOX* directoryList_ = nullptr;
    UI_LIST_BOX* fileList_ = nullptr;
    UI_WIDGET* acceptButton_ = nullptr;
    UI_WIDGET* cancelButton_ = nullptr;
    UI_WIDGET* exitButton_ = nullptr;
};

// What the last dialog asked to follow its end; cleared by every new dialog.
extern uint8_t gFileDialogBackToSelection;
extern uint8_t gFileDialogExit;

// The user functions of the rows, fields and buttons.
int32_t OnFileRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnDirectoryRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnDriveRow(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnFileNameField(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnDirectoryField(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnFileDialogButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

// Runs a dialog on root: each pass refreshes the screen, waits for the next
// event and hands it to root, until the dialog's end (answers the low byte
// of its code), root answers UI_CODE_QUIT or UI_CODE_NO_WINDOW, the dialog
// has left root or no event can come (these answer 0; the program's exit
// request is put back for the main loop). The dialog is then removed and
// deleted; afterwards the scenario selection runs or the exit request is
// put, as the dialog's flags ask. A null root or result answers 0.
uint8_t RunFileDialog(uint8_t mode, const char* initial, const char* directory, char* result, size_t resultBytes,
                      UI_WINDOW* root);

// Empties result, then runs the dialog on the desktop until the user gives
// up (false, result empty) or chooses a name: without confirm that answers
// true; with it the scenario information box of mode confirmKind (0 load,
// 1 save) shows the name, and Continue answers true while Cancel runs the
// dialog again. A file chosen to load (kind 0) whose header cannot be read
// is reported in one error box (Scen2ui::LoadTempScenarioData) and answers
// false with its name left in result.
bool AskForFileName(uint8_t mode, uint8_t confirmKind, const char* initial, const char* directory, char* result,
                    size_t resultBytes, bool confirm);

// The Load File road: the dialog of mode 0 over the LoadList patterns in the
// scenario folder, confirmed; a chosen file starts, and a game that started
// is marked not yet saved (MarkGameUnsaved, SavedGame.h). A chosen file that
// is refused, by its header or by the loader, leaves a running game as it
// was, and without one brings the scenario selection back.
void OpenLoadFileDialog();
