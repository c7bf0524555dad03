// StatusRowLabels.h: the labels of the 32 rows of a status record and of its
// damage report, as the unit status and status report windows show them.
#pragma once

#include <cstdint>

#include "units/UnitStatus.h"

// Row 13 carries the no-selection text under a single blank.
inline constexpr const char* STATUS_ROW_LABELS[UnitStatus::LINE_COUNT] = {
    "Name:",      "Type:",       "Side:",         "Class:",       "Course:",     "Speed:",     "Altitude:",
    "Depth:",     "Damage:",     "Ship Cnt:",     "Sub Cnt:",     "Plane Cnt:",  "Dmgd Units:", " ",
    "Fuel:",      "Battery:",    "Target:",       "ETA:",         "Detect Time:", "EMCON:",    "Inc Msls:",
    "Mission:",   "BDA:",        "Runway:",       "Ready A/C:",   "Strength:",   "Loadout:",   "Sea State:",
    "Clouds:",    "Precip:",     "Act. Comm:",    "Pas. Comm:",
};
inline constexpr const char* STATUS_DAMAGE_LABEL = "Damage Report:";

// Characters of the row labels and of the damage report's label.
constexpr int32_t STATUS_LABEL_CELLS = 15;
constexpr int32_t STATUS_DAMAGE_LABEL_CELLS = 18;
