#pragma once

#include <string>
#include <string_view>

#include "core/base/FileSystem.h"

namespace kestrix {

// True when `path` names a directory, also through a symbolic link (a documents folder often
// is one). Empty text names nothing.
bool isExistingDirectory(FileSystem& fs, const std::string& path);

// A folder path with its trailing '/'. Empty stays empty: "/" would be the root on Linux, where
// the original meaning was "no folder".
std::string folderPath(std::string path);

}  // namespace kestrix
