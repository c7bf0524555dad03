// segmentcrossing.cpp: a merge's outline test, segments from a contact's
// position to each vertex of one area of uncertainty met with every edge of
// another, worked by Geometry::Segment_Intersection for each pair and by a
// SegmentCrossing made once per segment. Both give the same points; the
// figures compare the time per segment and edge.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "core/SegmentCrossing.h"
#include "core/Units.h"

namespace {

constexpr int EDGES = 24;

// A ring of EDGES edges round `centre`, radius in angle units, closed.
std::vector<LatLonPoint> Ring(LatLonPoint centre, int32_t radius)
{
    std::vector<LatLonPoint> ring;
    for (int k = 0; k <= EDGES; ++k) {
        const int step = k % EDGES;
        // A crude polygon: the corners of a star-shaped ring on a square grid.
        const int32_t lat = centre.lat + (step < EDGES / 2 ? radius : -radius) * (step % 6) / 5;
        const int32_t lon = centre.lon + (step % 12 < 6 ? radius : -radius) * (6 - step % 6) / 6;
        ring.emplace_back(lat, lon);
    }
    return ring;
}

struct Walk {
    LatLonPoint from{60 * ANGLE_PER_DEGREE, 2 * ANGLE_PER_DEGREE};
    std::vector<LatLonPoint> outline = Ring(from, 20 * 4096);
    std::vector<LatLonPoint> vertices = Ring({from.lat + 9 * 4096, from.lon + 7 * 4096}, 18 * 4096);
};

void BM_EachPairWhole(benchmark::State& state)
{
    const Walk walk;
    int64_t met = 0;
    for (auto _ : state) {
        for (const LatLonPoint& b : walk.vertices) {
            for (size_t e = 0; e + 1 < walk.outline.size(); ++e)
                met += !Geometry::Segment_Intersection(walk.from, b, walk.outline[e], walk.outline[e + 1]).IsNone();
        }
    }
    benchmark::DoNotOptimize(met);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(walk.vertices.size()) * EDGES);
}
BENCHMARK(BM_EachPairWhole);

void BM_SegmentCrossing(benchmark::State& state)
{
    const Walk walk;
    int64_t met = 0;
    for (auto _ : state) {
        for (const LatLonPoint& b : walk.vertices) {
            const SegmentCrossing crossing(walk.from, b);
            for (size_t e = 0; e + 1 < walk.outline.size(); ++e)
                met += !crossing.With(walk.outline[e], walk.outline[e + 1]).IsNone();
        }
    }
    benchmark::DoNotOptimize(met);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(walk.vertices.size()) * EDGES);
}
BENCHMARK(BM_SegmentCrossing);

}  // namespace
