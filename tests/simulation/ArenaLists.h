// ArenaLists.h: ArenaLists, an arena state with its unit list and its list
// of side entries installed for a test, and put back as they were after.
#pragma once

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/SideContactsList.h"
#include "units/Unit.h"
#include "units/UnitList.h"

class ArenaLists {
public:
    ArenaLists()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousEntries = SideContactsList::SetArenaList(&entries);
    }
    // The entries and units deleted, then the lists found put back.
    ~ArenaLists()
    {
        DeleteLists();
        SideContactsList::SetArenaList(previousEntries);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    ArenaLists(const ArenaLists&) = delete;
    ArenaLists& operator=(const ArenaLists&) = delete;

    // Deletes every entry, then every unit (each forgetting its groups
    // first); for a user that puts back calls of its own after the deleting.
    void DeleteLists()
    {
        entries.DeleteAll();
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
    }

    ArenaState arena;
    UnitList units;
    SideContactsList entries;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousEntries = nullptr;
};
