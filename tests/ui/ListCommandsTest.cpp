// The include, skip and file lists and the bookmarks in the window: the lists loaded at start-up
// and saved at shut-down, their context menus, the tab captions, "Add files to File list", the
// "Edit" dialog (TForm6), the Bookmarks menu and the "Bookmarks" dialog (TForm10).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "UiTestSupport.h"

namespace kestrix::ui::test {

namespace {

// Prefix that the saved include, skip and file lists each start with; the include-list fixture
// below starts with it too, so loading has to accept it.
const QByteArray Bom("\xEF\xBB\xBF");

// A file that cannot be opened gives the text "(missing)" instead of empty bytes, so a list that
// was never written fails the comparison with readable output.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// QVERIFY returns from this void helper when open fails, so nothing is written and the test
// records the failure; the bytes go out as given, with no line-ending conversion, because the file
// is not opened in text mode.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each row of a list view as "text" or, where it has a check box, "[x] text" / "[ ] text", and
// "(grey)" after a row that cannot be checked.
QStringList rows(WindowHarness& harness, const char* viewName) {
    // Reads the view's model, not what is painted, and only column 0.
    const QAbstractItemModel* model = harness.find<QListView>(viewName)->model();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QString text = index.data().toString();
        // CheckStateRole is invalid for rows without a check box, so plain lists such as ListBox4
        // come back as bare text.
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid())
            text = (check.toInt() == Qt::Checked ? "[x] " : "[ ] ") + text;
        // A row with a check state but no ItemIsUserCheckable counts as grey, so a disabled
        // include entry reads "[ ] /d/ (grey)".
        if (check.isValid() && !(model->flags(index) & Qt::ItemIsUserCheckable))
            text += " (grey)";
        shown << text;
    }
    return shown;
}

// Only tabs 1 and 2 of LeftPanel are read: the include list and skip list captions, which carry a
// leading '>' while their list holds entries.
QStringList tabCaptions(WindowHarness& harness) {
    auto* pane = harness.find<QTabWidget>("LeftPanel");
    return {pane->tabText(1), pane->tabText(2)};
}

void trigger(WindowHarness& harness, const char* actionName) {
    harness.find<QAction>(actionName)->trigger();
}

// Gathers every action after the first separator in Bookmarks1, so the fixed commands above it are
// skipped and the bookmark entries come back in menu order.
QStringList bookmarkEntries(WindowHarness& harness) {
    QStringList entries;
    bool afterSeparator = false;
    for (QAction* action : harness.find<QMenu>("Bookmarks1")->actions()) {
        if (afterSeparator)
            entries << action->text();
        // Once set, the flag stays true, so any later separator would be listed with its empty
        // text.
        afterSeparator = afterSeparator || action->isSeparator();
    }
    return entries;
}

// The list files sit beside the settings file, so each ProgramHome has its own copies.
QString dataPath(const ProgramHome& home, const QString& name) {
    return QFileInfo(home.settingsPath()).absolutePath() + "/" + name;
}

}  // namespace

// Each slot builds its own ProgramHome or FixtureTree and WindowHarness, so no window state
// carries over from one slot to the next.
class ListCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void startUpLoadsTheListsAndShutDownSavesThem();
    void selectAllLeavesDisabledEntriesAloneAndCaptionsFollowTheSize();
    void addDirectoryTakesTheStartFolderWhenTheChooserIsCancelled();
    void saveAsksBeforeAppendingToAnExistingFile();
    void fourSelectedLinesJoinTheFileList();
    void editDialogReplacesTheFileListOnOkOnly();
    void bookmarksMenuAndDialog();
};

// The settings and list files are written before the window exists, checked while it runs, and
// read back after it has closed.
void ListCommandsTest::startUpLoadsTheListsAndShutDownSavesThem() {
    ProgramHome home;
    // F1txtn holds the bookmark count (2 here, 3 after one is added), and the entries start at
    // F1txt3; WinW and WinH under Form10 give the Bookmarks dialog its 300x400 size.
    home.writeSettings({"[Prefs]", "UTF8=1", "F1txtn=2", "F1txt3=/bm/one", "F1txt4=/bm/two/",
                        "[Form10]", "WinL=40", "WinT=30", "WinW=300", "WinH=400"});
    // Include list with the Bom prefix and CRLF lines: '+' loads checked, '-' unchecked and ':' as
    // an entry that cannot be checked; the blank line is dropped and the '|' inside an entry stays
    // part of its text.
    writeFile(dataPath(home, "kestrix.inclist.txt"), Bom + "+/a/\r\n-/b | c/\r\n\r\n:/d/\r\n");
    // This file list has no Bom prefix, but the copy saved at shut-down gains one.
    writeFile(dataPath(home, "kestrix.filelist.txt"), "/f/one.txt\r\n");
    {
        // The window is closed and the harness destroyed at the end of this block, before the
        // saved files are read below.
        WindowHarness harness(home, {});
        QCOMPARE(rows(harness, "CheckListBox2"),
                 QStringList({"[x] /a/", "[ ] /b | c/", "[ ] /d/ (grey)"}));
        // No skip list file was written, so CheckListBox1 starts empty.
        QCOMPARE(rows(harness, "CheckListBox1"), QStringList());
        QCOMPARE(rows(harness, "ListBox4"), QStringList({"/f/one.txt"}));
        QCOMPARE(tabCaptions(harness), QStringList({">List", "Skip"}));
        QCOMPARE(bookmarkEntries(harness), QStringList({"/bm/one", "/bm/two/"}));
        // The dialog takes its size from the Form10 section even though it has not been shown.
        QCOMPARE(harness.find<QDialog>("TForm10")->size(), QSize(300, 400));
        QCOMPARE(harness.find<QListView>("ListBox4")->toolTip(),
                 QStringLiteral("Bookmarked Files"));

        // The harness was started with no folder, so this command adds the documents path, as the
        // saved skip list shows.
        QAction* addToSkip = harness.find<QAction>("AddtoExcludelist1");
        QCOMPARE(addToSkip->property("needsFolder").toBool(), true);
        addToSkip->trigger();
        QCOMPARE(tabCaptions(harness), QStringList({">List", ">Skip"}));
        // Addcurrentdirectory1 bookmarks whatever selectedDir holds, here /bm/three, and the new
        // bookmark goes to the top of the list.
        harness.window().state().selectedDir = "/bm/three";
        trigger(harness, "Addcurrentdirectory1");
        harness.window().close();
    }
    // encodeName gives the bytes that the list file stores for the path.
    const QByteArray documents = QFile::encodeName(home.documentsPath(""));
    QCOMPARE(readFile(dataPath(home, "kestrix.exclist.txt")), Bom + "+" + documents + "\r\n");
    // The grey entry is written back with '*' instead of the ':' it was loaded with, and the blank
    // line is gone.
    QCOMPARE(readFile(dataPath(home, "kestrix.inclist.txt")), Bom + "+/a/\r\n-/b | c/\r\n*/d/\r\n");
    QCOMPARE(readFile(dataPath(home, "kestrix.filelist.txt")), Bom + "/f/one.txt\r\n");
    const IniDocument settings = home.settings();
    // There are three bookmarks now, newest first from F1txt3: /bm/three at 3, /bm/one at 4 and
    // /bm/two/ at 5.
    QCOMPARE(settings.readText("Prefs", "F1txtn", ""), std::string("3"));
    QCOMPARE(settings.readText("Prefs", "F1txt3", ""), std::string("/bm/three"));
    QCOMPARE(settings.readText("Prefs", "F1txt5", ""), std::string("/bm/two/"));
}

// Entries marked '*' load disabled; Select All, Select None and Delete act on the include list,
// and the tab caption follows whether that list is empty.
void ListCommandsTest::selectAllLeavesDisabledEntriesAloneAndCaptionsFollowTheSize() {
    FixtureTree tree;
    const QString list = tree.path("mine.txt");
    writeFile(list, "-/a/\r\n*/b/\r\n");
    WindowHarness harness(tree.root());
    // The load dialog is answered by choosing mine.txt, so Load1 reads that file and logs its path
    // once.
    harness.dialogs().answer("LoadListDialog", [&](QDialog& files) { chooseFile(files, list); });
    trigger(harness, "Load1");
    QCOMPARE(tabCaptions(harness), QStringList({">List", "Skip"}));
    QCOMPARE(harness.logCount("IncludeList=" + list), 1);

    // SelectAll4 checks only /a/, and the disabled /b/ stays unchecked.
    trigger(harness, "SelectAll4");
    QCOMPARE(rows(harness, "CheckListBox2"), QStringList({"[x] /a/", "[ ] /b/ (grey)"}));
    // A disabled entry's check box does not take a click either.
    QAbstractItemModel* model = harness.find<QListView>("CheckListBox2")->model();
    QVERIFY(!model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    trigger(harness, "SelectNone4");
    QCOMPARE(rows(harness, "CheckListBox2"), QStringList({"[ ] /a/", "[ ] /b/ (grey)"}));

    auto* view = harness.find<QListView>("CheckListBox2");
    // With every row selected, Delete4 removes both entries, the disabled one included, and the
    // caption loses its '>'.
    view->selectAll();
    trigger(harness, "Delete4");
    QCOMPARE(rows(harness, "CheckListBox2"), QStringList());
    QCOMPARE(tabCaptions(harness), QStringList({"List", "Skip"}));
}

// The first Add5 leaves the folder chooser unanswered, so the start folder is added; the second
// picks "picked". Both entries come in checked.
void ListCommandsTest::addDirectoryTakesTheStartFolderWhenTheChooserIsCancelled() {
    FixtureTree tree;
    tree.addDir("picked");
    WindowHarness harness(tree.root());
    harness.dialogs().answer("SelectFolderDialog", [](QDialog&) {});
    trigger(harness, "Add5");
    harness.dialogs().answer("SelectFolderDialog",
                             [&](QDialog& files) { chooseFile(files, tree.path("picked")); });
    trigger(harness, "Add5");
    QCOMPARE(
        rows(harness, "CheckListBox1"),
        QStringList({"[x] " + QString::fromStdString(tree.root()), "[x] " + tree.path("picked")}));
    // "Goto..." on the focused entry moves the tree (for now: the start folder) there.
    auto* view = harness.find<QListView>("CheckListBox1");
    // Row 1 is the "picked" entry.
    view->setCurrentIndex(view->model()->index(1, 0));
    trigger(harness, "Goto5");
    // The expected path ends in a slash, so Goto adds one to the entry's path.
    QCOMPARE(harness.window().state().selectedDir, tree.path("picked/").toStdString());
    // Clear4 empties the skip list, logs that once, and turns ">Skip" back into "Skip".
    trigger(harness, "Clear4");
    QCOMPARE(tabCaptions(harness), QStringList({"List", "Skip"}));
    QCOMPARE(harness.logCount("Exclude_list_cleared=Yes"), 1);
}

// Saving the skip list to a file that already exists asks first: Cancel leaves the file alone and
// logs nothing, while Append writes the list after the old lines.
void ListCommandsTest::saveAsksBeforeAppendingToAnExistingFile() {
    FixtureTree tree;
    const QString list = tree.path("skip.txt");
    writeFile(list, "+/old/\r\n");
    WindowHarness harness(tree.root());
    // The harness starts on the tree root, so this adds that root to the skip list.
    trigger(harness, "AddtoExcludelist1");
    harness.dialogs().answer("SaveListDialog", [&](QDialog& files) { chooseFile(files, list); });
    // Queues the reply to the question about the existing file.
    harness.window().setNextAnswers({Answer::Cancel});
    trigger(harness, "Save2");
    // The content is still the old one, with no Bom prefix added.
    QCOMPARE(readFile(list), QByteArray("+/old/\r\n"));
    QCOMPARE(harness.logCount("Exclude_list_Name=" + list), 0);

    harness.window().setNextAnswers({Answer::Append});
    trigger(harness, "Save2");
    // Appending adds no Bom prefix; only the new '+' line follows the old one.
    QCOMPARE(readFile(list),
             "+/old/\r\n+" + QFile::encodeName(QString::fromStdString(tree.root())) + "\r\n");
    // A successful append logs one item, shows the file name in the status bar and keeps it in
    // excListname.
    QCOMPARE(harness.logCount("Exclude_list_Items=1"), 1);
    QCOMPARE(harness.statusText(), "Exclude_list_Name=" + list);
    QCOMPARE(harness.window().state().excListname, list.toStdString());
}

// Selected item lines join the file list, which then supports Delete, the Del key, Goto and Open
// with.
void ListCommandsTest::fourSelectedLinesJoinTheFileList() {
    FixtureTree tree;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        tree.addFile(QString::fromLatin1(name));
    WindowHarness harness(tree.root());
    QVERIFY(harness.find<QMenu>("Items1")->actions().contains(
        harness.find<QAction>("AddfiletoFilelist3")));
    QVERIFY(harness.find<QMenu>("PopupMenu3")
                ->actions()
                .contains(harness.find<QAction>("AddfilestoFilelist1")));
    QCOMPARE(harness.find<QAction>("AddfiletoFilelist3")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    // The menus offer it only for selected lines; the command itself says why it does nothing.
    QVERIFY(!harness.find<QAction>("AddfiletoFilelist3")->isEnabled());
    // Enabled by hand so that the command runs with nothing selected and reports why.
    harness.find<QAction>("AddfiletoFilelist3")->setEnabled(true);
    trigger(harness, "AddfiletoFilelist3");
    QCOMPARE(harness.statusText(), QStringLiteral("Add failed: no item selected"));

    // Scanning for *.txt lists the five files; four of them are selected, leaving c.txt out.
    harness.typeArgument("*.txt");
    harness.click("SpeedButton21");
    selectNames(harness, {"a.txt", "b.txt", "d.txt", "e.txt"});
    trigger(harness, "AddfilestoFilelist1");
    QCOMPARE(harness.statusText(), QStringLiteral("4 files added to File List"));
    QCOMPARE(rows(harness, "ListBox4"), QStringList({tree.path("a.txt"), tree.path("b.txt"),
                                                     tree.path("d.txt"), tree.path("e.txt")}));

    // Remove entry, then "Goto..." to the folder of the one selected.
    auto* files = harness.find<QListView>("ListBox4");
    files->setCurrentIndex(files->model()->index(0, 0));
    // Delete1 removes the current row 0, a.txt, leaving b, d and e.
    trigger(harness, "Delete1");
    QCOMPARE(rows(harness, "ListBox4").size(), 3);
    // Del removes the selected entry; Shift+Del does not.
    files->setCurrentIndex(files->model()->index(2, 0));
    // Row 2 is e.txt; Shift+Del leaves it in place, and plain Del then removes it.
    QTest::keyClick(files, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(rows(harness, "ListBox4").size(), 3);
    QTest::keyClick(files, Qt::Key_Delete);
    QCOMPARE(rows(harness, "ListBox4"), QStringList({tree.path("b.txt"), tree.path("d.txt")}));
    files->setCurrentIndex(files->model()->index(0, 0));
    // Goto1 on b.txt logs the folder that holds it, the tree root.
    trigger(harness, "Goto1");
    QCOMPARE(harness.logCount("Goto=" + QString::fromStdString(tree.root())), 1);

    // "Open with..." runs the chosen program with the entry as its one argument.
    harness.dialogs().answer("OpenWithDialog",
                             [](QDialog& chooser) { chooseFile(chooser, "/bin/true"); });
    trigger(harness, "Openwith1");
    // The log line quotes the entry but not the program path, and the program's folder is stored
    // as openWithDir.
    QCOMPARE(harness.logCount("Open_File=\"" + tree.path("b.txt") + "\" Program=/bin/true"), 1);
    QCOMPARE(harness.window().state().openWithDir, std::string("/bin/"));
}

// A file list holding a non-UTF-8 byte is edited in TForm6, and only OK, here reached with Enter,
// replaces the list.
void ListCommandsTest::editDialogReplacesTheFileListOnOkOnly() {
    FixtureTree tree;
    const QString list = tree.path("files.txt");
    // The second line ends in a 0xFF byte, which is not valid UTF-8, so the test can show that an
    // untouched line keeps its bytes through editing.
    writeFile(list, "/x/one\r\n/x/two\xFF\r\n");
    WindowHarness harness(tree.root());
    harness.dialogs().answer("LoadListDialog", [&](QDialog& files) { chooseFile(files, list); });
    // Loadappendlist1 appends to the empty file list, giving two entries.
    trigger(harness, "Loadappendlist1");
    QCOMPARE(harness.logCount("File_list_Loaded=" + list), 1);

    harness.dialogs().answer("TForm6", [](QDialog& form) {
        auto* editor = form.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
        QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
        editor->appendPlainText(QStringLiteral("/x/three"));
        // BitBtn2 is not OK, so the appended line is dropped and fileList stays at two.
        clickButton(form, "BitBtn2");
    });
    trigger(harness, "Edit3");
    QCOMPARE(harness.window().state().fileList.size(), std::size_t(2));

    harness.dialogs().answer("TForm6", [](QDialog& form) {
        auto* editor = form.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
        // The leading newline leaves an empty line before /x/three, and that empty line does not
        // become an entry.
        editor->appendPlainText(QStringLiteral("\n/x/three"));
        // Enter presses OK rather than breaking the line.
        QTest::keyClick(editor, Qt::Key_Return);
    });
    trigger(harness, "Edit3");
    // The untouched line keeps its exact bytes; the empty one is left out.
    QCOMPARE(harness.window().state().fileList,
             std::vector<std::string>({"/x/one", "/x/two\xFF", "/x/three"}));
    QCOMPARE(rows(harness, "ListBox4").size(), 3);

    // Clearlist1 empties the view and logs the clearing once.
    trigger(harness, "Clearlist1");
    QCOMPARE(rows(harness, "ListBox4"), QStringList());
    QCOMPARE(harness.logCount("File_list_cleared=Yes"), 1);
}

// Checks the menu bar order and shortcuts, bookmarking from the current folder and from a selected
// item, and the Bookmarks dialog under both Cancel and OK.
void ListCommandsTest::bookmarksMenuAndDialog() {
    FixtureTree tree;
    tree.addDir("one");
    tree.addFile("one/x.txt");
    WindowHarness harness(tree.root());
    const QString root = QString::fromStdString(tree.root());
    QMenuBar* bar = harness.window().menuBar();
    QStringList menus;
    for (QAction* menu : bar->actions())
        menus << menu->text();
    QCOMPARE(menus,
             QStringList({"File", "&Edit", "&View", "&Items", "Bookmarks", "&Options", "Help"}));
    QCOMPARE(harness.find<QAction>("Addcurrentdirectory1")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+B")));
    QCOMPARE(harness.find<QAction>("Organize1")->shortcut(), QKeySequence(QStringLiteral("Alt+B")));
    QCOMPARE(harness.find<QAction>("Bookmark2")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+B")));

    // Adding the same folder a second time is refused with a status message, so only one root
    // entry exists.
    trigger(harness, "Addcurrentdirectory1");
    trigger(harness, "Addcurrentdirectory1");
    QCOMPARE(harness.statusText(), "Bookmark exists for: " + root);
    // The menus offer it only for one selected line; the command itself says why it does nothing.
    QVERIFY(!harness.find<QAction>("Bookmark2")->isEnabled());
    harness.find<QAction>("Bookmark2")->setEnabled(true);
    trigger(harness, "Bookmark2");
    QCOMPARE(harness.statusText(), QStringLiteral("No item selected for Bookmark"));
    // The scan finds one/x.txt, and bookmarking that item adds its folder one/ above the root.
    harness.typeArgument("x.txt");
    harness.click("SpeedButton21");
    selectNames(harness, {"x.txt"});
    trigger(harness, "Bookmark2");
    QCOMPARE(bookmarkEntries(harness), QStringList({tree.path("one/"), root}));
    QCOMPARE(harness.logCount("Bookmark=" + tree.path("one/")), 1);

    // Cancel after "Clear All" keeps every bookmark.
    harness.dialogs().answer("TForm10", [](QDialog& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Bookmarks"));
        // Button7 empties the dialog's list, but BitBtn2 discards that change, so the menu keeps
        // both entries.
        clickButton(form, "Button7");
        QCOMPARE(form.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count(), 0);
        clickButton(form, "BitBtn2");
    });
    trigger(harness, "Organize1");
    QCOMPARE(bookmarkEntries(harness), QStringList({tree.path("one/"), root}));

    // OK takes the list as edited: Down, then Add of a typed folder on top.
    harness.dialogs().answer("TForm10", [](QDialog& form) {
        auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        // Row 0 is one/, and Button5 moves it down to row 1.
        list->setCurrentRow(0);
        clickButton(form, "Button5");
        QCOMPARE(list->currentRow(), 1);
        // The ampersand shows up doubled in the menu text, so the menu displays it literally
        // instead of taking it as a shortcut marker.
        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("/typed & co"));
        // Button2 puts the typed folder on top, and BitBtn1 accepts the edited list.
        clickButton(form, "Button2");
        clickButton(form, "BitBtn1");
    });
    trigger(harness, "Organize1");
    QCOMPARE(bookmarkEntries(harness), QStringList({"/typed && co", root, tree.path("one/")}));

    // A bookmark entry moves the tree (for now: the start folder) to its folder.
    harness.find<QMenu>("Bookmarks1")->actions().last()->trigger();
    // After the reorder, the last menu action is the one/ bookmark.
    QCOMPARE(harness.window().state().selectedDir, tree.path("one/").toStdString());
}

// Runs every private slot of a fresh ListCommandsTest with the given arguments and returns QTest's
// result, which is zero only when all slots pass.
int runListCommandsTests(int argc, char** argv) {
    ListCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "ListCommandsTest.moc"
