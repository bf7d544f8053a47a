// Scans a folder in the main window and saves a picture of the window, for the README. The
// directory tree shows that folder alone, as the computer's only volume, opened a little.
//
//   kestrix_screenshot DIR OUT.png
#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QTreeView>
#include <cstdio>
#include <string>
#include <vector>

#include "SampleFileSystem.h"
#include "core/base/Text.h"
#include "ui/MainWindow.h"

namespace {

// Opens the child of `parent` shown as `text` in the tree.
void expandChild(QTreeView& tree, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
        const QModelIndex child = tree.model()->index(row, 0, parent);
        if (child.data().toString() == text)
            tree.expand(child);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrix_screenshot DIR OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::string sample = kestrix::withTrailingSeparator(argv[1]);
    kestrix::tools::SampleFileSystem fs(sample);
    const kestrix::Clock clock;
    kestrix::ui::MainWindow window(fs, clock);
    window.setNextAnswers({});
    window.activityLog().setLogStopwatch(true);
    window.state().autoScan = false;
    window.resize(980, 640);
    window.show();
    window.changeTreeDirectory(sample);
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    const QModelIndex volume = tree->currentIndex();
    tree->expand(volume);
    expandChild(*tree, volume, QStringLiteral("Photos"));
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton21"))->click();
    auto* list = window.findChild<QListView*>(QStringLiteral("ListBox1"));
    list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
