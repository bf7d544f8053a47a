#pragma once

#include <memory>
#include <string>

#include "core/base/FileSystem.h"

namespace kestrix {

// Opens `path` for writing with open(2); every write goes to the file at once (no buffer of
// our own), so what was written survives an interruption.
std::unique_ptr<WritableFile> openPosixFile(const std::string& path, WriteMode mode,
                                            TextEncoding encoding, std::string& error);

}  // namespace kestrix
