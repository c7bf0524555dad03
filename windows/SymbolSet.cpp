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

namespace {

constexpr int32_t R(int32_t entry) { return (SYMBOL_RESOURCE_FILE << 16) + entry; }

// The glyph slots of the set in force; an empty slot is an empty glyph.
std::array<std::vector<int8_t>, SYMBOL_GLYPHS> gGlyphs;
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
    const int32_t size = TheResourceLoader->BlockSize(number);
    if (size <= 0)
        return copy;
    const char* block = TheResourceLoader->Get(number);
    if (block == nullptr)
        return copy;
    copy.resize(static_cast<size_t>(size));
    std::memcpy(copy.data(), block, copy.size());
    TheResourceLoader->Free(number);
    return copy;
}

} // namespace

// Glyph index, then the resource entry of the glyph in set 1 and in set 2.
const SymbolSetRow SymbolSetTable[SYMBOL_GLYPHS + 1] = {
    {0, R(0), R(69)},   {1, R(1), R(70)},   {2, R(2), R(68)},   {3, R(3), R(65)},   {4, R(4), R(66)},
    {5, R(5), R(67)},   {6, R(6), R(71)},   {7, R(39), R(39)},  {8, R(8), R(73)},   {9, R(7), R(72)},
    {10, R(9), R(74)},  {11, R(11), R(76)}, {12, R(10), R(75)}, {13, R(44), R(89)}, {14, R(45), R(82)},
    {15, R(46), R(83)}, {16, R(47), R(84)}, {17, R(48), R(85)}, {18, R(50), R(87)}, {19, R(51), R(88)},
    {20, R(52), R(90)}, {21, R(12), R(57)}, {22, R(13), R(58)}, {23, R(14), R(56)}, {24, R(15), R(53)},
    {25, R(16), R(54)}, {26, R(17), R(55)}, {27, R(18), R(59)}, {28, R(20), R(61)}, {29, R(19), R(60)},
    {30, R(21), R(62)}, {31, R(23), R(64)}, {32, R(22), R(63)}, {33, R(44), R(89)}, {34, R(45), R(82)},
    {35, R(46), R(83)}, {36, R(47), R(84)}, {37, R(48), R(85)}, {38, R(50), R(87)}, {39, R(51), R(88)},
    {40, R(52), R(90)}, {41, R(24), R(69)}, {42, R(25), R(70)}, {43, R(26), R(68)}, {44, R(44), R(89)},
    {45, R(45), R(82)}, {46, R(46), R(83)}, {47, R(47), R(84)}, {48, R(48), R(85)}, {49, R(50), R(87)},
    {50, R(51), R(88)}, {51, R(52), R(90)}, {52, R(24), R(69)}, {53, R(25), R(70)}, {54, R(26), R(68)},
    {55, R(30), R(65)}, {56, R(31), R(66)}, {57, R(32), R(67)}, {58, R(33), R(71)}, {59, R(35), R(78)},
    {60, R(34), R(77)}, {61, R(36), R(79)}, {62, R(38), R(81)}, {63, R(37), R(80)}, {64, R(44), R(89)},
    {65, R(45), R(82)}, {66, R(46), R(83)}, {67, R(47), R(84)}, {68, R(48), R(85)}, {69, R(50), R(87)},
    {70, R(51), R(88)}, {71, R(52), R(90)}, {72, R(41), R(41)}, {73, R(42), R(42)}, {74, R(43), R(43)},
    {75, R(39), R(39)}, {76, R(40), R(40)}, {SYMBOL_TABLE_END, 0, 0},
};

void FreeSymbolSet()
{
    for (std::vector<int8_t>& glyph : gGlyphs)
        std::vector<int8_t>().swap(glyph);
    gCurrentSet = 0;
}

void LoadSymbolSet(uint8_t set)
{
    // Only the two sets exist: any other value would name a column the set
    // table does not have.
    if ((set != 1 && set != 2) || set == gCurrentSet)
        return;
    if (gCurrentSet != 0)
        FreeSymbolSet();
    gCurrentSet = set;
    gStoredSet = set;
    for (int32_t row = 0; row < SYMBOL_GLYPHS && SymbolSetTable[row].glyph != SYMBOL_TABLE_END; ++row) {
        const SymbolSetRow& entry = SymbolSetTable[row];
        if (entry.glyph < 0 || entry.glyph >= SYMBOL_GLYPHS)
            continue;
        gGlyphs[static_cast<size_t>(entry.glyph)] = CopyBlock(set == 1 ? entry.set1 : entry.set2);
    }
}

void ApplySymbolSet(uint8_t set)
{
    if (set == 0 && gCurrentSet == 0)
        set = StoredSymbolSet();
    LoadSymbolSet(set);
}

uint8_t CurrentSymbolSet()
{
    return gCurrentSet;
}

uint8_t StoredSymbolSet()
{
    if (gStoredSet != 0)
        return gStoredSet;
    return gIniSettings.symbolSet == 2 ? 2 : 1;
}

void ResetStoredSymbolSet()
{
    gStoredSet = 0;
}

const int8_t* SymbolGlyphStrokes(uint16_t glyph, size_t& size)
{
    size = 0;
    if (glyph >= SYMBOL_GLYPHS || gGlyphs[glyph].empty())
        return nullptr;
    size = gGlyphs[glyph].size();
    return gGlyphs[glyph].data();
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
    if (gCurrentSet == 0 || glyph >= SYMBOL_GLYPHS || screen == nullptr)
        return;
    const std::vector<int8_t>& strokes = gGlyphs[glyph];
    const int32_t scale = size == 3 ? 6 : size == 2 ? 4 : 3;
    const UI_COLOUR_ENTRY* const colours = &MapColourTable[static_cast<size_t>(SymbolGlyphColourEntry(glyph))];
    int32_t x = anchor.x;
    int32_t y = anchor.y;
    bool penDown = true;
    // An odd last byte is no pair and is passed over.
    for (size_t i = 0; i + 1 < strokes.size(); i += 2) {
        const int32_t dx = strokes[i];
        const int32_t dy = strokes[i + 1];
        if (dx == GLYPH_PEN) {
            if (dy == GLYPH_END)
                break;
            penDown = !penDown;
            continue;
        }
        const int32_t newX = x + dx * scale / 4;   // integer division truncates toward zero
        const int32_t newY = y + dy * scale / 4;
        if (penDown)
            screen->DrawLine(object.screenNumber, x, y, newX, newY, colours, 1, 0, &object.clipRect);
        x = newX;
        y = newY;
    }
}
