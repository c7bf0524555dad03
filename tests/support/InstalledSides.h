// InstalledSides.h: for its scope, a side manager of the test's own is the
// installed one (InstallSideManagerCalls), so that the missions' lookups of a
// side, the sides and their victory managers and names answer from the sides
// the test adds. The side calls of the unit model and the contact records
// stay as they were; the manager installed before comes back at the end.
#pragma once

#include <cstdint>

#include "engagement/EngagementCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "units/UnitsCalls.h"

class InstalledSides {
public:
    InstalledSides() : previous_(InstalledSideManager()) { Install(&manager); }
    ~InstalledSides() { Install(previous_); }
    InstalledSides(const InstalledSides&) = delete;
    InstalledSides& operator=(const InstalledSides&) = delete;

    // The side joins the manager, which owns it from then on.
    Side& Add(Side* side)
    {
        manager.AddSide(side);
        return *side;
    }
    // No side manager at all while the test wants none; Reinstall undoes it.
    void Uninstall() { Install(nullptr); }
    void Reinstall() { Install(&manager); }

    SideManager manager;

private:
    // Installs m and puts back the unit model's and the contact records'
    // side calls the test started with.
    void Install(SideManager* m)
    {
        const UnitsCalls units = UnitsCallsSeam().Get();
        const EngagementCalls contacts = EngagementCallsSeam().Get();
        InstallSideManagerCalls(m);
        UnitsCallsSeam().Set(units);
        EngagementCallsSeam().Set(contacts);
    }

    SideManager* previous_;
};
