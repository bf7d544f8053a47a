// The GUI program: the splash window, the main window over the real file system with its
// start-up, the dialogs, and the event loop until the main window closes.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/config/SessionState.h"
#include "core/config/Startup.h"
#include "platform/HugePageBlocks.h"
#include "platform/PosixFileSystem.h"
#include "platform/TerminationSignals.h"
#include "platform/UserFolders.h"
#include "ui/MainWindow.h"
#include "ui/ProgramPicture.h"
#include "ui/SplashWindow.h"
#include "ui/preview/MediaBackend.h"

int main(int argc, char** argv) {
    kestrix::keepLinesInHugePages();
    // From the first moment: a SIGTERM during start-up waits in the pipe until the window can
    // close as the user would close it.
    kestrix::watchTerminationSignals();
    kestrix::ui::chooseMediaBackend();
    QApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style, ...) out of argv; the rest are ours.
    const std::vector<std::string> args(argv, argv + argc);

    const kestrix::SessionState startValues;
    const QString version = QString::fromStdString(startValues.version);
    std::unique_ptr<kestrix::ui::SplashWindow> splash;
    if (!kestrix::parseCommandLine(args).noSplash) {
        splash = std::make_unique<kestrix::ui::SplashWindow>(
            version, QString::fromStdString(startValues.copyright));
        splash->showNow();
    }
    QApplication::setApplicationName(QStringLiteral("Kestrix ") + QStringLiteral(KESTRIX_VERSION));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
    QApplication::setWindowIcon(kestrix::ui::programIcon());
    // The installed desktop entry, so that the desktop shows its name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kestrix.Kestrix"));

    kestrix::PosixFileSystem fs;
    const kestrix::Clock clock;
    kestrix::ui::MainWindow window(fs, clock);
    window.startUp(args, kestrix::programEnvironment(argc > 0 ? argv[0] : ""));
    window.createDialogs();
    window.closeOnTerminationSignals();
    splash.reset();

    // A window hidden in the notification area is not the last one to close: the program ends
    // when the main window has closed, wherever it was.
    QObject::connect(&window, &kestrix::ui::MainWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
