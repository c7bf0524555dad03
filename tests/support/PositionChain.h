// PositionChain.h: chains of position nodes for the path and zone tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "units/PositionNode.h"

// A new chain of nodes at the points, in order; answers its first node
// (nullptr for no points).
inline PositionNode* PositionChain(const std::vector<LatLonPoint>& points)
{
    PositionNode* first = nullptr;
    PositionNode* last = nullptr;
    for (const LatLonPoint& point : points) {
        auto* node = new PositionNode(point);
        if (first == nullptr)
            first = node;
        else
            last->InsertChainAfter(node);
        last = node;
    }
    return first;
}

// A new chain at the latitudes given, on longitude 0.
inline PositionNode* ChainAtLatitudes(std::initializer_list<int32_t> lats)
{
    std::vector<LatLonPoint> points;
    for (const int32_t lat : lats)
        points.push_back(LatLonPoint{lat, 0});
    return PositionChain(points);
}
