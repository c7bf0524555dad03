// UnitsCalls.cpp: the one installed record of the unit model's upward calls,
// and the wrappers of its members that belong to no interface module (those
// of a module are in the file named after it: gam2side.cpp, ui2game.cpp ...).
#include "units/UnitsCalls.h"

// Holds the single table of upward calls in one seam and forwards each wrapper through it. Every
// wrapper fetches the installed table anew, tests its own member and only then calls it, so a
// replaced table takes effect at the next call. With an empty member the wrappers returning a
// value answer false or 0, and the two membership wrappers do nothing.
Seam<UnitsCalls>& UnitsCallsSeam()
{
    // Built on the first call, so code running during static initialisation can already reach it.
    static Seam<UnitsCalls> seam;
    return seam;
}

bool engage::ComputeIntercept(const LatLonPoint& targetPosition, int32_t targetCourse, int32_t targetSpeed,
                              const LatLonPoint& pursuerPosition, int32_t* outCourse, int32_t interceptSpeed,
                              int32_t* outTime, LatLonPoint* outPoint)
{
    // The null test must stay on the left: && then skips the call, leaving outCourse, outTime and
    // outPoint untouched.
    return UnitsCallsSeam().Get().computeIntercept != nullptr &&
           UnitsCallsSeam().Get().computeIntercept(targetPosition, targetCourse, targetSpeed, pursuerPosition, outCourse,
                                   interceptSpeed, outTime, outPoint);
}

bool UnitEntry::CollectContacts(uint16_t entryKey, std::vector<ThreatContact>& out)
{
    return UnitsCallsSeam().Get().collectContacts != nullptr && UnitsCallsSeam().Get().collectContacts(entryKey, out);
}

bool UnitEntry::FindContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out)
{
    return UnitsCallsSeam().Get().findContact != nullptr && UnitsCallsSeam().Get().findContact(entryKey, contactID, out);
}

void UnitEntry::AddMember(uint16_t entryKey, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().entryAddMember != nullptr)
        UnitsCallsSeam().Get().entryAddMember(entryKey, unitID);
}

void UnitEntry::RemoveMember(uint16_t entryKey, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().entryRemoveMember != nullptr)
        UnitsCallsSeam().Get().entryRemoveMember(entryKey, unitID);
}

uint16_t GetLandDestination(const Event& landEvent)
{
    return UnitsCallsSeam().Get().getLandDestination != nullptr ? UnitsCallsSeam().Get().getLandDestination(landEvent) : 0;
}

bool GetMountStatusText(const Mount& mount, char* out, uint16_t size)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (out == nullptr || size == 0)
        return false;
    // Emptied before the member is tested, so a caller that ignores the result still reads a valid
    // text.
    out[0] = '\0';
    if (calls.getMountStatusText == nullptr)
        return false;
    const bool found = calls.getMountStatusText(mount, out, size);
    // Ends the text inside the buffer even if the call filled all size bytes.
    out[size - 1] = '\0';
    return found;
}
