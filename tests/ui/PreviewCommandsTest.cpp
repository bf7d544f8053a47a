// The preview below the tree: the view chosen by the file's extension, the text view reading
// only the start of a file, the player with its failures, Play over the selected lines, the
// pane's collapse rules, floating into "Kestrix - View", the wheel zoom and the bar's Copy and
// Print.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QWheelEvent>

#include "UiTestSupport.h"
#include "ui/preview/PreviewCommands.h"
#include "ui/preview/PreviewDisplay.h"
#include "ui/preview/PreviewPlayer.h"
#include "ui/widgets/ItemListView.h"

namespace kestrix::ui::test {

namespace {

// A silent 8 kHz mono 16-bit WAV file of `ms` milliseconds.
void writeWav(const QString& path, int ms) {
    // The sample count is 8000 per second scaled to `ms`. For 3000 ms it gives 24000 samples, and
    // at 2 bytes each that is 48000 bytes of data.
    const quint32 samples = 8000u * static_cast<quint32>(ms) / 1000u;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size is the data bytes plus 36: the 4-byte "WAVE" tag, the 8-byte fmt header with
    // its 16 bytes of fields, and the 8-byte data header.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // fmt fields in order: chunk size 16, PCM format 1, one channel, 8000 Hz, byte rate 16000
    // (8000 × 2), block align 2, and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // Zero bytes are silent 16-bit samples.
    data.append(QByteArray(static_cast<qsizetype>(samples) * 2, '\0'));
    QFile file(path);
    // On failure QVERIFY returns from this helper and marks the test failed, and the file is not
    // written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writePicture(const QString& path, QSize size, const char* format) {
    // The encoded format is passed separately from the file name, so the bytes on disk need not
    // match the extension.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path, format));
}

void scanAll(WindowHarness& harness) {
    // The "*" argument with this button lists every file in the fixture root.
    harness.typeArgument("*");
    harness.click("SpeedButton21");
}

// The item list's click on the entry `name`.
void clickEntry(WindowHarness& harness, const QString& name) {
    selectNames(harness, {name});
    // Selecting alone does not open a preview. The list's click signal is emitted so that the
    // preview reacts as it does to a mouse click.
    emit harness.find<ItemListView>("ListBox1")->listClicked();
}

PreviewCommands* commands(WindowHarness& harness) {
    return harness.find<PreviewCommands>("PreviewCommands");
}

QString displayText(WindowHarness& harness) {
    return harness.find<QLabel>("DisplayText")->text();
}

bool shown(WindowHarness& harness, const char* name) {
    // isHidden tests the widget's own hidden flag, so the check does not depend on whether the
    // window itself is on screen.
    return !harness.find<QWidget>(name)->isHidden();
}

}  // namespace

// Each slot writes its files into its own FixtureTree before the window is built, so the scan done
// by scanAll lists exactly those files.
class PreviewCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTheViewByExtension_data();
    void choosesTheViewByExtension();
    void viewAsTextShowsAnyFileAsText();
    void largeTextShowsOnlyItsStart();
    void brokenMediaFailsToLoad();
    void skipIntroStartsThirtySecondsIn();
    void findSearchesTheTextFromTheCaret();
    void playsTheSelectedMediaOneAfterAnother();
    void paneCollapsesAndOpensAtTwentyFivePixels();
    void floatsIntoTheViewWindowAndDocks();
    void wheelZoomsThePictureDownToFifteenPixels();
    void copyAndPrintTakeWhatIsShown();
};

void PreviewCommandsTest::choosesTheViewByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("plays");
    // Each row gives the view expected for one of the four files. The upper-case JPG shows that
    // the extension is matched regardless of case.
    QTest::newRow("picture, upper case") << "x.JPG" << true << false << false;
    QTest::newRow("text") << "x.log" << false << true << false;
    QTest::newRow("media") << "x.wav" << false << false << true;
    QTest::newRow("other") << "x.dat" << false << false << false;
}

void PreviewCommandsTest::choosesTheViewByExtension() {
    QFETCH(QString, name);
    QFETCH(bool, picture);
    QFETCH(bool, text);
    QFETCH(bool, plays);
    FixtureTree tree;
    writePicture(tree.path("x.JPG"), {32, 24}, "PNG");  // the content decides the decoder
    writeFile(tree.path("x.log"), "first line\nsecond line\n");
    writeWav(tree.path("x.wav"), 3000);
    writeFile(tree.path("x.dat"), "data");
    WindowHarness harness(tree.root());
    scanAll(harness);

    clickEntry(harness, name);
    QCOMPARE(shown(harness, "Image1"), picture);
    QCOMPARE(shown(harness, "RichEdit1"), text);
    QCOMPARE(commands(harness)->playing(), plays);
    QCOMPARE(harness.find<QWidget>("MediaPlayer1")->isEnabled(), plays);
    if (picture)
        QCOMPARE(harness.statusText(), QStringLiteral("32 x 24"));
    if (text) {
        QCOMPARE(harness.find<QPlainTextEdit>("RichEdit1")->toPlainText(),
                 QStringLiteral("first line\nsecond line\n"));
    }
    // The player reports its position after it starts, so the check retries. A 3-second file shows
    // 00:00:0 followed by a digit.
    if (plays)
        QTRY_VERIFY(displayText(harness).startsWith(QStringLiteral("00:00:0")));
    if (!picture && !text && !plays)
        QCOMPARE(displayText(harness), QStringLiteral("No preview"));

    // A change of the left pane's tab stops the preview.
    harness.find<QTabWidget>("LeftPanel")->setCurrentIndex(1);
    // The check after a tab change applies to all four rows, whichever view was shown before.
    QVERIFY(!commands(harness)->playing());
    QVERIFY(!shown(harness, "Image1"));
    QVERIFY(!shown(harness, "RichEdit1"));
    QCOMPARE(displayText(harness), QStringLiteral("No preview"));
}

void PreviewCommandsTest::viewAsTextShowsAnyFileAsText() {
    FixtureTree tree;
    writePicture(tree.path("p.png"), {8, 8}, "PNG");
    writeWav(tree.path("s.mp3"), 3000);
    WindowHarness harness(tree.root());
    scanAll(harness);

    selectNames(harness, {"p.png"});
    // A PNG file's first bytes contain the letters "PNG", so they show up in its text view.
    harness.find<QAction>("Viewtext2")->trigger();
    QVERIFY(!shown(harness, "Image1"));
    QVERIFY(shown(harness, "RichEdit1"));
    QVERIFY(harness.find<QPlainTextEdit>("RichEdit1")->toPlainText().contains("PNG"));

    // A media file is shown as text, then played, which hides the text.
    selectNames(harness, {"s.mp3"});
    // A second text command for media leaves the text hidden and the file playing.
    harness.find<QAction>("Viewtext3")->trigger();
    QVERIFY(!shown(harness, "RichEdit1"));
    QVERIFY(commands(harness)->playing());
}

void PreviewCommandsTest::largeTextShowsOnlyItsStart() {
    FixtureTree tree;
    const QString path = tree.path("huge.log");
    writeFile(path, "first line\nsecond line\n");
    {
        // 4 GiB without taking the room: a preview that read it whole would not end.
        QFile file(path);
        QVERIFY(file.resize(qint64(4) << 30));
    }
    WindowHarness harness(tree.root());
    scanAll(harness);

    clickEntry(harness, "huge.log");
    const QString text = harness.find<QPlainTextEdit>("RichEdit1")->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("first line\nsecond line\n")));
    // At most 1 << 20 characters (1 MiB) are read, even though the file holds 4 GiB.
    QVERIFY(text.size() <= (1 << 20));
}

void PreviewCommandsTest::brokenMediaFailsToLoad() {
    FixtureTree tree;
    // The file starts with the RIFF tag but has no valid header after it, so loading fails instead
    // of playing.
    writeFile(tree.path("broken.wav"), "RIFF, but nothing a player can read");
    WindowHarness harness(tree.root());
    scanAll(harness);

    clickEntry(harness, "broken.wav");
    // The failure arrives asynchronously from the player, so the check retries until the message
    // appears.
    QTRY_COMPARE(displayText(harness), QStringLiteral("Load failed."));
    QVERIFY(!commands(harness)->playing());
}

void PreviewCommandsTest::skipIntroStartsThirtySecondsIn() {
    FixtureTree tree;
    writeWav(tree.path("long.wav"), 32000);
    WindowHarness harness(tree.root());
    scanAll(harness);
    // Checking this box makes playback start 30 seconds in, which is why the file is 32 seconds
    // long.
    harness.find<QCheckBox>("CheckBox24")->setChecked(true);

    clickEntry(harness, "long.wav");
    QTRY_VERIFY(displayText(harness).startsWith(QStringLiteral("00:00:3")));
    // The display reads "position - length". The length of the 32-second file prints as 00:00:32.
    QVERIFY(displayText(harness).endsWith(QStringLiteral(" - 00:00:32")));
}

void PreviewCommandsTest::findSearchesTheTextFromTheCaret() {
    FixtureTree tree;
    writeFile(tree.path("t.txt"), "alpha beta Alpha alpha\n");
    WindowHarness harness(tree.root());
    scanAll(harness);
    clickEntry(harness, "t.txt");
    harness.click("SpeedButton2");
    auto* find = harness.find<QDialog>("FindDialog1");
    QVERIFY(find->isVisible());
    find->findChild<QLineEdit*>("FindText")->setText("alpha");
    auto* text = harness.find<QPlainTextEdit>("RichEdit1");
    const auto findNext = [&] {
        find->findChild<QAbstractButton*>("FindNext")->click();
        return text->textCursor().selectionStart();
    };

    // In "alpha beta Alpha alpha" the words start at 0, 6, 11 and 17. The caret is at 0, and a
    // match there counts.
    QCOMPARE(findNext(), 0);   // a match right at the caret
    // Without match case, the next hit after 0 is "Alpha" at 11.
    QCOMPARE(findNext(), 11);  // without "Match case"
    find->findChild<QCheckBox*>("MatchCase")->setChecked(true);
    // With match case, the search goes on from the last hit and skips to "alpha" at 17.
    QCOMPARE(findNext(), 17);
    // No lower-case "alpha" is left after 17, so the search ends with the not-found message.
    findNext();
    QCOMPARE(harness.window().answeredMessages().last(), QStringLiteral("alpha - Not Found"));
}

void PreviewCommandsTest::playsTheSelectedMediaOneAfterAnother() {
    FixtureTree tree;
    // A name the player's address must carry unchanged.
    const QString hostile = QStringLiteral("-a | 'b' %41#.wav");
    writeWav(tree.path(hostile), 300);
    writeFile(tree.path("b.txt"), "text");
    writeWav(tree.path("c.WAV"), 300);
    WindowHarness harness(tree.root());
    scanAll(harness);
    // The middle file is not media, so Play has to pass over it.
    selectNames(harness, {hostile, "b.txt", "c.WAV"});
    QStringList failures;
    connect(harness.find<PreviewPlayer>("MediaPlayer1"), &PreviewPlayer::failed, this,
            [&failures] { failures << QStringLiteral("failed"); });

    harness.find<QAction>("Play1")->trigger();

    // Two of the three selected entries were played. The status text and one log line both report
    // it.
    QCOMPARE(harness.statusText(), QStringLiteral("Played=2 Total=3"));
    QCOMPARE(harness.logCount("Played=2 Total=3"), 1);
    const ItemList& items = harness.window().items();
    QStringList stillSelected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items.isSelected(i))
            stillSelected << nameOf(items.line(i));
    }
    // Each entry that was played is deselected, so only the skipped text file stays selected.
    QCOMPARE(stillSelected, QStringList{"b.txt"});
    // The failed signal never fired, so even the file with quotes, spaces, '%' and '#' in its name
    // was loaded.
    QVERIFY(failures.isEmpty());
}

void PreviewCommandsTest::paneCollapsesAndOpensAtTwentyFivePixels() {
    FixtureTree tree;
    WindowHarness harness(tree.root());
    PreviewCommands* preview = commands(harness);
    SessionState& state = harness.window().state();
    QAction* showPreview = harness.find<QAction>("ShowPreview1");
    QVERIFY(showPreview->isChecked());
    const int opened = preview->paneHeight();
    // The open height must be above 25, or collapsing to 25 could not be told apart from it.
    QVERIFY(opened > 25);

    showPreview->trigger();
    QVERIFY(!state.showPreview);
    QCOMPARE(preview->paneHeight(), 25);
    // Collapsing stores the open height, so that reopening returns to it.
    QCOMPARE(state.saveHeight, opened);

    preview->togglePreview();  // Shift+V
    QVERIFY(state.showPreview);
    QVERIFY(showPreview->isChecked());
    QCOMPARE(preview->paneHeight(), opened);

    // Dragged down to 25 pixels by hand, and up again.
    auto* splitter = harness.find<QSplitter>("Splitter2");
    const auto drag = [&](int paneHeight) {
        // A drag is imitated by setting the height and then emitting the splitter's signal, which
        // the preview handles as a hand move.
        preview->setPaneHeight(paneHeight);
        emit splitter->splitterMoved(0, 1);
    };
    // Dragging to 25 pixels counts as closing the pane: the flag, the action and the button's
    // property all turn off.
    drag(25);
    QVERIFY(!state.showPreview);
    QVERIFY(!showPreview->isChecked());
    QCOMPARE(harness.find<QToolButton>("SpeedButton5")->property("paneShown").toBool(), false);
    drag(90);
    QVERIFY(state.showPreview);
    QVERIFY(showPreview->isChecked());
    // Opening by drag stores the dragged height, 90, as the height to restore.
    QCOMPARE(state.saveHeight, 90);
}

void PreviewCommandsTest::floatsIntoTheViewWindowAndDocks() {
    FixtureTree tree;
    writePicture(tree.path("p.png"), {40, 30}, "PNG");
    WindowHarness harness(tree.root());
    scanAll(harness);
    clickEntry(harness, "p.png");
    auto* floatButton = harness.find<QToolButton>("SpeedButton4");
    auto* view = harness.find<QWidget>("TForm13");

    floatButton->click();
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Kestrix - View"));
    QCOMPARE(floatButton->text(), QStringLiteral("Dock"));
    QVERIFY(!harness.find<QWidget>("SpeedButton5")->isVisible());
    // Floating moves the display (Panel9) and Panel7 into the view window instead of copying them.
    QVERIFY(view->isAncestorOf(harness.find<QWidget>("Panel9")));
    QVERIFY(view->isAncestorOf(harness.find<QWidget>("Panel7")));
    QVERIFY(commands(harness)->previewVisible());
    clickEntry(harness, "p.png");
    // A click while floating shows the picture's size in the view window's own label.
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QStringLiteral("40 x 30"));

    floatButton->click();
    QVERIFY(!view->isVisible());
    QCOMPARE(floatButton->text(), QStringLiteral("Float"));
    QVERIFY(harness.find<QWidget>("SpeedButton5")->isVisible());
    // Docking puts the display back under Panel5.
    QVERIFY(harness.find<QWidget>("Panel5")->isAncestorOf(harness.find<QWidget>("Panel9")));
}

void PreviewCommandsTest::wheelZoomsThePictureDownToFifteenPixels() {
    FixtureTree tree;
    writePicture(tree.path("p.png"), {400, 300}, "PNG");
    WindowHarness harness(tree.root());
    scanAll(harness);
    clickEntry(harness, "p.png");
    auto* display = harness.find<PreviewDisplay>("Panel9");
    const auto wheel = [&](int delta) {
        // The event is sent at the centre of the display, in local coordinates, with the matching
        // global position.
        const QPointF at(display->width() / 2.0, display->height() / 2.0);
        QWheelEvent event(at, display->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(display, &event);
        return event.isAccepted();
    };
    const QSize filled = display->pictureViewSize();
    // The 400 × 300 picture is larger than the pane, so before any zoom its view fills the
    // display.
    QCOMPARE(filled, display->size());

    // Wheel down enlarges a view smaller than its picture by a tenth.
    QVERIFY(wheel(-120));
    // The step is a tenth of each side, using integer division. A 200 × 150 view, for example,
    // becomes 220 × 165.
    QCOMPARE(display->pictureViewSize(), filled + QSize(filled.width() / 10, filled.height() / 10));
    QCOMPARE(harness.statusText(), QStringLiteral("%1 x %2")
                                       .arg(display->pictureViewSize().width())
                                       .arg(display->pictureViewSize().height()));

    // Wheel up shrinks it while both sides are above 15 pixels.
    for (int step = 0; step < 200; ++step)
        QVERIFY(wheel(120));
    const QSize smallest = display->pictureViewSize();
    QVERIFY(smallest.width() <= 15 || smallest.height() <= 15);
    // Shrinking stops as soon as one side is 15 or less, and it never reaches zero.
    QVERIFY(smallest.width() > 0 && smallest.height() > 0);

    // Without a picture the wheel is left to the window.
    clickEntry(harness, "p.png");
    // Switching tabs clears the preview, so there is no picture to zoom.
    harness.find<QTabWidget>("LeftPanel")->setCurrentIndex(1);
    // A wheel event that is not accepted is left for the window to handle.
    QVERIFY(!wheel(120));
}

void PreviewCommandsTest::copyAndPrintTakeWhatIsShown() {
    FixtureTree tree;
    writePicture(tree.path("p.png"), {12, 10}, "PNG");
    writeFile(tree.path("t.txt"), "some text\n");
    WindowHarness harness(tree.root());
    scanAll(harness);
    // The spy records each print request as its arguments: the text first, then the image.
    QSignalSpy printed(commands(harness), &PreviewCommands::printRequested);

    clickEntry(harness, "p.png");
    harness.click("SpeedButton12");
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(12, 10));
    harness.click("SpeedButton17");
    QCOMPARE(printed.size(), 1);
    // For a picture the text argument is empty and the image carries the picture's 12 × 10 size.
    QVERIFY(printed[0][0].toString().isEmpty());
    QCOMPARE(printed[0][1].value<QImage>().size(), QSize(12, 10));

    clickEntry(harness, "t.txt");
    harness.click("SpeedButton12");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("some text\n"));
    harness.click("SpeedButton17");
    QCOMPARE(printed.size(), 2);
    // For text only the first argument is checked, and it holds the whole file shown.
    QCOMPARE(printed[1][0].toString(), QStringLiteral("some text\n"));
}

// Runs every private slot through QTest. The result is 0 when all pass and non-zero otherwise.
int runPreviewCommandsTests(int argc, char** argv) {
    PreviewCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kestrix::ui::test

#include "PreviewCommandsTest.moc"
