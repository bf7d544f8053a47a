/*
 * Builds what UI tests run against: temporary folder trees and program homes on disk, a file
 * system whose volumes are this process's temporary folders, a dialog runner that answers each
 * dialog by a scripted act keyed on its objectName, and a harness that builds, shows and inspects
 * the main window. WindowHarness wires its FixedClock, HarnessFileSystem and ScriptedDialogs into
 * the MainWindow it owns. Dialogs the window opens come back through ScriptedDialogs::run, while
 * other modal widgets are reached by the polling of whenModalShows. listedNames and selectNames
 * read and set the window's item list through nameOf.
 */
#include "UiTestSupport.h"

#include "core/base/Text.h"
#include "core/scan/ItemEntry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

namespace kestrix::ui::test {

// Every field holds a different value, so a formatted date or time shows which field went where;
// February 29 exists only in leap years.
LocalDateTime fixedMoment() {
    LocalDateTime t;
    t.year = 2024;
    t.month = 2;
    t.day = 29;
    t.hour = 13;
    t.minute = 14;
    t.second = 15;
    t.millisecond = 16;
    t.valid = true;
    return t;
}

// QTemporaryDir creates its folder when constructed; a test cannot go on without it, so a failure
// ends the process through qFatal.
FixtureTree::FixtureTree() {
    if (!dir_.isValid())
        qFatal("no temporary directory");
}

std::string FixtureTree::root() const {
    // encodeName gives the path in the file system's byte form; the trailing '/' is appended to
    // that.
    return QFile::encodeName(dir_.path()).toStdString() + "/";
}

QString FixtureTree::path(const QString& relative) const {
    return dir_.filePath(relative);
}

// The file is created or truncated and filled with `size` bytes of 'x', so a size of 0 leaves an
// empty file; the parent folder must already exist, since QFile::open does not create it.
void FixtureTree::addFile(const QString& relative, qint64 size) {
    QFile file(path(relative));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(relative));
    file.write(QByteArray(size, 'x'));
}

void FixtureTree::addDir(const QString& relative) {
    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(path(relative)))
        qFatal("cannot create %s", qPrintable(relative));
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // A file ending in CR LF yields an empty last piece, which is dropped; an empty file splits
    // into one empty piece, also dropped, so the result is an empty list.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void ScriptedDialogs::answer(const QString& objectName, Act act) {
    // Assigning into the map replaces an earlier act for the same name.
    acts_[objectName] = std::move(act);
}

int ScriptedDialogs::run(QDialog& dialog) {
    const QString name = dialog.objectName();
    // The name is recorded before anything else, so shown() also lists dialogs that get no act.
    shown_ << name;
    // As exec() does: no result yet, and shown.
    dialog.setResult(0);
    dialog.show();
    const auto act = acts_.find(name);
    if (act != acts_.end())
        act->second(dialog);
    else
        qWarning("no act for the dialog %s: rejected", qPrintable(name));
    // An act that accepted or rejected has hidden the dialog; one left visible is rejected here,
    // so result() is then QDialog::Rejected whatever the act did.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void chooseFile(QDialog& fileDialog, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(&fileDialog);
    // Fails at once when an act meant for a file dialog is bound to another dialog's name.
    if (files == nullptr)
        qFatal("%s is no file dialog", qPrintable(fileDialog.objectName()));
    files->selectFile(path);
    // QFileDialog's own accept() (protected there) checks the name as the dialog's Save does.
    fileDialog.accept();
}

void setChecked(QDialog& dialog, const char* objectName, bool checked) {
    auto* box = dialog.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    if (box == nullptr)
        qFatal("no control named %s", objectName);
    // Clicking only on a change makes the button's clicked and toggled handlers run as for a user,
    // and not at all when the state already matches.
    if (box->isChecked() != checked)
        box->click();
}

void clickButton(QDialog& dialog, const char* objectName) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    if (button == nullptr)
        qFatal("no button named %s", objectName);
    button->click();
}

void whenModalShows(const QString& objectName, std::function<void(QWidget*)> act) {
    // The timer has no parent and deletes itself with deleteLater once it has acted; the lambda
    // copies timer, waited, objectName and act by value.
    auto* timer = new QTimer;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        // Every 10 ms: while no modal widget is up and fewer than 5000 ms have passed, keep
        // waiting. The first tick that finds a modal widget, or the first after the limit, stops
        // the timer, so the act runs at most once.
        if (modal == nullptr && !waited.hasExpired(5000))
            return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr && modal->objectName() == objectName) {
            act(modal);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            qWarning("expected %s, rejected %s", qPrintable(objectName),
                     qPrintable(modal->objectName()));
            dialog->reject();
        }
    });
    timer->start(10);
}

ProgramHome::ProgramHome() {
    if (!dir_.isValid())
        qFatal("no temporary directory");
    for (const char* folder : {"bin", "config", "docs"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
}

ProgramEnvironment ProgramHome::environment() const {
    const auto bytes = [this](const QString& relative) {
        return QFile::encodeName(dir_.filePath(relative)).toStdString();
    };
    // programPath is bin/kestrix under the home; the others are the config folder, a fixed
    // "/usr/bin", the docs folder and the home itself, each as encoded bytes without a trailing
    // '/'.
    return {bytes("bin/kestrix"), bytes("config"), "/usr/bin", bytes("docs"),
            QFile::encodeName(dir_.path()).toStdString()};
}

std::string ProgramHome::documents() const {
    return QFile::encodeName(dir_.filePath("docs")).toStdString() + "/";
}

QString ProgramHome::documentsPath(const QString& relative) const {
    return dir_.filePath("docs/" + relative);
}

QString ProgramHome::settingsPath() const {
    return dir_.filePath("config/kestrix/kestrix.ini");
}

void ProgramHome::writeSettings(const QStringList& lines) {
    // config/kestrix is made first, because QFile::open does not create missing folders.
    QDir(dir_.path()).mkpath("config/kestrix");
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the settings file");
    // Every line, the last included, ends in CR LF; "%DOCS%" is replaced after joining, e.g.
    // "Dir=%DOCS%" becomes "Dir=" followed by the docs folder with its trailing '/'.
    QString text = lines.join("\r\n") + "\r\n";
    text.replace("%DOCS%", QString::fromStdString(documents()));
    file.write(text.toUtf8());
}

IniDocument ProgramHome::settings() const {
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // A UTF-8 byte-order mark at the start is dropped before parsing, so a file written with or
    // without one reads the same.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return IniDocument(bytes.toStdString());
}

bool ProgramHome::hasSettings() const {
    // Checks existence only; an empty file counts as present.
    return QFile::exists(settingsPath());
}

namespace {

// Where QTemporaryDir makes this program's folders: "/tmp/kestrix_ui_tests-".
std::string temporaryFolderStart() {
    // QTemporaryDir names its folders after the application name, or "qt_temp" when that is empty,
    // followed by '-' and random characters, so this prefix matches every such folder of this
    // program.
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("qt_temp");
    return (QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-')).toStdString();
}

}  // namespace

std::vector<std::string> HarnessFileSystem::mountedVolumes() {
    const std::string start = temporaryFolderStart();
    const QFileInfo startInfo(QString::fromStdString(start));
    std::vector<std::string> volumes;
    // Each folder in the temporary directory whose name starts with the prefix becomes one volume,
    // sorted by name and given a trailing '/'.
    for (const QFileInfo& entry : QDir(startInfo.path())
                                      .entryInfoList({startInfo.fileName() + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        volumes.push_back(entry.filePath().toStdString() + "/");
    return volumes;
}

std::string HarnessFileSystem::volumeRoot(const std::string& path) {
    const std::string start = temporaryFolderStart();
    // Paths outside the prefix keep the POSIX root. Inside, the root ends at the first '/' after
    // the prefix: "<prefix>abc/x/y" gives "<prefix>abc/", and "<prefix>abc" alone gets a '/'
    // appended.
    if (path.compare(0, start.size(), start) != 0)
        return PosixFileSystem::volumeRoot(path);
    const std::size_t end = path.find('/', start.size());
    return end == std::string::npos ? path + "/" : path.substr(0, end + 1);
}

WindowHarness::WindowHarness(const std::string& startDir)
    : window_(std::make_unique<MainWindow>(fs_, clock_, &dialogs_)) {
    window_->setNextAnswers({});
    window_->createDialogs();
    window_->setSelectedDir(startDir);
    showWindow();
}

WindowHarness::WindowHarness(const ProgramHome& home, const std::vector<std::string>& args)
    : window_(std::make_unique<MainWindow>(fs_, clock_, &dialogs_)) {
    window_->setNextAnswers({});
    // The command line starts with the program path, in argv[0]'s place, followed by `args`;
    // startUp runs before createDialogs.
    std::vector<std::string> commandLine = {home.environment().programPath};
    commandLine.insert(commandLine.end(), args.begin(), args.end());
    window_->startUp(commandLine, home.environment());
    window_->createDialogs();
    showWindow();
}

void WindowHarness::showWindow() {
    window_->show();
    window_->activateWindow();
    // QTest's mouse and key events need the window to be the active one.
    if (!QTest::qWaitForWindowActive(window_.get()))
        qFatal("main window not active");
}

void WindowHarness::click(const char* buttonName) {
    // A mouse event at the widget's centre, delivered as a user's click would be, rather than a
    // call to click().
    QTest::mouseClick(find<QAbstractButton>(buttonName), Qt::LeftButton);
}

void WindowHarness::typeArgument(const QString& text) {
    auto* combo = find<QComboBox>("ComboBox1");
    // The whole edit text is selected and deleted, then `text` is typed key by key, so the combo
    // box gets the same key events as from the user.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Delete);
    QTest::keyClicks(combo, text);
}

QStringList WindowHarness::itemLines() {
    const QAbstractItemModel* model = find<QListView>("ListBox1")->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        lines << model->index(row, 0).data().toString();
    }
    return lines;
}

QString WindowHarness::statusText() {
    return find<QStatusBar>("StatusBar1")->findChild<QLabel*>()->text();
}

QStringList WindowHarness::logMessages() {
    const QAbstractItemModel* model = find<QListView>("ListBox2")->model();
    QStringList messages;
    // The stamp is as wide as this pattern, 24 characters with its trailing space, and that many
    // leading characters are cut from each row.
    const qsizetype stamp = qsizetype(std::string_view("yyyy-mm-dd hh:nn:ss.zzz ").size());
    for (int row = 0; row < model->rowCount(); ++row) {
        messages << model->index(row, 0).data().toString().mid(stamp);
    }
    return messages;
}

qsizetype WindowHarness::logCount(const QString& message) {
    // Counts rows equal to the whole message after the stamp is cut, not rows containing it.
    return logMessages().count(message);
}

QString nameOf(std::string_view line) {
    // fromStdString reads the name's bytes as UTF-8.
    return QString::fromStdString(
        std::string(lastComponent(getItemListFilename(line, Layout::SortPath))));
}

QStringList listedNames(WindowHarness& harness) {
    QStringList names;
    // Reads the window's ItemList directly, not the view's model as itemLines does.
    for (const std::string_view line : harness.window().items().lines())
        names << nameOf(line);
    return names;
}

void selectNames(WindowHarness& harness, const QStringList& names) {
    ItemList& items = harness.window().items();
    std::vector<std::size_t> rows;
    // Rows are collected in list order; a name that appears on two lines yields two rows.
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (names.contains(nameOf(items.line(row))))
            rows.push_back(row);
    }
    // QCOMPARE fails the test and returns from this function when the counts differ, so a missing
    // name or a duplicate stops before focus or selection change.
    QCOMPARE(rows.size(), static_cast<std::size_t>(names.size()));
    // The first matching row in list order is focused, not the first of `names`; with no names the
    // focus is left as it was and setSelection gets an empty list.
    if (!rows.empty())
        items.setFocused(static_cast<std::ptrdiff_t>(rows.front()));
    items.setSelection(rows);
}

}  // namespace kestrix::ui::test
