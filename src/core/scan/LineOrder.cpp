#include "core/scan/LineOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

#include "core/base/Text.h"

namespace kestrix {

std::vector<std::size_t> sortedOrder(const std::string* lines, std::size_t count) {
    // Every folded key in one buffer: line i's key is folded[start[i], start[i + 1]).
    std::vector<std::size_t> start(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        start[i + 1] = start[i] + lines[i].size();
    std::string folded(start[count], '\0');
    for (std::size_t i = 0; i < count; ++i) {
        std::transform(lines[i].begin(), lines[i].end(), folded.begin() + std::ptrdiff_t(start[i]),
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
