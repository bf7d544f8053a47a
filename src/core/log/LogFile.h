#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

// Asks where to save the log (a save-file dialog starting at `current`); nothing when cancelled.
using ChooseLogFile = std::function<std::optional<std::string>(const std::string& current)>;

// Writes the activity log to `state.logName` (SaveLogfile): four header lines, every log line,
// the "Save_Logfile=" entry last; then logs "LogRecords=". `interactive` is the "Save log"
// command (or any save while logSave is off): it asks for the file and, for an existing one,
// follows Prompt / Append / Replace. Otherwise it is the save at exit, which re-uses the file.
// A failed write is shown and logged ("Cannot write: ") and leaves the old file as it was.
void saveLogFile(bool interactive, const ChooseLogFile& choose, SessionState& state,
                 ActivityLog& log, FileSystem& fs, UserInterface& ui, const Clock& clock);

// "Clear log": the log keeps one line, "Log cleared at: " + date and time, without time stamp.
void clearLog(ActivityLog& log, const Clock& clock);

}  // namespace kestrix
