// Find in the item list and in the log (Ctrl+F, the Items menu, the log's context menu), and the
// log's commands "Delete selected", "Clear log" and "Save log".
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabWidget>

#include "UiTestSupport.h"

namespace kestrix::ui::test {

namespace {

// a.txt, b.doc, sub/c.txt, sub/d.txt
void addSmallTree(FixtureTree& tree) {
    // Three of the four names contain ".txt", which is the count the Find-in-Items test expects.
    tree.addFile("a.txt", 10);
    tree.addFile("b.doc", 20);
    tree.addDir("sub");
    tree.addFile("sub/c.txt", 30);
    tree.addFile("sub/d.txt", 40);
}

// The input box of Find answered with `text` (nothing: cancelled); its captions are kept.
struct FindBox {
    // Unset means the box is cancelled; an empty string means it is accepted with nothing typed.
    std::optional<QString> text;
    // Title and label of each box shown, appended in order, so two Finds leave four entries.
    QStringList shown;

    void answerIn(WindowHarness& harness) {
        // The lambda captures this, so the FindBox has to outlive every Find triggered afterwards;
        // a change to text applies to the next box shown.
        harness.dialogs().answer("FindInputBox", [this](QDialog& dialog) {
            auto& box = static_cast<QInputDialog&>(dialog);
            shown << box.windowTitle() << box.labelText();
            if (!text)
                return box.reject();
            box.setTextValue(*text);
            box.accept();
        });
    }
};

// The save-file dialog of "Save log" answered with `file` (nothing: cancelled).
ScriptedDialogs::Act saveLogTo(std::optional<QString> file) {
    // With no file, nothing is chosen, and the window reports the save as cancelled.
    return [file](QDialog& files) {
        if (file)
            chooseFile(files, *file);
    };
}

// The selection model gives rows in no set order, so sorting lets the result be compared with the
// ascending list from rowsContaining.
QList<int> selectedRows(QListView* view) {
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows of `view` whose text contains `text`.
QList<int> rowsContaining(QListView* view, const QString& text) {
    QList<int> rows;
    // A plain substring match on the display text, case-sensitive as QString::contains is by
    // default.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toString().contains(text))
            rows << row;
    }
    return rows;
}

void showLogTab(WindowHarness& harness) {
    // Brings ListBox2 to the front of ListPages, so Ctrl+F and Find1 search the log instead of the
    // items.
    auto* pages = harness.find<QTabWidget>("ListPages");
    pages->setCurrentWidget(harness.find<QWidget>("ListBox2"));
}

void selectRows(QListView* view, const QList<int>& rows) {
    // Clears first so the given rows replace any earlier selection.
    view->selectionModel()->clearSelection();
    for (int row : rows) {
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // Gives empty bytes when the file cannot be opened, so a missing file fails the startsWith
    // checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each slot starts its own FixtureTree and WindowHarness.
class LogCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void findInItemsSelectsTheMatchingLines();
    void findInLogSelectsTheMatchingLines();
    void logMenuHoldsItsCommands();
    void deleteSelectedRemovesJustThoseLines();
    void clearLogLeavesOneLineWithoutStamp();
    void saveLogWritesHeaderAndEndsWithItsOwnLine();
    void saveLogOverAnExistingFile_data();
    void saveLogOverAnExistingFile();
    void cancelledSaveLogWritesNothing();
};

// Find in Items selects every line that contains the text and reports the count in the status bar
// and the log; with no match it shows a message.
void LogCommandsTest::findInItemsSelectsTheMatchingLines() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    FindBox box;
    box.answerIn(harness);
    // SpeedButton21 runs a scan with the default argument, which lists all four files.
    harness.click("SpeedButton21");
    auto* list = harness.find<QListView>("ListBox1");
    QCOMPARE(harness.itemLines().size(), 4);

    box.text = ".txt";
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(box.shown, QStringList({"Find in Items", "Enter text: "}));
    QCOMPARE(selectedRows(list), rowsContaining(list, ".txt"));
    QCOMPARE(selectedRows(list).size(), 3);
    QCOMPARE(harness.statusText(), QStringLiteral("ItemsFound=3"));
    QCOMPARE(harness.logCount("ItemsFound=3"), 1);

    // Case counts; a text found nowhere leaves nothing selected and says so.
    box.text = ".TXT";
    // ".TXT" matches nothing because case counts, so the selection is cleared and one not-found
    // message is answered.
    harness.find<QAction>("Find1")->trigger();
    QVERIFY(selectedRows(list).isEmpty());
    QCOMPARE(harness.window().answeredMessages(), QStringList(".TXT - not found in Items"));
    QCOMPARE(harness.logCount("ItemsFound=0"), 1);

    // An empty or cancelled box searches nothing and counts what is selected.
    selectRows(list, {1, 2});
    for (const std::optional<QString>& nothing :
         {std::optional<QString>(""), std::optional<QString>()}) {
        box.text = nothing;
        harness.find<QAction>("Find1")->trigger();
        QCOMPARE(selectedRows(list), QList<int>({1, 2}));
        QCOMPARE(harness.statusText(), QStringLiteral("ItemsFound=2"));
    }
    // Neither the empty nor the cancelled Find adds a message, so the only one is from ".TXT".
    QCOMPARE(harness.window().answeredMessages().size(), 1);
}

void LogCommandsTest::findInLogSelectsTheMatchingLines() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    FindBox box;
    box.answerIn(harness);
    // Three scans with different arguments leave three lines containing "Scan=" in the log.
    for (const char* argument : {"*.txt", "*.doc", "a*"}) {
        harness.typeArgument(argument);
        harness.click("SpeedButton21");
    }
    showLogTab(harness);
    auto* log = harness.find<QListView>("ListBox2");

    box.text = "Scan=";
    QTest::keyClick(log, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(box.shown, QStringList({"Find in Log", "Enter text: "}));
    QCOMPARE(selectedRows(log), rowsContaining(log, "Scan="));
    QCOMPARE(selectedRows(log).size(), 3);
    QCOMPARE(harness.statusText(), QStringLiteral("LogEntriesFound=3"));
    QCOMPARE(harness.logMessages().last(), QStringLiteral("LogEntriesFound=3"));

    box.text = "no such text";
    harness.find<QAction>("Find1")->trigger();
    QCOMPARE(harness.window().answeredMessages(), QStringList("no such text - not found in Log"));
    QCOMPARE(harness.logMessages().last(), QStringLiteral("LogEntriesFound=0"));
    QVERIFY(selectedRows(log).isEmpty());
    // The item list is left as it was.
    QCOMPARE(harness.window().items().selectedCount(), std::size_t(0));
}

void LogCommandsTest::logMenuHoldsItsCommands() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    QStringList names;
    // Records objectName=text for each action in LogPopupMenu, so the order and captions of the
    // five commands are checked in one comparison.
    for (QAction* action : harness.find<QMenu>("LogPopupMenu")->actions())
        names << action->objectName() + "=" + action->text();
    QCOMPARE(names,
             QStringList({"Find1=Find", "Deleteselected1=Delete selected", "Clearlog1=Clear log",
                          "Printlog1=Print log", "Savelog1=Save log"}));
    QCOMPARE(harness.find<QListView>("ListBox2")->selectionMode(),
             QAbstractItemView::ExtendedSelection);
}

void LogCommandsTest::deleteSelectedRemovesJustThoseLines() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    ActivityLog& log = harness.window().activityLog();
    // The messages follow whatever start-up lines the log already holds, so positions are counted
    // from "zero" instead of assumed.
    for (const char* message : {"zero", "one", "two", "three", "four"})
        log.addLog(message);
    const QStringList before = harness.logMessages();
    const int zero = int(before.indexOf("zero"));
    showLogTab(harness);
    auto* view = harness.find<QListView>("ListBox2");
    // Rows are given out of order to show that deletion does not depend on selection order.
    selectRows(view, {zero + 3, zero + 1});

    harness.find<QAction>("Deleteselected1")->trigger();

    QStringList expected = before;
    // The higher index goes first so the lower one still points at "one".
    expected.removeAt(zero + 3);
    expected.removeAt(zero + 1);
    QCOMPARE(harness.logMessages(), expected);
    // Deleting leaves no selection, so the second Delete below has nothing to remove.
    QVERIFY(selectedRows(view).isEmpty());

    // Nothing selected: nothing goes.
    harness.find<QAction>("Deleteselected1")->trigger();
    QCOMPARE(harness.logMessages(), expected);
}

void LogCommandsTest::clearLogLeavesOneLineWithoutStamp() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");

    harness.find<QAction>("Clearlog1")->trigger();

    const QAbstractItemModel* model = harness.find<QListView>("ListBox2")->model();
    QCOMPARE(model->rowCount(), 1);
    const QString line = model->index(0, 0).data().toString();
    // "Log cleared at: " is 16 characters long, so a longer line has something after the prefix.
    QVERIFY2(line.startsWith("Log cleared at: ") && line.size() > 16, qPrintable(line));
}

void LogCommandsTest::saveLogWritesHeaderAndEndsWithItsOwnLine() {
    FixtureTree out;
    WindowHarness harness(out.root());
    const QString file = out.path("session.log");
    QStringList offered;
    // Records the title, proposed file and filters that the save dialog offers, then chooses file.
    harness.dialogs().answer("SaveLogDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        offered << files.windowTitle() << files.selectedFiles().value(0)
                << files.nameFilters().join(";;");
        chooseFile(files, file);
    });
    // Clearing first leaves one known line, so the saved log holds that line and then its own
    // Save_Logfile line.
    harness.find<QAction>("Clearlog1")->trigger();
    const QString cleared =
        harness.find<QListView>("ListBox2")->model()->index(0, 0).data().toString();

    harness.find<QAction>("Savelog1")->trigger();

    QCOMPARE(offered.size(), 3);
    QCOMPARE(offered.at(0), QStringLiteral("Write to filename"));
    QVERIFY2(offered.at(1).endsWith("/kestrix.log"), qPrintable(offered.at(1)));
    QCOMPARE(offered.at(2), QStringLiteral("Log files (*.log);;All files (*.*)"));
    const QByteArray bytes = fileBytes(file);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = fileLines(file);  // read without the byte-order mark
    // Four header lines, then the cleared line, then the Save_Logfile line, which is logged before
    // writing and so ends the file.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QStringLiteral(";  "));
    QVERIFY2(lines.at(1).startsWith(";  - ") &&
                 lines.at(1).endsWith(" - Copyright (c) 2026 the Kestrix developers"),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith(";  - Log written: "), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QStringLiteral(";  "));
    QCOMPARE(lines.at(4), cleared);
    // Everything after the first 24 characters of the line is the message itself.
    QCOMPARE(lines.at(5).mid(24), "Save_Logfile=" + file);
    // Two records were written: the cleared line and Save_Logfile.
    QCOMPARE(harness.logMessages().last(), QStringLiteral("LogRecords=2"));
    QCOMPARE(harness.statusText(), QStringLiteral("LogRecords=2"));
    // logName holds the path as encoded bytes, and decodeName turns it back into a string for the
    // comparison.
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(harness.window().state().logName)), file);
}

void LogCommandsTest::saveLogOverAnExistingFile_data() {
    QTest::addColumn<bool>("appendMode");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("appended");
    // In prompt mode the window asks, showing the file name, and then follows the answer; append
    // mode appends without asking.
    QTest::newRow("Prompt, Replace") << false << QList{Answer::Replace} << true << false;
    QTest::newRow("Prompt, Append") << false << QList{Answer::Append} << true << true;
    QTest::newRow("Append mode asks nothing") << true << QList<Answer>() << false << true;
}

void LogCommandsTest::saveLogOverAnExistingFile() {
    QFETCH(bool, appendMode);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, appended);
    FixtureTree out;
    const QString file = out.path("session.log");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    WindowHarness harness(out.root());
    // The two flags are always set opposite, so each row gets either asking or a silent append.
    harness.window().state().outFilePrompt = !appendMode;
    harness.window().state().outFileAppend = appendMode;
    harness.dialogs().answer("SaveLogDialog", saveLogTo(file));
    harness.window().setNextAnswers({answers.begin(), answers.end()});

    harness.find<QAction>("Savelog1")->trigger();

    // The question carries the file path as its text.
    QCOMPARE(harness.window().answeredMessages(), asked ? QStringList(file) : QStringList());
    const QByteArray bytes = fileBytes(file);
    // An appended log follows the old bytes with no prefix bytes; a replaced one starts with the
    // prefix bytes and the header.
    QCOMPARE(bytes.startsWith("old\r\n;  \r\n"), appended);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF;  \r\n"), !appended);
    // Either way the file ends with the Save_Logfile line, with the path in its encoded file-name
    // bytes.
    QVERIFY(bytes.endsWith("Save_Logfile=" + QFile::encodeName(file) + "\r\n"));
}

void LogCommandsTest::cancelledSaveLogWritesNothing() {
    FixtureTree out;
    const QString file = out.path("session.log");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    WindowHarness harness(out.root());
    // Line count taken first, to show that neither cancelled save adds a log line.
    int lines = int(harness.logMessages().size());

    // The file dialog cancelled.
    harness.dialogs().answer("SaveLogDialog", saveLogTo(std::nullopt));
    harness.find<QAction>("Savelog1")->trigger();
    QCOMPARE(harness.statusText(), QStringLiteral("Save log cancelled"));

    // Cancel in "Saving file".
    harness.dialogs().answer("SaveLogDialog", saveLogTo(file));
    harness.window().setNextAnswers({Answer::Cancel});
    harness.find<QAction>("Savelog1")->trigger();

    // Neither cancel touched the old file.
    QCOMPARE(fileBytes(file), QByteArray("old\r\n"));
    QCOMPARE(harness.logMessages().size(), lines);
}

// Runs every private slot of a fresh LogCommandsTest and returns QTest's result, which is zero
// only when all pass.
int runLogCommandsTests(int argc, char** argv) {
    LogCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "LogCommandsTest.moc"
