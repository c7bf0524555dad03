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

namespace {

constexpr int32_t NO_POINT = 0x7FFFFFFF;
// Light codes of gam2anim::GetLightAt.
constexpr uint8_t LIGHT_DAY = 1;
constexpr uint8_t LIGHT_TWILIGHT = 4;

LatLonPoint gLastPoint{NO_POINT, NO_POINT};

// Appends to the text, cutting what does not fit.
void Append(char* out, size_t size, size_t& used, const char* text)
{
    const size_t room = size - 1 - used;
    const size_t length = std::min(std::strlen(text), room);
    std::memcpy(out + used, text, length);
    used += length;
    out[used] = '\0';
}

}  // namespace

namespace game2ui {

void SplitDegrees(int32_t angle, int32_t& degrees, int32_t& minutes)
{
    degrees = angle / ANGLE_PER_DEGREE;
    minutes = (angle - degrees * ANGLE_PER_DEGREE) >> 12;
    if (minutes == -60) {
        minutes = 0;
        --degrees;
    }
}

void FormatCursorInfo(const LatLonPoint& from, const LatLonPoint& at, char* out, size_t size)
{
    if (size == 0)
        return;
    std::memset(out, 0, size);
    size_t used = 0;
    char line[96];
    const NavVector vector = NavMath::Get_Vector(from, at);
    std::snprintf(line, sizeof line, "Range    : %d nm\n", vector.range / RANGE_PER_NM);
    Append(out, size, used, line);
    std::snprintf(line, sizeof line, "Bearing  : %d T\n", vector.bearing / ANGLE_PER_DEGREE);
    Append(out, size, used, line);
    const int32_t height = int32_t{Nav2Game::GetAltitudeAt(at)} * 10;
    std::snprintf(line, sizeof line, height >= 0 ? "Altitude : %dm\n" : "Depth    : %dm\n", height);
    Append(out, size, used, line);
    int32_t degrees = 0;
    int32_t minutes = 0;
    SplitDegrees(at.lat, degrees, minutes);
    std::snprintf(line, sizeof line, "Latitude : %d deg, %d min\n", degrees, minutes);
    Append(out, size, used, line);
    SplitDegrees(at.lon, degrees, minutes);
    std::snprintf(line, sizeof line, "Longitude: %d deg, %d min\n", degrees, minutes);
    Append(out, size, used, line);
    Append(out, size, used, "Point in : ");
    Append(out, size, used, Nav2Game::IsLandAt(at) ? "Land," : "Water,");
    if (Nav2Game::IsIce(at))
        Append(out, size, used, "Ice,");
    const uint8_t light = gam2anim::GetLightAt(at);
    Append(out, size, used, light == LIGHT_TWILIGHT ? "Twilight\n" : light == LIGHT_DAY ? "Day\n" : "Night\n");
    Append(out, size, used, "---------------\n");
}

void ReportCursorInfo(const XYPoint& point)
{
    const LatLonPoint at = Nav2Game::XYToLatLon(point);
    if (gLastPoint.lat == NO_POINT && gLastPoint.lon == NO_POINT) {
        gLastPoint = at;
        return;
    }
    char text[CURSOR_INFO_SIZE];
    FormatCursorInfo(gLastPoint, at, text, sizeof text);
    PostToMessageLog(text);
    gLastPoint = at;
}

void ResetCursorInfo()
{
    gLastPoint = LatLonPoint{NO_POINT, NO_POINT};
}

}  // namespace game2ui
