/*
 * Creates the info commands' actions and the modal windows they show, turning figures computed
 * elsewhere into rows of labels and values. createDialogs has to run before any show slot, because
 * those slots dereference the window pointers it sets. File info and Directory info both go
 * through showCounts into one shared FiguresWindow, while Drive info has its own. Each show slot
 * fills its window first and then hands it to context_.dialogs.exec.
 */
#include "ui/info/InfoCommands.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

#include "core/base/DateTime.h"
#include "core/log/InfoDisplays.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/info/AboutBox.h"
#include "ui/info/InformationWindow.h"
#include "ui/widgets/CommandActions.h"

namespace kestrix::ui {

InfoCommands::InfoCommands(const WindowContext& context)
    : QObject(&context.window), context_(context) {
    // One command in two menus: both actions run showFileInfo.
    fileInfo_ = commandAction(this, QStringLiteral("File info..."), QStringLiteral("Totals2"));
    fileInfoContext_ =
        commandAction(this, QStringLiteral("File info..."), QStringLiteral("Totals3"));
    for (QAction* action : {fileInfo_, fileInfoContext_})
        connect(action, &QAction::triggered, this, &InfoCommands::showFileInfo);
    directoryInfo_ =
        commandAction(this, QStringLiteral("Directory info..."), QStringLiteral("Directoryinfo1"));
    driveInfo_ = commandAction(this, QStringLiteral("Drive info..."), QStringLiteral("Driveinfo1"));
    // Both actions carry the dynamic property needsFolder, which can be read back with
    // QObject::property.
    for (QAction* action : {directoryInfo_, driveInfo_})
        action->setProperty("needsFolder", true);
    connect(directoryInfo_, &QAction::triggered, this, &InfoCommands::showDirectoryInfo);
    connect(driveInfo_, &QAction::triggered, this, &InfoCommands::showDriveInfo);
    information_ =
        commandAction(this, QStringLiteral("Information display"), QStringLiteral("Information2"));
    connect(information_, &QAction::triggered, this, &InfoCommands::showInformation);
    about_ = commandAction(this, QStringLiteral("&About..."), QStringLiteral("About1"));
    connect(about_, &QAction::triggered, this, &InfoCommands::showAbout);
}

InfoCommands::~InfoCommands() = default;

void InfoCommands::createDialogs() {
    counts_ = new FiguresWindow(&context_.window);
    counts_->setObjectName(QStringLiteral("FileInfoWindow"));
    drive_ = new FiguresWindow(&context_.window);
    drive_->setObjectName(QStringLiteral("DriveInfoWindow"));
    informationWindow_ = new InformationWindow(&context_.window);
    // The web address is fixed when the box is made; a click on it opens the page through the
    // desktop.
    aboutBox_ = new AboutBox(toQString(context_.state.webPage), &context_.window);
    connect(aboutBox_, &AboutBox::webPageRequested, this,
            [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });
}

void InfoCommands::showFigures(FiguresWindow& window, const QString& caption,
                               const std::vector<Figure>& figures) {
    window.setFigures(caption, figures);
    // The window is filled before exec, so it has already resized itself to the new rows.
    context_.dialogs.exec(window);
}

void InfoCommands::showCounts(const QString& caption, const CountFigures& counts) {
    // The counts arrive already formatted as text; only the labels are added here.
    showFigures(*counts_, caption,
                {{QStringLiteral("Number of directories = "), toQString(counts.directories)},
                 {QStringLiteral("Number of files = "), toQString(counts.files)},
                 {QStringLiteral("Total filesize = "), toQString(counts.totalSize)}});
}

void InfoCommands::showFileInfo() {
    const CountFigures counts =
        fileInfo(context_.items, context_.state.sortOutput, context_.state.numberSeparators);
    showCounts(QStringLiteral("File info"), counts);
}

void InfoCommands::showDirectoryInfo() {
    // The walk lets events run: it goes behind the guard of scans and batches, so that none
    // starts meanwhile, and waits for one that runs.
    if (context_.host.runActive())
        return;
    // The lambda writes `counts` by reference; if runBatch does not call it, the
    // default-constructed counts are shown.
    CountFigures counts;
    context_.host.runBatch([this, &counts] {
        counts = directoryInfo(context_.state, context_.fs, context_.ui, context_.log);
    });
    showCounts(QStringLiteral("Directory info"), counts);
}

void InfoCommands::showDriveInfo() {
    const DriveFigures drive =
        driveInfo(context_.state.selectedDir, context_.fs, context_.state.numberSeparators);
    showFigures(*drive_, QStringLiteral("Drive info"),
                {{QStringLiteral("Type = "), toQString(drive.type)},
                 {QStringLiteral("Volume = "), toShownLine(drive.volume)},
                 {QStringLiteral("Total space = "), toQString(drive.totalSpace)},
                 {QStringLiteral("Free space = "), toQString(drive.freeSpace)}});
}

void InfoCommands::showInformation() {
    informationWindow_->setValues(
        informationValues(context_.state, context_.items, formatDate(context_.clock.now())));
    context_.dialogs.exec(*informationWindow_);
}

void InfoCommands::showAbout() {
    aboutBox_->showProgram(toQString(context_.state.version), toQString(context_.state.copyright));
    context_.dialogs.exec(*aboutBox_);
}

}  // namespace kestrix::ui
