#include "core/rename/RenameRun.h"

#include <optional>

#include "core/base/Text.h"
#include "core/batch/SelectedLines.h"
#include "core/rename/RenameTarget.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

constexpr std::string_view StoppedMessage = "Rename stopped at user request";
constexpr std::string_view ContinueQuestion = "continue with next items (Yes) or Cancel?";
// A rename that keeps losing its target to entries appearing there gives up after this many
// tries rather than chasing them for ever.
constexpr int RaceAttempts = 16;

void logFailure(RenameEnvironment& env, const std::string& from, const std::string& to) {
    env.batch.log.addLog("Rename_Failed=" + from + " into=" + to);
}

// The rename bar's "Template" for one line: the template step of the rules alone. An empty
// template would leave the line's folder as its new path, no name at all: refused.
RenameTarget templateTarget(const std::string& attr, const std::string& path,
                            const std::string& text, std::int64_t number,
                            TemplateSources& sources) {
    if (text.empty()) {
        RenameTarget target;
        target.directory = attr == ".";
        target.fromPath = path;
        target.toPath = directoryPart(path);
        target.refusal = nameRefusal(text);
        return target;
    }
    RenameRules rules;
    rules.templateText = text;
    return computeRenameTarget(attr, path, number, rules, sources);
}

// The rename bar's "Rename" for its one line: the typed text is the new name in the line's own
// folder, extension included.
RenameTarget typedNameTarget(const std::string& attr, const std::string& path,
                             const std::string& text) {
    RenameTarget target;
    target.directory = attr == ".";
    target.fromPath = path;
    target.toPath = std::string(directoryPart(path)) + text;
    target.unchanged = target.toPath == path;
    if (!target.unchanged)
        target.refusal = nameRefusal(text);
    return target;
}

// The line whose turn it is, as the run sees it once its target is known.
struct CurrentLine {
    std::size_t line = 0;
    bool directory = false;
    std::string fromPath;
    std::string toPath;
    std::string reason;  // why the rename was refused or failed
};

// What the two runs share: the line's check once its target is computed, the confirmation
// that its kind's check mark asks for, the rename itself and the failure question. The runs
// differ in their progress key ("Rename=", "Renamed=") and in how the failure question begins
// ("Rename failed for ", "Rename failed for: ").
class RenameRunner {
public:
    RenameRunner(RenameEnvironment& env, std::string progressKey, std::string failurePrefix)
        : env_(env),
          lines_(selectedLines(env.items)),
          progressKey_(std::move(progressKey)),
          failurePrefix_(std::move(failurePrefix)) {}

    const std::vector<std::size_t>& lines() const { return lines_; }
    RenameRunResult& result() { return result_; }

    // Takes `target` as the line's target: a refused one is logged and fails, an unchanged one
    // is left alone. A target that an entry holds gets its collision suffix when the user is
    // asked about it, or else from the rename itself, which never replaces that entry.
    ItemCheck take(std::size_t item, RenameTarget target) {
        current_ = {lines_[item], target.directory, std::move(target.fromPath),
                    std::move(target.toPath), std::move(target.refusal)};
        if (current_.directory)
            result_.directoryVisited = true;
        if (target.unchanged)
            return ItemCheck::NothingToDo;
        if (!current_.reason.empty()) {
            logFailure(env_, current_.fromPath, current_.toPath);
            return ItemCheck::Refused;
        }
        return ItemCheck::Ready;
    }

    BatchCounts run(BatchCommand command) {
        command.count = lines_.size();
        command.progressKey = progressKey_;
        command.stoppedMessage = StoppedMessage;
        command.confirmation = [this](std::size_t) { return confirmation(); };
        command.work = [this](std::size_t, bool) {
            if (!renameFromItemList(env_, current_.line, current_.fromPath, current_.toPath,
                                    current_.reason)) {
                return ItemOutcome::Failed;
            }
            result_.renamedLines.push_back(current_.line);
            return ItemOutcome::Done;
        };
        command.failureQuestion = [this](std::size_t) {
            return withReason(failurePrefix_ + current_.fromPath, current_.reason) + "\r\n" +
                   std::string(ContinueQuestion);
        };
        const SuspendedList suspended(env_.items);
        result_.counts = runBatch(env_.batch, command);
        return result_.counts;
    }

private:
    // The question names the target the rename will take, suffix included.
    std::string confirmation() {
        const bool asked =
            current_.directory ? env_.confirm.renameDirectory : env_.confirm.renameFiles;
        if (!asked)
            return {};
        current_.toPath =
            withCollisionSuffix(current_.fromPath, current_.toPath, current_.directory,
                                [this](const std::string& path) { return env_.fs.exists(path); });
        return "Rename " + current_.fromPath + " into \r\n" + current_.toPath + " ? ";
    }

    RenameEnvironment& env_;
    const std::vector<std::size_t> lines_;
    const std::string progressKey_;
    const std::string failurePrefix_;
    CurrentLine current_;
    RenameRunResult result_;
};

}  // namespace

bool renameFromItemList(RenameEnvironment& env, std::size_t line, const std::string& from,
                        const std::string& to, std::string& reason) {
    if (line >= env.items.size())
        return false;
    const bool directory = getItemListAttr(env.items.line(line)) == ".";
    const auto taken = [&env](const std::string& path) { return env.fs.exists(path); };
    std::string target = to;
    for (int attempt = 1;; ++attempt) {
        if (env.fs.renameNoReplace(from, target, reason))
            break;
        // An entry holds the target (one that was there, or one that appeared since the target
        // was chosen): the collision rule gives the next free name. Anything else is a failure
        // of its own.
        const std::string next = withCollisionSuffix(from, target, directory, taken);
        if (next == target || attempt == RaceAttempts) {
            logFailure(env, from, target);
            return false;
        }
        target = next;
    }
    ItemFields fields = getItemListFields(env.items.line(line), env.layout);
    fields.file = lastComponent(target);
    env.items.replace(line, formatItemEntry(fields, env.layout));
    if (env.batch.log.logAll())
        env.batch.log.addLog("Renamed=" + from + " into=" + target);
    return true;
}

RenameRunResult batchRename(RenameEnvironment& env, const RenameRules& rules) {
    RenameRunner runner(env, "Rename=", "Rename failed for ");
    const std::vector<std::size_t>& lines = runner.lines();
    std::int64_t number = rules.startNumber;
    const auto evaluate = [&](std::size_t item) {
        const std::string_view line = env.items.line(lines[item]);
        return computeRenameTarget(getItemListAttr(line), getItemListFilename(line, env.layout),
                                   number, rules, env.sources);
    };
    // A find expression that is not valid ends the run here, before anything is renamed.
    std::optional<RenameTarget> first;
    if (!lines.empty() && namesAnEntry(env.items.line(lines.front())))
        first = evaluate(0);

    BatchCommand command;
    command.check = [&](std::size_t item) {
        if (!namesAnEntry(env.items.line(lines[item])))
            return ItemCheck::NothingToDo;
        if (item == 0 && first)
            return runner.take(item, std::move(*first));
        try {
            return runner.take(item, evaluate(item));
        } catch (const ScanError& e) {
            // An expression that hits PCRE2's limits on this name fails this line alone.
            RenameTarget refused;
            refused.fromPath = getItemListFilename(env.items.line(lines[item]), env.layout);
            refused.refusal = e.what();
            return runner.take(item, std::move(refused));
        }
    };
    command.afterItem = [&](std::size_t) { number += rules.increment; };
    runner.run(std::move(command));
    return std::move(runner.result());
}

RenameRunResult renameBarRun(RenameEnvironment& env, RenameBarMode mode, const std::string& text,
                             std::int64_t startNumber, std::int64_t increment) {
    RenameRunner runner(env, "Renamed=", "Rename failed for: ");
    if (mode == RenameBarMode::Rename && runner.lines().size() > 1) {
        env.batch.ui.showMessage(MessageKind::Error, "Select one single item to rename.");
        reportStopped(env.batch, std::string(StoppedMessage));
        runner.result().counts.stopped = true;
        return std::move(runner.result());
    }
    const std::vector<std::size_t>& lines = runner.lines();
    std::int64_t number = startNumber;

    BatchCommand command;
    command.cancelEndsRun = false;  // Cancel in the bar's confirmation skips only its line
    command.check = [&](std::size_t item) {
        const std::string_view line = env.items.line(lines[item]);
        if (!namesAnEntry(line))
            return ItemCheck::NothingToDo;
        const std::string attr = getItemListAttr(line);
        const std::string path = getItemListFilename(line, env.layout);
        if (mode == RenameBarMode::Rename)
            return runner.take(item, typedNameTarget(attr, path, text));
        RenameTarget target = templateTarget(attr, path, text, number, env.sources);
        number += increment;
        return runner.take(item, std::move(target));
    };
    runner.run(std::move(command));
    return std::move(runner.result());
}

void reportBatchRename(BatchEnvironment& env, const BatchCounts& counts) {
    reportSummary(env, batchSummary(env.log, "Rename", "Rename", counts));
}

void reportRenameBar(BatchEnvironment& env, const BatchCounts& counts) {
    const std::string done = std::to_string(counts.done);
    const std::string status = "Rename=" + done + " Time=" + formatElapsed(counts.elapsedMs);
    env.ui.setStatus(status);
    env.log.addLog("Rename=" + done);
    env.log.addLog(env.log.logStopwatch() ? status : "Rename " + done + " items");
}

}  // namespace kestrix
