// OutlineGrid.h: OutlineGrid, a coarse grid over the scenario map recording
// which cells the coast and ice outlines of the map's tiles come near, so that
// a segment over open water is known to meet no outline without testing a
// single edge; and the switch that turns the map's line-of-sight shortcuts
// (this grid and the rectangle rejects of the tiles and outlines) on and off.
// Built by the Map (Map.h) when its tiles load; never saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LatLonPoint.h"
#include "core/LatLonRect.h"
#include "core/Units.h"

class MapTile;

// The map's outline queries skip the grid cells, tiles, outlines and edges
// that a cheap test shows cannot meet a segment, and the land and ice tests
// take their tile's reference cell from a table. On at start; off, every
// edge is tested as it comes and every reference is looked for (the same
// answers, only slower). Answers the setting it replaces.
bool SetOutlineShortcuts(bool on);
bool OutlineShortcutsOn();

// True when the rectangle of segment a-b and `rect` (edges included) share no
// point. Every crossing test of the map (rounded intersection, exact crossing
// count, rectangle crossing) finds its meeting inside both rectangles, so
// such a segment meets nothing in `rect`.
inline bool SegmentBoxMisses(const LatLonRect& rect, const LatLonPoint& a, const LatLonPoint& b)
{
    return (a.lat > b.lat ? a.lat : b.lat) < rect.south || (a.lat < b.lat ? a.lat : b.lat) > rect.north ||
           (a.lon > b.lon ? a.lon : b.lon) < rect.west || (a.lon < b.lon ? a.lon : b.lon) > rect.east;
}

// The same for edge p-q.
inline bool SegmentBoxesMiss(const LatLonPoint& a, const LatLonPoint& b, const LatLonPoint& p,
                             const LatLonPoint& q)
{
    const LatLonRect edge(p.lat > q.lat ? p.lat : q.lat, p.lon < q.lon ? p.lon : q.lon,
                          p.lat < q.lat ? p.lat : q.lat, p.lon > q.lon ? p.lon : q.lon);
    return SegmentBoxMisses(edge, a, b);
}

class OutlineGrid {
public:
    // Finest cell side: 1/4 degree, in angle units; the side doubles until
    // the grid holds at most MAX_CELLS cells (one byte each).
    static constexpr int32_t FINEST_CELL = ANGLE_PER_DEGREE / 4;
    static constexpr int64_t MAX_CELLS = 256 * 1024;
    // Whole degrees the grid reaches beyond the scenario area on every side,
    // so that the land test's walk to its tile's reference point stays inside.
    static constexpr int32_t MARGIN_DEGREES = 2;

    // An empty grid: every segment is "may meet".
    OutlineGrid() = default;

    // Builds the grid over `area` (widened by the margin, aligned to whole
    // degrees) from the coast (bit 1) and ice (bit 4) outlines of the tiles:
    // a cell is marked with a layer's bit when the rectangle of one of the
    // layer's edges (or single points) touches it, edges included. An area
    // across the 180-degree meridian leaves the grid empty.
    void Build(const LatLonRect& area, const MapTile* tiles, uint16_t tileCount);
    void Clear();

    // True when segment a-b (longitude as x, latitude as y, as the outlines
    // store them) lies wholly inside the grid and passes through no cell
    // marked with a layer of `mask` (bits 1 and 4; others ignored): then no
    // edge of those layers meets it, nor comes within the rounding of the
    // segment intersection. False when in doubt.
    bool Misses(const LatLonPoint& a, const LatLonPoint& b, int16_t mask) const;
    // True when the rectangle (angle units, edges included), widened by
    // BOX_SLACK on every side, lies wholly inside the grid and touches no cell
    // marked with a layer of `mask`: then no segment inside the rectangle
    // meets an edge of those layers. False when in doubt (and for a
    // rectangle upside down or back to front). One look at the running sums,
    // whatever the rectangle's size.
    bool BoxMisses(int64_t southEdge, int64_t westEdge, int64_t north, int64_t east, int16_t mask) const;
    // Across-side slack of BoxMisses, in angle units: above the walk's own,
    // so that every cell Misses' walk looks at lies in the widened box.
    static constexpr int64_t BOX_SLACK = 4;

    // The marks of one cell (bits 1 and 4); needs 0 <= row < Rows() and
    // 0 <= column < Columns().
    uint8_t CellMarks(int32_t row, int32_t column) const
    {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
    // Cells marked with a layer of `mask` (bits 1 and 4; a cell with both
    // counts twice under both) among rows row0..row1 and
    // columns column0..column1 (each inside the grid, low <= high), from the
    // running sums.
    int64_t MarkedCells(int32_t row0, int32_t column0, int32_t row1, int32_t column1, int16_t mask) const
    {
        const size_t width = static_cast<size_t>(columns) + 1;
        const MarkSums& a = sums[static_cast<size_t>(row1 + 1) * width + static_cast<size_t>(column1 + 1)];
        const MarkSums& b = sums[static_cast<size_t>(row0) * width + static_cast<size_t>(column1 + 1)];
        const MarkSums& c = sums[static_cast<size_t>(row1 + 1) * width + static_cast<size_t>(column0)];
        const MarkSums& d = sums[static_cast<size_t>(row0) * width + static_cast<size_t>(column0)];
        int64_t total = 0;
        if ((mask & 1) != 0)   // coast
            total += int64_t{a.coast} - b.coast - c.coast + d.coast;
        if ((mask & 4) != 0)   // ice
            total += int64_t{a.ice} - b.ice - c.ice + d.ice;
        return total;
    }
    // The row and column of the cell holding a latitude / longitude (angle
    // units); outside 0..Rows()-1 / 0..Columns()-1 off the grid.
    int64_t RowOfLat(int64_t lat) const { return RowOf(lat); }
    int64_t ColumnOfLon(int64_t lon) const { return ColumnOf(lon); }
    // The south and west edges of the grid, angle units.
    int64_t SouthEdge() const { return south; }
    int64_t WestEdge() const { return west; }

    bool IsEmpty() const { return cells.empty(); }
    // Bytes the cells take.
    size_t MemoryBytes() const { return cells.capacity(); }
    int32_t Rows() const { return rows; }
    int32_t Columns() const { return columns; }
    int32_t CellSide() const { return cellSide; }

private:
    // Adds one over the cells the rectangle touches (edges included) to the
    // difference table `cover` ((rows + 1) x (columns + 1)); off the grid, none.
    void AddRect(std::vector<int64_t>& cover, int64_t north, int64_t west, int64_t south, int64_t east) const;
    int64_t RowOf(int64_t lat) const;
    int64_t ColumnOf(int64_t lon) const;

    std::vector<uint8_t> cells;   // rows x columns, row 0 southmost, column 0 westmost
    // Running sums of the marked cells, (rows + 1) x (columns + 1): entry
    // (r, c) counts the marked cells of rows below r and columns west of c,
    // coast and ice apart.
    struct MarkSums {
        int32_t coast = 0;
        int32_t ice = 0;
    };
    std::vector<MarkSums> sums;
    int64_t south = 0;            // the grid's south-west corner, angle units
    int64_t west = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t cellSide = FINEST_CELL;
};
