// InterceptWindow.h: the "Assign Aircraft to Intercept Target" window, over
// the bridge's command of intercept candidates.
#pragma once

class CommandMessage;

// Opens the window at (20, 20) over command (its candidate rows), which it
// then owns. Refused (answers false, the caller keeps the command) when the
// command is null or such a window is open.
bool OpenInterceptWindow(CommandMessage* command);
