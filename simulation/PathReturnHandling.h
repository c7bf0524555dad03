// PathReturnHandling.h: what a route the Navigator has answered
// (PathReturnEvent, world/PathReturnEvent.h) does to its unit: a found route
// is appended to the unit's path, an answer without a route is asked again
// once with start and goal turned round, and when none comes the unit stops;
// in every case but the retry the unit's mission is told, when the unit
// reaches the end of its path, whether its route was set or failed.
// InstallPathReturnHandling (SimulationFills.h) hands this to the event, whose
// class lives below the unit model.
#pragma once

class PathReturnEvent;

// The handling of one event (see the file head); the event's answer: always
// false, so the queue deletes it with the request it still holds (a retried
// request has passed back to the Navigator). A unit that is gone ends it
// without effect.
bool HandlePathReturn(PathReturnEvent& event);
