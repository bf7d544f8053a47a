// Scans a folder in the main window and saves a picture of the window, for the README.
//
//   kestrix_screenshot DIR OUT.png
#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <cstdio>

#include "core/base/Text.h"
#include "platform/PosixFileSystem.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrix_screenshot DIR OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    kestrix::PosixFileSystem fs;
    const kestrix::Clock clock;
    kestrix::ui::MainWindow window(fs, clock);
    window.setNextAnswers({});
    window.activityLog().setLogStopwatch(true);
    window.resize(980, 640);
    window.show();
    window.setSelectedDir(kestrix::withTrailingSeparator(argv[1]));
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton21"))->click();
    auto* list = window.findChild<QListView*>(QStringLiteral("ListBox1"));
    list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
