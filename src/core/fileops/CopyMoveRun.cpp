/*
 * Runs the Copy and Move commands over the selected item lines. copyMoveSelectedItems gets choices
 * from the dialog, checks the start number and the target folder, and hands a CopyMoveRunner to
 * the shared batch loop. The runner's check, confirmation, work and failure callbacks act on one
 * line at a time through its current_ state. A moved line is overwritten with a marker during the
 * run, and the markers are removed afterwards while focus and top line are pulled into the shorter
 * list. The summary always follows, and the tree is refreshed when a folder, a full-path run or
 * the target's folder was involved.
 */
#include "core/fileops/CopyMoveRun.h"

#include <algorithm>

#include "core/base/Text.h"
#include "core/fileops/CopyMoveName.h"
#include "core/rename/RenameTarget.h"

namespace kestrix {

namespace {

// Shared by the batch's own Stop report and by a run declined at the target folder.
constexpr const char* StoppedMessage = "Copy/Move stopped at user request";

// The line whose turn it is.
struct CurrentLine {
    std::string from;
    // Starts as copyMoveTarget's path; transfer may change it to a free name.
    std::string to;
    std::string newName;
    bool directory = false;
    // Filled by copyEntry or moveEntry and shown in the failure question.
    std::string reason;  // why the copy or move failed
};

// Makes sure the target folder is there, asking to create it when it is not; false when the run
// must not begin (the user said No, or the folder could not be made).
bool targetFolderReady(FileOpsEnvironment& env, const std::string& target, CopyMoveResult& result) {
    // Anything at the path that is not a folder also leads to the question and to
    // createDirectories.
    const auto there = env.fs.statEntry(target);
    if (there && there->isDirectory())
        return true;
    const Answer answer =
        env.batch.ui.ask(MessageKind::Confirmation,
                         target + "\r\n" + " does not exist, create it (Y/N)?", Buttons::YesNo);
    // Any answer but Yes ends the command before the run.
    if (answer != Answer::Yes)
        return false;
    if (!env.fs.createDirectories(target)) {
        env.batch.log.addLog("Create_directory_failed=" + target);
        env.batch.ui.showMessage(MessageKind::Error, "Create directory failed: " + target);
        return false;
    }
    env.batch.log.addLog("Create_directory=" + target);
    result.targetCreated = true;
    return true;
}

// The run over the selected lines once the dialog said OK: one item per selected line.
class CopyMoveRunner {
public:
    // lines_ holds the selected line indices taken once here, so later selection changes do not
    // alter the run. std::stoll relies on the caller's isWholeNumber check, which keeps the text
    // short enough to fit.
    CopyMoveRunner(FileOpsEnvironment& env, CopyMoveAction action, const CopyMoveChoices& choices,
                   CopyMoveResult& result)
        : env_(env),
          action_(action),
          word_(actionWord(action)),
          choices_(choices),
          result_(result),
          lines_(selectedLines(env.items)),
          numberText_(choices.startText),
          number_(std::stoll(choices.startText)) {}

    void run() {
        BatchCommand command;
        command.count = lines_.size();
        // For example, after 5 lines with 2 skipped as existing, a copy shows Copy=5 Skipped=2.
        command.progressText = [this](std::int64_t visited) {
            return word_ + "=" + std::to_string(visited) +
                   " Skipped=" + std::to_string(skippedExisting_);
        };
        command.stoppedMessage = StoppedMessage;
        command.check = [this](std::size_t item) { return check(item); };
        command.confirmation = [this](std::size_t) { return confirmation(); };
        command.work = [this](std::size_t item, bool) { return work(item); };
        command.failureQuestion = [this](std::size_t) { return failureQuestion(); };
        command.failureButtons = Buttons::YesCancel;
        // Held only for the length of runBatch and released when run returns.
        const SuspendedList suspended(env_.items);
        result_.counts = runBatch(env_.batch, command);
        // Skipped counts both lines skipped as existing and lines the batch passed over.
        result_.skipped = skippedExisting_ + result_.counts.passedOver;
    }

private:
    ItemCheck check(std::size_t item) {
        const std::string_view line = env_.items.line(lines_[item]);
        // For lines that name no entry, current_ keeps the value of an earlier line.
        if (!namesAnEntry(line))
            return ItemCheck::NothingToDo;
        // Reset so that a reason from an earlier line does not carry over.
        current_ = {};
        current_.from = getItemListFilename(line, env_.layout);
        // An attribute of "." marks a folder line.
        current_.directory = getItemListAttr(line) == ".";
        // Uses the number text current when the line is checked; it moves on only after a line is
        // done.
        current_.newName = copyMoveName(lastComponent(current_.from), choices_, numberText_);
        current_.to = copyMoveTarget(result_.targetDirectory, current_.from, current_.newName,
                                     choices_.fullPath);
        // Once any folder line or a full-path run is seen, the flag stays set, and the tree is
        // refreshed at the end.
        result_.refreshTree = result_.refreshTree || current_.directory || choices_.fullPath;
        return ItemCheck::Ready;
    }

    std::string confirmation() const {
        // Asks only when renaming during the run and the confirm setting for the line's kind is
        // on; otherwise the text is empty.
        const bool asked =
            current_.directory ? env_.confirm.renameDirectory : env_.confirm.renameFiles;
        if (!choices_.renameDuring || !asked)
            return {};
        return word_ + " " + current_.from + " as \r\n" + current_.newName + " ? ";
    }

    // An existing entry of the line's kind at the target ("Skip existing files").
    bool targetExists() const {
        const auto there = env_.fs.statEntry(current_.to);
        // A file at the target of a folder line, or the reverse, does not count as existing for
        // skipping.
        return there && there->isDirectory() == current_.directory;
    }

    ItemOutcome work(std::size_t item) {
        // Set before the skip test, so a skipped line still counts as the last target.
        result_.lastTarget = current_.to;
        if (choices_.skipExisting && targetExists()) {
            ++skippedExisting_;
            env_.batch.log.addLog(word_ + "Skipped=" + current_.from);
            return ItemOutcome::Skipped;
        }
        // A transfer ended by Stop is reported as skipped, not failed.
        if (!transfer())
            return env_.batch.state.cancelStopEsc ? ItemOutcome::Skipped : ItemOutcome::Failed;
        if (action_ == CopyMoveAction::Move)
            env_.items.replace(lines_[item], MovedLineMarker);
        if (env_.batch.log.logAll()) {
            env_.batch.log.addLog((action_ == CopyMoveAction::Move ? "Moved=" : "Copied=") +
                                  current_.from + " To=" + current_.to);
        }
        result_.done.emplace_back(current_.from, current_.to);
        number_ += choices_.step;  // only after a line was done: the numbers have no gaps
        // From here on the text is plain decimal: start "007" and step 5 give 12 next, with
        // leading zeros only from the zero fill.
        numberText_ = std::to_string(number_);
        return ItemOutcome::Done;
    }

    // The copy or move itself (CopyFromItemList, MoveFromItemList). Without "Replace existing
    // files " an entry at the target keeps its place and the new one takes the next free name,
    // as a rename does. Stop works between the chunks of a large file and the entries of a
    // folder; a stopped entry is undone and is no failure.
    bool transfer() {
        const std::string folder(directoryPart(current_.to));
        // The target's folder is made when missing, since a full-path target can lie below folders
        // not yet there.
        if (!env_.fs.exists(folder))
            env_.fs.createDirectories(folder);
        // Not done when the target is the source itself. With Replace on, the target name stands
        // and the replace flag goes to the file system.
        if (!choices_.replaceExisting && current_.to != current_.from) {
            current_.to = withCollisionSuffix(
                current_.from, current_.to, current_.directory,
                [this](const std::string& path) { return env_.fs.exists(path); });
            result_.lastTarget = current_.to;
        }
        // Called by copyEntry or moveEntry between chunks and folder entries; a false result stops
        // the transfer.
        const CopyPace pace = [this](std::uint64_t) {
            env_.batch.ui.processEvents();
            return !env_.batch.state.cancelStopEsc;
        };
        const bool done = action_ == CopyMoveAction::Copy
                              ? env_.fs.copyEntry(current_.from, current_.to,
                                                  choices_.replaceExisting, pace, current_.reason)
                              : env_.fs.moveEntry(current_.from, current_.to,
                                                  choices_.replaceExisting, pace, current_.reason);
        // A Stop is not logged as a failure.
        if (!done && !env_.batch.state.cancelStopEsc)
            env_.batch.log.addLog(word_ + "_Failed=" + current_.from + " To=" + current_.to);
        return done;
    }

    std::string failureQuestion() const {
        const std::string names = current_.from + "\r\n" + current_.to;
        if (action_ == CopyMoveAction::Copy) {
            return withReason("Copy failed for: " + names, current_.reason) + "\r\n" +
                   "continue with next items or Cancel?";
        }
        return withReason("Move failed for " + names, current_.reason) + "\r\n" +
               "continue with next items (Yes) or Cancel?";
    }

    FileOpsEnvironment& env_;
    const CopyMoveAction action_;
    const std::string word_;
    const CopyMoveChoices& choices_;
    CopyMoveResult& result_;
    // Indices into env_.items, in selection order; they stay valid because no line is removed
    // during the run.
    const std::vector<std::size_t> lines_;
    std::string numberText_;  // the start as typed, then the running number in decimal
    std::int64_t number_;
    // Lines skipped because the target existed, kept apart from the batch's own passed-over count.
    std::int64_t skippedExisting_ = 0;
    // Set by check and read by confirmation, work, transfer and failureQuestion for the same item.
    CurrentLine current_;
};

// The moved lines' markers go, from the last line to the first; the focus and the top line
// come back as near their old places as the shorter list allows.
void dropMovedLines(FileOpsEnvironment& env, std::ptrdiff_t focus, CopyMoveResult& result) {
    // Walking from the end keeps the indices of lines not yet visited unchanged as lines are
    // removed.
    for (std::size_t line = env.items.size(); line-- > 0;) {
        if (env.items.line(line) == MovedLineMarker)
            env.items.remove(line);
    }
    // last is -1 when every line went.
    const auto last = static_cast<std::ptrdiff_t>(env.items.size()) - 1;
    result.topLine = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::min(static_cast<std::ptrdiff_t>(env.topLine), last)));
    // A negative focus stays -1; any other is clamped to the last line.
    result.focus = focus < 0 ? -1 : std::min(focus, last);
    env.items.setFocused(result.focus);
}

bool isWholeNumber(const std::string& text) {
    // Accepts one optional leading minus, then 1 to 18 digits: "-" and "" fail, and any accepted
    // value fits std::stoll.
    const std::string digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    return !digits.empty() && digits.size() < 19 && isDecimalDigits(digits);
}

}  // namespace

std::string actionWord(CopyMoveAction action) {
    return action == CopyMoveAction::Copy ? "Copy" : "Move";
}

std::optional<CopyMoveResult> copyMoveSelectedItems(FileOpsEnvironment& env, CopyMoveAction action,
                                                    const CopyMoveDialog& dialog) {
    BatchEnvironment& batch = env.batch;
    const std::string word = actionWord(action);
    // Cleared first, so a Stop left from an earlier command does not end this one.
    batch.state.cancelStopEsc = false;
    if (env.items.empty()) {
        batch.ui.showMessage(MessageKind::Information, "Cannot " + word + " from empty item list");
        return std::nullopt;
    }
    const std::int64_t started = batch.clock.monotonicMs();  // the dialog's time counts
    CopyMoveResult result;
    // Taken before the run as the top line less the number of selected lines, e.g. 12 and 3 give
    // 9. Used as the focus after moved lines are dropped.
    const std::ptrdiff_t focus = static_cast<std::ptrdiff_t>(env.topLine) -
                                 static_cast<std::ptrdiff_t>(env.items.selectedCount());
    const std::ptrdiff_t focused = env.items.focused();
    std::optional<CopyMoveChoices> choices;
    if (env.items.selectedCount() == 0)
        batch.ui.showMessage(MessageKind::Information, "No items selected to " + word);
    else
        choices = dialog(action);
    // With no choices nothing runs and nothing is dropped, yet the selection step and the summary
    // below still happen.
    if (choices) {
        result.targetDirectory = withTrailingSeparator(choices->targetDirectory);
        result.gotoTarget = choices->gotoTarget;
        // The tree is also refreshed when the focused line's file already lies in the target
        // folder.
        if (focused >= 0 && static_cast<std::size_t>(focused) < env.items.size() &&
            namesAnEntry(env.items.line(static_cast<std::size_t>(focused))) &&
            directoryPart(getItemListFilename(env.items.line(static_cast<std::size_t>(focused)),
                                              env.layout)) == result.targetDirectory) {
            result.refreshTree = true;
        }
        // A bad start number stops here, before std::stoll sees it.
        if (!isWholeNumber(choices->startText)) {
            batch.ui.showMessage(MessageKind::Error, notWholeNumberMessage(choices->startText));
        } else if (!targetFolderReady(env, result.targetDirectory, result)) {
            reportStopped(batch, StoppedMessage);
        } else {
            CopyMoveRunner(env, action, *choices, result).run();
        }
        // Runs even when no transfer took place; then it only pulls focus and top line into range.
        if (action == CopyMoveAction::Move)
            dropMovedLines(env, focus, result);
    }
    // After a move, the line now focused is selected again when there is one.
    if (action == CopyMoveAction::Move && !env.items.empty() && env.items.focused() >= 0 &&
        static_cast<std::size_t>(env.items.focused()) < env.items.size()) {
        env.items.setSelected(static_cast<std::size_t>(env.items.focused()), true);
    }
    // The counts' time is replaced by the whole span, dialog included.
    result.counts.elapsedMs = batch.clock.monotonicMs() - started;
    reportSummary(batch, batchSummary(batch.log, word, word, result.counts, result.skipped));
    if (result.refreshTree) {
        batch.state.selectedDir = result.targetDirectory;
        refreshTree(env);
    }
    return result;
}

}  // namespace kestrix
