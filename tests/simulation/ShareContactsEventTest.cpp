// ShareContactsEventTest.cpp: the share-contacts event's saved form, copy,
// description, and the maker the missions get.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "missions/MissionCalls.h"
#include "simulation/ShareContactsEvent.h"

namespace {

TEST(ShareContactsEvent, SavedFormRoundTripsAndCutRecordsChangeNothing)
{
    ShareContactsEvent event(0x1234);
    event.SetDueTime(GameTime(0x01020304));
    std::ostringstream out;
    event.Save(out);
    const std::string bytes = out.str();
    EXPECT_EQ(bytes, std::string("\x53\x34\x12\x04\x03\x02\x01", 7));

    ShareContactsEvent back;
    std::istringstream in(bytes.substr(1));   // the list loader reads the code
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetSubject(), 0x1234);
    EXPECT_EQ(back.GetTime().Get(), 0x01020304u);

    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        ShareContactsEvent partial(7);
        partial.SetDueTime(GameTime(9));
        std::istringstream shortIn(bytes.substr(1, cut - 1));
        EXPECT_FALSE(partial.Load(shortIn)) << cut;
        EXPECT_TRUE(shortIn.fail());
        EXPECT_EQ(partial.GetSubject(), 7);
    }
}

TEST(ShareContactsEvent, CopyDescriptionAndMaker)
{
    ShareContactsEvent event(12);
    event.SetDueTime(GameTime(40));
    const std::unique_ptr<Event> copy(event.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TypeCode(), EventCode::SHARE_CONTACTS);
    EXPECT_EQ(copy->GetSubject(), 12);
    EXPECT_EQ(copy->GetTime().Get(), 40u);

    const struct {
        uint16_t size;
        const char* text;
    } rows[] = {
        {64, "Share contacts"},   // was "Delete Unit", the deletion's text, in order lists
        {15, "Share contacts"},
        {7, "Share "},
        {1, ""},
    };
    for (const auto& row : rows) {
        char text[64] = "xxxxxxxxxxxxxxxxxxxx";
        EXPECT_TRUE(event.Describe(text, row.size));
        EXPECT_EQ(std::string(text), row.text) << row.size;
    }

    const MissionCalls previous = SetMissionCalls(MissionCalls());
    EXPECT_EQ(MakeShareContactsEvent(5), nullptr);
    InstallShareContactsEventMaker();
    const std::unique_ptr<Event> made(MakeShareContactsEvent(5));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), 0x53);
    EXPECT_EQ(made->GetSubject(), 5);
    EXPECT_EQ(made->GetTime().Get(), 0u);
    SetMissionCalls(previous);
}

} // namespace
