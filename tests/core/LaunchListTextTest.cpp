// Tests of the launch-list text record: a loaded text replaces the held one
// whole, length 0 keeps it, a negative or cut record is refused and keeps it,
// a record longer than the text is read to its end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/LaunchListText.h"
#include "core/StreamFields.h"

namespace {

std::string Record(int16_t length, const std::string& text)
{
    std::ostringstream out(std::ios::binary);
    SaveField<int16_t>(out, length);
    out << text;
    return out.str();
}

TEST(LaunchListText, LoadRows)
{
    const std::string held(50, 'h');
    const std::string longText(5000, 'x');
    struct Row {
        const char* what;
        std::string record;
        bool answer;
        std::string text;       // the held text afterwards
        size_t consumed;        // bytes of the record read
    };
    const Row rows[] = {
        {"10 over 50 leaves 10", Record(10, "0123456789") + "after", true, "0123456789", 12},
        {"length 0 keeps the text", Record(0, "") + "after", true, held, 2},
        {"negative length is damage", Record(-1, "abc"), false, held, 2},
        {"cut record", Record(10, "0123"), false, held, 0},
        {"cut length", std::string(1, '\x05'), false, held, 0},
        {"longer than the text: 4095 kept, all read", Record(5000, longText) + "after", true,
         std::string(LaunchListText::TEXT_SIZE - 1, 'x'), 5002},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LaunchListText::Set(held.c_str());
        std::istringstream in(r.record, std::ios::binary);
        EXPECT_EQ(LaunchListText::Load(in), r.answer);
        EXPECT_EQ(std::string(gLaunchListText), r.text);
        EXPECT_EQ(static_cast<bool>(in), r.answer);
        if (r.answer)
            EXPECT_EQ(static_cast<size_t>(in.tellg()), r.consumed);
    }
    LaunchListText::Set("");
}

TEST(LaunchListText, SaveAndSet)
{
    LaunchListText::Set("Blue: two frigates");
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(LaunchListText::Save(out));
    EXPECT_EQ(out.str(), Record(18, "Blue: two frigates"));

    LaunchListText::Set(std::string(5000, 'y').c_str());   // kept to 4095 characters
    EXPECT_EQ(std::string(gLaunchListText).size(), LaunchListText::TEXT_SIZE - 1);
    LaunchListText::Set(nullptr);
    std::ostringstream empty(std::ios::binary);
    EXPECT_TRUE(LaunchListText::Save(empty));
    EXPECT_EQ(empty.str(), std::string(2, '\0'));

    std::ostringstream bad(std::ios::binary);
    bad.setstate(std::ios::badbit);
    EXPECT_FALSE(LaunchListText::Save(bad));
}

} // namespace
