// FormationGeometry.cpp: the formation plot's figures: the axis handle's
// radius, the sector test, inverted circles, station boxes, and the pixels
// at a vector from a point.
#include "mapwin/Form_Window.h"

int32_t Form_Window::HandleRadius()
{
    return 0;
}

bool Form_Window::BearingInSector(int32_t /*bearing*/, int32_t /*from*/, int32_t /*to*/)
{
    return false;
}

void Form_Window::DrawXorCircle(XYPoint /*centre*/, int32_t /*range*/) {}

void Form_Window::DrawStationSectors(uint16_t /*unitID*/, uint16_t /*groupID*/, uint16_t /*kind*/) {}

XYPoint Form_Window::PixelAtVector(XYPoint /*point*/, const NavVector& /*vector*/)
{
    return XYPoint();
}

XYPoint Form_Window::LabelPixelAt(XYPoint /*pixel*/, int32_t /*range*/, int32_t /*bearing*/)
{
    return XYPoint();
}
