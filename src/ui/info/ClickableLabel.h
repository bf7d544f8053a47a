#pragma once

#include <QLabel>

namespace kestrix::ui {

// A label that tells when it is clicked (the Information window's values, the about box's web
// address).
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kestrix::ui
