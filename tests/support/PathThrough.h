// PathThrough.h: a unit path through given points, for tests that hand a
// unit a known route.
#pragma once

#include <vector>

#include "core/LatLonPoint.h"
#include "units/PositionNode.h"

// The head of a chain of path points through the points, in order (null for
// none); the caller hands it to a unit, which owns it from then on.
inline PositionNode* PathThrough(const std::vector<LatLonPoint>& points)
{
    PositionNode* first = nullptr;
    PositionNode* last = nullptr;
    for (const LatLonPoint& point : points) {
        auto* node = new PositionNode(point);
        if (last != nullptr) {
            last->SetNext(node);
            node->SetPrev(last);
        } else {
            first = node;
        }
        last = node;
    }
    return first;
}
