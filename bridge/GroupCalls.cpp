// GroupCalls.cpp: installing the group bridge into the layers below it.
#include "bridge/GroupCalls.h"

#include "bridge/ServicePlacement.h"
#include "bridge/gam2grp.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/Intercept.h"
#include "engagement/SideContacts.h"
#include "missions/MissionsCalls.h"
#include "units/GroupBridge.h"
#include "units/StationBridge.h"
#include "units/UnitBridge.h"
#include "units/UnitsCalls.h"

namespace {

// The missions join with the value 0 only: no station information.
void JoinForMissions(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t)
{
    gam2grp::JoinUnits(firstUnitID, secondUnitID, nullptr);
}

}  // namespace

bool CollectSideRecordContacts(uint16_t entryKey, std::vector<ThreatContact>& out)
{
    const SideContacts* const record = gam2arena::FindSide(entryKey);
    if (record == nullptr)
        return false;
    for (const Contact* c = record->contacts.First(); c != nullptr; c = c->GetNext()) {
        ThreatContact t;
        t.contactID = c->GetKey();
        c->GetPosition(t.position);
        t.typeFlags = c->GetTypeFlags();
        t.threat = c->threat[0];
        t.sideID = c->sideId;
        t.sideKnown = c->sideId != 0;
        t.hasArea = c->GetArea() != nullptr;
        out.push_back(t);
    }
    return true;
}

namespace {

// Installs this file's answers behind the seams, or takes them away.
void PlaceGroupCalls(bool installing)
{
    MissionsCalls missions = MissionsCallsSeam().Get();
    missions.joinGroup = Placed(installing, &JoinForMissions);
    MissionsCallsSeam().Set(missions);
    UnitsCalls units = UnitsCallsSeam().Get();
    units.detachFromGroup = Placed(installing, &gam2grp::DetachMember);
    units.collectContacts = Placed(installing, &CollectSideRecordContacts);
    units.computeIntercept = Placed(installing, &ComputeIntercept);
    UnitsCallsSeam().Set(units);
}

}  // namespace

void InstallGroupCalls()
{
    PlaceGroupCalls(true);
}

void UninstallGroupCalls()
{
    PlaceGroupCalls(false);
}
