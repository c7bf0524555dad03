// CursorInfo.cpp: the information text of a clicked map point.
#include "bridge/CursorInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "world/Nav2Game.h"
#include "world/gam2anim.h"

namespace cursor_info {

// Turns a clicked map point into a short text and posts it to the message log. ReportCursorInfo
// converts the click to latitude and longitude, has FormatCursorInfo measure it from gLastPoint,
// then stores it as the new gLastPoint, so range and bearing run from click to click. NO_POINT in
// both coordinates means no click is remembered; ResetCursorInfo restores that state.
constexpr int32_t NO_POINT = 0x7FFFFFFF;
// Light codes of gam2anim::GetLightAt.
constexpr uint8_t LIGHT_DAY = 1;
constexpr uint8_t LIGHT_TWILIGHT = 4;

LatLonPoint gLastPoint{NO_POINT, NO_POINT};

// Appends to the text, cutting what does not fit.
void Append(char* out, size_t size, size_t& used, const char* text)
{
    // Needs a size of at least 1 and used at most size - 1, or the unsigned subtraction wraps; one
    // byte is kept for the zero.
    const size_t room = size - 1 - used;
    const size_t length = std::min(std::strlen(text), room);
    std::memcpy(out + used, text, length);
    used += length;
    out[used] = '\0';
}

}  // namespace cursor_info

namespace game2ui {

void SplitDegrees(int32_t angle, int32_t& degrees, int32_t& minutes)
{
    degrees = angle / ANGLE_PER_DEGREE;
    // The shift counts 4096 units to a minute and rounds down, so an angle of -1 gives 0 degrees,
    // -1 minute.
    minutes = (angle - degrees * ANGLE_PER_DEGREE) >> 12;
    // Rounding down can reach a full -60: a remainder of -241665 shifts to -60, and 0 degrees then
    // become -1 degree, 0 minutes.
    if (minutes == -60) {
        minutes = 0;
        --degrees;
    }
}

void FormatCursorInfo(const LatLonPoint& from, const LatLonPoint& at, char* out, size_t size)
{
    // Append needs at least one byte for its zero.
    if (size == 0)
        return;
    std::memset(out, 0, size);
    size_t used = 0;
    char line[96];
    const NavVector vector = NavMath::Get_Vector(from, at);
    std::snprintf(line, sizeof line, "Range    : %d nm\n", vector.range / RANGE_PER_NM);
    cursor_info::Append(out, size, used, line);
    std::snprintf(line, sizeof line, "Bearing  : %d T\n", vector.bearing / ANGLE_PER_DEGREE);
    cursor_info::Append(out, size, used, line);
    // The map value counts tens of metres: 12 prints as 120m.
    const int32_t height = int32_t{Nav2Game::GetAltitudeAt(at)} * 10;
    std::snprintf(line, sizeof line, height >= 0 ? "Altitude : %dm\n" : "Depth    : %dm\n", height);
    cursor_info::Append(out, size, used, line);
    int32_t degrees = 0;
    int32_t minutes = 0;
    SplitDegrees(at.lat, degrees, minutes);
    std::snprintf(line, sizeof line, "Latitude : %d deg, %d min\n", degrees, minutes);
    cursor_info::Append(out, size, used, line);
    SplitDegrees(at.lon, degrees, minutes);
    std::snprintf(line, sizeof line, "Longitude: %d deg, %d min\n", degrees, minutes);
    cursor_info::Append(out, size, used, line);
    cursor_info::Append(out, size, used, "Point in : ");
    cursor_info::Append(out, size, used, Nav2Game::IsLandAt(at) ? "Land," : "Water,");
    if (Nav2Game::IsIce(at))
        cursor_info::Append(out, size, used, "Ice,");
    const uint8_t light = gam2anim::GetLightAt(at);
    // A light code other than 1 or 4 reads as night.
    cursor_info::Append(out, size, used, light == cursor_info::LIGHT_TWILIGHT ? "Twilight\n" : light == cursor_info::LIGHT_DAY ? "Day\n" : "Night\n");
    cursor_info::Append(out, size, used, "---------------\n");
}

void ReportCursorInfo(const XYPoint& point)
{
    const LatLonPoint at = Nav2Game::XYToLatLon(point);
    if (cursor_info::gLastPoint.lat == cursor_info::NO_POINT && cursor_info::gLastPoint.lon == cursor_info::NO_POINT) {
        cursor_info::gLastPoint = at;
        return;
    }
    char text[CURSOR_INFO_SIZE];
    FormatCursorInfo(cursor_info::gLastPoint, at, text, sizeof text);
    PostToMessageLog(text);
    // Moved only after the text is made, which still needs the old point.
    cursor_info::gLastPoint = at;
}

void ResetCursorInfo()
{
    cursor_info::gLastPoint = LatLonPoint{cursor_info::NO_POINT, cursor_info::NO_POINT};
}

}  // namespace game2ui
