// "Split / Join" from the window: the "Join / Split" dialog (TForm15) driven by its controls,
// the join order changed with Up and Down, the counters, the refusals that leave the run button
// open for another try, Cancel that first cancels and then closes, and the summary and new
// listing afterwards.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "UiTestSupport.h"
#include "core/scan/ItemEntry.h"
#include "ui/fileops/SplitJoinCommands.h"

namespace kestrix::ui::test {

namespace {

// Looks the push button up by object name among all of the dialog's descendants. findChild returns
// nullptr when no button has that name, and the callers dereference the result straight away.
QPushButton* button(QDialog& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The four counters: Files read, Bytes read, Files written, Bytes written.
QStringList counters(QDialog& form) {
    // The names run 2, 3, 5, 4 so that the list follows the comment's order rather than the number
    // order. Tests compare the whole list at once, for example {"3", "6", "1", "6"} after a
    // three-file join.
    QStringList texts;
    for (const char* name : {"LabeledEdit2", "LabeledEdit3", "LabeledEdit5", "LabeledEdit4"})
        texts << field(form, name)->text();
    return texts;
}

// Returns the rows of ListBox1 from top to bottom. Before a join they are the inputs in join
// order; after a split they are the parts written.
QStringList listed(QDialog& form) {
    auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// An unreadable or absent file yields the marker text instead of an empty array, so a missing
// output shows up plainly in a failed QCOMPARE. A present but empty file still gives an empty
// array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Truncate makes a second write replace the content rather than add to it. A failed QVERIFY here
// returns only from this helper; the failure is still recorded for the test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Lists the tree's files and selects `names`, the first of them focused.
void scanAndSelect(WindowHarness& harness, const QStringList& names) {
    // The argument "*" is typed before SpeedButton21 is pressed, so the listing that names are
    // picked from covers the tree's files.
    harness.typeArgument("*");
    harness.click("SpeedButton21");
    selectNames(harness, names);
}

// Fires the Items-menu entry. Every test registers its TForm15 answer before calling this, and the
// checks that follow rely on that handler having run while the dialog was shown during the
// trigger.
void triggerSplitJoin(WindowHarness& harness) {
    harness.find<QAction>("Join2")->trigger();
}

}  // namespace

// Each slot builds its own FixtureTree and WindowHarness, so no files, answers or dialog handlers
// carry over from one test to the next.
class SplitJoinCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesSitInTheirMenus();
    void joinInTheOrderChangedWithUpAndListTheFolderAgain();
    void splitShowsThePartsAndTheCounters();
    void refusedJoinMayBeTriedAgainAndAppendKeepsTheOldContent();
    void splitAsksBeforeReplacingPartsAndRefusesABadMaxSize();
    void cancelFirstStopsTheRunThenCloses();
    void withoutLinesOrSelectionSaysWhy();
};

// The same command is reachable from two places: Join2 in the Items1 menu and Join3 in the
// PopupMenu3 context menu. Both carry the same text.
void SplitJoinCommandsTest::entriesSitInTheirMenus() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    auto* items = harness.find<QAction>("Join2");
    auto* context = harness.find<QAction>("Join3");
    QVERIFY(harness.find<QMenu>("Items1")->actions().contains(items));
    QVERIFY(harness.find<QMenu>("PopupMenu3")->actions().contains(context));
    QCOMPARE(items->text(), QStringLiteral("Split / Join"));
    QCOMPARE(context->text(), QStringLiteral("Split / Join"));
}

// With several items selected the dialog works as Join. The output name comes from the first
// selected file with "joined" inserted before its extension, so a.txt gives a.joined.txt.
void SplitJoinCommandsTest::joinInTheOrderChangedWithUpAndListTheFolderAgain() {
    FixtureTree tree;
    writeFile(tree.path("a.txt"), "AAA");
    writeFile(tree.path("b.txt"), "BB");
    writeFile(tree.path("c.txt"), "C");
    WindowHarness harness(tree.root());
    scanAndSelect(harness, {"a.txt", "b.txt", "c.txt"});
    QStringList shownRows;
    harness.dialogs().answer("TForm15", [&](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Join"));
        QCOMPARE(button(form, "Button4")->text(), QStringLiteral("Join"));
        QCOMPARE(field(form, "LabeledEdit1")->text(), tree.path("a.joined.txt"));
        auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        // Button1 moves the current row up one place and Button2 moves it down one. Of the three
        // presses only the first changes anything, leaving b, a, c.
        list->setCurrentRow(1);
        clickButton(form, "Button1");  // b before a
        list->setCurrentRow(0);
        clickButton(form, "Button1");  // nothing above the first
        list->setCurrentRow(2);
        clickButton(form, "Button2");  // nothing below the last
        // Taken before the run, so it records the order the join is about to use.
        shownRows = listed(form);
        clickButton(form, "Button4");
        // Trace: 3 files read, 3 + 2 + 1 = 6 bytes read, 1 output file written, holding all 6
        // bytes.
        QCOMPARE(counters(form), QStringList({"3", "6", "1", "6"}));
        // After a finished run the cancel button turns into OK and the run button is disabled, so
        // the join cannot be started twice.
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("OK"));
        QVERIFY(!button(form, "Button4")->isEnabled());
        clickButton(form, "BitBtn1");
        QVERIFY(!form.isVisible());
    });
    triggerSplitJoin(harness);
    QCOMPARE(shownRows, QStringList({tree.path("b.txt"), tree.path("a.txt"), tree.path("c.txt")}));
    // The content follows the shown order: "BB" + "AAA" + "C".
    QCOMPARE(readFile(tree.path("a.joined.txt")), QByteArray("BBAAAC"));
    // One log line per command, counting the items it was given.
    QCOMPARE(harness.logCount("Split/Join 3 items"), 1);
    // The folder is listed again after the dialog closes, so the new file appears among the
    // window's names.
    QVERIFY(listedNames(harness).contains("a.joined.txt"));
}

// With a single item selected the dialog works as Split, and the output field holds the source
// path itself.
void SplitJoinCommandsTest::splitShowsThePartsAndTheCounters() {
    FixtureTree tree;
    writeFile(tree.path("f.bin"), QByteArray(2500, 'x'));
    WindowHarness harness(tree.root());
    scanAndSelect(harness, {"f.bin"});
    harness.dialogs().answer("TForm15", [&](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Split"));
        QCOMPARE(field(form, "LabeledEdit1")->text(), tree.path("f.bin"));
        // LabeledEdit6 holds the maximum part size in Kb. Here that is 1 Kb, so each part holds
        // 1024 bytes.
        field(form, "LabeledEdit6")->setText("1");
        clickButton(form, "Button4");
        // Part names insert a six-digit counter, starting at 000001, before the extension.
        QCOMPARE(listed(form), QStringList({tree.path("f.000001.bin"), tree.path("f.000002.bin"),
                                            tree.path("f.000003.bin")}));
        // Trace: 1 file read, 2500 bytes read, 3 parts written, and together they hold the same
        // 2500 bytes.
        QCOMPARE(counters(form), QStringList({"1", "2500", "3", "2500"}));
        clickButton(form, "BitBtn1");
    });
    triggerSplitJoin(harness);
    // The last part gets the remainder: 2500 − 2 × 1024 = 452 bytes.
    QCOMPARE(readFile(tree.path("f.000003.bin")).size(), 452);
    QCOMPARE(harness.logCount("Split/Join 1 items"), 1);
    QVERIFY(listedNames(harness).contains("f.000002.bin"));
}

// A refused run leaves Button4 enabled, so the same dialog is run three times with different
// outputs. The counters afterwards reflect only the run that actually wrote.
void SplitJoinCommandsTest::refusedJoinMayBeTriedAgainAndAppendKeepsTheOldContent() {
    FixtureTree tree;
    writeFile(tree.path("a"), "AAA");
    writeFile(tree.path("b"), "BB");
    writeFile(tree.path("out"), "old-");
    // A symbolic link to an input counts as the same file as that input, so choosing it as the
    // output is refused.
    QVERIFY(QFile::link(tree.path("a"), tree.path("link-to-a")));
    WindowHarness harness(tree.root());
    scanAndSelect(harness, {"a", "b"});
    // Each message box takes the next answer in this list, and answeredMessages records the texts
    // in the same order. Ok dismisses the refusal, Cancel declines the question about the existing
    // "out", and Append answers it the second time.
    harness.window().setNextAnswers({Answer::Ok, Answer::Cancel, Answer::Append});
    harness.dialogs().answer("TForm15", [&](QDialog& form) {
        for (const QString& output : {tree.path("link-to-a"), tree.path("out"), tree.path("out")}) {
            field(form, "LabeledEdit1")->setText(output);
            clickButton(form, "Button4");
        }
        // Only the appending run counts: 2 files and 5 bytes read, 1 file written with 5 bytes.
        // The 4 bytes already in "out" are not counted.
        QCOMPARE(counters(form), QStringList({"2", "5", "1", "5"}));
    });
    triggerSplitJoin(harness);
    QCOMPARE(harness.window().answeredMessages(),
             QStringList({"File to join cannot be the same as output file", tree.path("out"),
                          tree.path("out")}));
    // "a" is unchanged, so the refused run did not write through the link.
    QCOMPARE(readFile(tree.path("a")), QByteArray("AAA"));
    // Append keeps the old "old-" and adds "AAA" then "BB" after it.
    QCOMPARE(readFile(tree.path("out")), QByteArray("old-AAABB"));
}

// 1500 bytes at 1 Kb per part would give f.000001 (1024 bytes) and f.000002 (476 bytes). The
// second of these already exists.
void SplitJoinCommandsTest::splitAsksBeforeReplacingPartsAndRefusesABadMaxSize() {
    FixtureTree tree;
    writeFile(tree.path("f"), QByteArray(1500, 'x'));
    writeFile(tree.path("f.000002"), "another file's part");
    WindowHarness harness(tree.root());
    scanAndSelect(harness, {"f"});
    // The first two Ok answers dismiss the two size refusals. No declines replacing the existing
    // part.
    harness.window().setNextAnswers({Answer::Ok, Answer::Ok, Answer::No});
    harness.dialogs().answer("TForm15", [&](QDialog& form) {
        // Both "0" and "4194304" are refused, each with a message, and the dialog stays open for
        // the next try.
        for (const char* size : {"0", "4194304"}) {
            field(form, "LabeledEdit6")->setText(size);
            clickButton(form, "Button4");
        }
        field(form, "LabeledEdit6")->setText("1");
        clickButton(form, "Button4");
        // Declining the replacement also leaves the run button open.
        QVERIFY(button(form, "Button4")->isEnabled());
    });
    triggerSplitJoin(harness);
    const QStringList messages = harness.window().answeredMessages();
    // Three messages: one per rejected size, then the question about the existing part, which
    // names its path.
    QCOMPARE(messages.size(), 3);
    QVERIFY(messages[0].startsWith("Max. Size (Kb) must be a whole number"));
    QVERIFY(messages[2].contains(tree.path("f.000002")));
    QCOMPARE(readFile(tree.path("f.000002")), QByteArray("another file's part"));
    // f.000001 is absent as well, so the question is asked before any part is written, not when
    // the split reaches f.000002.
    QVERIFY(!QFile::exists(tree.path("f.000001")));
}

// 3000 bytes at 1 Kb would make three parts. Panel1 stays hidden until a run starts, and before
// the run BitBtn1 reads Cancel.
void SplitJoinCommandsTest::cancelFirstStopsTheRunThenCloses() {
    FixtureTree tree;
    writeFile(tree.path("f"), QByteArray(3000, 'x'));
    WindowHarness harness(tree.root());
    scanAndSelect(harness, {"f"});
    harness.dialogs().answer("TForm15", [&](QDialog& form) {
        auto* panel = form.findChild<QLabel*>(QStringLiteral("Panel1"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("Cancel"));
        field(form, "LabeledEdit6")->setText("1");
        // Pressed while the first part is copied: the run stops after that part.
        QTimer::singleShot(0, &form, [&form] { clickButton(form, "BitBtn1"); });
        // The queued click can only land while this call is still running, so the run must let
        // queued events through during its copy. The checks below show it stopped after one part.
        clickButton(form, "Button4");
        QVERIFY(panel->isVisible());
        // The first Cancel only stops the run; the form stays open and its button becomes OK, and
        // the second press closes it.
        QVERIFY(form.isVisible());
        QCOMPARE(listed(form).size(), 1);
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("OK"));
        clickButton(form, "BitBtn1");
        QVERIFY(!form.isVisible());
    });
    triggerSplitJoin(harness);
    QVERIFY(QFile::exists(tree.path("f.000001")));
    QVERIFY(!QFile::exists(tree.path("f.000002")));
}

// The menu entries are disabled without lines or without a selection, so the command is called
// directly to reach its two refusals.
void SplitJoinCommandsTest::withoutLinesOrSelectionSaysWhy() {
    FixtureTree tree;
    writeFile(tree.path("a"), "A");
    WindowHarness harness(tree.root());
    // The menus offer it only for selected lines; the command itself says why it does nothing.
    auto* commands = harness.window().findChild<SplitJoinCommands*>();
    QVERIFY(!harness.find<QAction>("Join2")->isEnabled());
    commands->joinSelectedItems();
    scanAndSelect(harness, {});
    QVERIFY(!harness.find<QAction>("Join2")->isEnabled());
    // The first call runs before any scan, the second after a scan that selects nothing. Each
    // shows its own refusal, in that order.
    commands->joinSelectedItems();
    QCOMPARE(
        harness.window().answeredMessages(),
        QStringList({"Cannot join from empty item list", "No file(s) selected for Join / Split"}));
    // Exactly one of the two calls writes the 0-items log line, and neither call shows the dialog.
    QCOMPARE(harness.logCount("Split/Join 0 items"), 1);
    QVERIFY(harness.dialogs().shown().isEmpty());
}

// Runs every slot of the class and returns QTest::qExec's result, which is zero when all pass.
int runSplitJoinCommandsTests(int argc, char** argv) {
    SplitJoinCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "SplitJoinCommandsTest.moc"
