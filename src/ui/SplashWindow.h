#pragma once

#include <QSplashScreen>

namespace kestrix::ui {

// The splash window (TSplash): borderless, centred on the screen, showing the program's picture
// while the main window starts.
class SplashWindow : public QSplashScreen {
    Q_OBJECT

public:
    SplashWindow(const QString& version, const QString& copyright);

    // Shows the window and paints it at once: start-up keeps the event loop busy until it ends.
    void showNow();
};

}  // namespace kestrix::ui
