// PatrolSetup.cpp: the patrol event collection, the hand-over to the sector
// launch and the formation windows' answers to it.
#include "windows/PatrolSetup.h"

#include "bridge/gam2grp.h"
#include "core/NavVector.h"
#include "engagement/LaunchListBuild.h"
#include "engagement/LaunchWindowCalls.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/Interface.h"
#include "windows/PendingPicks.h"
#include "windows/ToolBarWindow.h"
#include "windows/WindowLookup.h"

Chain<Event> gPatrolEvents;

namespace patrol_setup {

// The formation window the sector launch is pending for
// (gPendingPicks.patrolWindow), while it is open and shows the same group.
ToolBarWindow* PendingWindow()
{
    const uint16_t type = gPendingPicks.patrolWindow;
    ToolBarWindow* const window = type != 0 ? FindFormationWindow(type) : nullptr;
    return window != nullptr && window->unitID == gPendingPicks.patrolGroup ? window : nullptr;
}

// Moves every event of from to the end of to.
void MoveEvents(Chain<Event>& from, Chain<Event>& to)
{
    while (Event* event = from.First()) {
        from.Remove(event);
        to.Append(event);
    }
}

// The formation window of that type, or else the one that shows that
// group: the sector launch asks by the group it is pending for.
ToolBarWindow* FindPickWindow(uint16_t id)
{
    // The pending window first: a group's id may equal another formation
    // window's type.
    ToolBarWindow* const pending = PendingWindow();
    if (pending != nullptr && (id == gPendingPicks.patrolWindow || id == gPendingPicks.patrolGroup))
        return pending;
    if (ToolBarWindow* const window = FindFormationWindow(id))
        return window;
    if (id == 0 || UI_WIDGET::desktop == nullptr)
        return nullptr;
    for (UI_WIDGET* w = UI_WIDGET::desktop->First(); w != nullptr; w = AsWidget(w->next)) {
        auto* const window = dynamic_cast<ToolBarWindow*>(w);
        if (window != nullptr && window->windowType >= WINDOW_FORMATION_FIRST &&
            window->windowType <= WINDOW_FORMATION_LAST && window->unitID == id)
            return window;
    }
    return nullptr;
}

}  // namespace patrol_setup

ToolBarWindow* FindFormationWindow(uint16_t windowType)
{
    if (windowType < WINDOW_FORMATION_FIRST || windowType > WINDOW_FORMATION_LAST || UI_WIDGET::desktop == nullptr)
        return nullptr;
    UI_WIDGET* window = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, windowType, window))
        return nullptr;
    return dynamic_cast<ToolBarWindow*>(window);
}

void ContinuePatrolSetup(uint16_t formationWindowType, int8_t patrolType)
{
    Chain<Event> collected;
    patrol_setup::MoveEvents(gPatrolEvents, collected);
    const ToolBarWindow* const window = FindFormationWindow(formationWindowType);
    if (window == nullptr || !gam2grp::IsGroup(window->unitID))
        return;   // the collected events go with `collected`
    ClearPendingPatrol();
    patrol_setup::MoveEvents(collected, gPendingPicks.patrolEvents);
    gPendingPicks.patrolWindow = formationWindowType;
    gPendingPicks.patrolGroup = window->unitID;
    gPendingPicks.patrolAxis = window->mCurrentAxis;
    gPendingPicks.patrolStart = window->mDragStart;
    gPendingPicks.patrolEnd = window->mDragCurrent;
    gSectorLaunchKind = static_cast<uint8_t>(patrolType);
    gSectorLaunchGroup = window->unitID;
    OpenLaunchListForWindow(formationWindowType, patrolType);
}

bool GetFormationWindowPick(uint16_t windowType, SectorPick& out)
{
    const ToolBarWindow* const window = patrol_setup::FindPickWindow(windowType);
    if (window == nullptr)
        return false;
    const bool pending = window == patrol_setup::PendingWindow();
    const NavVector& start = pending ? gPendingPicks.patrolStart : window->mDragStart;
    const NavVector& end = pending ? gPendingPicks.patrolEnd : window->mDragCurrent;
    out.axis = pending ? gPendingPicks.patrolAxis : window->mCurrentAxis;
    out.firstBearing = start.bearing;
    out.firstRange = start.range;
    out.secondBearing = end.bearing;
    out.secondRange = end.range;
    if (pending)
        for (const Event* event = gPendingPicks.patrolEvents.First(); event != nullptr; event = event->GetNext())
            if (Event* copy = event->Clone())
                out.events.Append(copy);
    return true;
}

uint16_t GetFormationWindowUnit(uint16_t windowType)
{
    const ToolBarWindow* const window = FindFormationWindow(windowType);
    return window != nullptr ? window->unitID : 0;
}

void ClearPendingPatrol()
{
    gPendingPicks.patrolEvents.DeleteAll();
    gPendingPicks.patrolWindow = 0;
    gPendingPicks.patrolGroup = 0;
}
