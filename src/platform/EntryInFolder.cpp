#include "platform/EntryInFolder.h"

#include <fcntl.h>

#include <cerrno>

#include "core/base/Text.h"

namespace kestrix {

bool openEntryInFolder(const std::string& path, EntryInFolder& out) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == PathSeparator)
        trimmed.pop_back();
    out.name = std::string(lastComponent(trimmed));
    if (out.name.empty() || out.name == "." || out.name == "..") {
        errno = EINVAL;
        return false;
    }
    const std::string folder(directoryPart(trimmed));
    out.folder.reset(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return out.folder.valid();
}

}  // namespace kestrix
