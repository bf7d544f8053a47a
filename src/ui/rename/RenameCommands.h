#pragma once

#include <QObject>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfirmOptions.h"
#include "core/rename/RenameRules.h"
#include "core/rename/RenameRun.h"
#include "core/rename/RenameTemplate.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class ListPages;
class PreviewRenameDialog;
class RenameBar;
class RenameDialog;

// The rename commands: "Rename" (Ctrl+R, F7; the Items menu's Rename2 and the item list's
// context menu's Rename3) with its rules dialog (TForm11) and preview (TForm17); the rename bar
// (Panel10) and View > "Show Rename"; and the Options menu's check marks "Confirm Rename
// file(s)", "Confirm Rename directory" and "Preview Rename file(s)". Both kinds of run go
// through the window's guard, so no scan or other batch starts while one runs.
class RenameCommands : public QObject {
    Q_OBJECT

public:
    // `confirm` holds the Options menu's check marks (the settings file reads and writes them).
    RenameCommands(const WindowContext& context, ConfirmOptions& confirm, ListPages& lists,
                   RenameBar& bar);
    ~RenameCommands() override;

    QAction* renameAction() const { return rename_; }
    QAction* renameContextAction() const { return renameContext_; }
    QAction* showRenameAction() const { return showRename_; }
    QAction* confirmRenameAction() const { return confirmRename_; }
    QAction* confirmRenameDirectoryAction() const { return confirmRenameDirectory_; }
    QAction* previewRenameAction() const { return previewRename_; }

    // The rules dialog and the preview live as long as the window.
    void createDialogs();
    // A scan or a batch runs: no rename starts until it is over.
    void setRunActive(bool active);
    // The settings have been read (start-up, reset): the check marks and the bar follow them.
    void showSettings();
    // The rename bar's part of the item-list click handling (ListBox1Click): in "Rename" mode,
    // with exactly one line selected, the focused line's name goes into the bar's field.
    void listClicked();

    // RenameSelectedItems: rules, preview (while "Preview Rename file(s)" is checked), rename.
    void renameSelectedItems();

signals:
    // After the rename bar moved on to the next line, the item-list click handling is to run.
    void listClickRequested();
    // A run renamed directory lines: the folder tree must be refreshed (Refresh1Click) once
    // the window has one.
    void directoriesRenamed();

private:
    RenameEnvironment environment();
    void askAndRename(BatchCounts& counts);
    bool previewAccepted(const RenameRules& rules, BatchCounts& counts);
    std::optional<RenameRunResult> runBatchRename(const RenameRules& rules);

    // SpeedButton20Click, ComboBox5Click, ShowRename1Click
    void renameBarRun();
    void renameBarModeChosen(RenameBarMode mode);
    void showRenameClick(bool checked);
    void moveToNextLine();

    // The list's scroll extent after a run: renamed lines wider than any before widen it.
    void noteRenamedWidths(const std::vector<std::size_t>& lines, bool keepMargin);
    void applyListWidth(int margin, const std::string& logKey);

    WindowContext context_;
    ConfirmOptions& confirm_;
    ListPages& lists_;
    RenameBar& bar_;
    ClockSeededRandom random_;

    QAction* rename_ = nullptr;
    QAction* renameContext_ = nullptr;
    QAction* showRename_ = nullptr;
    QAction* confirmRename_ = nullptr;
    QAction* confirmRenameDirectory_ = nullptr;
    QAction* previewRename_ = nullptr;
    RenameDialog* rulesDialog_ = nullptr;
    PreviewRenameDialog* previewDialog_ = nullptr;
    bool runActive_ = false;
};

}  // namespace kestrix::ui
