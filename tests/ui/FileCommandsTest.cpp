// The main window's file commands: "Save item list to file" (File "&Save", Alt+S, and the toolbar
// button) and "Scan to File", writing real files through the "Save as..." dialog's choices.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

#include <cerrno>
#include <cstring>

#include "UiTestSupport.h"

namespace kestrix::ui::test {

namespace {

// a.txt (10 bytes), b.doc (2048), sub/c.txt (1024), sub/deep/d.txt (0)
void addSmallTree(FixtureTree& tree) {
    // The *.txt scans below hit a.txt, sub/c.txt and sub/deep/d.txt, and skip b.doc.
    tree.addFile("a.txt", 10);
    tree.addFile("b.doc", 2048);
    tree.addDir("sub/deep");
    tree.addFile("sub/c.txt", 1024);
    tree.addFile("sub/deep/d.txt", 0);
}

QString fromBytes(const std::string& bytes) {
    // decodeName turns the local 8-bit path bytes into a QString, so paths can be compared with
    // the ones built from QStrings.
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The "Save as..." dialog (TForm2) answered with Save: the file, the controls changed by
// `options`, and neither volume nor date, whose texts depend on the machine and the clock.
ScriptedDialogs::Act saveAs(const QString& file, std::function<void(QDialog&)> options = {}) {
    // The lambda captures file and options by copy, so it stays valid after saveAs returns. An
    // empty options function is skipped.
    return [=](QDialog& form) {
        form.findChild<QLineEdit*>("FileNameEdit")->setText(file);
        setChecked(form, "ListVolumeCheck", false);
        setChecked(form, "ListDateCheck", false);
        if (options)
            options(form);
        // BitBtn1 is the dialog's Save button; the dialog closes only after the options have been
        // applied.
        clickButton(form, "BitBtn1");
    };
}

void cancel(QDialog& form) {
    clickButton(form, "CancelButton");
}

// SpeedButton21 starts the scan for the typed argument. The tests then rely on the list being
// filled when it returns.
void scanFor(WindowHarness& harness, const QString& argument) {
    harness.typeArgument(argument);
    harness.click("SpeedButton21");
}

// The five header lines, the one with the time masked.
QStringList headerLines(WindowHarness& harness) {
    // The third line stands for the save time in the form that masked() gives it, so the header
    // compares equal on any clock.
    const SessionState& s = harness.window().state();
    return {";  ", ";  - " + harness.window().windowTitle() + " -- " + fromBytes(s.copyright),
            ";  - File saved on: *", ";  - ", ";  "};
}

QStringList masked(QStringList lines) {
    // lines is taken by value, so the caller's list is left untouched.
    for (QString& line : lines) {
        if (line.startsWith(";  - File saved on: "))
            line = ";  - File saved on: *";
    }
    return lines;
}

const QString tabSep = QStringLiteral(" \t ");

// The data lines of a file written with the attribute first.
QStringList dataLines(const QStringList& lines) {
    QStringList data;
    for (const QString& line : lines) {
        // Data lines begin with the ":" attribute column, while header and statistics lines begin
        // with ";".
        if (line.startsWith(QLatin1Char(':')))
            data << line;
    }
    return data;
}

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void altSSavesEveryLineWithHeaderAndStatistics();
    void toolbarButtonSavesTheCsvPreset();
    void emptyListWritesHeaderAndStatisticsOnly();
    void nothingIsWrittenWhenNotSaved_data();
    void nothingIsWrittenWhenNotSaved();
    void existingFileIsReplacedAppendedOrKept_data();
    void existingFileIsReplacedAppendedOrKept();
    void theSaveAsDialogItselfIsAsked();
    void scanToFileWritesEveryHitAndNoStatistics();
    void cancelledScanToFileLeavesTheNotice();
};

void FileCommandsTest::altSSavesEveryLineWithHeaderAndStatistics() {
    FixtureTree tree;
    addSmallTree(tree);
    FixtureTree out;
    WindowHarness harness(tree.root());
    const QString file = out.path("list.txt");
    harness.dialogs().answer("TForm2", saveAs(file));
    scanFor(harness, "*.txt");
    QVERIFY(harness.find<QWidget>("ListBox1")->hasFocus());

    // Alt+S is sent to the window while ListBox1 has focus, and the save must happen as a result.
    QTest::keyClick(&harness.window(), Qt::Key_S, Qt::AltModifier);

    const QString root = fromBytes(tree.root());
    const QStringList lines = masked(fileLines(file));
    QCOMPARE(lines.mid(0, 5), headerLines(harness));
    QCOMPARE(lines.mid(5, 3), QStringList({":" + tabSep + root + "a.txt" + tabSep + "10",
                                           ":" + tabSep + root + "sub/c.txt" + tabSep + "1024",
                                           ":" + tabSep + root + "sub/deep/d.txt" + tabSep + "0"}));
    // The file holds five header lines, three hits in list order and twelve statistics lines. The
    // statistics open with a ";  " blank line, then ";  Total number 3", and end with ";  ".
    QCOMPARE(lines.size(), 5 + 3 + 12);
    QCOMPARE(lines.at(8), QStringLiteral(";  "));
    QCOMPARE(lines.at(9), QStringLiteral(";  Total number 3"));
    QCOMPARE(lines.last(), QStringLiteral(";  "));

    QCOMPARE(harness.statusText(), QStringLiteral("Saved=3"));
    QCOMPARE(harness.logCount("Saved=3"), 1);
    QCOMPARE(harness.logCount("Save " + file), 1);
    // Saving leaves the list itself unchanged.
    QCOMPARE(harness.itemLines().size(), 3);
    // With the "Tree" and "Scan" tabs showing, the scan combo takes the focus.
    QVERIFY(harness.find<QWidget>("ComboBox1")->hasFocus());
}

void FileCommandsTest::toolbarButtonSavesTheCsvPreset() {
    FixtureTree tree;
    addSmallTree(tree);
    FixtureTree out;
    WindowHarness harness(tree.root());
    const QString file = out.path("list.csv");
    // ".CSV settings": comma, quotes, titles, and neither header nor statistics.
    harness.dialogs().answer("TForm2",
                             saveAs(file, [](QDialog& form) { clickButton(form, "CheckBox10"); }));
    scanFor(harness, "a.txt");

    harness.click("SpeedButton3");

    const QString root = fromBytes(tree.root());
    QCOMPARE(fileLines(file), QStringList({R"("Attr","Path/Filename","Size")",
                                           "\":\",\"" + root + "a.txt\",\"10\""}));
    QCOMPARE(harness.statusText(), QStringLiteral("Saved=1"));
}

// The window is rooted at the empty output tree and no scan runs, so the list is empty.
void FileCommandsTest::emptyListWritesHeaderAndStatisticsOnly() {
    FixtureTree out;
    WindowHarness harness(out.root());
    const QString file = out.path("empty.txt");
    harness.dialogs().answer(
        "TForm2", saveAs(file, [](QDialog& form) { setChecked(form, "TitlesCheck", true); }));

    harness.click("SpeedButton3");

    const QStringList lines = masked(fileLines(file));
    QCOMPARE(lines.mid(0, 5), headerLines(harness));
    QCOMPARE(lines.at(5), ("Attr" + tabSep + "Path/Filename" + tabSep + "Size"));
    // That is five header lines, one title line and twelve statistics lines. The blank ";  " at
    // index 6 comes before the total at index 7.
    QCOMPARE(lines.size(), 5 + 1 + 12);
    QCOMPARE(lines.at(7), QStringLiteral(";  Total number 0"));
    QCOMPARE(harness.statusText(), QStringLiteral("Saved=0"));
}

void FileCommandsTest::nothingIsWrittenWhenNotSaved_data() {
    QTest::addColumn<bool>("dialogSaves");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("dialog cancelled") << false << "list.txt" << QStringList();
    // With the folder missing, the dialog saves but opening fails. The message becomes "Cannot
    // open: " plus the path, a newline and the ENOENT text.
    QTest::newRow("folder missing") << true << "missing/list.txt" << QStringList("Cannot open: ");
}

void FileCommandsTest::nothingIsWrittenWhenNotSaved() {
    QFETCH(bool, dialogSaves);
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    const QString path = tree.path(file);
    harness.dialogs().answer("TForm2", dialogSaves ? saveAs(path) : cancel);
    scanFor(harness, "*.txt");

    harness.click("SpeedButton3");

    QVERIFY(!QFile::exists(path));
    if (!messages.isEmpty())
        messages.first() += path + "\n" + std::strerror(ENOENT);
    QCOMPARE(harness.window().answeredMessages(), messages);
    // Both rows report the save as cancelled in the status bar and in the log.
    QCOMPARE(harness.statusText(), QStringLiteral("Save_file=cancelled"));
    QCOMPARE(harness.logCount("Save_file=cancelled"), 1);
}

// mode picks the radio "<mode>Radio", answers feeds the window's prompt, asked says whether the
// prompt appears, oldKept whether "old line" stays first, and headers how many new writes land in
// the file.
void FileCommandsTest::existingFileIsReplacedAppendedOrKept_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("oldKept");
    QTest::addColumn<int>("headers");
    QTest::newRow("Prompt, Replace") << "Prompt" << QList{Answer::Replace} << true << false << 1;
    QTest::newRow("Prompt, Append") << "Prompt" << QList{Answer::Append} << true << true << 1;
    QTest::newRow("Prompt, Cancel") << "Prompt" << QList{Answer::Cancel} << true << true << 0;
    QTest::newRow("Replace") << "Replace" << QList<Answer>() << false << false << 1;
    QTest::newRow("Append ") << "Append" << QList<Answer>() << false << true << 1;
}

void FileCommandsTest::existingFileIsReplacedAppendedOrKept() {
    QFETCH(QString, mode);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, oldKept);
    QFETCH(int, headers);
    FixtureTree tree;
    tree.addFile("a.txt", 10);
    FixtureTree out;
    const QString file = out.path("list.txt");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The CRLF ending is expected to be stripped by fileLines, so the first line reads back as
        // plain "old line".
        old.write("old line\r\n");
    }
    WindowHarness harness(tree.root());
    // The name is held as a QByteArray and captured by copy, so constData stays valid when the
    // dialog runs later.
    const QByteArray radio = (mode + "Radio").toLatin1();
    harness.dialogs().answer("TForm2", saveAs(file, [radio](QDialog& form) {
                                 setChecked(form, radio.constData(), true);
                             }));
    scanFor(harness, "a.txt");
    harness.window().setNextAnswers({answers.begin(), answers.end()});

    harness.click("SpeedButton3");

    // In Prompt mode the only message asked is the file's path.
    QCOMPARE(harness.window().answeredMessages(), asked ? QStringList(file) : QStringList());
    const QStringList lines = fileLines(file);
    // value(0) gives an empty string when the file is empty, so an empty file counts as the old
    // line being gone.
    QCOMPARE(lines.value(0) == QLatin1String("old line"), oldKept);
    QCOMPARE(lines.filter(QStringLiteral(";  - File saved on: ")).size(), headers);
    // Cancel writes nothing, so both counts are 0; Replace and Append add one header and one data
    // line each.
    QCOMPARE(dataLines(lines).size(), headers);
}

// TForm2 starts at the documents folder; its "..." picks the file in a file dialog of its own.
void FileCommandsTest::theSaveAsDialogItselfIsAsked() {
    FixtureTree tree;
    addSmallTree(tree);
    FixtureTree out;
    WindowHarness harness(tree.root());
    scanFor(harness, "*.txt");
    const QString file = out.path("chosen.txt");
    QString offered;
    harness.dialogs().answer("TForm2", [&](QDialog& form) {
        offered = form.findChild<QLineEdit*>("FileNameEdit")->text();
        clickButton(form, "Button1");
        // Button1 opens the file dialog and must return with the chosen path in place before
        // BitBtn1 saves.
        clickButton(form, "BitBtn1");
    });
    harness.dialogs().answer("OutputFileDialog", [&](QDialog& files) { chooseFile(files, file); });

    harness.click("SpeedButton3");

    QVERIFY2(offered.endsWith("/kestrix.scanlist.txt"), qPrintable(offered));
    // The order of shown dialogs proves that OutputFileDialog was opened from within TForm2.
    QCOMPARE(harness.dialogs().shown(), QStringList({"TForm2", "OutputFileDialog"}));
    QCOMPARE(fromBytes(harness.window().state().saveName), file);
    QCOMPARE(dataLines(fileLines(file)).filter(tree.path("sub/c.txt")).size(), 1);
    QCOMPARE(harness.statusText(), QStringLiteral("Saved=3"));
}

void FileCommandsTest::scanToFileWritesEveryHitAndNoStatistics() {
    FixtureTree tree;
    addSmallTree(tree);
    FixtureTree out;
    WindowHarness harness(tree.root());
    const QString file = out.path("scan.txt");
    // The hits are written to the file as they are found, with no statistics block even though
    // statistics are on.
    harness.dialogs().answer("TForm2", saveAs(file));
    QVERIFY(harness.window().state().statistics);
    harness.typeArgument("*.txt");

    harness.find<QAction>("ScantoFile1")->trigger();

    const QString root = fromBytes(tree.root());
    const QStringList lines = masked(fileLines(file));
    QCOMPARE(lines.mid(0, 5), headerLines(harness));
    QStringList hits = lines.mid(5);
    // The order of hits in the file is not fixed by this test, so they are sorted before
    // comparing.
    hits.sort();
    QCOMPARE(hits, QStringList({":" + tabSep + root + "a.txt" + tabSep + "10",
                                ":" + tabSep + root + "sub/c.txt" + tabSep + "1024",
                                ":" + tabSep + root + "sub/deep/d.txt" + tabSep + "0"}));
    // The list stays empty, the ListBox2 page is brought forward, and after the scan the command
    // is enabled again with scanToFile cleared.
    QVERIFY(harness.itemLines().isEmpty());
    QCOMPARE(harness.logCount("Scan_to_file=Yes"), 1);
    QCOMPARE(harness.logCount("Saved_Items=3"), 1);
    QCOMPARE(harness.statusText(), QStringLiteral("Saved_Items=3"));
    QCOMPARE(harness.find<QTabWidget>("ListPages")->currentWidget()->objectName(),
             QStringLiteral("ListBox2"));
    QVERIFY(harness.find<QAction>("ScantoFile1")->isEnabled());
    QVERIFY(!harness.window().state().scanToFile);
}

// When TForm2 is cancelled, the list shows the notice "Scan cancelled" and no scan to file is
// logged.
void FileCommandsTest::cancelledScanToFileLeavesTheNotice() {
    FixtureTree tree;
    addSmallTree(tree);
    WindowHarness harness(tree.root());
    harness.dialogs().answer("TForm2", cancel);
    scanFor(harness, "*.txt");

    harness.find<QAction>("ScantoFile1")->trigger();

    QCOMPARE(harness.itemLines(), QStringList("Scan cancelled"));
    QCOMPARE(harness.logCount("Scan=cancelled"), 1);
    QCOMPARE(harness.logCount("Scan_to_file=Yes"), 0);
}

// qExec returns 0 when every slot passes and a nonzero count otherwise.
int runFileCommandsTests(int argc, char** argv) {
    FileCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "FileCommandsTest.moc"
