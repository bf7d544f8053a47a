#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace kestrix::ui {

// "Kestrix - View" (TForm13): the preview floating in a window of its own. A top bar with
// "StayOnTop" and the picture's size, a 48-pixel area that takes the preview's button bar and a
// client area that takes its display. No close button: "Dock" takes the preview back.
class ViewWindow : public QWidget {
    Q_OBJECT

public:
    explicit ViewWindow(QWidget* parent = nullptr);

    // Takes the bar and the display in.
    void hold(QWidget* bar, QWidget* display);
    void showPictureSize(const QString& text);

signals:
    // A wheel step anywhere in the window: `enlarge` for wheel down.
    void wheelTurned(bool enlarge, bool& used);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void stayOnTopClicked(bool on);

    QCheckBox* stayOnTop_ = nullptr;
    QLabel* pictureSize_ = nullptr;
    QVBoxLayout* barArea_ = nullptr;
    QVBoxLayout* clientArea_ = nullptr;
};

}  // namespace kestrix::ui
