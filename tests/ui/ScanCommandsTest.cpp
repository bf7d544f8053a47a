// Scanning from the main window: the Scan and Dir *.* buttons, Enter in the scan combo, F3 and
// F4, Stop and Esc during a scan, and what the window shows afterwards.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "UiTestSupport.h"
#include "core/base/Attributes.h"
#include "core/scan/ItemEntry.h"

namespace kestrix::ui::test {

namespace {

// a.txt (10 bytes), b.doc (2048), README (5), sub/c.txt (1024), sub/deep/d.txt (0)
void addSmallTree(FixtureTree& tree) {
    // Five files over three folders (the root, sub and sub/deep); three of them end in .txt, and
    // the scan tests below count on that mix.
    tree.addFile("a.txt", 10);
    tree.addFile("b.doc", 2048);
    tree.addFile("README", 5);
    tree.addDir("sub/deep");
    tree.addFile("sub/c.txt", 1024);
    tree.addFile("sub/deep/d.txt", 0);
}

// The full names of the listed entries, relative to the tree, sorted.
QStringList listedNames(WindowHarness& harness, const FixtureTree& tree) {
    // Each item line is cut down to its full name by getItemListFilename with the SortPath layout,
    // then the tree root is dropped from its front; std::min keeps substr in range if a name is
    // shorter than the root. With root "/tmp/x/", "/tmp/x/sub/c.txt" gives "sub/c.txt".
    QStringList names;
    const std::string root = tree.root();
    for (const QString& line : harness.itemLines()) {
        const std::string name = getItemListFilename(line.toStdString(), Layout::SortPath);
        names << QString::fromStdString(name.substr(std::min(name.size(), root.size())));
    }
    names.sort();
    return names;
}

}  // namespace

class ScanCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void scanFindsMatchesAndKeepsTheHistory();
    void typedSizeLimitsSelectExactlyOneKilobyte();
    void dirAllListsTheTopFolderAndKeepsTheArgument();
    void f4ScansUnlessExactlyOneModifierIsHeld_data();
    void f4ScansUnlessExactlyOneModifierIsHeld();
    void enterInTheScanComboLogsTheArgumentTwice();
    void stopDuringAScanEndsIt_data();
    void stopDuringAScanEndsIt();
    void closingTheWindowDuringAScanStopsItFirst();
    void aClosingWindowOpensNoMoreDialogs();
    void customScanStringRunsThenTheArgumentComesBack();
    void theAddressBarHoldsTheStartDirectory();
    void browseDirectoriesPicksTheStartDirectory();
    void clickingLinesShowsNameAndAttributesOrCount();
    void controlCharactersInNamesShowAsPictures();
    void longLinesGetAHorizontalScrollExtent();
    void invalidMaskIsReportedAndTheScanEnds();
};

// Scans the small tree with two masks, then once more with a mask that differs from the first only
// in letter case.
void ScanCommandsTest::scanFindsMatchesAndKeepsTheHistory() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    auto* combo = harness.find<QComboBox>("ComboBox1");

    harness.typeArgument("*.txt");
    harness.click("SpeedButton21");
    // *.txt matches in every folder, and the status line counts 3 items over 2 folders and 3
    // files.
    QCOMPARE(listedNames(harness, tree), QStringList({"a.txt", "sub/c.txt", "sub/deep/d.txt"}));
    QVERIFY2(harness.statusText().startsWith("Items_Found=3 Dir=2 Files=3 Entries="),
             qPrintable(harness.statusText()));
    QCOMPARE(harness.logCount("Scan=*.txt"), 1);
    QCOMPARE(harness.find<QTabWidget>("ListPages")->currentWidget()->objectName(),
             QStringLiteral("ListBox1"));

    harness.typeArgument("*.doc");
    harness.click("SpeedButton21");
    QCOMPARE(listedNames(harness, tree), QStringList({"b.doc"}));
    // The newest argument goes to the top of the history, at index 0, and is selected there.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("*.doc"));
    QCOMPARE(combo->currentIndex(), 0);

    // An argument already in the history, in other letter case, is selected where it stands.
    harness.typeArgument("*.TXT");
    harness.click("SpeedButton21");
    // The count stays 2 and index 1 is the old "*.txt" entry, now showing the typed case; the scan
    // still lists the three .txt files, so matching ignores case.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("*.TXT"));
    QCOMPARE(harness.itemLines().size(), 3);
}

// Typing 1 into both size fields checks their boxes and marks the size tab with ">". With both
// limits at 1 only sub/c.txt, of 1024 bytes, is listed.
void ScanCommandsTest::typedSizeLimitsSelectExactlyOneKilobyte() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    for (const char* name : {"SizeMinEdit", "SizeMaxEdit"}) {
        auto* number = harness.find<QLineEdit>(name);
        number->selectAll();
        QTest::keyClicks(number, "1");
    }
    QVERIFY(harness.find<QAbstractButton>("SizeMinCheck")->isChecked());
    QVERIFY(harness.find<QAbstractButton>("SizeMaxCheck")->isChecked());
    auto* tabs = harness.find<QTabWidget>("PageControl1");
    QCOMPARE(tabs->tabText(3), QStringLiteral(">Size"));

    harness.click("SpeedButton21");
    QCOMPARE(listedNames(harness, tree), QStringList({"sub/c.txt"}));
}

// SpeedButton14 (Dir *.*) lists only the files of the top folder and leaves the typed argument and
// the criteria as they were.
void ScanCommandsTest::dirAllListsTheTopFolderAndKeepsTheArgument() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.typeArgument("*.txt");
    harness.find<QAbstractButton>("AppendCheck")->click();  // Dir *.* replaces the list anyway

    harness.click("SpeedButton14");
    QCOMPARE(listedNames(harness, tree), QStringList({"README", "a.txt", "b.doc"}));
    QCOMPARE(harness.find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("*.txt"));
    QCOMPARE(harness.window().criteria().scanArgument, std::string("*.txt"));
    QCOMPARE(harness.logCount("Dir *.* "), 1);

    // F3 in the list runs Dir *.* again; it replaces the list, so 3 lines remain, not 6.
    QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_F3);
    QCOMPARE(harness.logCount("Dir *.* "), 2);
    QCOMPARE(harness.itemLines().size(), 3);
}

// F4 scans with no modifier or with Ctrl and Shift together, but not with Ctrl or Shift alone.
void ScanCommandsTest::f4ScansUnlessExactlyOneModifierIsHeld_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("scans");
    QTest::newRow("none") << Qt::KeyboardModifiers() << true;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier) << true;
}

void ScanCommandsTest::f4ScansUnlessExactlyOneModifierIsHeld() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, scans);
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.typeArgument("*.txt");
    harness.click("SpeedButton21");  // a history line for the combo's own F4 to open
    // Append is on, so a second scan adds its 3 lines to the 3 already listed, 6 in all.
    harness.find<QAbstractButton>("AppendCheck")->click();
    // F4 is the window's even in the scan combo, whose own use of it would open the list.
    auto* combo = harness.find<QComboBox>("ComboBox1");
    QTest::keyClick(combo, Qt::Key_F4, modifiers);
    // The combo's popup must stay closed: the window takes F4 before the combo does.
    QCOMPARE(combo->view()->isVisible(), false);
    QCOMPARE(harness.logCount("Scan=*.txt"), scans ? 2 : 1);
    QCOMPARE(harness.itemLines().size(), scans ? 6 : 3);
}

void ScanCommandsTest::enterInTheScanComboLogsTheArgumentTwice() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    auto* combo = harness.find<QComboBox>("ComboBox1");
    harness.typeArgument("*.doc");
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(harness.logCount("Scan=*.doc"), 2);
    QCOMPARE(listedNames(harness, tree), QStringList({"b.doc"}));

    // An empty argument is logged as typed, then the Scan button makes it "*.*".
    harness.typeArgument("");
    QTest::keyClick(combo, Qt::Key_Enter);
    // The bare "Scan=" line appears once, "Scan=*.*" once, and the combo shows "*.*"; the scan
    // lists all 5 files.
    QCOMPARE(harness.logCount("Scan="), 1);
    QCOMPARE(harness.logCount("Scan=*.*"), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("*.*"));
    QCOMPARE(harness.itemLines().size(), 5);
}

void ScanCommandsTest::stopDuringAScanEndsIt_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Stop button") << false;
}

// 600 files in 30 folders give the scan enough work to be still running when the zero-delay timer
// fires.
void ScanCommandsTest::stopDuringAScanEndsIt() {
    QFETCH(bool, escape);
    FixtureTree tree;
    const int folders = 30, filesEach = 20;
    for (int d = 0; d < folders; ++d) {
        const QString folder = QStringLiteral("folder%1").arg(d);
        tree.addDir(folder);
        for (int f = 0; f < filesEach; ++f)
            tree.addFile(folder + QStringLiteral("/f%1").arg(f));
    }
    WindowHarness harness(tree.root());
    // The Ok answer is queued for the "Scan stopped at user request" message that the stop raises.
    harness.window().setNextAnswers({Answer::Ok});

    bool scanEnabledWhileRunning = true;
    // Runs at the scan's first look at pending events.
    QTimer::singleShot(0, [&] {
        // Read while the scan runs: the Scan button must be disabled then.
        scanEnabledWhileRunning = harness.find<QWidget>("SpeedButton21")->isEnabled();
        QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_F3);  // no scan in a scan
        if (escape) {
            QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_Escape);
        } else {
            harness.click("SpeedButton16");
        }
    });
    harness.click("SpeedButton21");

    QVERIFY(!scanEnabledWhileRunning);
    // Fewer lines than the 600 files show that the scan ended early.
    QVERIFY(harness.itemLines().size() < folders * filesEach);
    QCOMPARE(harness.window().answeredMessages(), QStringList({"Scan stopped at user request"}));
    QCOMPARE(harness.logCount("ESC_or_STOP_pressed=Yes"), 1);
    QCOMPARE(harness.logCount("Scan stopped at user request"), 1);
    // The F3 pressed during the scan started nothing, so no Dir *.* line was logged.
    QCOMPARE(harness.logCount("Dir *.* "), 0);
    QVERIFY(harness.find<QWidget>("SpeedButton21")->isEnabled());
    // The Scan button is enabled again and the stop flag is cleared once the scan has ended.
    QVERIFY(!harness.window().state().cancelStopEsc);
}

// A close request during the scan first ends it with the same stop message, then hides the window.
void ScanCommandsTest::closingTheWindowDuringAScanStopsItFirst() {
    FixtureTree tree;
    for (int d = 0; d < 5; ++d)
        tree.addFile(QStringLiteral("f%1").arg(d));
    tree.addDir("sub");
    WindowHarness harness(tree.root());
    QTimer::singleShot(0, [&] { harness.window().close(); });
    harness.click("SpeedButton21");
    QVERIFY(harness.window().isHidden());
    QCOMPARE(harness.logCount("Scan stopped at user request"), 1);
    QCOMPARE(harness.window().answeredMessages(), QStringList({"Scan stopped at user request"}));
}

// Asked to close during a scan, the window shows no dialog any more: nothing holds the close up.
void ScanCommandsTest::aClosingWindowOpensNoMoreDialogs() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    // A handler is registered that would accept TForm2; the checks below expect it never to run.
    harness.dialogs().answer("TForm2", [](QDialog& form) { clickButton(form, "BitBtn1"); });
    QTimer::singleShot(0, [&] { harness.window().close(); });
    harness.click("SpeedButton21");
    QVERIFY(harness.window().isHidden());

    // Saving after the close shows no dialog and is logged as cancelled.
    harness.find<QAction>("Savescanresults1")->trigger();

    QVERIFY(harness.dialogs().shown().isEmpty());
    QCOMPARE(harness.logCount("Save_file=cancelled"), 1);
}

// custOpt[1] fills the second entry, ScanString2, of ScanStringMenu, whose entries are built when
// the menu's aboutToShow fires.
void ScanCommandsTest::customScanStringRunsThenTheArgumentComesBack() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.window().state().custOpt[1] = "*.doc";
    harness.typeArgument("*.txt");
    auto* menu = harness.find<QMenu>("ScanStringMenu");
    emit menu->aboutToShow();
    auto* second = menu->findChild<QAction*>("ScanString2");
    QCOMPARE(second->text(), QStringLiteral("*.doc"));

    auto* combo = harness.find<QComboBox>("ComboBox1");
    QString shownWhileScanning;
    // Samples the combo during the scan: it shows the custom string then, and afterwards the typed
    // argument is back in the combo and in the criteria.
    QTimer::singleShot(0, [&] { shownWhileScanning = combo->currentText(); });
    second->trigger();
    QCOMPARE(shownWhileScanning, QStringLiteral("*.doc"));
    QCOMPARE(listedNames(harness, tree), QStringList({"b.doc"}));
    // A scan from a custom string logs ScanExt= rather than Scan=.
    QCOMPARE(harness.logCount("ScanExt=*.doc"), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("*.txt"));
    QCOMPARE(harness.window().criteria().scanArgument, std::string("*.txt"));
}

void ScanCommandsTest::theAddressBarHoldsTheStartDirectory() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    // ComboBox3 is the address bar; it starts out holding the start directory.
    auto* address = harness.find<QComboBox>("ComboBox3");
    QCOMPARE(address->currentText().toStdString(), tree.root());

    address->setFocus();
    address->lineEdit()->selectAll();
    QTest::keyClicks(address, tree.path("sub"));
    harness.click("SpeedButton21");
    QCOMPARE(listedNames(harness, tree), QStringList({"sub/c.txt", "sub/deep/d.txt"}));
    // selectedDir takes the typed folder with a trailing "/" added.
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "sub/");

    // SpeedButton35 clears the address bar and gives it focus.
    harness.click("SpeedButton35");
    QCOMPARE(address->currentText(), QString());
    QVERIFY(address->hasFocus());
    // An empty address bar leaves the start directory as it was.
    harness.click("SpeedButton21");
    // Still the two lines of sub, so the scan ran in the folder selected before.
    QCOMPARE(harness.itemLines().size(), 2);

    // SpeedButton36 does the same for the argument combo and also empties the criteria's
    // scanArgument.
    harness.click("SpeedButton36");
    auto* argument = harness.find<QComboBox>("ComboBox1");
    QCOMPARE(argument->currentText(), QString());
    QVERIFY(argument->hasFocus());
    QCOMPARE(harness.window().criteria().scanArgument, std::string());

    // A relative address starts at the folder selected before: the lines stay absolute.
    address->setFocus();
    // "deep/../deep" is resolved against sub/, the ".." collapsed, and the resulting absolute
    // folder is written back into the address bar.
    QTest::keyClicks(address, "deep/../deep");
    harness.click("SpeedButton21");
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "sub/deep/");
    QCOMPARE(address->currentText().toStdString(), tree.root() + "sub/deep/");
    QCOMPARE(listedNames(harness, tree), QStringList({"sub/deep/d.txt"}));
}

// SpeedButton29 opens "BrowseDirectoriesDialog" in Directory mode at the current start directory;
// the folder chosen becomes selectedDir with a trailing "/" and shows in the address bar.
void ScanCommandsTest::browseDirectoriesPicksTheStartDirectory() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    QStringList offered;
    std::optional<QString> pick = tree.path("sub");
    harness.dialogs().answer("BrowseDirectoriesDialog", [&](QDialog& dialog) {
        auto& folders = static_cast<QFileDialog&>(dialog);
        offered << folders.windowTitle() << folders.directory().path();
        QCOMPARE(folders.fileMode(), QFileDialog::Directory);
        if (pick)
            chooseFile(folders, *pick);
    });

    harness.click("SpeedButton29");
    QCOMPARE(offered, QStringList({"Select Folder", tree.path("")}));
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "sub/");
    QCOMPARE(harness.find<QComboBox>("ComboBox3")->currentText().toStdString(),
             tree.root() + "sub/");

    // Cancelled, the start directory stays.
    pick.reset();
    harness.click("SpeedButton29");
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "sub/");
}

void ScanCommandsTest::clickingLinesShowsNameAndAttributesOrCount() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");
    auto* list = harness.find<QListView>("ListBox1");
    // The centre of a row's rect, in viewport coordinates, used as the click position.
    const auto rowCenter = [list](int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    };

    // A plain click on row 0 shows the entry's full name followed by its attribute letters, read
    // from the fixture file system, and focuses that row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCenter(0));
    const std::string first =
        getItemListFilename(harness.itemLines().at(0).toStdString(), Layout::SortPath);
    const auto attributes = harness.fileSystem().attributes(first);
    QVERIFY(attributes.has_value());
    QCOMPARE(harness.statusText(), QString::fromStdString(first + attributeLetters(*attributes)));
    QCOMPARE(harness.window().items().focused(), 0);

    // Ctrl-clicks add rows 2 and 4; with three rows selected the status shows a count instead, and
    // focus follows the last click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(4));
    QCOMPARE(harness.statusText(), QStringLiteral("3 items selected"));
    const ItemList& items = harness.window().items();
    QCOMPARE(items.selectedCount(), std::size_t(3));
    QVERIFY(items.isSelected(0) && items.isSelected(2) && items.isSelected(4));
    QCOMPARE(items.focused(), 4);

    // A selection changed by the core shows in the view.
    harness.window().items().selectAll(false);
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
}

// A line feed in a name would end the row there and hide the rest of the line; the window shows
// it as a picture, while the list keeps the exact bytes.
void ScanCommandsTest::controlCharactersInNamesShowAsPictures() {
    // One folder and one file whose names hold a line feed and a carriage return; the scan starts
    // in that folder.
    FixtureTree tree;
    tree.addDir("odd\ndir");
    tree.addFile("odd\ndir/cr\rname.txt", 3);
    const std::string start = tree.root() + "odd\ndir/";
    WindowHarness harness(start);
    harness.click("SpeedButton21");

    // U+240A and U+240D are the Unicode control pictures for line feed and carriage return.
    const QString shown = QString::fromStdString(tree.root()) + QStringLiteral("odd\u240Adir/");
    const QStringList rows = harness.itemLines();
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].contains(shown + QStringLiteral(" | cr\u240Dname.txt | 3 | ")),
             qPrintable(rows[0]));
    QVERIFY(!rows[0].contains(QLatin1Char('\n')) && !rows[0].contains(QLatin1Char('\r')));
    // The core's line keeps the raw bytes, with " | " between the fields.
    QVERIFY(harness.window().items().line(0).find(start + " | cr\rname.txt") != std::string::npos);
    // The Scanning= log line uses the picture form as well.
    QVERIFY(harness.logMessages().contains(QStringLiteral("Scanning=") + shown));

    auto* list = harness.find<QListView>("ListBox1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    // The status text also shows the pictures: the name, two spaces, then the attribute bracket.
    QVERIFY2(harness.statusText().startsWith(shown + QStringLiteral("cr\u240Dname.txt  [")),
             qPrintable(harness.statusText()));
}

// A name of 180 letters plus ".txt" makes its line wider than the view.
void ScanCommandsTest::longLinesGetAHorizontalScrollExtent() {
    FixtureTree tree;
    tree.addFile(QString(180, QLatin1Char('n')) + QStringLiteral(".txt"));
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    // LogAll1 turns every log option on, LogStopwatch1 included, so the width and count lines
    // below are logged.
    harness.find<QAction>("LogAll1")->trigger();
    QVERIFY(harness.find<QAction>("LogStopwatch1")->isChecked());
    auto* list = harness.find<QListView>("ListBox1");

    harness.click("SpeedButton21");
    // The view lays its rows out again when it next gets to it.
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
    const QStringList log = harness.logMessages();
    QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& line) {
        return line.startsWith("DisplaySelectedItems max.width set to: ");
    }));
    QVERIFY(std::any_of(log.begin(), log.end(),
                        [](const QString& line) { return line.startsWith("Items_Found=2 "); }));

    // A list of short lines needs no horizontal scrolling again.
    harness.typeArgument("a.txt");
    harness.click("SpeedButton21");
    // One short line is left, and the scroll range shrinks back to 0 on the next layout.
    QCOMPARE(harness.itemLines().size(), 1);
    QTRY_COMPARE(list->horizontalScrollBar()->maximum(), 0);
}

// "*[a" has an unclosed bracket: the scan reports one message containing "invalid mask" and ends
// with the Scan button enabled again.
void ScanCommandsTest::invalidMaskIsReportedAndTheScanEnds() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.typeArgument("*[a");
    harness.click("SpeedButton21");
    const QStringList messages = harness.window().answeredMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains("invalid mask"), qPrintable(messages.front()));
    QVERIFY(harness.find<QWidget>("SpeedButton21")->isEnabled());
    QVERIFY(harness.window().items().updating());
}

// Runs every slot of this suite and returns QTest::qExec's result.
int runScanCommandsTests(int argc, char** argv) {
    ScanCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "ScanCommandsTest.moc"
