#pragma once

#include <cstddef>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/print/PrintJob.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// What an item-list print works with. The fields printed, the layout of the lines, the user
// header and `printAllItems` (every line rather than the selected ones) come from `state`.
struct ItemPrintEnvironment {
    SessionState& state;
    const ItemList& items;
    ActivityLog& log;
    UserInterface& ui;
    const Clock& clock;
    std::string windowCaption;  // "Kestrix " + version, on the first header line
    std::string scanArgument;   // the scan combo's text, on the header with "Include Scan string"
};

struct PrintOutcome {
    std::size_t printed = 0;  // entries (or log lines) printed
    bool finished = false;    // false: the job was never started, or was cancelled or aborted
};

// ReportSelectedItems: the lines grouped under a directory line each time the folder changes,
// name, size and date in columns; Stop or Esc (seen after each line, when events have run)
// aborts the job. Shows and logs "Printed=" + count unless the job was cancelled.
PrintOutcome reportSelectedItems(const ItemPrintEnvironment& env, PrintJob& job);

// ListSelectedItems: one shortened line per entry, the fields glued with " | ".
PrintOutcome listSelectedItems(const ItemPrintEnvironment& env, PrintJob& job);

// The item list in the layout chosen by PrintReport / PrintList.
PrintOutcome printSelectedItems(const ItemPrintEnvironment& env, PrintJob& job);

// Starts or finishes `job`; false when it did not start or could not be finished. A failure is
// shown and logged ("Print failed", "Print_Failed="), a start the user declined is shown and
// logged as "Print cancelled".
bool startPrintJob(PrintJob& job, UserInterface& ui, ActivityLog& log);
bool endPrintJob(PrintJob& job, UserInterface& ui, ActivityLog& log);
void reportPrintFailure(UserInterface& ui, ActivityLog& log, const std::string& error);

}  // namespace kestrix
