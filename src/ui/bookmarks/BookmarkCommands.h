#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "ui/WindowContext.h"

class QAction;
class QMenu;

namespace kestrix::ui {

class BookmarksDialog;

// The bookmarks: the "Bookmarks" menu ("Bookmark current directory" Ctrl+B, "Manage
// bookmarks" Alt+B, a separator, then one entry per bookmark, newest first, each moving the tree
// to its folder), "Bookmark directory" of the Items menu and the item list's context menu
// (Bookmark2, Ctrl+Shift+B) and of the tree's context menu, and the "Bookmarks" dialog (TForm10).
// The menu always shows `bookmarks`, the vector the settings file reads and writes.
class BookmarkCommands : public QObject {
    Q_OBJECT

public:
    BookmarkCommands(const WindowContext& context, std::vector<std::string>& bookmarks);
    ~BookmarkCommands() override;

    QMenu* menu() const { return menu_; }
    QAction* bookmarkItemAction() const { return bookmarkItem_; }
    // For the tree's context menu; it carries needsFolder = true.
    QAction* bookmarkTreeAction() const { return bookmarkTree_; }

    // TForm10 lives as long as the window; it takes its saved place when created.
    void createDialogs();
    // The bookmarks have been read anew (start-up, reset): the menu shows them.
    void showBookmarks();

    // Addcurrentdirectory1Click: the start folder.
    void bookmarkCurrentDirectory();
    // Bookmark2Click: the folder of the item list's focused line.
    void bookmarkFocusedItem();
    // Organize1Click
    void manageBookmarks();

private:
    void bookmark(const std::string& dir);
    void noteDialogPlace();

    WindowContext context_;
    std::vector<std::string>& bookmarks_;
    QMenu* menu_ = nullptr;
    QAction* bookmarkCurrent_ = nullptr;
    QAction* manage_ = nullptr;
    QAction* bookmarkItem_ = nullptr;
    QAction* bookmarkTree_ = nullptr;
    QAction* separator_ = nullptr;
    BookmarksDialog* dialog_ = nullptr;
};

}  // namespace kestrix::ui
