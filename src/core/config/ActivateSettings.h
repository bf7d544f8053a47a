#pragma once

#include <string>

#include "core/config/ConfigTargets.h"
#include "core/config/ConfigValues.h"

namespace kestrix {

// ActivateSettings, for the configuration dialog's "OK" and "Save". First the folder fields are
// completed in `values` (an empty startup folder is the computer level; an empty target folder
// is `currentDir`); then every check runs, each with its own message: the three folders, and
// "Item Limit" and "Stop Intvl." as whole numbers in their ranges. When any check fails nothing
// is applied and the result is false. Otherwise the values are applied to the targets in the
// dialog's order, a new sort order of a non-empty item list only after the user agreed to lose
// the list (the list itself is cleared by whoever opened the dialog), and the result is true.
bool activateSettings(ConfigValues& values, ConfigTargets& targets, ConfigContext& context,
                      const std::string& currentDir);

enum class SaveOutcome { Saved, Disabled, Missing, Failed };

// "Save" after a successful activateSettings: writes the settings file when it exists. A disabled
// file ("-i") says "Cannot store preferences, .ini disabled", a missing one its name + " - not
// found"; a failed write has been shown by the writer, and the old file stays whole.
SaveOutcome saveConfiguration(ConfigTargets& targets, ConfigContext& context);

// The limits of the two number fields.
inline constexpr long long MaxItemLimit = 2147483647;
inline constexpr long long MaxStopIntvl = 1000000;

}  // namespace kestrix
