/*
 * Shows the file list as editable text and turns the edited text back into entries. setEntries
 * keeps the given entries in shown_ and writes one entry per line. entries() splits the text again
 * and, for each non-empty line, reuses the shown entry whose text equals it, so only changed or
 * new lines are rebuilt through toPathBytes. Enter in the editor accepts the dialog through the
 * event filter instead of adding a line.
 */
#include "ui/lists/EditListDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/QtText.h"

namespace kestrix::ui {

EditListDialog::EditListDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Edit"));
    resize(520, 360);
    editor_ = new QPlainTextEdit;
    editor_->setObjectName(QStringLiteral("RichEdit1"));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The dialog filters the editor's own key presses, so Return and Enter reach eventFilter
    // before the editor can insert a line break.
    editor_->installEventFilter(this);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addWidget(buttons);
}

void EditListDialog::setEntries(const std::vector<std::string>& entries) {
    // Kept so that entries() can give back unchanged lines with their original bytes.
    shown_ = entries;
    QStringList lines;
    for (const std::string& entry : entries)
        lines << toQString(entry);
    editor_->setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> EditListDialog::entries() const {
    std::vector<std::string> entries;
    for (const QString& line : editor_->toPlainText().split(QLatin1Char('\n'))) {
        // Splitting on '\n' gives an empty last piece when the text ends in a newline; skipping
        // empty pieces drops it along with any blank line typed in between.
        if (line.isEmpty())
            continue;
        // Lines are compared by shown text. An entry whose bytes are not UTF-8 shows with
        // replacement characters; if its line is left untouched, the line still equals toQString
        // of that entry, so the original bytes return instead of being rebuilt from the text.
        const auto same = std::find_if(shown_.begin(), shown_.end(), [&line](const std::string& s) {
            return toQString(s) == line;
        });
        entries.push_back(same != shown_.end() ? *same : toPathBytes(line));
    }
    return entries;
}

bool EditListDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true after accepting keeps the key press from reaching the editor.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kestrix::ui
