#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;
class QWidget;

namespace kestrix::ui {

// A masked edit for a whole number of up to `digits` digits: only digits can be typed, and
// the positions left blank are not part of its text, so it holds 0 to 999 (three digits) or
// 0 to 999999999 (nine).
QLineEdit* newNumberField(const QString& objectName, int digits, QWidget* parent);

// The field's number; nothing when it holds no digit.
std::optional<std::int64_t> numberFieldValue(const QLineEdit& field);

// What a field whose text is no number is refused with: "'' is not a valid integer value".
QString invalidIntegerMessage(const QLineEdit& field);

}  // namespace kestrix::ui
