#include "core/fileops/SplitJoinNames.h"

#include <cstdio>

#include "core/base/Text.h"

namespace kestrix {

namespace {

// `path` with `insert` put before its extension (or at its end when it has none).
std::string beforeExtension(std::string_view path, std::string_view insert) {
    const std::string_view extension = extensionOf(path);
    std::string result(path.substr(0, path.size() - extension.size()));
    result += insert;
    result += extension;
    return result;
}

}  // namespace

std::string joinedName(std::string_view firstInput) {
    return beforeExtension(firstInput, ".joined");
}

std::string partName(std::string_view source, std::uint64_t number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, ".%06llu", static_cast<unsigned long long>(number));
    return beforeExtension(source, digits);
}

}  // namespace kestrix
