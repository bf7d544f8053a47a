#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace kestrix::ui {

// The "Edit" dialog (TForm6): the file list as plain text, one entry a line (RichEdit1, no word
// wrap, both scroll bars), with OK and Cancel. Enter does not break the line: it presses OK, the
// default button.
class EditListDialog : public QDialog {
    Q_OBJECT

public:
    explicit EditListDialog(QWidget* parent);

    void setEntries(const std::vector<std::string>& entries);
    // The lines as edited, empty ones left out. A line left as it was shown keeps its entry's
    // exact bytes, even where they are no valid UTF-8.
    std::vector<std::string> entries() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* editor_ = nullptr;
    std::vector<std::string> shown_;  // the entries as they were given
};

}  // namespace kestrix::ui
