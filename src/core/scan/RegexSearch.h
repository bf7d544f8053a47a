#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kestrix {

// A PCRE2 search for a non-empty match anywhere in a subject. Subjects that are valid UTF-8 are
// searched in UTF mode; others with the same pattern compiled for bytes. Compile errors and
// match or depth limits are raised as ScanError when the search runs.
class RegexSearch {
public:
    RegexSearch(std::string pattern, bool caseless);
    ~RegexSearch();
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    bool found(std::string_view subject) const;

private:
    struct Compiled;
    const Compiled& compiled(bool utf) const;

    std::string pattern_;
    bool caseless_;
    mutable std::unique_ptr<Compiled> utf_;
    mutable std::unique_ptr<Compiled> bytes_;
};

}  // namespace kestrix
