/*
 * Shows one of the session's two checked directory lists, include or skip, as a list view with a
 * context menu of list commands. The model reads the vector that lines() selects from the session
 * state. Each command edits that vector or hands it to the list-file functions, then calls refresh
 * or changed so the view follows; changed also emits sizeChanged. The kind picks the object names
 * and decides whether a double click jumps to folders, and setRunActive disables the menu while a
 * scan runs.
 */
#include "ui/lists/CheckedListPane.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "core/config/ListEntries.h"
#include "platform/LocaleText.h"
#include "ui/dialogs/FileChoosers.h"
#include "ui/lists/ListModels.h"

namespace kestrix::ui {

namespace {

// The objectNames of one list's controls.
struct PaneNames {
    const char* view;
    const char* popup;
    const char* gotoEntry;
    const char* clear;
    const char* load;
    const char* save;
    const char* add;
    const char* remove;
    const char* selectAll;
    const char* selectNone;
};

const PaneNames& namesOf(ListKind kind) {
    // Brace order must follow the field order of PaneNames: view, popup, goto, clear, load, save,
    // add, remove, select all, select none.
    static const PaneNames include{"CheckListBox2", "ListPopup",  "Goto4", "Clear2",
                                   "Load1",         "Save1",      "Add4",  "Delete4",
                                   "SelectAll4",    "SelectNone4"};
    static const PaneNames skip{"CheckListBox1", "SkipPopup",  "Goto5", "Clear4",
                                "Load2",         "Save2",      "Add5",  "Removedirectory1",
                                "SelectAll5",    "SelectNone5"};
    // Any kind other than Include gets the skip list's names.
    return kind == ListKind::Include ? include : skip;
}

}  // namespace

CheckedListPane::CheckedListPane(const WindowContext& context, ListKind kind, QVBoxLayout& page,
                                 QObject* parent)
    : QObject(parent), context_(context), kind_(kind) {
    const PaneNames& names = namesOf(kind);
    // lines() depends on kind_, which the initializer list has already set.
    model_ = new CheckedLinesModel(lines(), this);
    view_ = new QListView;
    view_->setObjectName(QString::fromLatin1(names.view));
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setUniformItemSizes(true);
    view_->setModel(model_);
    page.addWidget(view_);

    // The menu is a child of the view, so it is deleted together with the view.
    popup_ = new QMenu(view_);
    popup_->setObjectName(QString::fromLatin1(names.popup));
    addAction(names.gotoEntry, QStringLiteral("Goto..."), &CheckedListPane::gotoFocused);
    popup_->addSeparator();
    addAction(names.clear, QStringLiteral("Clear"), &CheckedListPane::clear);
    addAction(names.load, QStringLiteral("Load"), &CheckedListPane::load);
    addAction(names.save, QStringLiteral("Save"), &CheckedListPane::save);
    popup_->addSeparator();
    addAction(names.add, QStringLiteral("Add directory"), &CheckedListPane::addDirectory);
    addAction(names.remove, QStringLiteral("Remove directory"),
              &CheckedListPane::removeDirectories);
    popup_->addSeparator();
    addAction(names.selectAll, QStringLiteral("Select All"), &CheckedListPane::selectAll);
    addAction(names.selectNone, QStringLiteral("Select None"), &CheckedListPane::selectNone);

    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(view_->viewport()->mapToGlobal(at)); });
    // Only the include list jumps to folders on a double click.
    if (kind == ListKind::Include)
        connect(view_, &QListView::doubleClicked, this, &CheckedListPane::gotoSelected);
}

QAction* CheckedListPane::addAction(const char* objectName, const QString& caption,
                                    void (CheckedListPane::*slot)()) {
    QAction* action = popup_->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

std::vector<CheckedLine>& CheckedListPane::lines() {
    return kind_ == ListKind::Include ? context_.state.includeList : context_.state.skipList;
}

ListFileContext CheckedListPane::listContext() {
    // Built fresh for each list-file command from the window's context.
    return {context_.fs, context_.ui, context_.log, context_.state, fromLocaleEncoding};
}

void CheckedListPane::refresh() {
    model_->refresh();
}

void CheckedListPane::changed() {
    model_->refresh();
    // sizeChanged is emitted only here, i.e. after commands that may change the number of entries.
    emit sizeChanged();
}

// A scan walks the lists: nothing changes their entries until it is over.
void CheckedListPane::setRunActive(bool active) {
    // Every menu entry, Goto and Select included, is switched together.
    for (QAction* action : popup_->actions())
        action->setEnabled(!active);
}

void CheckedListPane::appendDirectory(const std::string& dir) {
    // Ignored while a run is active, matching the disabled menu.
    if (context_.host.runActive())
        return;
    kestrix::appendDirectory(lines(), dir, context_.ui);
    changed();
}

// Goto4Click: the focused entry; a disabled one goes nowhere.
void CheckedListPane::gotoFocused() {
    const QModelIndex focused = view_->currentIndex();
    // Nothing happens when no row is focused or the row lies past the end of the list.
    if (!focused.isValid() || static_cast<std::size_t>(focused.row()) >= lines().size())
        return;
    if (const auto folder = gotoFolder(lines()[static_cast<std::size_t>(focused.row())]))
        context_.host.changeTreeDirectory(*folder);
}

// CheckListBox2DblClick: every selected entry in turn.
void CheckedListPane::gotoSelected() {
    QModelIndexList selected = view_->selectionModel()->selectedRows();
    // Sorted so the folders are visited in list order rather than the order they were selected in.
    std::sort(selected.begin(), selected.end());
    std::vector<std::string> folders;
    for (const QModelIndex& index : selected) {
        if (const auto folder = gotoFolder(lines()[static_cast<std::size_t>(index.row())]))
            folders.push_back(*folder);
    }
    // All folders are collected before the first tree change is made.
    for (const std::string& folder : folders)
        context_.host.changeTreeDirectory(folder);
}

void CheckedListPane::clear() {
    ListFileContext lists = listContext();
    clearList(kind_, lists);
    changed();
}

void CheckedListPane::load() {
    const std::optional<std::string> chosen =
        chooseListToLoad(context_.dialogs, &context_.window, listFileName(kind_, context_.state));
    // Cancelling the chooser leaves the list untouched.
    if (!chosen)
        return;
    ListFileContext lists = listContext();
    loadListFile(kind_, *chosen, lists);
    changed();
}

void CheckedListPane::save() {
    const std::optional<std::string> chosen =
        chooseListToSave(context_.dialogs, &context_.window, listFileName(kind_, context_.state));
    ListFileContext lists = listContext();
    // Unlike load, the result is passed on even when the chooser was cancelled; saveListAs decides
    // what an empty choice means.
    saveListAs(kind_, chosen, lists);
}

// Add4Click: the chosen folder, or the start folder itself when the chooser is cancelled.
void CheckedListPane::addDirectory() {
    const std::string& start = context_.state.selectedDir;
    appendDirectory(chooseFolder(context_.dialogs, &context_.window, start).value_or(start));
}

void CheckedListPane::removeDirectories() {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // Rows are erased from the highest down so that each erase leaves the rows still to go in
    // place: rows 1 and 3 erase 3, then 1.
    std::sort(rows.rbegin(), rows.rend());
    for (const std::size_t row : rows)
        lines().erase(lines().begin() + static_cast<std::ptrdiff_t>(row));
    changed();
}

void CheckedListPane::selectAll() {
    // Only the check marks change, not the number of entries, so refresh is enough and sizeChanged
    // is not emitted.
    checkEnabledEntries(lines(), true);
    model_->refresh();
}

void CheckedListPane::selectNone() {
    checkEnabledEntries(lines(), false);
    model_->refresh();
}

}  // namespace kestrix::ui
