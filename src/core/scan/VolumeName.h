#pragma once

#include <string>

#include "core/base/FileSystem.h"
#include "core/base/Text.h"

namespace kestrix {

// Label, size and free space of the volume mounted at `drive` (GetVolumename). `volName` becomes
// the label, "unknown" when it has none or the volume cannot be read; the sizes become
// kilobytes with thousands separators and " Kbytes", and keep the caller's texts when the volume
// cannot be read. False when it cannot be read.
bool getVolumename(FileSystem& fs, const NumberSeparators& separators, const std::string& drive,
                   std::string& volName, std::string& volSize, std::string& volFree);

}  // namespace kestrix
