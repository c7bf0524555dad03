// SpeedRequest.h: SpeedRequest, the record the bridge fills for the speed
// dialog (title, current altitude and speed, the band values of its buttons,
// the range texts of its two fields, the unit and where the change is to
// happen) and that the dialog hands to Game2UI1::ApplySpeedDialog when the
// player confirms. Made by Game2UI1::MakeSpeedRequest for the speed dialog
// (windows/SpeedDialog.h), owned by the dialog from then on, deleted by
// ApplySpeedDialog (or by the dialog on Cancel).
#pragma once

#include <cstdint>

#include "units/PositionObject.h"

struct SpeedRequest {
    static constexpr int TITLE_SIZE = 32;
    static constexpr int RANGE_SIZE = 16;
    static constexpr int ALTITUDE_BANDS = 6;
    static constexpr int SPEED_BANDS = 5;

    // "Set Speed For ", "Set Speed/Alt For " or "Set Speed/Depth For " and
    // the unit's name, cut to fit.
    char title[TITLE_SIZE] = {};
    // The unit's altitude (or depth, negative) times 10: the altitude field's
    // value, in metres; the dialog writes the chosen one back here.
    int32_t altitude = 0;
    // The altitude or depth buttons' values (metres); all 0 for a ship.
    int32_t altitudeBands[ALTITUDE_BANDS] = {};
    // The altitude field's limits, "low..high" in the field's units.
    char altitudeRange[RANGE_SIZE] = {};
    // The unit's speed (knots); the dialog writes the chosen one back here.
    uint16_t speed = 0;
    // The speed buttons' values: 0, then the unit's greatest speed of
    // propulsion bands 0 to 3 at its altitude (a band 2 or 3 of 0 takes the
    // band below).
    uint16_t speedBands[SPEED_BANDS] = {};
    // "0.." and the greatest of the speed bands.
    char speedRange[RANGE_SIZE] = {};
    // 'S' ship, 'P' aircraft, 'U' submarine.
    uint32_t kind = 0;
    uint16_t unitID = 0;
    // Where the change is to happen: a copy of the path point's position
    // (the unit's path may change while the dialog is open); none for now.
    bool atPoint = false;
    PositionObject point;
};
