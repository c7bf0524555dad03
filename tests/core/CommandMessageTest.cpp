// CommandMessageTest.cpp: the command's header (a pointer through its
// parameters), the toggle and choice encodings, reading and writing in order
// through the cursor, texts written back whatever their length, the refusal
// past the last argument and of a write of another kind, the text list, and
// destruction with its clean-up routine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CommandMessage.h"

namespace {

char* OwnedText(const char* text, size_t size)
{
    char* buffer = new char[size]{};
    std::strncpy(buffer, text, size - 1);
    return buffer;
}

TEST(CommandMessage, HeaderHoldsTheConstructorValues)
{
    CommandMessage command(16, 0xFFFFFFFFu, 7, 3, nullptr, nullptr);
    const CommandHeader* h = command.GetHeader();
    EXPECT_EQ(h->code, 16);
    EXPECT_EQ(h->param1, 0xFFFFFFFFu);
    EXPECT_EQ(h->param2, 7u);
    EXPECT_EQ(h->param3, 3);
    EXPECT_EQ(h->onResult, nullptr);
    command.FirstArgument();
    EXPECT_EQ(command.GetCursor(), nullptr);   // no arguments: no cursor
}

TEST(CommandMessage, ToggleAndChoiceEncodeTheDisabledFlag)
{
    struct Row { int8_t value; uint8_t disabled; int8_t stored; };
    const Row rows[] = {
        {-1, 0, 1},    // a negative value reads as on
        {-1, 1, -1},
        {1, 1, -1},    // disabled whatever the value
        {0, 0, 0},
        {1, 0, 1},
        {-5, 2, -5},   // any other flag keeps the value
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int{r.value} << " / " << int{r.disabled});
        CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
        ASSERT_TRUE(command.AddToggle(r.value, r.disabled));
        ASSERT_TRUE(command.AddChoice(r.value, r.disabled));
        command.FirstArgument();
        EXPECT_EQ(command.GetNextChar(), r.stored);
        EXPECT_EQ(command.GetNextChar(), r.stored);
    }
}

TEST(CommandMessage, ReadsAndWritesFollowTheOrderOfAdding)
{
    CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
    command.AddToggle(1, 0);
    command.AddShort(-1234);
    command.AddText(OwnedText("abc", 8));
    auto* list = new Chain<StringNode>;
    list->Append(new StringNode("first", 3));
    command.AddTextList(list);

    command.FirstArgument();
    EXPECT_EQ(command.GetNextByte(), 1);
    EXPECT_EQ(command.GetNextShort(), -1234);
    EXPECT_STREQ(static_cast<const char*>(command.GetNextPointer()), "abc");
    EXPECT_EQ(command.GetNextTextList(), list);
    EXPECT_EQ(command.GetNextLong(), 0);          // past the last: nothing
    EXPECT_FALSE(command.SetNextShort(5));

    command.FirstArgument();
    EXPECT_TRUE(command.SetNextChar(0));
    EXPECT_TRUE(command.SetNextShort(321));
    EXPECT_TRUE(command.SetNextText("a text longer than the buffer"));
    command.FirstArgument();
    EXPECT_EQ(command.GetNextChar(), 0);
    EXPECT_EQ(command.GetNextShort(), 321);
    // Whole: it used to be cut to the 8 bytes of the first buffer ("a text ").
    EXPECT_STREQ(static_cast<const char*>(command.GetNextPointer()), "a text longer than the buffer");
}

TEST(CommandMessage, ParametersCarryAWindowsAddressAndBack)
{
    struct AskingWindow { int32_t kind = 7; } window;
    const std::string chain = "a copied chain";
    CommandMessage command(26, reinterpret_cast<uintptr_t>(&window), reinterpret_cast<uintptr_t>(&chain), 1, nullptr,
                           nullptr);
    const CommandHeader* h = command.GetHeader();
    EXPECT_EQ(reinterpret_cast<AskingWindow*>(h->param1), &window);
    EXPECT_EQ(reinterpret_cast<AskingWindow*>(h->param1)->kind, 7);
    EXPECT_EQ(*reinterpret_cast<const std::string*>(h->param2), chain);
    EXPECT_EQ(h->param3, 1);
}

// What a dialog writes back replaces the text its opener put there, however
// long: the item builder writes up to its field's room over a text sized for
// the first value. ASan catches a write beyond the old buffer.
TEST(CommandMessage, WrittenTextComesBackWhole)
{
    const std::string thirtyTwo(32, 'n');
    const std::string forty = "Operation Long Bright Eagle at Sea (40c)";
    ASSERT_EQ(forty.size(), 40u);
    struct Row { const char* initial; size_t size; const char* written; std::string expected; };
    const Row rows[] = {
        {"1234", 5, thirtyTwo.c_str(), thirtyTwo},   // used to come back "1234"-sized: "nnnn"
        {"proposal", 40, forty.c_str(), forty},      // 40 characters over 40 bytes: used to lose the last
        {"a long first text", 18, "", ""},
        {"a long first text", 18, nullptr, ""},
        {nullptr, 0, "from nothing", "from nothing"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
        command.AddShort(3);
        command.AddText(r.initial != nullptr ? OwnedText(r.initial, r.size) : nullptr);
        command.AddShort(4);
        command.FirstArgument();
        EXPECT_TRUE(command.SetNextShort(5));
        EXPECT_TRUE(command.SetNextText(r.written));
        EXPECT_TRUE(command.SetNextShort(6));
        command.FirstArgument();
        EXPECT_EQ(command.GetNextShort(), 5);
        EXPECT_EQ(std::string(static_cast<const char*>(command.GetNextPointer())), r.expected);
        EXPECT_EQ(command.GetNextShort(), 6);   // the neighbours untouched
    }
}

TEST(CommandMessage, TextWrittenBackOntoItselfStays)
{
    CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
    command.AddText(OwnedText("same text", 10));
    command.FirstArgument();
    const char* own = static_cast<const char*>(command.GetNextPointer());
    command.FirstArgument();
    EXPECT_TRUE(command.SetNextText(own));   // read from the buffer being replaced
    command.FirstArgument();
    EXPECT_STREQ(static_cast<const char*>(command.GetNextPointer()), "same text");
}

// A write of another kind, or past the last argument, changes no argument.
TEST(CommandMessage, WritesOfAnotherKindOrPastTheEndChangeNothing)
{
    auto* list = new Chain<StringNode>;
    list->Append(new StringNode("line", 9));
    CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
    command.AddToggle(1, 0);
    command.AddShort(77);
    command.AddText(OwnedText("text", 5));
    command.AddTextList(list);

    command.FirstArgument();
    EXPECT_FALSE(command.SetNextText("over a toggle"));
    EXPECT_FALSE(command.SetNextText("over a short"));
    EXPECT_TRUE(command.SetNextLong(12345));   // over the text: dropped
    EXPECT_FALSE(command.SetNextText("over a list"));
    EXPECT_EQ(command.GetCursor(), nullptr);
    EXPECT_FALSE(command.SetNextText("past the end"));
    EXPECT_FALSE(command.SetNextByte(1));
    EXPECT_EQ(command.GetNextPointer(), nullptr);

    command.FirstArgument();
    EXPECT_EQ(command.GetNextChar(), 1);
    EXPECT_EQ(command.GetNextShort(), 77);
    EXPECT_STREQ(static_cast<const char*>(command.GetNextPointer()), "text");
    Chain<StringNode>* kept = command.GetNextTextList();
    ASSERT_EQ(kept, list);
    ASSERT_NE(kept->First(), nullptr);
    EXPECT_STREQ(kept->First()->GetText(), "line");
    EXPECT_EQ(kept->First()->GetNext(), nullptr);
}

TEST(CommandMessage, TextListReadOfAnotherKindAnswersNone)
{
    CommandMessage command(0, 0, 0, 0, nullptr, nullptr);
    command.AddShort(4);
    command.AddText(nullptr);
    command.AddTextList(nullptr);   // an empty list
    command.FirstArgument();
    EXPECT_EQ(command.GetNextTextList(), nullptr);
    EXPECT_EQ(command.GetNextTextList(), nullptr);
    Chain<StringNode>* empty = command.GetNextTextList();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->First(), nullptr);
}

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST(CommandMessage, DestroyCallsTheCleanUpOnceBeforeTheArgumentsGo)
{
    Calls().clear();
    auto* command = new CommandMessage(1, 0, 0, 0, nullptr, [](CommandMessage* c) {
        c->FirstArgument();
        // The arguments are still there while the clean-up runs.
        const Chain<StringNode>* list = c->GetNextTextList();
        Calls().push_back(list && list->First() ? list->First()->GetText() : "gone");
    });
    auto* list = new Chain<StringNode>;
    list->Append(new StringNode("kept until the clean-up", 1));
    command->AddTextList(list);
    delete command;   // the sanitizer build checks that the list is freed
    EXPECT_EQ(Calls(), std::vector<std::string>{"kept until the clean-up"});
}

} // namespace
