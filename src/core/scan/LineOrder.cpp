#include "core/scan/LineOrder.h"

#include <algorithm>

#include "core/base/Text.h"

namespace kestrix {

std::size_t commonPrefixLength(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t n = std::min({a.size(), b.size(), limit});
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(n), b.begin()).first - a.begin());
}

std::uint64_t foldedWordAt(std::string_view line, std::size_t offset) {
    std::uint64_t word = 0;
    for (std::size_t i = offset; i < offset + 8; ++i) {
        const auto byte = i < line.size() ? static_cast<unsigned char>(asciiUpper(line[i])) : 0u;
        word = (word << 8) | byte;
    }
    return word;
}

std::vector<std::size_t> sortedOrder(const std::string* lines, std::size_t count) {
    // What every line shares decides nothing: each line is keyed by the 16 folded bytes that
    // follow it, and the key records are sorted in the cache; only lines whose keys are equal
    // are compared whole.
    std::size_t shared = count == 0 ? 0 : lines[0].size();
    for (std::size_t i = 1; i < count && shared > 0; ++i)
        shared = commonPrefixLength(lines[0], lines[i], shared);
    struct Key {
        std::uint64_t high, low;
        std::size_t line;
    };
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = {foldedWordAt(lines[i], shared), foldedWordAt(lines[i], shared + 8), i};
    // Equal lines keep their order (a stable sort).
    std::sort(keys.begin(), keys.end(), [lines](const Key& a, const Key& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const int order = compareIgnoreAsciiCase(lines[a.line], lines[b.line]);
        return order != 0 ? order < 0 : a.line < b.line;
    });
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = keys[i].line;
    return order;
}

}  // namespace kestrix
