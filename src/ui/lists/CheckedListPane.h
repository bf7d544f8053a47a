#pragma once

#include <QObject>
#include <string>

#include "core/config/ListFiles.h"
#include "ui/WindowContext.h"

class QAction;
class QListView;
class QMenu;
class QVBoxLayout;

namespace kestrix::ui {

class CheckedLinesModel;

// The include list ("List" tab, CheckListBox2) or the skip list ("Skip" tab, CheckListBox1):
// the check list and its context menu, "Goto...", "Clear", "Load", "Save", "Add directory",
// "Remove directory", "Select All" and "Select None"; on the include list a double-click goes
// to every selected entry in turn.
class CheckedListPane : public QObject {
    Q_OBJECT

public:
    // `kind` is Include or Skip; the pane fills `page`.
    CheckedListPane(const WindowContext& context, ListKind kind, QVBoxLayout& page,
                    QObject* parent);

    QListView* view() const { return view_; }
    QMenu* popup() const { return popup_; }

    // Appends `dir` as a checked entry ("Add to List" / "Add to Skip", "Add directory").
    void appendDirectory(const std::string& dir);
    // The list has changed under the pane (start-up, reset).
    void refresh();
    void setRunActive(bool active);

signals:
    // The number of entries may have changed: the tab captions follow.
    void sizeChanged();

private:
    std::vector<CheckedLine>& lines();
    ListFileContext listContext();
    QAction* addAction(const char* objectName, const QString& caption,
                       void (CheckedListPane::*slot)());
    void changed();

    void gotoFocused();
    void gotoSelected();
    void clear();
    void load();
    void save();
    void addDirectory();
    void removeDirectories();
    void selectAll();
    void selectNone();

    WindowContext context_;
    ListKind kind_;
    CheckedLinesModel* model_ = nullptr;
    QListView* view_ = nullptr;
    QMenu* popup_ = nullptr;
};

}  // namespace kestrix::ui
