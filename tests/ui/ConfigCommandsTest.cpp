// The configuration dialog (TForm4) opened from Options › "&Configuration" and the toolbar, its
// apply, Save, Reset, Cancel and pickers; View › "Show Hints", "Show Progress" and the styles.
#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolTip>
#include <QTreeView>

#include "UiTestSupport.h"
#include "ui/Themes.h"
#include "ui/TopPanel.h"
#include "ui/config/ConfigDialog.h"

namespace kestrix::ui::test {

namespace {

// A window started without start-up has no target and Open-with folders yet, and the dialog
// refuses to apply without them.
void giveFolders(WindowHarness& harness, const FixtureTree& tree) {
    harness.window().state().targetDir = tree.root();
    harness.window().state().openWithDir = tree.root();
}

void openConfiguration(WindowHarness& harness) {
    // Tests register their TForm4 answer before calling this and read its effects right after it
    // returns.
    harness.find<QAction>("Preferences1")->trigger();
}

// Whether a tool tip shows for `widget` when the mouse rests on it.
bool tipShows(QWidget* widget) {
    // Hides any tip left over from an earlier check and waits for its fade to end. qFatal stops
    // the whole run rather than let a lingering tip make this function return true.
    QToolTip::hideText();
    // A hidden tip fades out before it is gone.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        qFatal("a tool tip stays shown");
    const QPoint at(2, 2);
    // A ToolTip help event at (2, 2) inside the widget, with the matching global point, is what
    // the mouse resting there would deliver.
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // Read right after the synchronous send, so this is true only if handling that event showed a
    // tip.
    return QToolTip::isVisible();
}

}  // namespace

class ConfigCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void okAppliesAndCancelChangesNothing();
    void invalidFoldersKeepTheDialogOpenAndApplyNothing();
    void resetThenOkAppliesTheDefaults();
    void saveWritesTheSettingsFileOrSaysWhyNot();
    void aNewSortOrderClearsTheListAfterTheWarning();
    void clearButtonsActAtOnceAndCancelKeepsThemDone();
    void csvSettingsAndScanToFileModeShutTheirControls();
    void folderButtonPutsTheChosenFolderInItsField();
    void userFontReachesEveryListAfterOk();
    void showHintsSwitchesHintsButNotTheDirectPrintOne();
    void themesSwitchThePaletteAndMoveTheCheckMark();
    void toolbarButtonAndHelpReachTheDialog();
};

// Runs after every test function. Themes change the application-wide palette, so the Windows style
// is put back before the next test.
void ConfigCommandsTest::cleanup() {
    setTheme(QStringLiteral("Windows"));
}

void ConfigCommandsTest::okAppliesAndCancelChangesNothing() {
    ProgramHome home;
    WindowHarness harness(home, {});
    SessionState& state = harness.window().state();
    QVERIFY(!state.showHints);

    // First showing: the fresh home shows 500000 as the limit. OK (BitBtn1) applies 1234, hints on
    // and progress off, both to the session and to the View menu's check marks.
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Kestrix - Configuration"));
        QCOMPARE(field(form, "ItemLimit")->text(), QStringLiteral("500000"));
        field(form, "ItemLimit")->setText("1234");
        setChecked(form, "ShowHints", true);
        setChecked(form, "ShowProgress", false);
        clickButton(form, "BitBtn1");
    });
    openConfiguration(harness);
    QCOMPARE(state.itemLimit, 1234);
    QVERIFY(state.showHints);
    QVERIFY(harness.find<QAction>("ShowHints1")->isChecked());
    QVERIFY(!harness.find<QAction>("ShowProgress1")->isChecked());

    // Second showing: the field starts from the applied 1234. After the edits and a Reset, Cancel
    // (BitBtn2) leaves every session value as the first OK set it.
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        QCOMPARE(field(form, "ItemLimit")->text(), QStringLiteral("1234"));
        field(form, "ItemLimit")->setText("9");
        setChecked(form, "ShowHints", false);
        clickButton(form, "ResetButton");
        clickButton(form, "BitBtn2");
    });
    openConfiguration(harness);
    QCOMPARE(state.itemLimit, 1234);
    QVERIFY(state.showHints);
    QVERIFY(!state.showProgress);
}

void ConfigCommandsTest::invalidFoldersKeepTheDialogOpenAndApplyNothing() {
    ProgramHome home;
    WindowHarness harness(home, {});
    const std::string missing = home.documents() + "gone/";
    bool stayedOpen = false;
    // Both bad values are entered together, so a single OK has to report each problem, the folder
    // first.
    harness.dialogs().answer("TForm4", [&](QDialog& form) {
        field(form, "StartupDir")->setText(QString::fromStdString(missing));
        field(form, "StopIntvl")->setText("0");
        setChecked(form, "ShowHints", true);
        clickButton(form, "BitBtn1");
        // Read inside the answer straight after the click, because an OK with errors must leave
        // the form showing.
        stayedOpen = form.isVisible();
    });
    openConfiguration(harness);
    QVERIFY(stayedOpen);
    QCOMPARE(harness.window().answeredMessages(),
             QStringList({QString::fromStdString("Startup folder not found: " + missing),
                          "Stop Intvl. must be a whole number from 1 to 1000000: 0"}));
    QVERIFY(!harness.window().state().showHints);
    // Neither the valid ShowHints change nor anything else is applied; the stop interval keeps its
    // 100.
    QCOMPARE(harness.window().state().stopIntvl, 100);
}

void ConfigCommandsTest::resetThenOkAppliesTheDefaults() {
    ProgramHome home;
    // Limit=777 is checked as read in just below, so the later drop to 50000 comes from the reset.
    home.writeSettings({"[Prefs]", "Limit=777", "Hint=1"});
    WindowHarness harness(home, {});
    QCOMPARE(harness.window().state().itemLimit, 777);
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        // Reset only fills the fields. Nothing reaches the session until OK, which then applies
        // 50000 and hints off, and the reset is logged once.
        clickButton(form, "ResetButton");
        QCOMPARE(field(form, "ItemLimit")->text(), QStringLiteral("50000"));
        QCOMPARE(field(form, "StartupDir")->text(), QStringLiteral("This PC"));
        clickButton(form, "BitBtn1");
    });
    openConfiguration(harness);
    QCOMPARE(harness.window().state().itemLimit, 50000);
    QVERIFY(!harness.window().state().showHints);
    QCOMPARE(harness.logCount("Restore default configuration"), 1);
}

void ConfigCommandsTest::saveWritesTheSettingsFileOrSaysWhyNot() {
    ProgramHome home;
    {
        // This first window is destroyed at the end of the block, before a second one starts on
        // the same home.
        WindowHarness harness(home, {});
        harness.dialogs().answer("TForm4", [](QDialog& form) {
            field(form, "ItemLimit")->setText("4321");
            clickButton(form, "SaveButton");
        });
        openConfiguration(harness);
        // Save writes the limit to [Prefs] at once and shows no message.
        QCOMPARE(home.settings().value("Prefs", "Limit"), std::optional<std::string>("4321"));
        QVERIFY(harness.window().answeredMessages().isEmpty());
    }
    // Started with -i, the same Save only reports that the preferences cannot be stored, yet the
    // typed 99 still reaches the session.
    WindowHarness disabled(home, {"-i"});
    disabled.dialogs().answer("TForm4", [](QDialog& form) {
        field(form, "ItemLimit")->setText("99");
        clickButton(form, "SaveButton");
    });
    openConfiguration(disabled);
    QCOMPARE(disabled.window().answeredMessages(),
             QStringList({"Cannot store preferences, .ini disabled"}));
    QCOMPARE(disabled.window().state().itemLimit, 99);
}

void ConfigCommandsTest::aNewSortOrderClearsTheListAfterTheWarning() {
    FixtureTree tree;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        tree.addFile(name);
    WindowHarness harness(tree.root());
    giveFolders(harness, tree);
    harness.typeArgument("*.txt");
    harness.click("SpeedButton21");
    QCOMPARE(harness.itemLines().size(), 3);
    // The queued Yes answers the sort-order warning, which is asked before anything is applied.
    harness.window().setNextAnswers({Answer::Yes});
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        setChecked(form, "SortFileDate", true);
        clickButton(form, "BitBtn1");
    });
    openConfiguration(harness);
    // The list holds three lines when the warning comes. After Yes the date order is set and the
    // list is emptied.
    QCOMPARE(
        harness.window().answeredMessages(),
        QStringList({"Changing sorting order will clear current itemlist.\r\nOkay to change?"}));
    QCOMPARE(harness.window().state().sortOutput, Layout::SortDate);
    QVERIFY(harness.itemLines().isEmpty());
}

void ConfigCommandsTest::clearButtonsActAtOnceAndCancelKeepsThemDone() {
    ProgramHome home;
    // Two bookmarks and one saved address give the clear buttons something to remove.
    home.writeSettings(
        {"[Prefs]", "F1txtn=2", "F1txt3=%DOCS%", "F1txt4=/", "SaveAddr=1", "Addrn=1", "Addr0=/"});
    WindowHarness harness(home, {});
    QMenu* bookmarks = harness.find<QMenu>("Bookmarks1");
    const qsizetype withBookmarks = bookmarks->actions().size();
    QVERIFY(!harness.find<TopPanel>("TopPanel")->addresses().isEmpty());
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        clickButton(form, "ClearBookmarks");
        clickButton(form, "ClearAddresses");
        // Cancel (BitBtn2) comes after the clears, which have already acted, so nothing is
        // restored.
        clickButton(form, "BitBtn2");
    });
    openConfiguration(harness);
    // The Bookmarks menu loses exactly two entries, and the settings file is rewritten with a
    // count of 0 and without the entry key.
    QCOMPARE(bookmarks->actions().size(), withBookmarks - 2);
    QVERIFY(harness.find<TopPanel>("TopPanel")->addresses().isEmpty());
    QCOMPARE(home.settings().value("Prefs", "F1txtn"), std::optional<std::string>("0"));
    QVERIFY(!home.settings().value("Prefs", "F1txt3"));
    QCOMPARE(harness.logCount("Clear Bookmarks"), 1);
    QCOMPARE(harness.logCount("Clear Addresses"), 1);
}

void ConfigCommandsTest::csvSettingsAndScanToFileModeShutTheirControls() {
    ProgramHome home;
    // Started with -sf, the dialog opens with AutoScan and SortPathname disabled.
    WindowHarness harness(home, {"-sf"});
    harness.dialogs().answer("TForm4", [](QDialog& form) {
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("AutoScan"))->isEnabled());
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("SortPathname"))->isEnabled());
        // Ticking SaveCSV at once disables Headers, gives the save name a .csv ending and picks
        // the COMMA delimiter. OK then applies a comma separator, quotes on and headers off.
        setChecked(form, "SaveCSV", true);
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("Headers"))->isEnabled());
        QVERIFY(field(form, "SaveName")->text().endsWith(QStringLiteral(".csv")));
        QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("OutputDelimiter"))->currentText(),
                 QStringLiteral("COMMA"));
        clickButton(form, "BitBtn1");
    });
    openConfiguration(harness);
    QCOMPARE(harness.window().state().outputSep, std::string(","));
    QVERIFY(harness.window().state().quotes);
    QVERIFY(!harness.window().state().headers);
}

void ConfigCommandsTest::folderButtonPutsTheChosenFolderInItsField() {
    FixtureTree tree;
    tree.addDir("target");
    WindowHarness harness(tree.root());
    // This answer is registered before the TForm4 answer because the folder chooser opens from
    // inside that dialog and must be answered there.
    harness.dialogs().answer("SelectFolderDialog",
                             [&](QDialog& chooser) { chooseFile(chooser, tree.path("target")); });
    QString shown;
    harness.dialogs().answer("TForm4", [&](QDialog& form) {
        clickButton(form, "TargetDirButton");
        shown = field(form, "TargetDir")->text();
    });
    openConfiguration(harness);
    // The chosen folder arrives in the field with a trailing '/'.
    QCOMPARE(shown, tree.path("target/"));
}

void ConfigCommandsTest::userFontReachesEveryListAfterOk() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    giveFolders(harness, tree);
    // The picker asks for 30 points, which is more than the applied result keeps.
    harness.dialogs().answer("UserFontDialog", [](QDialog& picker) {
        QFont big = picker.font();
        big.setPointSize(30);
        static_cast<QFontDialog&>(picker).setCurrentFont(big);
        picker.accept();
    });
    bool screenUntouched = false;
    harness.dialogs().answer("TForm4", [&](QDialog& form) {
        clickButton(form, "UserFont");
        // Checked while the configuration dialog is still open, after the font has been picked.
        screenUntouched = harness.find<QWidget>("ListBox1")->font().pointSize() != 18;
        clickButton(form, "BitBtn1");
    });
    openConfiguration(harness);
    QVERIFY2(screenUntouched, "the font reaches the lists only after OK");
    QCOMPARE(harness.window().state().userFont.pointSize, 18);  // the screen font's largest
    // After OK, every list of the main window and the tree of the Copy / Move dialog TForm8 use 18
    // points.
    for (const char* list :
         {"TreeView1", "ListBox1", "ListBox2", "ListBox4", "CheckListBox1", "CheckListBox2"})
        QVERIFY2(harness.find<QWidget>(list)->font().pointSize() == 18, list);
    auto* copyMove = harness.window().findChild<QDialog*>(QStringLiteral("TForm8"));
    QVERIFY(copyMove != nullptr);
    QCOMPARE(copyMove->findChild<QTreeView*>(QStringLiteral("TreeView1"))->font().pointSize(), 18);
}

void ConfigCommandsTest::showHintsSwitchesHintsButNotTheDirectPrintOne() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    QAction* showHints = harness.find<QAction>("ShowHints1");
    QCOMPARE(showHints->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    QCOMPARE(harness.find<QAction>("ShowProgress1")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    QWidget* configButton = harness.find<QWidget>("ConfigButton");
    QWidget* directPrint = harness.find<QWidget>("SpeedButton1");

    // Hints are turned on first, since the starting state is not set by this test, and are then
    // turned off.
    if (!showHints->isChecked())
        showHints->trigger();
    QVERIFY(harness.window().state().showHints);
    QVERIFY(tipShows(configButton));
    showHints->trigger();
    QVERIFY(!harness.window().state().showHints);
    QVERIFY(!tipShows(configButton));
    // With hints off, SpeedButton1 still shows its tip.
    QVERIFY(tipShows(directPrint));
    // Hides the tip so the next test does not start with one fading out.
    QToolTip::hideText();
}

void ConfigCommandsTest::themesSwitchThePaletteAndMoveTheCheckMark() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    // Turned on before the style switches whose log lines are counted at the end.
    harness.find<QAction>("LogAll1")->trigger();
    // This is the palette under the Windows style, checked again at the end to be restored
    // exactly.
    const QColor platform = QApplication::palette().color(QPalette::Window);
    QVERIFY(harness.find<QAction>("Windows1")->isChecked());

    harness.find<QAction>("CobaltXEMedia1")->trigger();
    const QColor cobalt = QApplication::palette().color(QPalette::Window);
    QVERIFY(cobalt != platform);
    QVERIFY(harness.find<QAction>("CobaltXEMedia1")->isChecked());
    QVERIFY(!harness.find<QAction>("Windows1")->isChecked());

    harness.find<QAction>("CharcoalDarkSlate1")->trigger();
    QVERIFY(QApplication::palette().color(QPalette::Window) != cobalt);
    // activeTheme reports the name with spaces, while its menu entry is CharcoalDarkSlate1.
    QCOMPARE(activeTheme(), QStringLiteral("Charcoal Dark Slate"));
    QVERIFY(!harness.find<QAction>("CobaltXEMedia1")->isChecked());

    harness.find<QAction>("Windows1")->trigger();
    QCOMPARE(QApplication::palette().color(QPalette::Window), platform);
    // Each switch is logged once. The Windows style the window started with adds no line, so the
    // single Windows line comes from the last trigger.
    QCOMPARE(harness.logCount("Style set to: Cobalt XEMedia"), 1);
    QCOMPARE(harness.logCount("Style set to: Windows"), 1);
}

void ConfigCommandsTest::toolbarButtonAndHelpReachTheDialog() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    // The dialog exists as a child of the window before it is ever shown, so a spy can be attached
    // in advance.
    auto* dialog = harness.window().findChild<ConfigDialog*>(QStringLiteral("TForm4"));
    QVERIFY(dialog != nullptr);
    QSignalSpy help(dialog, &ConfigDialog::helpRequested);
    harness.dialogs().answer("TForm4", [](QDialog& form) { clickButton(form, "BitBtn3"); });
    // The toolbar's configurationClicked signal opens the same dialog that Preferences1 does, and
    // BitBtn3 inside it sends one help request.
    emit harness.find<TopPanel>("TopPanel")->configurationClicked();
    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm4"}));
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 2040);
    QCOMPARE(harness.find<QAction>("Preferences1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
}

int runConfigCommandsTests(int argc, char** argv) {
    ConfigCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "ConfigCommandsTest.moc"
