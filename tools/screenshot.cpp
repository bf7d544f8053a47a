// Scans a folder in the main window and saves a picture of the window, for the README. The
// directory tree shows that folder alone, as the computer's only volume, opened a little.
// "--theme NAME" shows the window in that style; "--configuration" pictures the configuration
// dialog opened over it instead; "--preview" shows a picture painted into the folder in the
// preview below the tree.
//
//   kestrix_screenshot [--theme NAME | --configuration | --preview] DIR OUT.png
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QListView>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SampleFileSystem.h"
#include "core/base/Text.h"
#include "ui/MainWindow.h"
#include "ui/Themes.h"
#include "ui/widgets/ItemListView.h"

namespace {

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

// Saves the configuration dialog once it shows, then closes it.
void pictureConfigurationWhenShown(const QString& out, bool& saved) {
    QTimer::singleShot(300, [out, &saved] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("TForm4") && window->isVisible()) {
                saved = window->grab().save(out);
                window->close();
                return;
            }
        }
        pictureConfigurationWhenShown(out, saved);
    });
}

int main(int argc, char** argv) {
    QString theme;
    bool configuration = false;
    bool preview = false;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--theme") == 0) {
        theme = QString::fromLocal8Bit(argv[2]);
        first = 3;
    } else if (argc == 4 && std::strcmp(argv[1], "--configuration") == 0) {
        configuration = true;
        first = 2;
    } else if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
        preview = true;
        first = 2;
    } else if (argc != 3) {
        std::fprintf(stderr, "usage: kestrix_screenshot [--theme NAME | --configuration | "
                             "--preview] DIR OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (!theme.isEmpty() && !kestrix::ui::setTheme(theme)) {
        std::fprintf(stderr, "no style named %s\n", argv[2]);
        return 2;
    }
    const std::string sample = kestrix::withTrailingSeparator(argv[first]);
    const QString out = QString::fromLocal8Bit(argv[first + 1]);
    const std::string pictureName = "sunset.png";
    if (preview &&
        !paintPicture(QString::fromLocal8Bit((sample + "Photos/" + pictureName).c_str())))
        return 1;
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
    if (preview)
        clickLine(window, pictureName);
    else
        list->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    if (configuration) {
        window.createDialogs();
        window.state().targetDir = window.state().openWithDir = sample;
        window.state().startupDir = std::string(kestrix::ThisPC);
        bool saved = false;
        pictureConfigurationWhenShown(out, saved);
        window.findChild<QAction*>(QStringLiteral("Preferences1"))->trigger();
        return saved ? 0 : 1;
    }
    return window.grab().save(out) ? 0 : 1;
}
