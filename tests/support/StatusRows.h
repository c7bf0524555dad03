// StatusRows.h: checks a filled status record row by row (the rows a test
// names hold their texts, every other row is empty) and its damage report,
// with a side name and a mission text that show in their rows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "units/Unit.h"
#include "units/UnitStatus.h"
#include "units/UnitsCalls.h"

// Expects each row of `status` to hold the text `rows` gives it, and every
// row `rows` leaves out to be empty. A row whose text is "*" only has to be
// filled (a value the test does not pin down).
inline void ExpectStatusRows(const UnitStatus& status, const std::map<int, std::string>& rows)
{
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
        const auto found = rows.find(row);
        const std::string shown = status.lines[row];
        if (found == rows.end()) {
            EXPECT_EQ(shown, "") << "row " << row << " should be empty";
        } else if (found->second == "*") {
            EXPECT_NE(shown, "") << "row " << row << " should be filled";
        } else {
            EXPECT_EQ(shown, found->second) << "row " << row;
        }
    }
}

// Expects the damage report of `status` to hold all of `unit`'s conditions,
// as long as they fit its 133 characters, and to be longer than a row can
// hold when `longerThanARow`.
inline void ExpectDamageReport(const UnitStatus& status, const Unit& unit, bool longerThanARow = true)
{
    char all[512] = {};
    unit.GetConditionText(all, sizeof all);
    EXPECT_EQ(std::string(status.damageReport), std::string(all).substr(0, UnitStatus::DAMAGE_REPORT_SIZE - 1));
    if (longerThanARow) {
        EXPECT_GT(std::string(status.damageReport).size(), static_cast<size_t>(UnitStatus::LINE_SIZE - 1));
    }
}

// While it lives, every side is named STATUS_SIDE and every unit is held by a
// mission whose text is STATUS_MISSION; the calls before it come back after.
inline constexpr const char* STATUS_SIDE = "Blue Side";
inline constexpr const char* STATUS_MISSION = "Patrol 2";
class StatusNames {
public:
    StatusNames()
    {
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.getBaseName = [](uint16_t) { return STATUS_SIDE; };
        calls.getUnitMissionInfo = [](uint16_t) { return STATUS_MISSION; };
        previous.emplace(UnitsCallsSeam(), calls);
    }
    StatusNames(const StatusNames&) = delete;
    StatusNames& operator=(const StatusNames&) = delete;

private:
    std::optional<Seam<UnitsCalls>::Override> previous;
};
