/*
 * Watches key presses and releases aimed at any widget of one window through an application-wide
 * event filter, matches them against the key table, and runs a row's command when its key is
 * released. A matching press notes its key in pressedKey_, and only a non-repeated release of that
 * same key clears it and runs the row, so a release whose press went elsewhere does nothing. Only
 * presses of FunctionKey rows are swallowed; every release passes on to the focused control.
 */
#include "ui/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kestrix::ui {

namespace {

constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

// Counts how many of Shift, Ctrl and Alt are held; Meta is not counted. For example, no modifier
// gives 0 and true, Ctrl alone gives 1 and false, and Ctrl+Shift gives 2 and true.
bool isWindowFunctionKey(Qt::KeyboardModifiers modifiers) {
    int held = 0;
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        if (modifiers.testFlag(modifier))
            ++held;
    }
    return held != 1;
}

WindowKeys::WindowKeys(QWidget* window, std::vector<WindowKey> keys,
                       std::vector<QWidget*> typingFields)
    : QObject(window),
      window_(window),
      keys_(std::move(keys)),
      typingFields_(std::move(typingFields)) {
    // An application-level filter sees each key before the focused child widget does; the
    // destructor removes it again.
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    qApp->removeEventFilter(this);
}

bool WindowKeys::belongsToWindow(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    // window() is the top-level widget, so keys aimed at a dialog, which is a top-level of its
    // own, are not this window's.
    return widget != nullptr && widget->window() == window_;
}

bool WindowKeys::typingFieldFocused() const {
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* field : typingFields_) {
        // A field counts when it or any widget inside it has the focus, such as the line edit
        // inside an editable combo box.
        if (focus != nullptr && (focus == field || field->isAncestorOf(focus)))
            return true;
    }
    return false;
}

const WindowKey* WindowKeys::rowFor(const QKeyEvent& event) const {
    for (const WindowKey& row : keys_) {
        // The first row with the event's key decides: if its condition fails, the result is
        // nullptr and later rows for the same key are not tried.
        if (row.key != event.key())
            continue;
        switch (row.condition) {
            case KeyCondition::Always:
                return &row;
            case KeyCondition::FunctionKey:
                return isWindowFunctionKey(event.modifiers()) ? &row : nullptr;
            case KeyCondition::ShiftLetter:
                // Only Shift, Ctrl and Alt are compared, so Shift+A counts and Ctrl+Shift+A does
                // not.
                return (event.modifiers() & CommandModifiers) == Qt::ShiftModifier &&
                               !typingFieldFocused()
                           ? &row
                           : nullptr;
        }
    }
    return nullptr;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !belongsToWindow(watched)) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // The press's result decides whether the event is swallowed; a release is never swallowed.
    if (type == QEvent::KeyPress)
        return keyPressed(key);
    keyReleased(key);
    return false;
}

// Notes the press of a key of the table.
bool WindowKeys::keyPressed(const QKeyEvent& event) {
    const WindowKey* row = rowFor(event);
    if (row == nullptr)
        return false;
    // Only one key is remembered, so when two table keys are pressed before either is released,
    // only the later one can run.
    pressedKey_ = event.key();
    return row->condition == KeyCondition::FunctionKey;
}

void WindowKeys::keyReleased(const QKeyEvent& event) {
    // Holding a key produces repeated press and release pairs marked as auto-repeat; skipping
    // those releases runs the command once, on the real release.
    if (event.isAutoRepeat() || event.key() != pressedKey_)
        return;
    pressedKey_ = 0;
    // The row is looked up again with the release's modifiers and focus. For example, if Shift is
    // let go before A, the release of A lacks Shift and nothing runs.
    if (const WindowKey* row = rowFor(event))
        row->command();
}

}  // namespace kestrix::ui
