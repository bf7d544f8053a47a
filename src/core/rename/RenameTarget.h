#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rename/RenameRules.h"
#include "core/rename/RenameTemplate.h"

namespace kestrix {

// The longest name, in bytes, that the usual Linux file systems store in one folder entry.
inline constexpr std::size_t MaxNameBytes = 255;

// What the rules make of one item, before collisions are looked at.
struct RenameTarget {
    std::string fromPath;
    std::string toPath;
    bool directory = false;
    bool unchanged = false;  // toPath equals fromPath byte for byte
    // Why the new name cannot be used (empty, ".", "..", holding "/" or a NUL, longer than
    // MaxNameBytes, or the template failed); empty when it can. Such an item is never renamed.
    std::string refusal;
};

// Evaluates the rules for one item line (ComputeRenameTarget, steps 1 to 11): `attr` is "." for
// a directory, `fullPath` its full path without a trailing separator, `number` the running
// number for this line. Touches nothing on disk; reads only the files "$crc" and "$md5" hash
// (the item's current file). Throws ScanError when the find pattern is not a valid expression
// or a match hits PCRE2's limits.
RenameTarget computeRenameTarget(std::string_view attr, const std::string& fullPath,
                                 std::int64_t number, const RenameRules& rules,
                                 TemplateSources& sources);

// Why `name` cannot be the name of an entry in a folder (empty, ".", "..", holding "/" or a
// NUL, longer than MaxNameBytes); empty when it can.
std::string nameRefusal(std::string_view name);

// The levels of a folder path (SplitPath): "/a/b/" gives "", "/a", "/b"; "/" gives none.
std::vector<std::string> splitPath(std::string_view pathName);

// Gives `toPath` a numbered suffix while `taken` says an entry is there: "a.txt", then
// "a (0).txt", then "a (0) (1).txt" (each suffix goes before the extension of the name it is
// added to; a directory's whole name is its base). A change of letter case alone gets none. It
// stops once the name is longer than MaxNameBytes, where no entry can be.
std::string withCollisionSuffix(const std::string& fromPath, std::string toPath, bool directory,
                                const std::function<bool(const std::string&)>& taken);

}  // namespace kestrix
