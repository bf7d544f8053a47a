/*
 * Reads a volume's label and capacity through the file system and formats both sizes as
 * thousands-separated kilobytes.
 */
#include "core/scan/VolumeName.h"

#include <optional>

namespace kestrix {

bool getVolumename(FileSystem& fs, const NumberSeparators& separators, const std::string& drive,
                   std::string& volName, std::string& volSize, std::string& volFree) {
    // Set first, so each false return leaves "unknown" and the size texts untouched.
    volName = "unknown";
    if (drive.empty())
        return false;
    const std::optional<VolumeInfo> info = fs.volumeInfo(drive);
    if (!info)
        return false;
    if (!info->label.empty())
        volName = info->label;
    // Bytes divide down to whole kilobytes: 1,049,000 bytes give 1024.
    volSize = withThousands(info->totalBytes / 1024, separators) + " Kbytes";
    volFree = withThousands(info->freeBytes / 1024, separators) + " Kbytes";
    return true;
}

}  // namespace kestrix
