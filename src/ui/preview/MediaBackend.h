#pragma once

namespace kestrix::ui {

// Qt Multimedia plays through GStreamer here (its FFmpeg backend ends the program where there
// is no audio device). Qt reads the choice once, when the first player is made; call this
// before the QApplication exists. A backend the user chose in QT_MEDIA_BACKEND stays.
void chooseMediaBackend();

}  // namespace kestrix::ui
