#pragma once

#include <QString>

#include "ui/info/ClickAwayDialog.h"

class QLabel;

namespace kestrix::ui {

// The about box (AboutBox): borderless, the program's picture, the version and the copyright
// notice; a click on the web address (WebAddress) asks for the product's page, a click
// anywhere else or any key closes it.
class AboutBox : public ClickAwayDialog {
    Q_OBJECT

public:
    AboutBox(const QString& webAddress, QWidget* parent = nullptr);

    // FormActivate: `version` between two blanks and `copyright` followed by a blank.
    void showProgram(const QString& version, const QString& copyright);

signals:
    void webPageRequested(const QString& address);

private:
    QLabel* picture_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
};

}  // namespace kestrix::ui
