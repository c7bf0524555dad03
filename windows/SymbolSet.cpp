// SymbolSet.cpp: the glyph table, loading a set out of the resource loader,
// and drawing a glyph.
#include "windows/SymbolSet.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/ResourceLoader.h"
#include "simulation/IniFile.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WIDGET.h"
#include "windows/MapColourTable.h"

namespace symbol_set {

// Keeps one vector glyph per map symbol in memory and draws them as line strokes. LoadSymbolSet
// walks the set table, has CopyBlock fetch the block each row names for the chosen set, and fills
// the glyph slots that SymbolGlyphStrokes and DrawSymbolGlyph read. Two numbers steer this: the
// current set tells whether the slots are loaded, and the stored set remembers the choice after
// the slots are freed. A set must be loaded, directly or through ApplySymbolSet, before anything
// is drawn.
constexpr int32_t R(int32_t entry) { return (SYMBOL_RESOURCE_FILE << 16) + entry; }

// The glyph slots of the set in force; an empty slot is an empty glyph.
std::array<std::vector<int8_t>, SYMBOL_GLYPHS> gGlyphs;
// 0 means no set is loaded. DrawSymbolGlyph draws nothing then, and LoadSymbolSet uses the value
// to skip a set that is already in.
uint8_t gCurrentSet = 0;
uint8_t gStoredSet = 0;   // 0: not set yet, follow the INI file

// The block of resource number as an owned copy; empty when the loader lacks
// it. The presence test comes first, so that a missing block never reaches
// the loader's checked paths.
std::vector<int8_t> CopyBlock(int32_t number)
{
    std::vector<int8_t> copy;
    if (TheResourceLoader == nullptr)
        return copy;
    // The size is asked for before Get, as the copy below needs it and a size of zero or less ends
    // the attempt with nothing to give back.
    const int32_t size = TheResourceLoader->BlockSize(number);
    if (size <= 0)
        return copy;
    const char* block = TheResourceLoader->Get(number);
    if (block == nullptr)
        return copy;
    copy.resize(static_cast<size_t>(size));
    std::memcpy(copy.data(), block, copy.size());
    // Pairs with the Get above and must come after the memcpy, since block belongs to the loader
    // and only the copy is ours to keep.
    TheResourceLoader->Free(number);
    return copy;
}

}  // namespace symbol_set

// Glyph index, then the resource entry of the glyph in set 1 and in set 2.
const SymbolSetRow SymbolSetTable[SYMBOL_GLYPHS + 1] = {
    {0, symbol_set::R(0), symbol_set::R(69)},   {1, symbol_set::R(1), symbol_set::R(70)},   {2, symbol_set::R(2), symbol_set::R(68)},   {3, symbol_set::R(3), symbol_set::R(65)},   {4, symbol_set::R(4), symbol_set::R(66)},
    {5, symbol_set::R(5), symbol_set::R(67)},   {6, symbol_set::R(6), symbol_set::R(71)},   {7, symbol_set::R(39), symbol_set::R(39)},  {8, symbol_set::R(8), symbol_set::R(73)},   {9, symbol_set::R(7), symbol_set::R(72)},
    {10, symbol_set::R(9), symbol_set::R(74)},  {11, symbol_set::R(11), symbol_set::R(76)}, {12, symbol_set::R(10), symbol_set::R(75)}, {13, symbol_set::R(44), symbol_set::R(89)}, {14, symbol_set::R(45), symbol_set::R(82)},
    {15, symbol_set::R(46), symbol_set::R(83)}, {16, symbol_set::R(47), symbol_set::R(84)}, {17, symbol_set::R(48), symbol_set::R(85)}, {18, symbol_set::R(50), symbol_set::R(87)}, {19, symbol_set::R(51), symbol_set::R(88)},
    {20, symbol_set::R(52), symbol_set::R(90)}, {21, symbol_set::R(12), symbol_set::R(57)}, {22, symbol_set::R(13), symbol_set::R(58)}, {23, symbol_set::R(14), symbol_set::R(56)}, {24, symbol_set::R(15), symbol_set::R(53)},
    {25, symbol_set::R(16), symbol_set::R(54)}, {26, symbol_set::R(17), symbol_set::R(55)}, {27, symbol_set::R(18), symbol_set::R(59)}, {28, symbol_set::R(20), symbol_set::R(61)}, {29, symbol_set::R(19), symbol_set::R(60)},
    {30, symbol_set::R(21), symbol_set::R(62)}, {31, symbol_set::R(23), symbol_set::R(64)}, {32, symbol_set::R(22), symbol_set::R(63)}, {33, symbol_set::R(44), symbol_set::R(89)}, {34, symbol_set::R(45), symbol_set::R(82)},
    {35, symbol_set::R(46), symbol_set::R(83)}, {36, symbol_set::R(47), symbol_set::R(84)}, {37, symbol_set::R(48), symbol_set::R(85)}, {38, symbol_set::R(50), symbol_set::R(87)}, {39, symbol_set::R(51), symbol_set::R(88)},
    {40, symbol_set::R(52), symbol_set::R(90)}, {41, symbol_set::R(24), symbol_set::R(69)}, {42, symbol_set::R(25), symbol_set::R(70)}, {43, symbol_set::R(26), symbol_set::R(68)}, {44, symbol_set::R(44), symbol_set::R(89)},
    {45, symbol_set::R(45), symbol_set::R(82)}, {46, symbol_set::R(46), symbol_set::R(83)}, {47, symbol_set::R(47), symbol_set::R(84)}, {48, symbol_set::R(48), symbol_set::R(85)}, {49, symbol_set::R(50), symbol_set::R(87)},
    {50, symbol_set::R(51), symbol_set::R(88)}, {51, symbol_set::R(52), symbol_set::R(90)}, {52, symbol_set::R(24), symbol_set::R(69)}, {53, symbol_set::R(25), symbol_set::R(70)}, {54, symbol_set::R(26), symbol_set::R(68)},
    {55, symbol_set::R(30), symbol_set::R(65)}, {56, symbol_set::R(31), symbol_set::R(66)}, {57, symbol_set::R(32), symbol_set::R(67)}, {58, symbol_set::R(33), symbol_set::R(71)}, {59, symbol_set::R(35), symbol_set::R(78)},
    {60, symbol_set::R(34), symbol_set::R(77)}, {61, symbol_set::R(36), symbol_set::R(79)}, {62, symbol_set::R(38), symbol_set::R(81)}, {63, symbol_set::R(37), symbol_set::R(80)}, {64, symbol_set::R(44), symbol_set::R(89)},
    {65, symbol_set::R(45), symbol_set::R(82)}, {66, symbol_set::R(46), symbol_set::R(83)}, {67, symbol_set::R(47), symbol_set::R(84)}, {68, symbol_set::R(48), symbol_set::R(85)}, {69, symbol_set::R(50), symbol_set::R(87)},
    {70, symbol_set::R(51), symbol_set::R(88)}, {71, symbol_set::R(52), symbol_set::R(90)}, {72, symbol_set::R(41), symbol_set::R(41)}, {73, symbol_set::R(42), symbol_set::R(42)}, {74, symbol_set::R(43), symbol_set::R(43)},
    {75, symbol_set::R(39), symbol_set::R(39)}, {76, symbol_set::R(40), symbol_set::R(40)}, {SYMBOL_TABLE_END, 0, 0},
};

void FreeSymbolSet()
{
    // Swapping with an empty temporary gives the memory back at once; clear() would leave each
    // vector's capacity allocated.
    for (std::vector<int8_t>& glyph : symbol_set::gGlyphs)
        std::vector<int8_t>().swap(glyph);
    // Lets LoadSymbolSet load the same set again, which it would otherwise skip as already in
    // force.
    symbol_set::gCurrentSet = 0;
}

void LoadSymbolSet(uint8_t set)
{
    // Only the two sets exist: any other value would name a column the set
    // table does not have.
    if ((set != 1 && set != 2) || set == symbol_set::gCurrentSet)
        return;
    // Has to run before the new set is recorded, because FreeSymbolSet resets gCurrentSet to 0.
    if (symbol_set::gCurrentSet != 0)
        FreeSymbolSet();
    // The set counts as loaded even if some blocks turn out to be absent. A second call with the
    // same set returns early, so filling such empty glyphs later takes a FreeSymbolSet first.
    symbol_set::gCurrentSet = set;
    symbol_set::gStoredSet = set;
    for (int32_t row = 0; row < SYMBOL_GLYPHS && SymbolSetTable[row].glyph != SYMBOL_TABLE_END; ++row) {
        const SymbolSetRow& entry = SymbolSetTable[row];
        if (entry.glyph < 0 || entry.glyph >= SYMBOL_GLYPHS)
            continue;
        // The slot is chosen by the row's glyph index, not by the row's position. Glyph 9, for
        // example, takes entry 7 in set 1 (131072 + 7 = 131079) and entry 72 in set 2 (131144).
        // Glyphs that name the same block, such as 13 and 33, each hold their own copy.
        symbol_set::gGlyphs[static_cast<size_t>(entry.glyph)] = symbol_set::CopyBlock(set == 1 ? entry.set1 : entry.set2);
    }
}

void ApplySymbolSet(uint8_t set)
{
    // With a set already loaded, 0 is passed on unchanged and LoadSymbolSet ignores it, so the set
    // in force stays.
    if (set == 0 && symbol_set::gCurrentSet == 0)
        set = StoredSymbolSet();
    LoadSymbolSet(set);
}

uint8_t CurrentSymbolSet()
{
    return symbol_set::gCurrentSet;
}

uint8_t StoredSymbolSet()
{
    if (symbol_set::gStoredSet != 0)
        return symbol_set::gStoredSet;
    // The INI value is read at each call and not kept in gStoredSet, so a changed setting is
    // followed until a set is loaded.
    return gIniSettings.symbolSet == 2 ? 2 : 1;
}

void ResetStoredSymbolSet()
{
    // The loaded glyphs and gCurrentSet stay as they are, so drawing goes on with the set in
    // force.
    symbol_set::gStoredSet = 0;
}

const int8_t* SymbolGlyphStrokes(uint16_t glyph, size_t& size)
{
    size = 0;
    if (glyph >= SYMBOL_GLYPHS || symbol_set::gGlyphs[glyph].empty())
        return nullptr;
    size = symbol_set::gGlyphs[glyph].size();
    // The pointer leads into the slot itself and is valid only until the set is freed or another
    // one is loaded.
    return symbol_set::gGlyphs[glyph].data();
}

int32_t SymbolGlyphColourEntry(uint16_t glyph)
{
    if (glyph <= 20)
        return 7;
    if (glyph <= 40)
        return 6;
    if (glyph <= 71)
        return 8;
    return 6;
}

void DrawSymbolGlyph(const UI_WIDGET& object, uint16_t glyph, XYPoint anchor, int32_t size)
{
    UI_SCREEN* const screen = UI_WIDGET::screen;
    if (symbol_set::gCurrentSet == 0 || glyph >= SYMBOL_GLYPHS || screen == nullptr)
        return;
    const std::vector<int8_t>& strokes = symbol_set::gGlyphs[glyph];
    // The scale is in quarters: 6, 4 or 3 of them per stroke unit.
    const int32_t scale = size == 3 ? 6 : size == 2 ? 4 : 3;
    const UI_COLOUR_ENTRY* const colours = &MapColourTable[static_cast<size_t>(SymbolGlyphColourEntry(glyph))];
    int32_t x = anchor.x;
    int32_t y = anchor.y;
    bool penDown = true;
    // An odd last byte is no pair and is passed over.
    for (size_t i = 0; i + 1 < strokes.size(); i += 2) {
        const int32_t dx = strokes[i];
        const int32_t dy = strokes[i + 1];
        // Tested before any scaling, so a dx of -128 is never a move; the furthest move to the
        // left is -127.
        if (dx == GLYPH_PEN) {
            if (dy == GLYPH_END)
                break;
            penDown = !penDown;
            continue;
        }
        // Each move is truncated by itself and the next one starts from the result. An offset of 5
        // gives 30 / 4 = 7 at size 3, and -5 gives -7. At scale 3 two moves of 1 give 0 + 0, while
        // a single move of 2 gives 1, so splitting or joining strokes can alter the shape.
        const int32_t newX = x + dx * scale / 4;   // integer division truncates toward zero
        const int32_t newY = y + dy * scale / 4;
        if (penDown)
            screen->DrawLine(object.screenNumber, x, y, newX, newY, colours, 1, 0, &object.clipRect);
        // The position advances with the pen lifted too, which is how a glyph gets separate lines.
        x = newX;
        y = newY;
    }
}
