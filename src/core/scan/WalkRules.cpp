/*
 * Holds two walk decisions: turning a listing status into a log line or a warning, and spotting
 * kernel file-system mount points by their device.
 */
#include "core/scan/WalkRules.h"

namespace kestrix {

void reportListingFailure(ListStatus status, const std::string& path, bool showMissing,
                          ActivityLog& log, UserInterface& ui) {
    switch (status) {
        case ListStatus::Ok:
        // Ok and Failed add nothing to the log or the screen.
        case ListStatus::Failed:
            return;
        case ListStatus::NotFound: {
            const std::string text = "Path not found: " + path;
            log.addLog(text);
            if (showMissing)
                ui.showMessage(MessageKind::Warning, text);
            return;
        }
        case ListStatus::AccessDenied:
            log.addLog("Access denied: " + path);
            return;
    }
}

bool isKernelMountPoint(FileSystem& fs, std::uint64_t folderDevice, const EntryStat& sub) {
    // Only a sub-folder on another device than its folder can be a mount point, so the kernel test
    // runs only for those.
    return sub.device != folderDevice && fs.isKernelFileSystem(sub.device);
}

}  // namespace kestrix
