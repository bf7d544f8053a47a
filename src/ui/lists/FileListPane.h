#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "core/config/ListFiles.h"
#include "ui/WindowContext.h"

class QAction;
class QListView;
class QMenu;
class QVBoxLayout;

namespace kestrix::ui {

class EditListDialog;
class FileListModel;

// The file list ("Files" page, ListBox4, hint "Bookmarked Files") and its context menu: "Goto...",
// "Open", "Open with...", "Clear list", "Load (append) list", "Edit list" (the "Edit" dialog
// TForm6), "Save list" and "Remove entry"; Del removes the entry too, a double-click opens it.
// Files are opened by the desktop (xdg-open's choice), or by a chosen program run directly with
// the path as its one argument: never through a shell.
class FileListPane : public QObject {
    Q_OBJECT

public:
    FileListPane(const WindowContext& context, QVBoxLayout& page, QObject* parent);

    QListView* view() const { return view_; }
    QMenu* popup() const { return popup_; }

    // TForm6 lives as long as the window.
    void createDialogs();
    void refresh();
    void setRunActive(bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListFileContext listContext();
    QAction* addAction(const char* objectName, const QString& caption,
                       void (FileListPane::*slot)());
    // The selected (focused) entry's row; -1 when there is none.
    int selectedRow() const;

    void gotoDirectory();
    void open();
    void openWith();
    void clear();
    void load();
    void edit();
    void save();
    void removeEntry();

    WindowContext context_;
    FileListModel* model_ = nullptr;
    QListView* view_ = nullptr;
    QMenu* popup_ = nullptr;
    EditListDialog* editDialog_ = nullptr;
};

}  // namespace kestrix::ui
