#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace kestrix::ui {

// When a key of the window's key table is the window's.
enum class KeyCondition {
    Always,       // Esc
    FunctionKey,  // F1..F12 with no modifier, or with two or more of Shift, Ctrl and Alt
    ShiftLetter,  // a letter with Shift alone, outside the fields where it is typed
};

// One row of the window's key table.
struct WindowKey {
    int key;  // Qt::Key
    KeyCondition condition;
    std::function<void()> command;
};

// Sees every key meant for a window before its controls do and runs the commands of its key
// table. The commands run when the key is released, as the window's keys always have; a release
// counts only after its press reached this window (not a dialog closed meanwhile). A function
// key of the table is kept from the focused control (a combo box opens its list on F4); Esc and
// Shift+letter still reach it.
class WindowKeys : public QObject {
    Q_OBJECT

public:
    // `typingFields`: where Shift+letter types a capital rather than running a command.
    WindowKeys(QWidget* window, std::vector<WindowKey> keys, std::vector<QWidget*> typingFields);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* watched) const;
    const WindowKey* rowFor(const QKeyEvent& event) const;
    bool typingFieldFocused() const;
    bool keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event);

    QWidget* window_;
    std::vector<WindowKey> keys_;
    std::vector<QWidget*> typingFields_;
    int pressedKey_ = 0;
};

// A function key is the window's when no modifier or two or more of Shift, Ctrl and Alt are
// held: exactly one belongs to the menu shortcuts.
bool isWindowFunctionKey(Qt::KeyboardModifiers modifiers);

}  // namespace kestrix::ui
