/*
 * Deletes the selected entries and their lines through runBatch. deleteSelectedItems handles an
 * empty list or an empty selection and works out the later focus before any line goes.
 * DeleteRunner then supplies the per-item callbacks: check reads the path, confirmation builds the
 * question, and work trashes or purges the entry and drops its line. The tree, top line, focus and
 * summary follow.
 */
#include "core/fileops/DeleteRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kestrix {

namespace {

constexpr const char* StoppedMessage = "Delete stopped at user request";

// Where the focus goes once the selected lines are gone: from the focused line forward over
// the selected run it starts, less the number of lines that go.
std::ptrdiff_t focusAfterDelete(const ItemList& items) {
    std::ptrdiff_t index = std::max<std::ptrdiff_t>(items.focused(), 0);
    const auto last = static_cast<std::ptrdiff_t>(items.size()) - 1;
    while (index < last && items.isSelected(static_cast<std::size_t>(index)))
        ++index;
    return index - static_cast<std::ptrdiff_t>(items.selectedCount());
}

// The callbacks share the state of the current item. check sets path_ and directory_;
// confirmation, work and the failure question read them; work fills reason_.
class DeleteRunner {
public:
    DeleteRunner(FileOpsEnvironment& env, DeleteMode mode, DeleteResult& result)
        : env_(env), mode_(mode), result_(result), lines_(selectedLines(env.items)) {
        std::reverse(lines_.begin(), lines_.end());  // removing a line moves only those below
    }

    void run() {
        BatchCommand command;
        command.count = lines_.size();
        command.progressKey = "Delete=";
        command.stoppedMessage = StoppedMessage;
        command.check = [this](std::size_t item) { return check(item); };
        command.confirmation = [this](std::size_t) { return confirmation(); };
        command.work = [this](std::size_t item, bool) { return work(item); };
        command.failureQuestion = [this](std::size_t) {
            return withReason("Delete failed for " + path_, reason_) + "\r\n" +
                   "continue with next items (Yes) or Cancel?";
        };
        result_.counts = runBatch(env_.batch, command);
    }

private:
    ItemCheck check(std::size_t item) {
        const std::string_view line = env_.items.line(lines_[item]);
        if (!namesAnEntry(line))
            return ItemCheck::NothingToDo;
        path_ = getItemListFilename(line, env_.layout);
        // The attribute field "." marks a directory. directoryVisited stays set once any checked
        // line is one, whether or not that entry is later deleted.
        directory_ = getItemListAttr(line) == ".";
        result_.directoryVisited = result_.directoryVisited || directory_;
        return ItemCheck::Ready;
    }

    std::string confirmation() const {
        // In Purge mode only the purge mark counts, for files and directories alike. An empty
        // string means no question.
        if (mode_ == DeleteMode::Purge)
            return env_.confirm.purgeFile ? "Purge " + path_ + " ? " : std::string();
        const bool asked = directory_ ? env_.confirm.deleteDirectory : env_.confirm.deleteFile;
        return asked ? "Delete " + path_ + " ? " : std::string();
    }

    // DeleteFromItemList: the entry goes, then its line.
    ItemOutcome work(std::size_t item) {
        const bool deleted = mode_ == DeleteMode::Purge ? env_.fs.purgeEntry(path_, reason_)
                                                        : env_.fs.trashEntry(path_, reason_);
        if (!deleted) {
            env_.batch.log.addLog("Delete_Failed=" + path_);
            return ItemOutcome::Failed;
        }
        // The line goes only after its entry did, so a failed entry keeps its line. The reversed
        // order keeps the remaining indices in lines_ valid.
        env_.items.remove(lines_[item]);
        if (env_.batch.log.logAll())
            env_.batch.log.addLog("Deleted=" + path_);
        return ItemOutcome::Done;
    }

    FileOpsEnvironment& env_;
    const DeleteMode mode_;
    DeleteResult& result_;
    std::vector<std::size_t> lines_;
    std::string path_;
    bool directory_ = false;
    std::string reason_;
};

}  // namespace

std::optional<DeleteResult> deleteSelectedItems(FileOpsEnvironment& env, DeleteMode mode) {
    BatchEnvironment& batch = env.batch;
    batch.state.cancelStopEsc = false;
    if (env.items.empty()) {
        batch.ui.showMessage(MessageKind::Information, "Cannot delete from empty item list");
        return std::nullopt;
    }
    DeleteResult result;
    // Taken before the run, while the selection still shows which lines will be removed.
    const std::ptrdiff_t focus = focusAfterDelete(env.items);
    if (env.items.selectedCount() == 0) {
        batch.ui.showMessage(MessageKind::Information, "No items selected to delete");
    } else {
        env.items.beginUpdate();
        DeleteRunner(env, mode, result).run();
        env.items.endUpdate();
        if (result.directoryVisited)
            refreshTree(env);
        // Clamps the window's top line into the shortened list: with 4 lines left and topLine 9 it
        // becomes 3. An emptied list gives last = -1 and a top line of 0.
        const auto last = static_cast<std::ptrdiff_t>(env.items.size()) - 1;
        result.topLine = static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(0, std::min(static_cast<std::ptrdiff_t>(env.topLine), last)));
        env.items.setFocused(focus < 0 ? -1 : std::min(focus, last));
    }
    // With no selection the focus stays as the list had it. A focus inside the list is then marked
    // selected.
    result.focus = env.items.focused();
    if (!env.items.empty() && result.focus >= 0 &&
        static_cast<std::size_t>(result.focus) < env.items.size()) {
        env.items.setSelected(static_cast<std::size_t>(result.focus), true);
    }
    reportSummary(batch, batchSummary(batch.log, "Detele", "Delete", result.counts));
    return result;
}

}  // namespace kestrix
