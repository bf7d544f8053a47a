#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/batch/BatchRun.h"
#include "core/batch/SelectedLines.h"
#include "core/config/ConfirmOptions.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// What the file operations on the selected lines work on.
struct FileOpsEnvironment {
    BatchEnvironment batch;
    FileSystem& fs;
    ItemList& items;
    Layout layout;
    ConfirmOptions confirm;
    // The top visible line of the item list when the run starts (the window knows it; 0
    // elsewhere): a move puts the focus back relative to it.
    std::size_t topLine = 0;
    // Reads the folder tree of the window again (Refresh1Click); not given where there is none.
    std::function<void()> refreshTree;
};

// Reads the window's folder tree again, where there is one.
void refreshTree(const FileOpsEnvironment& env);

}  // namespace kestrix
