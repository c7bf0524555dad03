// SonobuoyDetection.h: the engagement model's listening of a sonobuoy line
// (SonobuoyDetection.cpp), which SonobuoyLine::DetectUnit calls.
#pragma once

class SonobuoyLine;
class Unit;

namespace sonobuoy_detection {
// The line's listening for target: whether it heard it (a heard target's
// contact goes to the line's side).
bool LineDetect(SonobuoyLine& line, Unit& target);
}  // namespace sonobuoy_detection
