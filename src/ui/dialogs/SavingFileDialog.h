#pragma once

#include <QDialog>

#include "core/base/UserInterface.h"

namespace kestrix::ui {

// "Saving file" (TForm5): the output file exists; replace it, append to it, or cancel. It has no
// close box: one of its three buttons answers it (Esc counts as Cancel).
class SavingFileDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog's results, as the writer numbers its answers.
    enum Result { ReplaceResult = 1, AppendResult = 2, CancelResult = 3 };

    explicit SavingFileDialog(const QString& fileName, QWidget* parent = nullptr);

    // Shows the question modally and returns Replace, Append or Cancel.
    static Answer ask(QWidget* parent, const QString& fileName);

    Answer answer() const;

public slots:
    void reject() override;
};

}  // namespace kestrix::ui
