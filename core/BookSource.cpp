// BookSource.cpp: reading a reference book's source into resource blocks.
#include "core/BookSource.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "core/ResourceWriter.h"

namespace {

// Counted in bytes, and applied alike to page titles, keywords and the words inside links.
constexpr size_t LONGEST_TEXT = 79;
constexpr int32_t HEADER_VALUES = 28;
// A page's number is also the number of its block, and blocks 0 to 3 hold the page table, titles,
// keywords and header.
constexpr uint32_t FIRST_PAGE = 4;
constexpr uint32_t LAST_PAGE = 32767;   // page ids are read back as signed 16-bit values
// Lead bytes of the two kinds of segment. Both lie above 0x7E, so they cannot occur in the
// printable ASCII of page text, and a segment needs no length: it runs to the next lead byte or to
// the closing NUL.
constexpr char LINK = '\xE0';
constexpr char TEXT = '\xEA';

struct Page {
    uint32_t number = 0;
    std::string title;
    std::vector<std::string> lines;
    int32_t line = 0;   // of its @page directive
};

// The word keeps its spelling for the written list, while comparisons go through Lower. The line
// is kept because the page can be looked up only once the whole source is read.
struct Keyword {
    std::string word;
    uint32_t page = 0;
    int32_t line = 0;
};

// The result is a view into the caller's characters and lasts no longer than they do.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The first word of text into word, the trimmed rest into rest.
void Split(std::string_view text, std::string_view& word, std::string_view& rest)
{
    // text is the function's own copy of the view, so a caller may pass one variable as both text
    // and rest, as the @header loop does to eat a line word by word. "12  Sea Life" gives "12" and
    // "Sea Life"; blank text gives two empty views.
    text = Trim(text);
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    word = text.substr(0, end);
    rest = Trim(text.substr(end));
}

// Accepts decimal or 0x hexadecimal with an optional leading minus, and the whole text must be the
// number. value is written only on success. Parsing in 64 bits lets one range check serve the
// 16-bit and 32-bit types used here.
template <typename Number>
bool BookSourceParseNumber(std::string_view text, Number& value)
{
    int base = 10;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes a minus sign itself, so without this test "--5" or "0x-5" would pass as
    // numbers.
    if (text.empty() || text[0] == '-')
        return false;
    int64_t parsed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    // The end test refuses trailing characters such as "12a", and a bare "0x", which is too short
    // for the hexadecimal branch and stops after its 0.
    if (fault != std::errc() || end != text.data() + text.size())
        return false;
    // parsed is not negative here, so negating it cannot overflow. "-1" for an unsigned type then
    // falls below the minimum and is refused.
    if (negative)
        parsed = -parsed;
    if (parsed < static_cast<int64_t>(std::numeric_limits<Number>::min()) ||
        parsed > static_cast<int64_t>(std::numeric_limits<Number>::max()))
        return false;
    value = static_cast<Number>(parsed);
    return true;
}

// Least significant byte first whatever the machine's own order: 0x1234 becomes 34 12 00 00.
void AppendU32(std::string& bytes, uint32_t value)
{
    for (int32_t i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendRecord(std::string& bytes, const std::string& text, uint32_t page)
{
    bytes += text;
    bytes.push_back('\0');
    AppendU32(bytes, page);
}

std::string BookSourceLineError(int32_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// Changes A to Z alone, independent of the locale. Keywords and link words must both pass through
// here, or they would not match.
std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The segments of a page's text. False with error for an unclosed or empty
// link, or a byte that is not printable ASCII.
bool EncodePage(const Page& page, const std::set<std::string>& keywords, std::string& bytes,
                std::string& error)
{
    // Blank lines at either end are dropped.
    size_t first = 0;
    // One past the last line kept. If every line is blank, first meets last and the page is
    // encoded as a lone NUL.
    size_t last = page.lines.size();
    while (first < last && Trim(page.lines[first]).empty())
        ++first;
    while (last > first && Trim(page.lines[last - 1]).empty())
        --last;

    // Both flags live across lines. inText says the open segment is text, so more text needs no
    // new lead byte; afterLink says a link was the last thing written, so one following blank is
    // to be dropped.
    bool inText = false;
    bool afterLink = false;
    for (size_t n = first; n < last; ++n) {
        const std::string& line = page.lines[n];
        const int32_t lineNumber = page.line + 1 + static_cast<int32_t>(n);
        // Runs before any of the line is encoded, so no lead byte or NUL can slip in as text. A
        // tab is below 0x20 and is refused too. The cast matters where char is signed.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                error = BookSourceLineError(lineNumber, "page text must be printable ASCII");
                return false;
            }
        // A line goes on the line before it, after a blank, unless it
        // starts a paragraph (after an empty line), is indented, or is empty.
        std::string text;
        // Lines "The", "sea", "" and "Next" give "The sea", then two line feeds, then "Next": one
        // for the empty line and one for the line after it.
        if (n > first) {
            const bool joined = !line.empty() && !page.lines[n - 1].empty() && line[0] != ' ' && line[0] != '\t';
            // A link already leaves a cell after its word.
            text = joined ? (afterLink ? "" : " ") : "\n";
            // The line break already parts the link from what follows. Left set, the flag would
            // eat the first blank of an indented line.
            afterLink = false;
        }
        size_t i = 0;
        const auto flushText = [&]() {
            if (text.empty())
                return;
            // Joined lines thus share one segment, and a new lead byte appears only at the start
            // of the page or after a link.
            if (!inText)
                bytes.push_back(TEXT);
            bytes += text;
            text.clear();
            inText = true;
        };
        while (i < line.size()) {
            if (line.compare(i, 2, "[[") == 0) {
                // The search stays within this line, so a link cannot run over a line end.
                const size_t close = line.find("]]", i + 2);
                if (close == std::string::npos) {
                    error = BookSourceLineError(lineNumber, "a link without its closing ]]");
                    return false;
                }
                // For "[[Ship]]" at i = 0, close is 6, the word has 6 - 0 - 2 = 4 characters, and
                // reading resumes at 8.
                const std::string word = line.substr(i + 2, close - i - 2);
                if (word.empty() || word.size() > LONGEST_TEXT) {
                    error = BookSourceLineError(lineNumber, "a link word must have 1 to 79 characters");
                    return false;
                }
                // The set holds lower-case words, so a link may differ in case from its keyword;
                // it is written as the page spells it.
                if (keywords.count(Lower(word)) == 0) {
                    error = BookSourceLineError(lineNumber, "link word \"" + word + "\" is not a keyword");
                    return false;
                }
                // Pending text must go out first to keep the order. "See [[Ship]] now" becomes
                // 0xEA "See ", 0xE0 "Ship", 0xEA "now".
                flushText();
                bytes.push_back(LINK);
                bytes += word;
                inText = false;
                afterLink = true;
                i = close + 2;
                continue;
            }
            // Clearing the flag limits this to one blank; a second one is kept as text.
            if (afterLink && line[i] == ' ') {
                afterLink = false;
                ++i;
                continue;
            }
            afterLink = false;
            text.push_back(line[i]);
            ++i;
        }
        flushText();
    }
    bytes.push_back('\0');
    return true;
}

}  // namespace

// Works in two stages: the loop collects pages and keywords, then the links between them are
// checked and the blocks built. Keywords may therefore stand before or after the pages they name.
bool ReadBookSource(std::istream& in, ResourceWriter& writer, std::string& error)
{
    bool haveBook = false;
    bool haveHeader = false;
    uint16_t fileID = 0;
    int32_t header[HEADER_VALUES] = {};
    std::vector<Page> pages;
    std::vector<Keyword> keywords;
    // An index, as pages may move in memory when the vector grows; SIZE_MAX means no page is open.
    size_t current = SIZE_MAX;   // the page whose text lines follow

    std::string line;
    int32_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A UTF-8 byte order mark would otherwise hide the @ or # that starts the first line.
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        // A directive counts only in the first column, so an indented @ inside a page is text.
        if (line.empty() || line[0] != '@') {
            if (current != SIZE_MAX)
                pages[current].lines.push_back(line);
            else if (!Trim(line).empty()) {
                error = BookSourceLineError(lineNumber, "text outside a page");
                return false;
            }
            continue;
        }

        // Both are views into line, which the next getline overwrites; whatever outlives this pass
        // is copied into a string.
        std::string_view directive;
        std::string_view rest;
        Split(line, directive, rest);
        if (directive == "@book") {
            if (haveBook || !BookSourceParseNumber(rest, fileID)) {
                error = BookSourceLineError(lineNumber, haveBook ? "a second @book line" : "@book needs a file id (0 to 65535)");
                return false;
            }
            haveBook = true;
        } else if (directive == "@header") {
            int32_t count = 0;
            std::string_view value;
            while (!rest.empty()) {
                Split(rest, value, rest);
                // The count is tested before the parse, so a 29th value is refused before
                // header[28] could be written.
                if (count == HEADER_VALUES || !BookSourceParseNumber(value, header[count])) {
                    error = BookSourceLineError(lineNumber, "@header needs 28 whole numbers");
                    return false;
                }
                ++count;
            }
            if (haveHeader || count != HEADER_VALUES) {
                error = BookSourceLineError(lineNumber, haveHeader ? "a second @header line" : "@header needs 28 whole numbers");
                return false;
            }
            haveHeader = true;
        } else if (directive == "@page") {
            std::string_view number;
            std::string_view title;
            Split(rest, number, title);
            Page page;
            page.line = lineNumber;
            if (!BookSourceParseNumber(number, page.number) || page.number < FIRST_PAGE || page.number > LAST_PAGE) {
                error = BookSourceLineError(lineNumber, "@page needs a page number from 4 to 32767");
                return false;
            }
            if (title.empty()) {
                error = BookSourceLineError(lineNumber, "page " + std::to_string(page.number) + " has no title");
                return false;
            }
            if (title.size() > LONGEST_TEXT) {
                error = BookSourceLineError(lineNumber, "a title over 79 characters");
                return false;
            }
            // Numbers must be unique because each one keys pageBytes and names a block.
            for (const Page& other : pages)
                if (other.number == page.number) {
                    error = BookSourceLineError(lineNumber, "page " + std::to_string(page.number) + " again");
                    return false;
                }
            page.title = std::string(title);
            pages.push_back(std::move(page));
            current = pages.size() - 1;
        } else if (directive == "@keyword") {
            std::string_view number;
            std::string_view word;
            Split(rest, number, word);
            Keyword keyword;
            keyword.line = lineNumber;
            keyword.word = std::string(word);
            // Numbers 0 to 3 pass here and are caught by the later lookup, as no page can have
            // them.
            if (!BookSourceParseNumber(number, keyword.page) || keyword.page > LAST_PAGE) {
                error = BookSourceLineError(lineNumber, "@keyword needs a page number and a word");
                return false;
            }
            if (word.empty() || word.size() > LONGEST_TEXT) {
                error = BookSourceLineError(lineNumber, "a keyword must have 1 to 79 characters");
                return false;
            }
            // Compared in lower case, since "Ship" and "ship" would be one and the same link
            // target.
            for (const Keyword& other : keywords)
                if (Lower(other.word) == Lower(keyword.word)) {
                    error = BookSourceLineError(lineNumber, "keyword \"" + keyword.word + "\" again");
                    return false;
                }
            keywords.push_back(std::move(keyword));
            // Closes the page, so that after a keyword only blank lines, comments or directives
            // may follow.
            current = SIZE_MAX;
        } else {
            error = BookSourceLineError(lineNumber, "unknown directive " + std::string(directive));
            return false;
        }
    }

    if (!haveBook || !haveHeader) {
        error = BookSourceLineError(lineNumber, haveBook ? "no @header line" : "no @book line");
        return false;
    }
    if (pages.empty()) {
        error = BookSourceLineError(lineNumber, "a book without pages");
        return false;
    }
    std::set<std::string> words;
    for (const Keyword& keyword : keywords) {
        bool found = false;
        for (const Page& page : pages)
            found = found || page.number == keyword.page;
        if (!found) {
            error = BookSourceLineError(keyword.line, "keyword \"" + keyword.word + "\" leads to page " +
                                                std::to_string(keyword.page) + ", which does not exist");
            return false;
        }
        words.insert(Lower(keyword.word));
    }

    std::string table;
    std::string titles;
    std::string keywordList;
    std::string headerBytes;
    // Sorted by number, so page blocks are added in ascending order, while the table and titles
    // keep source order.
    std::map<uint32_t, std::string> pageBytes;
    for (const Page& page : pages) {
        AppendU32(table, page.number);
        AppendRecord(titles, page.title, page.number);
        if (!EncodePage(page, words, pageBytes[page.number], error))
            return false;
    }
    // The book reads an empty keyword list as a missing one and does not open.
    if (keywords.empty()) {
        error = BookSourceLineError(lineNumber, "a book without keywords");
        return false;
    }
    for (const Keyword& keyword : keywords)
        AppendRecord(keywordList, keyword.word, keyword.page);
    // Negative values keep their two's complement bits: -1 is written as FF FF FF FF.
    for (int32_t value : header)
        AppendU32(headerBytes, static_cast<uint32_t>(value));

    // The writer is first touched here, so an error in the source leaves it as it was.
    writer.SetFileID(fileID);
    bool added = writer.AddBlock(0, table) && writer.AddBlock(1, titles) && writer.AddBlock(2, keywordList) &&
                 writer.AddBlock(3, headerBytes);
    // Once a block is refused, the && skips the remaining ones. The cast loses nothing, as page
    // numbers end at 32767.
    for (auto& [number, bytes] : pageBytes)
        added = added && writer.AddBlock(static_cast<uint16_t>(number), std::move(bytes));
    if (!added) {
        error = "the writer already holds blocks of this book";
        return false;
    }
    return true;
}
