/*
 * Prints the activity log: it starts the job, draws a caption and a date line, then every log line
 * held once "Print=Log" has been added, and finally shows and logs the count. Pages break on the
 * full prLines count and carry no footer.
 */
#include "core/print/LogPrint.h"

#include "core/base/Text.h"
#include "core/print/PageSetup.h"

namespace kestrix {

namespace {

constexpr int LogX = 1;

PrintOutcome linesPrinted(ActivityLog& log, UserInterface& ui, std::size_t printed) {
    ui.setStatus("Lines_Printed=" + std::to_string(printed));
    log.addLog(ui.status());
    return {printed, true};
}

}  // namespace

PrintOutcome printLogfile(SessionState& state, ActivityLog& log, UserInterface& ui,
                          const Clock& clock, const std::string& windowCaption, PrintJob& job) {
    ui.setStatus("Printing... ");
    // An empty log starts no job and reports "Lines_Printed=0" as finished.
    if (log.lines().empty())
        return linesPrinted(log, ui, 0);

    log.addLog("Print=Log");
    if (!startPrintJob(job, ui, log))
        return {};
    setPrinterEnvironment(state, job.metrics());
    const auto draw = [&](int line, const std::string& text) {
        job.drawText(LogX, line * state.prFontH, displayLine(text));
    };
    draw(0, "- " + windowCaption + " -- " + state.copyright);
    state.header1 = "- Log printed on: " + formatLocaleDateTime(clock.now());
    draw(1, state.header1);

    // The lines as they stand now: "Print=Log" is printed, the closing count is not.
    const std::size_t count = log.lines().size();
    int line = 2;
    for (std::size_t i = 0; i < count; ++i) {
        draw(line, log.lines()[i]);
        if (++line > state.prLines && i + 1 < count) {
            job.newPage();
            line = 0;
        }
    }
    if (!endPrintJob(job, ui, log))
        return {count, false};
    return linesPrinted(log, ui, count);
}

}  // namespace kestrix
