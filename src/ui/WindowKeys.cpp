#include "ui/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kestrix::ui {

bool isWindowFunctionKey(Qt::KeyboardModifiers modifiers) {
    int held = 0;
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        if (modifiers.testFlag(modifier))
            ++held;
    }
    return held != 1;
}

WindowKeys::WindowKeys(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    qApp->removeEventFilter(this);
}

bool WindowKeys::belongsToWindow(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == window_;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !belongsToWindow(watched)) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (type == QEvent::KeyPress)
        return keyPressed(key);
    keyReleased(key);
    return false;
}

// Notes the press; swallows F2 to F9 so that no control (a combo box opens its
// list on F4) acts on them as well.
bool WindowKeys::keyPressed(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
            pressedKey_ = event.key();
            return false;
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F4:
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_F7:
        case Qt::Key_F8:
        case Qt::Key_F9:
            if (!isWindowFunctionKey(event.modifiers()))
                return false;
            pressedKey_ = event.key();
            return true;
        default:
            return false;
    }
}

void WindowKeys::keyReleased(const QKeyEvent& event) {
    if (event.isAutoRepeat() || event.key() != pressedKey_)
        return;
    pressedKey_ = 0;
    switch (event.key()) {
        case Qt::Key_Escape:
            emit escapeReleased();
            break;
        case Qt::Key_F2:
            if (isWindowFunctionKey(event.modifiers()))
                emit f2Released();
            break;
        case Qt::Key_F3:
            if (isWindowFunctionKey(event.modifiers()))
                emit f3Released();
            break;
        case Qt::Key_F4:
            if (isWindowFunctionKey(event.modifiers()))
                emit f4Released();
            break;
        case Qt::Key_F5:
            if (isWindowFunctionKey(event.modifiers()))
                emit f5Released();
            break;
        case Qt::Key_F6:
            if (isWindowFunctionKey(event.modifiers()))
                emit f6Released();
            break;
        case Qt::Key_F7:
            if (isWindowFunctionKey(event.modifiers()))
                emit f7Released();
            break;
        case Qt::Key_F8:
            if (isWindowFunctionKey(event.modifiers()))
                emit f8Released();
            break;
        case Qt::Key_F9:
            if (isWindowFunctionKey(event.modifiers()))
                emit f9Released();
            break;
        default:
            break;
    }
}

}  // namespace kestrix::ui
