#pragma once

#include <string>
#include <string_view>

#include "core/fileops/CopyMoveChoices.h"

namespace kestrix {

// The name an entry gets when renamed during a copy or move: the extension (from the last ".")
// is split off; Old is replaced by New in the base name (its first occurrence, letter case
// counting; Old "*.*" takes New as the whole base name); Prefix and Suffix go around it; the
// number text, padded with "0" to the zero fill, goes before or after it, with the separator
// where asked. `name` unchanged when the rename group is off.
std::string copyMoveName(std::string_view name, const CopyMoveChoices& choices,
                         const std::string& numberText);

// Where an entry goes: the target folder (ending in '/') and the new name, with the full path on
// the source's folders in between. A Linux path has no drive part: only the leading "/" goes.
std::string copyMoveTarget(const std::string& targetDirectory, std::string_view sourcePath,
                           const std::string& newName, bool fullPath);

}  // namespace kestrix
