// The item list's commands, the command table's enabling and the window's keys, on the real
// window over a real folder.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "UiTestSupport.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemListCommands.h"
#include "platform/ProgramStart.h"
#include "ui/MainWindow.h"

namespace kestrix::ui::test {

namespace {

// Lists every file of the fixture folder by typing the argument * and clicking SpeedButton21.
void scanAll(WindowHarness& harness) {
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

// Triggers the named action directly, as a menu click would, without opening its menu.
void trigger(WindowHarness& harness, const char* name) {
    harness.find<QAction>(name)->trigger();
}

// A program that writes its first argument to `out` beside it.
QString recordingProgram(const FixtureTree& tree, const QString& name) {
    const QString program = tree.path(name);
    QFile file(program);
    // Failing to write the script is fatal, because the Open checks can only read what it records.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the recording program");
    // The script writes to out.tmp and then renames it to out. A reader that finds out therefore
    // finds it complete, never half written.
    file.write(
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/out.tmp\"\n"
        "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out\"\n");
    // Setting the owner's execute bit lets the shell start the script by its path.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return program;
}

// What the started program wrote, once it has: it runs on its own.
QByteArray awaitOutput(const QString& path) {
    QFile file(path);
    // Polls for up to 5,000 ms while the event loop runs, since the program runs on its own. On a
    // timeout or a failed open it returns a marker text, so the comparison that follows fails and
    // shows what was expected.
    if (!QTest::qWaitFor([&] { return file.exists(); }, 5000))
        return "(nothing written)";
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing written)");
}

}  // namespace

// Every slot drives the real MainWindow over its own FixtureTree. Actions are found by object name
// and triggered, or keys are sent to the focused widget, and results are read back from the list,
// the clipboard, the status text and the log.
class ItemCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void enablingFollowsTheNumberOfSelectedLines();
    void namesAndPathsGoToTheClipboard();
    void theClipboardBufferLimitTruncatesTheList();
    void movedEntriesKeepTheirPlaceUntilSort();
    void selectionCommands();
    void clearResetsTheStatistics();
    void gotoMovesTheTreeToTheEntrysFolder();
    void openAndOpenWithStartAProgramOnThePath();
    void copyGoesByTheFocusedControl();
    void functionKeysAndShiftLetters();
    void layoutRules();
    void everyKeyHasOneOwner();
};

// The Items menu and the context menu, evaluated as they open, for none, one and three lines.
void ItemCommandsTest::enablingFollowsTheNumberOfSelectedLines() {
    FixtureTree tree;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        tree.addFile(QString::fromLatin1(name));
    WindowHarness harness(tree.root());
    scanAll(harness);

    // Those shut with nothing selected; of them, those shut again with several.
    const QStringList shutForNone{"Goto2",
                                  "Bookmark2",
                                  "Open2",
                                  "Openwith2",
                                  "moveentryUp1",
                                  "moveentryDown1",
                                  "Copyto2",
                                  "Moveto2",
                                  "Rename2",
                                  "Attrib2",
                                  "Empty1",
                                  "Join2",
                                  "Delete2",
                                  "Purge2",
                                  "CRC322",
                                  "MD52",
                                  "Excludefromitemlist2",
                                  "AddfiletoFilelist3",
                                  "copyFilename2",
                                  "copyPath2",
                                  "Invertselection1"};
    // With several lines selected, only these commands that act on a single line stay shut. The
    // others from shutForNone open again.
    const QStringList shutForSeveral{"Goto2",        "Open2",          "Openwith2",
                                     "moveentryUp1", "moveentryDown1", "Bookmark2"};
    // These stay enabled whatever is selected, including nothing.
    const QStringList neverShut{"Find1", "SelectAll2", "SelectNone2", "Sort2", "Clear1"};
    struct Case {
        QStringList selected;
        QStringList shut;
    };
    // Three cases: nothing selected, one line (the empty list means everything is enabled), and
    // all three lines.
    const Case cases[] = {
        {{}, shutForNone}, {{"b.txt"}, {}}, {{"a.txt", "b.txt", "c.txt"}, shutForSeveral}};
    auto* menu = harness.find<QMenu>("Items1");
    for (const Case& c : cases) {
        selectNames(harness, c.selected);
        // Enabling is worked out as the menu opens, so aboutToShow is emitted after each new
        // selection.
        emit menu->aboutToShow();
        // Every entry checked must also belong to the Items menu, and QVERIFY2 names the one that
        // does not.
        for (const QString& name : shutForNone + neverShut) {
            QCOMPARE(harness.find<QAction>(qPrintable(name))->isEnabled(), !c.shut.contains(name));
            QVERIFY2(menu->actions().contains(harness.find<QAction>(qPrintable(name))),
                     qPrintable(name));
        }
    }
    // The context menu repeats them (three lines are selected), each entry showing its key
    // without taking it.
    auto* popup = harness.find<QMenu>("PopupMenu3");
    emit popup->aboutToShow();
    // After the loop the last case's three lines are still selected. The one-line entries are
    // therefore off and the rest on.
    const std::pair<const char*, bool> repeats[] = {{"Goto3", false},
                                                    {"Open3", false},
                                                    {"moveentryUp2", false},
                                                    {"CopyPath3", true},
                                                    {"Excludefromitemlist3", true},
                                                    {"Clear3", true}};
    for (const auto& [name, enabled] : repeats) {
        auto* entry = harness.find<QAction>(name);
        QVERIFY2(popup->actions().contains(entry), name);
        QCOMPARE(entry->isEnabled(), enabled);
    }
    QCOMPARE(harness.find<QAction>("CopyPath3")->shortcut(), QKeySequence("Ctrl+Shift+P"));
    // With Qt::WidgetShortcut the key is shown beside the entry but is not taken window-wide,
    // whereas Find1 keeps a window shortcut.
    QCOMPARE(harness.find<QAction>("CopyPath3")->shortcutContext(), Qt::WidgetShortcut);
    QVERIFY(popup->actions().contains(harness.find<QAction>("Find1")));
    QCOMPARE(harness.find<QAction>("Find1")->shortcutContext(), Qt::WindowShortcut);

    // Captions and keys of the list's own commands.
    const std::pair<const char*, const char*> entries[] = {
        {"Goto2", "Goto..."},
        {"Open2", "Open"},
        {"Openwith2", "Open with..."},
        {"SelectAll2", "Select All"},
        {"Invertselection1", "Invert selection"},
        {"moveentryDown1", "move entry Down"},
        {"Clear1", "Clear"},
        {"Excludefromitemlist2", "Remove from item list"},
        {"copyFilename2", "Filename to clipboard"},
        {"Resetwindowsize1", "Reset windowsize"}};
    for (const auto& [name, caption] : entries)
        QCOMPARE(harness.find<QAction>(name)->text(), QString::fromLatin1(caption));
    QCOMPARE(harness.find<QAction>("moveentryUp1")->shortcut(), QKeySequence("Alt+U"));
    QCOMPARE(harness.find<QAction>("Sort2")->shortcut(), QKeySequence("Ctrl+S"));
}

void ItemCommandsTest::namesAndPathsGoToTheClipboard() {
    FixtureTree tree;
    for (const char* name : {"a.txt", "b -x | 'q'.txt"})
        tree.addFile(QString::fromLatin1(name));
    WindowHarness harness(tree.root());
    scanAll(harness);
    QClipboard* clipboard = QGuiApplication::clipboard();

    // One line selected, another focused.
    clipboard->setText("before");
    selectNames(harness, {"b -x | 'q'.txt"});
    harness.window().items().setFocused(0);
    trigger(harness, "copyPath2");
    QCOMPARE(harness.statusText(), QStringLiteral("Nothing selected for Copy"));
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    // After the line is selected again, its full path is copied with CR LF after it.
    selectNames(harness, {"b -x | 'q'.txt"});
    trigger(harness, "copyPath2");
    QCOMPARE(clipboard->text(), tree.path("b -x | 'q'.txt") + "\r\n");
    selectNames(harness, {"a.txt", "b -x | 'q'.txt"});
    trigger(harness, "copyFilename2");
    // Names are copied in list order, each ending in CR LF, and no question is asked.
    QCOMPARE(clipboard->text(), QStringLiteral("a.txt\r\nb -x | 'q'.txt\r\n"));
    QVERIFY(harness.window().answeredMessages().isEmpty());
}

// Lines enough to pass the 1,048,576 characters: the first fit, the rest are counted.
void ItemCommandsTest::theClipboardBufferLimitTruncatesTheList() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    ItemList& items = harness.window().items();
    // Worked example: the folder is 92 characters and each name 6 digits (100000 up to 111999).
    // Each copied line is 92 + 6 + 2 = 100 characters, so 12,000 lines make 1,200,000, past the
    // limit.
    const std::string folder = "/" + std::string(90, 'f') + "/";
    constexpr std::size_t Lines = 12000;
    for (std::size_t i = 0; i < Lines; ++i) {
        const std::string name = std::to_string(100000 + i);
        items.add(formatItemEntry({":", "", folder, name, "1", "2024-01-01 00:00"},
                                  harness.window().state().sortOutput));
    }
    items.selectAll(true);
    const std::size_t entry = folder.size() + 6 + 2;  // path, CR LF
    // Room is kept for the truncation line, and what remains is divided into whole 100-character
    // lines.
    const std::size_t fitting = (ClipboardCapacity - ClipboardTruncationLine.size()) / entry;

    trigger(harness, "copyPath2");
    const QString text = QGuiApplication::clipboard()->text();
    // The one message counts the lines left out, Lines - fitting.
    QCOMPARE(
        harness.window().answeredMessages(),
        QStringList{"Last " + QString::number(Lines - fitting) + " items not copied to clipboard"});
    QVERIFY(text.endsWith(
        QString::fromLatin1(ClipboardTruncationLine.data(), ClipboardTruncationLine.size())));
    // The text holds exactly the fitting lines followed by the truncation line, and it never
    // exceeds the capacity.
    QCOMPARE(static_cast<std::size_t>(text.size()),
             fitting * entry + ClipboardTruncationLine.size());
    QVERIFY(text.size() <= static_cast<qsizetype>(ClipboardCapacity));
}

void ItemCommandsTest::movedEntriesKeepTheirPlaceUntilSort() {
    FixtureTree tree;
    for (const char* name : {"a", "b", "c"})
        tree.addFile(QString::fromLatin1(name));
    WindowHarness harness(tree.root());
    scanAll(harness);
    QCOMPARE(listedNames(harness), QStringList({"a", "b", "c"}));

    selectNames(harness, {"c"});
    // Two moves take c from the bottom to the top.
    trigger(harness, "moveentryUp1");
    trigger(harness, "moveentryUp1");
    QCOMPARE(listedNames(harness), QStringList({"c", "a", "b"}));
    trigger(harness, "moveentryUp1");  // at the top already
    QCOMPARE(listedNames(harness), QStringList({"c", "a", "b"}));
    // The moved line stays selected at its new place.
    QVERIFY(harness.window().items().isSelected(0));

    selectNames(harness, {"a"});
    trigger(harness, "moveentryDown1");
    QCOMPARE(listedNames(harness), QStringList({"c", "b", "a"}));
    trigger(harness, "moveentryDown1");  // the last line stays
    QCOMPARE(listedNames(harness), QStringList({"c", "b", "a"}));

    // Sort puts the lines back in name order, undoing the manual moves.
    trigger(harness, "Sort2");
    QCOMPARE(listedNames(harness), QStringList({"a", "b", "c"}));
}

void ItemCommandsTest::selectionCommands() {
    FixtureTree tree;
    for (const char* name : {"a", "b", "c"})
        tree.addFile(QString::fromLatin1(name));
    WindowHarness harness(tree.root());
    scanAll(harness);
    ItemList& items = harness.window().items();

    // Ctrl+A in the address bar selects its text, not the list's lines; Select All needs the
    // list focused.
    QLineEdit* address = harness.find<QComboBox>("ComboBox3")->lineEdit();
    address->setFocus();
    QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A in the address bar left the list's selection at zero. Select All did the same while
    // the bar had focus.
    QCOMPARE(items.selectedCount(), 0u);
    trigger(harness, "SelectAll2");
    QCOMPARE(items.selectedCount(), 0u);
    auto* list = harness.find<QWidget>("ListBox1");
    list->setFocus();
    trigger(harness, "SelectAll2");
    // Once the list has focus, Select All selects all three lines.
    QCOMPARE(items.selectedCount(), 3u);

    trigger(harness, "SelectNone2");
    QCOMPARE(items.selectedCount(), 0u);
    selectNames(harness, {"b"});
    // Inverting a selection of b selects a and c.
    trigger(harness, "Invertselection1");
    QVERIFY(items.isSelected(0) && !items.isSelected(1) && items.isSelected(2));

    // Removing lines from the item list leaves the files themselves on disk.
    trigger(harness, "Excludefromitemlist2");
    QCOMPARE(listedNames(harness), QStringList({"b"}));
    QVERIFY(QFile::exists(tree.path("a")));
}

void ItemCommandsTest::clearResetsTheStatistics() {
    FixtureTree tree;
    tree.addFile("a", 10);
    WindowHarness harness(tree.root());
    scanAll(harness);
    ItemStatistics& stats = harness.window().state().stats;
    // The statistics are set by hand to non-default values, so the reset can be seen.
    stats.totalFiles = 1;
    stats.totalSize = stats.smallestSize = stats.largestSize = 10;
    stats.smallestName = stats.largestName = tree.root() + "a";
    trigger(harness, "Clear1");
    QCOMPARE(harness.window().items().size(), 0u);
    QCOMPARE(stats.totalFiles, 0.0);
    QCOMPARE(stats.totalSize, 0.0);
    // Clear restores the starting values: a smallest size above any real file, a largest of -1,
    // and empty names.
    QCOMPARE(stats.smallestSize, 999999999999999.0);
    QCOMPARE(stats.largestSize, -1.0);
    QVERIFY(stats.smallestName.empty() && stats.largestName.empty());
    // The widest-line width is reset to the list's own width.
    QCOMPARE(harness.window().state().maxListWidth, harness.find<QWidget>("ListBox1")->width());
    QCOMPARE(harness.statusText(), QStringLiteral("Items list cleared"));
}

void ItemCommandsTest::gotoMovesTheTreeToTheEntrysFolder() {
    FixtureTree tree;
    tree.addDir("sub");
    tree.addFile("sub/f.txt");
    WindowHarness harness(tree.root());
    scanAll(harness);
    const std::string sub = tree.root() + "sub/";

    selectNames(harness, {"f.txt"});
    trigger(harness, "Goto2");
    QCOMPARE(harness.window().state().selectedDir, sub);
    // The log records this move once.
    QCOMPARE(harness.logCount(QString::fromStdString("Goto=" + sub)), 1);

    // A directory line (a scan lists none by default).
    ItemList& items = harness.window().items();
    items.clear();
    // This line lists sub itself, so Goto moves the tree to sub. The log count is 2 because it
    // adds to the earlier Goto.
    items.add(formatItemEntry({".", "", tree.root(), "sub", "0", "2024-01-01 00:00"},
                              harness.window().state().sortOutput));
    selectNames(harness, {"sub"});
    trigger(harness, "Goto2");
    QCOMPARE(harness.window().state().selectedDir, sub);
    QCOMPARE(harness.logCount(QString::fromStdString("Goto=" + sub)), 2);
}

// Open hands the path to xdg-open (here one of the test's own, first in PATH) as a file URL;
// Open with... the chosen program, with the path as its one argument.
void ItemCommandsTest::openAndOpenWithStartAProgramOnThePath() {
    FixtureTree tree;
    tree.addDir("bin");
    tree.addFile("a 'b' | c.txt");
    recordingProgram(tree, "bin/xdg-open");
    const QByteArray path = qgetenv("PATH");
    // PATH gets the fixture's bin folder first, so the recording xdg-open is found before the
    // system's. PATH is put back after the Open checks.
    qputenv("PATH", QFile::encodeName(tree.path("bin")) + ":" + path);
    WindowHarness harness(tree.root());
    scanAll(harness);
    selectNames(harness, {"a 'b' | c.txt"});
    const std::string file = tree.root() + "a 'b' | c.txt";

    trigger(harness, "Open2");
    // xdg-open receives the path as a file URL.
    QCOMPARE(awaitOutput(tree.path("bin/out")), QByteArray::fromStdString(fileUrl(file)));
    QCOMPARE(harness.logCount(QString::fromStdString("Open_File=" + file)), 1);
    // A double-click on the line opens it too.
    QFile::remove(tree.path("bin/out"));
    auto* list = qobject_cast<QAbstractItemView*>(harness.find<QWidget>("ListBox1"));
    const QPoint line = list->visualRect(list->model()->index(0, 0)).center();
    // As the platform sends it: a click, then the second press as a double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    QCOMPARE(awaitOutput(tree.path("bin/out")), QByteArray::fromStdString(fileUrl(file)));
    QCOMPARE(harness.logCount(QString::fromStdString("Open_File=" + file)), 2);
    // PATH is restored before Open with, which starts its program by full path.
    qputenv("PATH", path);

    tree.addDir("tools");
    const QString program = recordingProgram(tree, "tools/show");
    // The dialog handler picks the recording program, which writes its output beside itself in
    // tools/.
    harness.dialogs().answer("OpenWithDialog",
                             [&](QDialog& dialog) { chooseFile(dialog, program); });
    trigger(harness, "Openwith2");
    // Open with passes the plain path, not a URL, as the program's one argument.
    QCOMPARE(awaitOutput(tree.path("tools/out")), QByteArray::fromStdString(file));
    QCOMPARE(
        harness.logCount(QString::fromStdString("Open_File=\"" + file + "\" Program=") + program),
        1);
    // The chosen program's folder is remembered for the next Open with.
    QCOMPARE(harness.window().state().openWithDir, tree.root() + "tools/");
}

// Edit > Copy and Items > Copy share Ctrl+C without Qt finding it ambiguous: in the scan box it
// copies the box's text, in the item list it starts the Copy batch.
void ItemCommandsTest::copyGoesByTheFocusedControl() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    scanAll(harness);
    selectNames(harness, {"a.txt"});

    QLineEdit* scanBox = harness.find<QComboBox>("ComboBox1")->lineEdit();
    scanBox->setFocus();
    // With no text selected in the scan box, Copy copies the box's whole text, the * typed by
    // scanAll, and opens no dialog.
    scanBox->deselect();
    trigger(harness, "Copy3");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("*"));
    QVERIFY(harness.dialogs().shown().isEmpty());

    // Cut takes the selected text out of the address bar; Paste puts it back.
    QLineEdit* address = harness.find<QComboBox>("ComboBox3")->lineEdit();
    address->setFocus();
    address->setText("/abc/");
    // Worked example: in "/abc/", setSelection(1, 3) covers "abc", so Cut leaves "//". With the
    // cursor at 1, Paste puts "abc" back between the slashes.
    address->setSelection(1, 3);
    trigger(harness, "Cut1");
    QCOMPARE(address->text(), QStringLiteral("//"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    address->setCursorPosition(1);
    trigger(harness, "Paste2");
    QCOMPARE(address->text(), QStringLiteral("/abc/"));

    // The Copy batch's TForm8 dialog is rejected as soon as it appears.
    harness.dialogs().answer("TForm8", [](QDialog& dialog) { dialog.reject(); });
    auto* list = harness.find<QWidget>("ListBox1");
    list->setFocus();
    // Ctrl+C with the list focused opens the batch dialog.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(harness.dialogs().shown(), QStringList{"TForm8"});
    harness.window().activateWindow();
    // Activation is asynchronous, so QTRY_COMPARE waits until the window is active again before
    // going on.
    QTRY_COMPARE(QApplication::activeWindow(), &harness.window());
    selectNames(harness, {"a.txt"});  // the tree went back to its folder, which was scanned
    list->setFocus();
    // Copy3 with the list focused also opens the batch dialog, a second time.
    trigger(harness, "Copy3");
    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm8", "TForm8"}));
}

void ItemCommandsTest::functionKeysAndShiftLetters() {
    FixtureTree tree;
    tree.addFile("a.txt");
    tree.addFile("b.log");
    WindowHarness harness(tree.root());
    auto* list = harness.find<QWidget>("ListBox1");
    // The pattern is only typed here; nothing is scanned until F4.
    harness.typeArgument("*.txt");

    list->setFocus();
    QTest::keyClick(list, Qt::Key_F4, Qt::ControlModifier);  // a menu's key, not the window's
    // No scan has happened yet.
    QCOMPARE(harness.logCount("Scan=*.txt"), 0);
    QTest::keyClick(list, Qt::Key_F4);
    // F4 scans with the typed pattern, so only a.txt is listed.
    QCOMPARE(harness.logCount("Scan=*.txt"), 1);
    QCOMPARE(listedNames(harness), QStringList{"a.txt"});

    // The status is set to a known text, so the F10 message can be seen replacing it.
    harness.window().setStatus("before");
    QTest::keyClick(list, Qt::Key_F10);
    QCOMPARE(harness.statusText(), QStringLiteral("Key has no function"));
    const QStringList logged = harness.logMessages();
    // Shift+Ctrl+F10 writes nothing to the log, because the messages before and after match.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(harness.logMessages(), logged);

    // F1 with one modifier is a menu's key; alone it opens the help's contents.
    const auto helpShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("HelpWindow") && window->isVisible())
                return true;
        }
        return false;
    };
    QTest::keyClick(list, Qt::Key_F1, Qt::AltModifier);
    QVERIFY(!helpShown());
    QTest::keyClick(list, Qt::Key_F1);
    QVERIFY(helpShown());
    // The help window is closed so later keys reach the main window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("HelpWindow"))
            window->close();
    }

    auto* left = harness.find<QTabWidget>("LeftPanel");
    // Shift+letters in the list choose the left panel's page: L gives 1 and X gives 2. Adding Ctrl
    // to Shift+T changes nothing.
    QTest::keyClick(list, Qt::Key_L, Qt::ShiftModifier);
    QCOMPARE(left->currentIndex(), 1);
    QTest::keyClick(list, Qt::Key_X, Qt::ShiftModifier);
    QCOMPARE(left->currentIndex(), 2);
    QTest::keyClick(list, Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(left->currentIndex(), 2);
    // In the scan box the letter is typed.
    QLineEdit* scanBox = harness.find<QComboBox>("ComboBox1")->lineEdit();
    scanBox->setFocus();
    QTest::keyClick(scanBox, 'T', Qt::ShiftModifier);
    QCOMPARE(left->currentIndex(), 2);
    QVERIFY(scanBox->text().endsWith('T'));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_T, Qt::ShiftModifier);
    // Back in the list, Shift+T chooses page 0.
    QCOMPARE(left->currentIndex(), 0);
}

void ItemCommandsTest::layoutRules() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    MainWindow& window = harness.window();
    window.resize(1000, 700);
    auto* splitter = harness.find<QSplitter>("Splitter1");
    // The short wait lets the resize and layout take effect before the splitter is measured.
    QTest::qWait(10);

    // The splitter stops with the right panel's smallest width and 16 pixels to spare; a list
    // narrower than its widest line scrolls that far.
    window.state().maxListWidth = 5000;
    // LogAll1 turns on full logging, so the splitter message is written.
    harness.find<QAction>("LogAll1")->trigger();
    // setSizes does not emit splitterMoved, so the signal is emitted by hand to run the window's
    // handler.
    splitter->setSizes({900, splitter->width() - 900});
    emit splitter->splitterMoved(900, 1);
    QVERIFY(splitter->sizes().at(1) >= 362 + 16 - splitter->handleWidth());
    // The window's minimum width is the left pane's width plus 362 and 16.
    QCOMPARE(window.minimumWidth(), splitter->sizes().at(0) + 362 + 16);
    QCOMPARE(harness.logCount("SplitterMoved max.width set to: 5008"), 1);

    trigger(harness, "Resetwindowsize1");
    // Reset windowsize sets fixed values for the window size, the splitter's left pane, and the
    // TForm8 size kept in the state.
    QCOMPARE(window.size(), QSize(734, 560));
    QCOMPARE(splitter->sizes().at(0), 210);
    QCOMPARE(window.state().form8Width, 582);
    QCOMPARE(window.state().form8Height, 484);

    // The mouse entering the item list takes the focus from the tree.
    auto* treeView = harness.find<QWidget>("TreeView1");
    auto* list = harness.find<QWidget>("ListBox1");
    treeView->setFocus();
    // A synthetic Enter event stands for the mouse entering the list.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(list, &enter);
    QVERIFY(list->hasFocus());

    // A left tab chosen by the user: with the "Items" page showing, the item list takes the
    // focus; with the "Log" page, the new tab's list does.
    auto* left = harness.find<QTabWidget>("LeftPanel");
    treeView->setFocus();
    // tabBarClicked is emitted as a user's click would emit it, which is the path the window's
    // handler listens on.
    emit left->tabBarClicked(1);
    QCOMPARE(left->currentIndex(), 1);
    QVERIFY(list->hasFocus());
    auto* pages = harness.find<QTabWidget>("ListPages");
    pages->setCurrentIndex(2);
    emit left->tabBarClicked(2);
    QVERIFY(harness.find<QWidget>("CheckListBox1")->hasFocus());
    window.setStatus("before");
    // A click on the first tab of the list pages clears the status text.
    emit pages->tabBarClicked(0);
    QCOMPARE(harness.statusText(), QString());
}

// Qt gives a key with two owners to neither: no two window-wide shortcuts, and no menu bar
// mnemonic, may share a key.
void ItemCommandsTest::everyKeyHasOneOwner() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    // The map is keyed by key sequence and gathers every owner of each key.
    QMap<QKeySequence, QStringList> owners;
    for (QAction* menu : harness.window().menuBar()->actions()) {
        // QKeySequence::mnemonic reads the Alt+letter from the & in a menu title.
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        if (!mnemonic.isEmpty())
            owners[mnemonic] << menu->text();
    }
    for (QAction* action : harness.window().findChildren<QAction*>()) {
        // Widget shortcuts act only where their widget has focus, and actions attached to no
        // widget or menu are never reached by a key. Neither kind can clash, so both are skipped.
        if (action->shortcut().isEmpty() || action->shortcutContext() == Qt::WidgetShortcut ||
            action->associatedObjects().isEmpty())
            continue;
        owners[action->shortcut()] << action->objectName();
    }
    // Each key must have exactly one owner. The failure message shows the key followed by all its
    // owners.
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key().toString() + QStringLiteral(": ") +
                                                    it.value().join(QStringLiteral(", "))));
}

// Runs every slot of ItemCommandsTest. QTest::qExec returns 0 only when all of them passed.
int runItemCommandsTests(int argc, char** argv) {
    ItemCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "ItemCommandsTest.moc"
