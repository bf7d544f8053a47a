#pragma once

#include <QDialog>

#include "core/config/SessionState.h"

class QCheckBox;
class QRadioButton;

namespace kestrix::ui {

// "Print" (TForm20): the fields printed and the layout. Each time it shows it reads them from
// the state; OK stores them back, Cancel leaves them. "Font" and Help are the command class's.
class PrintDialog : public QDialog {
    Q_OBJECT

public:
    PrintDialog(SessionState& state, QWidget* parent);

    void accept() override;

signals:
    // "Font" (FontButton): the printer font is to be chosen.
    void fontClicked();
    // Help (BitBtn3).
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    SessionState& state_;
    QCheckBox* volume_ = nullptr;
    QCheckBox* path_ = nullptr;
    QCheckBox* size_ = nullptr;
    QCheckBox* date_ = nullptr;
    QRadioButton* report_ = nullptr;
    QRadioButton* list_ = nullptr;
};

}  // namespace kestrix::ui
