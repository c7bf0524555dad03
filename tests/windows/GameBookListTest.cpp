// Tests of the reference book's text chains: reading list resources (over-long
// texts, records cut by the resource's end), the search order of Find and
// FindByID, case-blind and exact lookups, 16-bit page ids, empty chains, and
// the lists the book builder writes read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BookWorld.h"
#include "windows/GameBook.h"
#include "windows/GameBookList.h"

namespace {

// A chain read from a list resource, deleted at the end.
struct Chain {
    explicit Chain(const std::string& bytes) { GameBook::ReadKeywordList(bytes.data(), static_cast<int32_t>(bytes.size()), head, tail); }
    ~Chain()
    {
        if (head != nullptr)
            head->DeleteAll();
    }
    std::vector<std::pair<std::string, int32_t>> Records() const
    {
        std::vector<std::pair<std::string, int32_t>> records;
        for (const GB_StringList* n = head; n != nullptr; n = n->next)
            records.emplace_back(n->GetText(), n->GetID());
        return records;
    }
    GB_StringList* head = nullptr;
    GB_StringList* tail = nullptr;
};

using Records = std::vector<std::pair<std::string, int32_t>>;

TEST(GameBookList, ReadsRecordsInOrderAndEndsAtACutRecord)
{
    const std::string two = ListBlock({{"Alpha", 10}, {"Bravo", 11}});
    const std::string longText(100, 'w');
    struct Case {
        const char* what;
        std::string bytes;
        Records expected;
    };
    const Case cases[] = {
        {"two records", two, {{"Alpha", 10}, {"Bravo", 11}}},
        {"empty resource", "", {}},
        {"a text without its NUL ends the list", two + "Char", {{"Alpha", 10}, {"Bravo", 11}}},
        {"an id cut short ends the list", two + std::string("Char\0\x01\x02", 7), {{"Alpha", 10}, {"Bravo", 11}}},
        {"an over-long text keeps 79 and its id", ListBlock({{longText, 5}, {"Next", 6}}),
         {{std::string(79, 'w'), 5}, {"Next", 6}}},
        {"an empty text", ListBlock({{"", 3}}), {{"", 3}}},
        {"ids are 16-bit, signed", ListBlock({{"Low", 0x00018000}, {"High", 0xFFFF0009}}), {{"Low", -32768}, {"High", 9}}},
    };
    for (const Case& c : cases) {
        Chain chain(c.bytes);
        EXPECT_EQ(chain.Records(), c.expected) << c.what;
        EXPECT_EQ(chain.tail == nullptr, c.expected.empty()) << c.what;
        if (chain.tail != nullptr) {
            EXPECT_EQ(chain.tail->next, nullptr) << c.what;
        }
    }
}

TEST(GameBookList, FindSearchesAfterTheNodeThenFromTheHead)
{
    Chain chain(ListBlock({{"Radar", 20}, {"Sonar", 21}, {"RADAR", 22}, {"Mines", 23}}));
    ASSERT_NE(chain.head, nullptr);
    struct Case {
        const char* word;
        bool caseBlind;
        int32_t page;   // -1: not found
    };
    const Case cases[] = {
        {"Radar", true, 22},    // a later duplicate before the first node itself
        {"radar", true, 22},
        {"Radar", false, 20},   // exact: only the first node matches
        {"RADAR", false, 22},
        {"sonar", false, -1},
        {"SONAR", true, 21},
        {"Rad", true, -1},      // texts compared whole
        {nullptr, true, -1},
    };
    for (const Case& c : cases) {
        const GB_StringList* found = chain.head->Find(c.word, c.caseBlind);
        EXPECT_EQ(found != nullptr ? found->GetID() : -1, c.page) << (c.word ? c.word : "null") << " " << c.caseBlind;
    }
    // From a later node the search wraps round through the head.
    const GB_StringList* third = chain.head->next->next;
    EXPECT_EQ(third->Find("Radar", true)->GetID(), 20);
    EXPECT_EQ(third->FindByID(22), third);
    EXPECT_EQ(chain.head->FindByID(23)->GetText(), std::string("Mines"));
    EXPECT_EQ(chain.head->FindByID(99), nullptr);
}

TEST(GameBookList, OneNodeFindsItselfAndAnEmptyChainFindsNothing)
{
    Chain one(ListBlock({{"Index", 0x00018000}}));
    EXPECT_EQ(one.head->Find("index", true), one.head);
    EXPECT_EQ(one.head->FindByID(-32768), one.head);
    EXPECT_EQ(GB_Link::Head(one.head), one.head);

    Chain none("");
    EXPECT_EQ(GB_Link::Find(none.head, "Index", true), nullptr);
    EXPECT_EQ(GB_Link::FindByID(none.head, 8), nullptr);
}

TEST(GameBookList, AppendLinksBothWaysAndHeadWalksBack)
{
    GB_StringList* head = nullptr;
    GB_StringList* tail = nullptr;
    auto* a = new GB_StringList("a", 1);
    auto* b = new GB_StringList("b", 2);
    auto* c = new GB_StringList(std::string(90, 'c').c_str(), 3);
    for (GB_StringList* n : {a, b, c})
        GB_Link::Append(n, head, tail);
    EXPECT_EQ(head, a);
    EXPECT_EQ(tail, c);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(c->prev, b);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(GB_Link::Head(c), a);
    EXPECT_EQ(std::string(c->GetText()).size(), 79u);
    c->DeleteAll();   // from any node: the whole chain (the sanitizers see a leak or a double free)
}

// What the builder writes, the book reads back: titles and keywords in
// source order with their pages.
TEST(GameBookList, BuilderListsReadBack)
{
    const auto blocks = BookBlocks(
        "@book 0x7B1A\n@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n"
        "@page 8 The Index\nSee [[Radar]].\n@page 300 Radar Sets\nText.\n"
        "@keyword 300 Radar\n@keyword 8 Index\n");
    Chain titles(blocks.at(1));
    EXPECT_EQ(titles.Records(), (Records{{"The Index", 8}, {"Radar Sets", 300}}));
    Chain keywords(blocks.at(2));
    EXPECT_EQ(keywords.Records(), (Records{{"Radar", 300}, {"Index", 8}}));
}

}  // namespace
