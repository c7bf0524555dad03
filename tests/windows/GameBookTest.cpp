// Tests of the reference book window: where it opens, a damaged book
// reported instead of opened, link words and the history, Back and Index,
// screen pages and their keys, the layout of text and links, pages the file
// does not hold, and OpenGameBook's topic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BookWorld.h"
#include "support/ReportCapture.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/GameBook.h"
#include "windows/GameBookFields.h"
#include "windows/GameBookList.h"
#include "windows/GameBookTopic.h"

namespace {

const char* const HEADER = "@book 0x7B1A\n@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n";

// Page 20's block: 40 lines, three screen pages of a 450 x 255 book (15
// lines each).
std::string FortyLines()
{
    std::string text = "\xEA";
    for (int i = 1; i <= 40; ++i)
        text += "Line " + std::to_string(i) + " of the radar page.\n";
    text.push_back('\0');
    return text;
}

std::string Source()
{
    return std::string(HEADER) +
           "@page 7 No Entry\nNothing here.\n"
           "@page 8 Index\nSee [[Radar]] or [[Sonar]].\n"
           "@page 20 Radar Sets\nForty lines.\n"
           "@page 21 Sonar Sets\nListen [[Index]]\n"
           "@keyword 8 Index\n@keyword 20 Radar\n@keyword 21 Sonar\n";
}

std::map<uint16_t, std::string> Blocks()
{
    auto blocks = BookBlocks(Source());
    blocks[20] = FortyLines();
    return blocks;
}

// The book's text pieces and link words, in the order made.
struct PageObjects {
    std::vector<GB_TextLabel*> labels;
    std::vector<GB_LinkField*> links;
    int32_t buttons = 0;
};

PageObjects ObjectsOf(GameBook* book)
{
    PageObjects objects;
    for (UI_NODE* n = book->head; n != nullptr; n = n->next) {
        if (auto* label = dynamic_cast<GB_TextLabel*>(n))
            objects.labels.push_back(label);
        else if (auto* link = dynamic_cast<GB_LinkField*>(n))
            objects.links.push_back(link);
        else if (dynamic_cast<GB_NavButton*>(n) != nullptr)
            ++objects.buttons;
    }
    return objects;
}

std::string TitleOf(GameBook* book)
{
    const auto* title = static_cast<const char*>(book->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    return title != nullptr ? title : "<none>";
}

int32_t WindowsOn(UI_DESKTOP& desktop)
{
    int32_t n = 0;
    for (UI_NODE* w = desktop.head; w != nullptr; w = w->next)
        ++n;
    return n;
}

class Book : public ::testing::Test {
protected:
    explicit Book(const std::map<uint16_t, std::string>& blocks = Blocks()) : world_(blocks) {}
    BookWorld world_;
};

TEST_F(Book, OpensAtTheTopicsPageCaseBlindElseTheIndex)
{
    struct Case {
        const char* topic;
        int32_t page;
        const char* title;
    };
    const Case cases[] = {
        {"radar", 20, "Radar Sets"}, {"SONAR", 21, "Sonar Sets"}, {nullptr, 8, "Index"},
        {"", 8, "Index"},            {"Mines", 8, "Index"},
    };
    for (const Case& c : cases) {
        GameBook* book = world_.Open(c.topic);
        EXPECT_EQ(book->CurrentPage(), c.page) << (c.topic ? c.topic : "null");
        EXPECT_EQ(TitleOf(book), c.title);
        EXPECT_EQ(book->HistoryIndex(), 0);
        EXPECT_EQ(book->HistoryPage(0), c.page);
        EXPECT_EQ(book->DisplayedScreenPage(), 1);
        ASSERT_NE(book->icon, nullptr);
        world_.desktop.Remove(book);
        delete book;
    }
}

TEST_F(Book, LinksTurnThePageAndAnUnknownWordShowsPageSevenKeepingTheHistory)
{
    GameBook* book = world_.Open();
    book->FollowLink("RADAR");
    EXPECT_EQ(book->CurrentPage(), 20);
    EXPECT_EQ(TitleOf(book), "Radar Sets");
    EXPECT_EQ(book->HistoryIndex(), 1);
    EXPECT_EQ(book->HistoryPage(1), 8);

    book->FollowLink("Torpedoes");
    EXPECT_EQ(book->CurrentPage(), GameBook::NO_ENTRY_PAGE);
    EXPECT_EQ(TitleOf(book), "No Entry");
    EXPECT_EQ(book->HistoryIndex(), 1);   // not pushed

    book->Navigate(GameBook::BACK);
    EXPECT_EQ(book->CurrentPage(), 8);
    EXPECT_EQ(book->HistoryIndex(), 0);
}

TEST_F(Book, ClickingALinkWordTurnsThePage)
{
    GameBook* book = world_.Open();
    const PageObjects page = ObjectsOf(book);
    ASSERT_EQ(page.links.size(), 2u);
    EXPECT_STREQ(page.links[1]->text, "Sonar");
    const UI_RECT r = page.links[1]->screenRect;
    world_.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    world_.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    world_.Pump();
    EXPECT_EQ(book->CurrentPage(), 21);
    EXPECT_EQ(book->HistoryIndex(), 1);
    // The new page's objects replace the old ones.
    const PageObjects now = ObjectsOf(book);
    ASSERT_EQ(now.links.size(), 1u);
    EXPECT_STREQ(now.links[0]->text, "Index");
}

TEST_F(Book, BackAtTheStartPageChangesNothingThenShowsTheIndex)
{
    GameBook* book = world_.Open("Radar");
    book->Navigate(GameBook::BACK);   // pops the start page itself
    EXPECT_EQ(book->CurrentPage(), 20);
    EXPECT_EQ(book->HistoryIndex(), -1);
    book->Navigate(GameBook::BACK);   // an empty history gives the index
    EXPECT_EQ(book->CurrentPage(), 8);

    book->Navigate(GameBook::INDEX);  // already there: pushed, no change
    EXPECT_EQ(book->CurrentPage(), 8);
    EXPECT_EQ(book->HistoryIndex(), 0);
}

TEST_F(Book, ThreeScreenPagesStepTwiceEachWayAndNoFurther)
{
    GameBook* book = world_.Open("Radar");
    EXPECT_EQ(book->ScreenPageCount(), 3);
    EXPECT_EQ(ObjectsOf(book).labels.size(), 15u);   // only the shown screen page is made
    EXPECT_STREQ(ObjectsOf(book).labels[0]->text, "Line 1 of the radar page.");
    const int32_t downs[] = {2, 3, 3};
    for (int32_t expected : downs) {
        book->Navigate(GameBook::PAGE_DOWN);
        EXPECT_EQ(book->DisplayedScreenPage(), expected);
    }
    EXPECT_STREQ(ObjectsOf(book).labels[0]->text, "Line 31 of the radar page.");
    EXPECT_EQ(ObjectsOf(book).labels.size(), 10u);
    // The grey keys do as the buttons do.
    world_.Dispatch(WindowSession::Key(0x49E0));
    EXPECT_EQ(book->DisplayedScreenPage(), 2);
    world_.Dispatch(WindowSession::Key(0x49E0));
    world_.Dispatch(WindowSession::Key(0x49E0));
    EXPECT_EQ(book->DisplayedScreenPage(), 1);
    world_.Dispatch(WindowSession::Key(RAW_PAGE_DOWN));
    EXPECT_EQ(book->DisplayedScreenPage(), 2);
    EXPECT_STREQ(ObjectsOf(book).labels[0]->text, "Line 16 of the radar page.");
}

TEST_F(Book, ANarrowerWindowLaysThePageOutAgainFromItsFirstScreenPage)
{
    GameBook* book = world_.Open("Radar");
    book->Navigate(GameBook::PAGE_DOWN);
    ASSERT_EQ(book->DisplayedScreenPage(), 2);
    book->givenRect.right -= 100;
    book->screenRect.right -= 100;
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    book->Event(&redisplay);
    EXPECT_EQ(book->DisplayedScreenPage(), 1);
    EXPECT_EQ(book->Header()[2], 349 / 8 - 2);   // the area's right column follows the width
}

TEST_F(Book, HistoryKeepsFortyNineEntriesDroppingTheOldest)
{
    GameBook* book = world_.Open();
    for (int32_t page = 100; page < 160; ++page) {
        book->GoToPage(page, 1);
        book->PushHistory();
    }
    EXPECT_EQ(book->HistoryIndex(), 48);
    EXPECT_EQ(book->HistoryPage(0), 111);
    EXPECT_EQ(book->HistoryPage(48), 159);
}

TEST_F(Book, APageBeyondTheFileLaysOutEmptyWithAnEmptyTitle)
{
    GameBook* book = world_.Open();
    EXPECT_TRUE(book->GoToPage(500, 1));
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    book->Event(&redisplay);
    const PageObjects page = ObjectsOf(book);
    EXPECT_TRUE(page.labels.empty());
    EXPECT_TRUE(page.links.empty());
    EXPECT_EQ(page.buttons, 4);
    EXPECT_EQ(TitleOf(book), "");
    EXPECT_EQ(book->ScreenPageCount(), 1);
    EXPECT_FALSE(book->GoToPage(500, 2));   // the page shown: nothing changes
    EXPECT_EQ(book->DisplayedScreenPage(), 1);
}

TEST_F(Book, EscClosesTheBook)
{
    world_.Open();
    ASSERT_EQ(WindowsOn(world_.desktop), 1);
    world_.Dispatch(WindowSession::Key(RAW_ESC));
    world_.Pump();
    EXPECT_EQ(WindowsOn(world_.desktop), 0);
}

TEST_F(Book, OpenGameBookOpensAFurtherBookAndKeepsTheStoredTopic)
{
    SetGameBookTopic("Sonar");
    OpenGameBook("Radar");
    OpenGameBook();
    ASSERT_EQ(WindowsOn(world_.desktop), 2);
    auto* front = dynamic_cast<GameBook*>(world_.desktop.First());
    auto* behind = dynamic_cast<GameBook*>(world_.desktop.First()->next);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(front->CurrentPage(), 21);    // the stored topic
    EXPECT_EQ(behind->CurrentPage(), 20);   // the topic given
    EXPECT_STREQ(GameBookTopic(), "Sonar");
    // At the screen's middle, 450 x 255.
    EXPECT_EQ(front->givenRect.left, world_.display.width / 2 - 225);
    EXPECT_EQ(front->givenRect.right - front->givenRect.left + 1, GAME_BOOK_WIDTH);
    SetGameBookTopic("");
}

// A topic given is held to 79 characters, as the stored one is: a longer one
// opens at the keyword of its first 79.
TEST(BookTopic, AGivenTopicKeepsSeventyNineCharacters)
{
    const std::string keyword(79, 'k');
    auto blocks = Blocks();
    blocks[2] += ListBlock({{keyword, 21}});
    BookWorld world(blocks);
    OpenGameBook((keyword + "tail").c_str());
    auto* book = dynamic_cast<GameBook*>(world.desktop.First());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->CurrentPage(), 21);
}

// The layout of a page: text pieces cut at their last blank, a word longer
// than a line cut at the room, link words one cell wider than the word.
TEST(BookLayout, PiecesAndLinksFillTheLines)
{
    const std::string word(60, 'w');
    auto blocks = BookBlocks(std::string(HEADER) + "@page 8 Index\nx\n@keyword 8 Index\n");
    const std::string wrapped = "one two three four five six seven eight nine ten eleven";   // 56
    blocks[8] = "\xEA" + word + "\n" + wrapped + "\xE0Index\xEA!" + std::string(1, '\0');
    BookWorld world(blocks);
    GameBook* book = world.Open();
    const PageObjects page = ObjectsOf(book);
    std::vector<std::string> texts;
    for (const GB_TextLabel* label : page.labels)
        texts.emplace_back(label->text);
    // The area runs from column 9 to 54: 45 cells of room on an empty line.
    const std::vector<std::string> expected = {
        std::string(45, 'w'), std::string(15, 'w'),
        "one two three four five six seven eight nine ", "ten eleven", "!"};
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(page.links.size(), 1u);
    // Placed in cells of 8 by 14 pixels inside the client area.
    const auto column = [](const UI_WIDGET* o) { return o->givenRect.left / 8; };
    const auto line = [](const UI_WIDGET* o) { return o->givenRect.top / 14; };
    EXPECT_EQ(column(page.labels[0]), 9);
    EXPECT_EQ(line(page.labels[0]), 1);
    EXPECT_EQ(line(page.labels[1]), 2);
    EXPECT_EQ(column(page.labels[3]), 9);
    EXPECT_EQ(line(page.labels[3]), line(page.labels[2]) + 1);
    EXPECT_EQ(column(page.links[0]), 9 + 10);          // after "ten eleven"
    EXPECT_EQ(page.links[0]->givenRect.right - page.links[0]->givenRect.left + 1, 6 * 8);
    EXPECT_EQ(column(page.labels[4]), 9 + 10 + 6);     // after the link's word and a cell
}

// A book whose header, lists or page table is missing or damaged is
// reported, naming the resource, and not opened; the game goes on.
TEST(BookFaults, AMissingPartIsReportedAndNoBookOpens)
{
    struct Case {
        const char* what;
        int32_t block;          // left out
        bool shortHeader;
        const char* named;
    };
    const Case cases[] = {
        {"page table", 0, false, "the page table 0x7B1A0000"},
        {"title list", 1, false, "the title list 0x7B1A0001"},
        {"keyword list", 2, false, "the keyword list 0x7B1A0002"},
        {"header", 3, false, "the header 0x7B1A0003"},
        {"short header", -1, true, "the header 0x7B1A0003"},
    };
    for (const Case& c : cases) {
        auto blocks = Blocks();
        if (c.block >= 0)
            blocks.erase(static_cast<uint16_t>(c.block));
        if (c.shortHeader)
            blocks[3].resize(111);
        BookWorld world(blocks);
        ReportCapture reports;
        EXPECT_EQ(OpenBook(REFERENCE_BOOK, "Radar"), nullptr) << c.what;
        ASSERT_EQ(reports.errors.size(), 1u) << c.what;
        EXPECT_NE(reports.errors[0].find(c.named), std::string::npos) << reports.errors[0];
        EXPECT_NE(reports.errors[0].find("0x7B1A0000"), std::string::npos) << reports.errors[0];
        EXPECT_TRUE(reports.fatals.empty());
        EXPECT_EQ(WindowsOn(world.desktop), 0) << c.what;
    }
}

TEST(BookFaults, ABookFileThatIsNotThereIsReported)
{
    BookWorld world({});
    ReportCapture reports;
    OpenGameBook("Radar");
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("0x7B1A0003"), std::string::npos) << reports.errors[0];
    EXPECT_EQ(WindowsOn(world.desktop), 0);
}

// A header of any values places the buttons and the page without
// overflowing (the sanitizers watch).
TEST(BookFaults, AHeaderOfExtremeValuesStillLaysOut)
{
    // Each value, or each rectangle running from the one to the other.
    const uint32_t values[][2] = {{0x7FFFFFFFu, 0x7FFFFFFFu}, {0x80000000u, 0x80000000u}, {0xFFFFFFFFu, 0xFFFFFFFFu},
                                  {0x80000000u, 0x7FFFFFFFu}, {0x7FFFFFFFu, 0x80000000u}};
    for (const auto& pair : values) {
        auto blocks = Blocks();
        blocks[3].clear();
        for (int i = 0; i < 28; ++i)
            for (int b = 0; b < 4; ++b)
                blocks[3].push_back(static_cast<char>((pair[i % 4 / 2] >> (8 * b)) & 0xFF));
        BookWorld world(blocks);
        GameBook* book = world.Open("Sonar");
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        book->Event(&redisplay);
        EXPECT_EQ(ObjectsOf(book).buttons, 4);
        ASSERT_FALSE(ObjectsOf(book).labels.empty());
        EXPECT_EQ(ObjectsOf(book).labels[0]->givenRect.left / 8, 9);   // the page starts in its area
    }
}

TEST(BookFaults, APageWithoutATitleHasAnEmptyOne)
{
    auto blocks = Blocks();
    blocks[1] = ListBlock({{"Index", 8}});
    BookWorld world(blocks);
    GameBook* book = world.Open("Sonar");
    EXPECT_EQ(book->CurrentPage(), 21);
    EXPECT_EQ(TitleOf(book), "");
    book->Navigate(GameBook::INDEX);
    EXPECT_EQ(TitleOf(book), "Index");
}

TEST(BookFaults, ListsWithoutARecordFindNothing)
{
    auto blocks = Blocks();
    blocks[1] = "cut";   // a text without its NUL: no record
    blocks[2] = std::string("Radar\0\x14", 7);   // an id cut short: no record
    BookWorld world(blocks);
    GameBook* book = world.Open("Radar");
    EXPECT_EQ(book->Keywords(), nullptr);
    EXPECT_EQ(book->Titles(), nullptr);
    EXPECT_EQ(book->CurrentPage(), 8);
    EXPECT_EQ(TitleOf(book), "");
    book->FollowLink("Radar");
    EXPECT_EQ(book->CurrentPage(), GameBook::NO_ENTRY_PAGE);
}

TEST(BookFaults, AMissingIconIsReportedAndTheBookStillOpens)
{
    BookWorld world(Blocks(), false);
    ReportCapture reports;
    GameBook* book = OpenBook(REFERENCE_BOOK, nullptr);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->icon, nullptr);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0], "No book icon.");   // text 0x7B0066
    EXPECT_EQ(WindowsOn(world.desktop), 1);
}

// Pages and lists of arbitrary bytes lay out, turn and follow their links
// without reading past their blocks (the sanitizers watch).
TEST(BookFaults, ArbitraryBytesLayOut)
{
    uint32_t state = 12345;
    const auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return static_cast<char>((state >> 16) & 0xFF);
    };
    for (int round = 0; round < 20; ++round) {
        auto blocks = Blocks();
        std::string page;
        std::string list;
        for (int i = 0; i < 3000; ++i)
            page.push_back(round % 2 == 0 && i % 5 == 0 ? '\xE0' : next());
        for (int i = 0; i < 200; ++i)
            list.push_back(i % 9 == 0 ? '\0' : next());
        blocks[8] = page;
        blocks[1] = list;
        blocks[2] = list;
        BookWorld world(blocks);
        auto* book = new GameBook(world.loader.get(), nullptr, REFERENCE_BOOK, 95, 113, GAME_BOOK_WIDTH,
                                  GAME_BOOK_HEIGHT);
        ASSERT_TRUE(book->Ready());
        world.desktop.Add(book);
        for (int32_t n = 0; n < book->ScreenPageCount(); ++n)
            book->Navigate(GameBook::PAGE_DOWN);
        for (const GB_StringList* k = book->Keywords(); k != nullptr && k->next != nullptr; k = k->next->next)
            book->FollowLink(k->GetText());
        book->Navigate(GameBook::BACK);
    }
}

}  // namespace
