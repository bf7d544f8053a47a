#include "core/config/Folders.h"

#include "core/base/Attributes.h"
#include "core/base/Text.h"

namespace kestrix {

bool isExistingDirectory(FileSystem& fs, const std::string& path) {
    if (path.empty())
        return false;
    // The attributes of a link are its own; those of "link/." are the folder's.
    const auto bits = fs.attributes(withTrailingSeparator(path) + ".");
    return bits && (*bits & attr::Directory) != 0;
}

std::string folderPath(std::string path) {
    return path.empty() ? path : withTrailingSeparator(std::move(path));
}

}  // namespace kestrix
