#include "core/scan/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <bit>

#include "core/base/Text.h"
#include "core/scan/ScanError.h"

namespace kestrix {

namespace {

// The JIT keeps a frame per repetition on a stack of its own: "(.)*x" takes some 23 bytes per
// subject byte, so PCRE2's default 32 KiB runs out at paths of about 1,500 bytes. The stack is
// sized for the longest subject searched so far, with room for a few nested groups; a pattern
// that needs still more goes to the interpreter, which keeps its frames on the heap.
constexpr std::size_t JitStackBytesPerSubjectByte = 64;
constexpr std::size_t SmallestJitStack = 32 * 1024;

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

    explicit Compiled(pcre2_code* compiled)
        : code(compiled), matchData(pcre2_match_data_create_from_pattern(code, nullptr)) {
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // where it fails, the interpreter runs
    }
    ~Compiled() {
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

struct RegexSearch::JitStack {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_jit_stack* stack = nullptr;
    std::size_t size = 0;

    ~JitStack() {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
    }

    // Grows the stack, in powers of two, to hold at least `bytes`. Its memory is only reserved:
    // pages are taken as the JIT reaches them.
    void reserve(std::size_t bytes) {
        if (bytes <= size)
            return;
        pcre2_jit_stack_free(stack);
        size = std::bit_ceil(bytes);
        stack = pcre2_jit_stack_create(SmallestJitStack, size, nullptr);
        if (stack == nullptr)
            size = 0;  // the JIT's own small stack, and the interpreter beyond it
        pcre2_jit_stack_assign(context, nullptr, stack);
    }
};

RegexSearch::RegexSearch(const std::string& pattern, bool caseless)
    : pattern_(pattern), jitStack_(std::make_unique<JitStack>()) {
    const std::uint32_t caseOption = caseless ? PCRE2_CASELESS : 0;
    const auto compile = [&](std::uint32_t options, int& errorCode, PCRE2_SIZE& errorOffset) {
        return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                             caseOption | options, &errorCode, &errorOffset, nullptr);
    };
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* utf = compile(PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, errorCode, errorOffset);
    if (utf == nullptr) {
        throw ScanError("Invalid regular expression '" + pattern_ + "': " + pcreMessage(errorCode) +
                        " at offset " + std::to_string(errorOffset));
    }
    utf_ = std::make_unique<Compiled>(utf);
    // Byte mode must stay byte mode: "(*UTF)" would make a name that is not UTF-8 an error.
    if (pcre2_code* bytes = compile(PCRE2_NEVER_UTF, errorCode, errorOffset))
        bytes_ = std::make_unique<Compiled>(bytes);
}

RegexSearch::~RegexSearch() = default;

void RegexSearch::reserveJitStack(std::string_view subject) const {
    jitStack_->reserve(std::max(SmallestJitStack, subject.size() * JitStackBytesPerSubjectByte));
}

int RegexSearch::match(const Compiled& compiled, std::string_view subject,
                       std::uint32_t options) const {
    return pcre2_match(compiled.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                       0, options, compiled.matchData, jitStack_->context);
}

void RegexSearch::fail(int code) const {
    throw ScanError("Regular expression '" + pattern_ + "' failed: " + pcreMessage(code));
}

bool RegexSearch::found(std::string_view subject) const {
    const bool utf = isValidUtf8(subject);
    const Compiled& compiled = compiledFor(utf);
    // An empty match does not count: the search goes on for a longer one.
    const std::uint32_t options = PCRE2_NOTEMPTY | (utf ? PCRE2_NO_UTF_CHECK : 0);
    reserveJitStack(subject);
    int rc = match(compiled, subject, options);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = match(compiled, subject, options | PCRE2_NO_JIT);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    fail(rc);
}

std::string RegexSearch::substitute(std::string_view subject, std::string_view replacement) const {
    // In UTF mode PCRE2 refuses a replacement that is not UTF-8: such a pair goes to byte mode.
    const bool utf = isValidUtf8(subject) && isValidUtf8(replacement);
    const Compiled& compiled = compiledFor(utf);
    const std::uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_NOTEMPTY |
                                  PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                                  (utf ? PCRE2_NO_UTF_CHECK : 0);
    reserveJitStack(subject);
    std::string out(subject.size() + replacement.size() + 16, '\0');
    const auto run = [&](std::uint32_t extra) {
        for (;;) {
            PCRE2_SIZE length = out.size();
            const int rc = pcre2_substitute(
                compiled.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                options | extra, compiled.matchData, jitStack_->context,
                reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
            // A buffer too small is told the length it needs (its closing NUL included).
            if (rc == PCRE2_ERROR_NOMEMORY && length > out.size()) {
                out.resize(length);
                continue;
            }
            if (rc >= 0)
                out.resize(length);
            return rc;
        }
    };
    int rc = run(0);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = run(PCRE2_NO_JIT);
    if (rc < 0)
        fail(rc);
    return out;
}

}  // namespace kestrix
