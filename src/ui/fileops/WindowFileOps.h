#pragma once

#include <functional>

#include "core/config/ConfirmOptions.h"
#include "core/fileops/FileOpsEnvironment.h"
#include "ui/WindowContext.h"

namespace kestrix::ui {

class ItemListView;

// What a file operation of the window works on: the window's state and list, the line at the
// top of the list's view (a move puts the focus back relative to it), and `refreshTree`, which
// reads the window's folder tree again.
FileOpsEnvironment windowFileOps(const WindowContext& context, const ConfirmOptions& confirm,
                                 const ItemListView& view, std::function<void()> refreshTree);

}  // namespace kestrix::ui
