#pragma once

#include <QString>

#include "core/config/ConfirmOptions.h"

class QAction;
class QObject;

namespace kestrix::ui {

// A command's action with its caption and objectName, owned by `owner` (so that the window's
// command table and the tests find it by name).
QAction* commandAction(QObject* owner, const QString& caption, const QString& name);

// An Options-menu check mark that keeps the confirmation switch `mark` of `confirm` as the user
// sets it.
QAction* confirmCheckMark(QObject* owner, ConfirmOptions& confirm, const QString& caption,
                          const QString& name, bool ConfirmOptions::*mark);

}  // namespace kestrix::ui
