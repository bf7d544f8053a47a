#include "core/scan/DirectoryInfo.h"

#include <algorithm>
#include <vector>

#include "core/base/Text.h"

namespace kestrix {

DirectoryTotals getDirectoryInfo(const std::string& dir, FileSystem& fs, UserInterface& ui,
                                 ActivityLog& log, int stopIntvl) {
    DirectoryTotals totals;
    const std::int64_t interval = std::max(1, stopIntvl);
    std::int64_t entries = 0;
    std::vector<std::string> pending{withTrailingSeparator(dir)};
    std::vector<DirEntry> listing;
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        const ListStatus status = fs.listDirectory(current, listing, false);
        if (status == ListStatus::NotFound) {
            const std::string text = "Path not found: " + current;
            log.addLog(text);
            ui.showMessage(MessageKind::Warning, text);
            continue;
        }
        if (status == ListStatus::AccessDenied) {
            log.addLog("Access denied: " + current);
            continue;
        }
        if (status != ListStatus::Ok)
            continue;
        for (const DirEntry& e : listing) {
            if (++entries % interval == 0)
                ui.processEvents();
            if (e.name == "." || e.name == "..")
                continue;
            totals.size += e.stat.size;
            ++totals.files;
            if (e.stat.isDirectory()) {
                ++totals.subDirs;
                pending.push_back(current + e.name + PathSeparator);
            }
        }
    }
    fs.endWalk();
    return totals;
}

}  // namespace kestrix
