#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrix {

// The join's proposed output beside the first input: "a.txt" gives "a.joined.txt", "data" gives
// "data.joined".
std::string joinedName(std::string_view firstInput);

// The name of part `number` of `source`, beside it: the number zero-filled to at least 6 digits
// before the source's extension ("film.avi" gives "film.000001.avi", "data" gives
// "data.000001").
std::string partName(std::string_view source, std::uint64_t number);

}  // namespace kestrix
