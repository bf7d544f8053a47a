#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

enum class Combine { Or, And, Not };

enum class SizeUnit { Bytes = 0, KBytes = 1, MBytes = 2, GBytes = 3 };

struct SizeBound {
    bool enabled = false;
    std::string value;  // the number as typed; checked when the bound is applied
    SizeUnit unit = SizeUnit::KBytes;
    bool operator==(const SizeBound&) const = default;
};

struct DateBound {
    bool enabled = false;
    std::int64_t day = 0;  // local day number (civilDayNumber)
    bool operator==(const DateBound&) const = default;
};

struct TimeBound {
    bool enabled = false;
    std::int32_t msOfDay = 0;
    bool operator==(const TimeBound&) const = default;
};

// Everything a scan selects by. The window keeps it in step with its controls on every change,
// so a change made while a scan runs counts from the next entry on.
struct ScanCriteria {
    std::string scanArgument = "*.*";  // masks, substrings or a regular expression
    Combine combine = Combine::Or;
    bool ignoreCase = true;
    bool regularExpression = false;
    bool includeDirectories = false;
    bool includeFilenames = true;
    bool scanSubDirectories = true;
    bool appendResults = false;

    bool matchPath = false;
    bool matchName = true;
    bool matchExtension = true;

    bool attrAny = true;
    bool attrNormal = true;
    bool attrArchive = true;
    bool attrSystem = true;
    bool attrHidden = true;
    bool attrReadOnly = true;

    SizeBound sizeMin{false, "0", SizeUnit::KBytes};
    SizeBound sizeMax{false, "999999999", SizeUnit::KBytes};

    DateBound modifiedDateFrom, modifiedDateTo;
    TimeBound modifiedTimeFrom, modifiedTimeTo;
    DateBound createdDateFrom, createdDateTo;
    TimeBound createdTimeFrom, createdTimeTo;

    bool operator==(const ScanCriteria&) const = default;

    bool anyModifiedBound() const {
        return modifiedDateFrom.enabled || modifiedDateTo.enabled || modifiedTimeFrom.enabled ||
               modifiedTimeTo.enabled;
    }
    bool anyCreatedBound() const {
        return createdDateFrom.enabled || createdDateTo.enabled || createdTimeFrom.enabled ||
               createdTimeTo.enabled;
    }
    bool allAttributes() const {
        return attrAny && attrNormal && attrArchive && attrSystem && attrHidden && attrReadOnly;
    }
    // The ">" marks of the criteria tabs.
    bool fileTabActive() const { return matchPath || !matchName || !matchExtension; }
};

}  // namespace kestrix
