// The folder commands of the tree's menu: Create directory (also a numbered series), Rename
// directory and Delete directory, each on the selected folder.
//
// Each command makes the folder it works in the process's working directory, as the program
// always has. On Linux that matters to the programs the window starts (they begin there) and to
// unmounting: a volume cannot be unmounted while the working directory lies on it. So Rename and
// Delete leave the working directory at the parent of the folder they changed, never inside it.
#include "core/nav/DirectoryCommands.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include "core/base/Text.h"

namespace kestrix {

namespace {

// The folder that holds `dir` (a folder path, trailing '/' or not), with its trailing '/'.
std::string parentOf(const std::string& dir) {
    return std::string(directoryPart(withoutTrailingSeparators(dir)));
}

void logAndShowFailure(const DirectoryCommandContext& context, const std::string& logLine,
                       const std::string& message, const std::string& reason) {
    context.log.addLog(logLine);
    context.ui.showMessage(MessageKind::Error, withReason(message, reason));
}

bool confirmed(const DirectoryCommandContext& context, const std::string& question) {
    return context.ui.ask(MessageKind::Confirmation, question, Buttons::YesNo) == Answer::Yes;
}

// Creates `path` with every folder missing on the way, and says so in the log.
void createOne(const DirectoryCommandContext& context, const std::string& path) {
    if (context.fs.createDirectories(path)) {
        context.log.addLog("Create_directory=" + path);
    } else {
        logAndShowFailure(context, "Create_directory_failed=" + path,
                          "Create directory failed: " + path, {});
    }
}

struct SeriesNumbers {
    std::int32_t count = 0;
    std::int32_t start = 0;
    std::int32_t step = 0;
    std::int32_t zeroFill = 0;
};

// The four numbers in the order the dialog shows them; the first that is not a whole number is
// told, and nothing is made.
std::optional<SeriesNumbers> readNumbers(const DirectoryCommandContext& context,
                                         const DirectorySeries& series) {
    SeriesNumbers numbers;
    const std::pair<const std::string*, std::int32_t*> fields[] = {
        {&series.count, &numbers.count},
        {&series.start, &numbers.start},
        {&series.step, &numbers.step},
        {&series.zeroFill, &numbers.zeroFill}};
    for (const auto& [text, number] : fields) {
        const std::optional<std::int32_t> parsed = parseWholeNumber(*text);
        if (!parsed) {
            context.ui.showMessage(MessageKind::Error, notWholeNumberMessage(*text));
            return std::nullopt;
        }
        *number = *parsed;
    }
    return numbers;
}

// The series inside `path`, which becomes the working directory first. A folder that cannot be
// made is told and the series goes on; Stop or Esc ends it between two folders.
void createSeries(const DirectoryCommandContext& context, const std::string& path,
                  const DirectorySeries& series) {
    std::string reason;
    if (!context.fs.setCurrentDirectory(path, reason)) {
        logAndShowFailure(context, "Create_directory_failed=" + path,
                          "Create directory failed: " + path, reason);
        return;
    }
    const std::optional<SeriesNumbers> numbers = readNumbers(context, series);
    if (!numbers)
        return;
    SessionState& state = context.state;
    state.cancelStopEsc = false;
    std::int64_t n = numbers->start;
    for (std::int32_t i = 0; i < numbers->count; ++i) {
        if (i > 0 && i % std::max(state.stopIntvl, 1) == 0) {
            context.ui.processEvents();
            if (state.cancelStopEsc)
                break;
        }
        createOne(context, path + seriesDirectoryName(series, n, numbers->zeroFill));
        n += numbers->step;
    }
}

}  // namespace

std::string normalizedNewDirectory(std::string directory) {
    if (!directory.empty() && directory.front() == PathSeparator)
        directory.erase(0, 1);
    return directory.empty() ? directory : withTrailingSeparator(std::move(directory));
}

void createDirectoryCommand(const DirectoryCommandContext& context,
                            const NewDirectoriesDialog& dialog) {
    if (context.state.selectedDir == ThisPC)
        return;
    std::string path = withTrailingSeparator(context.state.selectedDir);
    std::string reason;
    if (!context.fs.setCurrentDirectory(path, reason)) {
        logAndShowFailure(context, "Set_current_directory_failed=" + path,
                          "Set current directory failed: " + path, reason);
    } else {
        const std::string current = context.fs.currentDirectory();
        if (std::optional<NewDirectories> chosen = dialog(current)) {
            const std::string directory = normalizedNewDirectory(chosen->directory);
            path = current;
            if (!directory.empty()) {
                path += directory;
                createOne(context, path);
            }
            if (chosen->subDirectories)
                createSeries(context, path, chosen->series);
        }
    }
    context.tree.updateTreeSelected();
    if (context.scanChangedDir)
        context.scanChangedDir();
}

void renameDirectoryCommand(const DirectoryCommandContext& context, const InputBox& inputBox) {
    const std::string old = context.state.selectedDir;
    if (old == ThisPC)
        return;
    const std::string parent = parentOf(old);
    std::string reason;
    if (!context.fs.setCurrentDirectory(old, reason) ||
        !context.fs.setCurrentDirectory(parent, reason)) {
        logAndShowFailure(context, "Rename_directory_in_use=" + old,
                          "Rename directory in use: " + old, reason);
        return;
    }
    const std::string oldPath = withoutTrailingSeparators(old);
    const std::string name(lastComponent(oldPath));
    const std::string answer =
        inputBox("Rename: " + old, "New directory name:", name).value_or(name);
    if (answer == name)
        return;
    const std::string renamed = parent + answer;
    if (context.confirm.renameDirectory &&
        !confirmed(context, "Rename " + old + " into " + "\n" + renamed + " ? ")) {
        return;
    }
    if (!context.fs.renameNoReplace(oldPath, renamed, reason)) {
        logAndShowFailure(context, "Rename_directory_failed=" + old,
                          "Rename directory failed: " + old, reason);
        return;
    }
    context.log.addLog("Rename_directory=" + old + " Into=" + renamed);
    context.tree.updateTreeParent();
    context.tree.changeTreeDirectory(renamed);
}

bool deleteDirectoryCommand(const DirectoryCommandContext& context) {
    const std::string dir = context.state.selectedDir;
    if (dir == ThisPC)
        return false;
    std::string reason;
    if (!context.fs.setCurrentDirectory(dir, reason)) {
        logAndShowFailure(context, "Delete directory failed: " + dir,
                          "Delete directory failed: " + dir, reason);
        return false;
    }
    if (context.confirm.deleteDirectory && !confirmed(context, "Delete " + dir + " ? "))
        return false;
    // Out of the folder before it goes; should the parent be gone too, the trash still works on
    // the full path.
    context.fs.setCurrentDirectory(parentOf(dir), reason);
    if (!context.fs.trashEntry(withoutTrailingSeparators(dir), reason)) {
        logAndShowFailure(context, "Delete_directory_failed=" + dir,
                          "Delete directory failed: " + dir, reason);
        return false;
    }
    context.log.addLog("Delete_directory=" + dir);
    context.tree.updateTreeParent();
    if (context.scanChangedDir)
        context.scanChangedDir();
    return true;
}

}  // namespace kestrix
