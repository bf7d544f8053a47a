#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kestrix {

// A PCRE2 search for a non-empty match anywhere in a subject. Subjects that are valid UTF-8 are
// searched in UTF mode; others with the same pattern compiled for bytes, or, when the pattern
// has no byte form ("(*UTF)", code points above 255), in UTF mode, where their invalid bytes
// match nothing.
class RegexSearch {
public:
    // Compiles the pattern in both modes; throws ScanError when it is not valid in UTF mode.
    RegexSearch(const std::string& pattern, bool caseless);
    ~RegexSearch();
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    // Throws ScanError when the search hits a match, depth or heap limit.
    bool found(std::string_view subject) const;

private:
    struct Compiled;
    struct JitStack;

    int match(const Compiled& compiled, std::string_view subject, std::uint32_t options) const;

    std::string pattern_;
    std::unique_ptr<Compiled> utf_;
    std::unique_ptr<Compiled> bytes_;  // null when the pattern needs UTF mode
    std::unique_ptr<JitStack> jitStack_;
};

}  // namespace kestrix
