/*
 * Creates named actions owned by a given object, plus checkable actions that copy their check
 * state into one ConfirmOptions switch.
 */
#include "ui/widgets/CommandActions.h"

#include <QAction>

namespace kestrix::ui {

QAction* commandAction(QObject* owner, const QString& caption, const QString& name) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    return action;
}

QAction* confirmCheckMark(QObject* owner, ConfirmOptions& confirm, const QString& caption,
                          const QString& name, bool ConfirmOptions::*mark) {
    QAction* action = commandAction(owner, caption, name);
    action->setCheckable(true);
    // Only triggered writes the switch, so calling setChecked from code leaves it unchanged.
    // `confirm` is captured by reference and must outlive the owner, which ends the connection.
    QObject::connect(action, &QAction::triggered, owner,
                     [&confirm, mark](bool on) { confirm.*mark = on; });
    return action;
}

}  // namespace kestrix::ui
