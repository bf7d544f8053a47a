/*
 * Wires the window's Delete, Purge, Attrib and Empty commands to the core file operations on the
 * item list's selected lines. Each command has a menu action and a context-menu action, and both
 * call the same method. Each method returns at once while a scan or batch is active, either one
 * flagged here through setRunActive or one reported by the host. Otherwise it builds a fresh
 * FileOpsEnvironment and runs the core operation inside the host's batch. Afterwards it emits
 * signals that the window turns into a cleared rename bar and, after a delete, a restored scroll
 * position and preview. An event filter on the item view maps Del and Shift+Del releases to the
 * two delete modes.
 */
#include "ui/fileops/FileOpsCommands.h"
#include "ui/fileops/WindowFileOps.h"

#include <QAction>
#include <QKeyEvent>
#include <optional>

#include "core/fileops/InPlaceRuns.h"
#include "ui/DialogRunner.h"
#include "ui/fileops/AttribDialog.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/CommandActions.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

// Parented to the window, so Qt deletes this object, its actions and check marks with the window;
// `lists` must stay alive as long as the filter installed below.
FileOpsCommands::FileOpsCommands(const WindowContext& context, ConfirmOptions& confirm,
                                 ListPages& lists)
    : QObject(&context.window), context_(context), confirm_(confirm), lists_(lists) {
    delete_ = commandAction(this, QStringLiteral("Delete"), QStringLiteral("Delete2"));
    deleteContext_ = commandAction(this, QStringLiteral("Delete"), QStringLiteral("Delete3"));
    purge_ = commandAction(this, QStringLiteral("Purge"), QStringLiteral("Purge2"));
    purgeContext_ = commandAction(this, QStringLiteral("Purge"), QStringLiteral("Purge3"));
    attrib_ = commandAction(this, QStringLiteral("Attrib"), QStringLiteral("Attrib2"));
    attribContext_ = commandAction(this, QStringLiteral("Attrib"), QStringLiteral("Attrib3"));
    empty_ = commandAction(this, QStringLiteral("Empty"), QStringLiteral("Empty1"));
    emptyContext_ = commandAction(this, QStringLiteral("Empty"), QStringLiteral("Empty2"));
    // Menu and context entries share one handler per command, so both menus always act the same
    // way.
    for (QAction* action : {delete_, deleteContext_}) {
        connect(action, &QAction::triggered, this,
                [this] { deleteSelectedItems(DeleteMode::Trash); });
    }
    for (QAction* action : {purge_, purgeContext_}) {
        connect(action, &QAction::triggered, this,
                [this] { deleteSelectedItems(DeleteMode::Purge); });
    }
    for (QAction* action : {attrib_, attribContext_})
        connect(action, &QAction::triggered, this, &FileOpsCommands::attribSelectedItems);
    for (QAction* action : {empty_, emptyContext_})
        connect(action, &QAction::triggered, this, &FileOpsCommands::emptySelectedItems);

    // Each check mark is given `confirm_` and the ConfirmOptions field it stands for.
    confirmDelete_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Delete file"),
                         QStringLiteral("ConfirmDelete1"), &ConfirmOptions::deleteFile);
    confirmDeleteDirectory_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Delete directory"),
                         QStringLiteral("ConfirmDelDir1"), &ConfirmOptions::deleteDirectory);
    confirmPurge_ = confirmCheckMark(this, confirm_, QStringLiteral("Confirm Purge file"),
                                     QStringLiteral("ConfirmPurge1"), &ConfirmOptions::purgeFile);
    confirmAttrib_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Attrib file(s)"),
                         QStringLiteral("ConfirmAttrib1"), &ConfirmOptions::attribFiles);
    confirmEmpty_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Empty file(s)"),
                         QStringLiteral("ConfirmEmptyfiles1"), &ConfirmOptions::emptyFiles);
    // Gives the check marks their first state from the stored options.
    showSettings();
    // Routes the item view's key events through eventFilter before the view handles them.
    lists.itemView()->installEventFilter(this);
}

FileOpsCommands::~FileOpsCommands() = default;

// ListBox1KeyUp: Del alone deletes the selected lines' entries to the trash, Shift+Del purges.
bool FileOpsCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lists_.itemView() && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt count, so other modifier flags do not block the key. Example:
        // Shift+Del leaves Shift and purges; Ctrl+Del matches neither case and falls through to
        // the base filter.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Auto-repeated releases are skipped, so holding Del down starts only one run.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat() &&
            (held == Qt::NoModifier || held == Qt::ShiftModifier)) {
            deleteSelectedItems(held == Qt::ShiftModifier ? DeleteMode::Purge : DeleteMode::Trash);
            // Consumed, so the view never sees this Del release.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Built on first use, parented to the window and reused for every later Attrib.
void FileOpsCommands::createDialogs() {
    if (attribDialog_ == nullptr)
        attribDialog_ = new AttribDialog(&context_.window);
}

void FileOpsCommands::setRunActive(bool active) {
    runActive_ = active;
}

void FileOpsCommands::showSettings() {
    confirmDelete_->setChecked(confirm_.deleteFile);
    confirmDeleteDirectory_->setChecked(confirm_.deleteDirectory);
    confirmPurge_->setChecked(confirm_.purgeFile);
    confirmAttrib_->setChecked(confirm_.attribFiles);
    confirmEmpty_->setChecked(confirm_.emptyFiles);
}

// Built anew for each run, so it holds the view's current top row; a tree refresh from the core
// becomes treeRefreshRequested.
FileOpsEnvironment FileOpsCommands::environment() {
    return windowFileOps(context_, confirm_, *lists_.itemView(),
                         [this] { emit treeRefreshRequested(); });
}

// After lines are removed the remembered row may be past the end. Example: topLine 40 with 30 rows
// left gives an invalid index, and the view stays where it is.
void FileOpsCommands::showPlace(std::size_t topLine) {
    ItemListView* view = lists_.itemView();
    const QModelIndex top = view->model()->index(static_cast<int>(topLine), 0);
    if (top.isValid())
        view->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void FileOpsCommands::deleteSelectedItems(DeleteMode mode) {
    if (runActive_ || context_.host.runActive())
        return;
    // Stays empty unless the batch sets it; then the rename bar, scroll position and preview are
    // left as they are.
    std::optional<DeleteResult> result;
    context_.host.runBatch([&] {
        FileOpsEnvironment env = environment();
        result = kestrix::deleteSelectedItems(env, mode);
    });
    if (!result)
        return;
    // The scroll position is restored before the preview is asked for, so the preview follows the
    // list as it is now shown.
    emit renameBarClearRequested();
    showPlace(result->topLine);
    emit focusedEntryViewRequested();
}

void FileOpsCommands::attribSelectedItems() {
    if (runActive_ || context_.host.runActive())
        return;
    createDialogs();
    context_.host.runBatch([&] {
        FileOpsEnvironment env = environment();
        // The core asks for the attributes through this callback; anything but Accept on the
        // dialog gives nullopt.
        kestrix::attribSelectedItems(env, [this]() -> std::optional<AttribChoices> {
            if (context_.dialogs.exec(*attribDialog_) != QDialog::Accepted)
                return std::nullopt;
            return attribDialog_->choices();
        });
    });
    // Emitted whenever the guard let the run start, including when the attribute dialog was
    // cancelled.
    emit renameBarClearRequested();
}

void FileOpsCommands::emptySelectedItems() {
    if (runActive_ || context_.host.runActive())
        return;
    context_.host.runBatch([&] {
        FileOpsEnvironment env = environment();
        kestrix::emptySelectedItems(env);
    });
    // Emitted after every Empty that got past the guard, however the run ended.
    emit renameBarClearRequested();
}

}  // namespace kestrix::ui
