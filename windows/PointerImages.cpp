// PointerImages.cpp: the pixels of the mouse pointers, drawn as character
// grids ('.' transparent colour 14, '#' black 0, 'o' white 15), turned into
// image records the first time one is asked for.
#include "windows/PointerImages.h"

#include <array>
#include <cstring>
#include <vector>

namespace pointer_images {

// One pointer as drawn: its code, hot spot and rows (all of one width).
struct PointerDrawing {
    // The key that FindPointerImage compares with a requested code. It must be unique in the
    // table, since the search stops at the first match and a second drawing with the same code
    // could not be reached.
    int32_t code;
    // The hot spot is counted from 0 at the left column and the top row of the grid, and is copied
    // unchanged into the head of the image record. The text beam's 2, 6 is the middle column of
    // five, in the seventh row of fifteen. The spot may lie on a transparent pixel: the
    // crosshair's 9, 9 is the '.' at the centre of its 19 by 19 grid.
    uint8_t hotX;
    uint8_t hotY;
    // Rows run from the top of the picture down. The entries are string literals, which last as
    // long as the program, so keeping bare pointers to them is enough. The list must hold at least
    // one row, because Records takes the width of the whole image from the first.
    std::vector<const char*> rows;
};

// Gives the table of drawings as a reference to one static vector, so the grids are set up at the
// first call and later calls share them. A new pointer needs just an entry here: Records works out
// its width and height from the rows, and PointerImageCodes then lists its code.
const std::vector<PointerDrawing>& Drawings()
{
    // The order of the entries carries through Records to the list that PointerImageCodes returns;
    // the lookup by code does not depend on it. Some grids end in a blank row or column, which
    // still counts towards the size stored in the record, so trimming one would change the width
    // or height that a reader of the record sees.
    static const std::vector<PointerDrawing> drawings = {
        // normal arrow
        {0x510, 0, 0, {
            "#.........",
            "##........",
            "#o#.......",
            "#oo#......",
            "#ooo#.....",
            "#oooo#....",
            "#ooooo#...",
            "#oooooo#..",
            "#ooooooo#.",
            "#oooooooo#",
            "#oooo#####",
            "#oo#oo#...",
            "#o#.#oo#..",
            "##..#oo#..",
            "#....#oo#.",
            ".....####.",
        }},
        // text beam
        {0x511, 2, 6, {
            "#####",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            ".#o#.",
            "#####",
        }},
        // busy hourglass
        {0x512, 7, 13, {
            "###############",
            "#ooooooooooooo#",
            "###############",
            ".#ooooooooooo#.",
            ".#ooooooooooo#.",
            ".#o#########o#.",
            ".#o#########o#.",
            ".#oo#######oo#.",
            ".#ooo#####ooo#.",
            ".##ooo###ooo##.",
            "..##ooo#ooo##..",
            "...##ooooo##...",
            "....##ooo##....",
            ".....##o##.....",
            ".....##o##.....",
            "....##ooo##....",
            "...##oo#oo##...",
            "..##ooo#ooo##..",
            ".##ooo###ooo##.",
            ".#ooo#####ooo#.",
            ".#oo#######oo#.",
            ".#o#########o#.",
            ".#ooooooooooo#.",
            ".#ooooooooooo#.",
            "###############",
            "#ooooooooooooo#",
            "###############",
        }},
        // crosshair
        {0x513, 9, 9, {
            ".........#.........",
            "........#o#........",
            ".......##o##.......",
            ".....##ooooo##.....",
            "....#ooo#o#ooo#....",
            "...#oo###o###oo#...",
            "...#o#..#o#..#o#...",
            "..#oo#...#...#oo#..",
            ".##o###.....###o##.",
            "#oooooo#...#oooooo#",
            ".##o###.....###o##.",
            "..#oo#...#...#oo#..",
            "...#o#..#o#..#o#...",
            "...#oo###o###oo#...",
            "....#ooo#o#ooo#....",
            ".....##ooooo##.....",
            ".......##o##.......",
            "........#o#........",
            ".........#.........",
        }},
        // size across
        {0x514, 7, 5, {
            "....###..###....",
            "...##o#..#o##...",
            "..##oo#..#oo##..",
            ".##ooo#..#ooo##.",
            "##oooo####oooo##",
            "#oooooooooooooo#",
            "##oooo####oooo##",
            ".##ooo#..#ooo##.",
            "..##oo#..#oo##..",
            "...##o#..#o##...",
            "....###..###....",
            "................",
        }},
        // size up and down
        {0x515, 5, 7, {
            "....###.....",
            "...##o##....",
            "..##ooo##...",
            ".##ooooo##..",
            "##ooooooo##.",
            "#ooooooooo#.",
            "#####o#####.",
            "....#o#.....",
            "....#o#.....",
            "#####o#####.",
            "#ooooooooo#.",
            "##ooooooo##.",
            ".##ooooo##..",
            "..##ooo##...",
            "...##o##....",
            "....###.....",
        }},
        // size falling
        {0x516, 5, 5, {
            "#######.....",
            "#ooooo#.....",
            "#oooo##.....",
            "#ooo##......",
            "#oo#o##.....",
            "#o###o##.###",
            "###.##o###o#",
            ".....##o#oo#",
            "......##ooo#",
            ".....##oooo#",
            ".....#ooooo#",
            ".....#######",
        }},
        // size rising
        {0x517, 5, 5, {
            ".....#######",
            ".....#ooooo#",
            ".....##oooo#",
            "......##ooo#",
            ".....##o#oo#",
            "###.##o###o#",
            "#o###o##.###",
            "#oo#o##.....",
            "#ooo##......",
            "#oooo##.....",
            "#ooooo#.....",
            "#######.....",
        }},
        // move
        {0x518, 5, 5, {
            "....###....",
            "...##o##...",
            "..##ooo##..",
            ".##ooooo##.",
            "##oo#o#oo##",
            "#ooooooooo#",
            "##oo#o#oo##",
            ".##ooooo##.",
            "..##ooo##..",
            "...##o##...",
            "....###....",
        }},
        // zoom magnifier
        {0x530, 7, 8, {
            "...#######......",
            ".###ooooo###....",
            ".#ooooooooo#....",
            "##ooo###ooo##...",
            "#ooo##o##ooo#...",
            "#oo###o###oo#...",
            "#oo#ooooo#oo#...",
            "#oo###o###oo#...",
            "#ooo##o##ooo#...",
            "##ooo###ooo##...",
            ".#oooooooooo##..",
            ".###ooooo#ooo##.",
            "...########ooo##",
            "..........##ooo#",
            "...........##oo#",
            "............####",
        }},
        // up arrow
        {0x531, 7, 0, {
            "......###.......",
            ".....##o##......",
            "....##ooo##.....",
            "...##ooooo##....",
            "..##ooooooo##...",
            ".##ooooooooo##..",
            ".#ooooooooooo#..",
            ".#####ooo#####..",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#####......",
        }},
        // plus
        {0x532, 7, 7, {
            ".....#####......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            "######ooo######.",
            "#ooooooooooooo#.",
            "#ooooooooooooo#.",
            "#ooooooooooooo#.",
            "######ooo######.",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#####......",
            "................",
        }},
        // pencil
        {0x533, 1, 14, {
            "................",
            "............###.",
            "...........##o#.",
            "..........##o##.",
            ".........##o##..",
            "........##o##...",
            ".......##o##....",
            "......##o##.....",
            ".....##o##......",
            "....##o##.......",
            "...##o##........",
            "..##o##.........",
            ".##o##..........",
            "##o##...........",
            "#o##............",
            "###.............",
        }},
        // arrow with plus
        {0x534, 2, 1, {
            ".###............",
            ".#o##...........",
            ".#oo##..........",
            ".#ooo##.........",
            ".#oooo##........",
            ".#ooooo##.......",
            ".#oooooo#.......",
            ".#oooo###.......",
            ".#ooo##....###..",
            ".#o##o##...#o#..",
            ".#####o#...#o#..",
            ".....#o#####o###",
            ".....####ooooooo",
            "........####o###",
            "...........#o#..",
            "...........#o#..",
        }},
        // pointing hand
        {0x535, 5, 0, {
            "....####........",
            "....#oo#........",
            "....#oo#........",
            "....#oo#........",
            "....#oo#........",
            "....#oo####.....",
            "..###oo#oo###...",
            "..#o#oo#oooo##..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..#oooooooooo#..",
            "..############..",
        }},
        // drag
        {0x536, 0, 0, {
            "###.............",
            "#o##............",
            "#oo##...........",
            "#ooo##..........",
            "#oooo###........",
            "#oooooo#........",
            "#oooo###..###...",
            "#oo#o##...#o#...",
            "#o###o#...#o#...",
            "###.###...#o#...",
            "......#####o####",
            "......#ooooooooo",
            "......#####o####",
            "..........#o#...",
            "..........#o#...",
            "..........#o#...",
        }},
        // target
        {0x537, 7, 7, {
            "......#o#.......",
            ".....##o##......",
            "...##ooooo##....",
            "..#ooo#o#ooo#...",
            "..#o###o###o#...",
            ".#oo#..#..#oo#..",
            "##o##.....##o##.",
            "ooooo#...#ooooo#",
            "##o##.....##o##.",
            ".#oo#..#..#oo#..",
            "..#o###o###o#...",
            "..#ooo#o#ooo#...",
            "...##ooooo##....",
            ".....##o##......",
            "......#o#.......",
            ".......#........",
        }},
        // four-way move
        {0x538, 7, 7, {
            "......###.......",
            ".....##o##......",
            "....##ooo##.....",
            "...##ooooo##....",
            "..##ooooooo##...",
            ".##oo##o##oo##..",
            "##ooo##o##ooo##.",
            "#ooooooooooooo#.",
            "##ooo##o##ooo##.",
            ".##oo##o##oo##..",
            "..##ooooooo##...",
            "...##ooooo##....",
            "....##ooo##.....",
            ".....##o##......",
            "......###.......",
            "................",
        }},
        // drop here
        {0x539, 7, 11, {
            ".....#####......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".....#ooo#......",
            ".#####ooo#####..",
            ".#ooooooooooo#..",
            ".##ooooooooo##..",
            "..##ooooooo##...",
            "...##ooooo##....",
            "....##ooo##.....",
            ".....##o##......",
            ".#############..",
            ".#ooooooooooo#..",
            ".#############..",
            "................",
        }},
        // flag
        {0x53a, 2, 14, {
            ".#####..........",
            ".#ooo####.......",
            ".#oooooo####....",
            ".#ooooooooo####.",
            ".#oooooooooooo#.",
            ".#ooooooooo####.",
            ".#ooooooo###....",
            ".#ooooo###......",
            ".#ooo###........",
            ".#oo##..........",
            ".#oo#...........",
            ".#oo#...........",
            ".#oo#...........",
            ".#oo#...........",
            ".#oo#...........",
            ".####...........",
        }},
        // help arrow
        {0x53b, 0, 2, {
            "................",
            "###.............",
            "#o##.....#####..",
            "#oo##...##ooo##.",
            "#ooo##..#oo#oo#.",
            "#oooo##.#####o#.",
            "#ooooo###oo#oo#.",
            "#oooooo###oo###.",
            "#oooo###.##o#...",
            "#oo#o#....#o#...",
            "#o##o##...###...",
            "#####o#...###...",
            "....###...#o#...",
            "..........###...",
            "................",
            "................",
        }},
        // left arrow
        {0x53c, 0, 9, {
            "................",
            "................",
            "................",
            ".....###........",
            "....##o#........",
            "...##oo#........",
            "..##ooo#........",
            ".##oooo#########",
            "##ooooooooooooo#",
            "#oooooooooooooo#",
            "##ooooooooooooo#",
            ".##oooo#########",
            "..##ooo#........",
            "...##oo#........",
            "....##o#........",
            ".....###........",
        }},
        // pending target
        {0x53d, 8, 7, {
            ".......#o#......",
            ".......#o#......",
            ".......#o#......",
            "......#ooo#.....",
            ".....#o#o#o#....",
            "....#o#.#.#o#...",
            ".###o#.....#o###",
            "#ooooo#...#ooooo",
            ".###o#.....#o###",
            "....#o#.#.#o#...",
            ".....#o#o#o#....",
            "......#ooo#.....",
            ".......#o#......",
            ".......#o#......",
            ".......#o#......",
            "........#.......",
        }},
        // not here
        {0x53e, 7, 7, {
            "....#######.....",
            "..###ooooo###...",
            ".##ooooooooo##..",
            ".#oooo###oooo#..",
            "##oooo#####oo##.",
            "#ooo#oo##.#ooo#.",
            "#oo###oo####oo#.",
            "#oo#.##oo###oo#.",
            "#oo##.##oo##oo#.",
            "#ooo#..##ooooo#.",
            "##oo###.##ooo##.",
            ".#oooo###oooo#..",
            ".##ooooooooo##..",
            "..###ooooo###...",
            "....#######.....",
            "................",
        }},
        // point left
        {0x53f, 1, 8, {
            ".......###......",
            "......##o#......",
            ".....##oo#......",
            "....##ooo#......",
            "...##oooo#......",
            "..##ooooo#......",
            ".##oooooo#......",
            "##ooooooo#......",
            "#oooooooo#......",
            "##ooooooo#......",
            ".##oooooo#......",
            "..##ooooo#......",
            "...##oooo#......",
            "....##ooo#......",
            ".....##oo#......",
            "......##o#......",
        }},
    };
    return drawings;
}

// Turns one character of a grid into its colour byte. The arrow's third row, "#o#.......", becomes
// 0, 15, 0 and then seven times 14.
uint8_t ColourOf(char c)
{
    switch (c) {
    case '#':
        return POINTER_BLACK;
    case 'o':
        return POINTER_WHITE;
    // Takes in '.' as well as any character the grids give no meaning to, so a mistyped character
    // leaves a see-through pixel and raises no error.
    default:
        return POINTER_TRANSPARENT;
    }
}

// A finished image beside its code. The code stays outside the bytes because the image record has
// no field for it.
struct Record {
    int32_t code;
    // The four head bytes and the pixels in one unbroken block, whose start FindPointerImage hands
    // out. The normal arrow, 10 wide and 16 high, takes 4 + 160 = 164 bytes; the hourglass, 15 by
    // 27, takes 4 + 405 = 409.
    std::vector<uint8_t> bytes;
};

// Converts the whole table of drawings in one go at the first call and gives the same vector from
// then on. Nothing changes the vector once it is built, and that rule has to hold:
// FindPointerImage gives out pointers into its records, and adding, removing or resizing one later
// could leave those pointers dangling.
const std::vector<Record>& Records()
{
    // The lambda is called on the spot, which lets the vector be filled in a loop and still be
    // const afterwards. As the initialiser of a local static it runs once, even if two threads
    // make the first call together; the second waits until the table is complete.
    static const std::vector<Record> records = [] {
        std::vector<Record> built;
        for (const PointerDrawing& drawing : Drawings()) {
            // The first row sets the width for the whole image. A later row that is longer is cut
            // to this width, and a shorter one is filled up below. front() needs a row to be
            // there, so a drawing with an empty list must not be added.
            const size_t width = std::strlen(drawing.rows.front());
            // One grid string is one pixel line, so the number of strings is the height.
            const size_t height = drawing.rows.size();
            // The inner braces list four separate bytes, the record head in the order hot spot x,
            // hot spot y, width, height. Width and height get one byte each, so a grid must stay
            // within 255 either way; the largest here are 19 wide and 27 high. The casts are
            // needed because a braced list does not accept a size_t that might not fit a byte.
            Record record{drawing.code, {drawing.hotX, drawing.hotY, static_cast<uint8_t>(width),
                                         static_cast<uint8_t>(height)}};
            // Appends the pixels row by row from the top, left to right, so that pixel (x, y)
            // stands at byte 4 + y * width + x. In the normal arrow, (1, 2) is at 4 + 2 * 10 + 1 =
            // 25 and holds 15, the 'o' of "#o#.......". The comparison with the row's own length
            // comes before the character is read, which keeps a short row from being read past its
            // end.
            for (const char* row : drawing.rows)
                for (size_t x = 0; x < width; ++x)
                    // A row drawn short is transparent to the width.
                    record.bytes.push_back(x < std::strlen(row) ? ColourOf(row[x]) : POINTER_TRANSPARENT);
            // Moves the record, so its pixel buffer changes hands without being copied. The local
            // record is not used again in this round of the loop.
            built.push_back(std::move(record));
        }
        return built;
    }();
    // A reference to the static itself: a copy would give the callers pointers into a temporary.
    return records;
}

}  // namespace pointer_images

// Searches the converted table, building it if this is the first request. The bytes belong to the
// table, so the caller must not free them, and they stay valid while the program runs. No length
// is returned: a reader gets it from the head as 4 + width * height. For 0x511 the head reads 2,
// 6, 5, 15, so the record is 4 + 75 = 79 bytes long.
const uint8_t* FindPointerImage(int32_t code)
{
    // The codes leave a gap between 0x518 and 0x530, so each is compared instead of being used as
    // an index. With 25 records a straight search is short.
    for (const pointer_images::Record& record : pointer_images::Records())
        if (record.code == code)
            return record.bytes.data();
    // Reached for a code without a drawing, such as 0x519, so the caller has to test the result
    // before reading the head.
    return nullptr;
}

// Collects the codes into a new vector that belongs to the caller, starting with 0x510 and ending
// with 0x53F. FindPointerImage finds an image for each code in it, because both read the same
// records.
std::vector<int32_t> PointerImageCodes()
{
    std::vector<int32_t> codes;
    for (const pointer_images::Record& record : pointer_images::Records())
        codes.push_back(record.code);
    return codes;
}
