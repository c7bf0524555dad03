// ExitRequests.h: runs a window session's queue dry, counting the program's
// exit requests instead of handing them on.
#pragma once

#include "support/WindowSession.h"
#include "windows/Interface.h"

// Hands every queued message to the desktop until the queue is empty, but
// for the quit messages, which are kept back; answers how many of them were
// exit requests.
inline int RunQueueCountingExits(WindowSession& session)
{
    int exits = 0;
    for (UI_MESSAGE event; session.manager.Get(&event, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0;) {
        if (event.type == UI_CODE_QUIT)
            exits += event.code == EXIT_REQUEST_CODE ? 1 : 0;
        else
            session.desktop.Event(&event);
    }
    return exits;
}
