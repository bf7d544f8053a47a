#pragma once

#include <string>

#include "core/base/DateTime.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/print/ItemListPrint.h"
#include "core/print/PrintJob.h"

namespace kestrix {

// PrintLogfile: two header lines, then every log line unshortened ("Print=Log" among them),
// at one pixel from the left edge, with no margins, footers or page numbers. Shows and logs
// "Lines_Printed=" + the number of log lines printed.
PrintOutcome printLogfile(SessionState& state, ActivityLog& log, UserInterface& ui,
                          const Clock& clock, const std::string& windowCaption, PrintJob& job);

}  // namespace kestrix
