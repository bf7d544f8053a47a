/*
 * Builds a three-tab widget over the shared item list and activity log. The "Items" tab is an
 * ItemListView over an ItemListModel. "Files" is an empty page whose zero-margin layout other code
 * fills through filesPage(). "Log" is a plain list view over an ActivityLogModel. The models are
 * parented to this widget, and the views are reparented into the tab widget by addTab.
 */
#include "ui/widgets/ListPages.h"

#include <QListView>
#include <QVBoxLayout>

#include "ui/models/ActivityLogModel.h"
#include "ui/models/ItemListModel.h"
#include "ui/widgets/ItemListView.h"

namespace kestrix::ui {

ListPages::ListPages(ItemList& items, ActivityLog& log, QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("ListPages"));

    itemModel_ = new ItemListModel(items, this);
    itemView_ = new ItemListView(itemModel_);
    itemView_->setObjectName(QStringLiteral("ListBox1"));
    itemView_->setToolTip(QStringLiteral("Items that match selection criteria"));

    logModel_ = new ActivityLogModel(log, this);
    logView_ = new QListView;
    logView_->setObjectName(QStringLiteral("ListBox2"));
    // Uniform item sizes let the view lay out log rows without measuring each one.
    logView_->setUniformItemSizes(true);
    logView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    logView_->setModel(logModel_);

    auto* files = new QWidget;
    files->setObjectName(QStringLiteral("FilesPage"));
    filesPage_ = new QVBoxLayout(files);
    filesPage_->setContentsMargins(0, 0, 0, 0);

    // The tab order set here is Items, Files, Log.
    addTab(itemView_, QStringLiteral("Items"));
    addTab(files, QStringLiteral("Files"));
    addTab(logView_, QStringLiteral("Log"));
}

bool ListPages::itemsShowing() const {
    // Compares page pointers, so it stays right even if tabs are reordered or more are added.
    return currentWidget() == itemView_;
}

bool ListPages::logShowing() const {
    return currentWidget() == logView_;
}

void ListPages::showItems() {
    setCurrentWidget(itemView_);
}

void ListPages::showLog() {
    setCurrentWidget(logView_);
}

}  // namespace kestrix::ui
