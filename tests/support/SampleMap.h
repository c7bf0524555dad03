// SampleMap.h: the sample sea area of the data set (MAPS/SAMPLE.*) loaded as a
// Map for the benchmarks and the map tests, built by Map::Build with a grid
// that follows the sample's outlines (data/map/sample.json) by a cell rule of
// the caller's; and the pieces of a map section for tests that make one by
// hand.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/LatLonPoint.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "world/Map.h"
#include "world/MapFileWriter.h"

namespace samplemap {

// The section's area: the sample sea area and the outlines' margin round it.
constexpr double NORTH = 77, WEST = -5, SOUTH = 71, EAST = 7;
constexpr int32_t HALF_DEGREE = ANGLE_PER_DEGREE / 2;

inline int32_t Deg(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * ANGLE_PER_DEGREE));
}

inline LatLonPoint At(double lat, double lon)
{
    return LatLonPoint(Deg(lat), Deg(lon));
}

// Even-odd test of a position (degrees) against closed outlines.
inline bool InsideAny(const std::vector<MapOutline>& outlines, double lat, double lon)
{
    return IsInsideOutlines(outlines, At(lat, lon));
}

// For tests that make a map section by hand: a map data file name as the
// section holds it (length with terminator, then the text), and the section
// loaded against the built data set (null, with the reason, on failure).
inline void WriteName(std::ostream& out, const std::string& name)
{
    SaveField(out, static_cast<uint8_t>(name.size() + 1));
    out.write(name.c_str(), static_cast<std::streamsize>(name.size() + 1));
}

inline std::unique_ptr<Map> LoadSection(const std::ostringstream& out, std::string& error)
{
    auto map = std::make_unique<Map>();
    std::istringstream in(out.str(), std::ios::binary);
    if (!map->Create_Map(in, (std::string(TESSARN_DATA_DIR) + "/MAPS/").c_str())) {
        error = "the sample map section did not load (is the sample data built?)";
        return nullptr;
    }
    return map;
}

// The height or depth of a half-degree grid point: whether it lies on land or
// in the ice (by the outlines) and where (angle units).
using CellRule = MapCellRule;

// A rule that makes every grid point open sea 200 units deep.
inline int16_t FlatSea(bool, bool, int32_t, int32_t)
{
    return -200;
}

// The whole sample map (Map::Build over the sample area), every one-degree
// tile listed, the grid made by `rule`, ice pack in cell bit 0; null (with
// the reason) when the data set is missing.
inline std::unique_ptr<Map> LoadSampleMap(std::string& error, CellRule rule)
{
    // The paths are appended to, not added up: g++ 12 at -O2 takes the sum of a
    // temporary and a literal for a copy past the string's end (-Warray-bounds).
    std::string path = TESSARN_SOURCE_DIR;
    path += "/data/map/sample.json";
    std::ifstream description(path);
    MapSource source;
    if (!description.is_open() || !ReadMapSource(description, source, error)) {
        error = "cannot read data/map/sample.json " + error;
        return nullptr;
    }
    MapPlan plan;
    plan.dataName = "SAMPLE";
    plan.north = static_cast<int16_t>(NORTH);
    plan.west = static_cast<int16_t>(WEST);
    plan.south = static_cast<int16_t>(SOUTH);
    plan.east = static_cast<int16_t>(EAST);
    plan.outlines = &source;
    plan.rule = rule;
    plan.icepackMask = 1;
    auto map = std::make_unique<Map>();
    std::string maps = TESSARN_DATA_DIR;
    maps += "/MAPS/";
    if (!map->Build(plan, maps.c_str())) {
        error = "the sample map did not build (is the sample data built?)";
        return nullptr;
    }
    return map;
}

}  // namespace samplemap
