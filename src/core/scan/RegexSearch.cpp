#include "core/scan/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/base/Text.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

std::string pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

}  // namespace

struct RegexSearch::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    std::string error;

    ~Compiled() {
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

RegexSearch::RegexSearch(std::string pattern, bool caseless)
    : pattern_(std::move(pattern)), caseless_(caseless) {}

RegexSearch::~RegexSearch() = default;

const RegexSearch::Compiled& RegexSearch::compiled(bool utf) const {
    auto& slot = utf ? utf_ : bytes_;
    if (slot)
        return *slot;
    slot = std::make_unique<Compiled>();
    std::uint32_t options = caseless_ ? PCRE2_CASELESS : 0;
    // In UTF mode an invalid byte matches nothing; such subjects go to the byte-mode pattern.
    if (utf)
        options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    slot->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                               options, &errorCode, &errorOffset, nullptr);
    if (slot->code == nullptr) {
        slot->error = "Invalid regular expression '" + pattern_ + "': " + pcreMessage(errorCode) +
                      " at offset " + std::to_string(errorOffset);
        return *slot;
    }
    pcre2_jit_compile(slot->code, PCRE2_JIT_COMPLETE);
    slot->matchData = pcre2_match_data_create_from_pattern(slot->code, nullptr);
    return *slot;
}

bool RegexSearch::found(std::string_view subject) const {
    const bool utf = isValidUtf8(subject);
    const Compiled& c = compiled(utf);
    if (c.code == nullptr)
        throw ScanError(c.error);
    // An empty match does not count: the search goes on for a longer one.
    const int rc =
        pcre2_match(c.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                    PCRE2_NOTEMPTY | (utf ? PCRE2_NO_UTF_CHECK : 0), c.matchData, nullptr);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    throw ScanError("Regular expression '" + pattern_ + "' failed: " + pcreMessage(rc));
}

}  // namespace kestrix
