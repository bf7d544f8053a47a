/*
 * Runs Copy and Move on the selected lines: all four actions, two per menu, lead to
 * copyMoveSelectedItems, which hands the core run a file-ops environment and a callback that shows
 * the Copy / Move dialog for the choices. The dialog is made once, on first use, and its place is
 * written into the session state each time it closes. The run goes through the host's batch
 * wrapper, and afterwards the command clears the rename bar, may ask for a tree refresh, and
 * points the window's tree at the target's folder or back at the starting one.
 */
#include "ui/fileops/CopyMoveCommands.h"
#include "ui/fileops/WindowFileOps.h"

#include <QAction>

#include "core/base/Text.h"
#include "ui/DialogRunner.h"
#include "ui/fileops/CopyMoveDialog.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

// Parenting to the window ties the lifetime of the command and its actions to the window.
CopyMoveCommands::CopyMoveCommands(const WindowContext& context, ConfirmOptions& confirm,
                                   ListPages& lists, const SavedHistories& histories,
                                   DirectoryTree& tree)
    : QObject(&context.window),
      context_(context),
      confirm_(confirm),
      lists_(lists),
      histories_(histories),
      tree_(tree) {
    copy_ = addAction(QStringLiteral("Copy"), QStringLiteral("Copyto2"), CopyMoveAction::Copy);
    copyContext_ =
        addAction(QStringLiteral("Copy"), QStringLiteral("Copyto3"), CopyMoveAction::Copy);
    move_ = addAction(QStringLiteral("Move"), QStringLiteral("Moveto2"), CopyMoveAction::Move);
    moveContext_ =
        addAction(QStringLiteral("Move"), QStringLiteral("Moveto3"), CopyMoveAction::Move);
    // Their shortcuts and enabling are the window's command table's.
}

CopyMoveCommands::~CopyMoveCommands() = default;

QAction* CopyMoveCommands::addAction(const QString& caption, const QString& name,
                                     CopyMoveAction action) {
    auto* entry = new QAction(caption, this);
    entry->setObjectName(name);
    // The action kind is captured by value, so both entries of a pair start the same run.
    connect(entry, &QAction::triggered, this, [this, action] { copyMoveSelectedItems(action); });
    return entry;
}

void CopyMoveCommands::createDialogs() {
    // Calls after the first keep the existing dialog and its geometry.
    if (dialog_ != nullptr)
        return;
    dialog_ = new CopyMoveDialog(
        TreeContext{context_.state, context_.log, context_.fs, context_.ui, context_.clock},
        &context_.window);
    const SessionState& state = context_.state;
    // The saved place is used only when saving windows is on, the settings file is not skipped,
    // and both sizes are positive; otherwise the dialog keeps its built-in 582 by 484.
    if (state.saveWin && !state.skipIni && state.form8Width > 0 && state.form8Height > 0) {
        dialog_->move(state.form8Left, state.form8Top);
        dialog_->resize(state.form8Width, state.form8Height);
    }
    // finished fires on OK and on Cancel alike, so the place is noted after every showing.
    connect(dialog_, &QDialog::finished, this, &CopyMoveCommands::noteDialogPlace);
}

// The dialog's place as the settings file keeps it, for the next shut-down.
void CopyMoveCommands::noteDialogPlace() {
    SessionState& state = context_.state;
    state.form8Left = dialog_->pos().x();
    state.form8Top = dialog_->pos().y();
    state.form8Width = dialog_->width();
    state.form8Height = dialog_->height();
}

void CopyMoveCommands::setRunActive(bool active) {
    runActive_ = active;
}

void CopyMoveCommands::resetDialogSize() {
    context_.state.form8Width = 582;
    context_.state.form8Height = 484;
    if (dialog_ != nullptr)
        dialog_->resize(context_.state.form8Width, context_.state.form8Height);
}

FileOpsEnvironment CopyMoveCommands::environment() {
    return windowFileOps(context_, confirm_, *lists_.itemView(),
                         [this] { emit treeRefreshRequested(); });
}

std::optional<CopyMoveChoices> CopyMoveCommands::askChoices(CopyMoveAction action) {
    dialog_->prepare(action, context_.state.selectedDir, histories_.addresses, histories_.bookmarks,
                     tree_.switches());
    // Anything but OK yields no choices, and the core run receives nullopt.
    if (context_.dialogs.exec(*dialog_) != QDialog::Accepted)
        return std::nullopt;
    return dialog_->choices();
}

// After a move the remembered top line shows again and the focused line is current.
void CopyMoveCommands::showPlace(const CopyMoveResult& result) {
    ItemListView* view = lists_.itemView();
    const QModelIndex top = view->model()->index(static_cast<int>(result.topLine), 0);
    // An out-of-range line gives an invalid index, and that step is skipped.
    if (top.isValid())
        view->scrollTo(top, QAbstractItemView::PositionAtTop);
    const QModelIndex focus = view->model()->index(static_cast<int>(result.focus), 0);
    if (focus.isValid())
        view->selectionModel()->setCurrentIndex(focus, QItemSelectionModel::NoUpdate);
}

void CopyMoveCommands::copyMoveSelectedItems(CopyMoveAction action) {
    // Nothing starts while a scan or a batch runs, whether it is flagged here or by the host.
    if (runActive_ || context_.host.runActive())
        return;
    createDialogs();
    // Copied before the run, so the tree can return here whatever the run does to the session's
    // folder.
    const std::string startDir = context_.state.selectedDir;
    std::optional<CopyMoveResult> result;
    context_.host.runBatch([&] {
        FileOpsEnvironment env = environment();
        result = kestrix::copyMoveSelectedItems(
            env, action, [this](CopyMoveAction asked) { return askChoices(asked); });
    });
    // Without a result, none of the follow-up steps below run.
    if (!result)
        return;
    if (action == CopyMoveAction::Move)
        showPlace(*result);
    emit renameBarClearRequested();
    // A folder made for the target is not in the folders the tree has read yet.
    if (result->targetCreated && !result->refreshTree)
        emit treeRefreshRequested();
    // The window's tree shows the last target's folder, or goes back where it stood.
    if (result->gotoTarget && !result->lastTarget.empty())
        context_.host.changeTreeDirectory(std::string(directoryPart(result->lastTarget)));
    else
        context_.host.changeTreeDirectory(startDir);
}

}  // namespace kestrix::ui
