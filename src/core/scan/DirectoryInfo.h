#pragma once

#include <cstdint>
#include <string>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

struct DirectoryTotals {
    std::int64_t size = 0;     // bytes of every entry below
    std::int64_t subDirs = 0;  // directories below, at any depth
    std::int64_t files = 0;    // entries below, directories included
};

// Totals of the whole tree below `dir` (GetDirectoryInfo). Lets window events run every
// `stopIntvl` entries; directories that cannot be listed are logged and left out, and mounts of
// the kernel's own file systems below `dir` are not entered. The folders it lists stay in the
// caller's walk (FileSystem::endWalk).
DirectoryTotals getDirectoryInfo(const std::string& dir, FileSystem& fs, UserInterface& ui,
                                 ActivityLog& log, int stopIntvl);

}  // namespace kestrix
