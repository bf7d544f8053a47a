// The process's working directory, changed and read on byte paths.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/base/Text.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {

bool PosixFileSystem::setCurrentDirectory(const std::string& path, std::string& error) {
    if (::chdir(path.c_str()) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

std::string PosixFileSystem::currentDirectory() {
    // glibc sizes the buffer itself, so a path longer than PATH_MAX is read too.
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (cwd == nullptr)
        return {};
    return withTrailingSeparator(cwd.get());
}

}  // namespace kestrix
