/*
 * Builds the tree page: two switches above a QTreeView that shows the core DirectoryTree through a
 * DirectoryTreeModel, and turns what the user does to the view into signals. As a TreeObserver it
 * also receives every change the core tree makes and replays it on the model and view. Each replay
 * runs inside follow, which sets following_. While that flag is set, the selection, expand and
 * collapse signals the view raises on its own are dropped, so a change that came from the tree is
 * never reported back as a user action. Begin and end notifications are passed on to the model's
 * begin and end calls in the order they arrive.
 */
#include "ui/nav/TreePane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/nav/DirectoryTreeModel.h"

namespace kestrix::ui {

TreePane::TreePane(const DirectoryTree& tree, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TreePane"));
    system_ = new QCheckBox(QStringLiteral("System"), this);
    system_->setObjectName(QStringLiteral("CheckBox28"));
    hidden_ = new QCheckBox(QStringLiteral("Hidden"), this);
    hidden_->setObjectName(QStringLiteral("CheckBox29"));
    model_ = new DirectoryTreeModel(tree, this);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("TreeView1"));
    view_->setToolTip(QStringLiteral("Click to select folder"));
    view_->setUniformRowHeights(true);
    view_->setHeaderHidden(true);
    view_->setAnimated(false);
    view_->setModel(model_);
    // With a custom policy the view shows no menu of its own; it emits customContextMenuRequested,
    // and the handler below maps that viewport position to screen coordinates for menuRequested.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* switches = new QHBoxLayout;
    switches->addWidget(system_);
    switches->addWidget(hidden_);
    switches->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(switches);
    layout->addWidget(view_, 1);

    // Both switches send the pair of states together, so a receiver gets the combination rather
    // than which box changed. QCheckBox::clicked fires only on user clicks, not on setChecked, so
    // showSwitches emits nothing.
    const auto switched = [this] {
        emit switchClicked(system_->isChecked(), hidden_->isChecked());
    };
    connect(system_, &QCheckBox::clicked, this, switched);
    connect(hidden_, &QCheckBox::clicked, this, switched);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, such as the one showSelected(nullptr) sets, names no
                // node and is not reported.
                if (!following_ && current.isValid())
                    emit nodeClicked(DirectoryTreeModel::nodeOf(current));
            });
    connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!following_)
            emit nodeOpened(DirectoryTreeModel::nodeOf(index));
    });
    connect(view_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!following_)
            emit nodeClosed(DirectoryTreeModel::nodeOf(index));
    });
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(view_->viewport()->mapToGlobal(at)); });
}

template <typename Change>
void TreePane::follow(Change change) {
    // Only the outermost follow clears the flag, so a follow started while another is running
    // leaves following_ set until the outer change has finished.
    const bool outer = !following_;
    following_ = true;
    change();
    if (outer)
        following_ = false;
}

void TreePane::showSwitches(bool showSystem, bool showHidden) {
    system_->setChecked(showSystem);
    hidden_->setChecked(showHidden);
}

void TreePane::hideSwitches() {
    system_->hide();
    hidden_->hide();
}

void TreePane::showSelected(const TreeNode* node) {
    follow([&] {
        if (node == nullptr) {
            // An empty index leaves the view with no current node.
            view_->setCurrentIndex({});
            return;
        }
        const QModelIndex index = model_->indexOf(*node);
        view_->setCurrentIndex(index);
        // The node is scrolled into view as well, so a selection made from the address bar or
        // history is visible.
        view_->scrollTo(index);
    });
}

void TreePane::treeAboutToBeRebuilt() {
    follow([&] { model_->beginRebuild(); });
}

void TreePane::treeRebuilt() {
    follow([&] { model_->endRebuild(); });
}

void TreePane::childrenAboutToBeAdded(const TreeNode& parent, std::size_t count) {
    follow([&] { model_->beginAdd(parent, count); });
}

void TreePane::childrenAdded(const TreeNode&) {
    follow([&] { model_->endAdd(); });
}

void TreePane::childrenAboutToBeRemoved(const TreeNode& parent) {
    follow([&] { model_->beginRemove(parent); });
}

// A node without children is closed, so that when it has children again they show only once
// it is opened (and read one level ahead).
void TreePane::childrenRemoved(const TreeNode& parent) {
    follow([&] {
        model_->endRemove();
        view_->collapse(model_->indexOf(parent));
    });
}

void TreePane::nodeExpanded(const TreeNode& node) {
    follow([&] { view_->expand(model_->indexOf(node)); });
}

void TreePane::nodeCollapsed(const TreeNode& node) {
    follow([&] { view_->collapse(model_->indexOf(node)); });
}

void TreePane::nodeSelected(const TreeNode& node) {
    showSelected(&node);
}

void TreePane::addressShown(const std::string& dir) {
    emit addressChanged(dir);
}

void TreePane::bulkChange(bool starts, bool hide) {
    // During a bulk change painting is switched off. With `hide` the view is also hidden until the
    // matching call with starts false shows it again.
    view_->setUpdatesEnabled(!starts);
    if (hide)
        view_->setVisible(!starts);
}

}  // namespace kestrix::ui
