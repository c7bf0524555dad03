// CursorInfo.h: game2ui::ReportCursorInfo, the information text of a
// clicked map point, posted to the message log: range and bearing from the
// point reported before, height or depth, latitude, longitude, and land,
// ice and light at the point.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/LatLonPoint.h"
#include "core/XYPoint.h"

namespace game2ui {

// Bytes of the text, with its zero.
constexpr size_t CURSOR_INFO_SIZE = 256;

// The first report after start only remembers the point; every later one
// posts the text and remembers the point.
void ReportCursorInfo(const XYPoint& point);

// Forgets the point reported before, as at start: the next report only
// remembers its point. Pointer tracking switched on starts so.
void ResetCursorInfo();

// Whole degrees (toward zero) and whole minutes (toward minus infinity) of
// an angle, minutes of -60 carried into the degrees.
void SplitDegrees(int32_t angle, int32_t& degrees, int32_t& minutes);

// The text for a point, given the point before (what ReportCursorInfo posts).
void FormatCursorInfo(const LatLonPoint& from, const LatLonPoint& at, char* out, size_t size);

}  // namespace game2ui
