#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "core/config/ConfirmOptions.h"
#include "core/nav/DirectoryCommands.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class CreateDirectoryDialog;
class NavCommands;

// The folder commands of the tree's context menu: "Create directory" (CreateDirectory1, through
// the "Create directory " dialog TForm21), "Rename directory" (Renamedirectory1, through an
// input box) and "Delete directory" (Deletedirectory1, to the trash). Each acts on the selected
// folder and carries needsFolder = true, so the tree's menu enables it only at a folder. They
// run behind the guard scans and batches share, and bring the tree up to date through
// `navigation`.
class DirCommands : public QObject {
    Q_OBJECT

public:
    DirCommands(const WindowContext& context, const ConfirmOptions& confirm,
                NavCommands& navigation);
    ~DirCommands() override;

    QAction* createDirectoryAction() const { return createDirectory_; }
    QAction* renameDirectoryAction() const { return renameDirectory_; }
    QAction* deleteDirectoryAction() const { return deleteDirectory_; }

    // TForm21 lives as long as the window.
    void createDialogs();

    // CreateDirectory1Click, RenameDirectory1Click, Deletedirectory1Click
    void createDirectory();
    void renameDirectory();
    void deleteDirectory();

signals:
    // Help of TForm21, with its topic; the window opens it.
    void helpRequested(int topic);

private:
    QAction* addAction(const QString& caption, const QString& name);
    DirectoryCommandContext commandContext();
    bool treeFree() const;
    std::optional<NewDirectories> askNewDirectories(const std::string& current);
    std::optional<std::string> askNewName(const std::string& caption, const std::string& prompt,
                                          const std::string& name);

    WindowContext context_;
    const ConfirmOptions& confirm_;
    NavCommands& navigation_;
    QAction* createDirectory_ = nullptr;
    QAction* renameDirectory_ = nullptr;
    QAction* deleteDirectory_ = nullptr;
    CreateDirectoryDialog* dialog_ = nullptr;
};

}  // namespace kestrix::ui
