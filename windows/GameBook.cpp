// GameBook.cpp: the reference book window: reading a book, laying out its
// pages, navigation and history, keys, and the openers.
#include "windows/GameBook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookFields.h"
#include "windows/GameBookList.h"
#include "windows/GameBookTopic.h"
#include "windows/GameWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace game_book {

// A page is a run of segments: a byte 0xE0 opens a link and 0xEA opens plain text, and each
// segment lasts until the next such byte, the closing NUL or the end of the resource. For example,
// E0 "Ship" EA " sails" 00 gives the link "Ship" followed by the text " sails". Text before the
// first such byte counts as plain text.
constexpr uint8_t LINK_SEGMENT = 0xE0;
constexpr uint8_t TEXT_SEGMENT = 0xEA;
// The text area after the first layout, in cells; a page keeps 25 columns
// however narrow the window.
constexpr int32_t AREA_LEFT = 9;
constexpr int32_t AREA_TOP = 1;
constexpr int32_t NARROWEST_AREA = 25;

// Without a display the book is laid out in 8 by 14 pixel cells.
constexpr int32_t DEFAULT_CELL_WIDTH = 8;
constexpr int32_t DEFAULT_CELL_HEIGHT = 14;

// Header values are cells of a window: a damaged header's values are held
// within this many cells either way, so that placing the buttons and the page
// cannot overflow.
constexpr int32_t FARTHEST_HEADER_CELL = 1024;

// Puts the value together byte by byte, lowest byte first, so it needs no alignment: 2C 01 00 00
// gives 0x12C, which is 300. The caller must make sure that four bytes are there.
int32_t ReadInt32(const char* bytes)
{
    uint32_t value = 0;
    for (int32_t i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[i]);
    return static_cast<int32_t>(value);
}

std::string Hex(uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", number);
    return text;
}

}  // namespace game_book

// Each record is a text, its NUL and a four-byte id, with no padding. With "Ship" at position 0,
// length is 4, the id lies at 5 and the next record starts at 9. A record cut short ends the
// reading, and the entries before it stay in the list.
void GameBook::ReadKeywordList(const char* data, int32_t size, GB_StringList*& head, GB_StringList*& tail,
                               int32_t bufferLength)
{
    if (data == nullptr || size <= 0)
        return;
    const int32_t kept = std::max(bufferLength - 1, 0);
    std::string scratch;
    int32_t position = 0;
    while (position < size) {
        const auto* end = static_cast<const char*>(std::memchr(data + position, '\0', size - position));
        if (end == nullptr)
            break;   // a text without its NUL: the list ends
        const int32_t length = static_cast<int32_t>(end - (data + position));
        const int32_t idAt = position + length + 1;
        if (size - idAt < 4)
            break;   // an id cut by the resource's end
        // Only the copy is shortened to the buffer length; position still moves by the text's full
        // length, or the id would be read from the middle of the text.
        scratch.assign(data + position, static_cast<size_t>(std::min(length, kept)));
        GB_Link::Append(new GB_StringList(scratch.c_str(), game_book::ReadInt32(data + idAt)), head, tail);
        position = idAt + 4;
    }
}

GameBook::GameBook(ResourceLoader* loader, const char* topic, uint32_t base, int32_t x, int32_t y,
                   int32_t width, int32_t height)
    : GameWindow(0, 0, 0, 0, UI_FLAG_BORDER), loader_(loader), base_(base)
{
    status |= UI_STATUS_IN_PIXELS;
    // Both ends of a UI_RECT belong to it, hence the - 1: x 95 with width 450 gives right 544.
    givenRect = UI_RECT{x, y, x + width - 1, y + height - 1};
    screenRect = givenRect;
    // A book that could not be read gets no frame and no history. OpenBook asks Ready() before it
    // hands the window to the desktop.
    if (!ReadBook(topic))
        return;
    pageHistory_[0] = currentPage_;
    screenHistory_[0] = 1;
    historyIndex_ = 0;
    BuildFrame();
}

GameBook::~GameBook()
{
    DeleteMinimisedIcon(this, iconButton_);
    // The page table is given back only while the loader it came from is still the program's
    // current one. Only the pointers are compared, so an earlier loader is not called here.
    if (pageTableHeld_ && loader_ != nullptr && loader_ == TheResourceLoader)
        loader_->Free(static_cast<int32_t>(base_));
    if (keywordHead_ != nullptr)
        keywordHead_->DeleteAll();
    if (titleHead_ != nullptr)
        titleHead_->DeleteAll();
    keywordHead_ = keywordTail_ = nullptr;
    titleHead_ = titleTail_ = nullptr;
}

// Header, page table and both lists; the start page. False, with the fault
// named, when one of them cannot be had.
bool GameBook::ReadBook(const char* topic)
{
    const auto number = [this](int32_t offset) { return static_cast<int32_t>(base_ + offset); };
    // Answers false so that a caller can name the fault and leave ReadBook in one statement.
    const auto missing = [this](const char* what, int32_t resource) {
        fault_ = "Reference book " + game_book::Hex(base_) + ": the " + what + " " + game_book::Hex(static_cast<uint32_t>(resource)) +
                 " is missing or damaged.";
        return false;
    };
    if (loader_ == nullptr)
        return missing("resource file of", number(0));

    // The presence test before every Get: a number beyond its file's table
    // must not end the program.
    if (loader_->BlockSize(number(3)) < HEADER_BYTES)
        return missing("header", number(3));
    const char* header = loader_->Get(number(3));
    if (header == nullptr)
        return missing("header", number(3));
    for (int32_t i = 0; i < HEADER_VALUES; ++i)
        header_[i] = std::clamp(game_book::ReadInt32(header + 4 * i), -game_book::FARTHEST_HEADER_CELL, game_book::FARTHEST_HEADER_CELL);
    // The values have been copied into header_, so the resource can go back now. The first four
    // are the text area, and each navigation button has a group of four further on.
    loader_->Free(number(3));

    if (loader_->BlockSize(number(0)) <= 0 || loader_->Get(number(0)) == nullptr)
        return missing("page table", number(0));
    // Unlike the header and the lists, the page table stays loaded while the book lives; this flag
    // tells the destructor that there is something to free.
    pageTableHeld_ = true;

    // The list ends are references to the book's own members, so what ReadKeywordList appends
    // lands there directly. If the second list fails, the destructor still deletes the first.
    struct List {
        int32_t offset;
        const char* name;
        GB_StringList*& head;
        GB_StringList*& tail;
    };
    for (const List& list : {List{2, "keyword list", keywordHead_, keywordTail_},
                             List{1, "title list", titleHead_, titleTail_}}) {
        const int32_t size = loader_->BlockSize(number(list.offset));
        const char* data = size > 0 ? loader_->Get(number(list.offset)) : nullptr;
        if (data == nullptr)
            return missing(list.name, number(list.offset));
        ReadKeywordList(data, size, list.head, list.tail);
        loader_->Free(number(list.offset));
    }

    // No topic, or one that is not among the keywords, opens the book at its index page.
    const GB_StringList* start = topic != nullptr ? GB_Link::Find(keywordHead_, topic, true) : nullptr;
    currentPage_ = start != nullptr ? start->GetID() : INDEX_PAGE;
    return true;
}

// Needs currentPage_ and the title list from ReadBook for the title bar, and screenRect for the
// first layout, so it runs last in the constructor.
void GameBook::BuildFrame()
{
    Add(new UI_BORDER);
    Add(new UI_MAXIMIZE_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(TitleOf(currentPage_), UI_FLAG_CENTRED | UI_FLAG_BORDER));
    LayOutPage();
    const std::string caption = ResourceString(GAME_BOOK_ICON_TEXT);
    iconButton_ = MakeMinimisedIcon(this, caption.c_str(), GAME_BOOK_ICON_PICTURE);
    // A missing icon is reported but does not stop the book: the window setup is still finished.
    if (iconButton_ == nullptr) {
        const std::string text = ResourceString(GAME_BOOK_NO_ICON_TEXT);
        ErrorBox(!text.empty() ? text.c_str() : "The reference book's icon could not be made.");
    }
    FinishWindowSetup(this);
}

const char* GameBook::TitleOf(int32_t page) const
{
    const GB_StringList* node = GB_Link::FindByID(titleHead_, page);
    return node != nullptr ? node->GetText() : "";
}

// Changes only the state and the title; the caller must ask for the redisplay. When the page is
// already current, screenPage is ignored too: on screen page 3 of page 5, GoToPage(5, 1) stays on
// screen page 3 and answers false.
bool GameBook::GoToPage(int32_t page, int32_t screenPage)
{
    if (page == currentPage_)
        return false;
    displayedScreenPage_ = screenPage;
    currentPage_ = page;
    Query(UI_QUERY_SET_TEXT, const_cast<char*>(TitleOf(page)), 0);
    return true;
}

// Records the page being left, so it must run before GoToPage overwrites currentPage_ and
// displayedScreenPage_.
void GameBook::PushHistory()
{
    // When the history is full the oldest entry is dropped and the rest move down one slot. With a
    // size of 10, index 8 falls to 7 and rises to 8 again, so the index never passes HISTORY_SIZE
    // - 2.
    if (historyIndex_ >= HISTORY_SIZE - 2) {
        std::memmove(pageHistory_, pageHistory_ + 1, sizeof pageHistory_ - sizeof pageHistory_[0]);
        std::memmove(screenHistory_, screenHistory_ + 1, sizeof screenHistory_ - sizeof screenHistory_[0]);
        --historyIndex_;
    }
    ++historyIndex_;
    pageHistory_[historyIndex_] = currentPage_;
    screenHistory_[historyIndex_] = displayedScreenPage_;
}

void GameBook::PopHistory(int32_t& page, int32_t& screenPage)
{
    // Once the entries are used up, index -1, Back leads to the index page, and the next
    // PushHistory starts again at slot 0.
    if (historyIndex_ < 0) {
        page = INDEX_PAGE;
        screenPage = 1;
        return;
    }
    page = pageHistory_[historyIndex_];
    screenPage = screenHistory_[historyIndex_];
    --historyIndex_;
}

// A known word records the current page first, so that Back returns to it. An unknown word shows
// NO_ENTRY_PAGE and leaves the history as it was.
void GameBook::FollowLink(const char* word)
{
    const GB_StringList* node = GB_Link::Find(keywordHead_, word, true);
    if (node != nullptr) {
        PushHistory();
        GoToPage(node->GetID(), 1);
    } else {
        GoToPage(NO_ENTRY_PAGE, 1);
    }
    RequestRedisplay();
}

// Back and Index change the page, while PgUp and PgDn move among the screen pages of the current
// one, held to 1 through screenPageCount_. That count comes from the last layout. Nothing is
// redrawn when nothing changed.
void GameBook::Navigate(int32_t button)
{
    bool changed = false;
    switch (button) {
    case BACK: {
        int32_t page = 0;
        int32_t screenPage = 0;
        PopHistory(page, screenPage);
        changed = GoToPage(page, screenPage);
        break;
    }
    case INDEX:
        PushHistory();
        changed = GoToPage(INDEX_PAGE, 1);
        break;
    case PAGE_DOWN:
        if (displayedScreenPage_ < screenPageCount_) {
            ++displayedScreenPage_;
            changed = true;
        }
        break;
    case PAGE_UP:
        if (displayedScreenPage_ >= 2) {
            --displayedScreenPage_;
            changed = true;
        }
        break;
    default:
        break;
    }
    if (changed)
        RequestRedisplay();
}

// A layout deletes the page's objects: one asked for while an event is being
// handled (by a link field or a button of the page) waits until that event
// is done.
void GameBook::RequestRedisplay()
{
    // Several requests made during one event set the same flag and so lead to a single redisplay,
    // made by WindowEvent when its outermost call ends.
    if (eventDepth_ > 0) {
        redisplayPending_ = true;
        return;
    }
    // While screenNumber is 0, WindowEvent answers draw events without laying out, so the layout
    // is made directly here.
    if (screenNumber == 0) {
        LayOutPage();
        return;
    }
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    Event(&redisplay);
}

EscKey GameBook::OnEsc(UI_MESSAGE& /*event*/)
{
    if (!Minimised())
        PostCloseRequest(nullptr, CloseOrder::NEXT);
    return EscKey::PASS_ON;
}

int32_t GameBook::WindowEvent(UI_MESSAGE* event)
{
    if (status & UI_STATUS_MINIMIZED) {
        const int32_t answer = UI_WINDOW::Event(event);
        return PassOnToMainWindow(this, event, answer);
    }

    // Counts nested calls; every way out below must lower it again, or RequestRedisplay would put
    // off each later layout for good.
    ++eventDepth_;
    int32_t code = 0;
    // The two page keys are turned into a redisplay event in place and do not pass through
    // FilterGlobalKeys. At the first or last screen page the number stays, but the redisplay is
    // still sent.
    if (event->type == UI_KEY_EVENT && (event->code == GREY_PGUP_KEY_CODE || event->code == GREY_PGDN_KEY_CODE)) {
        if (event->code == GREY_PGUP_KEY_CODE && displayedScreenPage_ >= 2)
            --displayedScreenPage_;
        else if (event->code == GREY_PGDN_KEY_CODE && displayedScreenPage_ < screenPageCount_)
            ++displayedScreenPage_;
        *event = UI_MESSAGE(UI_CODE_REDISPLAY);
        code = UI_CODE_REDISPLAY;
    } else {
        code = FilterGlobalKeys(this, event);
    }

    int32_t answer = 0;
    if (code == UI_CODE_DRAW_CURRENT || code == UI_CODE_DRAW_INACTIVE) {
        if (screenNumber == 0) {
            --eventDepth_;
            return code;
        }
        // The page is laid out anew at each draw, before the base class draws it, so it follows a
        // changed window size.
        LayOutPage();
        UI_WINDOW::Event(event);
        if (code == UI_CODE_DRAW_CURRENT && inputManager != nullptr)
            inputManager->SendToDevice(UI_CURSOR_DEVICE, UI_DEVICE_OFF);
        answer = code;
    } else {
        answer = UI_WINDOW::Event(event);
    }
    --eventDepth_;

    if (eventDepth_ == 0 && redisplayPending_) {
        // Cleared before the call, since the redisplay event can come back into this method and
        // would otherwise find the flag still set.
        redisplayPending_ = false;
        RequestRedisplay();
    }
    return answer;
}

void GameBook::NewLine()
{
    layoutColumn_ = areaLeft_;
    if (++layoutLine_ > areaBottom_) {
        layoutLine_ = areaTop_;
        ++layoutScreenPage_;
        screenPageCount_ = std::max(screenPageCount_, layoutScreenPage_);
    }
}

// Breaks text into labels between layoutColumn_ and areaRight_, which is itself left free. With
// room for 8, "the quick brown" first takes "the quic", goes back to the blank and places "the ";
// "quick brown" goes on with the next line. With room for 3, "ship" has no blank and becomes "shi"
// and "p".
void GameBook::PlaceText(const char* text, int32_t length)
{
    int32_t i = 0;
    while (i < length) {
        while (i < length && text[i] == '\n') {
            NewLine();
            ++i;
        }
        if (i >= length)
            break;
        const int32_t room = areaRight_ - layoutColumn_;
        // A link may end exactly at areaRight_ and leave no room; without the new line here n
        // would stay 0 and the loop would not move on.
        if (room <= 0) {
            NewLine();
            continue;
        }
        int32_t n = 0;
        while (i + n < length && text[i + n] != '\n' && n < room)
            ++n;
        bool cut = false;
        if (n == room && i + n < length && text[i + n] != '\n') {
            // A full piece goes back to its last blank, which it keeps; a
            // piece without one is cut at the room.
            cut = true;
            for (int32_t k = n - 1; k > 0; --k) {
                if (text[i + k] == ' ') {
                    n = k + 1;
                    break;
                }
            }
        }
        // All screen pages are measured, but only the one on display gets objects.
        if (layoutScreenPage_ == displayedScreenPage_)
            Add(new GB_TextLabel(layoutColumn_, layoutLine_, std::string(text + i, static_cast<size_t>(n)).c_str()));
        layoutColumn_ += n;
        i += n;
        // After a cut the line ends even if columns are left, because the next word did not fit
        // there.
        if (cut || layoutColumn_ >= areaRight_)
            NewLine();
    }
}

// A link is not split: if the word does not fit in the rest of the line it moves to the next. The
// field is one cell wider than the word, and that cell is not part of the test. At column 20 with
// areaRight_ 34, a word of 14 stays, the column becomes 35 and a new line begins.
void GameBook::PlaceLink(const char* word, int32_t length)
{
    if (length > areaRight_ - layoutColumn_)
        NewLine();
    if (layoutScreenPage_ == displayedScreenPage_)
        Add(new GB_LinkField(layoutColumn_, layoutLine_, length + 1, word));
    layoutColumn_ += length + 1;
    if (layoutColumn_ > areaRight_)
        NewLine();
}

void GameBook::AddNavigationButtons()
{
    struct Button {
        int32_t value;
        const char* text;
    };
    for (const Button& b : {Button{PAGE_UP, "PgUp"}, Button{PAGE_DOWN, "PgDn"}, Button{INDEX, "Index"},
                            Button{BACK, "Back"}}) {
        // The button's value picks its four header cells: value 2 uses header_[8] to header_[11].
        // Left 30 and right 38 make a button 8 cells wide.
        const int32_t* r = header_ + 4 * b.value;
        Add(new GB_NavButton(r[0], r[1], r[2] - r[0], b.text, b.value));
    }
}

// Builds the objects of the displayed screen page from the page resource, walking the whole page
// so that screenPageCount_ comes out right. It deletes the objects of the layout before, so event
// code goes through RequestRedisplay instead of calling it.
void GameBook::LayOutPage()
{
    DeleteAll();
    layoutScreenPage_ = 1;
    screenPageCount_ = 1;
    const int32_t width = screenRect.right - screenRect.left;
    const int32_t height = screenRect.bottom - screenRect.top;
    // Another size wraps the text differently, so an old screen page number may point elsewhere or
    // past the end; the view returns to the first.
    if (width != clientWidth_ || height != clientHeight_) {
        clientWidth_ = width;
        clientHeight_ = height;
        displayedScreenPage_ = 1;
    }

    // The first layout starts where the header's text area does, every
    // later one at the area's own corner.
    const int32_t startColumn = header_[0];
    const int32_t startLine = header_[1];
    AddNavigationButtons();
    const int32_t cellWidth = screen != nullptr && screen->columnWidth > 0 ? screen->columnWidth : game_book::DEFAULT_CELL_WIDTH;
    const int32_t cellHeight = screen != nullptr && screen->rowHeight > 0 ? screen->rowHeight : game_book::DEFAULT_CELL_HEIGHT;
    areaLeft_ = header_[0] = game_book::AREA_LEFT;
    areaTop_ = header_[1] = game_book::AREA_TOP;
    // Pixels become cells, less a margin: a width of 449 with cells of 8 gives 56 - 2 = 54, and a
    // height of 253 with cells of 14 gives 18 - 3 = 15.
    areaRight_ = header_[2] = width / cellWidth - 2;
    areaBottom_ = header_[3] = height / cellHeight - 3;
    if (areaRight_ - game_book::NARROWEST_AREA < areaLeft_)
        areaRight_ = header_[2] = areaLeft_ + game_book::NARROWEST_AREA;
    // Keeps at least one line. Both lower limits must be set before the clamps below, since
    // std::clamp needs its low end not above its high end.
    if (areaBottom_ < areaTop_)
        areaBottom_ = header_[3] = areaTop_;
    // A damaged header cannot start the page outside its area.
    layoutColumn_ = std::clamp(startColumn, areaLeft_, areaRight_);
    layoutLine_ = std::clamp(startLine, areaTop_, areaBottom_);

    // Pages lie within the book's own file: a page id below 0 has no page.
    if (loader_ == nullptr || currentPage_ < 0)
        return;
    const int32_t number = static_cast<int32_t>(base_ + static_cast<uint32_t>(currentPage_));
    const int32_t size = loader_->BlockSize(number);
    const char* page = size > 0 ? loader_->Get(number) : nullptr;
    if (page == nullptr)
        return;
    int32_t position = 0;
    while (position < size && page[position] != '\0') {
        // Plain char may be signed, and 0xE0 would then compare as a negative number, so the bytes
        // are compared unsigned.
        const auto lead = static_cast<uint8_t>(page[position]);
        const bool link = lead == game_book::LINK_SEGMENT;
        if (lead == game_book::LINK_SEGMENT || lead == game_book::TEXT_SEGMENT)
            ++position;
        int32_t end = position;
        while (end < size) {
            const auto c = static_cast<uint8_t>(page[end]);
            if (c == 0 || c == game_book::LINK_SEGMENT || c == game_book::TEXT_SEGMENT)
                break;
            ++end;
        }
        // The copy gives the segment a closing NUL, which it lacks inside the page and which
        // PlaceLink needs for its word.
        pageStream_.assign(page + position, static_cast<size_t>(end - position));
        if (link)
            PlaceLink(pageStream_.c_str(), static_cast<int32_t>(pageStream_.size()));
        else
            PlaceText(pageStream_.data(), static_cast<int32_t>(pageStream_.size()));
        position = end;
    }
    loader_->Free(number);
}

// Answers null without a message when there is no desktop, and null after an error box when the
// book cannot be read. An empty topic counts as none.
GameBook* OpenBook(uint32_t base, const char* topic)
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    const int32_t width = UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->width : 640;
    const int32_t height = UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->height : 480;
    // The offsets centre the window: on a 640 by 480 screen its corner is at 320 - 225 = 95 and
    // 240 - 127 = 113.
    auto* book = new GameBook(TheResourceLoader, topic != nullptr && topic[0] != '\0' ? topic : nullptr, base,
                              width / 2 - 225, height / 2 - 127, GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
    if (!book->Ready()) {
        // The text is copied first because the book, which holds the fault, is deleted before the
        // box is shown.
        const std::string fault = book->Fault();
        delete book;
        ErrorBox(fault.c_str());
        return nullptr;
    }
    UI_WIDGET::desktop->Add(book);
    return book;
}

// Null and an empty text differ: null opens at the stored topic, while an empty text opens the
// index page.
void OpenGameBook(const char* topic)
{
    // A topic given is for this opening only: the stored one stays. Like the
    // stored one, it is held to 79 characters.
    if (topic == nullptr) {
        OpenBook(REFERENCE_BOOK, GameBookTopic());
        return;
    }
    const std::string given(topic, strnlen(topic, GAME_BOOK_TOPIC_LENGTH));
    OpenBook(REFERENCE_BOOK, given.c_str());
}
