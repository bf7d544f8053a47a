#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/ConfirmOptions.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/nav/DirectorySeries.h"
#include "core/nav/DirectoryTree.h"

namespace kestrix {

// What the folder commands of the tree's menu work with: the selected folder (selectedDir), the
// log, the file system, the user, the "Confirm Rename directory" and "Confirm Delete directory"
// check marks, the tree they bring up to date, and the change of folder (ScanChangedDir) run
// afterwards.
struct DirectoryCommandContext {
    SessionState& state;
    ActivityLog& log;
    FileSystem& fs;
    UserInterface& ui;
    const ConfirmOptions& confirm;
    DirectoryTree& tree;
    std::function<void()> scanChangedDir;
};

// What the "Create directory " dialog asks for: a folder below the current one (several levels
// allowed, as typed), and a numbered series of folders in it when `subDirectories` is on.
struct NewDirectories {
    std::string directory;
    bool subDirectories = false;
    DirectorySeries series;
};

// Shows the dialog with the current folder (with its trailing '/'); nothing when cancelled.
using NewDirectoriesDialog =
    std::function<std::optional<NewDirectories>(const std::string& current)>;
// An input box: caption, prompt and the text it starts with; nothing when cancelled.
using InputBox = std::function<std::optional<std::string>(
    const std::string& caption, const std::string& prompt, const std::string& text)>;

// The folder as the dialog's OK leaves it: one leading '/' dropped (it is below the current
// folder), a '/' appended to a text that is not empty.
std::string normalizedNewDirectory(std::string directory);

// Creates the folder and the series the dialog asks for in the selected folder, which becomes
// the working directory; the series' folder is the working directory afterwards. In every case
// the selected node is read again and the change of folder runs.
void createDirectoryCommand(const DirectoryCommandContext& context,
                            const NewDirectoriesDialog& dialog);

// Renames the selected folder to the name the input box gives, in its parent, never replacing a
// folder that is there; the tree then stands at the new name. The parent is the working
// directory afterwards.
void renameDirectoryCommand(const DirectoryCommandContext& context, const InputBox& inputBox);

// Moves the selected folder to the desktop's trash, never deleting it for good (where there is
// no trash it stays, and the user is told why); the tree then stands at its parent, which is the
// working directory afterwards. True when the folder went to the trash.
bool deleteDirectoryCommand(const DirectoryCommandContext& context);

}  // namespace kestrix
