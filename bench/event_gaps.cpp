// How long a scan holds the window: runs the scan of each folder given, as the window runs it
// (sorted layout P, Stop checked every StopIntvl entries), and records when it lets events run.
// Prints the longest time between two event-processing calls (and from the start to the first
// and from the last to the end), with the scan's own time.
//
//   kestrix_event_gaps [--interval N] DIR...      (StopIntvl, default 100)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanCriteria.h"
#include "core/scan/ScanDriver.h"
#include "platform/HugePageBlocks.h"
#include "platform/PosixFileSystem.h"

namespace {

using Moment = std::chrono::steady_clock::time_point;

double milliseconds(Moment from, Moment to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A window that only notes when it gets to run its events.
class TimedInterface : public kestrix::UserInterface {
public:
    std::vector<Moment> eventRuns;

    kestrix::Answer ask(kestrix::MessageKind, const std::string&, kestrix::Buttons) override {
        return kestrix::Answer::Yes;
    }
    void showMessage(kestrix::MessageKind, const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    void setStatus(const std::string&) override {}
    std::string status() const override { return {}; }
    void setProgress(long long, long long) override {}
    void setBusy(bool) override {}
    void processEvents() override { eventRuns.push_back(std::chrono::steady_clock::now()); }
};

}  // namespace

int main(int argc, char** argv) {
    kestrix::keepLinesInHugePages();  // as the programs do
    int interval = 100;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--interval") == 0 && i + 1 < argc)
            interval = std::atoi(argv[++i]);
        else
            dirs.emplace_back(argv[i]);
    }
    if (dirs.empty()) {
        std::fprintf(stderr, "usage: kestrix_event_gaps [--interval N] DIR...\n");
        return 2;
    }
    std::printf("%-28s %10s %8s %12s %10s %10s %10s\n", "folder", "hits", "scan ms", "event runs",
                "first ms", "longest ms", "last ms");
    for (const std::string& dir : dirs) {
        kestrix::SessionState state;
        state.stopIntvl = interval;
        state.showProgress = false;
        state.selectedDir = kestrix::withTrailingSeparator(dir);
        kestrix::ScanCriteria criteria;
        criteria.scanArgument = "*.*";
        kestrix::Clock clock;
        kestrix::ActivityLog log(clock);
        kestrix::ItemList items;
        kestrix::PosixFileSystem fs;
        TimedInterface ui;
        kestrix::ScanDriver driver(state, criteria, items, log, fs, ui, clock);

        const Moment start = std::chrono::steady_clock::now();
        driver.scanCommand();
        const Moment end = std::chrono::steady_clock::now();

        double longest = 0;
        for (std::size_t i = 1; i < ui.eventRuns.size(); ++i)
            longest = std::max(longest, milliseconds(ui.eventRuns[i - 1], ui.eventRuns[i]));
        const double first = ui.eventRuns.empty() ? milliseconds(start, end)
                                                  : milliseconds(start, ui.eventRuns.front());
        const double last = ui.eventRuns.empty() ? 0 : milliseconds(ui.eventRuns.back(), end);
        std::printf("%-28s %10zu %8.0f %12zu %10.1f %10.1f %10.1f\n", dir.c_str(), items.size(),
                    milliseconds(start, end), ui.eventRuns.size(), first,
                    std::max({longest, first, last}), last);
    }
    return 0;
}
