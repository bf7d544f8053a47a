#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/config/Bookmarks.h"

class QLineEdit;
class QListWidget;

namespace kestrix::ui {

class DialogRunner;

// The "Bookmarks" dialog (TForm10): "Current directory:" (Edit1) and "Current bookmarks:"
// (ListBox1) with "Browse", "Add", "Replace", "Delete", "Up", "Down", "Sort", "Clear All", OK
// and Cancel. It edits a copy of the bookmarks by the rules of BookmarkEditor; the menu takes
// the copy on OK only.
class BookmarksDialog : public QDialog {
    Q_OBJECT

public:
    BookmarksDialog(DialogRunner& dialogs, QWidget* parent);

    // Activate: the start folder into "Current directory:", the bookmarks into the list, in
    // menu order, with `limit` (FavouritesSize) for "Add".
    void prepare(const std::string& selectedDir, const std::vector<std::string>& bookmarks,
                 int limit);
    // The bookmarks as edited.
    const std::vector<std::string>& bookmarks() const { return editor_.entries(); }

private:
    QPushButton* addButton(const char* objectName, const QString& caption,
                           void (BookmarksDialog::*slot)());
    void showEntries(int selectedRow);
    std::optional<std::size_t> selectedRow() const;
    std::string currentText() const;

    void browse();
    void add();
    void replace();
    void remove();
    void moveUp();
    void moveDown();
    void sort();
    void clearAll();

    DialogRunner& dialogs_;
    BookmarkEditor editor_{{}, 0};
    std::string selectedDir_;
    QLineEdit* current_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace kestrix::ui
