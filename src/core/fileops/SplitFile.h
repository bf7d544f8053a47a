#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/fileops/SplitJoinCounts.h"

namespace kestrix {

// Largest "Max. Size (Kb)" a split takes: a part size in bytes that fits 32 bits.
inline constexpr std::uint64_t MaxPartKilobytes = 4194303;

// Asked once, before anything is written, when files already stand where parts go: true lets
// them be replaced. They may be parts of another file of the same name stem.
using ReplaceExistingParts = std::function<bool(const std::vector<std::string>& existing)>;

// Splits `source` into parts of `maxPartBytes` (the last one shorter), numbered from 1 beside
// it; an empty source gives one empty part. Each part is written whole (a new file put in place
// when complete), so a stop or a failure leaves the parts done so far and no part cut short.
SplitJoinResult splitFile(FileSystem& fs, const std::string& source, std::uint64_t maxPartBytes,
                          const ReplaceExistingParts& mayReplace, const SplitJoinPace& pace);

}  // namespace kestrix
