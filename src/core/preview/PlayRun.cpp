/*
 * Runs the Play command: after checking that the list has lines and a selection, it walks the
 * selected lines in list order, hands each playable one to the preview and runs events until it
 * stops playing or the cancel flag is set. ShowPreview is forced on for the run and put back
 * afterwards, and the counts end in the status bar and the log.
 */
#include "core/preview/PlayRun.h"

#include "core/batch/SelectedLines.h"
#include "core/preview/MediaKind.h"
#include "core/scan/ItemEntry.h"

namespace kestrix {

namespace {

void playLines(PlayEnvironment& env, ItemList& items, MediaPreview& preview, PlayCounts& counts) {
    SessionState& state = env.state;
    // Saved so the user's own ShowPreview choice returns after the run; setPreview then opens or
    // collapses the pane to match it.
    const bool showPreview = state.showPreview;
    state.showPreview = true;
    preview.showTreeTab();
    env.ui.setBusy(true);
    for (const std::size_t line : selectedLines(items)) {
        if (state.cancelStopEsc)
            break;
        // Total counts every selected line reached, playable or not; a cancel stops the loop
        // before the next line is counted.
        ++counts.total;
        const std::string path = getItemListFilename(items.line(line), state.sortOutput);
        if (!playedByPlayCommand(path))
            continue;
        preview.viewFile(path, false);
        // Events must run here for Stop or Esc to set cancelStopEsc; a line cut short this way
        // still counts as played and is deselected.
        while (preview.playing() && !state.cancelStopEsc)
            env.ui.processEvents();
        ++counts.played;
        items.setSelected(line, false);
    }
    env.ui.setBusy(false);
    preview.closePlayer();
    state.showPreview = showPreview;
    preview.setPreview();
}

}  // namespace

PlayCounts playSelectedItems(PlayEnvironment& env, ItemList& items, MediaPreview& preview) {
    PlayCounts counts;
    if (items.size() == 0) {
        env.ui.showMessage(MessageKind::Information, "Cannot play from empty item list");
        return counts;
    }
    // Cleared first, so a cancel set before this command does not end the run at once.
    env.state.cancelStopEsc = false;
    preview.stopPreview();
    if (items.selectedCount() == 0)
        env.ui.showMessage(MessageKind::Information, "No items selected to play");
    else
        playLines(env, items, preview, counts);
    env.ui.setStatus("Played=" + std::to_string(counts.played) +
                     " Total=" + std::to_string(counts.total));
    env.log.addLog(env.ui.status());
    return counts;
}

}  // namespace kestrix
