#pragma once

#include <string>
#include <vector>

namespace kestrix {

struct Mount {
    std::string point;   // with trailing '/'
    std::string type;    // file system type
    std::string source;  // device or remote
};

// The mount table of this process, in the kernel's order.
std::vector<Mount> readMounts();
// Whether a mount holds user files, as opposed to a kernel or runtime file system.
bool isUserVolume(const Mount& mount);
// The label of the block device `source`, empty when it has none.
std::string deviceLabel(const std::string& source);

}  // namespace kestrix
