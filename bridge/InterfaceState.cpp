// InterfaceState.cpp: the interface state globals and the call of the pick slot.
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

void CallPickUnitHook(uint16_t unitID, IDList& list)
{
    if (PickUnitRoutine const hook = PickUnitHook)
        hook(unitID, list);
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
