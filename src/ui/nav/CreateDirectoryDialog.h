#pragma once

#include <QDialog>
#include <string>

#include "core/nav/DirectoryCommands.h"

class QCheckBox;
class QLineEdit;

namespace kestrix::ui {

// "Create directory " (TForm21): the current folder (LabeledEdit1, read-only), the folder to
// make below it (LabeledEdit2, several levels allowed) and, with " sub directories " (CheckBox1),
// a numbered series in it: Prefix (LabeledEdit3), Count, Start, Step, Zero fill (MaskEdit1 to
// MaskEdit4) and Suffix (LabeledEdit4). Its texts keep their values between showings, but for
// the folder, which the command empties after each use. It only gathers the choices.
class CreateDirectoryDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int HelpTopic = 2150;

    explicit CreateDirectoryDialog(QWidget* parent = nullptr);

    // Readies a showing in `current` (a folder path with its trailing '/').
    void prepare(const std::string& current);
    NewDirectories choices() const;
    void clearDirectory();

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* current_ = nullptr;
    QLineEdit* directory_ = nullptr;
    QCheckBox* subDirectories_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* step_ = nullptr;
    QLineEdit* zeroFill_ = nullptr;
    QLineEdit* suffix_ = nullptr;
};

}  // namespace kestrix::ui
