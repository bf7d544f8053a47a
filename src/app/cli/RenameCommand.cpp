// `kestrix-cli rename`: the window's batch rename over item lines made from the given paths.

#include "app/cli/RenameCommand.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/base/Text.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/rename/RenamePlan.h"
#include "core/rename/RenameRun.h"
#include "core/rename/RenameTemplate.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanError.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

// The paths are items in the order given, as an unsorted scan lists them.
constexpr Layout ItemLayout = Layout::Unsorted;

// The line a scan would list for the entry at `path` (a link itself, never what it leads to);
// nothing when there is no entry there.
std::optional<std::string> itemLineFor(FileSystem& fs, const std::string& path) {
    const std::optional<EntryStat> stat = fs.statEntry(path);
    if (!stat) {
        return std::nullopt;
    }
    return formatItemEntry(
        {stat->isDirectory() ? "." : ":", "", std::string(directoryPart(path)),
         std::string(lastComponent(path)), layoutSizeText(stat->size, ItemLayout),
         formatEntryDate(toLocal(stat->modified))},
        ItemLayout);
}

// One selected line per path; false (told on standard error) when a path names no entry.
bool fillItems(FileSystem& fs, const std::vector<std::string>& paths, ItemList& items) {
    items.setSorted(false);
    for (const std::string& given : paths) {
        const std::string path = withoutTrailingSeparators(given);
        std::optional<std::string> line = itemLineFor(fs, path);
        if (!line) {
            printLine("kestrix-cli: " + given + ": no such file, folder or link");
            return false;
        }
        items.add(std::move(*line));
    }
    items.selectAll(true);
    return true;
}

void appendChange(std::string& out, const std::string& from, const std::string& to) {
    out += from;
    out += '\t';
    out += to;
    out += '\n';
}

bool writeOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// The plan, printed: the name each item will get, clashes and failures told on standard error.
int preview(const ItemList& items, const RenameRules& rules, TemplateSources& sources) {
    RenamePlan plan;
    if (std::optional<std::string> problem = planRenames(items, ItemLayout, rules, sources, plan)) {
        printLine(*problem);
        return ExitBadArguments;
    }
    std::string out;
    for (const PlannedRename& change : plan.changes) {
        if (!change.failure.empty()) {
            // As the run tells a failure, with the reason on a line of its own.
            printLine(withReason("Rename would fail for " + change.fromPath, change.failure));
            continue;
        }
        appendChange(out, change.fromPath, change.toPath);
        if (change.clashesOnDisk) {
            printLine("Name taken on disk, suffix added: " + change.toPath);
        }
        if (change.clashesInBatch) {
            printLine("Name taken by an earlier PATH, suffix added: " + change.toPath);
        }
    }
    if (!writeOut(out)) {
        return ExitFailed;
    }
    return plan.failures > 0 ? ExitFailed : ExitSuccess;
}

// The rename run, confirmations off; every failure is told and the run goes on.
int apply(RenameEnvironment& env, const RenameRules& rules, const ConsoleInterface& ui) {
    std::vector<std::string> oldPaths;
    for (const std::string_view line : env.items.lines()) {
        oldPaths.push_back(getItemListFilename(line, ItemLayout));
    }
    RenameRunResult result;
    try {
        result = batchRename(env, rules);
    } catch (const ScanError& error) {
        printLine(error.what());  // an invalid find expression: nothing was renamed
        return ExitBadArguments;
    }
    std::string out;
    for (std::size_t line : result.renamedLines) {
        appendChange(out, oldPaths[line], getItemListFilename(env.items.line(line), ItemLayout));
    }
    const bool written = writeOut(out);
    reportBatchRename(env.batch, result.counts);
    if (!ui.verbose()) {
        printLine(ui.status());  // the summary, as the window's status bar shows it
    }
    return written && result.counts.failed == 0 ? ExitSuccess : ExitFailed;
}

}  // namespace

int runRenameCommand(const RenameInvocation& run, bool verbose) {
    PosixFileSystem fs;
    ItemList items;
    if (!fillItems(fs, run.paths, items)) {
        return ExitBadArguments;
    }
    Clock clock;
    ClockSeededRandom random;
    TemplateSources sources{fs, clock, random};
    if (!run.apply) {
        return preview(items, run.rules, sources);
    }

    SessionState state;
    ActivityLog log(clock);
    if (verbose) {
        printLogLines(log);
    }
    ConsoleInterface ui(verbose);
    ConfirmOptions noQuestions;
    noQuestions.renameFiles = noQuestions.renameDirectory = false;
    RenameEnvironment env{
        {state, ui, log, clock}, fs, items, ItemLayout, sources, noQuestions,
    };
    return apply(env, run.rules, ui);
}

}  // namespace kestrix::cli
