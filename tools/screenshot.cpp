// Scans a folder in the main window and saves a picture of the window, for the README. The
// directory tree shows that folder alone, as the computer's only volume, opened a little.
// With --preview, a picture painted into the folder is shown in the preview below the tree.
//
//   kestrix_screenshot [--preview] DIR OUT.png
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QTreeView>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "platform/PosixFileSystem.h"
#include "ui/MainWindow.h"
#include "ui/widgets/ItemListView.h"

namespace {

// The real file system with one made-up volume: the sample folder, so that the picture shows
// none of this machine's own folders.
class SampleFileSystem : public kestrix::PosixFileSystem {
public:
    explicit SampleFileSystem(std::string root) : root_(std::move(root)) {}
    std::vector<std::string> mountedVolumes() override { return {root_}; }
    std::string volumeRoot(const std::string&) override { return root_; }

private:
    std::string root_;
};

// Opens the child of `parent` shown as `text` in the tree.
void expandChild(QTreeView& tree, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
        const QModelIndex child = tree.model()->index(row, 0, parent);
        if (child.data().toString() == text)
            tree.expand(child);
    }
}

// A small landscape: sky, sun and hills.
bool paintPicture(const QString& path) {
    QImage picture(480, 320, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(255, 140, 60));
    sky.setColorAt(1, QColor(90, 60, 140));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(QPointF(300, 170), 55, 55);
    painter.setBrush(QColor(40, 70, 60));
    painter.drawEllipse(QPointF(120, 360), 260, 130);
    painter.setBrush(QColor(25, 50, 45));
    painter.drawEllipse(QPointF(420, 380), 240, 120);
    painter.end();
    return picture.save(path, "PNG");
}

// Focuses the line of `name` and clicks it, as the user would.
void clickLine(kestrix::ui::MainWindow& window, const std::string& name) {
    kestrix::ItemList& items = window.items();
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (items.line(row).find(name) == std::string::npos)
            continue;
        items.setFocused(static_cast<std::ptrdiff_t>(row));
        items.setSelection({row});
        emit window.findChild<kestrix::ui::ItemListView*>(QStringLiteral("ListBox1"))
            ->listClicked();
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool preview = argc == 4 && std::string(argv[1]) == "--preview";
    if (argc != 3 && !preview) {
        std::fprintf(stderr, "usage: kestrix_screenshot [--preview] DIR OUT.png\n");
        return 2;
    }
    if (preview) {
        ++argv;
        --argc;
    }
    QApplication app(argc, argv);
    const std::string sample = kestrix::withTrailingSeparator(argv[1]);
    const std::string pictureName = "sunset.png";
    if (preview &&
        !paintPicture(QString::fromLocal8Bit((sample + "Photos/" + pictureName).c_str())))
        return 1;
    SampleFileSystem fs(sample);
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
    if (preview)
        clickLine(window, pictureName);
    else
        list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
