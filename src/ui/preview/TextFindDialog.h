#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kestrix::ui {

// The find dialog of the preview's text (FindDialog1): it stays open beside the text while the
// user finds one match after another. "Whole word" ignores letter case even with "Match case".
class TextFindDialog : public QDialog {
    Q_OBJECT

public:
    TextFindDialog(QPlainTextEdit& text, QWidget* parent);

    // Opens with `searchText` (the text's selection, when it has one).
    void open(const QString& searchText);
    // FindDialog1Find: from the start of the selection (just after it when text is selected) to
    // the end; a match is selected. False when there is none.
    bool findNext();

signals:
    // Nothing more was found: the window tells the user.
    void notFound(const QString& searchText);

private:
    QPlainTextEdit& text_;
    QLineEdit* searchText_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
};

}  // namespace kestrix::ui
