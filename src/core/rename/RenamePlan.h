#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rename/RenameRules.h"
#include "core/rename/RenameTemplate.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// One selected line that the rules change.
struct PlannedRename {
    std::size_t line = 0;  // index in the item list
    bool directory = false;
    std::string fromPath;
    // What the rename will give, collision suffix included; empty when it would fail.
    std::string toPath;
    std::string failure;          // why it would fail; empty when it would not
    bool clashesInBatch = false;  // an earlier line of the batch takes the wanted name
    bool clashesOnDisk = false;   // an entry that stays where it is has the wanted name
};

// The renames a run would make, computed without changing anything on disk: the batch is
// played through in list order, so a name an earlier line takes counts as taken and a name
// an earlier line gives up counts as free.
struct RenamePlan {
    std::vector<PlannedRename> changes;  // changed lines only, in list order
    std::size_t visited = 0;             // selected lines, unchanged ones included
    std::size_t clashes = 0;             // changes that get a suffix
    std::size_t failures = 0;            // changes that would fail
};

// Plans the selected lines of `items` (laid out as `layout`), the running number starting at
// `rules.startNumber` and advancing by `rules.increment` for every selected line. Returns the
// reason when the rules cannot be applied at all (an invalid find expression), else nothing.
std::optional<std::string> planRenames(const ItemList& items, Layout layout,
                                       const RenameRules& rules, TemplateSources& sources,
                                       RenamePlan& plan);

}  // namespace kestrix
