// The main window's layout rules: how far the splitter between the panels goes, the smallest
// window, the item list's scroll extent after the splitter moved, "Reset windowsize", and what
// changing a tab and pointing at the item list do to the focus.
#include <QAbstractItemView>
#include <QEvent>
#include <QSplitter>
#include <QTabBar>

#include "ui/MainWindow.h"
#include "ui/fileops/CopyMoveCommands.h"
#include "ui/models/ItemListModel.h"
#include "ui/nav/LeftPane.h"
#include "ui/preview/PreviewCommands.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"

namespace kestrix::ui {

namespace {

constexpr int RightPanelMinimum = 362;
constexpr int RightPanelSlack = 16;
constexpr int SmallestWidth = 720;
constexpr int FirstLeftWidth = 210;
constexpr int FirstWidth = 734;
constexpr int FirstHeight = 560;
constexpr int FirstPreviewHeight = 117;

}  // namespace

void MainWindow::connectLayoutRules() {
    connect(splitter_, &QSplitter::splitterMoved, this, &MainWindow::splitterMoved);
    connect(leftPane_, &QTabWidget::tabBarClicked, this, &MainWindow::leftTabClicked);
    connect(listPages_, &QTabWidget::tabBarClicked, this, [this] { setStatus({}); });
    listPages_->itemView()->installEventFilter(this);
}

// The right panel keeps its smallest width and 16 pixels more; the window can be no narrower
// than the left panel and that. A list narrower than its widest line scrolls that far.
void MainWindow::splitterMoved(int position) {
    const int mostLeft = splitter_->width() - RightPanelMinimum - RightPanelSlack;
    if (position > mostLeft) {
        const int left = std::max(leftPane_->minimumWidth(), mostLeft);
        splitter_->setSizes({left, splitter_->width() - left});
    }
    setMinimumWidth(
        std::max(SmallestWidth, leftPane_->width() + RightPanelMinimum + RightPanelSlack));

    ItemListView* list = listPages_->itemView();
    if (list->width() >= state_.maxListWidth)
        return;
    const int extent = state_.maxListWidth + 8;
    list->setHorizontalExtent(extent);
    if (log_.logAll())
        log_.addLog("SplitterMoved max.width set to: " + std::to_string(extent));
}

void MainWindow::resetWindowSize() {
    showNormal();
    setMinimumWidth(std::max(SmallestWidth, FirstLeftWidth + RightPanelMinimum + RightPanelSlack));
    resize(FirstWidth, FirstHeight);
    splitter_->setSizes({FirstLeftWidth, splitter_->width() - FirstLeftWidth});
    previewCommands_->setPaneHeight(FirstPreviewHeight);
    copyMoveCommands_->resetDialogSize();
}

// A tab of the left panel chosen by the user: the preview stops and the new page's list takes
// the focus, unless the right panel shows the item list, which then takes it.
void MainWindow::leftTabClicked(int index) {
    if (index < 0)
        return;
    leftPane_->setCurrentIndex(index);
    previewCommands_->stopPreview();
    static const char* const pageLists[] = {"TreeView1", "CheckListBox2", "CheckListBox1"};
    QWidget* target = nullptr;
    if (listPages_->itemsShowing())
        target = listPages_->itemView();
    else if (index < 3)
        target = leftPane_->findChild<QWidget*>(QLatin1String(pageLists[index]));
    if (target != nullptr)
        target->setFocus();
}

// The mouse entering the item list while the tree has the focus brings the focus to the list.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    ItemListView* list = listPages_ != nullptr ? listPages_->itemView() : nullptr;
    if (watched == list && event->type() == QEvent::Enter) {
        const QWidget* tree = leftPane_->findChild<QWidget*>(QStringLiteral("TreeView1"));
        if (tree != nullptr && tree->hasFocus())
            list->setFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kestrix::ui
