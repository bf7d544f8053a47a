#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/PosixFileSystem.h"

namespace kestrix::tools {

// The real file system with one made-up volume: the sample folder, so that a picture shows none
// of this machine's own folders.
class SampleFileSystem : public PosixFileSystem {
public:
    explicit SampleFileSystem(std::string root) : root_(std::move(root)) {}
    std::vector<std::string> mountedVolumes() override { return {root_}; }
    std::string volumeRoot(const std::string&) override { return root_; }

private:
    std::string root_;
};

}  // namespace kestrix::tools
