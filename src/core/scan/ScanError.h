#pragma once

#include <stdexcept>
#include <string>

namespace kestrix {

// An error that ends a scan: an invalid mask or expression, a size limit that is no number.
class ScanError : public std::runtime_error {
public:
    explicit ScanError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kestrix
