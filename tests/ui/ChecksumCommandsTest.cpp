// Checksums from the window: "CRC32", "MD5" and "SHA256" (the Items menu and the item list's
// context menu) and the "Checksum" dialog (TForm19) with "Save", "Copy" and "Verify...".
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "UiTestSupport.h"

namespace kestrix::ui::test {
namespace {

// Types the argument "*" and clicks SpeedButton21. The tests then expect every file of the tree in
// the item list, for the commands to work on.
void scanEverything(WindowHarness& harness) {
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

// On failure QVERIFY returns from this void function, so a file that cannot be opened fails the
// test and is not written.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// What the "Checksum" dialog showed when it opened.
struct ShownList {
    QString caption;
    QString columnTitle;
    int columnWidth = 0;
    QStringList rows;  // "checksum|path"
};

// Reads the caption, the first column's header and width, and every row joined with '|', so a
// whole list compares as one QStringList.
ShownList shownList(QDialog& form) {
    auto* list = form.findChild<QTableWidget*>(QStringLiteral("ValueListEditor1"));
    ShownList shown{
        form.windowTitle(), list->horizontalHeaderItem(0)->text(), list->columnWidth(0), {}};
    for (int row = 0; row < list->rowCount(); ++row)
        shown.rows << list->item(row, 0)->text() + "|" + list->item(row, 1)->text();
    return shown;
}

}  // namespace

// QTest::qExec runs each private slot as one test; a _data slot feeds rows to the slot of the same
// name.
class ChecksumCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void entriesSitInTheirMenusAndNeedASelection();
    void listIsShownSavedAndCopied();
    void eachAlgorithmHasItsTexts_data();
    void eachAlgorithmHasItsTexts();
    void copyIsCutAtTheClipboardLimit();
    void verifyShowsEachFileAndTheTotals();
};

void ChecksumCommandsTest::entriesSitInTheirMenusAndNeedASelection() {
    FixtureTree tree;
    tree.addFile("a.txt");
    WindowHarness harness(tree.root());
    // The entries of the Items1 menu and of the PopupMenu3 context menu, listed in the same order
    // as their captions.
    const QStringList menu{"CRC322", "MD52", "SHA2562"};
    const QStringList context{"CRC321", "MD53", "SHA2561"};
    const QStringList captions{"CRC32", "MD5", "SHA256"};
    for (int i = 0; i < 3; ++i) {
        auto* inMenu = harness.find<QAction>(qPrintable(menu[i]));
        auto* inContext = harness.find<QAction>(qPrintable(context[i]));
        QVERIFY(harness.find<QMenu>("Items1")->actions().contains(inMenu));
        QVERIFY(harness.find<QMenu>("PopupMenu3")->actions().contains(inContext));
        QCOMPARE(inMenu->text(), captions[i]);
        QCOMPARE(inContext->text(), captions[i]);
        // Before any scan nothing is selected, so the entries start disabled.
        QVERIFY(!inMenu->isEnabled());
    }
    scanEverything(harness);
    harness.window().items().selectAll(true);
    // The test relies on the menu's aboutToShow handler to update the entries, which are enabled
    // now that items are selected.
    emit harness.find<QMenu>("Items1")->aboutToShow();
    QVERIFY(harness.find<QAction>("MD52")->isEnabled());
    QVERIFY(harness.find<QAction>("SHA2561")->isEnabled());
}

void ChecksumCommandsTest::listIsShownSavedAndCopied() {
    FixtureTree tree;
    tree.addFile("empty.dat");
    tree.addFile("x=y.txt");
    // "x=y.txt" puts an '=' in a path, the same character that separates checksum from path in
    // saved and copied lines.
    writeFile(tree.path("x=y.txt"), "abc");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.window().items().selectAll(true);

    const QString saved = tree.path("sums.txt");
    ShownList shown;
    QString clipboard;
    // Every answer is registered before trigger(), which opens the dialogs; the test reads what
    // they captured after trigger() returns.
    harness.dialogs().answer("SaveDialog1", [&](QDialog& files) {
        QCOMPARE(files.windowTitle(), QStringLiteral("Save MD5"));
        QCOMPARE(static_cast<QFileDialog&>(files).defaultSuffix(), QStringLiteral("txt"));
        chooseFile(files, saved);
    });
    harness.dialogs().answer("TForm19", [&](QDialog& form) {
        shown = shownList(form);
        // The clipboard is read right after BitBtn4, before BitBtn1 is clicked.
        clickButton(form, "BitBtn3");
        clickButton(form, "BitBtn4");
        clipboard = QGuiApplication::clipboard()->text();
        clickButton(form, "BitBtn1");
    });
    harness.find<QAction>("MD52")->trigger();

    const QString root = QString::fromStdString(tree.root());
    // The expected rows are the upper-case MD5 of the empty file and of "abc", each followed by
    // the full path.
    const QStringList rows{"D41D8CD98F00B204E9800998ECF8427E|" + root + "empty.dat",
                           "900150983CD24FB0D6963F7D28E17F72|" + root + "x=y.txt"};
    QCOMPARE(shown.caption, QStringLiteral("MD5 checksum"));
    QCOMPARE(shown.columnTitle, QStringLiteral("MD5"));
    QCOMPARE(shown.columnWidth, 220);
    QCOMPARE(shown.rows, rows);
    QStringList lines;
    // Saved and copied lines put '=' between checksum and path where the dialog shows two columns;
    // copied lines end in CRLF, the last one too.
    for (QString row : rows)
        lines << row.replace(QLatin1Char('|'), QLatin1Char('='));
    QCOMPARE(fileLines(saved), lines);
    QCOMPARE(clipboard, lines.join("\r\n") + "\r\n");
    QVERIFY(harness.statusText().startsWith("MD5 calculated for 2 files, Time="));
    QCOMPARE(harness.logCount("MD5 2 items"), 1);

    // The list is emptied after each showing: the next run shows only its own lines.
    harness.window().items().selectAll(false);
    harness.window().items().setSelected(0, true);
    harness.dialogs().answer("TForm19", [&](QDialog& form) { shown = shownList(form); });
    harness.find<QAction>("CRC321")->trigger();
    // Only the one selected file appears; the CRC32 of empty content is 00000000.
    QCOMPARE(shown.rows, QStringList("00000000|" + root + "empty.dat"));
}

// Each row names an action, its dialog caption, its checksum column width and the expected
// checksum of the text "123456789".
void ChecksumCommandsTest::eachAlgorithmHasItsTexts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("checksum");
    QTest::newRow("CRC32") << "CRC322"
                           << "CRC32 checksum" << 70 << "CBF43926";
    QTest::newRow("SHA256") << "SHA2561"
                            << "SHA256 checksum" << 440
                            << "15E2B0D3C33891EBB0F1EF609EC419420C20E320CE94C65FBC8C3312448EB225";
}

void ChecksumCommandsTest::eachAlgorithmHasItsTexts() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(QString, checksum);
    FixtureTree tree;
    tree.addFile("digits");
    writeFile(tree.path("digits"), "123456789");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.window().items().selectAll(true);
    ShownList shown;
    harness.dialogs().answer("TForm19", [&](QDialog& form) { shown = shownList(form); });
    harness.find<QAction>(qPrintable(action))->trigger();
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.columnWidth, width);
    QCOMPARE(shown.rows, QStringList(checksum + "|" + tree.path("digits")));
}

// Over a megabyte of list text: the clipboard gets the first 1048576 characters, with a warning.
void ChecksumCommandsTest::copyIsCutAtTheClipboardLimit() {
    FixtureTree tree;
    QString deep;
    // Fifteen 250-character levels and 200-character names make each copied line nearly 4000
    // characters, so 290 files pass the 1048576-character limit.
    for (int level = 0; level < 15; ++level)
        deep += QString(250, QLatin1Char('d')) + "/";
    tree.addDir(deep);
    for (int i = 0; i < 290; ++i)
        tree.addFile(deep + QString::number(i).rightJustified(200, QLatin1Char('f')));
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.window().items().selectAll(true);
    QString clipboard;
    harness.dialogs().answer("TForm19", [&](QDialog& form) {
        clickButton(form, "BitBtn4");
        clipboard = QGuiApplication::clipboard()->text();
    });
    harness.find<QAction>("CRC322")->trigger();
    QCOMPARE(clipboard.size(), 1048576);
    QVERIFY(clipboard.startsWith("00000000=" + QString::fromStdString(tree.root())));
    // The truncation is reported by exactly this one message.
    QCOMPARE(harness.window().answeredMessages(),
             QStringList("Too many items selected, clipboard data truncated"));
}

void ChecksumCommandsTest::verifyShowsEachFileAndTheTotals() {
    FixtureTree tree;
    tree.addFile("good");
    writeFile(tree.path("good"), "abc");
    tree.addFile("changed");
    // Every line expects the MD5 of "abc", so "good" matches, the empty "changed" fails, and
    // "gone" has no file.
    writeFile(tree.path("list.md5"),
              "900150983cd24fb0d6963f7d28e17f72  good\n"
              "900150983cd24fb0d6963f7d28e17f72  changed\n"
              "900150983cd24fb0d6963f7d28e17f72  gone\n");
    WindowHarness harness(tree.root());
    scanEverything(harness);
    harness.window().items().selectAll(true);
    QString results;
    QString totals;
    harness.dialogs().answer("VerifyOpenDialog",
                             [&](QDialog& files) { chooseFile(files, tree.path("list.md5")); });
    harness.dialogs().answer("VerifyResultsDialog", [&](QDialog& shown) {
        results = shown.findChild<QPlainTextEdit*>("VerifyResults")->toPlainText();
        totals = shown.findChild<QLabel*>("VerifyTotals")->text();
    });
    // Clicking VerifyButton leads to VerifyOpenDialog for the list, then to VerifyResultsDialog,
    // both answered above.
    harness.dialogs().answer("TForm19", [&](QDialog& form) { clickButton(form, "VerifyButton"); });
    harness.find<QAction>("CRC322")->trigger();
    QCOMPARE(results, QStringLiteral("good: OK\nchanged: FAILED\ngone: MISSING"));
    const QString expected("Checked 3 files: 1 OK, 1 FAILED, 1 MISSING, 0 READ ERROR");
    QCOMPARE(totals, expected);
    // The totals line must also be logged exactly once.
    QCOMPARE(harness.logCount(expected), 1);
}

// Runs every slot of this test class; qExec returns 0 when no test failed and a non-zero value
// otherwise.
int runChecksumCommandsTests(int argc, char** argv) {
    ChecksumCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "ChecksumCommandsTest.moc"
