/*
 * Prints the item list as a report or as a list, and starts and finishes print jobs for the log
 * print too. Both layouts load the printer metrics into SessionState, print a shared header
 * through LinePen, then walk the lines that printAllItems or the selection admits, ending a page a
 * few lines before prLines. LinePen holds back each new page until something is drawn after a
 * footer. startPrintJob must succeed before any drawing, and endPrintJob after the last line
 * decides whether the outcome is finished.
 */
#include "core/print/ItemListPrint.h"

#include <optional>

#include "core/base/Text.h"
#include "core/print/PageSetup.h"
#include "core/scan/ItemEntry.h"

namespace kestrix {

namespace {

constexpr const char* PageRule = "_____________";

// Draws at line positions: line n stands n font heights from the top of the page.
class LinePen {
public:
    LinePen(PrintJob& job, const SessionState& state) : job_(job), state_(state) {}

    // Names are bytes: shown with invalid UTF-8 replaced and control characters as pictures,
    // one character for one, so a shortened text keeps its width.
    void text(int x, int line, std::string_view bytes) {
        // The break left by endPage is taken only here, just before the next drawing, so no empty
        // page is ejected when nothing follows.
        if (pageEnded_) {
            job_.newPage();
            pageEnded_ = false;
        }
        job_.drawText(x, line * state_.prFontH, displayLine(bytes));
    }
    // The rule and "Page - n" two and three lines below `line`. The next page starts with the
    // next text, so a list that fills its last page exactly leaves no blank page behind.
    void endPage(int line) {
        // The footer is drawn through text() as well, which is why pageEnded_ is set only after
        // it: set earlier, the rule would land on a fresh page.
        text(state_.prMarginW, line + 2, PageRule);
        // Numbering starts at 1; only a page that fills up gets a footer, so the last page of a
        // job ends without one.
        text(state_.prMarginW, line + 3, "Page - " + std::to_string(++page_));
        pageEnded_ = true;
    }

private:
    PrintJob& job_;
    const SessionState& state_;
    int page_ = 0;
    bool pageEnded_ = false;
};

// The first page's header; returns the line of the first entry.
int printHeader(const ItemPrintEnvironment& env, LinePen& pen) {
    SessionState& state = env.state;
    const int x = state.prMarginW;
    pen.text(x, 1, "- " + env.windowCaption + " -- " + state.copyright);
    int line = 2;
    if (state.listScan)
        pen.text(x, line++, "- Scan string: " + env.scanArgument);
    // header1 is stored back into the state with the current time; header2 is printed as the state
    // holds it.
    state.header1 = "- File printed on: " + formatLocaleDateTime(env.clock.now());
    pen.text(x, line, state.header1);
    pen.text(x, line + 1, state.header2);
    return line + 2;
}

void showAndLog(const ItemPrintEnvironment& env, const std::string& text) {
    env.ui.setStatus(text);
    env.log.addLog(env.ui.status());
}

bool printsLine(const ItemPrintEnvironment& env, std::size_t index) {
    return env.state.printAllItems || env.items.isSelected(index);
}

PrintOutcome reportPrinted(const ItemPrintEnvironment& env, std::size_t printed) {
    showAndLog(env, "Printed=" + std::to_string(printed));
    return {printed, true};
}

// Where the report's columns stand and how many characters they hold.
struct ReportColumns {
    int name = 0, size = 0, date = 0;
    std::size_t nameChars = 0, directoryChars = 0;
};

// The date column stands 20 font widths from the right edge, the size column 35 when dates are
// listed, otherwise in the date's place. With prPageW 2000, prFontW 20 and prMarginW 20: date
// 1600, size 1300, name 60, and names get (1300 - 60) / 20 = 62 characters.
ReportColumns reportColumns(const SessionState& s) {
    ReportColumns c;
    c.name = s.prMarginW + 2 * s.prFontW;
    c.date = s.prPageW - 20 * s.prFontW;
    c.size = s.listDate ? s.prPageW - 35 * s.prFontW : c.date;
    c.nameChars = charactersBetween(c.name, s.listSize ? c.size : s.prPageW, s.prFontW);
    c.directoryChars = charactersBetween(s.prMarginW, s.prPageW, s.prFontW);
    return c;
}

std::string directoryLine(const SessionState& s, const ItemFields& f) {
    std::string text;
    if (s.listVolume)
        text += "[" + f.volume + "]  ";
    if (s.listPath)
        text += f.path;
    return text;
}

// The path gets no separator after it, so the file name follows it directly.
std::string listLine(const SessionState& s, const ItemFields& f) {
    std::string text;
    if (s.listVolume)
        text.append(f.volume).append(FieldSeparator);
    if (s.listPath)
        text += f.path;
    if (s.listFile)
        text.append(f.file).append(FieldSeparator);
    if (s.listSize)
        text.append(f.size).append(FieldSeparator);
    if (s.listDate)
        text.append(f.date).append(FieldSeparator);
    return text;
}

}  // namespace

PrintOutcome reportSelectedItems(const ItemPrintEnvironment& env, PrintJob& job) {
    SessionState& s = env.state;
    // Only the report clears and checks cancelStopEsc; the list layout always runs to its last
    // line.
    s.cancelStopEsc = false;
    env.ui.setStatus("Printing... ");
    // An empty list starts no job and reports "Printed=0" as finished.
    if (env.items.empty())
        return reportPrinted(env, 0);

    env.log.addLog("Print=Report");
    // A job that did not start gives printed 0 and not finished; startPrintJob has already shown
    // and logged why.
    if (!startPrintJob(job, env.ui, env.log))
        return {};
    setPrinterEnvironment(s, job.metrics());
    const ReportColumns columns = reportColumns(s);
    LinePen pen(job, s);
    int line = printHeader(env, pen);

    std::size_t printed = 0;
    // Empty at first, so the first printed entry always gets a directory line, even when its path
    // is empty.
    std::optional<std::string> previousPath;
    for (std::size_t i = 0; i < env.items.size(); ++i) {
        if (!printsLine(env, i))
            continue;
        const ItemFields f = getItemListFields(env.items.line(i), s.sortOutput);
        ++printed;
        if (f.path != previousPath) {
            pen.text(s.prMarginW, line + 1,
                     shortenedText(directoryLine(s, f), columns.directoryChars));
            line += 2;
            previousPath = f.path;
        }
        pen.text(columns.name, line, shortenedText(f.file, columns.nameChars));
        if (s.listSize)
            pen.text(columns.size, line, f.size);
        if (s.listDate)
            pen.text(columns.date, line, f.date);
        if (line + 1 < s.prLines - 5) {
            ++line;
        } else {
            pen.endPage(line);
            line = 1;
        }
        // Stop and Esc arrive here; they throw the unfinished job away.
        env.ui.processEvents();
        // The count includes the line just drawn; no "Printed=" is shown for an aborted job.
        if (s.cancelStopEsc) {
            job.abort();
            showAndLog(env, "Print cancelled");
            return {printed, false};
        }
    }
    if (!endPrintJob(job, env.ui, env.log))
        return {printed, false};
    return reportPrinted(env, printed);
}

PrintOutcome listSelectedItems(const ItemPrintEnvironment& env, PrintJob& job) {
    SessionState& s = env.state;
    env.ui.setStatus("Printing... ");
    setPrinterEnvironment(s, job.metrics());
    if (env.items.empty())
        return reportPrinted(env, 0);

    env.log.addLog("Print=List");
    if (!startPrintJob(job, env.ui, env.log))
        return {};
    setPrinterEnvironment(s, job.metrics());
    const std::size_t lineChars =
        charactersBetween(s.prMarginW, s.prPageW - s.prMarginW, s.prFontW);
    LinePen pen(job, s);
    int line = printHeader(env, pen);

    std::size_t printed = 0;
    for (std::size_t i = 0; i < env.items.size(); ++i) {
        if (!printsLine(env, i))
            continue;
        ++printed;
        const ItemFields f = getItemListFields(env.items.line(i), s.sortOutput);
        pen.text(s.prMarginW, line, shortenedText(listLine(s, f), lineChars));
        if (line + 1 > s.prLines - 5) {
            pen.endPage(line);
            line = 1;
        } else {
            ++line;
        }
    }
    if (!endPrintJob(job, env.ui, env.log))
        return {printed, false};
    return reportPrinted(env, printed);
}

PrintOutcome printSelectedItems(const ItemPrintEnvironment& env, PrintJob& job) {
    return env.state.printList ? listSelectedItems(env, job) : reportSelectedItems(env, job);
}

void reportPrintFailure(UserInterface& ui, ActivityLog& log, const std::string& error) {
    ui.showMessage(MessageKind::Warning, withReason("Print failed", error));
    log.addLog("Print_Failed=" + error);
}

bool startPrintJob(PrintJob& job, UserInterface& ui, ActivityLog& log) {
    std::string error;
    switch (job.begin(error)) {
        case JobStart::Started:
            return true;
        case JobStart::Failed:
            reportPrintFailure(ui, log, error);
            return false;
        case JobStart::Cancelled:
            ui.setStatus("Print cancelled");
            log.addLog(ui.status());
            return false;
    }
    // Reached only with a JobStart value outside the three named ones.
    return false;
}

bool endPrintJob(PrintJob& job, UserInterface& ui, ActivityLog& log) {
    std::string error;
    if (job.end(error))
        return true;
    reportPrintFailure(ui, log, error);
    return false;
}

}  // namespace kestrix
