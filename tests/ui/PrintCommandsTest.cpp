// Printing: the "Print" dialog (TForm20), the item list and the log printed to a PDF file where
// no printer is installed, read back with pdftotext and rasterised with pdftoppm; the enabling
// of "Print selected items" and the direct-print button's hint.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QToolButton>

#include "UiTestSupport.h"
#include "ui/print/PrintCommands.h"

namespace kestrix::ui::test {

namespace {

PrintCommands& printCommands(WindowHarness& harness) {
    auto* commands = harness.window().findChild<PrintCommands*>();
    if (commands == nullptr)
        qFatal("no print commands");
    return *commands;
}

// A window over `tree` whose printing goes to `pdf`, as on a machine without a printer.
void printToPdf(WindowHarness& harness, const QString& pdf) {
    printCommands(harness).setPrinterCheck([] { return false; });
    harness.dialogs().answer("PrintToFileDialog",
                             [pdf](QDialog& files) { chooseFile(files, pdf); });
}

// The text pdftotext reads from `pdf`, pages apart by form feeds; empty when it fails.
QString pdfText(const QString& pdf) {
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
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                   QStringLiteral("-singlefile"), pdf, pngBase});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QImage page(pngBase + QStringLiteral(".png"));
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += page.pixelColor(x, y).lightness() < 200 ? 1 : 0;
    return inked;
}

}  // namespace

class PrintCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void printDialogStoresItsChoicesOnOkOnly();
    void reportOfAllLinesGoesToThePdfFileChosen();
    void listAndLogPrints();
    void printSelectedItemsNeedsASelection();
};

void PrintCommandsTest::printDialogStoresItsChoicesOnOkOnly() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    SessionState& state = harness.window().state();
    QSignalSpy help(&printCommands(harness), &PrintCommands::helpRequested);
    printToPdf(harness, tree.path("unused.pdf"));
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

    answer("BitBtn2");
    QVERIFY(state.listVolume && state.listDate && state.printReport && !state.printList);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 2130);

    answer("BitBtn1");
    QVERIFY(!state.listVolume && state.listPath && state.listSize && !state.listDate);
    QVERIFY(!state.printReport && state.printList);
    QVERIFY(!state.printAllItems);
}

void PrintCommandsTest::reportOfAllLinesGoesToThePdfFileChosen() {
    FixtureTree tree;
    // More lines than a page holds, in two folders.
    tree.addDir("photos");
    for (int i = 0; i < 40; ++i) {
        tree.addFile(QStringLiteral("a%1.txt").arg(i, 2, 10, QLatin1Char('0')), 100 + i);
        tree.addFile(QStringLiteral("photos/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 2048);
    }
    WindowHarness harness(tree.root());
    harness.click("SpeedButton21");
    const QString pdf = tree.path("out/report.pdf");
    tree.addDir("out");
    printToPdf(harness, pdf);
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
    QVERIFY(inkedPixels(pdf, tree.path("out/page")) > 200);
    QCOMPARE(harness.logCount(QStringLiteral("Print=Report")), 1);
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
    harness.window().state().printReport = false;
    harness.window().state().printList = true;
    harness.window().items().selectAll(true);

    harness.find<QAction>("Print2")->trigger();

    const QString listText = pdfText(list);
    QVERIFY2(listText.contains(QStringLiteral("second.txt | 20 | ")), qPrintable(listText));
    QVERIFY(!listText.contains(QStringLiteral("Page - 1")));
    QCOMPARE(harness.logMessages().last(), QStringLiteral("Printed=2"));

    QStringList menu;
    for (QAction* action : harness.find<QMenu>("LogPopupMenu")->actions())
        menu << action->objectName();
    QCOMPARE(menu.indexOf("Printlog1") + 1, menu.indexOf("Savelog1"));
    const QString log = tree.path("log.pdf");
    printToPdf(harness, log);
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
    QVERIFY(!menuEntry->isEnabled());
    QVERIFY(!contextEntry->isEnabled());
    QVERIFY(harness.find<QMenu>("PopupMenu3")->actions().contains(contextEntry));

    selectNames(harness, {"two.txt"});
    QVERIFY(menuEntry->isEnabled());
    QVERIFY(contextEntry->isEnabled());
    QVERIFY(harness.find<QAction>("Print1")->isEnabled());
}

int runPrintCommandsTests(int argc, char** argv) {
    PrintCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "PrintCommandsTest.moc"
