/*
 * Runs runBatch against a scripted user interface and a stepping clock, and checks the counts it
 * returns and what it shows, asks and logs along the way. Each test fills outcomes, builds a
 * BatchCommand with command(), may swap some of its hooks, and then runs the batch. The work hook
 * records every item and quiet flag it is called with, and afterItem records every visited item.
 * batchSummary and reportSummary are checked last, against the counts of a finished run.
 */
#include "core/batch/BatchRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FakeUserInterface.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scripted user, also recording the cursor and the progress bar.
class RecordingUserInterface : public FakeUserInterface {
public:
    // One pair for each setProgress call, so the first and last entries show how the bar was set
    // up and then taken down.
    std::vector<std::pair<long long, long long>> progress;  // (done, total)
    std::vector<bool> busy;

    void setProgress(long long done, long long total) override {
        progress.emplace_back(done, total);
    }
    void setBusy(bool on) override { busy.push_back(on); }
};

// A clock whose monotonic time moves on by a fixed step each time it is read.
class SteppingClock : public FixedClock {
public:
    std::int64_t stepMs = 0;
    // Each read returns the number of earlier reads times stepMs, so with stepMs 61345 the first
    // read gives 0 and the second gives 61345; readings_ is mutable because monotonicMs is const.
    std::int64_t monotonicMs() const override { return readings_++ * stepMs; }

private:
    mutable std::int64_t readings_ = 0;
};

// Every log line starts with a stamp of this many characters, which logMessages cuts off.
constexpr std::size_t StampLength = 24;  // "yyyy-mm-dd hh:nn:ss.zzz "

class BatchRunTest : public ::testing::Test {
protected:
    SessionState state;
    RecordingUserInterface ui;
    SteppingClock clock;
    // log and env refer to the members declared above them, which C++ constructs first, so the
    // order of these fields matters.
    ActivityLog log{clock};
    BatchEnvironment env{state, ui, log, clock};

    // What the items' work returns, in item order; the work records what it was called with.
    std::vector<ItemOutcome> outcomes;
    std::vector<std::size_t> worked;
    std::vector<bool> quietFlags;
    std::vector<std::size_t> after;

    // count is read from outcomes here, and the work hook indexes outcomes by item, so a test must
    // fill outcomes before calling this.
    BatchCommand command() {
        BatchCommand c;
        c.count = outcomes.size();
        c.progressKey = "Do=";
        c.stoppedMessage = "Do stopped at user request";
        c.confirmation = [](std::size_t item) { return "Do " + std::to_string(item) + " ? "; };
        c.work = [this](std::size_t item, bool quiet) {
            worked.push_back(item);
            quietFlags.push_back(quiet);
            return outcomes[item];
        };
        c.failureQuestion = [](std::size_t item) {
            return "Do failed for " + std::to_string(item);
        };
        c.afterItem = [this](std::size_t item) { after.push_back(item); };
        return c;
    }

    std::vector<std::string> questions() const {
        std::vector<std::string> texts;
        for (const auto& q : ui.questions)
            texts.push_back(q.text);
        return texts;
    }
    std::vector<std::string> logMessages() const {
        std::vector<std::string> messages;
        for (const std::string& line : log.lines())
            messages.push_back(line.substr(StampLength));
        return messages;
    }
};

TEST_F(BatchRunTest, CountsEveryOutcomeAndAsksAfterEachFailure) {
    outcomes = {ItemOutcome::Done, ItemOutcome::Failed, ItemOutcome::Skipped, ItemOutcome::Done,
                ItemOutcome::Done};
    BatchCommand c = command();
    // Without a confirmation hook no item is asked about beforehand, so the only questions are
    // failure questions.
    c.confirmation = nullptr;
    // Item 3 is unchanged, item 4 refused before it is tried.
    c.check = [](std::size_t item) {
        // Items 0 to 2 are Ready and reach their work; a NothingToDo or Refused check ends the
        // item before its work is called.
        return item == 3   ? ItemCheck::NothingToDo
               : item == 4 ? ItemCheck::Refused
                           : ItemCheck::Ready;
    };
    state.cancelStopEsc = true;  // left over from an earlier run: cleared at the start

    const BatchCounts counts = runBatch(env, c);

    // All five items are visited. done counts only item 0, while failed counts item 1's Failed
    // outcome and item 4's refusal; the skipped item 2 and the unchanged item 3 count in neither.
    EXPECT_EQ(counts.visited, 5);
    EXPECT_EQ(counts.done, 1);
    EXPECT_EQ(counts.failed, 2);
    EXPECT_FALSE(counts.stopped);
    EXPECT_THAT(worked, ElementsAre(0u, 1u, 2u));
    // afterItem runs for every visited item, including those whose work was never called.
    EXPECT_THAT(after, ElementsAre(0u, 1u, 2u, 3u, 4u));
    // A refusal by the check asks the same failure question as a failed work call.
    EXPECT_THAT(questions(), ElementsAre("Do failed for 1", "Do failed for 4"));
    EXPECT_THAT(ui.messages, IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());  // the work logs its own lines
    EXPECT_THAT(ui.busy, ElementsAre(true, false));
    EXPECT_EQ(ui.progress.front(), std::make_pair(0LL, 5LL));
    EXPECT_EQ(ui.progress.back(), std::make_pair(0LL, 0LL));  // hidden at the end
}

TEST_F(BatchRunTest, StatusAndEventsEveryStopIntvlItems) {
    outcomes.assign(5, ItemOutcome::Done);
    state.stopIntvl = 2;
    runBatch(env, command());
    // With stopIntvl 2 the status and an event run come before items 0, 2 and 4, so five items
    // give three of each.
    EXPECT_THAT(ui.statuses, ElementsAre("Do=0", "Do=2", "Do=4"));
    EXPECT_EQ(ui.eventRuns, 3);

    ui.statuses.clear();
    state.stopIntvl = 0;  // taken as 1
    runBatch(env, command());
    EXPECT_EQ(ui.statuses.size(), 5u);
}

TEST_F(BatchRunTest, StopDuringEventsEndsTheRunBeforeTheNextItem) {
    outcomes.assign(6, ItemOutcome::Done);
    state.stopIntvl = 2;
    ui.onEvents = [this](int eventRun) {
        // The second event run comes before item 2, so setting the flag there ends the run after
        // two items, and item 2 is never visited.
        if (eventRun == 2)
            state.cancelStopEsc = true;  // Stop clicked while items 0 and 1 were done
    };
    BatchCommand c = command();
    c.confirmation = nullptr;

    const BatchCounts counts = runBatch(env, c);

    EXPECT_EQ(counts.visited, 2);
    EXPECT_EQ(counts.done, 2);
    EXPECT_TRUE(counts.stopped);
    EXPECT_THAT(worked, ElementsAre(0u, 1u));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].text, "Do stopped at user request");
    EXPECT_THAT(logMessages(), ElementsAre("Do stopped at user request"));
    // The flag is cleared once the stop has been reported, not only at the start of a run.
    EXPECT_FALSE(state.cancelStopEsc);
    EXPECT_THAT(ui.busy, ElementsAre(true, false));
}

// The answers to the confirmation, item by item, and what they lead to.
struct ConfirmationCase {
    const char* name;
    std::vector<Answer> answers;
    bool cancelEndsRun;
    std::vector<std::size_t> worked;
    // The number of questions asked; with every outcome Done these are all confirmations.
    std::size_t questions;
    std::int64_t visited;
    bool stopped;
};

void PrintTo(const ConfirmationCase& row, std::ostream* out) {
    *out << row.name;
}

class BatchConfirmationTest : public BatchRunTest,
                              public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(BatchConfirmationTest, AnswersHoldAsTheyShould) {
    const ConfirmationCase& row = GetParam();
    outcomes.assign(4, ItemOutcome::Done);
    // Answers are used in order, one per question. The row with no answers expects all four items
    // to be worked after four questions, so an empty script answers Yes.
    ui.answers.assign(row.answers.begin(), row.answers.end());
    BatchCommand c = command();
    c.cancelEndsRun = row.cancelEndsRun;

    const BatchCounts counts = runBatch(env, c);

    EXPECT_EQ(worked, row.worked);
    EXPECT_EQ(ui.questions.size(), row.questions);
    EXPECT_EQ(counts.visited, row.visited);
    EXPECT_EQ(counts.done, static_cast<std::int64_t>(row.worked.size()));
    EXPECT_EQ(counts.stopped, row.stopped);
    // afterItem runs once per visited item, so a Cancel that ends the run still counts its own
    // item as visited, but no later one.
    EXPECT_EQ(after.size(), static_cast<std::size_t>(row.visited));
    EXPECT_EQ(ui.messages.size(), row.stopped ? 1u : 0u);
}

// Each row runs four items. No skips only item 0. YesToAll at item 1 works items 1 to 3 with no
// more questions. Cancel at item 1 ends the run after two visited items when cancelEndsRun is set;
// otherwise it skips only item 1, and items 2 and 3 are still asked about.
INSTANTIATE_TEST_SUITE_P(
    Rows, BatchConfirmationTest,
    ::testing::Values(
        ConfirmationCase{"YesToEach", {}, true, {0, 1, 2, 3}, 4, 4, false},
        ConfirmationCase{"NoSkipsOne", {Answer::No}, true, {1, 2, 3}, 4, 4, false},
        ConfirmationCase{
            "YesToAllAsksNoMore", {Answer::No, Answer::YesToAll}, true, {1, 2, 3}, 2, 4, false},
        ConfirmationCase{"CancelEndsTheRun", {Answer::Yes, Answer::Cancel}, true, {0}, 2, 2, true},
        ConfirmationCase{"CancelSkipsOnlyItsItem",
                         {Answer::Yes, Answer::Cancel},
                         false,
                         {0, 2, 3},
                         4,
                         4,
                         false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BatchRunTest, AnItemNotAskedAboutGoesByTheAnswerKept) {
    outcomes.assign(4, ItemOutcome::Done);
    BatchCommand c = command();
    // Odd items are of a kind whose check mark is off.
    c.confirmation = [](std::size_t item) {
        // An empty confirmation text means the item is not asked about and follows the last answer
        // given.
        return item % 2 == 1 ? std::string() : "Do " + std::to_string(item) + " ? ";
    };
    // Item 0 gets No and item 2 gets Yes, so item 1 is skipped and item 3 is worked.
    ui.answers = {Answer::No, Answer::Yes};
    runBatch(env, c);
    EXPECT_THAT(questions(), ElementsAre("Do 0 ? ", "Do 2 ? "));
    EXPECT_THAT(worked, ElementsAre(2u, 3u));  // item 1 went by the No given to item 0
}

TEST_F(BatchRunTest, YesToAllAfterAFailureAsksOnceAndQuietensTheWork) {
    outcomes.assign(3, ItemOutcome::Failed);
    BatchCommand c = command();
    c.confirmation = nullptr;
    // The single YesToAll answers the first failure question and also covers every later failure.
    ui.answers = {Answer::YesToAll};

    const BatchCounts counts = runBatch(env, c);

    EXPECT_THAT(questions(), ElementsAre("Do failed for 0"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].kind, MessageKind::Confirmation);
    // Item 0's work runs before the answer is given, so it is not quiet; items 1 and 2 run quiet
    // and ask nothing.
    EXPECT_THAT(quietFlags, ElementsAre(false, true, true));
    EXPECT_EQ(counts.failed, 3);
    EXPECT_FALSE(counts.stopped);
}

TEST_F(BatchRunTest, CancelAfterAFailureEndsTheRun) {
    outcomes = {ItemOutcome::Done, ItemOutcome::Failed, ItemOutcome::Done};
    BatchCommand c = command();
    c.confirmation = nullptr;
    ui.answers = {Answer::Cancel};

    const BatchCounts counts = runBatch(env, c);

    // Cancel to item 1's failure question ends the run, so item 2 is never worked, and the stop is
    // logged as for a Stop click.
    EXPECT_THAT(worked, ElementsAre(0u, 1u));
    EXPECT_EQ(counts.visited, 2);
    EXPECT_TRUE(counts.stopped);
    EXPECT_THAT(logMessages(), ElementsAre("Do stopped at user request"));
}

TEST_F(BatchRunTest, SummaryWithAndWithoutLogStopwatch) {
    outcomes.assign(3, ItemOutcome::Done);
    outcomes[1] = ItemOutcome::Failed;
    clock.stepMs = 61345;  // read at the start and at the end
    BatchCommand c = command();
    c.confirmation = nullptr;
    const BatchCounts counts = runBatch(env, c);
    // The clock is read twice, 61345 ms apart, and the difference is the elapsed time.
    EXPECT_EQ(counts.elapsedMs, 61345);

    BatchSummary summary = batchSummary(log, "Do", "Done", counts);
    // 61345 ms is shown as 00:01:01.345, that is one minute, one second and 345 ms. The status
    // gives the done items (2, because item 1 failed) against the visited ones (3).
    EXPECT_EQ(summary.status, "Do=2 Total=3 Time=00:01:01.345");
    // Without the log stopwatch the log line holds only the given verb and the done count.
    EXPECT_EQ(summary.logLine, "Done 2 items");

    log.setLogStopwatch(true);
    summary = batchSummary(log, "Do", "Done", counts);
    EXPECT_EQ(summary.logLine, "Do=2 Total=3 Time=00:01:01.345");

    // reportSummary puts the status on the status bar and writes the log line, which with the
    // stopwatch on is the same text.
    reportSummary(env, summary);
    EXPECT_EQ(ui.status(), "Do=2 Total=3 Time=00:01:01.345");
    EXPECT_THAT(logMessages(), ElementsAre("Do=2 Total=3 Time=00:01:01.345"));
}

}  // namespace
}  // namespace kestrix
