/*
 * Picks GStreamer as the Qt Multimedia backend by writing QT_MEDIA_BACKEND, but only when that
 * variable is unset or empty.
 */
#include "ui/preview/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

namespace kestrix::ui {

void chooseMediaBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}

}  // namespace kestrix::ui
