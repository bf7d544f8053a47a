#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

// Attribute bits of a listed entry, with the values the rest of the program stores and compares.
namespace attr {
inline constexpr std::uint32_t ReadOnly = 1;
inline constexpr std::uint32_t Hidden = 2;
inline constexpr std::uint32_t System = 4;
inline constexpr std::uint32_t Directory = 16;
inline constexpr std::uint32_t Archive = 32;
inline constexpr std::uint32_t Normal = 128;
inline constexpr std::uint32_t Temporary = 256;
inline constexpr std::uint32_t Link = 1024;
inline constexpr std::uint32_t Compressed = 2048;
inline constexpr std::uint32_t Offline = 4096;
}  // namespace attr

// "  [RHSADLNTCO]" with the letters of the bits that are set, in that order.
std::string attributeLetters(std::uint32_t attributes);

}  // namespace kestrix
