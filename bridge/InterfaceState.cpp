// InterfaceState.cpp: the interface state globals, and the pick slot: its
// arming, and the hand-over of a click or a give-up to the pick's taker.
#include "bridge/InterfaceState.h"

#include "units/PositionNode.h"

uint16_t gMapMode = MAP_MODE_NORMAL;
uint16_t gCurrentObjectID = 0;
PositionNode* gCurrentPath = nullptr;
PositionNode* gCurrentWaypoint = nullptr;
uint32_t gCurrentPathReplacements = 0;
IDList gSelectedObjects;
IDList gMarkedObjects;
IDList& gMapPickList = gMarkedObjects;
uint16_t gCurrentRefPoint = 0;
uint16_t gCurrentZoneID = 0;
uint8_t gClearSelectionPending = 0;
uint16_t gMessageMask = 0xFFFF;
uint16_t gAnimationCueCount = 0;
UI_WIDGET* gSelectionWaiter = nullptr;
uint8_t gSelectionPending = 0;
uint16_t gPendingRepaint = 0;
PickUnitRoutine PickUnitHook = nullptr;
UI_WIDGET* gPickWindow = nullptr;
UI_WIDGET* gPickControl = nullptr;

namespace interface_state {

// The taker of the armed pick, its kind and the map's answer: set by
// ArmPick, cleared by DisarmPick.
PickTaker* pickTaker = nullptr;
int16_t pickKind = 0;
PickAnswer pickAnswer = PickAnswer::NONE;

// The routine the slot holds while a taker's pick is armed: the click goes
// to the taker, with the kind it armed. Both are copied first, since the
// taker may end the pick, or arm another, as it answers.
void HandToPickTaker(uint16_t unitID, IDList& selection)
{
    PickTaker* const taker = pickTaker;
    const int16_t kind = pickKind;
    if (taker != nullptr)
        taker->OnPickPlaced(kind, unitID, selection);
}

// Whether the slot holds the taker's routine (a test may put a routine of
// its own there).
bool HoldsTakersPick()
{
    return PickUnitHook == &HandToPickTaker && pickTaker != nullptr;
}

}  // namespace interface_state

void ArmPick(PickTaker& taker, int16_t kind, PickAnswer answer, UI_WIDGET* window, UI_WIDGET* control)
{
    interface_state::pickTaker = &taker;
    interface_state::pickKind = kind;
    interface_state::pickAnswer = answer;
    gPickWindow = window;
    gPickControl = control;
    PickUnitHook = &interface_state::HandToPickTaker;
}

void DisarmPick()
{
    interface_state::pickTaker = nullptr;
    interface_state::pickKind = 0;
    interface_state::pickAnswer = PickAnswer::NONE;
    gPickWindow = nullptr;
    gPickControl = nullptr;
    PickUnitHook = nullptr;
}

bool IsPickArmed()
{
    return PickUnitHook != nullptr;
}

int16_t ArmedPickKind()
{
    return interface_state::HoldsTakersPick() ? interface_state::pickKind : 0;
}

bool IsPickArmedFor(const PickTaker& taker)
{
    return interface_state::HoldsTakersPick() && interface_state::pickTaker == &taker;
}

PickAnswer ArmedPickAnswer()
{
    if (PickUnitHook == nullptr)
        return PickAnswer::NONE;
    return interface_state::HoldsTakersPick() ? interface_state::pickAnswer : PickAnswer::UNIT;
}

bool ArmedPickTakes(uint16_t objectID)
{
    if (!interface_state::HoldsTakersPick())
        return false;
    return interface_state::pickTaker->PickTakesObject(interface_state::pickKind, objectID);
}

void CallPickUnitHook(uint16_t unitID, IDList& list)
{
    if (PickUnitRoutine const hook = PickUnitHook)
        hook(unitID, list);
}

void GiveUpPick()
{
    if (interface_state::HoldsTakersPick())
        interface_state::pickTaker->OnPickAborted(interface_state::pickKind);
    else
        DisarmPick();
}

void ResetAnimationCueCount()
{
    gAnimationCueCount = 0;
}

void ReplaceCurrentPath(PositionNode* fresh)
{
    gCurrentWaypoint = nullptr;
    DeletePositionNodes(&gCurrentPath);
    gCurrentPath = fresh;
    ++gCurrentPathReplacements;
}

void ClearInterfaceSelection()
{
    ReplaceCurrentPath(nullptr);
    gCurrentObjectID = 0;
    gSelectedObjects.DeleteAll();
    gMarkedObjects.DeleteAll();
    gCurrentRefPoint = 0;
    gCurrentZoneID = 0;
    gSelectionWaiter = nullptr;
    gSelectionPending = 0;
}
