#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/scan/RegexSearch.h"
#include "core/scan/ScanCriteria.h"
#include "core/scan/WildcardMask.h"

namespace kestrix {

// The criteria compiled once: masks split and parsed, the expression compiled, size limits
// converted. A faulty criterion is refused here, before any entry is tested.
class EntryMatcher {
public:
    // Throws ScanError for an invalid mask or expression or a size limit that is no number.
    explicit EntryMatcher(const ScanCriteria& criteria);

    const ScanCriteria& criteria() const { return criteria_; }

    // Steps 1 to 6 of the hit test: gate, name, attributes, size, dates and times.
    // `dirAll` makes every candidate that passes the gate a hit.
    bool isHit(std::string_view fullName, const EntryStat& stat, bool dirAll) const;

    // The subject text the name criteria are tested against.
    std::string subjectText(std::string_view fullName) const;
    bool nameMatches(std::string_view fullName) const;

private:
    enum class Mode { Substring, Wildcard };
    struct Mask {
        std::string text;  // upper-cased when ignoring case
        bool empty = false;
        Mode mode = Mode::Substring;
        bool matchesAll = false;  // wildcard "*.*" outside Not
        std::unique_ptr<WildcardMask> wildcard;
    };

    bool gatePasses(std::string_view fullName, const EntryStat& stat) const;
    bool attributesPass(std::uint32_t attributes) const;
    bool sizePasses(std::int64_t size) const;
    bool timesPass(const EntryStat& stat) const;

    ScanCriteria criteria_;
    std::vector<Mask> masks_;
    std::unique_ptr<RegexSearch> regex_;
    bool everyNameMatches_ = false;  // no masks, a last empty one, or only "*.*" outside Not
    std::optional<std::int64_t> minBytes_, maxBytes_;  // set while the limit is enabled
};

// A size limit in bytes: the number (up to nine digits) times the unit; throws ScanError when
// the text is not a whole number.
std::int64_t sizeLimitBytes(const SizeBound& bound);

}  // namespace kestrix
