// `kestrix-cli copy|move|delete|purge|attrib|empty`: the window's file operations over item
// lines made from the given paths.

#include "app/cli/FileOpsCommand.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/cli/ConsoleInterface.h"
#include "core/base/DateTime.h"
#include "core/base/Text.h"
#include "core/fileops/CopyMoveRun.h"
#include "core/fileops/DeleteRun.h"
#include "core/fileops/InPlaceRuns.h"
#include "core/log/ActivityLog.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

// The paths are items in the order given, as an unsorted scan lists them.
constexpr Layout ItemLayout = Layout::Unsorted;

// The console with the answers the command line gave in advance: a question that has none
// refuses the run, and is told so.
class AnsweringConsole : public ConsoleInterface {
public:
    AnsweringConsole(bool verbose, bool yes, bool create)
        : ConsoleInterface(verbose), yes_(yes), create_(create) {}

    Answer ask(MessageKind kind, const std::string& text, Buttons buttons) override {
        if (buttons == Buttons::YesNoCancelYesToAll) {
            if (yes_)
                return Answer::YesToAll;
            return refuse(text, "--yes");
        }
        if (buttons == Buttons::YesNo) {
            if (create_)
                return Answer::Yes;
            refuse(text, "--create");
            return Answer::No;
        }
        return ConsoleInterface::ask(kind, text, buttons);
    }

    bool refused() const { return refused_; }

private:
    Answer refuse(const std::string& question, const std::string& option) {
        refused_ = true;
        printLine(question + "(not asked: give " + option + ")");
        return Answer::Cancel;
    }

    bool yes_;
    bool create_;
    bool refused_ = false;
};

// One selected line per path, as a scan lists it; false (told) when a path names no entry.
bool fillItems(FileSystem& fs, const std::vector<std::string>& paths, ItemList& items) {
    items.setSorted(false);
    for (const std::string& given : paths) {
        const std::string path = withoutTrailingSeparators(given);
        const std::optional<EntryStat> stat = fs.statEntry(path);
        if (!stat) {
            printLine("kestrix-cli: " + given + ": no such file, folder or link");
            return false;
        }
        items.add(formatItemEntry(
            {stat->isDirectory() ? "." : ":", "", std::string(directoryPart(path)),
             std::string(lastComponent(path)), layoutSizeText(stat->size, ItemLayout),
             formatEntryDate(toLocal(stat->modified))},
            ItemLayout));
    }
    items.selectAll(true);
    return true;
}

bool printDone(const CopyMoveResult& result) {
    std::string out;
    for (const auto& [from, to] : result.done)
        out += from + '\t' + to + '\n';
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
}

// The counts of the run that happened: how many entries failed, and whether the output held.
struct Ending {
    std::int64_t failed = 0;
    bool written = true;
};

Ending runCommand(Command command, const FileOpsInvocation& run, FileOpsEnvironment& env) {
    switch (command) {
        case Command::Copy:
        case Command::Move: {
            const CopyMoveAction action =
                command == Command::Copy ? CopyMoveAction::Copy : CopyMoveAction::Move;
            const auto result =
                copyMoveSelectedItems(env, action, [&run](CopyMoveAction) { return run.copyMove; });
            if (!result)
                return {};
            return {result->counts.failed, printDone(*result)};
        }
        case Command::Delete:
        case Command::Purge: {
            const auto result = deleteSelectedItems(
                env, command == Command::Purge ? DeleteMode::Purge : DeleteMode::Trash);
            return {result ? result->counts.failed : 0, true};
        }
        case Command::Attrib:
            return {attribSelectedItems(env, [&run] { return run.attrib; }).counts.failed, true};
        case Command::Empty:
            return {emptySelectedItems(env).counts.failed, true};
        default:
            return {};
    }
}

}  // namespace

int runFileOpsCommand(Command command, const FileOpsInvocation& run, bool verbose) {
    PosixFileSystem fs;
    ItemList items;
    if (!fillItems(fs, run.paths, items))
        return ExitBadArguments;
    Clock clock;
    ActivityLog log(clock);
    SessionState state;
    AnsweringConsole ui(verbose, run.yes, run.createTarget);
    if (verbose) {
        log.setLogAll(true);
        printLogLines(log);
    }
    // Only what cannot be undone is asked about: Purge and Empty. A failure is told on standard
    // error, with its reason, by the question that follows it.
    ConfirmOptions confirm{};
    confirm.deleteDirectory = confirm.deleteFile = confirm.renameDirectory = confirm.renameFiles =
        confirm.attribFiles = confirm.previewRename = false;
    FileOpsEnvironment env{{state, ui, log, clock}, fs, items, ItemLayout, confirm, 0, {}};
    const Ending ending = runCommand(command, run, env);
    if (ui.refused())
        return ExitBadArguments;
    return ending.failed == 0 && ending.written ? ExitSuccess : ExitFailed;
}

}  // namespace kestrix::cli
