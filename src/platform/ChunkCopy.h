#pragma once

#include <cstdint>

#include "core/base/FileSystem.h"

namespace kestrix {

// Copies up to `count` bytes from `from` to `to`, each at its current position, in chunks of at
// most `ChunkBytes` with `pace` called between them. The kernel copies where it can
// (copy_file_range: no round trip through our memory, a reflink on file systems that share
// blocks); where it cannot (another kind of file system, an old kernel), large blocks are read
// and written. Returns the bytes copied; `error` is the errno of a failure, 0 when the copy ended
// because the source did or `pace` said so.
std::uint64_t copyChunks(int from, int to, std::uint64_t count, const CopyPace& pace, int& error);

// Bytes between two calls of the pace: small enough that Stop answers at once, large enough that
// the calls cost nothing.
inline constexpr std::uint64_t ChunkBytes = 16u << 20;

}  // namespace kestrix
