#pragma once

#include <cstddef>
#include <string>

#include "core/base/FileSystem.h"

namespace kestrix {

// The most of a file the text preview reads: a 4 GiB log shows its start, never loads whole.
inline constexpr std::size_t kTextPreviewBytes = 1 << 20;

// The start of the file at `path`, at most `limit` bytes; a file cut there ends at its last
// whole line. False when it cannot be read (a folder, a FIFO or a device is refused at once).
bool readTextPreview(FileSystem& fs, const std::string& path, std::string& text,
                     std::size_t limit = kTextPreviewBytes);

}  // namespace kestrix
