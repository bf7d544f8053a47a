// The tree's folder commands in the window: the "Create directory " dialog on its own and
// through the tree's menu, Rename directory through its input box, Delete directory answered No,
// and their enabling at "This PC".
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include "UiTestSupport.h"
#include "ui/nav/CreateDirectoryDialog.h"

namespace kestrix::ui::test {

namespace {

// QVERIFY inside this void helper only returns from the helper. When the field is missing, the
// failure is recorded but the calling test carries on.
void setText(QDialog& dialog, const char* objectName, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(objectName));
    QVERIFY(edit != nullptr);
    edit->setText(text);
}

QString text(QDialog& dialog, const char* objectName) {
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(objectName))->text();
}

// QFileInfo::isDir is false for a missing path too, so a false result also means the folder does
// not exist.
bool isDir(const FixtureTree& tree, const QString& relative) {
    return QFileInfo(tree.path(relative)).isDir();
}

}  // namespace

// The dialog is tested both on its own and through the window's tree menu. Rename and delete are
// driven through scripted dialogs and queued answers.
class DirCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theDialogHasItsControlsAndHelp();
    void createMakesTheSeriesAndEmptiesOnlyTheFolder();
    void renameAskedThroughTheInputBox();
    void deleteAnsweredNoAndTheEnablingAtThisPC();
};

// Without a window, prepare() fills the read-only path field, and choices() hands back every field
// as the raw text typed, with no conversion to numbers.
void DirCommandsTest::theDialogHasItsControlsAndHelp() {
    CreateDirectoryDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("TForm21"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create directory "));
    dialog.prepare("/data/");
    QCOMPARE(text(dialog, "LabeledEdit1"), QStringLiteral("/data/"));
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1"))->isReadOnly());
    for (const char* number : {"MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit4"})
        QCOMPARE(text(dialog, number).trimmed(), QStringLiteral("1"));
    auto* sub = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    QCOMPARE(sub->text(), QStringLiteral(" sub directories "));
    QVERIFY(!sub->isChecked());
    // BitBtn1 is the default button, so Enter in the dialog presses it.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isDefault());

    setText(dialog, "LabeledEdit2", QStringLiteral("new/sub"));
    sub->setChecked(true);
    setText(dialog, "LabeledEdit3", QStringLiteral("CD"));
    setText(dialog, "MaskEdit1", QStringLiteral("3"));
    setText(dialog, "MaskEdit2", QStringLiteral("8"));
    setText(dialog, "MaskEdit3", QStringLiteral("2"));
    setText(dialog, "MaskEdit4", QStringLiteral("2"));
    setText(dialog, "LabeledEdit4", QStringLiteral("_x"));
    const NewDirectories chosen = dialog.choices();
    QCOMPARE(chosen.directory, std::string("new/sub"));
    QVERIFY(chosen.subDirectories);
    QCOMPARE(chosen.series.prefix, std::string("CD"));
    QCOMPARE(chosen.series.count, std::string("3"));
    QCOMPARE(chosen.series.start, std::string("8"));
    QCOMPARE(chosen.series.step, std::string("2"));
    QCOMPARE(chosen.series.zeroFill, std::string("2"));
    QCOMPARE(chosen.series.suffix, std::string("_x"));

    // The spy records the help request. The check expects exactly one emission carrying 2150 as
    // its first argument.
    QSignalSpy help(&dialog, &CreateDirectoryDialog::helpRequested);
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.front().front().toInt(), 2150);
}

// Selecting "a" first makes it the base folder. The leading slash in "/new" still lands the folder
// under a/, as the checks below show.
void DirCommandsTest::createMakesTheSeriesAndEmptiesOnlyTheFolder() {
    FixtureTree tree;
    tree.addDir(QStringLiteral("a"));
    WindowHarness harness(tree.root());
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    QString current;
    // Only count, prefix and zero fill are changed, so start and step keep 1. Three names from 1
    // in steps of 1, padded to two digits, give CD01, CD02 and CD03.
    harness.dialogs().answer("TForm21", [&](QDialog& form) {
        current = text(form, "LabeledEdit1");
        setText(form, "LabeledEdit2", QStringLiteral("/new"));
        setChecked(form, "CheckBox1", true);
        setText(form, "LabeledEdit3", QStringLiteral("CD"));
        setText(form, "MaskEdit1", QStringLiteral("3"));
        setText(form, "MaskEdit4", QStringLiteral("2"));
        clickButton(form, "BitBtn1");
    });
    harness.find<QAction>("CreateDirectory1")->trigger();
    // The read-only path field shows the selected folder with a trailing slash.
    QCOMPARE(current.toStdString(), tree.root() + "a/");
    for (const char* made : {"a/new", "a/new/CD01", "a/new/CD02", "a/new/CD03"})
        QVERIFY2(isDir(tree, QString::fromLatin1(made)), made);
    // A single log line names the created folder's full path, ending in a slash.
    QCOMPARE(harness.logCount(QString::fromStdString("Create_directory=" + tree.root() + "a/new/")),
             1);
    // The tree shows the new folder below the selected one.
    auto* view = harness.find<QTreeView>("TreeView1");
    // The tree is expected to refresh under the still-selected "a", which now has exactly one
    // child.
    const QModelIndex selected = view->currentIndex();
    QCOMPARE(selected.data().toString(), QStringLiteral("a"));
    QCOMPARE(view->model()->rowCount(selected), 1);
    QCOMPARE(view->model()->index(0, 0, selected).data().toString(), QStringLiteral("new"));

    // The next showing keeps the series but not the folder.
    harness.dialogs().answer("TForm21", [&](QDialog& form) {
        // The folder field is emptied between showings while the series fields keep their text.
        // BitBtn2 closes the dialog, and the absent a/CD01 shows that nothing was made.
        QCOMPARE(text(form, "LabeledEdit2"), QString());
        QCOMPARE(text(form, "LabeledEdit3"), QStringLiteral("CD"));
        QCOMPARE(text(form, "MaskEdit1").trimmed(), QStringLiteral("3"));
        clickButton(form, "BitBtn2");
    });
    harness.find<QAction>("CreateDirectory1")->trigger();
    QVERIFY(!isDir(tree, QStringLiteral("a/CD01")));
}

void DirCommandsTest::renameAskedThroughTheInputBox() {
    FixtureTree tree;
    tree.addDir(QStringLiteral("a/old"));
    WindowHarness harness(tree.root());
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a/old"));
    QString caption, label, shown;
    // The input box is matched by object name and is a QInputDialog, so the cast is valid. It
    // captures what was offered before answering.
    harness.dialogs().answer("RenameDirectoryInputBox", [&](QDialog& dialog) {
        auto& box = static_cast<QInputDialog&>(dialog);
        caption = box.windowTitle();
        label = box.labelText();
        shown = box.textValue();
        box.setTextValue(QStringLiteral("new name"));
        box.accept();
    });
    // The queued Yes answers the window's confirmation before the rename goes ahead.
    harness.window().setNextAnswers({Answer::Yes});
    harness.find<QAction>("Renamedirectory1")->trigger();
    // The caption carries the full old path with a trailing slash, while the text field offers
    // only the last name.
    QCOMPARE(caption.toStdString(), "Rename: " + tree.root() + "a/old/");
    QCOMPARE(label, QStringLiteral("New directory name:"));
    QCOMPARE(shown, QStringLiteral("old"));
    QVERIFY(isDir(tree, QStringLiteral("a/new name")));
    QVERIFY(!isDir(tree, QStringLiteral("a/old")));
    // After the rename the selection follows the folder to its new path, both in the state and in
    // the tree view.
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "a/new name/");
    QCOMPARE(harness.find<QTreeView>("TreeView1")->currentIndex().data().toString(),
             QStringLiteral("new name"));
}

// All three commands must sit in the tree's menu, and their enabling is expected to be set when
// the menu is about to show.
void DirCommandsTest::deleteAnsweredNoAndTheEnablingAtThisPC() {
    FixtureTree tree;
    tree.addDir(QStringLiteral("a/kept"));
    WindowHarness harness(tree.root());
    auto* menu = harness.find<QMenu>("PopupMenu1");
    const QList<QAction*> commands = {harness.find<QAction>("CreateDirectory1"),
                                      harness.find<QAction>("Renamedirectory1"),
                                      harness.find<QAction>("Deletedirectory1")};
    for (QAction* command : commands)
        QVERIFY(menu->actions().contains(command));

    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a/kept"));
    // The queued No refuses the deletion, so both the folder and the selection stay as they were.
    harness.window().setNextAnswers({Answer::No});
    commands[2]->trigger();
    QVERIFY(isDir(tree, QStringLiteral("a/kept")));
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "a/kept/");
    // The signal is emitted by hand so the enabling runs without opening the menu.
    emit menu->aboutToShow();
    for (QAction* command : commands)
        QVERIFY(command->isEnabled());

    // At the "This PC" root there is no folder to act on, and all three commands must end up
    // disabled.
    QVERIFY(harness.window().changeTreeDirectory("This PC"));
    emit menu->aboutToShow();
    for (QAction* command : commands)
        QVERIFY(!command->isEnabled());
}

int runDirCommandsTests(int argc, char** argv) {
    DirCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "DirCommandsTest.moc"
