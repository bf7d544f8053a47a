#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// The rules for the entries of the include, skip and file lists that the commands of their tabs
// share. A name holding a line break is never added: it would break its list file's lines (and
// come back as two entries), so it is refused with a message naming it.

// Appends `dir` as a checked, enabled entry (no duplicate test); false when refused.
bool appendDirectory(std::vector<CheckedLine>& list, const std::string& dir, UserInterface& ui);

// "Select All" / "Select None": every enabled entry takes `checked`; disabled ones stay as they
// are.
void checkEnabledEntries(std::vector<CheckedLine>& list, bool checked);

// "Goto..." and the double-click: where the tree moves for an entry (its text with a trailing
// separator); nothing for a disabled entry.
std::optional<std::string> gotoFolder(const CheckedLine& entry);

// "Add file to Files list": appends the full path of every selected item line, in list order
// (no duplicate test), and tells n + " files added to File List"; with nothing selected, "Add
// failed: no item selected". Returns the number added.
std::size_t addSelectedFiles(const ItemList& items, Layout layout, std::vector<std::string>& files,
                             UserInterface& ui);

// The message a name with a line break is refused with.
std::string lineBreakRefusal(const std::string& name);

}  // namespace kestrix
