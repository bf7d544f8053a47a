#pragma once

#include <QColor>
#include <QFont>

#include "core/config/SessionState.h"

class QWidget;

namespace kestrix::ui {

class DialogRunner;

QFont toQFont(const FontSpec& font);
QColor fontColor(const FontSpec& font);

// The font dialog (FontDialog1) preset with `font`, offering the scalable fonts a printer can
// print; on OK its face, size and style replace those of `font` (the colour stays). False when
// cancelled, `font` then as it was.
bool choosePrinterFont(DialogRunner& dialogs, QWidget* parent, FontSpec& font);

}  // namespace kestrix::ui
