// NodeXY.h: NodeXY, a path node's or zone corner's map point (xy), the
// projection brought up to date first, as the zoom windows' picks, drags
// and redraws take it.
#pragma once

#include "core/XYPoint.h"
#include "units/PositionNode.h"

// A map point's xy, the projection brought up to date first.
inline XYPoint NodeXY(PositionNode& node)
{
    XYPoint at;
    node.GetXY(at, true);
    return at;
}
