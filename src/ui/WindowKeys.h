#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace kestrix::ui {

// Sees every key meant for a window before its controls do, and turns the window's own keys
// into signals. The actions run when the key is released, as the window's keys always have;
// a release counts only after its press reached this window (not a dialog closed meanwhile).
class WindowKeys : public QObject {
    Q_OBJECT

public:
    explicit WindowKeys(QWidget* window);
    ~WindowKeys() override;

signals:
    void escapeReleased();
    void f2Released();
    void f3Released();
    void f4Released();
    void f5Released();
    void f6Released();
    void f7Released();
    void f8Released();
    void f9Released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* watched) const;
    bool keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event);

    QWidget* window_;
    int pressedKey_ = 0;
};

// A function key is the window's when no modifier or two or more of Shift, Ctrl and Alt are
// held: exactly one belongs to the menu shortcuts.
bool isWindowFunctionKey(Qt::KeyboardModifiers modifiers);

}  // namespace kestrix::ui
