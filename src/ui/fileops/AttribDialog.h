#pragma once

#include <QDialog>

#include "core/fileops/AttribChoices.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QTimeEdit;

namespace kestrix::ui {

// "Set Attribute(s)" (TForm9): the groups " ReadOnly ", " Hidden ", " System " and " Archive "
// (AttReadOnly, AttHidden, AttSystem, AttArchive), each "on", " -" or "off"; "Set date
// modified" (CheckBox1) and "Set date created" (CheckBox2) with a date (DateTimePicker1) and a
// time (DateTimePicker2). Every showing starts from " -", both boxes clear and the current date
// and time. It only gathers the choices; the command runs them.
class AttribDialog : public QDialog {
    Q_OBJECT

public:
    // The help topic of this dialog.
    static constexpr int HelpTopic = 2090;

    explicit AttribDialog(QWidget* parent = nullptr);

    AttribChoices choices() const;

signals:
    // Help (BitBtn3).
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // FormActivate: every group at " -", both boxes clear, the pickers at now.
    void reset();

    QButtonGroup* readOnly_ = nullptr;
    QButtonGroup* hidden_ = nullptr;
    QButtonGroup* system_ = nullptr;
    QButtonGroup* archive_ = nullptr;
    QCheckBox* setModified_ = nullptr;
    QCheckBox* setCreated_ = nullptr;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
};

}  // namespace kestrix::ui
