#include "core/scan/LineOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/base/Text.h"

namespace kestrix {

std::size_t foldedCommonPrefix(std::string_view a, std::string_view b, std::size_t from) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = std::min(from, n);
    while (i < n) {
        // Equal bytes are equal once folded too: pass over them 32 bytes, then a word at a time.
        while (i + 32 <= n && std::memcmp(a.data() + i, b.data() + i, 32) == 0)
            i += 32;
        while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0)
            i += 8;
        for (const std::size_t end = std::min(n, i + 8); i < end; ++i) {
            if (a[i] != b[i] && asciiUpper(a[i]) != asciiUpper(b[i]))
                return i;
        }
    }
    return n;
}

std::uint64_t foldedWordAt(std::string_view line, std::size_t offset) {
    if (offset + 8 > line.size()) {
        std::uint64_t word = 0;
        for (std::size_t i = offset; i < offset + 8; ++i) {
            const auto byte =
                i < line.size() ? static_cast<unsigned char>(asciiUpper(line[i])) : 0u;
            word = (word << 8) | byte;
        }
        return word;
    }
    // All 8 bytes at once: a byte below 0x80 whose low 7 bits are 'a' to 'z' loses 0x20.
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + offset, 8);
    constexpr std::uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u;
    const std::uint64_t low7 = bytes & ~highBits;
    const std::uint64_t fromA = low7 + (0x80 - 'a') * ones;      // high bit: at least 'a'
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * ones;  // high bit: past 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~bytes & highBits;
    return __builtin_bswap64(bytes ^ (lower >> 2));
}

namespace {

// 16 folded bytes of a line from some offset on, whose order as numbers is theirs.
struct Key {
    std::uint64_t high, low;
    std::size_t line;

    bool sameBytes(const Key& other) const { return high == other.high && low == other.low; }
    // Which of the 16 bytes is the first that differs from `other`'s (16 when none does).
    std::size_t firstDifference(const Key& other) const {
        if (high != other.high)
            return static_cast<std::size_t>(std::countl_zero(high ^ other.high)) / 8;
        if (low != other.low)
            return 8 + static_cast<std::size_t>(std::countl_zero(low ^ other.low)) / 8;
        return 16;
    }
};

// Sorts the lines of keys[from, to), all at least `depth` bytes long and equal in those once
// folded, and records what each shares with the one before it (but for the first, which its
// caller knows). The prefix they all share decides nothing: it is passed over, and the lines
// are keyed by the 16 folded bytes after it and sorted by those in the cache; the lines of
// each key that more of them have (mostly those of one folder, whose path goes on) are sorted
// the same way among themselves.
class KeySort {
public:
    KeySort(const std::string_view* lines, std::vector<Key>& keys, std::vector<std::size_t>& common)
        : lines_(lines), keys_(keys), common_(common) {}

    void sort(std::size_t from, std::size_t to, std::size_t depth) {
        if (to - from < 2)
            return;
        depth = sharedPrefix(from, to, depth);
        // Lines that end there come first; they are equal once folded.
        const auto ended = std::stable_partition(
            keys_.begin() + std::ptrdiff_t(from), keys_.begin() + std::ptrdiff_t(to),
            [&](const Key& key) { return lines_[key.line].size() == depth; });
        const auto rest = static_cast<std::size_t>(ended - keys_.begin());
        std::sort(keys_.begin() + std::ptrdiff_t(from), ended, [&](const Key& a, const Key& b) {
            const int order = lines_[a.line].compare(lines_[b.line]);
            return order != 0 ? order < 0 : a.line < b.line;
        });
        for (std::size_t i = from + 1; i <= rest && i < to; ++i)
            common_[i] = depth;
        sortByKeys(rest, to, depth);
    }

private:
    // The length of the folded prefix the lines share, known to be at least `depth`.
    std::size_t sharedPrefix(std::size_t from, std::size_t to, std::size_t depth) const {
        const std::string_view first = lines_[keys_[from].line];
        std::size_t shared = first.size();
        for (std::size_t i = from + 1; i < to && shared > depth; ++i)
            shared = foldedCommonPrefix(first.substr(0, shared), lines_[keys_[i].line], depth);
        return shared;
    }

    // Lines that go on after `depth`, where they differ or end.
    void sortByKeys(std::size_t from, std::size_t to, std::size_t depth) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string_view line = lines_[keys_[i].line];
            keys_[i].high = foldedWordAt(line, depth);
            keys_[i].low = foldedWordAt(line, depth + 8);
        }
        std::sort(keys_.begin() + std::ptrdiff_t(from), keys_.begin() + std::ptrdiff_t(to),
                  [](const Key& a, const Key& b) {
                      if (a.high != b.high)
                          return a.high < b.high;
                      return a.low != b.low ? a.low < b.low : a.line < b.line;
                  });
        // Of the 16 bytes, the first in which a key differs from the one before.
        std::size_t differs = 0;
        for (std::size_t begin = from, end = from; begin < to; begin = end) {
            // A missing byte keys as 0, as a NUL byte does: where one of two lines ends, the
            // prefix they share ends too. So do the 16 bytes the lines of one key share.
            std::size_t shared = depth + 16;
            for (end = begin; end < to && keys_[end].sameBytes(keys_[begin]); ++end)
                shared = std::min(shared, lines_[keys_[end].line].size());
            const std::size_t nextDiffers =
                end < to ? keys_[end].firstDifference(keys_[end - 1]) : 0;
            sort(begin, end, shared);  // which keys the lines anew
            if (begin > from) {
                common_[begin] = std::min({depth + differs, lines_[keys_[begin - 1].line].size(),
                                           lines_[keys_[begin].line].size()});
            }
            differs = nextDiffers;
        }
    }

    const std::string_view* lines_;
    std::vector<Key>& keys_;
    std::vector<std::size_t>& common_;
};

}  // namespace

SortedLines sortedOrder(const std::string_view* lines, std::size_t count, std::size_t shared) {
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = {0, 0, i};
    SortedLines sorted;
    sorted.common.resize(count);
    KeySort(lines, keys, sorted.common).sort(0, count, shared);
    sorted.order.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted.order[i] = keys[i].line;
    return sorted;
}

}  // namespace kestrix
