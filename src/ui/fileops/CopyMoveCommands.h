#pragma once

#include <QObject>
#include <vector>

#include "core/config/ConfirmOptions.h"
#include "core/config/SavedHistories.h"
#include "core/fileops/CopyMoveRun.h"
#include "core/fileops/FileOpsEnvironment.h"
#include "core/nav/DirectoryTree.h"
#include "ui/WindowContext.h"

class QAction;

namespace kestrix::ui {

class CopyMoveDialog;
class ListPages;

// "Copy" and "Move" of the selected lines (Copyto2 / Moveto2 in the Items menu, Copyto3 /
// Moveto3 in the item list's context menu, F5 and F6) through the "Copy / Move" dialog (TForm8),
// behind the window's guard; afterwards the window's tree shows the target's folder or goes
// back to where it stood, and after a move the list keeps its place.
class CopyMoveCommands : public QObject {
    Q_OBJECT

public:
    // `histories` gives the dialog its address list and bookmarks; `tree` is the window's
    // directory tree, whose "System" and "Hidden" switches the dialog's tree follows.
    CopyMoveCommands(const WindowContext& context, ConfirmOptions& confirm, ListPages& lists,
                     const SavedHistories& histories, DirectoryTree& tree);
    ~CopyMoveCommands() override;

    std::vector<QAction*> menuActions() const { return {copy_, move_}; }
    std::vector<QAction*> contextActions() const { return {copyContext_, moveContext_}; }

    void createDialogs();
    // A scan or a batch runs: neither command starts until it is over.
    void setRunActive(bool active);
    // "Reset windowsize": the dialog takes its first size, 582 by 484.
    void resetDialogSize();

    // CopyMoveSelectedItems with "Copy" or "Move".
    void copyMoveSelectedItems(CopyMoveAction action);

signals:
    // The folder tree is to read its folders again (Refresh1Click).
    void treeRefreshRequested();
    // The rename bar's field is emptied after a run.
    void renameBarClearRequested();

private:
    QAction* addAction(const QString& caption, const QString& name, CopyMoveAction action);
    FileOpsEnvironment environment();
    std::optional<CopyMoveChoices> askChoices(CopyMoveAction action);
    void noteDialogPlace();
    void showPlace(const CopyMoveResult& result);

    WindowContext context_;
    ConfirmOptions& confirm_;
    ListPages& lists_;
    const SavedHistories& histories_;
    DirectoryTree& tree_;
    QAction* copy_ = nullptr;
    QAction* copyContext_ = nullptr;
    QAction* move_ = nullptr;
    QAction* moveContext_ = nullptr;
    CopyMoveDialog* dialog_ = nullptr;
    bool runActive_ = false;
};

}  // namespace kestrix::ui
