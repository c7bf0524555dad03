// Tests of the message log window: the order and trimming of its lines, the
// cut of an over-long line (in a copy), minimising and restoring, the layout
// record, and a missing icon.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/StreamFields.h"
#include "support/LogWindowWorld.h"
#include "support/ReportCapture.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MessageLogWindow.h"

namespace {

// A string literal of 4000 characters, which lives in read-only memory.
#define TEN_X "xxxxxxxxxx"
// Adjacent literals are joined at compile time, so each step multiplies the one before: 10 times
// 10 gives 100, 10 times 100 gives 1000, and 4 times 1000 gives the 4000.
#define HUNDRED_X TEN_X TEN_X TEN_X TEN_X TEN_X TEN_X TEN_X TEN_X TEN_X TEN_X
#define THOUSAND_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X HUNDRED_X
#define FOUR_THOUSAND_X THOUSAND_X THOUSAND_X THOUSAND_X THOUSAND_X

// The log is created by each test through Open and stays owned by the fixture: a test that deletes
// it earlier must also set log_ to null, or TearDown deletes it a second time.
class MessageLog : public ::testing::Test {
protected:
    // Called by the test rather than by a SetUp, so that a test can put another window on the
    // desktop first. It overwrites log_, so an earlier log has to be removed and deleted before a
    // second call.
    MessageLogWindow* Open()
    {
        log_ = new MessageLogWindow(&world_.display);
        world_.desktop.Add(log_);
        return log_;
    }
    void TearDown() override
    {
        // The log leaves the desktop before it is deleted, so that the desktop keeps no pointer to
        // freed memory. world_, which holds the desktop and the display, is destroyed only after
        // this has run.
        if (log_ != nullptr) {
            world_.desktop.Remove(log_);
            delete log_;
        }
    }

    // The display line n of the text field, as its line object shows it.
    std::string Shown(int32_t n) const
    {
        UI_NODE* node = log_->Field()->head;
        while (n-- > 0 && node != nullptr)
            node = node->next;
        if (node == nullptr)
            return "<none>";
        const auto* line = static_cast<UI_STRING_FIELD*>(node);
        // Built from the stored length, so the result does not depend on a zero byte standing
        // after the line.
        return std::string(line->text, static_cast<size_t>(line->length));
    }

    // Hands the command straight to the log's Event, without the manager's queue, so its effect
    // can be checked as soon as this returns.
    void Send(int32_t type)
    {
        UI_MESSAGE command(type);
        command.pointer = log_;
        log_->Event(&command);
    }

    LogWindowWorld world_;
    MessageLogWindow* log_ = nullptr;
};

TEST_F(MessageLog, IsTheLogWindowAtTheBottomOfTheScreen)
{
    Open();
    EXPECT_EQ(log_->windowType, WINDOW_MESSAGE_LOG);
    EXPECT_EQ(log_->givenRect.left, 0);
    EXPECT_EQ(log_->givenRect.right, 639);
    EXPECT_EQ(log_->givenRect.bottom, 479);
    EXPECT_EQ(log_->givenRect.top, 480 - 6 * 14);
    EXPECT_EQ(log_->restoreRegion.top, log_->givenRect.top);   // FinishWindowSetup
    ASSERT_NE(log_->Icon(), nullptr);
    EXPECT_TRUE(log_->Icon()->HasPicture());
    EXPECT_EQ(log_->icon, log_->Icon());
    EXPECT_STREQ(log_->Icon()->text, LOG_TITLE);   // text 0x7B005F, as the title
    const auto* title = static_cast<const char*>(log_->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, LOG_TITLE);
    EXPECT_STREQ(log_->Text(), "");
}

TEST_F(MessageLog, ShowsTheNewestLineFirst)
{
    Open();
    log_->AddLine("first");
    log_->AddLine("second");
    log_->AddLine("third");
    EXPECT_STREQ(log_->Text(), "third\nsecond\nfirst\n");
    EXPECT_EQ(Shown(0), "third");
    EXPECT_EQ(Shown(1), "second");
}

TEST_F(MessageLog, AddsANewlineOnlyWhereTheLineHasNone)
{
    Open();
    log_->AddLine("ends\n");
    log_->AddLine("");
    log_->AddLine(nullptr);   // nothing at all
    EXPECT_STREQ(log_->Text(), "\nends\n");
}

TEST_F(MessageLog, DropsTheOldestLinesUntilTheNewLineFits)
{
    Open();
    // 99 lines of 40 bytes, then one of 29: 3989 characters, 3990 bytes
    // with the terminator.
    log_->AddLine(std::string(28, 'o').c_str());
    // Each line is 3 digits, 36 dashes and the added newline, 40 bytes; 99 of them and the 29-byte
    // line make 3960 + 29 = 3989. The numbers run from 100 to 198, so the oldest one left can be
    // recognised below.
    for (int i = 0; i < 99; ++i)
        log_->AddLine((std::to_string(100 + i) + std::string(36, '-')).c_str());
    ASSERT_EQ(std::strlen(log_->Text()), 3989u);

    log_->AddLine("twenty characters...");   // 20 characters, 21 bytes with the newline
    const std::string text = log_->Text();
    EXPECT_LE(text.size() + 1, 4000u);
    EXPECT_EQ(text.rfind("twenty characters...\n", 0), 0u);
    // 3989 + 21 + 1 is beyond 4000: the oldest line (29 bytes) made room,
    // and the next oldest now ends the log.
    EXPECT_EQ(text.find(std::string(28, 'o')), std::string::npos);
    EXPECT_EQ(text.size(), 21u + 3989u - 29u);
    EXPECT_EQ(text.substr(text.size() - 40), "100" + std::string(36, '-') + "\n");

    // Lines of 1000 bytes go one by one, oldest first, until it fits.
    log_->Clear();
    for (const char c : {'a', 'b', 'c'})
        log_->AddLine(std::string(999, c).c_str());
    // The new line takes 1501 bytes with its newline. With all three others the total is 3000 +
    // 1501 + 1 = 4502; without the 'a' line it is 3502, which fits, so 'b' and 'c' stay.
    log_->AddLine(std::string(1500, 'd').c_str());
    EXPECT_EQ(std::string(log_->Text()),
              std::string(1500, 'd') + "\n" + std::string(999, 'c') + "\n" + std::string(999, 'b') + "\n");
}

TEST_F(MessageLog, CutsAnOverLongLiteralInACopyAndEmptiesTheLog)
{
    Open();
    log_->AddLine("older");
    const char* literal = FOUR_THOUSAND_X;
    ASSERT_EQ(std::strlen(literal), 4000u);
    log_->AddLine(literal);   // used to write a zero into the literal itself
    EXPECT_EQ(std::strlen(literal), 4000u);
    // 3998 characters, the newline and the terminator fill the 4000 bytes exactly, which leaves no
    // room for "older".
    EXPECT_EQ(std::string(log_->Text()), std::string(3998, 'x') + "\n");

    char buffer[4100];
    std::memset(buffer, 'y', sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    log_->AddLine(buffer);
    EXPECT_EQ(std::strlen(buffer), sizeof buffer - 1);   // the caller's text is left whole
    EXPECT_EQ(std::string(log_->Text()), std::string(3998, 'y') + "\n");
}

TEST_F(MessageLog, ClearEmptiesTheWholeBuffer)
{
    Open();
    log_->AddLine("one");
    log_->Clear();
    EXPECT_STREQ(log_->Text(), "");
    EXPECT_EQ(Shown(0), "");
}

TEST_F(MessageLog, KeepsCollectingWhileMinimisedAndShowsTheLinesOnRestore)
{
    Open();
    log_->AddLine("first line");
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(log_->Minimised());
    EXPECT_EQ(log_->givenRect.left, 10);   // at its icon
    EXPECT_EQ(log_->givenRect.top, 40);
    log_->AddLine("2nd");
    EXPECT_STREQ(log_->Text(), "2nd\nfirst line\n");
    EXPECT_NE(Shown(0), "2nd");   // the field is left alone meanwhile

    Send(UI_CODE_RESTORE);
    ASSERT_FALSE(log_->Minimised());
    EXPECT_EQ(log_->givenRect.top, 480 - 6 * 14);
    EXPECT_EQ(Shown(0), "2nd");
    EXPECT_EQ(Shown(1), "first line");
}

TEST_F(MessageLog, PressingItsIconRestoresIt)
{
    Open();
    log_->AddLine("line");
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(log_->Minimised());
    // A copy, so that press and release use the same point even if the icon moves in between.
    const UI_RECT at = log_->Icon()->screenRect;
    world_.Press(at.left + 5, at.top + 5);
    world_.Release(at.left + 5, at.top + 5);
    world_.Pump();
    EXPECT_FALSE(log_->Minimised());
    EXPECT_EQ(Shown(0), "line");
}

TEST_F(MessageLog, WhileMinimisedPassesWhatItLeavesToTheMainWindow)
{
    auto* mainWindow = new KeyTaker;
    world_.desktop.Add(mainWindow);
    Open();
    Send(UI_CODE_MINIMIZE);
    UI_MESSAGE key = WindowSession::Key(0x1E61);
    // The key is given to the log alone, so the count on mainWindow can rise only if the log
    // passes the key on; the 777 is what the log then returns.
    EXPECT_EQ(log_->Event(&key), 777);
    EXPECT_EQ(mainWindow->keys, 1);
    log_->AddLine("kept");   // minimised, still collecting
    EXPECT_STREQ(log_->Text(), "kept\n");
}

TEST_F(MessageLog, ActivationMakesTheLogTheBookTopic)
{
    Open();
    Send(UI_CODE_DRAW_CURRENT);
    EXPECT_STREQ(GameBookTopic(), LOG_BOOK_TOPIC);
}

TEST_F(MessageLog, EscAsksForTheFrontWindowToClose)
{
    Open();
    UI_MESSAGE waiting = WindowSession::Key(0x1E61);
    // A key is already queued, so that a close request put at the tail would come out second and
    // be noticed.
    world_.manager.Put(&waiting, UI_PUT_AT_TAIL);
    UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
    log_->Event(&esc);
    int32_t closes = 0;
    UI_MESSAGE queued;
    ASSERT_EQ(world_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(queued.type, UI_CODE_CLOSE);   // at the head, before what waits
    // The first message has already been fetched, so the loop counts it before it gets the next.
    // It empties the queue until Get no longer answers 0, and a second close without a window
    // behind the first would make the count 2.
    do
        if (queued.type == UI_CODE_CLOSE && queued.pointer == nullptr)
            ++closes;
    while (world_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0);
    EXPECT_EQ(closes, 1);
}

// Save the log's record, read its type and load the rest into a new window.
TEST_F(MessageLog, RecordComesBackAsSaved)
{
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        Open();
        log_->AddLine("alpha");
        log_->AddLine("beta");
        if (minimised)
            Send(UI_CODE_MINIMIZE);
        SetLayoutScaleFromScreen();
        std::stringstream stream;
        ASSERT_TRUE(log_->Save(stream));
        // Copied by value, because the log they belong to is deleted before the comparison.
        const UI_RECT given = log_->givenRect;
        const UI_RECT restore = log_->restoreRegion;
        world_.desktop.Remove(log_);
        delete log_;
        log_ = nullptr;

        uint16_t type = 0;
        // Save writes the type in front of the record but Load starts after it, so the type has to
        // be read here first.
        LoadField(stream, type);
        EXPECT_EQ(type, WINDOW_MESSAGE_LOG);
        auto* loaded = new MessageLogWindow(&world_.display);
        ASSERT_TRUE(loaded->Load(stream));
        EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());   // the whole record read
        log_ = loaded;
        world_.desktop.Add(log_);
        EXPECT_STREQ(log_->Text(), "beta\nalpha\n");
        EXPECT_EQ(log_->Minimised(), minimised);
        EXPECT_EQ(log_->givenRect.left, given.left);
        EXPECT_EQ(log_->givenRect.top, given.top);
        EXPECT_EQ(log_->restoreRegion.top, restore.top);
        EXPECT_EQ(log_->restoreRegion.right, restore.right);
        if (minimised) {
            Send(UI_CODE_RESTORE);
            EXPECT_EQ(log_->givenRect.top, 480 - 6 * 14);
            EXPECT_EQ(Shown(0), "beta");
        }
        world_.desktop.Remove(log_);
        delete log_;
        log_ = nullptr;
    }
}

// A maximised log is saved with its normal rectangle: it comes back at the
// size it is restored to, not filling the screen unmaximised.
TEST_F(MessageLog, MaximisedRecordKeepsTheNormalRectangle)
{
    Open();
    const UI_RECT normal = log_->givenRect;
    Send(UI_CODE_MAXIMIZE);
    // If maximising changed nothing, the checks below would pass without testing anything, so this
    // stops the test.
    ASSERT_NE(log_->givenRect.top, normal.top);
    SetLayoutScaleFromScreen();
    std::stringstream stream;
    ASSERT_TRUE(log_->Save(stream));
    uint16_t type = 0;
    LoadField(stream, type);
    MessageLogWindow loaded(&world_.display);
    ASSERT_TRUE(loaded.Load(stream));
    EXPECT_FALSE(loaded.Minimised());
    EXPECT_EQ(loaded.givenRect.top, normal.top);
    EXPECT_EQ(loaded.givenRect.bottom, normal.bottom);
    EXPECT_EQ(loaded.givenRect.right, normal.right);
}

TEST_F(MessageLog, RefusesACutOrDamagedRecordAndKeepsItsText)
{
    Open();
    log_->AddLine("kept");
    SetLayoutScaleFromScreen();
    std::stringstream saved;
    ASSERT_TRUE(log_->Save(saved));
    const std::string bytes = saved.str().substr(2);   // after the type

    // Every shorter piece of the record, from no byte up to all but the last, has to be refused.
    // The same log is used throughout, so a Load that changed the text or the state before it had
    // read everything would show here.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::stringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(log_->Load(in));
        EXPECT_STREQ(log_->Text(), "kept\n");
        EXPECT_FALSE(log_->Minimised());
    }

    // Lengths that are no length: below 1, or beyond the stream.
    const size_t lengthAt = 8 + 1 + 8;
    for (const int16_t length : {int16_t{0}, int16_t{-5}, int16_t{30000}}) {
        SCOPED_TRACE(length);
        std::string damaged = bytes;
        // Low byte first: 30000 is 0x7530 and is stored as 0x30, 0x75; -5 becomes 0xFB, 0xFF.
        damaged[lengthAt] = static_cast<char>(length & 0xFF);
        damaged[lengthAt + 1] = static_cast<char>((length >> 8) & 0xFF);
        std::stringstream in(damaged);
        EXPECT_FALSE(log_->Load(in));
        EXPECT_STREQ(log_->Text(), "kept\n");
    }

    std::stringstream bad;
    bad.setstate(std::ios::failbit);
    EXPECT_FALSE(log_->Load(bad));
    EXPECT_FALSE(log_->Save(bad));
}

TEST_F(MessageLog, CutsALoadedTextToTheLogsCapacity)
{
    Open();
    std::stringstream in;
    // A record built by hand as Load expects it, without the type: four 16-bit fields, a byte,
    // four 16-bit fields, the length and the text.
    for (int i = 0; i < 4; ++i)
        SaveField<int16_t>(in, 0);
    SaveField<uint8_t>(in, 0);
    for (int i = 0; i < 4; ++i)
        SaveField<int16_t>(in, 0);
    // The length counts the terminator: 5000 characters and one zero byte.
    SaveField<int16_t>(in, 5001);
    in << std::string(5000, 'z') << '\0';
    in << "after";
    ASSERT_TRUE(log_->Load(in));
    EXPECT_EQ(std::strlen(log_->Text()), 3999u);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "after");   // the stream stands after the record
    log_->AddLine("new");       // still room for lines: the oldest text goes
    // The z's hold no newline and so are one single line. 3999 + 4 + 1 = 4004 is more than 4000,
    // and dropping that line leaves only the new one.
    EXPECT_EQ(std::string(log_->Text()), "new\n");
}

TEST(MessageLogWithoutIcon, SaysSoInItsFirstLineWithoutAWaitingBoxAndMinimisesToAStrip)
{
    LogWindowWorld world(false);
    // In place before the log is constructed, so that an error reported by the constructor would
    // be caught.
    ReportCapture reports;
    auto* log = new MessageLogWindow(&world.display);
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(std::string(log->Text()), std::string(LOG_NO_ICON) + "\n");
    EXPECT_EQ(log->Icon(), nullptr);
    EXPECT_EQ(log->icon, nullptr);
    world.desktop.Add(log);
    log->AddLine("one");

    UI_MESSAGE minimise(UI_CODE_MINIMIZE);
    minimise.pointer = log;
    log->Event(&minimise);
    EXPECT_TRUE(log->Minimised());
    EXPECT_LT(log->givenRect.right - log->givenRect.left, 639);
    log->AddLine("two");

    std::stringstream stream;
    SetLayoutScaleFromScreen();
    // Saved while still minimised: the stream keeps this state although the log is restored and
    // deleted before the record is loaded.
    ASSERT_TRUE(log->Save(stream));
    UI_MESSAGE restore(UI_CODE_RESTORE);
    restore.pointer = log;
    log->Event(&restore);
    EXPECT_FALSE(log->Minimised());
    EXPECT_EQ(std::string(log->Text()), "two\none\n" + std::string(LOG_NO_ICON) + "\n");
    world.desktop.Remove(log);
    delete log;

    uint16_t type = 0;
    LoadField(stream, type);
    auto* loaded = new MessageLogWindow(&world.display);
    ASSERT_TRUE(loaded->Load(stream));
    EXPECT_TRUE(loaded->Minimised());
    // Loaded as minimised, the log still knows where to go back to: 480 - 84 = 396.
    EXPECT_EQ(loaded->restoreRegion.top, 480 - 6 * 14);
    delete loaded;
}

}  // namespace
