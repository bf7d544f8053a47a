// The information displays (File info, Directory info, Drive info, the Information window, the
// about box) and the help: the Help menu, the tool buttons and every dialog's Help button.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QUrl>

#include "UiTestSupport.h"
#include "ui/help/HelpCommands.h"
#include "ui/help/HelpViewer.h"

namespace kestrix::ui::test {
namespace {

// Lists every file of the fixture folder by typing the argument * and clicking SpeedButton21.
void scanEverything(WindowHarness& harness) {
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

// Reads a label's text by its object name. A missing label yields "<no name>", so a failing
// comparison names the label instead of dereferencing null.
QString value(QDialog& form, const char* name) {
    auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// The page the help window shows, by its file name; empty when no help window is open.
QString shownHelpPage(WindowHarness& harness) {
    auto* browser = harness.window().findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    if (!browser || !browser->window()->isVisible())
        return {};
    return browser->source().fileName();
}

// Points the session's help folder at KESTRIX_HELP_DIR, which the build defines, so topics resolve
// to real pages on disk.
void useBuiltHelp(WindowHarness& harness) {
    harness.window().state().helpName = KESTRIX_HELP_DIR;
}

}  // namespace

// Each slot makes its own fixture and window. Dialogs are answered by handlers registered before
// the command that opens them, and each handler checks the dialog's labels and then closes it.
class InfoCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesSitInTheirMenus();
    void fileInfoCountsTheSelectionAndAKeyCloses();
    void directoryInfoTotalsTheSelectedFolderAndAClickCloses();
    void driveInfoNamesTheVolume();
    void informationCopiesANameAndClosesOnlyWithOK();
    void aboutBoxShowsTheVersion();
    void helpMenuOpensTopicsByNumber();
    void everyDialogsHelpButtonOpensItsTopic();
    void installedHelpIsFoundFromTheProgramsFolder();
};

void InfoCommandsTest::entriesSitInTheirMenus() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    // The same totals command sits in both the Items menu and the context menu, under Alt+F.
    QVERIFY(harness.find<QMenu>("Items1")->actions().contains(harness.find<QAction>("Totals2")));
    QVERIFY(
        harness.find<QMenu>("PopupMenu3")->actions().contains(harness.find<QAction>("Totals3")));
    QCOMPARE(harness.find<QAction>("Totals2")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F));
    auto* treeMenu = harness.find<QMenu>("PopupMenu1");
    for (const char* name : {"Directoryinfo1", "Driveinfo1"}) {
        auto* action = harness.find<QAction>(name);
        QVERIFY(treeMenu->actions().contains(action));
        // Both tree-menu entries must carry the needsFolder property set to true.
        QVERIFY(action->property("needsFolder").toBool());
    }
    QStringList help;
    // Separators are skipped, so only the captions are compared, in menu order.
    for (QAction* action : harness.find<QMenu>("Help1")->actions()) {
        if (!action->isSeparator())
            help << action->text();
    }
    QCOMPARE(help, (QStringList{"&Help Topics", "Jumpstart", "Keyboard", "&License", "&What's new",
                                "Online Help", "Information display", "&About..."}));
    QCOMPARE(harness.find<QAction>("HelpTopics1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_H));
}

void InfoCommandsTest::fileInfoCountsTheSelectionAndAKeyCloses() {
    FixtureTree tree;
    // Worked example: a.txt and b.txt hold 2,048 + 1,048,576 = 1,050,624 bytes. That is 1,026
    // units of 1,024, shown as "1,026 KBytes". c.txt is not selected and so is not counted.
    tree.addFile("a.txt", 2048);
    tree.addFile("b.txt", 1024 * 1024);
    tree.addFile("c.txt", 512);
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt", "b.txt"});
    bool closed = false;
    harness.dialogs().answer("FileInfoWindow", [&closed](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("File info"));
        QCOMPARE(value(form, "Value1"), QStringLiteral("0"));
        QCOMPARE(value(form, "Value2"), QStringLiteral("2"));
        QCOMPARE(value(form, "Value3"), QStringLiteral("1,026 KBytes"));
        // Any key closes this window, so after Space it must be hidden. The closed flag carries
        // that result out of the handler.
        QTest::keyClick(&form, Qt::Key_Space);
        closed = !form.isVisible();
    });
    // Alt+F is the command's, not the File menu's.
    QWidget* list = harness.find<QWidget>("ListBox1");
    // The key goes to the focused list, where the command's shortcut takes it.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::AltModifier);
    QVERIFY(closed);
}

void InfoCommandsTest::directoryInfoTotalsTheSelectedFolderAndAClickCloses() {
    FixtureTree tree;
    // The tree has two folders (sub and sub/empty) and two files of 1,024 and 2,048 bytes. Their
    // 3,072 bytes make the size of 3, in units of 1,024, that the log line reports.
    tree.addDir("sub");
    tree.addFile("sub/x", 1024);
    tree.addFile("y", 2048);
    tree.addDir("sub/empty");
    WindowHarness harness(tree.root());
    // Logging everything is turned on so that the Calc_Directory line is written and can be
    // counted.
    harness.window().activityLog().setLogAll(true);
    bool closed = false;
    harness.dialogs().answer("FileInfoWindow", [&closed](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Directory info"));
        QCOMPARE(value(form, "Value1"), QStringLiteral("2"));
        QCOMPARE(value(form, "Value2"), QStringLiteral("4"));
        QCOMPARE(value(form, "Value3"), QStringLiteral("3"));
        // A click on a value label closes this window, as a key did for File info.
        QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Value2")), Qt::LeftButton);
        closed = !form.isVisible();
    });
    // No folder has been chosen, so the command works on the tree's selected folder, here the
    // fixture root.
    harness.find<QAction>("Directoryinfo1")->trigger();
    QVERIFY(closed);
    QCOMPARE(harness.logCount(
                 QString::fromStdString("Calc_Directory=" + tree.root() + " SubDirs=2 size=3")),
             1);
}

void InfoCommandsTest::driveInfoNamesTheVolume() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    harness.dialogs().answer("DriveInfoWindow", [](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Drive info"));
        // The drive type depends on the machine running the test, so any of the known words
        // passes. The failure message shows the word that was found.
        const QStringList words{"Unknown", "Fixed", "Removable", "Remote", "RAMdisk", "CDrom"};
        QVERIFY2(words.contains(value(form, "Value1")), qPrintable(value(form, "Value1")));
        QVERIFY(!value(form, "Value2").isEmpty());
        QVERIFY(value(form, "Value3").endsWith(QStringLiteral(" Kbytes")));
        QVERIFY(value(form, "Value4").endsWith(QStringLiteral(" Kbytes")));
        form.accept();
    });
    harness.find<QAction>("Driveinfo1")->trigger();
    // Exactly one dialog was shown, and it was the drive info window.
    QCOMPARE(harness.dialogs().shown(), QStringList{"DriveInfoWindow"});
}

void InfoCommandsTest::informationCopiesANameAndClosesOnlyWithOK() {
    FixtureTree tree;
    tree.addFile("small.txt", 10);
    // The " | " inside the name checks that the copied path arrives whole.
    tree.addFile("large | one.txt", 5000);
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.dialogs().answer("InformationWindow", [&tree](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Kestrix - Information"));
        QCOMPARE(value(form, "ItemValue1"), QStringLiteral("2"));
        // Worked example: large | one.txt holds 5,000 bytes, and 5,000 / 1,024 = 4.8828..., shown
        // to three places as "4.883 Kbytes".
        QCOMPARE(value(form, "ItemValue4"), QStringLiteral("4.883 Kbytes"));
        QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("ItemName4")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), tree.path("large | one.txt"));
        // A plain key leaves this window open. Only BitBtn1 closes it, and it accepts.
        QTest::keyClick(&form, Qt::Key_A);
        QVERIFY(form.isVisible());
        clickButton(form, "BitBtn1");
        QCOMPARE(form.result(), int(QDialog::Accepted));
    });
    harness.click("SpeedButton22");
    QCOMPARE(harness.dialogs().shown(), QStringList{"InformationWindow"});
}

void InfoCommandsTest::aboutBoxShowsTheVersion() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    harness.dialogs().answer("AboutBox", [](QDialog& form) {
        // The about box has no frame, and Escape is what closes it here.
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(value(form, "Version"), QStringLiteral(" Version 1.3.5 "));
        QVERIFY(value(form, "Copyright").endsWith(QLatin1Char(' ')));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    harness.find<QAction>("About1")->trigger();
    QCOMPARE(harness.dialogs().shown(), QStringList{"AboutBox"});
}

void InfoCommandsTest::helpMenuOpensTopicsByNumber() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    useBuiltHelp(harness);
    harness.find<QAction>("HelpTopics1")->trigger();
    QCOMPARE(shownHelpPage(harness), QStringLiteral("index.html"));
    const std::pair<const char*, const char*> entries[] = {
        {"Keyboard1", "1030.html"}, {"License1", "1040.html"}, {"Whatsnew1", "1060.html"}};
    for (const auto& [action, page] : entries) {
        harness.find<QAction>(action)->trigger();
        QCOMPARE(shownHelpPage(harness), QString::fromLatin1(page));
    }
    harness.click("HelpButton");
    QCOMPARE(shownHelpPage(harness), QStringLiteral("1020.html"));
    // A link between topics is followed in the window.
    auto* browser = harness.find<QTextBrowser>("HelpBrowser");
    // setSource stands for following a link. The window must then show 1030.html with its text
    // loaded, including the F12 that page mentions.
    browser->setSource(QUrl(QStringLiteral("1030.html")));
    QCOMPARE(shownHelpPage(harness), QStringLiteral("1030.html"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("F12")));

    auto* help = harness.window().findChild<HelpCommands*>();
    // An unknown topic number falls back to the contents page.
    help->showTopic(9999);
    QCOMPARE(shownHelpPage(harness), QStringLiteral("index.html"));
    QUrl opened;
    // The opener replaces the system's URL handling. It records the URL and reports success, so
    // nothing outside the test is started.
    help->viewer().setUrlOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    harness.find<QAction>("OnlineHelp1")->trigger();
    // Online Help hands the session's onlineHelp address to the opener unchanged.
    QCOMPARE(opened.toString().toStdString(), harness.window().state().onlineHelp);
    // With the desktop browser on, a topic is no longer shown in the window. It is handed to the
    // opener as a file URL inside the help folder.
    help->viewer().setUseDesktopBrowser(true);
    help->showTopic(2110);
    QCOMPARE(opened, QUrl::fromLocalFile(QStringLiteral(KESTRIX_HELP_DIR "2110.html")));
}

void InfoCommandsTest::everyDialogsHelpButtonOpensItsTopic() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    useBuiltHelp(harness);
    scanEverything(harness);
    // Each row names a command, the dialog it opens, and the help page that the dialog's BitBtn3
    // must show.
    const struct {
        const char* action;
        const char* form;
        const char* page;
    } dialogs[] = {
        {"Attrib2", "TForm9", "2090.html"},      {"Copyto2", "TForm8", "2080.html"},
        {"Rename2", "TForm11", "2110.html"},     {"Print1", "TForm20", "2130.html"},
        {"Preferences1", "TForm4", "2040.html"}, {"CreateDirectory1", "TForm21", "2150.html"}};
    for (const auto& d : dialogs) {
        // a.txt is selected again on each pass, so the item commands have a line to act on.
        selectNames(harness, {"a.txt"});
        QString page;
        harness.dialogs().answer(QString::fromLatin1(d.form), [&](QDialog& form) {
            clickButton(form, "BitBtn3");
            // The page is read while the dialog is still open. The dialog is then rejected so the
            // command goes no further.
            page = shownHelpPage(harness);
            form.reject();
        });
        harness.find<QAction>(d.action)->trigger();
        QCOMPARE(page, QString::fromLatin1(d.page));
    }
}

void InfoCommandsTest::installedHelpIsFoundFromTheProgramsFolder() {
    FixtureTree prefix;
    prefix.addDir("bin");
    prefix.addDir("share");
    prefix.addDir("share/kestrix");
    prefix.addDir("share/kestrix/help");
    prefix.addFile("share/kestrix/help/index.html");
    prefix.addFile("share/kestrix/help/1030.html");
    WindowHarness harness(prefix.root());
    SessionState& state = harness.window().state();
    // The program's start folder is bin/ under the prefix, and helpName points at a help folder
    // beside it that was never created.
    state.programStartDir = prefix.root() + "bin/";
    state.helpName = state.programStartDir + "help/";  // as start-up sets it; not there
    HelpViewer& viewer = harness.window().findChild<HelpCommands*>()->viewer();
    const QString installed = prefix.path("share/kestrix/help/");
    // The viewer finds the help under share/kestrix/help/ of the same prefix instead.
    QCOMPARE(viewer.helpFolder(), installed);
    QCOMPARE(viewer.topicUrl(1030), QUrl::fromLocalFile(installed + "1030.html"));
    // Topic 1020 has no page installed, so its URL falls back to index.html.
    QCOMPARE(viewer.topicUrl(1020), QUrl::fromLocalFile(installed + "index.html"));
}

// Runs every slot of InfoCommandsTest. QTest::qExec returns 0 only when all of them passed.
int runInfoCommandsTests(int argc, char** argv) {
    InfoCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "InfoCommandsTest.moc"
