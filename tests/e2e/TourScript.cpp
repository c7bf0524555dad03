// TourScript.cpp: the reader of the tour file.
#include "e2e/TourScript.h"

#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace {

// Window pixels a step may name: wider than any screen the program opens.
constexpr int32_t COORDINATE_MAX = 4095;
// The most game seconds one run may ask for: a game day.
constexpr uint32_t RUN_MAX = 86400;

// These are matched whole and with case, so "Ctrl" is refused. The key error in ReadStep spells
// out the same four words, so a change here has to be made there too.
const char* const MODIFIERS[] = {"alt", "ctrl", "shift", "super"};

// The words of a line, split at blanks.
std::vector<std::string> SplitWords(const std::string& line)
{
    // Extraction with >> skips any run of whitespace, and a carriage return counts as whitespace.
    // A tour file with CRLF line ends therefore yields the same words, and a blank line yields an
    // empty vector.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The line after its first `count` words, leading blanks skipped, trailing
// blanks and a carriage return dropped.
std::string RestAfterWords(const std::string& line, size_t count)
{
    // The raw line is walked, rather than the split words joined again, so that blanks inside the
    // text survive: "type a  b" with count 1 gives "a  b" with both blanks. When the line has
    // fewer than `count` words, `at` stops at the end and the result is empty, which callers may
    // rely on before they have checked the word count.
    size_t at = 0;
    for (size_t word = 0; word < count; ++word) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
    }
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
        ++at;
    size_t end = line.size();
    while (end > at && std::isspace(static_cast<unsigned char>(line[end - 1])))
        --end;
    return line.substr(at, end - at);
}

// A whole decimal number from 0 to `most`, all of the word.
bool ReadWhole(const std::string& word, int64_t most, int64_t& value)
{
    // from_chars skips no blanks and takes no '+', but it does take a minus for a signed type,
    // hence the test against 0. "12x" converts to 12 yet stops before the end and is refused; a
    // number too large for 64 bits comes back as a fault.
    const char* const end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    return fault == std::errc() && stop == end && !word.empty() && value >= 0 && value <= most;
}

bool ReadCoordinate(const std::string& word, int32_t& value)
{
    int64_t read = 0;
    if (!ReadWhole(word, COORDINATE_MAX, read))
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

// LEFT,TOP,RIGHT,BOTTOM, each a coordinate, the second corner not above or
// left of the first.
bool ReadMask(const std::string& word, TourRect& rect)
{
    // For "10,20,30,40" the first three fields end at a comma and the fourth runs to the end of
    // the word. A fifth number is thus caught without a count: in "1,2,3,4,5" the last field is
    // "4,5", which is no whole number. An empty field fails the same way.
    int32_t values[4] = {};
    size_t at = 0;
    for (int32_t index = 0; index < 4; ++index) {
        const size_t comma = index < 3 ? word.find(',', at) : word.size();
        if (comma == std::string::npos || !ReadCoordinate(word.substr(at, comma - at), values[index]))
            return false;
        at = comma + 1;
    }
    rect = {values[0], values[1], values[2], values[3]};
    // Equal edges pass because both corners lie inside the rectangle: "5,5,5,5" masks a single
    // pixel. `rect` is already written when this answers false, so callers must not use it then.
    return rect.right >= rect.left && rect.bottom >= rect.top;
}

// A shot's name becomes a file name: letters, digits, '-' and '_'.
bool IsShotName(const std::string& name)
{
    // The limit of 40 is repeated in the error texts for shot and chapter in ReadStep.
    if (name.empty() || name.size() > 40)
        return false;
    for (const char c : name) {
        // The cast is needed because isalnum is undefined for a negative char, which a byte above
        // 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool IsModifier(const std::string& word)
{
    for (const char* modifier : MODIFIERS) {
        if (word == modifier)
            return true;
    }
    return false;
}

// A key as xdotool names it (letters, digits, '_'), after any modifiers.
bool IsKey(const std::string& key)
{
    std::vector<std::string> modifiers;
    std::string name;
    // "ctrl+shift+s" gives the modifiers ctrl and shift and the name s. A stray plus shows up as
    // an empty part: "+F1" has an empty modifier, "ctrl+" an empty name, and both are refused
    // below. Only the form of the name is tested, not whether such a key exists.
    SplitTourKey(key, modifiers, name);
    for (const std::string& modifier : modifiers) {
        if (!IsModifier(modifier))
            return false;
    }
    if (name.empty())
        return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// Reads the masks of words[first..]; false with the error for a bad one.
bool ReadMasks(const std::vector<std::string>& words, size_t first, std::vector<TourRect>& masks,
               std::string& error)
{
    // With no words from `first` on, the loop does not run and the answer is true, which is what
    // makes masks optional. Masks read before a bad one stay in `masks`.
    for (size_t index = first; index < words.size(); ++index) {
        TourRect rect;
        if (!ReadMask(words[index], rect)) {
            error = "mask \"" + words[index] + "\" is not LEFT,TOP,RIGHT,BOTTOM (pixels, 0 to 4095, "
                    "the second corner not left of or above the first)";
            return false;
        }
        masks.push_back(rect);
    }
    return true;
}

// Reads the check of `words` (words[0] is "check") into `step`.
bool ReadCheck(const std::vector<std::string>& words, const std::string& line, TourStep& step, std::string& error)
{
    if (words.size() < 2) {
        error = "check needs what to check: aalog, summary, save, same or exit";
        return false;
    }
    const std::string& kind = words[1];
    if (kind == "aalog") {
        step.check = TourCheck::AALOG;
        step.text = RestAfterWords(line, 2);
        if (step.text.empty()) {
            error = "check aalog needs the text a line holds";
            return false;
        }
        return true;
    }
    if (kind == "summary") {
        step.check = TourCheck::SUMMARY;
        // Three words are skipped here: check, summary and the FILE. On a shorter line this gives
        // "", so it may come before the count is tested; four words or more guarantee a text that
        // is not empty.
        step.text = RestAfterWords(line, 3);
        if (words.size() < 4) {
            error = "check summary needs a FILE and the text a line holds";
            return false;
        }
        step.file = words[2];
        return true;
    }
    if (kind == "save") {
        step.check = TourCheck::SAVE;
        if (words.size() < 3) {
            error = "check save needs a FILE";
            return false;
        }
        step.file = words[2];
        // The test above guarantees at least three words, so begin() + 3 is at most end() and a
        // check without ARGs gets an empty list. The ARGs are passed on unexamined.
        step.arguments.assign(words.begin() + 3, words.end());
        return true;
    }
    if (kind == "same") {
        step.check = TourCheck::SAME;
        // The count is tested first, as words[2] and words[3] may not exist. Only the form of the
        // names is judged here, not whether shots of those names are taken.
        if (words.size() < 4 || !IsShotName(words[2]) || !IsShotName(words[3])) {
            error = "check same needs the names of two shots";
            return false;
        }
        step.name = words[2];
        step.other = words[3];
        return ReadMasks(words, 4, step.masks, error);
    }
    if (kind == "exit") {
        step.check = TourCheck::EXIT;
        if (words.size() > 2) {
            error = "check exit takes nothing more";
            return false;
        }
        return true;
    }
    error = "no check \"" + kind + "\" (aalog, summary, save, same, exit)";
    return false;
}

// Reads one line that holds a step; false with the error (without the
// place) when it is bad.
bool ReadStep(const std::string& line, TourStep& step, std::string& error)
{
    const std::vector<std::string> words = SplitWords(line);
    // This needs a line with at least one word; ReadTourScript skips blank lines before it calls.
    const std::string& verb = words[0];
    const size_t given = words.size() - 1;
    auto expect = [&](size_t count, const char* form) {
        if (given == count)
            return true;
        error = verb + " needs " + form;
        return false;
    };
    if (verb == "key") {
        step.action = TourAction::KEY;
        if (given == 0) {
            error = "key needs at least one KEY";
            return false;
        }
        for (size_t index = 1; index < words.size(); ++index) {
            if (!IsKey(words[index])) {
                error = "\"" + words[index] + "\" is no key (xdotool's name, modifiers alt, ctrl, shift, super "
                        "joined by '+')";
                return false;
            }
            // The key is kept in one piece with its modifiers; SplitTourKey takes it apart again
            // where that is needed.
            step.keys.push_back(words[index]);
        }
        return true;
    }
    if (verb == "click" || verb == "dclick" || verb == "move") {
        step.action = verb == "click" ? TourAction::CLICK : verb == "dclick" ? TourAction::DCLICK : TourAction::MOVE;
        if (!expect(2, "X Y"))
            return false;
        if (!ReadCoordinate(words[1], step.x) || !ReadCoordinate(words[2], step.y)) {
            error = verb + ": X and Y are whole pixels from 0 to 4095";
            return false;
        }
        return true;
    }
    if (verb == "drag") {
        step.action = TourAction::DRAG;
        if (!expect(4, "X1 Y1 X2 Y2"))
            return false;
        if (!ReadCoordinate(words[1], step.x) || !ReadCoordinate(words[2], step.y) ||
            !ReadCoordinate(words[3], step.x2) || !ReadCoordinate(words[4], step.y2)) {
            error = "drag: the corners are whole pixels from 0 to 4095";
            return false;
        }
        return true;
    }
    if (verb == "type") {
        step.action = TourAction::TYPE;
        step.text = RestAfterWords(line, 1);
        if (step.text.empty()) {
            error = "type needs a TEXT";
            return false;
        }
        return true;
    }
    if (verb == "run" || verb == "start") {
        step.action = TourAction::RUN;
        // Both verbs become a RUN step, and `waits` alone tells them apart.
        step.waits = verb == "run";
        if (!expect(1, "S, whole game seconds"))
            return false;
        int64_t seconds = 0;
        if (!ReadWhole(words[1], RUN_MAX, seconds)) {
            error = verb + ": S is whole game seconds from 0 to 86400";
            return false;
        }
        step.gameSeconds = static_cast<uint32_t>(seconds);
        return true;
    }
    if (verb == "shot") {
        step.action = TourAction::SHOT;
        if (given == 0 || !IsShotName(words[1])) {
            error = "shot needs a NAME (letters, digits, '-', '_'; at most 40)";
            return false;
        }
        step.name = words[1];
        return ReadMasks(words, 2, step.masks, error);
    }
    if (verb == "check") {
        step.action = TourAction::CHECK;
        return ReadCheck(words, line, step, error);
    }
    if (verb == "chapter") {
        step.action = TourAction::CHAPTER;
        // The name plus whole pairs makes an odd count: "chapter B from A" has 3 words after the
        // verb and passes, "chapter B from" has 2 and is refused. The loop below can therefore
        // read its words two at a time.
        if (given == 0 || given % 2 != 1 || !IsShotName(words[1])) {
            error = "chapter needs a NAME (letters, digits, '-', '_'; at most 40), then from C, after C";
            return false;
        }
        step.name = words[1];
        for (size_t index = 2; index + 1 < words.size(); index += 2) {
            // Points at the field the word fills, or at nothing for an unknown word. A field that
            // is already filled means the word was given before, so a third pair is always
            // refused.
            std::string* const chapter =
                words[index] == "from" ? &step.from : words[index] == "after" ? &step.after : nullptr;
            if (chapter == nullptr || !chapter->empty() || !IsShotName(words[index + 1])) {
                error = "chapter " + step.name + ": \"" + words[index] + " " + words[index + 1] +
                        "\" is not from C or after C (each at most once)";
                return false;
            }
            *chapter = words[index + 1];
        }
        return true;
    }
    error = "no step \"" + verb + "\" (key, click, dclick, drag, move, type, run, shot, check, chapter)";
    return false;
}

}  // namespace

void SplitTourKey(const std::string& key, std::vector<std::string>& modifiers, std::string& name)
{
    modifiers.clear();
    size_t at = 0;
    // For "alt+F1" the plus is at 3: "alt" is stored, the search goes on from 4 and finds none,
    // and "F1" is left as the name. Without a plus the whole key is the name. Nothing is validated
    // here; IsKey does that.
    for (size_t plus = key.find('+'); plus != std::string::npos; plus = key.find('+', at)) {
        modifiers.push_back(key.substr(at, plus - at));
        at = plus + 1;
    }
    name = key.substr(at);
}

bool ReadTourScript(std::istream& in, const std::string& fileName, std::vector<TourStep>& steps,
                    std::string& error)
{
    // Counts every line, remarks and blank ones included, so that errors and TourStep::line match
    // what an editor shows.
    int32_t number = 0;
    // Each shot is kept under its name and compared with the reference of
    // that name: a name taken twice would leave the later picture where the
    // earlier one's reference is accepted from.
    std::set<std::string> shotNames;
    // The chapters read so far: "from" and "after" name earlier ones.
    std::set<std::string> chapters;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> words = SplitWords(line);
        // The first character of the first word is tested, so an indented '#' also makes a remark,
        // while one later in a line belongs to its step.
        if (words.empty() || words[0][0] == '#')
            continue;
        TourStep step;
        step.line = number;
        std::string fault;
        if (!ReadStep(line, step, fault)) {
            error = fileName + ":" + std::to_string(number) + ": " + fault;
            return false;
        }
        // One set serves the whole file, so two chapters cannot use the same shot name either.
        if (step.action == TourAction::SHOT && !shotNames.insert(step.name).second) {
            error = fileName + ":" + std::to_string(number) + ": shot " + step.name + " is taken twice";
            return false;
        }
        if (step.action == TourAction::CHAPTER) {
            std::string fault;
            // Steps are appended without clearing `steps`, so a file with chapters also needs the
            // caller to pass an empty vector, or its first chapter line is refused here.
            if (chapters.empty() && !steps.empty())
                fault = "a file with chapters begins with one";
            // This comes before the chapter's own name is inserted, so that "chapter A from A" is
            // refused along with names that only come later. ChapterSteps depends on it: a chapter
            // starting from itself would make its loop endless.
            for (const std::string& earlier : {step.from, step.after}) {
                if (fault.empty() && !earlier.empty() && chapters.count(earlier) == 0)
                    fault = "no chapter " + earlier + " before it";
            }
            if (fault.empty() && !chapters.insert(step.name).second)
                fault = "it comes twice";
            if (!fault.empty()) {
                error = fileName + ":" + std::to_string(number) + ": chapter " + step.name + ": " + fault;
                return false;
            }
        }
        steps.push_back(std::move(step));
    }
    // getline fails alike at the end of the file and on a read error; only bad() tells the second
    // apart, without which a tour cut short would pass as complete.
    if (in.bad()) {
        error = fileName + ": could not be read";
        return false;
    }
    return true;
}

namespace {

// The index of the chapter line of `name` in `steps`; steps.size() when
// there is none.
size_t FindChapter(const std::vector<TourStep>& steps, const std::string& name)
{
    // ReadTourScript refuses a chapter name given twice, so the first match is the only one.
    for (size_t index = 0; index < steps.size(); ++index) {
        if (steps[index].action == TourAction::CHAPTER && steps[index].name == name)
            return index;
    }
    return steps.size();
}

// The steps after the chapter line at `at`, up to the next chapter line.
std::vector<TourStep> StepsOfChapter(const std::vector<TourStep>& steps, size_t at)
{
    std::vector<TourStep> own;
    // A chapter line followed directly by another gives an empty list, and the last chapter runs
    // to the end of the steps.
    for (size_t index = at + 1; index < steps.size() && steps[index].action != TourAction::CHAPTER; ++index)
        own.push_back(steps[index]);
    return own;
}

}  // namespace

bool ChapterSteps(const std::vector<TourStep>& steps, const std::string& name, TourChapterSteps& chapter,
                  std::string& error)
{
    chapter = TourChapterSteps();
    size_t at = FindChapter(steps, name);
    if (at == steps.size()) {
        error = "no chapter " + name;
        return false;
    }
    chapter.own = StepsOfChapter(steps, at);
    chapter.after = steps[at].after;
    // "from" names only earlier chapters: the chain ends.
    for (std::string from = steps[at].from; !from.empty(); from = steps[at].from) {
        // Moving `at` to the earlier chapter also drives the loop, whose next round reads `from`
        // at the new place.
        at = FindChapter(steps, from);
        if (at == steps.size()) {
            error = "no chapter " + from;
            return false;
        }
        // The walk goes from the nearest chapter outwards, so the first "after" met is kept: if C
        // starts from B and B comes after A, C gets A unless it names one itself.
        if (chapter.after.empty())
            chapter.after = steps[at].after;
        std::vector<TourStep> earlier = StepsOfChapter(steps, at);
        // Each chapter found is older than those collected so far, so it goes in front. For C from
        // B from A, `replay` is first B's steps, then A's followed by B's, the order in which they
        // must be played.
        earlier.insert(earlier.end(), chapter.replay.begin(), chapter.replay.end());
        chapter.replay = std::move(earlier);
    }
    return true;
}
