/*
 * Turns the core's message requests into modal Qt dialogs. showMessageBox maps a MessageKind to an
 * icon and a title, and a Buttons set to Qt standard buttons, then runs the box and maps the
 * pressed button back to an Answer. The Replace / Append / Cancel set goes to the "Saving file"
 * dialog instead. closedAnswer gives the answer for a box left without choosing a button, and
 * answerOf falls back to it for any button code it does not know.
 */
#include "ui/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "ui/dialogs/SavingFileDialog.h"

namespace kestrix::ui {

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration; such a box shows no icon.
    return QMessageBox::NoIcon;
}

QString titleOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QStringLiteral("Information");
        case MessageKind::Warning:
            return QStringLiteral("Warning");
        case MessageKind::Error:
            return QStringLiteral("Error");
        case MessageKind::Confirmation:
            return QStringLiteral("Confirm");
    }
    // Likewise only for a value outside the enumeration; the title is then empty.
    return {};
}

QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::YesNoCancelYesToAll:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll;
        case Buttons::YesCancelYesToAll:
            return QMessageBox::Yes | QMessageBox::Cancel | QMessageBox::YesToAll;
        case Buttons::YesCancel:
            return QMessageBox::Yes | QMessageBox::Cancel;
        case Buttons::ReplaceAppendCancel:
            // showMessageBox never builds a QMessageBox for this set, so the Ok below only keeps
            // the function returning a value for every case.
            break;  // a dialog of its own
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::YesToAll:
            return Answer::YesToAll;
        default:
            // Any code other than the five buttons counts as closing the box; for YesNo that gives
            // No.
            return closedAnswer(buttons);
    }
}

}  // namespace

Answer closedAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            // No rather than Cancel, because this set has no Cancel button.
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
        case Buttons::YesNoCancelYesToAll:
        case Buttons::YesCancelYesToAll:
        case Buttons::YesCancel:
        case Buttons::ReplaceAppendCancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

Answer showMessageBox(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons) {
    // A box asked during a busy run still needs the ordinary pointer to be answered.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // Both branches assign it, and the cursor pushed above is popped after either one, so every
    // setOverrideCursor has its restore.
    Answer answer;
    if (buttons == Buttons::ReplaceAppendCancel) {
        // The question about an existing file has a dialog of its own; the text is the name.
        answer = SavingFileDialog::ask(parent, text);
    } else {
        QMessageBox box(iconOf(kind), titleOf(kind), text, buttonsOf(buttons), parent);
        // OK and Cancel ask before something long: Enter must not start it.
        if (buttons == Buttons::OkCancel)
            box.setDefaultButton(QMessageBox::Cancel);
        // exec returns the standard button that was pressed, and answerOf turns it into an Answer.
        answer = answerOf(box.exec(), buttons);
    }
    QGuiApplication::restoreOverrideCursor();
    return answer;
}

}  // namespace kestrix::ui
