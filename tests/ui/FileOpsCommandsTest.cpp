// Delete, Purge, Attrib and Empty from the window: their entries in the Items menu and the item
// list's context menu, the "Delete" button, Del and Shift+Del in the list, the Options menu's
// check marks, and the "Set Attribute(s)" dialog (TForm9).
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>

#include "UiTestSupport.h"
#include "ui/fileops/FileOpsCommands.h"

namespace kestrix::ui::test {
namespace {

// Lists every file in the fixture folder by typing the pattern * as the argument and clicking
// SpeedButton21. The tests that call it then pick lines by name from what it listed.
void scanEverything(WindowHarness& harness) {
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

}  // namespace

// Each slot builds its own FixtureTree and WindowHarness, so no test sees files or window state
// left by another. Answers to questions and dialog handlers are set up before the action that asks
// for them.
class FileOpsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesSitInTheirMenusWithTheirCheckMarks();
    void shiftDelPurgesAfterTheQuestion();
    void theDeleteButtonAsksAndNoKeepsTheFile();
    void attribSetsWhatTheDialogSays();
    void emptyCutsTheSelectedFile();
};

void FileOpsCommandsTest::entriesSitInTheirMenusWithTheirCheckMarks() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    // The three lists run in parallel. Index i names the Items menu entry, its twin in the list's
    // context menu, and the caption the Items menu entry must show.
    const QStringList menu{"Delete2", "Purge2", "Attrib2", "Empty1"};
    const QStringList context{"Delete3", "Purge3", "Attrib3", "Empty2"};
    const QStringList captions{"Delete", "Purge", "Attrib", "Empty"};
    for (int i = 0; i < menu.size(); ++i) {
        auto* inMenu = harness.find<QAction>(qPrintable(menu[i]));
        QVERIFY(harness.find<QMenu>("Items1")->actions().contains(inMenu));
        QVERIFY(harness.find<QMenu>("PopupMenu3")
                    ->actions()
                    .contains(harness.find<QAction>(qPrintable(context[i]))));
        QCOMPARE(inMenu->text(), captions[i]);
        // Nothing has been scanned yet, so with an empty list every one of these Items entries
        // starts disabled.
        QVERIFY(!inMenu->isEnabled());
    }
    // Every confirmation mark sits in the Options menu and starts checked, so each command tested
    // below asks before it acts.
    const QStringList marks{"ConfirmDelete1", "ConfirmDelDir1", "ConfirmPurge1", "ConfirmAttrib1",
                            "ConfirmEmptyfiles1"};
    for (const QString& name : marks) {
        auto* mark = harness.find<QAction>(qPrintable(name));
        QVERIFY(harness.find<QMenu>("Options1")->actions().contains(mark));
        QVERIFY(mark->isChecked());
    }
    QCOMPARE(harness.find<QAction>("ConfirmPurge1")->text(), QStringLiteral("Confirm Purge file"));
    QCOMPARE(harness.find<QPushButton>("SpeedButton6")->text(), QStringLiteral("Delete"));
    scanEverything(harness);
    harness.window().items().selectAll(true);
    // The menu is never really opened, so aboutToShow is emitted by hand. The entries' enabling is
    // worked out from the selection at that moment.
    emit harness.find<QMenu>("PopupMenu3")->aboutToShow();
    QVERIFY(harness.find<QAction>("Purge3")->isEnabled());
}

void FileOpsCommandsTest::shiftDelPurgesAfterTheQuestion() {
    FixtureTree tree;
    tree.addFile("a.txt");
    tree.addFile("b.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    // The one queued Yes answers the purge question. The message is checked exactly, down to the
    // trailing " ? ", and tree.root() already ends in its separator.
    harness.window().setNextAnswers({Answer::Yes});
    QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_Delete, Qt::ShiftModifier);
    QVERIFY(harness.window().answeredMessages().contains(
        "Purge " + QString::fromStdString(tree.root()) + "a.txt ? "));
    QVERIFY(!QFileInfo::exists(tree.path("a.txt")));
    QCOMPARE(listedNames(harness), QStringList({"b.txt"}));
    // The status counts the removed items against the selected ones, one of one here.
    QVERIFY(harness.statusText().startsWith("Detele=1 Total=1 Time="));
}

void FileOpsCommandsTest::theDeleteButtonAsksAndNoKeepsTheFile() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    // Answering No to the Delete question leaves the file on disk and the count at zero of one.
    harness.window().setNextAnswers({Answer::No});
    harness.click("SpeedButton6");
    QVERIFY(harness.window().answeredMessages().contains(
        "Delete " + QString::fromStdString(tree.root()) + "a.txt ? "));
    QVERIFY(QFileInfo::exists(tree.path("a.txt")));
    QVERIFY(harness.statusText().startsWith("Detele=0 Total=1 Time="));
}

// Log lines can carry text before the message, so only their endings are compared. The result is
// true when any line ends with end.
static bool loggedLineEndsWith(WindowHarness& harness, const std::string& end) {
    const std::vector<std::string>& lines = harness.window().activityLog().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.ends_with(end); });
}

void FileOpsCommandsTest::attribSetsWhatTheDialogSays() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    // The spy counts treeRefreshRequested from the window's FileOpsCommands child. This shows the
    // attribute change asks for exactly one tree refresh.
    QSignalSpy refreshes(harness.window().findChild<FileOpsCommands*>(),
                         &FileOpsCommands::treeRefreshRequested);
    // The dialog handler ticks AttReadOnlyOn and presses BitBtn1. The Yes queued next answers the
    // confirmation question.
    harness.dialogs().answer("TForm9", [](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Set Attribute(s)"));
        setChecked(form, "AttReadOnlyOn", true);
        clickButton(form, "BitBtn1");
    });
    harness.window().setNextAnswers({Answer::Yes});
    harness.find<QAction>("Attrib2")->trigger();
    const QFile::Permissions permissions = QFile::permissions(tree.path("a.txt"));
    // Setting read-only shows on disk as the owner's write permission being cleared.
    QVERIFY(!(permissions & QFile::WriteOwner));
    // The summary goes to the log; the tree's refresh that follows takes the status bar.
    QVERIFY(loggedLineEndsWith(harness, "Attrib 1 items"));
    QCOMPARE(refreshes.count(), 1);
}

void FileOpsCommandsTest::emptyCutsTheSelectedFile() {
    FixtureTree tree;
    // The file starts at 100 bytes, so finding size 0 afterwards proves that Empty cut it.
    tree.addFile("a.txt", 100);
    WindowHarness harness(tree.root());
    scanEverything(harness);
    selectNames(harness, {"a.txt"});
    harness.window().setNextAnswers({Answer::Yes});
    harness.find<QAction>("Empty2")->trigger();
    QCOMPARE(QFileInfo(tree.path("a.txt")).size(), 0);
    QVERIFY(loggedLineEndsWith(harness, "Empty 1 items"));
}

// Runs every slot of FileOpsCommandsTest with the given command-line arguments. QTest::qExec
// returns 0 only when all of them passed.
int runFileOpsCommandsTests(int argc, char** argv) {
    FileOpsCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "FileOpsCommandsTest.moc"
