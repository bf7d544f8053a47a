#pragma once

#include <string>
#include <string_view>

namespace kestrix {

// `path` made absolute against the absolute folder `base`, with "." and ".." components and
// doubled separators resolved by their text, as a shell's `cd` does. A trailing separator stays.
// An absolute `path` is returned unchanged.
std::string absolutePath(std::string_view path, std::string_view base);

// A path the user typed, made absolute: "~" and "~/..." start at the home folder, any other
// relative path at `base` (the folder the typed name is relative to: the previous folder of that
// file, the start folder). Empty when it cannot be made absolute: a "~" without a home folder, or
// a relative path without a base folder. "~name" is an ordinary relative name here.
std::string absoluteTypedPath(std::string_view typed, std::string_view home, std::string_view base);

}  // namespace kestrix
