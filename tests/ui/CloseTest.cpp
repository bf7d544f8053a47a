// Closing the main window: the shut-down's log lines and what it writes to the settings file,
// which the next start takes back; closing during a scan; minimizing to the notification area.
#include <unistd.h>
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <csignal>

#include "UiTestSupport.h"
#include "ui/MessageBoxes.h"

namespace kestrix::ui::test {

namespace {

// The log messages from the first `from` on.
QStringList messagesFrom(WindowHarness& harness, const QString& from) {
    const QStringList messages = harness.logMessages();
    const qsizetype start = messages.indexOf(from);
    // With a log of [x, Closing_down=Yes, y] the result is [Closing_down=Yes, y]. When `from`
    // never appears the result is empty, so the size check on the shut-down fails instead of
    // counting the whole log.
    return start < 0 ? QStringList() : messages.mid(start);
}

// Reads one key from the settings file as it is on disk at the time of the call. The "(missing)"
// default makes an absent key show up by that text in a failed comparison.
std::string setting(const ProgramHome& home, const char* section, const char* key) {
    return home.settings().readText(section, key, "(missing)");
}

}  // namespace

// QtTest runs each private slot as one test function. A slot ending in _data feeds its rows to the
// slot of the same name without the suffix, which then runs once per row.
class CloseTest : public QObject {
    Q_OBJECT

private slots:
    void closeWritesTheWindowAndTheNextStartTakesItBack();
    void closingDuringAScanStopsTheScanBeforeTheShutdown();
    void terminationSignalClosesAsTheUserWould();
    void minimizingGoesToTheTrayOnlyWhenAskedAndPossible_data();
    void minimizingGoesToTheTrayOnlyWhenAskedAndPossible();
    void trayExitClosesTheWindow();
};

void CloseTest::closeWritesTheWindowAndTheNextStartTakesItBack() {
    ProgramHome home;
    // The preview pane is off, so that its collapsed height comes back as it was.
    home.writeSettings({"[Form]", "Split=333", "Split2=25", "[Prefs]", "Preview=0", "Shst=1",
                        "Scann=0", "Sdir=1", "mDir=%DOCS%", "Logs=1", "Hist=5"});
    // Creates an empty a.txt in the documents folder before the window starts; the temporary QFile
    // closes the file when it is destroyed.
    QFile(home.documentsPath("a.txt")).open(QIODevice::WriteOnly);
    {
        // The block ends by destroying this harness, so the settings read after the block are what
        // this first run's close left in the file.
        WindowHarness harness(home, {});
        MainWindow& window = harness.window();
        window.move(61, 52);
        window.resize(777, 555);
        harness.typeArgument("*.txt");
        // Scanning *.txt makes it the latest scan argument, which later reads back as Scan0 and as
        // the first item of the combo box.
        harness.click("SpeedButton21");
        // The spy is attached before close(), and its count is checked at once, so closed must be
        // emitted during close() itself.
        QSignalSpy closed(&window, &MainWindow::closed);
        window.close();
        QCOMPARE(closed.size(), 1);

        // The log is saved at exit, after the shut-down's last line, and says so.
        const QString logFile = home.documentsPath("kestrix.log");
        QStringList shutdown = messagesFrom(harness, "Closing_down=Yes");
        // The 18 lines are the 16 listed below plus Save_Logfile and LogRecords. Close_complete
        // comes first of those three, so the log is saved only after it.
        QCOMPARE(shutdown.size(), 18);
        QCOMPARE(shutdown.takeAt(16), "Save_Logfile=" + logFile);
        // Once takeAt(16) has removed Save_Logfile, LogRecords is the last line; only its prefix
        // is checked, and its value is kept out of the whole-list comparison.
        QVERIFY(shutdown.takeLast().startsWith("LogRecords="));
        const QString fileList =
            QFileInfo(home.settingsPath()).absolutePath() + "/kestrix.filelist.txt";
        QCOMPARE(
            shutdown,
            QStringList({"Closing_down=Yes", "Include_list_Items=0",
                         "Include_list_Name=kestrix.inclist.txt", "Include_list_saved=Yes",
                         "Exclude_list_Items=0", "Exclude_list_Name=kestrix.exclist.txt",
                         "Exclude_list_saved=Yes", "File_list_Items=0",
                         "File_list_Name=" + fileList, "File_list_saved=Yes",
                         "Window_position_saved=Yes", "Bookmarks_saved=Yes", "History_saved=Yes",
                         "Address_saved=Yes", "Directory_saved=Yes", "Close_complete=Yes"}));
        // In the saved file one line still follows Close_complete, which is why the second-last
        // line is the one checked.
        const QStringList saved = fileLines(logFile);
        QVERIFY(saved.size() > 2);
        QVERIFY(saved[saved.size() - 2].endsWith("Close_complete=Yes"));
    }
    // Split and Split2 come back as they were written at the start, and Theme is present although
    // the settings written by the test never held it.
    const std::vector<std::pair<const char*, std::string>> form = {
        {"WinL", "61"},   {"WinT", "52"},   {"WinW", "777"},     {"WinH", "555"},
        {"Split", "333"}, {"Split2", "25"}, {"Theme", "Windows"}};
    for (const auto& [key, value] : form)
        QCOMPARE(setting(home, "Form", key), value);
    // Scan0 holds the argument of the latest scan, *.txt, not the start-up's *.*.
    QCOMPARE(setting(home, "Prefs", "Scan0"), std::string("*.txt"));
    // The start-up's automatic scan put "*.*" in the history too.
    QCOMPARE(setting(home, "Prefs", "Scann"), std::string("2"));
    QCOMPARE(setting(home, "Prefs", "Hist"), std::string("5"));
    // mDir was written as %DOCS% and reads back as the documents folder's full path.
    QCOMPARE(setting(home, "Prefs", "mDir"), home.documents());

    WindowHarness next(home, {});
    QCOMPARE(next.window().pos(), QPoint(61, 52));
    QCOMPARE(next.window().size(), QSize(777, 555));
    QCOMPARE(next.find<QComboBox>("ComboBox1")->itemText(0), QStringLiteral("*.txt"));
    QCOMPARE(next.window().state().historySize, 5);
    QVERIFY(next.window().state().logSave);
    // Closing the second window writes the file again, and the loop below shows that the [Form]
    // values stay unchanged through this second write.
    next.window().close();
    for (const auto& [key, value] : form)
        QCOMPARE(setting(home, "Form", key), value);
}

void CloseTest::closingDuringAScanStopsTheScanBeforeTheShutdown() {
    ProgramHome home;
    for (int i = 0; i < 5; ++i)
        QFile(home.documentsPath(QStringLiteral("f%1").arg(i))).open(QIODevice::WriteOnly);
    WindowHarness harness(home, {});
    // The zero-delay close fires only when the event loop runs. The scan started by the click
    // below runs the loop, so the close arrives while the scan is still going.
    QTimer::singleShot(0, [&] { harness.window().close(); });
    harness.click("SpeedButton21");

    QVERIFY(harness.window().isHidden());
    const QStringList messages = harness.logMessages();
    const qsizetype stopped = messages.indexOf("Scan stopped at user request");
    QVERIFY(stopped >= 0);
    // The scan is stopped before the shut-down starts, and the shut-down runs only once, ending
    // with Close_complete as the last log line.
    QVERIFY(stopped < messages.indexOf("Closing_down=Yes"));
    QCOMPARE(messages.count("Closing_down=Yes"), 1);
    QCOMPARE(messages.last(), QStringLiteral("Close_complete=Yes"));
    // The window width is still saved after a close that interrupted a scan.
    QCOMPARE(setting(home, "Form", "WinW"), std::to_string(harness.window().width()));
}

void CloseTest::terminationSignalClosesAsTheUserWould() {
    ProgramHome home;
    home.writeSettings({"[Prefs]", "Logs=1"});
    WindowHarness harness(home, {});
    MainWindow& window = harness.window();
    // This must come before the signal is sent, because a SIGTERM with no handler installed ends
    // the process by default.
    window.closeOnTerminationSignals();
    window.resize(765, 543);
    QSignalSpy closed(&window, &MainWindow::closed);
    // A question open at the time is answered as Esc answers it.
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    // The signal is sent from inside this message box's own event loop, so the box is still open
    // when the signal arrives, and it returns No.
    const Answer answer = showMessageBox(&window, MessageKind::Confirmation,
                                         QStringLiteral("Go on?"), Buttons::YesNo);

    QCOMPARE(answer, Answer::No);
    // QTRY_COMPARE polls because the close may run after showMessageBox has returned rather than
    // inside it.
    QTRY_COMPARE(closed.size(), 1);
    const QStringList messages = harness.logMessages();
    const qsizetype received = messages.indexOf("Signal_received=SIGTERM");
    QVERIFY(received >= 0);
    QVERIFY(received < messages.indexOf("Closing_down=Yes"));
    QVERIFY(messages.contains("Close_complete=Yes"));
    QCOMPARE(setting(home, "Form", "WinW"), std::string("765"));
    QVERIFY(fileLines(home.documentsPath("kestrix.log")).size() > 2);
}

void CloseTest::minimizingGoesToTheTrayOnlyWhenAskedAndPossible_data() {
    QTest::addColumn<bool>("sysTray");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<QString>("restoreBy");  // empty: stays minimized in the taskbar
    // Only the last three rows hide to the tray. The first two expect a plain minimize: one
    // because the option is off, the other because no notification area is reported.
    QTest::newRow("option off") << false << true << QString();
    QTest::newRow("no notification area") << true << false << QString();
    QTest::newRow("restored from the menu") << true << true << QStringLiteral("menu");
    QTest::newRow("restored by a click") << true << true << QStringLiteral("click");
    QTest::newRow("restored by a double click") << true << true << QStringLiteral("double");
}

void CloseTest::minimizingGoesToTheTrayOnlyWhenAskedAndPossible() {
    QFETCH(bool, sysTray);
    QFETCH(bool, trayAvailable);
    QFETCH(QString, restoreBy);
    FixtureTree tree;
    WindowHarness harness(tree.root());
    MainWindow& window = harness.window();
    window.state().sysTray = sysTray;
    // Replaces the availability query with the row's value, so the outcome does not depend on the
    // desktop the test runs on.
    window.setSystemTrayCheck([=] { return trayAvailable; });
    auto* tray = window.findChild<QSystemTrayIcon*>("TrayIcon1");

    window.showMinimized();
    if (restoreBy.isEmpty()) {
        // A short wait gives any deferred hide time to happen before the checks that it did not
        // happen.
        QTest::qWait(20);
        QVERIFY(window.isMinimized());
        QVERIFY(window.isVisible());
        QVERIFY(!tray->isVisible());
        return;
    }
    // Hiding to the tray follows the minimize asynchronously, so the test polls for it.
    QTRY_VERIFY(window.isHidden());
    QVERIFY(tray->isVisible());

    if (restoreBy == "menu")
        tray->contextMenu()->findChild<QAction*>("TrayRestore")->trigger();
    else
        emit tray->activated(restoreBy == "click" ? QSystemTrayIcon::Trigger
                                                  : QSystemTrayIcon::DoubleClick);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    QVERIFY(!tray->isVisible());
}

void CloseTest::trayExitClosesTheWindow() {
    ProgramHome home;
    home.writeSettings({"[Prefs]", "SysTray=1"});
    WindowHarness harness(home, {});
    MainWindow& window = harness.window();
    window.setSystemTrayCheck([] { return true; });
    auto* tray = window.findChild<QSystemTrayIcon*>("TrayIcon1");
    window.showMinimized();
    // The window first goes to the tray, so the exit below starts from a hidden window.
    QTRY_VERIFY(window.isHidden());

    QSignalSpy closed(&window, &MainWindow::closed);
    tray->contextMenu()->findChild<QAction*>("TrayExit")->trigger();
    // The tray's exit closes synchronously and ends with the same Close_complete line as an
    // ordinary close.
    QCOMPARE(closed.size(), 1);
    QCOMPARE(harness.logMessages().last(), QStringLiteral("Close_complete=Yes"));
    QVERIFY(!tray->isVisible());
    QCOMPARE(setting(home, "Form", "WinW"), std::to_string(window.width()));
}

// Runs every test function of CloseTest; qExec returns 0 when all of them pass.
int runCloseTests(int argc, char** argv) {
    CloseTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "CloseTest.moc"
