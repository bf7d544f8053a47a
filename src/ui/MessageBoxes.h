#pragma once

#include <QString>

#include "core/base/UserInterface.h"

class QWidget;

namespace kestrix::ui {

// Shows a modal message box of the kind with the buttons and returns the button pressed; the
// Replace / Append / Cancel question is the "Saving file" dialog.
Answer showMessageBox(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons);

// The answer a box gives when it is closed without choosing: the safest button it has.
Answer closedAnswer(Buttons buttons);

}  // namespace kestrix::ui
