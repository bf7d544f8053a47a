#pragma once

#include <string>

namespace kestrix {

// SIGTERM (the desktop at logout), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) become bytes
// on a pipe, so that the event loop can end the program as the user would, saving what it keeps.
// Returns the pipe's read end (non-blocking, the same on every call), or -1 when no pipe can be
// made. The handlers are installed on the first call; programs started later get the defaults.
int watchTerminationSignals();

// Empties that pipe. The last signal that arrived, or 0 when none was waiting.
int takeTerminationSignal(int fd);

// "SIGTERM", "SIGHUP", "SIGINT"; the number for any other signal.
std::string terminationSignalName(int signal);

}  // namespace kestrix
