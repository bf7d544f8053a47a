// The directory tree in the window: the lazy model over a real temporary tree, selecting a node,
// Previous and Next, Toggle AutoScan, the address bar, Expand all at "This PC" and the enabling
// of the tree's context menu.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include "UiTestSupport.h"

namespace kestrix::ui::test {

namespace {

// The child of `parent` shown as `text`.
QModelIndex childNamed(const QAbstractItemModel& model, const QModelIndex& parent,
                       const QString& text) {
    // Walks the rows one by one and returns the first one whose display text matches exactly. Only
    // rows the model has already read are searched, so a folder that is on disk but not yet loaded
    // is not found.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (child.data().toString() == text)
            return child;
    }
    // An invalid index when no child matches, so callers can check the result with isValid().
    return {};
}

// Counts every row the model has read below `parent`, to any depth. With a lazy model this
// measures how much has been loaded, not how much is on disk. For example, two children with one
// child each give 2 + 1 + 1 = 4.
int nodeCount(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row)
        count += nodeCount(model, model.index(row, 0, parent));
    return count;
}

// a/x.txt, a/b/y.txt, a/b/c/z.txt and a/B2.
void addNavTree(FixtureTree& tree) {
    tree.addDir(QStringLiteral("a/b/c"));
    tree.addFile(QStringLiteral("a/x.txt"));
    tree.addFile(QStringLiteral("a/b/y.txt"));
    tree.addFile(QStringLiteral("a/b/c/z.txt"));
    // B2 gives "a" a second sub-folder, so "a" shows exactly two children in the tree (b and B2),
    // while x.txt, being a file, never becomes a node.
    tree.addDir(QStringLiteral("a/B2"));
}

}  // namespace

// Each slot builds its own FixtureTree and WindowHarness, so no tree, history or selection carries
// over from one test to the next.
class NavCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theModelReadsOneLevelAheadOfOpenNodes();
    void clickingANodeSelectsItsFolderAndScansIt();
    void previousAndNextWalkTheHistoryAndAutoScanCanBeOff();
    void enterInTheAddressBarMovesTheTree();
    void expandAllAtThisPCAnsweredCancelDoesNothing();
    void folderCommandsOfTheTreeMenuNeedAFolder();
};

void NavCommandsTest::theModelReadsOneLevelAheadOfOpenNodes() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    // Selecting "a" makes it the view's current index, and the checks below start from that node.
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    auto* view = harness.find<QTreeView>("TreeView1");
    const QAbstractItemModel& model = *view->model();
    QVERIFY(view->uniformRowHeights());
    QCOMPARE(view->toolTip(), QStringLiteral("Click to select folder"));

    const QModelIndex a = view->currentIndex();
    QCOMPARE(a.data().toString(), QStringLiteral("a"));
    // Only folders are nodes, so the two rows are b and B2.
    QCOMPARE(model.rowCount(a), 2);
    const QModelIndex b = childNamed(model, a, QStringLiteral("b"));
    QVERIFY(b.isValid());
    // Selected, "a" has its sub-folders; theirs are read once it opens.
    QCOMPARE(model.rowCount(b), 0);
    view->expand(a);
    // Opening "a" reads one level ahead. b now holds c, while c's own level is still unread.
    QCOMPARE(model.rowCount(b), 1);
    QCOMPARE(model.rowCount(childNamed(model, b, QStringLiteral("c"))), 0);
    view->expand(b);
    // Opening b reads c's level, but c has no sub-folder (z.txt is a file), so the count stays 0.
    QCOMPARE(model.rowCount(childNamed(model, b, QStringLiteral("c"))), 0);
    QVERIFY(view->isExpanded(b));

    // Closing "a" drops what lies two levels below it.
    view->collapse(a);
    QCOMPARE(model.rowCount(b), 0);
    QVERIFY(!view->isExpanded(b));
    // The folder is added while "a" is closed, so the count of 2 (c and new) proves that reopening
    // "a" reads b's level from disk again rather than reusing earlier rows.
    tree.addDir(QStringLiteral("a/b/new"));
    view->expand(a);
    QCOMPARE(model.rowCount(b), 2);

    // F2 reads the selected folder again.
    tree.addDir(QStringLiteral("a/later"));
    view->setFocus();
    // F2 goes to the tree view, so the view needs focus first.
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(childNamed(model, view->currentIndex(), QStringLiteral("later")).isValid());
    // The count of 2 includes the scan that F2 started. Expanding and collapsing the tree must not
    // have added any scans.
    QCOMPARE(harness.logCount("Scan=*.*"), 2);
}

void NavCommandsTest::clickingANodeSelectsItsFolderAndScansIt() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    // The automatic scan lists the folder alone.
    QCOMPARE(listedNames(harness), QStringList({"x.txt"}));

    auto* view = harness.find<QTreeView>("TreeView1");
    const QModelIndex b = childNamed(*view->model(), view->currentIndex(), QStringLiteral("b"));
    view->scrollTo(b);
    // scrollTo runs first so that b's visual rectangle lies inside the viewport and the click at
    // its centre lands on b.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(b).center());
    // The selected folder is stored with a trailing slash, and the address box shows the same
    // text.
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "a/b/");
    QCOMPARE(harness.find<QComboBox>("ComboBox3")->currentText().toStdString(),
             tree.root() + "a/b/");
    QCOMPARE(listedNames(harness), QStringList({"y.txt"}));
    QCOMPARE(harness.window().state().skipSubDirs, false);
    // The address list holds both folders, the newest on top.
    const auto* address = harness.find<QComboBox>("ComboBox3");
    QCOMPARE(address->itemText(0).toStdString(), tree.root() + "a/b/");
    QCOMPARE(address->itemText(1).toStdString(), tree.root() + "a/");
}

void NavCommandsTest::previousAndNextWalkTheHistoryAndAutoScanCanBeOff() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    // Three moves leave a history of a, a/b and a/b/c, with a/b/c current.
    for (const char* dir : {"a", "a/b", "a/b/c"})
        QVERIFY(harness.window().changeTreeDirectory(tree.root() + dir));
    const auto selected = [&] { return harness.window().state().selectedDir; };

    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        // Starting from a/b/c, this button steps back to a/b and then a, and after the oldest
        // entry it wraps to the newest, a/b/c.
        harness.click("SpeedButton31");
        // mid() strips the fixture root so the result is the path relative to the tree.
        visited << QString::fromStdString(selected()).mid(tree.root().size());
    }
    QCOMPARE(visited, QStringList({"a/b/", "a/", "a/b/c/"}));
    visited.clear();
    for (int i = 0; i < 3; ++i) {
        // From a/b/c, this button wraps forward to the oldest entry, a, and then walks through a/b
        // back to a/b/c.
        harness.click("SpeedButton37");
        visited << QString::fromStdString(selected()).mid(tree.root().size());
    }
    QCOMPARE(visited, QStringList({"a/", "a/b/", "a/b/c/"}));

    // Pressed, "Toggle AutoScan" turns AutoScan off: a move no longer scans.
    harness.click("SpeedButton9");
    QVERIFY(harness.find<QAbstractButton>("SpeedButton9")->isChecked());
    QVERIFY(!harness.window().state().autoScan);
    // The move to a/b is made, but with AutoScan off the list still holds z.txt from the last
    // scan, which was of a/b/c.
    harness.click("SpeedButton30");
    QCOMPARE(selected(), tree.root() + "a/b/");
    QCOMPARE(listedNames(harness), QStringList({"z.txt"}));

    harness.click("SpeedButton32");
    // The selection goes to the root of the volume that holds the fixture, as reported by the
    // harness's file system.
    QCOMPARE(selected(), harness.fileSystem().volumeRoot(tree.root()));
}

void NavCommandsTest::enterInTheAddressBarMovesTheTree() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    auto* address = harness.find<QComboBox>("ComboBox3");
    address->setFocus();
    // Selecting the whole line makes the typed text replace it instead of being appended to it.
    address->lineEdit()->selectAll();
    // Relative to the folder selected.
    QTest::keyClicks(address, "b/c");
    QTest::keyClick(address, Qt::Key_Return);
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "a/b/c/");
    QCOMPARE(harness.find<QTreeView>("TreeView1")->currentIndex().data().toString(),
             QStringLiteral("c"));

    // A folder that is not there changes nothing.
    address->lineEdit()->selectAll();
    QTest::keyClicks(address, tree.path("missing"));
    QTest::keyClick(address, Qt::Key_Return);
    // The selection stays at a/b/c, and the message names the full path that was typed.
    QCOMPARE(harness.window().state().selectedDir, tree.root() + "a/b/c/");
    QCOMPARE(harness.window().answeredMessages().last(),
             "Drive or Directory not found: " + tree.path("missing"));
}

void NavCommandsTest::expandAllAtThisPCAnsweredCancelDoesNothing() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    // "This PC" is the node above the drives, which is where Expand all asks before it starts.
    QVERIFY(harness.window().changeTreeDirectory("This PC"));
    const QAbstractItemModel& model = *harness.find<QTreeView>("TreeView1")->model();
    // Taken before the command, so any load caused by Expand all would change this count.
    const int nodes = nodeCount(model);
    // Queues Cancel as the reply to the next question, so the warning is answered without a dialog
    // staying open.
    harness.window().setNextAnswers({Answer::Cancel});
    harness.find<QAction>("Expandall1")->trigger();
    QCOMPARE(harness.window().answeredMessages(),
             QStringList({"Expanding all drives and folders may take VERY long!"}));
    QCOMPARE(nodeCount(model), nodes);

    // On a folder it asks nothing and opens everything below it.
    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    harness.find<QAction>("Expandall1")->trigger();
    // Still only the earlier message, so no question was asked for a folder.
    QCOMPARE(harness.window().answeredMessages().size(), 1);
    auto* view = harness.find<QTreeView>("TreeView1");
    const QModelIndex b = childNamed(model, view->currentIndex(), QStringLiteral("b"));
    QVERIFY(view->isExpanded(b));
    // c has become a node under b, which the lazy model reads only when b is opened.
    QVERIFY(childNamed(model, b, QStringLiteral("c")).isValid());
    harness.find<QAction>("Collapseall1")->trigger();
    QVERIFY(!view->isExpanded(view->currentIndex()));
    // Collapse all closes "a" as well, and b's level is dropped again, as when "a" was collapsed
    // by hand.
    QCOMPARE(model.rowCount(b), 0);
}

void NavCommandsTest::folderCommandsOfTheTreeMenuNeedAFolder() {
    FixtureTree tree;
    addNavTree(tree);
    WindowHarness harness(tree.root());
    auto* menu = harness.find<QMenu>("PopupMenu1");
    QStringList captions;
    // Separators have no caption and are left out of the comparison.
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            captions << action->text();
    }
    QCOMPARE(captions, QStringList({"Scan", "Scan to File", "Refresh", "Expand all", "Collapse all",
                                    "Create directory", "Rename directory", "Delete directory",
                                    "Directory to clipboard", "Bookmark directory", "Add to List",
                                    "Add to Skip", "Directory info...", "Drive info..."}));
    // A folder command another subsystem adds follows the same rule.
    auto* joined = new QAction(QStringLiteral("Directory info..."), menu);
    // The property alone marks the action. It is added after the window is built and still has to
    // follow the folder rule.
    joined->setProperty("needsFolder", true);
    menu->addAction(joined);
    auto* copy = harness.find<QAction>("CopyDirectory2");

    QVERIFY(harness.window().changeTreeDirectory("This PC"));
    // Emitting aboutToShow runs the menu's enabling step without opening the menu.
    emit menu->aboutToShow();
    QVERIFY(!copy->isEnabled());
    QVERIFY(!joined->isEnabled());
    // Refresh is not a folder command, so it stays enabled at "This PC".
    QVERIFY(harness.find<QAction>("Refresh1")->isEnabled());

    QVERIFY(harness.window().changeTreeDirectory(tree.root() + "a"));
    emit menu->aboutToShow();
    QVERIFY(copy->isEnabled());
    QVERIFY(joined->isEnabled());
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), tree.root() + "a/");
    // The folder is copied with its trailing slash, and the same text appears in the status bar.
    QCOMPARE(harness.statusText().toStdString(), tree.root() + "a/");

    // The lists' and the bookmarks' folder commands in this menu follow the same rule.
    harness.find<QAction>("AddtoIncludelist1")->trigger();
    QCOMPARE(harness.window().state().includeList.back().text, tree.root() + "a/");
    // Adding to the include list also changes the caption of the left panel's second tab to
    // ">List".
    QCOMPARE(harness.find<QTabWidget>("LeftPanel")->tabText(1), QStringLiteral(">List"));
    QVERIFY(harness.window().changeTreeDirectory("This PC"));
    emit menu->aboutToShow();
    QVERIFY(!harness.find<QAction>("AddtoExcludelist1")->isEnabled());
    QVERIFY(!harness.find<QAction>("Bookmarkdirectory1")->isEnabled());
}

// Runs every private slot through QTest. The result is 0 when all pass and non-zero otherwise.
int runNavCommandsTests(int argc, char** argv) {
    NavCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "NavCommandsTest.moc"
