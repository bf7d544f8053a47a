/*
 * Builds the FileOpsEnvironment for a core file operation from the window's context, the
 * confirmation options, the item view's top row and a tree-refresh callback.
 */
#include "ui/fileops/WindowFileOps.h"

#include <QPoint>

#include "ui/widgets/ItemListView.h"

namespace kestrix::ui {

FileOpsEnvironment windowFileOps(const WindowContext& context, const ConfirmOptions& confirm,
                                 const ItemListView& view, std::function<void()> refreshTree) {
    // The row at the viewport's top-left corner; when no row is there, such as in an empty list,
    // the top line is 0.
    const QModelIndex top = view.indexAt(QPoint(0, 0));
    return FileOpsEnvironment{
        BatchEnvironment{context.state, context.ui, context.log, context.clock},
        context.fs,
        context.items,
        context.state.sortOutput,
        confirm,
        top.isValid() ? static_cast<std::size_t>(top.row()) : 0,
        std::move(refreshTree)};
}

}  // namespace kestrix::ui
