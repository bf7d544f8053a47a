#include "core/scan/ScanDriver.h"

#include <algorithm>
#include <cmath>

#include "core/base/Text.h"
#include "core/scan/DirectoryInfo.h"
#include "core/scan/ScanError.h"
#include "core/scan/ScanHistory.h"
#include "core/scan/VolumeName.h"
#include "core/scan/WalkRules.h"

namespace kestrix {

// One directory of the walk: its listing and the next entry to visit. The walk keeps these on
// a stack of its own, so the depth of a tree never touches the call stack.
struct ScanDriver::Frame {
    // The folder's path, with its trailing separator, is the first `dirLength` bytes of the
    // walk's path: one buffer for the whole branch, not a copy per level of a deep tree.
    std::size_t dirLength = 0;
    std::vector<DirEntry> entries;
    std::size_t next = 0;
};

ScanDriver::ScanDriver(SessionState& state, ScanCriteria& criteria, ItemList& items,
                       ActivityLog& log, FileSystem& fs, UserInterface& ui, const Clock& clock)
    : state_(state),
      criteria_(criteria),
      items_(items),
      log_(log),
      fs_(fs),
      ui_(ui),
      clock_(clock) {}

void ScanDriver::scanCommand() {
    if (running_)
        return;
    if (criteria_.scanArgument.empty())
        criteria_.scanArgument = "*.*";
    log_.addLog("Scan=" + criteria_.scanArgument);
    startScan();
}

void ScanDriver::dirAllCommand() {
    if (running_)
        return;
    const bool scanString = state_.scanString;
    const std::string argument = criteria_.scanArgument;
    criteria_.scanArgument = "*.*";
    state_.scanString = false;
    state_.currentDirAll = true;
    log_.addLog("Dir *.* ");
    startScan();
    state_.currentDirAll = false;
    if (!state_.resetScanString) {
        state_.scanString = scanString;
        criteria_.scanArgument = argument;
    }
}

void ScanDriver::customScanCommand(int n) {
    if (running_ || n < 1 || n > static_cast<int>(state_.custOpt.size()))
        return;
    const bool scanString = state_.scanString;
    const std::string argument = criteria_.scanArgument;
    const std::string custom = state_.custOpt[static_cast<std::size_t>(n - 1)];
    criteria_.scanArgument = custom;
    state_.scanString = false;
    state_.currentDirAll = false;
    log_.addLog("ScanExt=" + custom);
    startScan();
    if (!state_.resetScanString) {
        state_.scanString = scanString;
        criteria_.scanArgument = argument;
    }
}

void ScanDriver::stopCommand() {
    log_.addLog("ESC_or_STOP_pressed=Yes");
    state_.cancelStopEsc = true;
}

void ScanDriver::setOutputFile(OutputFile* output, ChooseOutputFile choose,
                               std::string windowCaption) {
    output_ = output;
    chooseOutput_ = std::move(choose);
    windowCaption_ = std::move(windowCaption);
}

void ScanDriver::scanToFileCommand() {
    if (running_)
        return;
    // Started with the scan-to-file switch, the mode stays on for every scan.
    const bool always = state_.scanToFile;
    state_.scanToFile = true;
    ui_.setStatus(state_.copyright);
    items_.clear();
    resetStatistics();
    displaySelectedItems();
    state_.scanToFile = always;
}

void ScanDriver::statusAndLog(const std::string& text) {
    ui_.setStatus(text);
    log_.addLog(text);
}

void ScanDriver::resetStatistics() {
    ItemStatistics& s = state_.stats;
    s.totalFiles = 0;
    s.totalSize = 0;
    s.smallestSize = 999999999999999.0;
    s.largestSize = -1.0;
    s.smallestName.clear();
    s.largestName.clear();
}

void ScanDriver::startScan() {
    if (running_)
        return;
    state_.scanAnyWay = false;
    ui_.setStatus("Scanning...");
    historyIndex_ = addToHistory(state_.scanHistory, criteria_.scanArgument, state_.historySize);
    if (!criteria_.appendResults || state_.currentDirAll) {
        items_.clear();
        resetStatistics();
    }
    if (!state_.currentDirAll) {
        const std::string start = withTrailingSeparator(state_.selectedDir);
        for (const CheckedLine& line : state_.skipList) {
            if (line.inScan() && startsWith(start, line.text)) {
                state_.scanAnyWay = true;
                statusAndLog("Scanning directory in Skip list: " + state_.selectedDir);
            }
        }
    }
    displaySelectedItems();
    state_.currentDirAll = false;
    state_.scanAnyWay = false;
}

void ScanDriver::displaySelectedItems() {
    if (state_.scanToFile) {
        const OutputOpen opened =
            output_ ? output_->init(chooseOutput_, windowCaption_) : OutputOpen::Cancelled;
        ui_.setStatus(state_.copyright);
        items_.clear();
        if (opened == OutputOpen::Cancelled) {
            items_.add("Scan cancelled");
            log_.addLog("Scan=cancelled");
            return;
        }
        statusAndLog("Scan_to_file=Yes");
    }
    state_.cancelStopEsc = false;
    counters_ = {};
    state_.fileCount = 0;
    state_.scanAborted = false;
    state_.maxItems = static_cast<std::int64_t>(items_.size()) + state_.itemLimit;

    statusAndLog("Scanning=" + state_.selectedDir);
    const std::int64_t started = clock_.monotonicMs();
    criteriaMayHaveChanged_ = true;
    std::string error;
    {
        // Whatever ends the walk, the list resumes updating and the cursor is restored.
        struct Running {
            ScanDriver& driver;
            explicit Running(ScanDriver& d) : driver(d) {
                driver.running_ = true;
                driver.ui_.setBusy(true);
                driver.items_.beginUpdate();
            }
            ~Running() {
                // Sorting a million hits in takes a while: events run between its steps, and
                // the scan counts as running until it is done.
                driver.items_.endUpdate([this] { driver.ui_.processEvents(); });
                driver.running_ = false;
                driver.ui_.setBusy(false);
            }
        } running(*this);
        try {
            matcher();  // faulty criteria end the scan here, whatever the tree holds
            walk();
        } catch (const ScanError& e) {
            error = e.what();
        }
        if (error.empty()) {
            closingLine_ = "Items_Found=" + std::to_string(items_.size()) +
                           " Dir=" + std::to_string(counters_.dirs) +
                           " Files=" + std::to_string(state_.fileCount) +
                           " Entries=" + std::to_string(counters_.entries) +
                           " Denied=" + std::to_string(counters_.denied) +
                           " Skipped=" + std::to_string(counters_.skipped) +
                           " Time=" + formatElapsed(clock_.monotonicMs() - started);
            ui_.setStatus(closingLine_);
            if (log_.logStopwatch())
                log_.addLog(closingLine_);
        }
    }
    if (state_.scanToFile && output_) {
        // After a failed write the hits went to the list, and the file holds none of them.
        output_->close(items_);
        statusAndLog("Saved_Items=" + std::to_string(output_->linesWritten()));
    }
    if (!error.empty()) {
        ui_.showMessage(MessageKind::Error, error);
        return;
    }
    if (state_.cancelStopEsc) {
        const std::string text = "Scan stopped at user request";
        ui_.showMessage(MessageKind::Warning, text);
        log_.addLog(text);
        state_.cancelStopEsc = false;
    }
}

void ScanDriver::walk() {
    const bool thisPC = state_.selectedDir == ThisPC;
    if ((state_.leftTab == LeftTab::Tree && !thisPC) || state_.leftTab == LeftTab::Skip) {
        scanVolume(state_.selectedDir);
    }
    if (state_.leftTab == LeftTab::Tree && thisPC) {
        // Volumes nest on Linux: each is walked without entering the others mounted inside it.
        for (const std::string& volume : fs_.mountedVolumes()) {
            if (stopRequested())
                return;
            scanVolume(volume, true);
        }
    }
    if (state_.leftTab == LeftTab::List || state_.scanIncList) {
        for (const CheckedLine& line : state_.includeList) {
            if (stopRequested())
                return;
            if (line.inScan())
                scanVolume(line.text);
        }
    }
}

void ScanDriver::scanVolume(const std::string& dir, bool stayOnVolume) {
    if (dir == ThisPC)
        return;
    state_.selectedDrv = fs_.volumeRoot(dir);
    getVolumename(state_.selectedDrv, state_.selName, state_.selSize, state_.selFree);
    volumeField_ = volumeFieldText(state_.selName);
    scanTree(dir, stayOnVolume);
}

bool ScanDriver::getVolumename(const std::string& drive, std::string& volName, std::string& volSize,
                               std::string& volFree) {
    return kestrix::getVolumename(fs_, state_.numberSeparators, drive, volName, volSize, volFree);
}

void ScanDriver::letEventsRun() {
    ui_.processEvents();
    // Criteria can only change while events run.
    criteriaMayHaveChanged_ = true;
}

const EntryMatcher& ScanDriver::matcher() {
    if (criteriaMayHaveChanged_) {
        if (!matcher_ || !(matcher_->criteria() == criteria_)) {
            matcher_ = std::make_unique<EntryMatcher>(criteria_);
        }
        criteriaMayHaveChanged_ = false;
    }
    return *matcher_;
}

bool ScanDriver::bypassedBySkipList(const std::string& dirEntry) {
    bool bypassed = false;
    for (const CheckedLine& line : state_.skipList) {
        // A plain text prefix: "/data/tmp" also bypasses "/data/tmpfiles/".
        if (line.inScan() && startsWith(dirEntry, line.text)) {
            ++counters_.skipped;
            log_.addLog("Bypassed directory in Skip list: " + dirEntry);
            bypassed = true;
        }
    }
    return bypassed;
}

bool ScanDriver::enterDirectory(const std::string& dir, const EntryStat* listedAs,
                                std::vector<Frame>& stack) {
    if (!state_.currentDirAll && !state_.scanAnyWay && bypassedBySkipList(dir))
        return false;
    Frame frame;
    frame.dirLength = dir.size();
    // Attribute bits kept outside the inode matter only when attributes are a criterion.
    const bool storedAttributes = !criteria_.attrAny;
    const ListingPace pace{std::max(1, state_.stopIntvl), [this] {
                               letEventsRun();
                               return !stopRequested();
                           }};
    const ListStatus status =
        fs_.listDirectory(dir, frame.entries, storedAttributes, listedAs, &pace);
    if (status == ListStatus::AccessDenied)
        ++counters_.denied;
    // Only a missing start folder is shown: below it, folders may go while the walk runs.
    const bool startFolder = stack.empty();
    reportListingFailure(status, dir, startFolder && !state_.suppressPopUpMsg, log_, ui_);
    if (frame.entries.empty())  // nothing could be read
        return false;
    if (state_.showProgress)
        ui_.setStatus(dir);
    letEventsRun();
    stack.push_back(std::move(frame));
    return true;
}

bool ScanDriver::descendsInto(const EntryStat& sub, const Frame& frame, bool stayOnVolume) {
    if (!criteria_.scanSubDirectories || state_.skipSubDirs || state_.currentDirAll ||
        stopRequested()) {
        return false;
    }
    const std::uint64_t here = frame.entries.front().stat.device;  // its "." entry
    if (stayOnVolume && sub.device != here)
        return false;
    return !isKernelMountPoint(fs_, here, sub);
}

void ScanDriver::scanTree(const std::string& dirEntry, bool stayOnVolume) {
    if (dirEntry == ThisPC)
        return;
    const std::int64_t interval = std::max(1, state_.stopIntvl);
    std::vector<Frame> stack;
    struct WalkEnd {
        FileSystem& fs;
        ~WalkEnd() { fs.endWalk(); }
    } walkEnd{fs_};
    // The folder being walked, then the entry at hand.
    std::string fullName = withTrailingSeparator(dirEntry);
    if (!enterDirectory(fullName, nullptr, stack))
        return;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (stopRequested() || frame.next == frame.entries.size()) {
            stack.pop_back();
            continue;
        }
        const DirEntry& entry = frame.entries[frame.next++];
        if (++counters_.entries % interval == 0)
            letEventsRun();
        fullName.resize(frame.dirLength);
        fullName.append(entry.name);
        if (entry.status != ListStatus::Ok) {  // known by its name alone
            reportListingFailure(entry.status, fullName, false, log_, ui_);
            continue;
        }
        processFile(fullName, entry.stat);
        if (entry.stat.isDirectory() && entry.name != "." && entry.name != "..") {
            ++counters_.dirs;
            // The listing's entry is what the descent must find under that name.
            if (descendsInto(entry.stat, frame, stayOnVolume)) {
                fullName.push_back(PathSeparator);
                enterDirectory(fullName, &entry.stat, stack);
            }
            // `frame` may have moved as the stack grew; nothing of it is used after this.
        }
    }
}

void ScanDriver::processFile(const std::string& fullName, const EntryStat& stat) {
    if (!matcher().isHit(fullName, stat, state_.currentDirAll))
        return;
    ++state_.fileCount;
    deliverHit(fullName, stat);
}

std::int64_t ScanDriver::directoryKilobytes(const std::string& fullName) {
    const DirectoryTotals totals = getDirectoryInfo(fullName, fs_, ui_, log_, state_.stopIntvl);
    criteriaMayHaveChanged_ = true;
    const auto kilobytes = static_cast<std::int64_t>(std::llround(double(totals.size) / 1024.0));
    if (log_.logAll()) {
        log_.addLog("Calc_Dir=" + fullName + " size=" + std::to_string(kilobytes) + " sub=" +
                    std::to_string(totals.subDirs) + " files=" + std::to_string(totals.files));
    }
    return kilobytes;
}

void ScanDriver::deliverHit(const std::string& fullName, const EntryStat& stat) {
    const Layout layout = state_.sortOutput;
    const bool directory = stat.isDirectory();
    const std::int64_t size =
        directory && state_.calcDirSize && !fs_.isKernelFileSystem(stat.device)
            ? directoryKilobytes(fullName)
            : stat.size;  // the kernel's own file systems are not walked for a size either
    if (state_.scanAborted)
        return;

    const std::string sizeText = layoutSizeText(size, layout);
    const std::string dateText = formatEntryDate(toLocal(stat.modified));
    const std::string_view volume =
        state_.retrieveVolumename ? std::string_view(volumeField_) : std::string_view();
    const ItemFieldViews fields{directory ? "." : ":",   volume,   directoryPart(fullName),
                                lastComponent(fullName), sizeText, dateText};
    if (state_.scanToFile && output_ && output_->isOpen()) {
        output_->write(fields, criteria_.scanArgument);
    } else {
        // Written in a buffer that stays in the cache, then copied to the list's store.
        lineBuffer_.clear();
        appendItemEntry(lineBuffer_, fields, layout);
        state_.lineNumber = static_cast<std::int64_t>(items_.add(lineBuffer_));
    }

    if (state_.fileCount >= state_.maxItems) {
        const Answer answer =
            ui_.ask(MessageKind::Confirmation,
                    std::to_string(state_.maxItems) + " items found, continue?", Buttons::YesNo);
        if (answer == Answer::Yes) {
            state_.maxItems += state_.itemLimit;
        } else {
            state_.scanAborted = true;
        }
    }
}

}  // namespace kestrix
