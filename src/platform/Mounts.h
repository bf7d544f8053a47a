#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/FileSystem.h"

namespace kestrix {

struct Mount {
    std::string point;         // with trailing '/'
    std::string type;          // file system type
    std::string source;        // device or remote
    std::uint64_t device = 0;  // major << 32 | minor, as the files on it report
};

// The mount table of this process, in the kernel's order.
std::vector<Mount> readMounts();
// Whether a file system type is one of the kernel's own (proc, sysfs, cgroup...): its files are
// views of the running system, not files a user keeps.
bool isKernelFileSystemType(std::string_view type);
// Whether a mount holds user files, as opposed to a kernel or runtime file system.
bool isUserVolume(const Mount& mount);
// The kind of medium a mount holds: from its file system type, and for a block device from the
// kernel's removable flag. Reads no medium, so a drive without one never blocks.
DriveType mountDriveType(const Mount& mount);
// The label of the block device `source`, empty when it has none.
std::string deviceLabel(const std::string& source);

}  // namespace kestrix
