/*
 * Creates the three list panes, plus the actions that feed them from other parts of the window.
 * Everything is parented to this object, which is parented to the window. Each pane works on the
 * shared state through its own copy of the window context. ListCommands only forwards refresh,
 * run-state and dialog calls to the panes, and keeps the include and skip captions in step with
 * the list sizes through showListSizes.
 */
#include "ui/lists/ListCommands.h"

#include <QAction>
#include <QListView>

#include "core/base/Text.h"
#include "core/config/ListEntries.h"
#include "ui/lists/CheckedListPane.h"
#include "ui/lists/FileListPane.h"
#include "ui/nav/LeftPane.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

ListCommands::ListCommands(const WindowContext& context, LeftPane& leftPane, ListPages& pages)
    : QObject(&context.window), context_(context), leftPane_(leftPane) {
    // The include and skip panes fill the left pane's List and Skip pages.
    includePane_ =
        std::make_unique<CheckedListPane>(context_, ListKind::Include, *leftPane.listPage(), this);
    skipPane_ =
        std::make_unique<CheckedListPane>(context_, ListKind::Skip, *leftPane.skipPage(), this);
    filePane_ = std::make_unique<FileListPane>(context_, *pages.filesPage(), this);
    // Only the two checked panes report size changes; the file list has no count caption.
    for (CheckedListPane* pane : {includePane_.get(), skipPane_.get()})
        connect(pane, &CheckedListPane::sizeChanged, this, &ListCommands::showListSizes);

    addFile_ = new QAction(QStringLiteral("Add file to Files list"), this);
    addFile_->setObjectName(QStringLiteral("AddfiletoFilelist3"));
    addFilesContext_ = new QAction(QStringLiteral("Add files to File list"), this);
    addFilesContext_->setObjectName(QStringLiteral("AddfilestoFilelist1"));
    for (QAction* action : {addFile_, addFilesContext_})
        connect(action, &QAction::triggered, this, &ListCommands::addSelectedFiles);

    addToList_ = new QAction(QStringLiteral("Add to List"), this);
    addToList_->setObjectName(QStringLiteral("AddtoIncludelist1"));
    connect(addToList_, &QAction::triggered, this, [this] { addSelectedDir(*includePane_); });
    addToSkip_ = new QAction(QStringLiteral("Add to Skip"), this);
    addToSkip_->setObjectName(QStringLiteral("AddtoExcludelist1"));
    connect(addToSkip_, &QAction::triggered, this, [this] { addSelectedDir(*skipPane_); });
    for (QAction* action : {addToList_, addToSkip_})
        action->setProperty("needsFolder", true);
}

// Defined here, where CheckedListPane and FileListPane are complete types, as unique_ptr needs in
// order to delete them. The members delete the panes before QObject's own child cleanup runs.
ListCommands::~ListCommands() = default;

void ListCommands::createDialogs() {
    filePane_->createDialogs();
}

void ListCommands::showLists() {
    includePane_->refresh();
    skipPane_->refresh();
    filePane_->refresh();
    // Captions are set from the state right after the refresh, rather than waiting for a pane's
    // sizeChanged.
    showListSizes();
}

void ListCommands::setRunActive(bool active) {
    includePane_->setRunActive(active);
    skipPane_->setRunActive(active);
    filePane_->setRunActive(active);
    // The two tree actions are disabled along with the panes; the add-file actions are left as
    // they are.
    for (QAction* action : {addToList_, addToSkip_})
        action->setEnabled(!active);
}

void ListCommands::showListSizes() {
    leftPane_.showListSizes(context_.state.includeList.size(), context_.state.skipList.size());
}

// AddfiletoFilelist3Click
void ListCommands::addSelectedFiles() {
    // The qualified name calls the free function outside this class. The file pane is refreshed
    // afterwards because state.fileList is handed over for writing.
    kestrix::addSelectedFiles(context_.items, context_.state.sortOutput, context_.state.fileList,
                              context_.ui);
    filePane_->refresh();
}

// AddtoIncludelist1Click / AddtoExcludelist1Click: the start folder, with its trailing
// separator.
void ListCommands::addSelectedDir(CheckedListPane& pane) {
    pane.appendDirectory(withTrailingSeparator(context_.state.selectedDir));
}

}  // namespace kestrix::ui
