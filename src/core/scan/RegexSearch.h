#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kestrix {

// A PCRE2 search for non-empty matches in a subject, case-sensitive unless asked otherwise.
// Subjects that are valid UTF-8 are searched in UTF mode; others with the same pattern compiled
// for bytes, or, when the pattern has no byte form ("(*UTF)", code points above 255), in UTF
// mode, where their invalid bytes match nothing.
class RegexSearch {
public:
    // Compiles the pattern in both modes; throws ScanError when it is not valid in UTF mode.
    RegexSearch(const std::string& pattern, bool caseless);
    ~RegexSearch();
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    // Throws ScanError when the search hits a match, depth or heap limit.
    bool found(std::string_view subject) const;
    // `subject` with every non-empty match replaced by `replacement`, in which "$n" or "${n}"
    // inserts group n (by number or name; an unset group inserts nothing), "$0" the match and
    // "$$" a dollar; every other byte of both is kept as it is. Throws ScanError when the
    // replacement refers to a group the pattern lacks or the search hits a limit.
    std::string substitute(std::string_view subject, std::string_view replacement) const;

private:
    struct Compiled;
    struct JitStack;

    // The form of the pattern for texts that are (or are not) valid UTF-8.
    const Compiled& compiledFor(bool utf) const { return utf || !bytes_ ? *utf_ : *bytes_; }
    void reserveJitStack(std::string_view subject) const;
    int match(const Compiled& compiled, std::string_view subject, std::uint32_t options) const;
    [[noreturn]] void fail(int code) const;

    std::string pattern_;
    std::unique_ptr<Compiled> utf_;
    std::unique_ptr<Compiled> bytes_;  // null when the pattern needs UTF mode
    std::unique_ptr<JitStack> jitStack_;
};

}  // namespace kestrix
