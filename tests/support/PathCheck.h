// PathCheck.h: the bridge's own path and zone calls (Game2UI_calls::
// SetUnitPath, BuildNavPath, SetThreatPoly) working for a window test, so
// that it reads what became of a unit's path or a side's zones: the
// Navigator as gNavigator, the executive officer's navigation help off and
// the bridge's unit path and zone calls installed, while it lives. The test
// brings the map (its own, or the sea map of 10N-12N, 20E-22E, 100 m deep,
// with withSea), the arena with its sides and the units; a path is accepted
// when its points lie at sea on that map and its legs cross no zone of the
// unit's side whose type meets the unit's threat mask.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/BridgeFills.h"
#include "core/Event.h"
#include "core/gam2arena.h"
#include "simulation/IniFile.h"
#include "world/MapTestSupport.h"
#include "world/Navigator.h"

class PathCheck {
public:
    explicit PathCheck(bool withSea = false)
    {
        if (withSea) {
            EXPECT_TRUE(sea_.Install());
        }
        previousNavigator_ = gNavigator;
        gNavigator = &navigator_;
        previousAssistance_ = gIniSettings.executiveOfficerAssistance;
        gIniSettings.executiveOfficerAssistance = 0;
        InstallUnitPathCalls();
    }
    ~PathCheck()
    {
        UninstallUnitPathCalls();
        gIniSettings.executiveOfficerAssistance = previousAssistance_;
        gNavigator = previousNavigator_;
    }
    PathCheck(const PathCheck&) = delete;
    PathCheck& operator=(const PathCheck&) = delete;

    // The events of the code queued for the unit: the mission-unit notice
    // a path handed over posts (EventCode::MISSION_UNIT), the planning of a
    // refused one (EventCode::PROCESS_UNIT_PATH).
    static int Queued(uint16_t unitID, uint8_t code)
    {
        int n = 0;
        for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, code); e != nullptr;
             e = gam2arena::FindUnitEvent(unitID, e, code))
            ++n;
        return n;
    }

private:
    maptest::InstalledSeaMap sea_;
    Navigator navigator_;
    Navigator* previousNavigator_ = nullptr;
    uint16_t previousAssistance_ = 0;
};
