/*
 * Builds the three tabs of the left pane, each a page with a narrow-margined vertical layout for
 * other code to fill, and copies each change of the current tab into the session state.
 */
#include "ui/nav/LeftPane.h"

#include <QVBoxLayout>

namespace kestrix::ui {

LeftPane::LeftPane(SessionState& state, QWidget* parent) : QTabWidget(parent), state_(state) {
    setObjectName(QStringLiteral("LeftPanel"));
    setMinimumWidth(210);
    treePage_ = addPage(QStringLiteral("TreePage"), QStringLiteral("Tree"));
    listPage_ = addPage(QStringLiteral("ListPage"), QStringLiteral("List"));
    skipPage_ = addPage(QStringLiteral("SkipPage"), QStringLiteral("Skip"));
    // The cast relies on the pages being added in the order of LeftTab's values, as showTab and
    // showListSizes also do.
    connect(this, &QTabWidget::currentChanged, this,
            [this](int index) { state_.leftTab = static_cast<LeftTab>(index); });
}

QVBoxLayout* LeftPane::addPage(const QString& objectName, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    addTab(page, caption);
    return layout;
}

void LeftPane::showTab(LeftTab tab) {
    setCurrentIndex(static_cast<int>(tab));
}

void LeftPane::showListSizes(std::size_t includeEntries, std::size_t skipEntries) {
    // For example, 3 include entries and 0 skip entries show ">List" and "Skip".
    setTabText(static_cast<int>(LeftTab::List),
               includeEntries > 0 ? QStringLiteral(">List") : QStringLiteral("List"));
    setTabText(static_cast<int>(LeftTab::Skip),
               skipEntries > 0 ? QStringLiteral(">Skip") : QStringLiteral("Skip"));
}

}  // namespace kestrix::ui
