#pragma once

#include <QTabWidget>

#include "core/config/SessionState.h"

class QVBoxLayout;

namespace kestrix::ui {

// The left pane of the main window: the tabs "Tree" (the directory tree and its switches),
// "List" (the include list) and "Skip" (the skip list). Which tab shows decides where a scan
// starts, so the pane keeps SessionState::leftTab in step with it.
class LeftPane : public QTabWidget {
    Q_OBJECT

public:
    explicit LeftPane(SessionState& state, QWidget* parent = nullptr);

    // The pages' layouts, which the tree and the lists fill.
    QVBoxLayout* treePage() const { return treePage_; }
    QVBoxLayout* listPage() const { return listPage_; }
    QVBoxLayout* skipPage() const { return skipPage_; }

    void showTab(LeftTab tab);
    // ">List" / ">Skip" while the list holds an entry, "List" / "Skip" when it is empty.
    void showListSizes(std::size_t includeEntries, std::size_t skipEntries);

private:
    QVBoxLayout* addPage(const QString& objectName, const QString& caption);

    SessionState& state_;
    QVBoxLayout* treePage_ = nullptr;
    QVBoxLayout* listPage_ = nullptr;
    QVBoxLayout* skipPage_ = nullptr;
};

}  // namespace kestrix::ui
