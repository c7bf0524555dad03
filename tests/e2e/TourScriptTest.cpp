// TourScriptTest.cpp: the tour file's reader: every step read into its
// fields, remarks and blank lines passed over, and each kind of bad line
// refused with its line number.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/TourScript.h"

namespace {

// Puts the text through the reader as a file called tour.txt, so the messages expected below begin
// with "tour.txt:" and the line number. The steps and the error stay with the caller, who can look
// at what was read before a refusal.
bool Read(const std::string& text, std::vector<TourStep>& steps, std::string& error)
{
    std::istringstream in(text);
    return ReadTourScript(in, "tour.txt", steps, error);
}

TEST(TourScript, ReadsEveryStep)
{
    const std::string text =
        "# the road\n"
        "\n"
        "key F3 alt+F1 ctrl+shift+s KP_Add\n"
        "click 10 20\r\n"
        "  dclick 0 4095\n"
        "drag 1 2 300 400\n"
        "move 5 5\n"
        "type  tour1.sav  \n"
        "run 600\n"
        "shot start\n"
        "shot loaded 0,0,9,9 460,350,639,479\n"
        "check aalog was destroyed by\n"
        "check summary tour1.sav side Osterholm: 1 units lost\n"
        "check save tour1.sav --legs=3 --speed=20\n"
        "check same saved loaded 1,1,2,2\n"
        "check exit\n"
        "start 15\n";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(Read(text, steps, error)) << error;
    // An ASSERT, not an EXPECT: the lines below index up to steps[14], which would run past the
    // end of a shorter vector.
    ASSERT_EQ(steps.size(), 15u);

    EXPECT_EQ(steps[0].action, TourAction::KEY);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].keys, (std::vector<std::string>{"F3", "alt+F1", "ctrl+shift+s", "KP_Add"}));

    EXPECT_EQ(steps[1].action, TourAction::CLICK);
    EXPECT_EQ(steps[1].x, 10);
    EXPECT_EQ(steps[1].y, 20);
    EXPECT_EQ(steps[2].action, TourAction::DCLICK);
    // 4095 is taken here and 4096 is refused in the next test; together they fix the upper limit
    // of a coordinate.
    EXPECT_EQ(steps[2].y, 4095);
    EXPECT_EQ(steps[3].action, TourAction::DRAG);
    EXPECT_EQ(steps[3].x2, 300);
    EXPECT_EQ(steps[3].y2, 400);
    EXPECT_EQ(steps[4].action, TourAction::MOVE);

    EXPECT_EQ(steps[5].action, TourAction::TYPE);
    EXPECT_EQ(steps[5].text, "tour1.sav");   // blanks round it dropped
    EXPECT_EQ(steps[6].action, TourAction::RUN);
    EXPECT_EQ(steps[6].gameSeconds, 600u);
    EXPECT_TRUE(steps[6].waits);

    EXPECT_EQ(steps[7].action, TourAction::SHOT);
    EXPECT_EQ(steps[7].name, "start");
    EXPECT_TRUE(steps[7].masks.empty());
    EXPECT_EQ(steps[8].masks, (std::vector<TourRect>{{0, 0, 9, 9}, {460, 350, 639, 479}}));

    EXPECT_EQ(steps[9].check, TourCheck::AALOG);
    EXPECT_EQ(steps[9].text, "was destroyed by");
    EXPECT_EQ(steps[10].check, TourCheck::SUMMARY);
    EXPECT_EQ(steps[10].file, "tour1.sav");
    // The text to look for is the rest of the line after the file, with its blanks and colon:
    // CheckSummary in TourTest.cpp searches for it as one piece.
    EXPECT_EQ(steps[10].text, "side Osterholm: 1 units lost");
    EXPECT_EQ(steps[11].check, TourCheck::SAVE);
    // Unlike the text of a summary check, what follows the file of check save is split at the
    // blanks, since each piece goes to the checker program as an argument of its own.
    EXPECT_EQ(steps[11].arguments, (std::vector<std::string>{"--legs=3", "--speed=20"}));
    EXPECT_EQ(steps[12].check, TourCheck::SAME);
    EXPECT_EQ(steps[12].name, "saved");
    EXPECT_EQ(steps[12].other, "loaded");
    EXPECT_EQ(steps[12].masks.size(), 1u);
    EXPECT_EQ(steps[13].check, TourCheck::EXIT);
    EXPECT_EQ(steps[13].line, 16);
    // start is a run the tour does not wait for.
    EXPECT_EQ(steps[14].action, TourAction::RUN);
    EXPECT_EQ(steps[14].gameSeconds, 15u);
    EXPECT_FALSE(steps[14].waits);
}

TEST(TourScript, RefusesABadLineWithItsNumber)
{
    // `line` is the bad line alone, without its line end; `error` is a part of the message
    // expected for it, so a row may quote only the beginning.
    struct Row {
        const char* line;
        const char* error;
    };
    // The masks are read as LEFT,TOP,RIGHT,BOTTOM: in 5,5,4,9 the right edge 4 is less than the
    // left edge 5, and 1,2,3,4, has a comma too many. A shot's name becomes a file name in
    // TourTest.cpp, NAME.PCX, so one with a path in it such as ../x is refused.
    const Row rows[] = {
        {"klick 1 2", "no step \"klick\""},
        {"key", "key needs at least one KEY"},
        {"key alt+", "\"alt+\" is no key"},
        {"key meta+F1", "\"meta+F1\" is no key"},
        {"key F1;rm", "\"F1;rm\" is no key"},
        {"click 1", "click needs X Y"},
        {"click 1 2 3", "click needs X Y"},
        {"click -1 2", "click: X and Y are whole pixels"},
        {"dclick 1 4096", "dclick: X and Y are whole pixels"},
        {"move 1.5 2", "move: X and Y are whole pixels"},
        {"drag 1 2 3", "drag needs X1 Y1 X2 Y2"},
        {"drag 1 2 3 x", "drag: the corners are whole pixels"},
        {"type", "type needs a TEXT"},
        {"wait 1", "no step \"wait\""},     // the tour waits for the program, never for a time
        {"run", "run needs S"},
        {"run 1.5", "run: S is whole game seconds"},
        {"run 86401", "run: S is whole game seconds"},
        {"start", "start needs S"},
        {"start -1", "start: S is whole game seconds"},
        {"shot", "shot needs a NAME"},
        {"shot ../x", "shot needs a NAME"},
        {"shot a 1,2,3", "mask \"1,2,3\" is not LEFT,TOP,RIGHT,BOTTOM"},
        {"shot a 5,5,4,9", "mask \"5,5,4,9\""},     // right left of left
        {"shot a 1,2,3,4,", "mask \"1,2,3,4,\""},
        {"check", "check needs what to check"},
        {"check aalog", "check aalog needs the text"},
        {"check summary tour1.sav", "check summary needs a FILE and the text"},
        {"check save", "check save needs a FILE"},
        {"check same a", "check same needs the names of two shots"},
        {"check exit now", "check exit takes nothing more"},
        {"check pixels", "no check \"pixels\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::vector<TourStep> steps;
        std::string error;
        EXPECT_FALSE(Read("# first\nrun 1\n\n" + std::string(row.line) + "\nrun 2\n", steps, error));
        // rfind from position 0 can match only at the very beginning, so this asks whether the
        // message starts with the file and line.
        EXPECT_EQ(error.rfind("tour.txt:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // Only run 1 is kept: the bad line adds no step, and the reader stops there, so run 2
        // after it is not read.
        EXPECT_EQ(steps.size(), 1u);   // the steps before it
    }
}

// A shot is kept and accepted under its name: a name taken twice is refused
// at the second, where two shots of one screen are compared by check same.
TEST(TourScript, RefusesAShotNameTakenTwice)
{
    std::vector<TourStep> steps;
    std::string error;
    // The second shot has a mask and the first has none; the name alone decides.
    EXPECT_FALSE(Read("shot saved\nrun 1\nshot saved 0,0,9,9\n", steps, error));
    EXPECT_EQ(error, "tour.txt:3: shot saved is taken twice");
    // The vector still comes from the refused read, yet shot saved is accepted: names taken in an
    // earlier read do not count in this one.
    EXPECT_TRUE(Read("shot saved\nshot loaded 0,0,9,9\ncheck same saved loaded 0,0,9,9\n", steps, error)) << error;
}

// A chapter plays the steps of the chapters it starts from first, and needs
// the run of the chapter it or the nearest of those comes after.
TEST(TourScript, GathersTheStepsOfAChapter)
{
    // No remarks or blank lines here, so the step at index i is on line i + 1, and the rows below
    // can name steps by their lines.
    const std::string text =
        "chapter start\n"
        "run 0\n"
        "shot start\n"
        "chapter save from start\n"
        "run 15\n"
        "chapter load from start after save\n"
        "run 1\n"
        "chapter air from load\n"
        "run 2\n"
        "run 3\n";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(Read(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[5].action, TourAction::CHAPTER);
    EXPECT_EQ(steps[5].name, "load");
    EXPECT_EQ(steps[5].from, "start");
    EXPECT_EQ(steps[5].after, "save");

    // The steps are told apart by their line numbers, in the order in which they are to be played.
    struct Row {
        const char* chapter;
        std::vector<int32_t> replayLines;
        std::vector<int32_t> ownLines;
        const char* after;
    };
    const Row rows[] = {
        {"start", {}, {2, 3}, ""},
        {"save", {2, 3}, {5}, ""},
        {"load", {2, 3}, {7}, "save"},
        {"air", {2, 3, 7}, {9, 10}, "save"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chapter);
        TourChapterSteps chapter;
        ASSERT_TRUE(ChapterSteps(steps, row.chapter, chapter, error)) << error;
        std::vector<int32_t> replayLines, ownLines;
        for (const TourStep& step : chapter.replay)
            replayLines.push_back(step.line);
        for (const TourStep& step : chapter.own)
            ownLines.push_back(step.line);
        EXPECT_EQ(replayLines, row.replayLines);
        EXPECT_EQ(ownLines, row.ownLines);
        EXPECT_EQ(chapter.after, row.after);
    }
    TourChapterSteps chapter;
    // An unknown chapter is refused by name only, without a file or line, since the name comes
    // from the caller; Tour::Play puts the script's path before it.
    EXPECT_FALSE(ChapterSteps(steps, "exit", chapter, error));
    EXPECT_EQ(error, "no chapter exit");
}

TEST(TourScript, RefusesABadChapterLine)
{
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"chapter a\nrun 1\nchapter\n", "tour.txt:3: chapter needs a NAME"},
        {"chapter a\nrun 1\nchapter b from\n", "tour.txt:3: chapter needs a NAME"},
        {"chapter a\nrun 1\nchapter b to a\n", "tour.txt:3: chapter b: \"to a\" is not from C or after C"},
        {"chapter a\nrun 1\nchapter b from a from a\n", "tour.txt:3: chapter b: \"from a\" is not"},
        {"chapter a\nrun 1\nchapter b from c\n", "tour.txt:3: chapter b: no chapter c before it"},
        {"chapter a\nrun 1\nchapter b after b\n", "tour.txt:3: chapter b: no chapter b before it"},
        {"chapter a\nrun 1\nchapter a\n", "tour.txt:3: chapter a: it comes twice"},
        {"run 1\nchapter a\n", "tour.txt:2: chapter a: a file with chapters begins with one"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<TourStep> steps;
        std::string error;
        EXPECT_FALSE(Read(row.text, steps, error));
        // Here the row holds the beginning of the whole message, line number included, so a right
        // message with a wrong line fails too.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
    }
}

// The modifiers must keep the order in which they are written: PressKey in TourTest.cpp holds them
// down in that order and releases them in reverse.
TEST(TourScript, SplitsAKeyFromItsModifiers)
{
    struct Row {
        const char* key;
        std::vector<std::string> modifiers;
        const char* name;
    };
    // The part after the last plus sign is the key: ctrl+shift+Tab gives ctrl and shift, then Tab.
    // A key without a plus sign leaves the modifiers empty.
    const Row rows[] = {
        {"F1", {}, "F1"},
        {"alt+F1", {"alt"}, "F1"},
        {"ctrl+shift+Tab", {"ctrl", "shift"}, "Tab"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        std::vector<std::string> modifiers;
        std::string name;
        SplitTourKey(row.key, modifiers, name);
        EXPECT_EQ(modifiers, row.modifiers);
        EXPECT_EQ(name, row.name);
    }
}

}  // namespace
