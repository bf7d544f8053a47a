/*
 * Starts the Join / Split dialog for the item list's selection and reports the result afterwards.
 * Both menu actions lead to joinSelectedItems. That method refuses while any run is active and
 * reports an empty list. Otherwise it times a batch in which showDialog sets the dialog up for a
 * join or a split and runs it modally. The elapsed time then goes to the status bar and the log,
 * and listingRequested lets the window list the folder again.
 */
#include "ui/fileops/SplitJoinCommands.h"

#include <QAction>
#include <string>
#include <vector>

#include "core/scan/ItemEntry.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/fileops/SplitJoinDialog.h"

namespace kestrix::ui {

// The actions are children of this object, which is itself a child of the window.
SplitJoinCommands::SplitJoinCommands(const WindowContext& context)
    : QObject(&context.window), context_(context) {
    splitJoin_ = new QAction(QStringLiteral("Split / Join"), this);
    splitJoin_->setObjectName(QStringLiteral("Join2"));
    splitJoinContext_ = new QAction(QStringLiteral("Split / Join"), this);
    splitJoinContext_->setObjectName(QStringLiteral("Join3"));
    for (QAction* action : {splitJoin_, splitJoinContext_})
        connect(action, &QAction::triggered, this, &SplitJoinCommands::joinSelectedItems);
}

SplitJoinCommands::~SplitJoinCommands() = default;

void SplitJoinCommands::createDialogs() {
    // Built once and reused; prepareJoin and prepareSplit reset its contents for each opening.
    if (dialog_ == nullptr)
        dialog_ = new SplitJoinDialog(context_.fs, context_.ui, context_.dialogs, &context_.window);
}

void SplitJoinCommands::setRunActive(bool active) {
    runActive_ = active;
}

void SplitJoinCommands::joinSelectedItems() {
    if (runActive_ || context_.host.runActive())
        return;
    const ItemList& items = context_.items;
    // Checked before the batch, so an empty list never starts one.
    if (items.empty()) {
        context_.ui.showMessage(MessageKind::Information, "Cannot join from empty item list");
        return;
    }
    // The run stops the preview first (StopPreview), as every batch does.
    const std::int64_t start = context_.clock.monotonicMs();
    int itemCount = 0;
    context_.host.runBatch([&] { itemCount = showDialog(); });
    context_.ui.setBusy(false);

    // With no dialog built the caption is empty, and the status reads " complete, Time=..." alone.
    const std::string caption = toUtf8String(dialog_ ? dialog_->runCaption() : QString());
    context_.ui.setStatus(caption +
                          " complete, Time=" + formatElapsed(context_.clock.monotonicMs() - start));
    // The log gets the status line itself, or a count such as "Split/Join 3 items" for three
    // selected lines.
    context_.log.addLog(context_.log.logStopwatch()
                            ? context_.ui.status()
                            : "Split/Join " + std::to_string(itemCount) + " items");
    // Requested after every run past the empty-list check, even when nothing was selected or the
    // dialog was cancelled.
    emit listingRequested();
}

int SplitJoinCommands::showDialog() {
    const ItemList& items = context_.items;
    const Layout layout = context_.state.sortOutput;
    createDialogs();
    // Two or more selected lines are joined, in list order.
    if (items.selectedCount() >= 2) {
        std::vector<std::string> inputs;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items.isSelected(i))
                inputs.push_back(getItemListFilename(items.line(i), layout));
        dialog_->prepareJoin(inputs);
        context_.dialogs.exec(*dialog_);
        return static_cast<int>(inputs.size());
    }
    const std::ptrdiff_t focused = items.focused();
    // With one selected line, the split source is the focused line, checked to lie inside the
    // list.
    if (items.selectedCount() == 1 && focused >= 0 &&
        static_cast<std::size_t>(focused) < items.size()) {
        dialog_->prepareSplit(
            getItemListFilename(items.line(static_cast<std::size_t>(focused)), layout));
        context_.dialogs.exec(*dialog_);
        return 1;
    }
    // Reached with nothing selected, or with one selected line and no focused line inside the
    // list; 0 is counted.
    context_.ui.showMessage(MessageKind::Information, "No file(s) selected for Join / Split");
    return 0;
}

}  // namespace kestrix::ui
