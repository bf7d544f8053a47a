#pragma once

#include <QDialog>

#include "core/log/InfoDisplays.h"

class QGridLayout;

namespace kestrix::ui {

// "Kestrix - Information": the item list's figures, the program's files and folders, and the
// user's standard folders. A click on a file name or a path copies it to the clipboard; OK
// (BitBtn1) closes the window. The values are named ItemValue1..., ItemName1... (the four
// extremes' files), EnvValue1... and LibValue1... in their order.
class InformationWindow : public QDialog {
    Q_OBJECT

public:
    explicit InformationWindow(QWidget* parent = nullptr);

    void setValues(const InformationValues& values);

private:
    QGridLayout* items_ = nullptr;
    QGridLayout* environment_ = nullptr;
    QGridLayout* libraries_ = nullptr;
};

}  // namespace kestrix::ui
