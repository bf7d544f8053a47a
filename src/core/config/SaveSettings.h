#pragma once

#include <string>

#include "core/config/ConfigTargets.h"

namespace kestrix {

// SaveSettings, the configuration dialog's "Save": writes the options, the criteria, the
// bookmarks and histories (each when its switch is on) and the version stamp into `fileName`,
// keeping every other key of the file. The dialog applies its values to the targets first.
// Nothing is written while the settings file is disabled (false; the dialog says so). A file that
// cannot be read or written shows "Cannot access: " + name as an error (false).
bool saveSettings(const std::string& fileName, ConfigTargets& targets, ConfigContext& context);

}  // namespace kestrix
