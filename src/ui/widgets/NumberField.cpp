/*
 * Helpers for digit-only line edits. One builds a masked field sized to its digit count. One reads
 * its text back as a 64-bit number. One builds the refusal text that quotes the field's current
 * text.
 */
#include "ui/widgets/NumberField.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace kestrix::ui {

QLineEdit* newNumberField(const QString& objectName, int digits, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    // '0': a digit may stand here; ' ': what an empty position shows.
    field->setInputMask(QString(digits, QLatin1Char('0')) + QStringLiteral("; "));
    const int digitWidth = field->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Leaves room for one digit more than allowed plus 16 pixels; with 3 digits and an 8-pixel
    // zero, the width is 8 * 4 + 16 = 48.
    field->setFixedWidth(digitWidth * (digits + 1) + 16);
    return field;
}

std::optional<std::int64_t> numberFieldValue(const QLineEdit& field) {
    bool ok = false;
    // Text with no digits does not parse, so the result is nullopt rather than 0.
    const qlonglong value = field.text().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

QString invalidIntegerMessage(const QLineEdit& field) {
    return QStringLiteral("'") + field.text() + QStringLiteral("' is not a valid integer value");
}

}  // namespace kestrix::ui
