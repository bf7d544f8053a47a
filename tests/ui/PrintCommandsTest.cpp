// Printing: the "Print" dialog (TForm20), the item list and the log printed to a PDF file where
// no printer is installed, read back with pdftotext and rasterised with pdftoppm; the enabling
// of "Print selected items" and the direct-print button's hint.
#include <QAction>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolButton>

#include <sys/stat.h>

#include "SmallDisk.h"
#include "UiTestSupport.h"
#include "ui/print/PrintCommands.h"

namespace kestrix::ui::test {

namespace {

// Looks up the first PrintCommands object among the window's children. A missing one ends the
// whole run through qFatal instead of failing a single test, because every caller uses the
// returned reference at once.
PrintCommands& printCommands(WindowHarness& harness) {
    auto* commands = harness.window().findChild<PrintCommands*>();
    if (commands == nullptr)
        qFatal("no print commands");
    return *commands;
}

// A window over `tree` whose printing goes to `pdf`, as on a machine without a printer.
void printToPdf(WindowHarness& harness, const QString& pdf) {
    // The printer check is replaced by one that reports no printer. Printing then goes to a file
    // and opens "PrintToFileDialog", which the registered answer fills with `pdf`.
    printCommands(harness).setPrinterCheck([] { return false; });
    harness.dialogs().answer("PrintToFileDialog",
                             [pdf](QDialog& files) { chooseFile(files, pdf); });
}

// As printToPdf, to a name that is there already: the user has confirmed replacing it.
void printToPdfOverOldFile(WindowHarness& harness, const QString& pdf) {
    // Same no-printer route as printToPdf; only the file chooser's answer differs.
    printCommands(harness).setPrinterCheck([] { return false; });
    harness.dialogs().answer("PrintToFileDialog", [pdf](QDialog& files) {
        // With DontConfirmOverwrite set, the chooser asks nothing about the existing name, which
        // stands for the user having agreed to replace it. Without it, an extra question would
        // come up that nothing answers.
        qobject_cast<QFileDialog*>(&files)->setOption(QFileDialog::DontConfirmOverwrite);
        chooseFile(files, pdf);
    });
}

// The text pdftotext reads from `pdf`, pages apart by form feeds; empty when it fails.
QString pdfText(const QString& pdf) {
    // With -layout, pdftotext keeps the spacing of columns, so rows such as "second.txt | 20 | "
    // stay matchable; "-" sends the text to standard output. A timeout after 30 s or a non-zero
    // exit gives an empty string, so every contains() check then fails and QVERIFY2 prints the
    // empty text.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many pixels of the first page, rasterised at 30 dpi, are not white.
int inkedPixels(const QString& pdf, const QString& pngBase) {
    QProcess process;
    // With -singlefile, pdftoppm writes only the first page, to pngBase + ".png" with no
    // page-number suffix; -r 30 keeps the image small so the loop below stays quick.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                   QStringLiteral("-singlefile"), pdf, pngBase});
    // A failed or timed-out conversion returns -1, which fails every "> 0" or "> 200" check made
    // on the result.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QImage page(pngBase + QStringLiteral(".png"));
    // A pixel counts as ink when its HSL lightness is under 200 of 255. Pure red has lightness
    // (255 + 0) / 2 = 127 and counts; white (255) and pale greys do not.
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += page.pixelColor(x, y).lightness() < 200 ? 1 : 0;
    return inked;
}

}  // namespace

// Each slot builds its own FixtureTree and WindowHarness, so no files, dialog answers or session
// state carry over from one test to the next.
class PrintCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void printDialogStoresItsChoicesOnOkOnly();
    void reportOfAllLinesGoesToThePdfFileChosen();
    void listAndLogPrints();
    void printSelectedItemsNeedsASelection();
    void printerFontTakesTheChosenFontOnOkOnly();
    void previewPrintsAPictureAcrossThePageAndAText();
    void aPdfThatCannotBeWrittenIsAFailureAndLeavesTheOldFile();
};

void PrintCommandsTest::printDialogStoresItsChoicesOnOkOnly() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    SessionState& state = harness.window().state();
    // BitBtn3 is clicked on every opening of the dialog; the spy counts the helpRequested
    // emissions those clicks produce.
    QSignalSpy help(&printCommands(harness), &PrintCommands::helpRequested);
    printToPdf(harness, tree.path("unused.pdf"));
    // On each opening, asserts that CheckBox1 and RadioButton1 start checked. It then unchecks two
    // boxes, picks RadioButton2, asks for help and closes the dialog with `button`. The answer
    // must be registered before Print1 fires, because the dialog opens inside trigger().
    const auto answer = [&](const char* button) {
        harness.dialogs().answer("TForm20", [button](QDialog& form) {
            QVERIFY(form.findChild<QAbstractButton*>("CheckBox1")->isChecked());
            QVERIFY(form.findChild<QAbstractButton*>("RadioButton1")->isChecked());
            setChecked(form, "CheckBox1", false);
            setChecked(form, "CheckBox4", false);
            setChecked(form, "RadioButton2", true);
            clickButton(form, "BitBtn3");
            clickButton(form, button);
        });
        harness.find<QAction>("Print1")->trigger();
    };

    // After BitBtn2 the state still holds its first values (volume and date columns, report mode),
    // so the changes made in the dialog were dropped. Help was asked for once, with 2130 as its
    // first argument.
    answer("BitBtn2");
    QVERIFY(state.listVolume && state.listDate && state.printReport && !state.printList);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 2130);

    // The second opening again asserts that CheckBox1 is checked, which also shows that the
    // earlier close stored nothing. After BitBtn1, listVolume and listDate turn false and
    // printList replaces printReport.
    answer("BitBtn1");
    QVERIFY(!state.listVolume && state.listPath && state.listSize && !state.listDate);
    QVERIFY(!state.printReport && state.printList);
    QVERIFY(!state.printAllItems);
}

void PrintCommandsTest::reportOfAllLinesGoesToThePdfFileChosen() {
    FixtureTree tree;
    // More lines than a page holds, in two folders.
    tree.addDir("photos");
    // arg(i, 2, 10, '0') pads to two digits, so i = 5 gives "a05.txt" and the names sort in
    // numeric order. The loop makes 40 + 40 = 80 files, the count that "Printed=80" checks below.
    for (int i = 0; i < 40; ++i) {
        tree.addFile(QStringLiteral("a%1.txt").arg(i, 2, 10, QLatin1Char('0')), 100 + i);
        tree.addFile(QStringLiteral("photos/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 2048);
    }
    WindowHarness harness(tree.root());
    // SpeedButton21 is the button scanEverything clicks in the rename tests; here it fills the
    // item list before anything is printed.
    harness.click("SpeedButton21");
    const QString pdf = tree.path("out/report.pdf");
    // The "out" folder is made before the file chooser is answered with a path inside it.
    tree.addDir("out");
    printToPdf(harness, pdf);
    // With the printer check returning false, the direct-print button's hint says that no printer
    // is set.
    QCOMPARE(harness.find<QToolButton>("SpeedButton1")->toolTip(),
             QStringLiteral("No default printer assigned"));

    // Direct print: no dialog but the file chooser, every line although none is selected.
    harness.click("SpeedButton1");

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("- Kestrix Version 1.3.5 -- ")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("- File printed on: ")));
    QVERIFY(text.contains(QStringLiteral("Page - 1")));
    QVERIFY(text.contains(QStringLiteral("photos/")));
    QVERIFY(text.contains(QStringLiteral("p39.jpg")));
    QVERIFY(!text.contains(QStringLiteral("Page - 2")));
    // More than 200 inked pixels on out/page.png show that the page carries visible print, not
    // just a valid but blank PDF.
    QVERIFY(inkedPixels(pdf, tree.path("out/page")) > 200);
    QCOMPARE(harness.logCount(QStringLiteral("Print=Report")), 1);
    // One printed line per item: 40 files at the top plus 40 in photos.
    QCOMPARE(harness.logMessages().last(), QStringLiteral("Printed=80"));
}

void PrintCommandsTest::listAndLogPrints() {
    FixtureTree tree;
    tree.addFile("first.txt", 10);
    tree.addFile("second.txt", 20);
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");
    const QString list = tree.path("list.pdf");
    printToPdf(harness, list);
    // Report mode is switched off and list mode on directly in the state, bypassing the "Print"
    // dialog.
    harness.window().state().printReport = false;
    harness.window().state().printList = true;
    // Print2 is enabled only with a selection (see printSelectedItemsNeedsASelection), so every
    // line is selected before it fires.
    harness.window().items().selectAll(true);

    harness.find<QAction>("Print2")->trigger();

    const QString listText = pdfText(list);
    QVERIFY2(listText.contains(QStringLiteral("second.txt | 20 | ")), qPrintable(listText));
    // The list printout has no "Page - 1" footer, unlike the report.
    QVERIFY(!listText.contains(QStringLiteral("Page - 1")));
    QCOMPARE(harness.logMessages().last(), QStringLiteral("Printed=2"));

    QStringList menu;
    for (QAction* action : harness.find<QMenu>("LogPopupMenu")->actions())
        menu << action->objectName();
    // Printlog1 must sit right before Savelog1 in the log's context menu: the index of Printlog1
    // plus one equals the index of Savelog1.
    QCOMPARE(menu.indexOf("Printlog1") + 1, menu.indexOf("Savelog1"));
    const QString log = tree.path("log.pdf");
    printToPdf(harness, log);
    // The log is counted before printing it. The printout contains "Print=Log", a line added on
    // top of these, so the expected count is lines + 1; with 5 lines before, the last message must
    // be "Lines_Printed=6".
    const qsizetype lines = harness.logMessages().size();

    harness.find<QAction>("Printlog1")->trigger();

    const QString logText = pdfText(log);
    QVERIFY2(logText.contains(QStringLiteral("- Log printed on: ")), qPrintable(logText));
    QVERIFY(logText.contains(QStringLiteral("Print=Log")));
    QVERIFY(logText.contains(QStringLiteral("Printed=2")));
    QCOMPARE(harness.logMessages().last(), QStringLiteral("Lines_Printed=%1").arg(lines + 1));
}

void PrintCommandsTest::printSelectedItemsNeedsASelection() {
    FixtureTree tree;
    tree.addFile("one.txt", 1);
    tree.addFile("two.txt", 2);
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");
    auto* menuEntry = harness.find<QAction>("Print2");
    auto* contextEntry = harness.find<QAction>("Print3");
    QCOMPARE(menuEntry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The list is filled but nothing is selected, so both entries stay disabled.
    QVERIFY(!menuEntry->isEnabled());
    QVERIFY(!contextEntry->isEnabled());
    QVERIFY(harness.find<QMenu>("PopupMenu3")->actions().contains(contextEntry));

    selectNames(harness, {"two.txt"});
    QVERIFY(menuEntry->isEnabled());
    QVERIFY(contextEntry->isEnabled());
    // Print1 is checked only once a line is selected.
    QVERIFY(harness.find<QAction>("Print1")->isEnabled());
}

void PrintCommandsTest::printerFontTakesTheChosenFontOnOkOnly() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    FontSpec& font = harness.window().state().printerFont;
    QString preset;
    QString shownFamily;
    // The answer records the dialog's preset point size and offers DejaVu Serif 14 italic. It then
    // reads back the family the dialog actually shows, which may be a substitute when that font is
    // missing; that is why the later check compares with shownFamily rather than a literal name.
    const auto answerFont = [&](bool ok) {
        harness.dialogs().answer("FontDialog1", [&, ok](QDialog& dialog) {
            auto& fonts = static_cast<QFontDialog&>(dialog);
            preset = QString::number(fonts.currentFont().pointSize());
            QFont chosen(QStringLiteral("DejaVu Serif"), 14);
            chosen.setItalic(true);
            fonts.setCurrentFont(chosen);
            shownFamily = fonts.currentFont().family();
            ok ? fonts.accept() : fonts.reject();
        });
    };

    answerFont(false);
    // Cancelling keeps the preset of 10 points and the stored name "Arial".
    harness.find<QAction>("PrintFont1")->trigger();
    QCOMPARE(preset, QStringLiteral("10"));
    QCOMPARE(font.name, std::string("Arial"));

    // The "Print" dialog's Font button stores the font even when the dialog is then cancelled.
    answerFont(true);
    harness.dialogs().answer("TForm20", [](QDialog& form) {
        clickButton(form, "FontButton");
        clickButton(form, "BitBtn2");
    });
    harness.find<QAction>("Print1")->trigger();
    QCOMPARE(font.pointSize, 14);
    // Only italic was set on the chosen font, so bold must stay off.
    QVERIFY(font.italic && !font.bold);
    QCOMPARE(QString::fromStdString(font.name), shownFamily);
}

void PrintCommandsTest::previewPrintsAPictureAcrossThePageAndAText() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    PrintCommands& commands = printCommands(harness);
    // Each printPicture and printText call below passes through the printer-setup dialog, which
    // this answer accepts.
    harness.dialogs().answer("PrinterSetupDialog", [](QDialog& setup) { setup.accept(); });
    const QString picturePdf = tree.path("picture.pdf");
    printToPdf(harness, picturePdf);
    // A 400 × 200 solid red picture, twice as wide as high, so its printed shape can be measured.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);

    commands.printPicture(picture);

    // Besides counting ink, inkedPixels leaves picture.png behind; the next line reads that file.
    QVERIFY(inkedPixels(picturePdf, tree.path("picture")) > 0);
    const QImage page(tree.path("picture.png"));
    QRect red;
    // Builds the bounding box of the strongly red pixels (red > 200, green < 80). Uniting the
    // empty QRect with the first 1 × 1 rectangle gives that rectangle, and each later pixel can
    // only grow it.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).red() > 200 && page.pixelColor(x, y).green() < 80)
                red |= QRect(x, y, 1, 1);
    // Twice as wide as high on an upright page: the whole width, half as high.
    QVERIFY2(red.width() > page.width() * 8 / 10, qPrintable(QString::number(red.width())));
    // The aspect ratio survives printing: a red box 200 px wide must be 99 to 101 px high, since
    // |200 − 2h| ≤ 3.
    QVERIFY(qAbs(red.width() - 2 * red.height()) <= 3);

    const QString textPdf = tree.path("text.pdf");
    printToPdf(harness, textPdf);
    QTextDocument text(QStringLiteral("The preview's text, printed"));
    commands.printText(text);
    QVERIFY(pdfText(textPdf).contains(QStringLiteral("The preview's text, printed")));

    // A cancelled printer setup prints nothing.
    harness.dialogs().answer("PrinterSetupDialog", [](QDialog& setup) { setup.reject(); });
    // Removes the file printed just before, so the check below sees only what the cancelled call
    // produces; otherwise the file left by the earlier printText would fail it.
    QFile::remove(textPdf);
    commands.printText(text);
    QVERIFY(!QFile::exists(textPdf));
}

// A full disk or a FIFO at the chosen name: the print fails loudly, and the file that was there
// stays as it was.
void PrintCommandsTest::aPdfThatCannotBeWrittenIsAFailureAndLeavesTheOldFile() {
    FixtureTree tree;
    tree.addFile("a.txt", 100);
    tree.addDir("out");
    const QString fifo = tree.path("out/pipe.pdf");
    // mkfifo returns 0 when the named pipe was created at the chosen PDF name.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");
    printToPdfOverOldFile(harness, fifo);
    harness.click("SpeedButton1");
    // The failure must be logged as "Print_Failed=Cannot write: " followed by the FIFO's path, ":
    // " and a reason, with no "Printed=1" line.
    QCOMPARE(harness.logCount(QStringLiteral("Printed=1")), 0);
    QVERIFY(harness.logMessages().last().startsWith(QStringLiteral("Print_Failed=Cannot write: ") +
                                                    fifo + QStringLiteral(": ")));

    kestrix::fixture::SmallDisk disk;
    // Without a small mounted disk the rest cannot run, so the test is skipped with the reason
    // SmallDisk gives.
    if (!disk.mounted())
        QSKIP(disk.problem().c_str());
    disk.write("old.pdf", "the old printout");
    // The old printout is written first and the disk is filled afterwards. The print then finds a
    // full disk, and the check after it proves the old file's bytes were not touched.
    disk.fill();
    printToPdfOverOldFile(harness, QString::fromStdString(disk.path("old.pdf")));
    harness.click("SpeedButton1");
    QVERIFY(harness.logMessages().last().startsWith(QStringLiteral("Print_Failed=")));
    QCOMPARE(disk.read("old.pdf"), std::string("the old printout"));
}

int runPrintCommandsTests(int argc, char** argv) {
    PrintCommandsTest test;
    // Runs every private slot of the test object with the given command-line arguments; the result
    // is non-zero when any test failed.
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "PrintCommandsTest.moc"
