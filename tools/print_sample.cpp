// Scans a folder in the main window and prints the item list as a report to a PDF file, through
// the window's own "Direct print" with no printer installed, for the README's picture.
//
//   kestrix_print_sample DIR OUT.pdf
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <cstdio>
#include <string>
#include <vector>

#include "SampleFileSystem.h"
#include "core/base/Text.h"
#include "ui/DialogRunner.h"
#include "ui/MainWindow.h"
#include "ui/print/PrintCommands.h"

namespace {

// Answers the "Print to file" chooser with the output file; any other dialog is declined.
class PdfFileAnswer : public kestrix::ui::DialogRunner {
public:
    explicit PdfFileAnswer(QString file) : file_(std::move(file)) {}

protected:
    int run(QDialog& dialog) override {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr || dialog.objectName() != QStringLiteral("PrintToFileDialog"))
            return QDialog::Rejected;
        files->selectFile(file_);
        return QDialog::Accepted;
    }

private:
    QString file_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrix_print_sample DIR OUT.pdf\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::string sample = kestrix::withTrailingSeparator(argv[1]);
    kestrix::tools::SampleFileSystem fs(sample);
    const kestrix::Clock clock;
    PdfFileAnswer dialogs(QString::fromLocal8Bit(argv[2]));
    kestrix::ui::MainWindow window(fs, clock, &dialogs);
    window.setNextAnswers({});
    window.state().autoScan = false;
    window.state().header2 = "- Sample folder";
    window.changeTreeDirectory(sample);
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton21"))->click();
    window.findChild<kestrix::ui::PrintCommands*>()->setPrinterCheck([] { return false; });
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    const std::string& last = window.activityLog().lines().back();
    std::printf("%s\n", last.c_str());
    return last.find("Printed=") != std::string::npos ? 0 : 1;
}
