#include "core/scan/LineOrder.h"

#include <algorithm>
#include <numeric>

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
    // What every line shares decides nothing: only what follows it is folded and compared.
    std::size_t shared = count == 0 ? 0 : lines[0].size();
    for (std::size_t i = 1; i < count && shared > 0; ++i)
        shared = commonPrefixLength(lines[0], lines[i], shared);

    // Every folded key in one buffer: line i's key is folded[start[i], start[i + 1]).
    std::vector<std::size_t> start(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        start[i + 1] = start[i] + lines[i].size() - shared;
    std::string folded(start[count], '\0');
    for (std::size_t i = 0; i < count; ++i) {
        std::transform(lines[i].begin() + std::ptrdiff_t(shared), lines[i].end(),
                       folded.begin() + std::ptrdiff_t(start[i]),
                       [](char c) { return asciiUpper(c); });
    }
    const auto key = [&](std::size_t i) {
        return std::string_view(folded).substr(start[i], start[i + 1] - start[i]);
    };

    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Folded keys first; a shorter key that is a prefix of the other goes first; equal keys are
    // decided by the first byte that differs, and equal lines keep their order (a stable sort).
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        int byText = key(a).compare(key(b));
        if (byText == 0)
            byText = lines[a].compare(lines[b]);
        return byText != 0 ? byText < 0 : a < b;
    });
    return order;
}

}  // namespace kestrix
