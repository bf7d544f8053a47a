// The GUI program: the main window over the real file system.
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/base/Attributes.h"
#include "core/base/Text.h"
#include "platform/PosixFileSystem.h"
#include "ui/MainWindow.h"

namespace {

// The directory the first scan starts in: the first argument when it names a directory,
// else the working directory.
std::string initialDirectory(kestrix::FileSystem& fs, int argc, char** argv) {
    if (argc > 1) {
        const std::string argument = argv[1];
        const auto attributes = fs.attributes(argument);
        if (attributes && (*attributes & kestrix::attr::Directory) != 0)
            return argument;
    }
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string(kestrix::ThisPC) : cwd.string();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kestrix::PosixFileSystem fs;
    const kestrix::Clock clock;
    kestrix::ui::MainWindow window(fs, clock);
    const std::string dir = initialDirectory(fs, argc, argv);
    window.setSelectedDir(dir == kestrix::ThisPC ? dir : kestrix::withTrailingSeparator(dir));
    window.show();
    return app.exec();
}
