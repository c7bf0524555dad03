// Tests of the sample data's books (RESOURCE/REFERENCE.RES and TUTORIAL.RES
// as the build makes them): every window topic of file 4 is a keyword of the
// reference book, every link word of both books is a keyword, every page has
// a title and can be reached from the index, and the long page fills three
// screen pages of the book.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "windows/GameBook.h"
#include "windows/GameBookList.h"

namespace {

uint32_t ReadU32(const char* bytes)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[i]);
    return v;
}

// The loader over the sample data's resource folder.
class SampleBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree_.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
        ConfigurationFileIO ini((tree_.root + "/tessarn3.ini").c_str());
        loader_ = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader_.get();
    }
    void TearDown() override { TheResourceLoader = previous_; }

    std::string Block(int32_t number)
    {
        const int32_t size = loader_->BlockSize(number);
        if (size == 0)
            return {};
        const char* data = loader_->Get(number);
        std::string bytes(data, static_cast<size_t>(size));
        loader_->Free(number);
        return bytes;
    }

    // A list resource as (text, page) pairs.
    std::vector<std::pair<std::string, int32_t>> List(int32_t number)
    {
        const std::string bytes = Block(number);
        GB_StringList* head = nullptr;
        GB_StringList* tail = nullptr;
        GameBook::ReadKeywordList(bytes.data(), static_cast<int32_t>(bytes.size()), head, tail);
        std::vector<std::pair<std::string, int32_t>> records;
        for (const GB_StringList* n = head; n != nullptr; n = n->next)
            records.emplace_back(n->GetText(), n->GetID());
        if (head != nullptr)
            head->DeleteAll();
        return records;
    }

    // The link words of a page.
    std::vector<std::string> Links(int32_t number)
    {
        const std::string page = Block(number);
        std::vector<std::string> words;
        for (size_t i = 0; i < page.size() && page[i] != '\0';) {
            const bool link = page[i] == '\xE0';
            if (page[i] == '\xE0' || page[i] == '\xEA')
                ++i;
            size_t end = i;
            while (end < page.size() && page[end] != '\0' && page[end] != '\xE0' && page[end] != '\xEA')
                ++end;
            if (link)
                words.push_back(page.substr(i, end - i));
            i = end;
        }
        return words;
    }

    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void CheckBook(uint32_t base, std::set<std::string>& keywords)
    {
        const std::string table = Block(static_cast<int32_t>(base));
        ASSERT_FALSE(table.empty());
        std::set<int32_t> pages;
        for (size_t i = 0; i + 4 <= table.size(); i += 4)
            pages.insert(static_cast<int32_t>(ReadU32(table.data() + i)));
        EXPECT_TRUE(pages.count(GameBook::INDEX_PAGE));
        EXPECT_TRUE(pages.count(GameBook::NO_ENTRY_PAGE));
        std::set<int32_t> titled;
        for (const auto& [title, page] : List(static_cast<int32_t>(base + 1)))
            titled.insert(page);
        std::map<std::string, int32_t> pageOf;
        for (const auto& [word, page] : List(static_cast<int32_t>(base + 2))) {
            pageOf[Lower(word)] = page;
            keywords.insert(Lower(word));
            EXPECT_TRUE(pages.count(page)) << word;
        }
        EXPECT_EQ(loader_->BlockSize(static_cast<int32_t>(base + 3)), GameBook::HEADER_BYTES);
        // Every page titled; every link word a keyword; every page reached
        // from the index.
        std::set<int32_t> reached{GameBook::INDEX_PAGE};
        std::vector<int32_t> toRead{GameBook::INDEX_PAGE};
        for (int32_t page : pages)
            EXPECT_TRUE(titled.count(page)) << "page " << page;
        while (!toRead.empty()) {
            const int32_t page = toRead.back();
            toRead.pop_back();
            for (const std::string& word : Links(static_cast<int32_t>(base) + page)) {
                const auto found = pageOf.find(Lower(word));
                ASSERT_NE(found, pageOf.end()) << "link word " << word << " on page " << page;
                if (reached.insert(found->second).second)
                    toRead.push_back(found->second);
            }
        }
        EXPECT_EQ(reached, pages);
    }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = TheResourceLoader;
};

TEST_F(SampleBooks, EveryWindowTopicIsAKeywordOfTheReferenceBook)
{
    std::set<std::string> keywords;
    CheckBook(REFERENCE_BOOK, keywords);
    for (const char* subject : {"evaluation", "order of battle", "scenario information"})
        EXPECT_TRUE(keywords.count(subject)) << subject;
    int32_t topics = 0;
    // Block 0 of file 4 is a colour block; the topics follow it. The other
    // colour blocks among them (binary, starting with a zero byte) are no text.
    for (int32_t index = 1; index < 0x400; ++index) {
        const std::string topic = Block(0x40000 + index);
        if (topic.empty() || topic[0] == '\0')
            continue;
        ++topics;
        EXPECT_TRUE(keywords.count(Lower(topic.c_str()))) << "topic " << topic.c_str();
    }
    EXPECT_GT(topics, 0);
}

TEST_F(SampleBooks, TheTutorialIsWholeAndOpensAtItsTableOfContents)
{
    std::set<std::string> keywords;
    CheckBook(TUTORIAL_BOOK, keywords);
    EXPECT_TRUE(keywords.count("table of contents"));
    // A new player learns there how to make the patrol the briefings ask for:
    // where its points come from and how they are marked.
    EXPECT_TRUE(keywords.count("making a patrol"));
    bool told = false;
    for (const auto& [word, page] : List(static_cast<int32_t>(TUTORIAL_BOOK) + 2)) {
        if (Lower(word) != "making a patrol")
            continue;
        const std::string text = Block(static_cast<int32_t>(TUTORIAL_BOOK) + page);
        told = text.find("Add Reference Point") != std::string::npos && text.find("rectangle") != std::string::npos
               && text.find("Create") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

// The tutorial opens on its table of contents followed by every lesson, so
// that PgDn turns from lesson to lesson as a reader turns a book's pages
// (each lesson stood on a page of its own that fitted one screen, and PgDn
// did nothing); the lesson on moving names the keys the program has: F3 for
// a course, a double click to end it, F2 for the speed dialog.
TEST_F(SampleBooks, TheTutorialsPgDnTurnsThroughEveryLesson)
{
    WindowSession session;
    auto* book = new GameBook(loader_.get(), "TABLE OF CONTENTS", TUTORIAL_BOOK, 95, 113, GAME_BOOK_WIDTH,
                              GAME_BOOK_HEIGHT);
    ASSERT_TRUE(book->Ready()) << book->Fault();
    session.desktop.Add(book);
    EXPECT_GE(book->ScreenPageCount(), 4);
    int32_t start = 0;
    for (const auto& [word, page] : List(static_cast<int32_t>(TUTORIAL_BOOK) + 2))
        if (Lower(word) == "table of contents")
            start = page;
    const std::string text = Block(static_cast<int32_t>(TUTORIAL_BOOK) + start);
    for (const char* told : {"FIRST STEPS", "MOVING YOUR FORCES", "FINDING THE ENEMY", "MAKING A PATROL", "ENGAGING",
                             "ENDING A SCENARIO", "F3", "double click", "F2", "Set Speed For", "Cruise", "PgDn"})
        EXPECT_NE(text.find(told), std::string::npos) << told;
}

TEST_F(SampleBooks, TheLongPageFillsThreeScreenPages)
{
    WindowSession session;
    auto* book = new GameBook(loader_.get(), "Command at Sea and in the Air", REFERENCE_BOOK, 95, 113,
                              GAME_BOOK_WIDTH, GAME_BOOK_HEIGHT);
    ASSERT_TRUE(book->Ready()) << book->Fault();
    session.desktop.Add(book);
    EXPECT_GE(book->ScreenPageCount(), 3);
}

}  // namespace
