/*
 * Splits a path into its last name and an open descriptor of the folder holding it; with no folder
 * part, the current folder is opened.
 */
#include "platform/EntryInFolder.h"

#include <fcntl.h>

#include <cerrno>

#include "core/base/Text.h"

namespace kestrix {

bool openEntryInFolder(const std::string& path, EntryInFolder& out) {
    const std::string trimmed = withoutTrailingSeparators(path);
    out.name = std::string(lastComponent(trimmed));
    // Rejected before any open: `out.folder` keeps its old value, though `out.name` is already
    // set.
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
