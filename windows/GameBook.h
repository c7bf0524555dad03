// GameBook.h: GameBook, the reference book window, which shows one page of a
// book kept in the resource files, with link words that turn to other pages,
// a history for going back, an index page and paging within a page longer
// than the window; and OpenGameBook, which opens the reference book at a
// topic.
//
// A book is a run of resources of one file from its base number B (low 16
// bits 0):
//   B       the page table, held while the book is open (not read)
//   B + 1   the title list: records of a NUL-terminated text (79 characters
//           at most) and a u32 little-endian page id; a page's window title
//   B + 2   the keyword list, records of the same form: a topic or link word
//           and the page it leads to
//   B + 3   the header: 28 i32 little-endian values, seven rectangles
//           (left, top, right, bottom) in cells: 0 the text area (its left
//           and top start the first layout), 2 "Back", 3 "Index", 5 "PgDn",
//           6 "PgUp" (1 and 4 unused)
//   B + p   page p: segments up to a NUL; 0xE0 opens a link word, 0xEA (or
//           any other byte) a text whose byte 10 starts a new line
// Page 8 is the index and the start page; page 7 is shown for a link word
// the keyword list does not hold. Page ids are 16-bit, read back signed.
#pragma once

#include <cstdint>
#include <string>

#include "windows/GameWindow.h"

class GB_StringList;
class ResourceLoader;

// The two books of the resource files: a book's base resource number.
constexpr uint32_t REFERENCE_BOOK = 0x7B1A0000u;
constexpr uint32_t TUTORIAL_BOOK = 0x7B190000u;

// The book's icon: its caption and the text shown when it cannot be made.
constexpr int32_t GAME_BOOK_ICON_TEXT = 0x7B0065;
constexpr int32_t GAME_BOOK_NO_ICON_TEXT = 0x7B0066;
constexpr int32_t GAME_BOOK_ICON_PICTURE = 0x30007;

// Where and how large the books open.
constexpr int32_t GAME_BOOK_WIDTH = 450;
constexpr int32_t GAME_BOOK_HEIGHT = 255;

class GameBook : public GameWindow {
public:
    static constexpr int32_t INDEX_PAGE = 8;
    static constexpr int32_t NO_ENTRY_PAGE = 7;
    static constexpr int32_t HISTORY_SIZE = 50;
    static constexpr int32_t HEADER_VALUES = 28;
    static constexpr int32_t HEADER_BYTES = HEADER_VALUES * 4;
    // The navigation buttons' values, the header rectangles they stand in.
    static constexpr int32_t BACK = 2;
    static constexpr int32_t INDEX = 3;
    static constexpr int32_t PAGE_DOWN = 5;
    static constexpr int32_t PAGE_UP = 6;

    // The book of base at (x, y), width by height pixels, at the page the
    // keyword list names for topic (case-blind; page 8 without a topic or a
    // match). It reads its header, page table and lists through loader (the
    // presence test first). When one of them is missing or too short the
    // book stays empty and not Ready(), with Fault() naming the resource:
    // the opener reports it and deletes the book.
    GameBook(ResourceLoader* loader, const char* topic, uint32_t base, int32_t x, int32_t y, int32_t width,
             int32_t height);
    // Returns the page table and deletes both lists.
    ~GameBook() override;
    GameBook(const GameBook&) = delete;
    GameBook& operator=(const GameBook&) = delete;

    bool Ready() const { return fault_.empty(); }
    const std::string& Fault() const { return fault_; }

    // Grey PgUp and PgDn step the screen page; every other event passes the
    // global keys first. The activation and inactive drawing codes (-204,
    // -203) of a book on the screen lay the page out anew before it is
    // drawn. While minimised, what the window leaves goes to the main
    // window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the close (-11, with priority) of whichever window is in
    // front: the request names none. Nothing while minimised; the key goes
    // on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Turns to page at screenPage and sets the window title: false, with
    // nothing changed, when page is the page shown. The caller redisplays.
    bool GoToPage(int32_t page, int32_t screenPage);
    // Puts (page, screen page) on the history; of 49 entries the oldest goes.
    void PushHistory();
    // The top of the history, taken off; (8, 1) when it is empty.
    void PopHistory(int32_t& page, int32_t& screenPage);

    // A link word chosen: the keyword's page (after a push of the history)
    // or page 7 (history untouched), then a redisplay.
    void FollowLink(const char* word);
    // What a navigation button (BACK, INDEX, PAGE_DOWN, PAGE_UP) does.
    void Navigate(int32_t button);

    // Lays out the current page: the displayed screen page's text labels
    // and link fields are made, the other screen pages only counted.
    void LayOutPage();

    // Reads the records of a list resource into the chain held by head and
    // tail, in resource order. A text longer than bufferLength - 1
    // characters keeps that many (the rest of the record, up to its NUL, is
    // passed over); a record cut by the end of data ends the list.
    static void ReadKeywordList(const char* data, int32_t size, GB_StringList*& head, GB_StringList*& tail,
                                int32_t bufferLength = 80);

    int32_t CurrentPage() const { return currentPage_; }
    int32_t DisplayedScreenPage() const { return displayedScreenPage_; }
    int32_t ScreenPageCount() const { return screenPageCount_; }
    int32_t HistoryIndex() const { return historyIndex_; }
    int32_t HistoryPage(int32_t i) const { return pageHistory_[i]; }
    const GB_StringList* Keywords() const { return keywordHead_; }
    const GB_StringList* Titles() const { return titleHead_; }
    // The title list's text for page, "" when it has none.
    const char* TitleOf(int32_t page) const;
    const int32_t* Header() const { return header_; }

private:
    bool ReadBook(const char* topic);
    void BuildFrame();
    void RequestRedisplay();
    void NewLine();
    void PlaceText(const char* text, int32_t length);
    void PlaceLink(const char* word, int32_t length);
    void AddNavigationButtons();

    int32_t currentPage_ = INDEX_PAGE;
    GB_StringList* keywordHead_ = nullptr;
    GB_StringList* keywordTail_ = nullptr;
    int32_t displayedScreenPage_ = 1;
    int32_t screenPageCount_ = 1;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    ResourceLoader* loader_;
    uint32_t base_;
    int32_t pageHistory_[HISTORY_SIZE] = {};
    int32_t screenHistory_[HISTORY_SIZE] = {};
    int32_t historyIndex_ = -1;
    int32_t header_[HEADER_VALUES] = {};
    int32_t layoutScreenPage_ = 1;
    int32_t layoutColumn_ = 0;
    int32_t layoutLine_ = 0;
    int32_t areaLeft_ = 0;
    int32_t areaTop_ = 0;
    int32_t areaRight_ = 0;
    int32_t areaBottom_ = 0;
    std::string pageStream_;    // the current segment's characters
    GB_StringList* titleHead_ = nullptr;
    GB_StringList* titleTail_ = nullptr;
    bool pageTableHeld_ = false;
    std::string fault_;
    int32_t eventDepth_ = 0;
    bool redisplayPending_ = false;
    UI_WIDGET* iconButton_ = nullptr;   // held as icon, in no list; owned
};

// Makes the book of base at topic (null or "": the index) at the usual
// place, the screen's middle, 450 x 255, and adds it to the desktop. A book
// whose resources are missing or damaged is reported in an error box and not
// opened. Null without a desktop or on such a fault.
GameBook* OpenBook(uint32_t base, const char* topic);

// Opens a further reference book window on the desktop at topic (null: the
// stored topic, SetGameBookTopic); the stored topic stays as it was. Nothing
// without a desktop.
void OpenGameBook(const char* topic = nullptr);
