#pragma once

#include <QDialog>

#include "core/config/SessionState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kestrix::ui {

class DialogRunner;

// "Save as..." (TForm2): the output file's name and options. Showing it fills the controls from
// the session state; "Save" checks the name and stores everything back; "Cancel" stores nothing.
class SaveAsDialog : public QDialog {
    Q_OBJECT

public:
    // `dialogs` shows the save-file dialog behind "...".
    SaveAsDialog(SessionState& state, DialogRunner& dialogs, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* addCheckBox(const QString& caption, const QString& name);
    QWidget* buildFormatBox();
    QWidget* buildFieldsBox();
    QWidget* buildExistingFileBox();

    void formShow();
    void saveClick();
    void browseClick();
    void csvSettingsClick(bool checked);
    void changeExtension(const QString& extension);

    SessionState& state_;
    DialogRunner& dialogs_;

    QLineEdit* fileName_ = nullptr;
    QLabel* invalidName_ = nullptr;
    QComboBox* delimiter_ = nullptr;
    QCheckBox* quotes_ = nullptr;
    QCheckBox* titles_ = nullptr;
    QCheckBox* headers_ = nullptr;
    QCheckBox* statistics_ = nullptr;
    QCheckBox* saveCSV_ = nullptr;
    QCheckBox* listScan_ = nullptr;
    QCheckBox* listAttr_ = nullptr;
    QCheckBox* listVolume_ = nullptr;
    QCheckBox* listPath_ = nullptr;
    QCheckBox* listSize_ = nullptr;
    QCheckBox* listDate_ = nullptr;
    QCheckBox* gluePath_ = nullptr;
    QRadioButton* prompt_ = nullptr;
    QRadioButton* append_ = nullptr;
    QRadioButton* replace_ = nullptr;
};

}  // namespace kestrix::ui
