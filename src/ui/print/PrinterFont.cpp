/*
 * Converts the session's FontSpec into a Qt font and colour, and runs the font dialog that edits a
 * FontSpec in place.
 */
#include "ui/print/PrinterFont.h"

#include <QFontDialog>

#include "ui/DialogRunner.h"
#include "ui/QtText.h"

namespace kestrix::ui {

QFont toQFont(const FontSpec& font) {
    QFont qfont(toQString(font.name));
    if (font.pointSize > 0)
        qfont.setPointSize(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

QColor fontColor(const FontSpec& font) {
    return QColor::fromRgb(font.color);
}

bool choosePrinterFont(DialogRunner& dialogs, QWidget* parent, FontSpec& font) {
    QFontDialog dialog(toQFont(font), parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::ScalableFonts);
    if (dialogs.exec(dialog) != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    font.name = toUtf8String(chosen.family());
    // A font with no point size (pointSize() is -1, as for a pixel-sized font) keeps the previous
    // size instead of storing -1.
    font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.pointSize;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    return true;
}

}  // namespace kestrix::ui
