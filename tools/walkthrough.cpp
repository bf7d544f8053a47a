// Walks the README's task through the real main window and takes its pictures: find the large
// video files of a folder (a mask and a size criterion), rename them by a template with the
// preview, and save the list. Each dialog is shown, filled through its controls as a user fills
// it, photographed and answered.
//
//   kestrix_walkthrough DIR OUTDIR
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "SampleFileSystem.h"
#include "core/base/Text.h"
#include "ui/DialogRunner.h"
#include "ui/MainWindow.h"

namespace {

void settle() {
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

template <typename T>
T* child(QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control named %s", name);
    return widget;
}

// Shows each dialog, lets the step named after it fill it, saves its picture as the step says,
// and presses the button the step names.
class PictureDialogs : public kestrix::ui::DialogRunner {
public:
    struct Step {
        std::function<void(QDialog&)> fill;
        QString picture;  // empty: none
        const char* button;
    };

    explicit PictureDialogs(QString outDir) : outDir_(std::move(outDir)) {}
    void on(const QString& objectName, Step step) { steps_[objectName] = std::move(step); }

protected:
    int run(QDialog& dialog) override {
        dialog.setResult(0);
        dialog.show();
        settle();
        const auto step = steps_.find(dialog.objectName());
        if (step == steps_.end()) {
            dialog.reject();
            return dialog.result();
        }
        if (step->second.fill)
            step->second.fill(dialog);
        settle();
        if (!step->second.picture.isEmpty())
            dialog.grab().save(outDir_ + QLatin1Char('/') + step->second.picture);
        child<QAbstractButton>(dialog, step->second.button)->click();
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

private:
    QString outDir_;
    std::map<QString, Step> steps_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrix_walkthrough DIR OUTDIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::string sample = kestrix::withTrailingSeparator(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    kestrix::tools::SampleFileSystem fs(sample);
    const kestrix::Clock clock;
    PictureDialogs dialogs(outDir);
    kestrix::ui::MainWindow window(fs, clock, &dialogs);
    window.createDialogs();
    window.state().autoScan = false;
    window.resize(980, 640);
    window.show();
    window.changeTreeDirectory(sample);
    const auto shoot = [&](const char* picture) {
        settle();
        window.grab().save(outDir + QLatin1Char('/') + QLatin1String(picture));
    };

    // 1. What to find: the video files, from 100 MB on.
    auto* argument = child<QComboBox>(window, "ComboBox1");
    argument->setEditText(QStringLiteral("*.mp4 *.mkv *.mov"));
    shoot("walkthrough-1-mask.png");
    auto* pages = child<QTabWidget>(window, "PageControl1");
    pages->setCurrentWidget(child<QWidget>(window, "SizeTab"));
    child<QLineEdit>(window, "SizeMinEdit")->setText(QStringLiteral("100"));
    child<QCheckBox>(window, "SizeMinCheck")->setChecked(true);
    child<QComboBox>(window, "SizeMinUnit")->setCurrentIndex(2);  // MBytes
    shoot("walkthrough-2-size.png");

    // 2. Scan: the list holds the large videos only.
    child<QAbstractButton>(window, "SpeedButton21")->click();
    shoot("walkthrough-3-found.png");

    // 3. Rename them all by a template; the preview shows every new name first.
    auto* list = child<QListView>(window, "ListBox1");
    list->setFocus();
    list->selectAll();
    dialogs.on(QStringLiteral("TForm11"),
               {[](QDialog& form) {
                    child<QLineEdit>(form, "LabeledEdit3")->setText(QStringLiteral("Holiday ###"));
                },
                QStringLiteral("walkthrough-4-rename.png"), "BitBtn1"});
    dialogs.on(QStringLiteral("TForm17"),
               {{}, QStringLiteral("walkthrough-5-preview.png"), "BitBtn1"});
    window.setNextAnswers({kestrix::Answer::YesToAll});
    child<QAction>(window, "Rename2")->trigger();
    shoot("walkthrough-6-renamed.png");

    // 4. Save the list.
    const QString listFile = QString::fromStdString(sample) + QStringLiteral("videos.txt");
    dialogs.on(QStringLiteral("TForm2"),
               {[&](QDialog& form) { child<QLineEdit>(form, "FileNameEdit")->setText(listFile); },
                QStringLiteral("walkthrough-7-save.png"), "BitBtn1"});
    child<QAction>(window, "Savescanresults1")->trigger();
    settle();
    return 0;
}
