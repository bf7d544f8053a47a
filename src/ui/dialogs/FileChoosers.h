#pragma once

#include <optional>
#include <string>

class QWidget;

namespace kestrix::ui {

class DialogRunner;

// The standard file and folder choosers the list and bookmark commands ask, each shown through
// the window's DialogRunner under an objectName of its own. Each returns the chosen path (exact
// bytes), nothing when cancelled.

// "Select Folder" (objectName SelectFolderDialog), starting in `start` (a folder or "This PC").
std::optional<std::string> chooseFolder(DialogRunner& dialogs, QWidget* parent,
                                        const std::string& start);

// "Load from..." (LoadListDialog) and "Write to filename" (SaveListDialog): text files first,
// default extension "txt", starting in the folder of `current` and proposing its name. The save
// asks nothing about an existing file: the "Saving file" question comes afterwards.
std::optional<std::string> chooseListToLoad(DialogRunner& dialogs, QWidget* parent,
                                            const std::string& current);
std::optional<std::string> chooseListToSave(DialogRunner& dialogs, QWidget* parent,
                                            const std::string& current);

// "Open with..." (OpenWithDialog): a program, starting in `folder`.
std::optional<std::string> chooseProgram(DialogRunner& dialogs, QWidget* parent,
                                         const std::string& folder);

}  // namespace kestrix::ui
