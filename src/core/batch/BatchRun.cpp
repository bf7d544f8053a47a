/*
 * Runs a batch command over items 0 to count-1, asking the user through env.ui and tallying
 * outcomes in BatchCounts. runBatch drives the loop and polls events every stopIntvl items, so
 * that Stop and Esc can set env.state.cancelStopEsc. visit takes each item through the command's
 * check, confirmation and work, and askAfterFailure decides after a failure whether the run goes
 * on. KeptAnswers carries answers from item to item, so a Yes to All holds for the rest of the
 * run.
 */
#include "core/batch/BatchRun.h"

#include <algorithm>

namespace kestrix {

namespace {

// The answers a run keeps: they hold for the rest of the run once given.
struct KeptAnswers {
    // Both start as Yes, so items are worked on without asking until a question gets another
    // answer.
    Answer confirmation = Answer::Yes;
    Answer failure = Answer::Yes;
};

// Busy cursor and progress for as long as the run lasts, whatever ends it.
class RunningBatch {
public:
    RunningBatch(UserInterface& ui, std::size_t count) : ui_(ui) {
        ui_.setBusy(true);
        ui_.setProgress(0, static_cast<long long>(count));
    }
    // Hides the progress and clears busy on every exit from the scope, including an exception from
    // a command callback.
    ~RunningBatch() {
        ui_.setProgress(0, 0);
        ui_.setBusy(false);
    }
    RunningBatch(const RunningBatch&) = delete;
    RunningBatch& operator=(const RunningBatch&) = delete;

private:
    UserInterface& ui_;
};

// Asks about `item` unless its kind is not asked about or the user answered Yes to All; true
// when the item is to be worked on. Cancel stops the run where the command says so.
bool confirmed(BatchEnvironment& env, const BatchCommand& command, std::size_t item,
               KeptAnswers& answers) {
    // An empty question leaves the previous answer in force, so after a No an item that is not
    // asked about is skipped too.
    if (answers.confirmation != Answer::YesToAll && command.confirmation) {
        const std::string question = command.confirmation(item);
        if (!question.empty()) {
            answers.confirmation =
                env.ui.ask(MessageKind::Confirmation, question, Buttons::YesNoCancelYesToAll);
        }
    }
    // Without cancelEndsRun, Cancel only skips this item; the next item with a question is asked
    // again.
    if (answers.confirmation == Answer::Cancel && command.cancelEndsRun)
        env.state.cancelStopEsc = true;
    return answers.confirmation == Answer::Yes || answers.confirmation == Answer::YesToAll;
}

void askAfterFailure(BatchEnvironment& env, const BatchCommand& command, std::size_t item,
                     KeptAnswers& answers, BatchCounts& counts) {
    // With no failureQuestion the kept answer stays Yes, and the item counts as passed over.
    if (answers.failure != Answer::YesToAll && command.failureQuestion) {
        answers.failure = env.ui.ask(MessageKind::Confirmation, command.failureQuestion(item),
                                     command.failureButtons);
    }
    if (answers.failure == Answer::Cancel)
        env.state.cancelStopEsc = true;
    else
        ++counts.passedOver;
}

// One item: its check, confirmation, work and, after a failure, the failure question.
void visit(BatchEnvironment& env, const BatchCommand& command, std::size_t item,
           KeptAnswers& answers, BatchCounts& counts) {
    // Without a check every item is Ready; a result other than NothingToDo or Ready counts as a
    // failure and the item is not worked on.
    const ItemCheck check = command.check ? command.check(item) : ItemCheck::Ready;
    if (check == ItemCheck::NothingToDo)
        return;
    if (check == ItemCheck::Ready) {
        if (!confirmed(env, command, item, answers))
            return;
        // The flag tells work that failures are accepted for the rest of the run.
        const ItemOutcome outcome = command.work(item, answers.failure == Answer::YesToAll);
        if (outcome == ItemOutcome::Done)
            ++counts.done;
        // The bar counts items done, not visited, so skipped and failed items leave it where it
        // was.
        env.ui.setProgress(counts.done, static_cast<long long>(command.count));
        if (outcome != ItemOutcome::Failed)
            return;
    }
    ++counts.failed;
    askAfterFailure(env, command, item, answers, counts);
}

}  // namespace

BatchCounts runBatch(BatchEnvironment& env, const BatchCommand& command) {
    BatchCounts counts;
    const std::int64_t started = env.clock.monotonicMs();
    env.state.cancelStopEsc = false;
    // A stopIntvl below 1 counts as 1, so events are then polled at every item.
    const auto interval = static_cast<std::size_t>(std::max(1, env.state.stopIntvl));
    KeptAnswers answers;
    {
        const RunningBatch running(env.ui, command.count);
        for (std::size_t item = 0; item < command.count; ++item) {
            if (item % interval == 0) {
                const auto visited = static_cast<std::int64_t>(item);
                env.ui.setStatus(command.progressText ? command.progressText(visited)
                                                      : command.progressKey + std::to_string(item));
                env.ui.processEvents();  // where Stop and Esc arrive
            }
            // Checked for each item, so a Cancel given inside visit stops the run before the next
            // item.
            if (env.state.cancelStopEsc)
                break;
            ++counts.visited;
            visit(env, command, item, answers, counts);
            if (command.afterItem)
                command.afterItem(item);
        }
    }
    counts.elapsedMs = env.clock.monotonicMs() - started;
    counts.stopped = env.state.cancelStopEsc;
    if (counts.stopped)
        reportStopped(env, command.stoppedMessage);
    return counts;
}

void reportStopped(BatchEnvironment& env, const std::string& stoppedMessage) {
    env.ui.showMessage(MessageKind::Warning, stoppedMessage);
    env.log.addLog(stoppedMessage);
    // Clears the flag so that a later poll does not see this stop.
    env.state.cancelStopEsc = false;
}

BatchSummary batchSummary(const ActivityLog& log, const std::string& key, const std::string& verb,
                          const BatchCounts& counts) {
    // -1 leaves the Skipped field out of the status.
    return batchSummary(log, key, verb, counts, -1);
}

BatchSummary batchSummary(const ActivityLog& log, const std::string& key, const std::string& verb,
                          const BatchCounts& counts, std::int64_t skipped) {
    BatchSummary summary;
    // E.g. key "Copied" with 3 done, 2 skipped and 5 visited gives "Copied=3 Skipped=2 Total=5
    // Time=" followed by the formatted elapsed time.
    summary.status = key + "=" + std::to_string(counts.done) +
                     (skipped >= 0 ? " Skipped=" + std::to_string(skipped) : std::string()) +
                     " Total=" + std::to_string(counts.visited) +
                     " Time=" + formatElapsed(counts.elapsedMs);
    summary.logLine =
        log.logStopwatch() ? summary.status : verb + " " + std::to_string(counts.done) + " items";
    return summary;
}

void reportSummary(BatchEnvironment& env, const BatchSummary& summary) {
    env.ui.setStatus(summary.status);
    env.log.addLog(summary.logLine);
}

}  // namespace kestrix
