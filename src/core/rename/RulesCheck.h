#pragma once

#include <string>

#include "core/rename/RenameRules.h"

namespace kestrix {

// The checks a rule set must pass before it is used (the "Rename" dialog's OK, and the command
// line): the message of the last check that fails ("Asterisk not valid for insert", "Rename
// creates invalid filenames", "Template creates duplicate filenames"), or empty when all pass.
std::string renameRulesProblem(const RenameRules& rules);

}  // namespace kestrix
