/*
 * Tests directory entries against a set of scan criteria. The constructor does all the costly work
 * once: it compiles either a regular expression or the comma-separated masks, and it turns the
 * size limits into byte counts, throwing ScanError if any of them is faulty. isHit then runs cheap
 * checks in a fixed order: the file or directory gate, the name, the attributes, the size and the
 * modified and created times. The name test works on the subject text built by subjectText, and
 * with masks it combines each mask's result by Or, And or Not.
 */
#include "core/scan/EntryMatcher.h"

#include <charconv>

#include "core/base/Text.h"
#include "core/scan/CommaText.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

// Any unit other than Bytes, MBytes or GBytes counts as 1024 bytes.
std::int64_t unitMultiplier(SizeUnit unit) {
    switch (unit) {
        case SizeUnit::Bytes:
            return 1;
        case SizeUnit::MBytes:
            return std::int64_t{1} << 20;
        case SizeUnit::GBytes:
            return std::int64_t{1} << 30;
        default:
            return std::int64_t{1} << 10;
    }
}

bool isDotEntry(std::string_view fullName) {
    return endsWith(fullName, "/.") || endsWith(fullName, "/..");
}

bool hasWildcard(std::string_view mask) {
    return mask.find_first_of("*?") != std::string_view::npos;
}

// Inclusive bounds on a day number and a time of day.
bool withinDay(const DateBound& from, const DateBound& to, std::int64_t day) {
    return (!from.enabled || day >= from.day) && (!to.enabled || day <= to.day);
}
bool withinTime(const TimeBound& from, const TimeBound& to, std::int32_t ms) {
    return (!from.enabled || ms >= from.msOfDay) && (!to.enabled || ms <= to.msOfDay);
}

}  // namespace

std::int64_t sizeLimitBytes(const SizeBound& bound) {
    std::string_view text = bound.value;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    const std::int64_t multiplier = unitMultiplier(bound.unit);
    // The range check runs before the multiplication, so an oversized limit throws instead of
    // wrapping; " +5 " in a 1024-byte unit gives 5120.
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() ||
        number > INT64_MAX / multiplier || number < INT64_MIN / multiplier) {
        throw ScanError(notWholeNumberMessage(bound.value));
    }
    return number * multiplier;
}

EntryMatcher::EntryMatcher(const ScanCriteria& criteria) : criteria_(criteria) {
    if (criteria_.regularExpression) {
        const std::string pattern =
            criteria_.scanArgument == "*.*" ? std::string(".*") : criteria_.scanArgument;
        regex_ = std::make_unique<RegexSearch>(pattern, criteria_.ignoreCase);
    } else {
        everyNameMatches_ = true;
        for (std::string& text : splitCommaText(criteria_.scanArgument)) {
            Mask mask;
            mask.empty = text.empty();
            mask.mode = hasWildcard(text) ? Mode::Wildcard : Mode::Substring;
            // A mask whose text begins with a quote is matched as a plain substring even if it
            // contains "*" or "?".
            if (!text.empty() && text.front() == '"')
                mask.mode = Mode::Substring;
            // A leading ':' forces wildcard matching and is removed: ":abc" is matched as the
            // wildcard "abc".
            if (!text.empty() && text.front() == ':') {
                mask.mode = Mode::Wildcard;
                text.erase(0, 1);
            }
            // "*.*" is compared before upper-casing; under Not it is compiled like any other
            // wildcard, because "matches everything" there would reject every name.
            mask.matchesAll =
                mask.mode == Mode::Wildcard && criteria_.combine != Combine::Not && text == "*.*";
            mask.text = criteria_.ignoreCase ? asciiUpper(text) : text;
            if (mask.mode == Mode::Wildcard && !mask.matchesAll) {
                mask.wildcard = std::make_unique<WildcardMask>(mask.text);
                if (!mask.wildcard->valid())
                    throw ScanError(mask.wildcard->error());
            }
            everyNameMatches_ = everyNameMatches_ && mask.matchesAll;
            masks_.push_back(std::move(mask));
        }
        // No masks, or a last one that is empty (an argument ending in a comma): every name.
        everyNameMatches_ = everyNameMatches_ || masks_.empty() || masks_.back().empty;
    }
    // The limits are converted here so that a limit that is not a number stops the scan before any
    // entry is tested.
    if (criteria_.sizeMin.enabled)
        minBytes_ = sizeLimitBytes(criteria_.sizeMin);
    if (criteria_.sizeMax.enabled)
        maxBytes_ = sizeLimitBytes(criteria_.sizeMax);
}

bool EntryMatcher::isHit(std::string_view fullName, const EntryStat& stat, bool dirAll) const {
    if (!gatePasses(fullName, stat))
        return false;
    // With `dirAll`, any candidate that gets through the gate is a hit without the name,
    // attribute, size or time tests.
    if (dirAll)
        return true;
    return nameMatches(fullName) && attributesPass(stat.attributes) && sizePasses(stat.size) &&
           timesPass(stat);
}

bool EntryMatcher::gatePasses(std::string_view fullName, const EntryStat& stat) const {
    if (stat.isDirectory())
        return criteria_.includeDirectories && !isDotEntry(fullName);
    return criteria_.includeFilenames;
}

// With matchPath and matchName, "/a/b.c/file.tar.gz" gives "/a/b.c/file.tar": the directory part,
// then the name cut at its last dot.
std::string EntryMatcher::subjectText(std::string_view fullName) const {
    std::string subject;
    if (criteria_.matchPath || criteria_.includeDirectories)
        subject += directoryPart(fullName);
    if (criteria_.matchName) {
        subject += lastComponent(fullName);
        const auto dot = subject.rfind('.');
        const auto slash = subject.rfind(PathSeparator);
        // The cut is made only when the dot comes after the last separator, so "/a.b/file" keeps
        // its whole name.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            subject.resize(dot);
        }
    }
    if (criteria_.matchExtension)
        subject += extensionOf(fullName);
    if (criteria_.ignoreCase) {
        for (char& c : subject)
            c = asciiUpper(c);
    }
    return subject;
}

bool EntryMatcher::nameMatches(std::string_view fullName) const {
    if (everyNameMatches_)
        return true;
    const std::string subject = subjectText(fullName);
    if (regex_)
        return regex_->found(subject);

    // `satisfied` counts the masks that matched under Or and And, but the masks that did not match
    // under Not; `hit` is left holding the last mask's result.
    const bool negate = criteria_.combine == Combine::Not;
    bool hit = false;
    std::size_t satisfied = 0;
    for (const Mask& mask : masks_) {
        hit = negate;
        bool matched;
        if (mask.mode == Mode::Substring) {
            // An empty text is never found: "*.jpg,,*.png" names two kinds, not everything.
            matched = !mask.empty && subject.find(mask.text) != std::string::npos;
        } else {
            matched = mask.matchesAll || mask.wildcard->matches(subject);
        }
        if (matched)
            hit = !negate;
        if (hit)
            ++satisfied;
    }
    // Or needs one counted mask, And needs all of them, and Not keeps `hit` only when no mask
    // matched. For example, masks "a,b" under Not with subject "xb": "a" misses (counted), "b"
    // hits, 1 < 2, so the result is false.
    switch (criteria_.combine) {
        case Combine::Or:
            if (satisfied > 0)
                hit = true;
            break;
        case Combine::And:
            hit = satisfied == masks_.size();
            break;
        case Combine::Not:
            if (satisfied < masks_.size())
                hit = false;
            break;
    }
    return hit;
}

bool EntryMatcher::attributesPass(std::uint32_t a) const {
    const ScanCriteria& c = criteria_;
    // Passes when any selected attribute bit is set on the entry, or for a directory when
    // directories are included; attrAny lets everything through.
    return c.attrAny || (c.attrNormal && (a & attr::Normal)) ||
           (c.attrSystem && (a & attr::System)) || (c.attrHidden && (a & attr::Hidden)) ||
           (c.attrReadOnly && (a & attr::ReadOnly)) || (c.attrArchive && (a & attr::Archive)) ||
           (c.includeDirectories && (a & attr::Directory));
}

bool EntryMatcher::sizePasses(std::int64_t size) const {
    return (!minBytes_ || size >= *minBytes_) && (!maxBytes_ || size <= *maxBytes_);
}

bool EntryMatcher::timesPass(const EntryStat& stat) const {
    // On the time value, not on a calendar date: a stamp too far off for one is still a time.
    const ScanCriteria& c = criteria_;
    if (c.anyModifiedBound()) {
        // The modified bounds are checked only when at least one of them is enabled, and the day
        // and the time of day are each checked inclusively and independently of each other.
        const LocalDayTime t = localDayTime(stat.modified);
        if (!withinDay(c.modifiedDateFrom, c.modifiedDateTo, t.day) ||
            !withinTime(c.modifiedTimeFrom, c.modifiedTimeTo, t.msOfDay)) {
            return false;
        }
    }
    if (c.anyCreatedBound()) {
        const LocalDayTime t = localDayTime(stat.created);
        if (!withinDay(c.createdDateFrom, c.createdDateTo, t.day) ||
            !withinTime(c.createdTimeFrom, c.createdTimeTo, t.msOfDay)) {
            return false;
        }
    }
    return true;
}

}  // namespace kestrix
