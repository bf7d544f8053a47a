#pragma once

#include <QDialog>

namespace kestrix::ui {

// A read-only modal window that closes on a click anywhere on it or on any key.
class ClickAwayDialog : public QDialog {
    Q_OBJECT

public:
    explicit ClickAwayDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kestrix::ui
