#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/EntryMatcher.h"
#include "core/scan/ItemList.h"
#include "core/scan/OutputFile.h"
#include "core/scan/ScanCriteria.h"

namespace kestrix {

struct ScanCounters {
    std::int64_t entries = 0;  // every entry read, "." and ".." included
    std::int64_t dirs = 0;     // directory entries other than "." and ".."
    std::int64_t denied = 0;
    std::int64_t skipped = 0;
};

// Runs scans: prepares the item list, walks the start directories, tests every entry and
// reports. Everything runs on the caller's thread; the walk lets window events run every
// `stopIntvl` entries and once per directory, and notices Stop at those points.
class ScanDriver {
public:
    ScanDriver(SessionState& state, ScanCriteria& criteria, ItemList& items, ActivityLog& log,
               FileSystem& fs, UserInterface& ui, const Clock& clock);

    // The Scan button: an empty argument becomes "*.*"; logs "Scan=" + argument; startScan.
    void scanCommand();
    // "Dir *.*": lists the selected directory alone, every candidate a hit.
    void dirAllCommand();
    // Custom scan string n (1 to 5).
    void customScanCommand(int n);
    // Stop and Esc.
    void stopCommand();
    // "Scan to File": the hits of one scan go to the output file instead of the list.
    void scanToFileCommand();

    // Where scans to a file write: the writer, the "Save as..." dialog and the window caption
    // for the header. Every scan writes there while SessionState::scanToFile is on.
    void setOutputFile(OutputFile* output, ChooseOutputFile choose, std::string windowCaption);

    // Prepares the list and runs the scan (StartScan).
    void startScan();
    // Walks the start directories and reports (DisplaySelectedItems).
    void displaySelectedItems();

    const ScanCounters& counters() const { return counters_; }
    // "Items_Found=... Time=..." of the last scan.
    const std::string& closingLine() const { return closingLine_; }
    // Index to select in the scan history after the last startScan.
    int historyIndex() const { return historyIndex_; }
    bool running() const { return running_; }

    // Volume label, size and free space (GetVolumename); false when they cannot be read.
    bool getVolumename(const std::string& drive, std::string& volName, std::string& volSize,
                       std::string& volFree);

private:
    struct Frame;

    void walk();
    void scanVolume(const std::string& dir, bool stayOnVolume = false);
    void scanTree(const std::string& dirEntry, bool stayOnVolume);
    bool enterDirectory(const std::string& dir, const EntryStat* listedAs,
                        std::vector<Frame>& stack);
    bool descendsInto(const EntryStat& sub, const Frame& frame, bool stayOnVolume);
    bool bypassedBySkipList(const std::string& dirEntry);
    void processFile(const std::string& fullName, const EntryStat& stat);
    void deliverHit(const std::string& fullName, const EntryStat& stat);
    std::int64_t directoryKilobytes(const std::string& fullName);
    void letEventsRun();
    bool stopRequested() const { return state_.cancelStopEsc || state_.scanAborted; }
    void statusAndLog(const std::string& text);
    void resetStatistics();
    const EntryMatcher& matcher();

    SessionState& state_;
    ScanCriteria& criteria_;
    ItemList& items_;
    ActivityLog& log_;
    FileSystem& fs_;
    UserInterface& ui_;
    const Clock& clock_;

    std::unique_ptr<EntryMatcher> matcher_;
    bool criteriaMayHaveChanged_ = true;
    ScanCounters counters_;
    std::string closingLine_;
    int historyIndex_ = -1;
    bool running_ = false;
    std::string volumeField_;  // the label of the volume being scanned, as a line shows it
    std::string lineBuffer_;   // the hit being written, before the list keeps it
    OutputFile* output_ = nullptr;
    ChooseOutputFile chooseOutput_;
    std::string windowCaption_;
};

}  // namespace kestrix
