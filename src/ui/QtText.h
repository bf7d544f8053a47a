#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

#include "core/base/Text.h"

namespace kestrix::ui {

// Exact bytes (a path, an item line) as text on screen: invalid UTF-8 is shown replaced.
inline QString toQString(std::string_view bytes) {
    const std::string shown = displayText(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Exact bytes as one line on screen (a list row, the status bar): invalid UTF-8 replaced, and
// control characters shown as pictures, so that a line feed in a name cannot break the line.
inline QString toShownLine(std::string_view bytes) {
    const std::string shown = displayLine(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Text typed by the user (a scan argument) as the UTF-8 bytes the core matches.
inline std::string toUtf8String(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A path typed or picked by the user, in the file system's encoding.
inline std::string toPathBytes(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace kestrix::ui
