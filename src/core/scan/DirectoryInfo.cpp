/*
 * Adds up the size and the number of entries and subdirectories in the whole tree below a folder,
 * without recursion. A stack of pending folders is worked through: each one is listed through
 * FileSystem, failures are handed to reportListingFailure, and each subdirectory found is pushed
 * along with the stat its parent's listing gave it. Window events are processed both while a
 * listing runs and every `interval` entries.
 */
#include "core/scan/DirectoryInfo.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/scan/WalkRules.h"

namespace kestrix {

DirectoryTotals getDirectoryInfo(const std::string& dir, FileSystem& fs, UserInterface& ui,
                                 ActivityLog& log, int stopIntvl) {
    struct Folder {
        std::string path;
        std::optional<EntryStat> listedAs;  // as its parent's listing saw it; none for `dir`
    };
    DirectoryTotals totals;
    // Clamped to at least 1 so that the modulo below never divides by zero.
    const std::int64_t interval = std::max(1, stopIntvl);
    std::int64_t entries = 0;
    // Paths carry a trailing separator, so a child's path is just `current + e.name`.
    std::vector<Folder> pending{{withTrailingSeparator(dir), std::nullopt}};
    std::vector<DirEntry> listing;
    while (!pending.empty()) {
        const Folder folder = std::move(pending.back());
        pending.pop_back();
        const std::string& current = folder.path;
        const EntryStat* listedAs = folder.listedAs ? &*folder.listedAs : nullptr;
        // The pace callback always returns true: it only lets the window run and never asks for
        // the listing to stop.
        const ListingPace pace{interval, [&ui] {
                                   ui.processEvents();
                                   return true;
                               }};
        const ListStatus status = fs.listDirectory(current, listing, false, listedAs, &pace);
        // Only `dir` itself is shown when missing: folders below it may go while this runs.
        reportListingFailure(status, current, listedAs == nullptr, log, ui);
        // The device of the first listed entry stands for this folder when isKernelMountPoint
        // decides whether a subdirectory should be entered.
        const std::uint64_t here = listing.empty() ? 0 : listing.front().stat.device;
        for (const DirEntry& e : listing) {
            // Every listed entry counts toward the interval, including "." and ".." and entries
            // that failed.
            if (++entries % interval == 0)
                ui.processEvents();
            if (e.name == "." || e.name == "..")
                continue;
            if (e.status != ListStatus::Ok) {  // known by its name alone
                reportListingFailure(e.status, current + e.name, false, log, ui);
                continue;
            }
            // A directory adds to size and files as well as to subDirs, and it is counted even
            // when it is not entered because it is a kernel mount.
            totals.size += e.stat.size;
            ++totals.files;
            if (e.stat.isDirectory()) {
                ++totals.subDirs;
                if (!isKernelMountPoint(fs, here, e.stat))
                    pending.push_back({current + e.name + PathSeparator, e.stat});
            }
        }
    }
    return totals;
}

}  // namespace kestrix
