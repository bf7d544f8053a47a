/*
 * Lays out the Bookmarks dialog and routes each button to a BookmarkEditor held by value. Every
 * edit changes the editor first, then showEntries rebuilds the list widget from the editor's
 * entries. prepare must run before each exec: it resets the editor from the given bookmarks and
 * limit, and puts the start folder into the edit field. Paths are kept as bytes while the widgets
 * show decoded text. currentText maps text back to the exact bytes when it matches the start
 * folder or an entry.
 */
#include "ui/bookmarks/BookmarksDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/QtText.h"
#include "ui/dialogs/FileChoosers.h"

namespace kestrix::ui {

namespace {

// Decodes the path bytes by the local file name encoding, the same way the menu captions are made.
QString shownPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

BookmarksDialog::BookmarksDialog(DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Bookmarks"));
    setMinimumSize(200, 386);
    resize(420, 420);

    current_ = new QLineEdit;
    current_->setObjectName(QStringLiteral("Edit1"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("ListBox1"));
    // Clicking a row copies its shown text into "Current directory:", ready for Add or Replace.
    connect(list_, &QListWidget::itemClicked, this,
            [this] { current_->setText(list_->currentItem()->text()); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(addButton("Button1", QStringLiteral("Browse"), &BookmarksDialog::browse));
    buttons->addWidget(addButton("Button2", QStringLiteral("Add"), &BookmarksDialog::add));
    buttons->addWidget(addButton("Button3", QStringLiteral("Replace"), &BookmarksDialog::replace));
    buttons->addWidget(addButton("Button6", QStringLiteral("Delete"), &BookmarksDialog::remove));
    buttons->addWidget(addButton("Button4", QStringLiteral("Up"), &BookmarksDialog::moveUp));
    buttons->addWidget(addButton("Button5", QStringLiteral("Down"), &BookmarksDialog::moveDown));
    buttons->addWidget(addButton("Button8", QStringLiteral("Sort"), &BookmarksDialog::sort));
    buttons->addWidget(
        addButton("Button7", QStringLiteral("Clear All"), &BookmarksDialog::clearAll));
    // The stretch pushes OK and Cancel to the bottom of the button column.
    buttons->addStretch(1);
    QPushButton* ok = addButton("BitBtn1", QStringLiteral("OK"), nullptr);
    // OK is the only default button: the other buttons turn auto-default off, so Enter accepts the
    // dialog rather than pressing whichever button has the focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = addButton("BitBtn2", QStringLiteral("Cancel"), nullptr);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current directory:")), 0, 0);
    layout->addWidget(current_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Current bookmarks:")), 2, 0);
    layout->addWidget(list_, 3, 0);
    // The button column spans grid rows 1 to 3 in column 1, beside the edit field, the second
    // label and the list.
    layout->addLayout(buttons, 1, 1, 3, 1);
    layout->setRowStretch(3, 1);
}

QPushButton* BookmarksDialog::addButton(const char* objectName, const QString& caption,
                                        void (BookmarksDialog::*slot)()) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    if (slot != nullptr)
        connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void BookmarksDialog::prepare(const std::string& selectedDir,
                              const std::vector<std::string>& bookmarks, int limit) {
    selectedDir_ = selectedDir;
    // A fresh editor is built on each call, so nothing from an earlier run survives.
    editor_ = BookmarkEditor(bookmarks, limit);
    current_->setText(shownPath(selectedDir));
    // -1 leaves no row selected.
    showEntries(-1);
    current_->setFocus();
}

void BookmarksDialog::showEntries(int selectedRow) {
    list_->clear();
    for (const std::string& entry : editor_.entries())
        list_->addItem(shownPath(entry));
    // Rows out of range are ignored, so after a change the list may show no selection.
    if (selectedRow >= 0 && selectedRow < list_->count())
        list_->setCurrentRow(selectedRow);
}

std::optional<std::size_t> BookmarksDialog::selectedRow() const {
    const int row = list_->currentRow();
    // Both checks are needed because currentRow can still be set while no item is selected.
    // Without a visible selection, Replace, Delete, Up and Down do nothing.
    if (row < 0 || list_->selectedItems().isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

// The text of "Current directory:" as a path. Text that shows the start folder or a bookmark
// stands for its exact bytes, which need not be valid UTF-8.
std::string BookmarksDialog::currentText() const {
    const QString text = current_->text();
    // Decoding need not round-trip, so text that equals the shown start folder returns the
    // original bytes instead of re-encoding the text.
    if (text == shownPath(selectedDir_))
        return selectedDir_;
    for (const std::string& entry : editor_.entries()) {
        if (text == shownPath(entry))
            return entry;
    }
    // Text that was typed or changed matches neither, so it is converted back to path bytes.
    return toPathBytes(text);
}

void BookmarksDialog::browse() {
    // A cancelled folder choice returns no value and leaves the field as it was.
    if (const auto folder = chooseFolder(dialogs_, this, selectedDir_))
        current_->setText(shownPath(*folder));
}

void BookmarksDialog::add() {
    editor_.add(currentText());
    showEntries(-1);
}

void BookmarksDialog::replace() {
    if (const auto row = selectedRow()) {
        editor_.replace(*row, currentText());
        // The replaced row stays selected.
        showEntries(static_cast<int>(*row));
    }
}

void BookmarksDialog::remove() {
    if (const auto row = selectedRow()) {
        editor_.remove(*row);
        showEntries(-1);
    }
}

void BookmarksDialog::moveUp() {
    // The row the editor returns becomes the selected row.
    if (const auto row = selectedRow())
        showEntries(static_cast<int>(editor_.moveUp(*row)));
}

void BookmarksDialog::moveDown() {
    if (const auto row = selectedRow())
        showEntries(static_cast<int>(editor_.moveDown(*row)));
}

void BookmarksDialog::sort() {
    // Sort and Clear All leave no row selected.
    editor_.sort();
    showEntries(-1);
}

void BookmarksDialog::clearAll() {
    editor_.clear();
    showEntries(-1);
}

}  // namespace kestrix::ui
