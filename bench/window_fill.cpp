// Times the main window from a click on "Scan" until the item list is filled and painted, for a
// start folder given on the command line. Prints the milliseconds, the number of lines and the
// scan's own closing line.
//
//   kestrix_window_fill DIR
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <cstdio>

#include "core/base/Text.h"
#include "platform/HugePageBlocks.h"
#include "platform/PosixFileSystem.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    kestrix::keepLinesInHugePages();  // as the programs do
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrix_window_fill DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    kestrix::PosixFileSystem fs;
    const kestrix::Clock clock;
    kestrix::ui::MainWindow window(fs, clock);
    // Go on past the item-limit question (asked at 500,000 hits by default).
    window.setNextAnswers({kestrix::Answer::Yes, kestrix::Answer::Yes, kestrix::Answer::Yes});
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    window.setSelectedDir(kestrix::withTrailingSeparator(argv[1]));

    auto* scan = window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton21"));
    auto* list = window.findChild<QListView*>(QStringLiteral("ListBox1"));
    QElapsedTimer timer;
    timer.start();
    scan->click();  // runs the whole scan
    QApplication::processEvents();
    list->viewport()->repaint();
    const qint64 ms = timer.elapsed();

    std::printf("window_ms=%lld lines=%zu\n%s\n", static_cast<long long>(ms), window.items().size(),
                window.scanDriver().closingLine().c_str());
    return 0;
}
