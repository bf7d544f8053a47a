/*
 * Checks item-list printing in its report and list forms, log printing and two page-setup helpers.
 * Each run draws through RecordingJob, which keeps every text run on the page it was drawn on. The
 * fixture's page metrics give 60 lines of 10 pixels, so a line number is just y / 10. The tests
 * cover headers, folder grouping, where pages break, column positions, shortening by characters,
 * printing only selected lines, Stop, and jobs that fail to start or to end. Each outcome is
 * checked against the printed pages, the log lines and the status or message the user is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "core/base/Text.h"
#include "core/print/ItemListPrint.h"
#include "core/print/LogPrint.h"
#include "core/print/PageSetup.h"
#include "core/scan/ItemEntry.h"

namespace kestrix {
namespace {

using fixture::FakeUserInterface;
using fixture::FixedClock;

// One drawText call. Defaulted equality lets whole page contents be compared.
struct TextRun {
    int x, y;
    std::string text;
    bool operator==(const TextRun&) const = default;
};

// A printer that keeps what it was told to draw, page by page.
class RecordingJob : public PrintJob {
public:
    PageMetrics pageMetrics;
    JobStart start = JobStart::Started;
    std::vector<std::vector<TextRun>> pages;
    bool ended = false, aborted = false;
    // Only end() reads endFails. begin() follows start alone.
    bool endFails = false;  // the printout cannot be written (a full disk)

    PageMetrics metrics() override { return pageMetrics; }
    // Only a Started job opens the first page. After Failed or Cancelled, pages stays empty, which
    // is how the tests see that nothing was drawn.
    JobStart begin(std::string& error) override {
        if (start == JobStart::Failed)
            error = "printer offline";
        if (start == JobStart::Started)
            pages.emplace_back();
        return start;
    }
    void drawText(int x, int y, const std::string& text) override {
        // Draws on the last page, so it relies on begin having returned Started.
        pages.back().push_back({x, y, text});
    }
    void newPage() override { pages.emplace_back(); }
    bool end(std::string& error) override {
        ended = true;
        if (!endFails)
            return true;
        error = "No space left on device";
        return false;
    }
    void abort() override { aborted = true; }

    // The text drawn at line `line` (font height 10) and `x` on `page`; "" when none.
    std::string at(std::size_t page, int x, int line) const {
        // pages.at throws for a page never opened, so a missing page fails the test instead of
        // reading past the end.
        for (const TextRun& r : pages.at(page))
            if (r.x == x && r.y == line * 10)
                return r.text;
        return "";
    }
    std::vector<int> linesAt(std::size_t page, int x) const {
        std::vector<int> lines;
        for (const TextRun& r : pages.at(page))
            if (r.x == x)
                lines.push_back(r.y / 10);
        return lines;
    }
};

// Every entry has the volume DATA, size 1234 and the same date, so only the path and name vary in
// the printed lines.
std::string entry(const std::string& path, const std::string& name) {
    return formatItemEntry({":", "DATA", path, name, "1234", "2026-12-01 09:15"}, Layout::SortPath);
}

// 10 x 10 pixel "X", a printable page of 1000 x 600 pixels: 60 lines; report columns at
// 40 (name, 61 characters), 650 (size) and 800 (date).
class PrintLayoutTest : public ::testing::Test {
protected:
    // printAllItems makes every line print regardless of selection, until a test turns it off.
    PrintLayoutTest() : log(clock) {
        job.pageMetrics = {600, 600, 1040, 680, 10, 10};
        state.printAllItems = true;
    }

    ItemPrintEnvironment env() {
        return {state, items, log, ui, clock, "Kestrix Version 1.3.5", "*.txt"};
    }
    // Names start at 100 so they have the same number of digits, and their text order matches
    // their number order.
    void addFolder(const std::string& path, int count) {
        for (int i = 0; i < count; ++i)
            items.add(entry(path, "file" + std::to_string(100 + i) + ".txt"));
    }
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        // The first 24 characters of a log line hold its time stamp.
        for (const std::string& line : log.lines())
            texts.push_back(line.substr(24));
        return texts;
    }

    SessionState state;
    ItemList items;
    FixedClock clock;
    ActivityLog log;
    FakeUserInterface ui;
    RecordingJob job;
};

TEST_F(PrintLayoutTest, ReportOfSixtyLinesGroupsByFolderAndBreaksAfterLine54) {
    addFolder("/a/", 20);
    addFolder("/b/", 20);
    addFolder("/c/", 20);

    const PrintOutcome outcome = reportSelectedItems(env(), job);

    EXPECT_EQ(outcome.printed, 60u);
    EXPECT_TRUE(outcome.finished);
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(state.prLines, 60);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.at(0, 20, 1), "- Kestrix Version 1.3.5 -- " + state.copyright);
    EXPECT_EQ(job.at(0, 20, 2), "- File printed on: " + formatLocaleDateTime(clock.fixed));
    EXPECT_EQ(job.at(0, 20, 3), "- ");
    // Each folder's line has a blank line above it; the entries follow right below.
    EXPECT_EQ(job.at(0, 20, 5), "[DATA]  /a/");
    EXPECT_EQ(job.at(0, 20, 27), "[DATA]  /b/");
    EXPECT_EQ(job.at(0, 20, 49), "[DATA]  /c/");
    EXPECT_EQ(job.at(0, 40, 6), "file100.txt");
    EXPECT_EQ(job.at(0, 650, 6), "1234");
    EXPECT_EQ(job.at(0, 800, 6), "2026-12-01 09:15");
    EXPECT_EQ(job.at(0, 40, 25), "file119.txt");
    EXPECT_EQ(job.at(0, 40, 54), "file104.txt");
    EXPECT_EQ(job.at(0, 20, 56), "_____________");
    EXPECT_EQ(job.at(0, 20, 57), "Page - 1");
    // The second page goes on at line 1 in the same folder: no folder line, no footer.
    EXPECT_EQ(job.linesAt(1, 20), std::vector<int>{});
    EXPECT_EQ(job.at(1, 40, 1), "file105.txt");
    EXPECT_EQ(job.at(1, 40, 15), "file119.txt");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Print=Report", "Printed=60"}));
    EXPECT_EQ(ui.status(), "Printed=60");
}

TEST_F(PrintLayoutTest, ListOfSixtyLinesBreaksAfterLine55) {
    state.printReport = false;
    state.printList = true;
    addFolder("/a/", 60);

    const PrintOutcome outcome = printSelectedItems(env(), job);

    EXPECT_EQ(outcome.printed, 60u);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.at(0, 20, 4), "DATA | /a/file100.txt | 1234 | 2026-12-01 09:15 | ");
    const std::vector<int> page1 = job.linesAt(0, 20);
    EXPECT_EQ(page1.size(), 3u + 52u + 2u);
    EXPECT_EQ(job.at(0, 20, 55), "DATA | /a/file151.txt | 1234 | 2026-12-01 09:15 | ");
    EXPECT_EQ(job.at(0, 20, 57), "_____________");
    EXPECT_EQ(job.at(0, 20, 58), "Page - 1");
    EXPECT_EQ(job.linesAt(1, 20), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Print=List", "Printed=60"}));
}

TEST_F(PrintLayoutTest, ScanStringTakesAHeaderLineOfItsOwn) {
    state.listScan = true;
    state.header2 = "- Holiday pictures";
    addFolder("/a/", 1);

    reportSelectedItems(env(), job);

    EXPECT_EQ(job.at(0, 20, 2), "- Scan string: *.txt");
    EXPECT_EQ(job.at(0, 20, 3).rfind("- File printed on: ", 0), 0u);
    EXPECT_EQ(job.at(0, 20, 4), "- Holiday pictures");
    EXPECT_EQ(job.at(0, 20, 6), "[DATA]  /a/");
    EXPECT_EQ(job.at(0, 40, 7), "file100.txt");
}

TEST_F(PrintLayoutTest, LongNamesAreShortenedToTheirColumnByCharacters) {
    // 70 characters, two of them two bytes long.
    const std::string name = "\xC3\xA9t\xC3\xA9" + std::string(67, 'n');
    items.add(entry("/a/", name));

    reportSelectedItems(env(), job);

    const std::string printed = job.at(0, 40, 6);
    // characterBounds gives one more entry than there are characters, hence the - 1.
    EXPECT_EQ(characterBounds(printed).size() - 1, 61u);
    EXPECT_EQ(printed, "\xC3\xA9t\xC3\xA9" + std::string(55, 'n') + "...");
}

TEST_F(PrintLayoutTest, ColumnsFollowTheFieldsPrinted) {
    struct Case {
        const char* name;
        bool size, date, volume, path;
        int sizeX;  // 0: no size printed
        int dateX;  // 0: no date printed
        std::size_t nameChars;
        const char* folderLine;
    };
    // Without a date, size moves to 800 and the name widens to 76. Without size, the name reaches
    // 96. listVolume and listPath decide whether "[DATA]  " and the path appear on the folder
    // line.
    const Case cases[] = {
        {"all", true, true, true, true, 650, 800, 61, "[DATA]  /a/"},
        {"no date: size moves to the date column", true, false, true, true, 800, 0, 76,
         "[DATA]  /a/"},
        {"no size: the name runs to the page width", false, true, false, true, 0, 800, 96, "/a/"},
        {"neither", false, false, true, false, 0, 0, 96, "[DATA]  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.listSize = c.size;
        state.listDate = c.date;
        state.listVolume = c.volume;
        state.listPath = c.path;
        // Items and pages are reset for each case, because at() and the x scan read page 0. A
        // 120-character name is always cut to its column.
        items.clear();
        items.add(entry("/a/", std::string(120, 'n')));
        job.pages.clear();

        reportSelectedItems(env(), job);

        std::vector<int> xs;
        for (const TextRun& r : job.pages[0])
            if (r.y == 60)
                xs.push_back(r.x);
        std::vector<int> expected{40};
        if (c.sizeX)
            expected.push_back(c.sizeX);
        if (c.dateX)
            expected.push_back(c.dateX);
        EXPECT_EQ(xs, expected);
        EXPECT_EQ(characterBounds(job.at(0, 40, 6)).size() - 1, c.nameChars);
        EXPECT_EQ(job.at(0, 20, 5), c.folderLine);
    }
}

TEST_F(PrintLayoutTest, SelectedLinesOnly) {
    state.printAllItems = false;
    addFolder("/a/", 3);
    addFolder("/b/", 3);
    // Indexes 1 and 4 are file101 in /a/ and in /b/. Each folder still gets its own line, with the
    // blank line between them on 7.
    items.setSelected(1, true);
    items.setSelected(4, true);

    EXPECT_EQ(reportSelectedItems(env(), job).printed, 2u);
    EXPECT_EQ(job.at(0, 40, 6), "file101.txt");
    EXPECT_EQ(job.at(0, 20, 8), "[DATA]  /b/");
    EXPECT_EQ(job.at(0, 40, 9), "file101.txt");

    // Nothing selected: the header alone.
    items.selectAll(false);
    job.pages.clear();
    EXPECT_EQ(reportSelectedItems(env(), job).printed, 0u);
    EXPECT_EQ(job.linesAt(0, 20), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ui.status(), "Printed=0");
}

TEST_F(PrintLayoutTest, AnEmptyListStartsNoJob) {
    // An empty list starts no job in either form. The only log line is "Printed=0", with no
    // "Print=" entry.
    for (bool list : {false, true}) {
        state.printList = list;
        const PrintOutcome outcome = printSelectedItems(env(), job);
        EXPECT_EQ(outcome.printed, 0u);
        EXPECT_TRUE(job.pages.empty());
        EXPECT_EQ(ui.status(), "Printed=0");
    }
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Printed=0", "Printed=0"}));
}

TEST_F(PrintLayoutTest, StopDuringAReportAbortsTheJob) {
    addFolder("/a/", 10);
    // The run clears the flag at its start, and the line printed in each event run lets Stop
    // during the third run leave exactly 3 lines. The job is aborted rather than ended.
    state.cancelStopEsc = true;  // a stale request from an earlier run does not count
    ui.onEvents = [this](int run) {
        if (run == 3)
            state.cancelStopEsc = true;
    };

    const PrintOutcome outcome = reportSelectedItems(env(), job);

    EXPECT_EQ(outcome.printed, 3u);
    EXPECT_FALSE(outcome.finished);
    EXPECT_TRUE(job.aborted);
    EXPECT_FALSE(job.ended);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Print=Report", "Print cancelled"}));
}

TEST_F(PrintLayoutTest, AJobThatDoesNotStartPrintsNothing) {
    addFolder("/a/", 2);
    job.start = JobStart::Failed;
    EXPECT_FALSE(reportSelectedItems(env(), job).finished);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Print failed\nprinter offline");

    // A cancelled start shows "Print cancelled" in the status and adds no message, unlike a failed
    // start.
    job.start = JobStart::Cancelled;
    EXPECT_FALSE(listSelectedItems(env(), job).finished);
    EXPECT_EQ(ui.status(), "Print cancelled");
    EXPECT_TRUE(job.pages.empty());
}

// A printout that cannot be written is a failure, not "Printed=".
TEST_F(PrintLayoutTest, AJobThatCannotBeFinishedIsAFailure) {
    addFolder("/a/", 2);
    job.endFails = true;
    // A failed end() turns into a message and a "Print_Failed=" log entry, and finished is false
    // even though every line was drawn.
    EXPECT_FALSE(listSelectedItems(env(), job).finished);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Print failed\nNo space left on device");
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Print=List", "Print_Failed=No space left on device"}));
}

TEST_F(PrintLayoutTest, LogPrintsItsOwnPrintEntry) {
    log.addLog("Scan=*.txt");

    // The run logs "Print=Log" before printing, so that entry is printed as the last line. Printed
    // counts the 2 log lines, and "Lines_Printed=2" is logged afterwards.
    const PrintOutcome outcome = printLogfile(state, log, ui, clock, "Kestrix Version 1.3.5", job);

    EXPECT_EQ(outcome.printed, 2u);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.at(0, 1, 0), "- Kestrix Version 1.3.5 -- " + state.copyright);
    EXPECT_EQ(job.at(0, 1, 1), "- Log printed on: " + formatLocaleDateTime(clock.fixed));
    EXPECT_EQ(job.at(0, 1, 2), log.lines()[0]);
    EXPECT_EQ(job.at(0, 1, 3).substr(24), "Print=Log");
    EXPECT_EQ(logTexts().back(), "Lines_Printed=2");
}

// 119 lines plus "Print=Log" make 120. Page 1 has the header on 0–1 and 59 log lines on 2–60. Page
// 2 holds the other 61 on 0–60.
TEST_F(PrintLayoutTest, LogPagesHoldLinesZeroToPrLines) {
    for (int i = 0; i < 119; ++i)
        log.addLog("line " + std::to_string(i));

    printLogfile(state, log, ui, clock, "Kestrix Version 1.3.5", job);

    // Page 1: header on 0 and 1, log lines on 2..60; then 0..60 on the next page.
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.linesAt(0, 1).back(), 60);
    EXPECT_EQ(job.at(0, 1, 60).substr(24), "line 58");
    EXPECT_EQ(job.at(1, 1, 0).substr(24), "line 59");
    EXPECT_EQ(job.at(1, 1, 60).substr(24), "Print=Log");
}

// An empty log is checked before "Print=Log" would be added, so only "Lines_Printed=0" is logged.
TEST_F(PrintLayoutTest, AnEmptyLogPrintsNothing) {
    EXPECT_EQ(printLogfile(state, log, ui, clock, "K", job).printed, 0u);
    EXPECT_TRUE(job.pages.empty());
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Lines_Printed=0"});
}

TEST(PageSetup, ShortenedText) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* expected;
    };
    // A text that fits is kept. A longer one keeps count - 3 characters and adds "...": "abcdefg"
    // at 6 gives "abc...". A count below 3 gives dots alone ("abcd" at 2 gives ".."), and a count
    // of 0 gives "".
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abc..."},
        {"ab", 0, "ab"},
        {"abcd", 2, ".."},
        {"a\xFF"
         "bcd",
         4, "a..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortenedText(c.text, c.count), c.count ? c.expected : "") << c.text;
}

TEST(PageSetup, PictureFillsTheWidthOrTheHeight) {
    struct Case {
        PixelSize picture, page;
        PixelSize expected;
    };
    // The picture keeps its shape and is scaled until it fills either the page width or the page
    // height. 2000×1000 on 1000×1400 scales by 0.5 to 1000×500, and 500×1000 scales by 1.4 to
    // 700×1400. A zero side gives 0×0.
    const Case cases[] = {
        {{2000, 1000}, {1000, 1400}, {1000, 500}},  // twice as wide as high: the whole width
        {{500, 1000}, {1000, 1400}, {700, 1400}},   // upright: the whole height
        {{1000, 1400}, {1000, 1400}, {1000, 1400}},
        {{0, 10}, {1000, 1400}, {0, 0}},
    };
    for (const Case& c : cases) {
        const PixelSize size = imagePrintSize(c.picture, c.page);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

}  // namespace
}  // namespace kestrix
