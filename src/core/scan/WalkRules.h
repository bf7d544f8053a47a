#pragma once

#include <cstdint>
#include <string>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

// Logs why `path` could not be listed or examined: "Path not found: " (also shown when
// `showMissing`) or "Access denied: ". Other failures, as of a drive that is not ready, are
// silent.
void reportListingFailure(ListStatus status, const std::string& path, bool showMissing,
                          ActivityLog& log, UserInterface& ui);

// Whether the sub-folder `sub` of a folder on `folderDevice` is a mount point of one of the
// kernel's own file systems (proc, sysfs...). Walks list such a folder but do not enter it:
// its content is the running system, and its folders come and go with processes and devices.
bool isKernelMountPoint(FileSystem& fs, std::uint64_t folderDevice, const EntryStat& sub);

}  // namespace kestrix
