#pragma once

#include <memory>
#include <string>

#include "core/base/FileSystem.h"

namespace kestrix {

// Opens `path` for writing; every write goes to the kernel at once (no buffer of our own).
// Create and Replace write a hidden file of a unique name, made with O_EXCL | O_NOFOLLOW in the
// target's folder (in the folder of a link's final target, so the link stays), with the old
// file's owner and permission bits; commit() syncs it and renames it over the target. Append
// notes the old length and truncates back to it when anything fails. Nothing that is not a
// regular file is opened, and no open waits (a FIFO without a reader would block for ever).
std::unique_ptr<WritableFile> openPosixFile(const std::string& path, WriteMode mode,
                                            TextEncoding encoding, std::string& error);

}  // namespace kestrix
