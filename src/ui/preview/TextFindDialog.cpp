/*
 * Runs a non-modal find dialog over a QPlainTextEdit it holds by reference, so that editor must
 * outlive it. Find Next builds flags from the two boxes, searches the editor's document forward
 * from the cursor and selects the match in the editor. An empty search text or no further match
 * emits notFound instead.
 */
#include "ui/preview/TextFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace kestrix::ui {

TextFindDialog::TextFindDialog(QPlainTextEdit& text, QWidget* parent)
    : QDialog(parent), text_(text) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    // Non-modal, so the user can keep working in the text between searches.
    setModal(false);
    searchText_ = new QLineEdit(this);
    searchText_->setObjectName(QStringLiteral("FindText"));
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    wholeWord_ = new QCheckBox(QStringLiteral("Whole word"), this);
    wholeWord_->setObjectName(QStringLiteral("WholeWord"));
    auto* next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    // Enter in the search field runs Find Next.
    next->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Find what:"), this), 0, 0);
    layout->addWidget(searchText_, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(wholeWord_, 1, 0, 1, 2);
    layout->addWidget(cancel, 1, 2);
    layout->addWidget(matchCase_, 2, 0, 1, 2);
    connect(next, &QPushButton::clicked, this, &TextFindDialog::findNext);
    // Cancel only hides: the dialog and its search text stay for the next open().
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void TextFindDialog::open(const QString& searchText) {
    // An empty argument keeps the text from the previous search.
    if (!searchText.isEmpty())
        searchText_->setText(searchText);
    show();
    raise();
    activateWindow();
}

bool TextFindDialog::findNext() {
    const QString wanted = searchText_->text();
    const QTextCursor at = text_.textCursor();
    // Starting one past the selection's start skips the match just selected; e.g. a selection over
    // 10 to 14 searches from 11, no selection with the cursor at 7 searches from 7.
    const int from = at.hasSelection() ? at.selectionStart() + 1 : at.position();
    QTextDocument::FindFlags flags;
    // The else makes "Whole word" drop case sensitivity, as the class comment says.
    if (wholeWord_->isChecked())
        flags |= QTextDocument::FindWholeWords;
    else if (matchCase_->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    // The search runs forward only and does not wrap: past the last match the cursor is null.
    const QTextCursor found = text_.document()->find(wanted, from, flags);
    // An empty search text counts as nothing found, whatever find returned.
    if (wanted.isEmpty() || found.isNull()) {
        emit notFound(wanted);
        return false;
    }
    text_.setTextCursor(found);
    return true;
}

}  // namespace kestrix::ui
