// Copy and Move from the window: their entries and keys, the "Copy / Move" dialog (TForm8) with
// its tree, bookmarks, check boxes and rename group, and what the window does after a run.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeView>

#include "UiTestSupport.h"
#include "core/fileops/CopyMoveRun.h"

namespace kestrix::ui::test {
namespace {

void scanTexts(WindowHarness& harness) {
    harness.typeArgument("*.txt");
    harness.click("SpeedButton21");
}

// A folder path as the dialog's address shows it: without the trailing '/'.
QString address(const std::string& dir) {
    QString text = QString::fromStdString(dir);
    // For "/tmp/t/" the result is "/tmp/t"; text without a trailing '/' comes back unchanged.
    if (text.endsWith('/'))
        text.chop(1);
    return text;
}

void setAddress(QDialog& form, const QString& text) {
    // Edits the text of ComboBox3, the dialog's address box, without choosing from its list.
    namedChild<QComboBox>(form, "ComboBox3")->setEditText(text);
}

}  // namespace

class CopyMoveCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesSitInTheirMenus();
    void dialogControlsAndTheirEnabling();
    void okRefusesAnInvalidLastCharacter();
    void copyRenamesWithANumberAfterTheName();
    void moveRemovesTheLines();
    void noToTheMissingTargetStopsTheRun();
    void yesCreatesTheTargetAndTheTreeGoesThere();
    void aBookmarkMovesTheDialogsTree();
};

void CopyMoveCommandsTest::entriesSitInTheirMenus() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    QMenu* items = harness.find<QMenu>("Items1");
    QMenu* popup = harness.find<QMenu>("PopupMenu3");
    // Each tuple pairs an action name with the menu that must hold it and with its caption.
    for (const auto& [name, menu, caption] :
         {std::tuple{"Copyto2", items, "Copy"}, std::tuple{"Moveto2", items, "Move"},
          std::tuple{"Copyto3", popup, "Copy"}, std::tuple{"Moveto3", popup, "Move"}}) {
        auto* action = harness.find<QAction>(name);
        QVERIFY(menu->actions().contains(action));
        QCOMPARE(action->text(), QString::fromLatin1(caption));
    }
    // The keys are checked only on the Items menu entries; the popup entries are checked for their
    // menu and caption.
    QCOMPARE(harness.find<QAction>("Copyto2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(harness.find<QAction>("Moveto2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    // Nothing selected: both are shut.
    scanTexts(harness);
    // aboutToShow is emitted directly, as opening the menu would emit it, before the enabled state
    // is read.
    emit items->aboutToShow();
    QVERIFY(!harness.find<QAction>("Copyto2")->isEnabled());
    selectNames(harness, {"a.txt"});
    emit popup->aboutToShow();
    QVERIFY(harness.find<QAction>("Moveto3")->isEnabled());
}

void CopyMoveCommandsTest::dialogControlsAndTheirEnabling() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt"});
    QSize shownSize;
    // Opened through Moveto2, so the title reads Move and the address is the tree root without its
    // trailing '/'.
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Move"));
        QCOMPARE(namedChild<QComboBox>(form, "ComboBox3")->currentText(), address(tree.root()));
        QCOMPARE(namedChild<QComboBox>(form, "ComboBox1")->placeholderText(),
                 QStringLiteral("[-- Select from Bookmarks --]"));
        QCOMPARE(namedChild<QTreeView>(form, "TreeView1")->toolTip(),
                 QStringLiteral("Click to select folder"));
        auto* renameDuring = namedChild<QCheckBox>(form, "CheckBox1");
        QCOMPARE(renameDuring->text(), QStringLiteral("Rename during Move"));
        QCOMPARE(namedChild<QCheckBox>(form, "CheckBox2")->text(),
                 QStringLiteral("Move full path"));
        QCOMPARE(namedChild<QLineEdit>(form, "MaskEdit1")->text(), QStringLiteral("1"));
        QCOMPARE(namedChild<QLineEdit>(form, "MaskEdit2")->text(), QStringLiteral("1"));
        QCOMPARE(namedChild<QLineEdit>(form, "MaskEdit3")->text(), QStringLiteral("3"));
        QVERIFY(namedChild<QRadioButton>(form, "RadioButton1")->isChecked());
        QVERIFY(namedChild<QLabel>(form, "Panel5")->isHidden());
        for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
            QVERIFY(!namedChild<QCheckBox>(form, name)->isChecked());

        // The rename group follows "Rename during".
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "MaskEdit1"})
            QVERIFY(!namedChild<QLineEdit>(form, name)->isEnabled());
        renameDuring->click();
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "MaskEdit1"})
            QVERIFY(namedChild<QLineEdit>(form, name)->isEnabled());
        QVERIFY(namedChild<QRadioButton>(form, "RadioButton3")->isEnabled());

        // Replacing and skipping exclude each other.
        auto* replace = namedChild<QCheckBox>(form, "CheckBox3");
        auto* skip = namedChild<QCheckBox>(form, "CheckBox4");
        QCOMPARE(replace->text(), QStringLiteral("Replace existing files "));
        // Trace: Replace turns on; then Skip turns on and Replace turns off; then Replace turns on
        // again and Skip turns off.
        replace->click();
        skip->click();
        QVERIFY(skip->isChecked() && !replace->isChecked());
        replace->click();
        QVERIFY(replace->isChecked() && !skip->isChecked());
        // The size and position set here are read back from the session after the dialog closes.
        shownSize = form.size();
        form.move(40, 50);
        clickButton(form, "BitBtn2");
    });
    harness.find<QAction>("Moveto2")->trigger();
    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm8"}));
    // Cancelled: the summary still comes, nothing moved.
    QCOMPARE(harness.logCount("Move 0 items"), 1);
    QVERIFY(QFileInfo::exists(tree.path("a.txt")));
    // The dialog's place is kept for the settings file.
    const SessionState& state = harness.window().state();
    QCOMPARE(QSize(state.form8Width, state.form8Height), shownSize);
    QCOMPARE(state.form8Left, 40);
    QCOMPARE(state.form8Top, 50);

    // Nothing is remembered between showings but the numbers.
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        // The second showing comes from Copyto2, so the title follows the command.
        QCOMPARE(form.windowTitle(), QStringLiteral("Copy"));
        QVERIFY(!namedChild<QCheckBox>(form, "CheckBox1")->isChecked());
        QVERIFY(!namedChild<QCheckBox>(form, "CheckBox3")->isChecked());
        QVERIFY(!namedChild<QLineEdit>(form, "Edit1")->isEnabled());
        clickButton(form, "BitBtn2");
    });
    // Nothing is asserted after this showing; the checks inside the answer are this part of the
    // test.
    harness.find<QAction>("Copyto2")->trigger();
}

// The address and the name fragments are checked by their last character; a folder typed with
// its trailing '/' is the folder itself. "*.*" passes as Old.
void CopyMoveCommandsTest::okRefusesAnInvalidLastCharacter() {
    FixtureTree tree;
    tree.addFile("a.txt");
    FixtureTree target;
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        auto* panel = namedChild<QLabel>(form, "Panel5");
        QCOMPARE(panel->text(), QStringLiteral("Invalid characters found, re-enter"));
        // "new?" ends in '?'. "new|/" is taken as the folder "new|", whose last character '|' is
        // refused as well.
        for (const QString& refused : {QString::fromStdString(target.root() + "new?"),
                                       QString::fromStdString(target.root() + "new|/")}) {
            setAddress(form, refused);
            clickButton(form, "BitBtn1");
            // After each refused OK the form stays shown and Panel5 appears.
            QVERIFY(form.isVisible());
            QVERIFY(!panel->isHidden());
        }
        setAddress(form, QString::fromStdString(target.root()));
        namedChild<QCheckBox>(form, "CheckBox1")->click();
        // Once the address is valid, a rename fragment ending in '?' is refused the same way.
        namedChild<QLineEdit>(form, "Edit4")->setText(QStringLiteral("x?"));
        clickButton(form, "BitBtn1");
        QVERIFY(form.isVisible());
        namedChild<QLineEdit>(form, "Edit4")->clear();
        // With Old "*.*" and New "b", a.txt is to become b.txt, keeping its extension, and OK now
        // closes the form.
        namedChild<QLineEdit>(form, "Edit1")->setText(QStringLiteral("*.*"));
        namedChild<QLineEdit>(form, "Edit2")->setText(QStringLiteral("b"));
        clickButton(form, "BitBtn1");
        QVERIFY(!form.isVisible());
    });
    // The queued Yes answers the confirmation that names the source and the new name.
    harness.window().setNextAnswers({Answer::Yes});
    harness.find<QAction>("Copyto2")->trigger();
    QVERIFY(harness.window().answeredMessages().contains("Copy " + tree.path("a.txt") +
                                                         " as \r\nb.txt ? "));
    QCOMPARE(QDir(target.path("")).entryList(QDir::Files), QStringList({"b.txt"}));
    QCOMPARE(harness.logCount("Copy 1 items"), 1);
}

void CopyMoveCommandsTest::copyRenamesWithANumberAfterTheName() {
    FixtureTree tree;
    tree.addFile("a.txt");
    tree.addFile("b.txt");
    FixtureTree target;
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt", "b.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        // Rename is turned on together with RadioButton3, CheckBox5 and "_" in Edit3. CheckBox6
        // sends the window's tree to the target afterwards.
        setAddress(form, address(target.root()));
        namedChild<QCheckBox>(form, "CheckBox1")->click();
        namedChild<QRadioButton>(form, "RadioButton3")->click();
        namedChild<QCheckBox>(form, "CheckBox5")->click();
        namedChild<QLineEdit>(form, "Edit3")->setText(QStringLiteral("_"));
        namedChild<QCheckBox>(form, "CheckBox6")->click();  // Goto target directory
        clickButton(form, "BitBtn1");
    });
    // A single YesToAll covers the confirmations for both files.
    harness.window().setNextAnswers({Answer::YesToAll});
    // F5 on the list starts Copy with the dialog answered above.
    QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_F5);
    // Trace: with the rename group's numbers left as shown, a.txt and b.txt become a_001.txt and
    // b_002.txt, one number for each file in turn.
    QCOMPARE(QDir(target.path("")).entryList(QDir::Files), QStringList({"a_001.txt", "b_002.txt"}));
    // The window's tree now stands at the target.
    QCOMPARE(harness.window().state().selectedDir, target.root());
}

void CopyMoveCommandsTest::moveRemovesTheLines() {
    FixtureTree tree;
    tree.addFile("a.txt");
    tree.addFile("b.txt");
    tree.addFile("c.txt");
    FixtureTree target;
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt", "c.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        setAddress(form, address(target.root()));
        clickButton(form, "BitBtn1");
    });
    // F6 on the list starts Move with the dialog answered above.
    QTest::keyClick(harness.find<QWidget>("ListBox1"), Qt::Key_F6);
    QVERIFY(QFileInfo::exists(target.path("a.txt")));
    QVERIFY(QFileInfo::exists(target.path("c.txt")));
    QVERIFY(!QFileInfo::exists(tree.path("a.txt")));
    // Moved files leave the list, so only b.txt stays, and no line is left holding
    // MovedLineMarker.
    QCOMPARE(listedNames(harness), QStringList({"b.txt"}));
    QVERIFY(!harness.itemLines().contains(QString::fromLatin1(MovedLineMarker)));
    QCOMPARE(harness.logCount("Move 2 items"), 1);
    // Without "Goto target directory" the tree goes back to where it stood.
    QCOMPARE(harness.window().state().selectedDir, tree.root());
}

void CopyMoveCommandsTest::noToTheMissingTargetStopsTheRun() {
    FixtureTree tree;
    tree.addFile("a.txt");
    FixtureTree target;
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        // The address names a folder that does not exist yet and is given without a trailing '/';
        // the question shows it with one.
        setAddress(form, target.path("new"));
        clickButton(form, "BitBtn1");
    });
    // Answering No to the create question stops the whole run, and the stop is both shown and
    // logged.
    harness.window().setNextAnswers({Answer::No});
    harness.find<QAction>("Copyto3")->trigger();
    const QStringList& asked = harness.window().answeredMessages();
    QVERIFY(asked.contains(target.path("new/") + "\r\n does not exist, create it (Y/N)?"));
    QVERIFY(asked.contains("Copy/Move stopped at user request"));
    QCOMPARE(harness.logCount("Copy/Move stopped at user request"), 1);
    QVERIFY(!QFileInfo::exists(target.path("new")));
    // The summary still comes, with zero items.
    QCOMPARE(harness.logCount("Copy 0 items"), 1);
}

void CopyMoveCommandsTest::yesCreatesTheTargetAndTheTreeGoesThere() {
    FixtureTree tree;
    tree.addFile("a.txt");
    FixtureTree target;
    WindowHarness harness(tree.root());
    scanTexts(harness);
    selectNames(harness, {"a.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        // Two levels do not exist yet. One Yes creates both, logged as a single Create_directory
        // line for the full path.
        setAddress(form, target.path("new/sub"));
        namedChild<QCheckBox>(form, "CheckBox6")->click();
        clickButton(form, "BitBtn1");
    });
    harness.window().setNextAnswers({Answer::Yes});
    harness.find<QAction>("Copyto2")->trigger();
    QVERIFY(QFileInfo::exists(target.path("new/sub/a.txt")));
    QCOMPARE(harness.logCount("Create_directory=" + target.path("new/sub/")), 1);
    // With CheckBox6 ticked, the window's tree ends at the new folder, given with a trailing '/'.
    QCOMPARE(harness.window().state().selectedDir, target.root() + "new/sub/");
}

void CopyMoveCommandsTest::aBookmarkMovesTheDialogsTree() {
    FixtureTree tree;
    tree.addFile("a.txt");
    FixtureTree target;
    target.addDir("deep");
    WindowHarness harness(tree.root());
    // The window's folder points at deep only long enough for Addcurrentdirectory1 to bookmark it,
    // and is then set back.
    harness.window().state().selectedDir = target.root() + "deep/";
    harness.find<QAction>("Addcurrentdirectory1")->trigger();
    harness.window().state().selectedDir = tree.root();
    scanTexts(harness);
    selectNames(harness, {"a.txt"});
    harness.dialogs().answer("TForm8", [&](QDialog& form) {
        auto* bookmarks = namedChild<QComboBox>(form, "ComboBox1");
        // The bookmark just added is the dialog's only one.
        QCOMPARE(bookmarks->count(), 1);
        // Emitting activated(0) stands in for picking the bookmark from the list.
        emit bookmarks->activated(0);
        // The address shows deep's path as target.path gives it, and the tree selects the node
        // named deep.
        QCOMPARE(namedChild<QComboBox>(form, "ComboBox3")->currentText(), target.path("deep"));
        QCOMPARE(namedChild<QTreeView>(form, "TreeView1")->currentIndex().data().toString(),
                 QStringLiteral("deep"));
        clickButton(form, "BitBtn2");
    });
    // Turned on before Copyto2, so this showing's tree lines are in the log read below.
    harness.find<QAction>("LogAll1")->trigger();
    harness.find<QAction>("Copyto2")->trigger();
    // The dialog's tree has its own current folder: the window's stays.
    QCOMPARE(harness.window().state().selectedDir, tree.root());
    // With "Log all commands" the dialog's lines are told apart from the window tree's.
    const QStringList logged = harness.logMessages();
    QVERIFY(logged.contains("[c/m] TreeView_initialized"));
    QVERIFY(logged.contains("[c/m] Changed_directory=" + target.path("deep")));
    // (The test's temporary folders are its volumes: the target's node text is its path.)
    QVERIFY(logged.contains("  [c/m] SubDir=" + QString::fromStdString(target.root()) +
                            " Add_Child=deep"));
}

// Runs every test function of CopyMoveCommandsTest; qExec returns 0 when all of them pass.
int runCopyMoveCommandsTests(int argc, char** argv) {
    CopyMoveCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "CopyMoveCommandsTest.moc"
