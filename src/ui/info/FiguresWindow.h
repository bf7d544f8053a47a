#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "ui/info/ClickAwayDialog.h"

class QGridLayout;

namespace kestrix::ui {

// A label and its value, as a figures window shows them.
using Figure = std::pair<QString, QString>;

// "File info", "Directory info" and "Drive info": a caption and a column of labelled values.
// The values are named Value1, Value2... in their order.
class FiguresWindow : public ClickAwayDialog {
    Q_OBJECT

public:
    explicit FiguresWindow(QWidget* parent = nullptr);

    void setFigures(const QString& caption, const std::vector<Figure>& figures);

private:
    QGridLayout* grid_ = nullptr;
};

}  // namespace kestrix::ui
