#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

// How the per-item work of a batch went.
enum class ItemOutcome {
    Done,     // counted as done
    Failed,   // logged by the work under the command's failure key; the failure question follows
    Skipped,  // nothing to do for this item after all: neither done nor failed
};

// What a command finds when it looks at an item, before the item is confirmed.
enum class ItemCheck {
    Ready,        // confirmed as the check marks say, then worked on
    NothingToDo,  // its line is unchanged: neither confirmed, done nor failed
    Refused,      // cannot be done (logged by the command under its failure key): counted as
                  // failed, followed by the failure question, never confirmed nor tried
};

// What one batch command hands the shared loop: its texts and its per-item work. Items are
// numbered 0 to count - 1 in the order they are visited; the command maps them to its lines.
struct BatchCommand {
    std::size_t count = 0;
    // Shown with the number of items visited so far every StopIntvl items ("Rename=").
    std::string progressKey;
    // The status text every StopIntvl items, for a command that shows more than its key and the
    // number visited ("Copy=12 Skipped=1"); not given: the key and the number.
    std::function<std::string(std::int64_t visited)> progressText;
    // Shown and logged when the run ends at the user's request ("Rename stopped at user request").
    std::string stoppedMessage;
    // Looks at an item when its turn comes, before it is confirmed (a rename computes the
    // item's target here, so that names earlier items took count). Not given: every item is
    // Ready.
    std::function<ItemCheck(std::size_t item)> check;
    // The confirmation question for an item ("Rename A into \r\nB ? "); empty or not given: the
    // item is not asked about (its kind's check mark is off) and goes by the answer given
    // earlier in the run (Yes at the start).
    std::function<std::string(std::size_t item)> confirmation;
    // Cancel in the confirmation ends the run (true) or only skips the item, like No (false).
    bool cancelEndsRun = true;
    // The work for one item. `quiet` is true once the user answered Yes to All to a failure
    // question: the work then reports nothing of its own beyond the log.
    std::function<ItemOutcome(std::size_t item, bool quiet)> work;
    // Asked after a failed item, unless the user answered Yes to All before: Yes goes on,
    // Cancel ends the run, Yes to All goes on and asks no more.
    std::function<std::string(std::size_t item)> failureQuestion;
    // The buttons of the failure question: with Yes to All, or only Yes and Cancel.
    Buttons failureButtons = Buttons::YesCancelYesToAll;
    // Called after every visited item, whatever happened to it (the running number advances).
    std::function<void(std::size_t item)> afterItem;
};

struct BatchCounts {
    std::int64_t visited = 0;  // "Total="
    std::int64_t done = 0;
    std::int64_t failed = 0;
    std::int64_t passedOver = 0;  // failed items after which the run went on
    bool stopped = false;         // ended by Stop, Esc, or Cancel in a question
    std::int64_t elapsedMs = 0;
};

// Everything a batch run shares with the rest of the program.
struct BatchEnvironment {
    SessionState& state;  // StopIntvl and the cancel request
    UserInterface& ui;
    ActivityLog& log;
    const Clock& clock;
};

// The loop every batch command runs: clears the cancel request; busy cursor and progress; for
// each item, every StopIntvl items the progress key and count in the status bar and pending
// events, then the stop check, the confirmation, the work and the failure question; at the end
// the stop warning (shown and logged) and the cursor and progress restored. The summary is the
// command's (see batchSummary).
BatchCounts runBatch(BatchEnvironment& env, const BatchCommand& command);

// "KEY=done Total=visited Time=hh:mm:ss.zzz" for the status bar, and what the log gets: the
// same with "Log Stopwatch" checked, otherwise "VERB done items".
struct BatchSummary {
    std::string status;
    std::string logLine;
};
BatchSummary batchSummary(const ActivityLog& log, const std::string& key, const std::string& verb,
                          const BatchCounts& counts);
// The same with " Skipped=skipped" after the number done, for the commands that count the items
// they passed over.
BatchSummary batchSummary(const ActivityLog& log, const std::string& key, const std::string& verb,
                          const BatchCounts& counts, std::int64_t skipped);
// Puts the summary in the status bar, then logs its log line.
void reportSummary(BatchEnvironment& env, const BatchSummary& summary);
// Shows the warning that a run ended at the user's request, logs it and clears the request;
// runBatch calls it for a run that was stopped, a command for a run it refuses to begin.
void reportStopped(BatchEnvironment& env, const std::string& stoppedMessage);

}  // namespace kestrix
