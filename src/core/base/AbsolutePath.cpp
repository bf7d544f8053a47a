/*
 * Resolves paths by their text alone, without asking the file system. Both functions flatten the
 * base and the relative path into one list of components and rebuild it from the root.
 * absoluteTypedPath first picks that base: the home folder for "~", else the given folder.
 */
#include "core/base/AbsolutePath.h"

#include <vector>

#include "core/base/Text.h"

namespace kestrix {

namespace {

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == PathSeparator;
}

// Appends the components of `text` to `parts`: ".." drops the last one, "." and "" add nothing.
void addComponents(std::vector<std::string_view>& parts, std::string_view text) {
    while (!text.empty()) {
        const std::size_t slash = text.find(PathSeparator);
        const std::string_view part = text.substr(0, slash);
        // At the root ".." has nothing to drop and is ignored, so "/.." is "/".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string_view::npos)
            break;
        text.remove_prefix(slash + 1);
    }
}

}  // namespace

std::string absolutePath(std::string_view path, std::string_view base) {
    if (path.empty() || isAbsolute(path))
        return std::string(path);
    // The views point into base and path, which outlive the vector. For example, path "../x/"
    // against "/home/u" gives [home, u], then [home, x], and is written "/home/x/".
    std::vector<std::string_view> parts;
    addComponents(parts, base);
    addComponents(parts, path);
    std::string result;
    for (const std::string_view part : parts) {
        result += PathSeparator;
        result += part;
    }
    // When every component cancels out, the result is the root "/".
    if (result.empty() || path.back() == PathSeparator)
        result += PathSeparator;
    return result;
}

std::string absoluteTypedPath(std::string_view typed, std::string_view home,
                              std::string_view base) {
    if (isAbsolute(typed))
        return std::string(typed);
    if (typed == "~" || startsWith(typed, "~/")) {
        if (!isAbsolute(home))
            return {};
        // "~" is the home folder itself, "~/" the same with its trailing separator.
        std::string_view rest = typed.substr(typed.size() == 1 ? 1 : 2);
        // absolutePath returns an empty path unchanged, so "." or "./" is passed instead, and it
        // resolves that to the home folder.
        if (rest.empty())
            rest = typed.size() == 1 ? "." : "./";
        return absolutePath(rest, home);
    }
    if (typed.empty() || !isAbsolute(base))
        return {};
    return absolutePath(typed, base);
}

}  // namespace kestrix
