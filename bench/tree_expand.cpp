// How the directory tree copes with a very large folder: in the real main window (offscreen),
// the tree moves to FOLDER, which reads its entries, and then FOLDER is opened, which reads the
// sub-folders of each of its folders (one level ahead) and shows them. Prints the time of each
// step until the window has painted, the folders read while opening, and the longest time
// between two event-processing calls.
//
//   QT_QPA_PLATFORM=offscreen kestrix_tree_expand [--all] FOLDER
//
// --all checks "System" and "Hidden" first: every folder is listed, so no attribute kept
// outside the inode needs reading.
#include <QApplication>
#include <QCheckBox>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "platform/PosixFileSystem.h"
#include "ui/MainWindow.h"
#include "ui/nav/DirectoryTreeModel.h"

namespace {

using Moment = std::chrono::steady_clock::time_point;

Moment now() {
    return std::chrono::steady_clock::now();
}

double milliseconds(Moment from, Moment to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The real file system, counting the folders listed.
class CountingFileSystem : public kestrix::PosixFileSystem {
public:
    long long listed = 0;

    kestrix::ListStatus listSubdirectories(const std::string& dir,
                                           std::vector<kestrix::DirEntry>& out,
                                           const kestrix::ListingPace* pace) override {
        ++listed;
        return PosixFileSystem::listSubdirectories(dir, out, pace);
    }
};

// The main window, noting when it lets events run.
class TimedWindow : public kestrix::ui::MainWindow {
public:
    using MainWindow::MainWindow;
    std::vector<Moment> eventRuns;

    void processEvents() override {
        eventRuns.push_back(now());
        MainWindow::processEvents();
    }
};

// The longest stretch without events between `from` and `to`, the ends included.
double longestGap(const std::vector<Moment>& runs, Moment from, Moment to) {
    double longest = 0;
    Moment previous = from;
    for (const Moment run : runs) {
        if (run < from || run > to)
            continue;
        longest = std::max(longest, milliseconds(previous, run));
        previous = run;
    }
    return std::max(longest, milliseconds(previous, to));
}

void paint(QWidget& window) {
    QApplication::processEvents();
    window.grab();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool all = argc == 3 && std::string(argv[1]) == "--all";
    if (argc != 2 && !all) {
        std::fprintf(stderr, "usage: kestrix_tree_expand [--all] FOLDER\n");
        return 2;
    }
    const std::string folder = kestrix::withTrailingSeparator(argv[argc - 1]);
    CountingFileSystem fs;
    kestrix::Clock clock;
    TimedWindow window(fs, clock);
    window.state().autoScan = false;
    // A folder that goes while the tree reads its parent (others' temporary folders) is told in a
    // box: answered at once, so that the run never waits for a user.
    window.setNextAnswers({});
    window.show();
    paint(window);
    if (all) {
        for (const char* name : {"CheckBox28", "CheckBox29"})
            window.findChild<QCheckBox*>(QString::fromLatin1(name))->click();
    }

    const Moment selectStart = now();
    const long long listedBefore = fs.listed;
    if (!window.changeTreeDirectory(folder))
        return 1;
    paint(window);
    const Moment selected = now();
    const long long listedToSelect = fs.listed - listedBefore;

    auto* view = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    const QModelIndex index = view->currentIndex();
    const int children = view->model()->rowCount(index);
    const long long listedBeforeOpen = fs.listed;
    const Moment openStart = now();
    view->expand(index);
    paint(window);
    const Moment opened = now();

    // Read one level ahead: each child folder once, none below them.
    long long grandchildren = 0;
    for (int row = 0; row < children; ++row)
        grandchildren += view->model()->rowCount(view->model()->index(row, 0, index));

    std::printf("select_ms=%.0f select_folders_read=%lld\n", milliseconds(selectStart, selected),
                listedToSelect);
    std::printf("open_ms=%.0f child_folders=%d open_folders_read=%lld grandchild_nodes=%lld\n",
                milliseconds(openStart, opened), children, fs.listed - listedBeforeOpen,
                grandchildren);
    std::printf("longest_gap_ms=%.1f event_runs=%zu\n",
                std::max(longestGap(window.eventRuns, selectStart, selected),
                         longestGap(window.eventRuns, openStart, opened)),
                window.eventRuns.size());
    return 0;
}
