#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/base/DateTime.h"
#include "core/config/IniDocument.h"
#include "core/config/Startup.h"
#include "platform/PosixFileSystem.h"
#include "ui/DialogRunner.h"
#include "ui/MainWindow.h"

namespace kestrix::ui::test {

// A clock standing still at one moment, so that "today" and "now" are known.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime now() const override { return now_; }

private:
    LocalDateTime now_;
};

LocalDateTime fixedMoment();

// The child of `parent` with that objectName; a test that looks for one that is not there ends.
template <typename T>
T* namedChild(const QObject& parent, const char* name) {
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control named %s", name);
    return widget;
}

// A dialog's text field by its objectName.
inline QLineEdit* field(const QWidget& form, const char* name) {
    return namedChild<QLineEdit>(form, name);
}

// A real folder under the temporary directory, filled by the test.
class FixtureTree {
public:
    FixtureTree();
    // The folder's path with its trailing '/'.
    std::string root() const;
    QString path(const QString& relative) const;
    void addFile(const QString& relative, qint64 size = 0);
    void addDir(const QString& relative);

private:
    QTemporaryDir dir_;
};

// The lines of a text file, split at CR LF (another line end stays inside a line); nothing when
// the file cannot be read.
QStringList fileLines(const QString& path);

class WindowHarness;

// The name part of an item line of the path layout.
QString nameOf(std::string_view line);
// The names the item list shows, in its order.
QStringList listedNames(WindowHarness& harness);
// Selects the lines of the files `names`, the first of them focused.
void selectNames(WindowHarness& harness, const QStringList& names);

// The dialog runner of headless tests. Each dialog is shown, so that it fills its controls as it
// does for the user, and handed to the act scripted for its objectName, which answers it through
// its controls (fills them, presses a button). A dialog the act leaves open is rejected, as Esc
// rejects it; so is a dialog without an act, with a warning.
class ScriptedDialogs : public DialogRunner {
public:
    using Act = std::function<void(QDialog&)>;

    // How every following dialog named `objectName` is answered (replacing an earlier act).
    void answer(const QString& objectName, Act act);
    // The objectNames of the dialogs shown so far, in order.
    const QStringList& shown() const { return shown_; }

protected:
    int run(QDialog& dialog) override;

private:
    std::map<QString, Act> acts_;
    QStringList shown_;
};

// Answers a file dialog with `path`, as if typed and accepted.
void chooseFile(QDialog& fileDialog, const QString& path);
// Sets the check box or radio button `objectName` of `dialog`.
void setChecked(QDialog& dialog, const char* objectName, bool checked);
// Clicks the button `objectName` of `dialog`.
void clickButton(QDialog& dialog, const char* objectName);

// Acts on the modal dialog named `objectName` once it shows (a modal dialog blocks the test until
// it is answered). A dialog of another name, or none within five seconds, is rejected instead,
// so that a wrong turn fails the test rather than hanging it.
void whenModalShows(const QString& objectName, std::function<void(QWidget*)> act);

// Where a started program lives: its own folder bin/ (no settings file there, so not portable),
// the configuration home config/ and the documents folder docs/, under a temporary folder.
class ProgramHome {
public:
    ProgramHome();
    ProgramEnvironment environment() const;
    // docs/ with its trailing '/', the start folder when the settings name no other.
    std::string documents() const;
    QString documentsPath(const QString& relative) const;
    // config/kestrix/kestrix.ini
    QString settingsPath() const;
    // Writes the settings file: `lines` joined with CR LF, "%DOCS%" standing for documents().
    void writeSettings(const QStringList& lines);
    // The settings file as it is now; an empty document when it is missing.
    IniDocument settings() const;
    bool hasSettings() const;

private:
    QTemporaryDir dir_;
};

// The real file system, with the computer level made of this test program's own temporary
// folders: the directory tree never reads the rest of /tmp, where other tests make and remove
// folders while it reads (a folder gone in between is reported in a box).
class HarnessFileSystem : public PosixFileSystem {
public:
    std::vector<std::string> mountedVolumes() override;
    std::string volumeRoot(const std::string& path) override;
};

// The main window over the real file system, shown offscreen, with its boxes answered by script.
class WindowHarness {
public:
    explicit WindowHarness(const std::string& startDir);
    // Started as the program starts it: `args` follow the program path on the command line.
    WindowHarness(const ProgramHome& home, const std::vector<std::string>& args);

    MainWindow& window() { return *window_; }
    PosixFileSystem& fileSystem() { return fs_; }
    // The runner the window shows its dialogs through.
    ScriptedDialogs& dialogs() { return dialogs_; }

    template <typename T>
    T* find(const char* objectName) {
        return namedChild<T>(*window_, objectName);
    }

    void click(const char* buttonName);
    // Replaces the scan argument as the user would type it.
    void typeArgument(const QString& text);
    QStringList itemLines();
    QString statusText();
    // The log lines without their time stamps.
    QStringList logMessages();
    // The log messages equal to `message`.
    qsizetype logCount(const QString& message);

private:
    void showWindow();

    FixedClock clock_{fixedMoment()};
    HarnessFileSystem fs_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace kestrix::ui::test
