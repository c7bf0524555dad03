// UnitStatus.h: UnitStatus, the status record that a unit's status panel
// fills and draws: 32 rows of up to 32 characters, each shown under its own
// label (an empty row is not shown), a damage report of up to 133 characters
// that only the status report shows, and the kind-flags word. The window that
// shows it owns it; the unit classes and the status texts fill it.
#pragma once

#include <cstdint>

struct UnitStatus {
    static constexpr int LINE_COUNT = 32;
    static constexpr int LINE_SIZE = 33;            // 32 characters and the zero byte
    static constexpr int DAMAGE_REPORT_SIZE = 134;  // 133 characters and the zero byte

    // The kind-flags word (lineCount): the high bits say what the object is,
    // the low bits belong to the class that filled the record.
    static constexpr uint16_t KIND_GROUP = 0x20;
    static constexpr uint16_t KIND_CONTACT = 0x40;
    static constexpr uint16_t KIND_AIR_BASE = 0x80;
    static constexpr uint16_t KIND_CLEARED = 15;    // what clearing leaves
    // What each class writes there.
    static constexpr uint16_t KIND_WORD_GROUP = 41;       // 0x29
    static constexpr uint16_t KIND_WORD_AIR_GROUP = 9;
    static constexpr uint16_t KIND_WORD_AIR_BASE = 141;   // 0x8D
    static constexpr uint16_t KIND_WORD_WEAPON = 12;
    static constexpr uint16_t KIND_WORD_CONTACT = 77;     // 0x4D
    static constexpr uint16_t KIND_WORD_OTHER = KIND_CLEARED;

    // The rows, by the label each is shown under.
    enum Row {
        ROW_NAME = 0,
        ROW_TYPE = 1,          // a facility's class caption
        ROW_SIDE = 2,
        ROW_CLASS = 3,
        ROW_COURSE = 4,
        ROW_SPEED = 5,         // speed and setting
        ROW_ALTITUDE = 6,
        ROW_DEPTH = 7,
        ROW_DAMAGE = 8,        // damage %
        ROW_SHIP_COUNT = 9,
        ROW_SUB_COUNT = 10,
        ROW_PLANE_COUNT = 11,  // an air group's members
        ROW_DAMAGED_UNITS = 12,
        ROW_NO_SELECTION = 13,
        ROW_FUEL = 14,         // endurance
        ROW_BATTERY = 15,      // a submarine's second time
        ROW_TARGET = 16,
        ROW_ETA = 17,          // a weapon's time to go
        ROW_DETECT_TIME = 18,
        ROW_EMCON = 19,        // emitting or silent
        ROW_INCOMING = 20,
        ROW_MISSION = 21,
        ROW_BDA = 22,
        ROW_RUNWAY = 23,       // largest aircraft size
        ROW_READY_AIRCRAFT = 24,
        ROW_STRENGTH = 25,
        ROW_LOADOUT = 26,
        ROW_SEA_STATE = 27,
        ROW_CLOUDS = 28,
        ROW_PRECIPITATION = 29,
        ROW_ACTIVE_COMM = 30,
        ROW_PASSIVE_COMM = 31,
    };

    char lines[LINE_COUNT][LINE_SIZE] = {};
    char damageReport[DAMAGE_REPORT_SIZE] = {};     // cleared with the lines
    uint16_t lineCount = 0;                         // the kind-flags word; 0: nothing to show
};
