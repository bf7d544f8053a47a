#include "ui/rename/RenameCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>
#include <exception>
#include <optional>

#include "core/base/Text.h"
#include "core/rename/RenamePlan.h"
#include "core/scan/ItemEntry.h"
#include "ui/DialogRunner.h"
#include "ui/QtText.h"
#include "ui/models/ItemListModel.h"
#include "ui/rename/PreviewRenameDialog.h"
#include "ui/rename/RenameBar.h"
#include "ui/rename/RenameDialog.h"
#include "ui/widgets/CommandActions.h"
#include "ui/widgets/ItemListView.h"
#include "ui/widgets/ListPages.h"
#include "ui/widgets/NumberField.h"

namespace kestrix::ui {

RenameCommands::RenameCommands(const WindowContext& context, ConfirmOptions& confirm,
                               ListPages& lists, RenameBar& bar)
    : QObject(&context.window), context_(context), confirm_(confirm), lists_(lists), bar_(bar) {
    rename_ = commandAction(this, QStringLiteral("Rename"), QStringLiteral("Rename2"));
    renameContext_ = commandAction(this, QStringLiteral("Rename"), QStringLiteral("Rename3"));
    // Their shortcut (Ctrl+R) and enabling are the window's command table's.
    for (QAction* action : {rename_, renameContext_})
        connect(action, &QAction::triggered, this, &RenameCommands::renameSelectedItems);

    showRename_ = commandAction(this, QStringLiteral("Show Rename"), QStringLiteral("ShowRename1"));
    showRename_->setCheckable(true);
    showRename_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    connect(showRename_, &QAction::triggered, this, &RenameCommands::showRenameClick);

    confirmRename_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Rename file(s)"),
                         QStringLiteral("ConfirmRename1"), &ConfirmOptions::renameFiles);
    confirmRenameDirectory_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Confirm Rename directory"),
                         QStringLiteral("ConfirmRenDir1"), &ConfirmOptions::renameDirectory);
    previewRename_ =
        confirmCheckMark(this, confirm_, QStringLiteral("Preview Rename file(s)"),
                         QStringLiteral("PreviewRename1"), &ConfirmOptions::previewRename);

    connect(&bar_, &RenameBar::runRequested, this, &RenameCommands::renameBarRun);
    connect(&bar_, &RenameBar::modeChosen, this, &RenameCommands::renameBarModeChosen);
    showSettings();
}

RenameCommands::~RenameCommands() = default;

void RenameCommands::createDialogs() {
    if (rulesDialog_ == nullptr)
        rulesDialog_ = new RenameDialog(context_.state, &context_.window);
    if (previewDialog_ == nullptr)
        previewDialog_ = new PreviewRenameDialog(&context_.window);
}

void RenameCommands::setRunActive(bool active) {
    runActive_ = active;
    bar_.setRunActive(active);
}

void RenameCommands::showSettings() {
    showRename_->setChecked(context_.state.showRename);
    bar_.setVisible(context_.state.showRename);
    confirmRename_->setChecked(confirm_.renameFiles);
    confirmRenameDirectory_->setChecked(confirm_.renameDirectory);
    previewRename_->setChecked(confirm_.previewRename);
}

void RenameCommands::listClicked() {
    if (bar_.isHidden())
        return;
    bar_.clearField();
    const ItemList& items = context_.items;
    const std::ptrdiff_t focused = items.focused();
    if (items.selectedCount() != 1 || bar_.mode() != RenameBarMode::Rename || focused < 0 ||
        static_cast<std::size_t>(focused) >= items.size()) {
        return;
    }
    const std::string path = getItemListFilename(items.line(static_cast<std::size_t>(focused)),
                                                 context_.state.sortOutput);
    bar_.showName(std::string(lastComponent(path)));
}

RenameEnvironment RenameCommands::environment() {
    return RenameEnvironment{
        BatchEnvironment{context_.state, context_.ui, context_.log, context_.clock},
        context_.fs,
        context_.items,
        context_.state.sortOutput,
        TemplateSources{context_.fs, context_.clock, random_},
        confirm_};
}

void RenameCommands::renameSelectedItems() {
    if (runActive_ || context_.host.runActive())
        return;
    if (context_.items.empty()) {
        context_.ui.showMessage(MessageKind::Information, "Cannot rename from empty item list.");
        return;
    }
    // The preview pane stops here once the window has one (StopPreview).
    BatchCounts counts;
    if (context_.items.selectedCount() == 0) {
        context_.ui.showMessage(MessageKind::Information, "No items selected to rename");
    } else {
        askAndRename(counts);
    }
    bar_.clearField();
    RenameEnvironment env = environment();
    reportBatchRename(env.batch, counts);
}

// The rules, the preview and the rename, until the rename has run or the rules are cancelled.
// `counts` are those of the last run, the preview's included.
void RenameCommands::askAndRename(BatchCounts& counts) {
    createDialogs();
    while (context_.dialogs.exec(*rulesDialog_) == QDialog::Accepted) {
        const RenameRules rules = rulesDialog_->rules();
        // Going back from the preview, or from a find pattern that cannot be used, the dialog
        // opens with the rules the user is working on.
        if (confirm_.previewRename && !previewAccepted(rules, counts)) {
            rulesDialog_->setPreviewCancelled(true);
            continue;
        }
        const std::optional<RenameRunResult> result = runBatchRename(rules);
        if (!result) {
            rulesDialog_->setPreviewCancelled(true);
            continue;
        }
        counts = result->counts;
        return;
    }
}

// Shows the plan of the rules; false when the user goes back to the rules.
bool RenameCommands::previewAccepted(const RenameRules& rules, BatchCounts& counts) {
    RenamePlan plan;
    TemplateSources sources{context_.fs, context_.clock, random_};
    if (const std::optional<std::string> problem =
            planRenames(context_.items, context_.state.sortOutput, rules, sources, plan)) {
        context_.ui.showMessage(MessageKind::Error, *problem);
        return false;
    }
    counts = BatchCounts{};
    counts.visited = static_cast<std::int64_t>(plan.visited);
    previewDialog_->showPlan(std::move(plan));
    return context_.dialogs.exec(*previewDialog_) == QDialog::Accepted;
}

// BatchRename with "Rename"; nothing when the rules cannot be applied (a find pattern that is no
// valid expression), which has been reported.
std::optional<RenameRunResult> RenameCommands::runBatchRename(const RenameRules& rules) {
    std::optional<RenameRunResult> result;
    std::string problem;
    context_.host.runBatch([&] {
        RenameEnvironment env = environment();
        try {
            result = batchRename(env, rules);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    });
    if (!result) {
        if (!problem.empty())
            context_.ui.showMessage(MessageKind::Error, problem);
        return std::nullopt;
    }
    noteRenamedWidths(result->renamedLines, false);
    applyListWidth(8, "BatchRename");
    if (result->directoryVisited)
        emit directoriesRenamed();
    return result;
}

// SpeedButton20Click: the bar's template (or new name) for the selected lines.
void RenameCommands::renameBarRun() {
    if (runActive_ || context_.host.runActive())
        return;
    bar_.focusField();
    ItemList& items = context_.items;
    if (items.empty())
        return;
    for (const QLineEdit* field : {bar_.startNumberField(), bar_.incrementField()}) {
        if (!numberFieldValue(*field)) {
            context_.ui.showMessage(MessageKind::Error,
                                    toUtf8String(invalidIntegerMessage(*field)));
            return;
        }
    }
    const std::int64_t startNumber = *numberFieldValue(*bar_.startNumberField());
    const std::int64_t increment = *numberFieldValue(*bar_.incrementField());
    const RenameBarMode mode = bar_.mode();
    const std::string text = bar_.text();

    RenameRunResult result;
    context_.host.runBatch([&] {
        RenameEnvironment env = environment();
        result = kestrix::renameBarRun(env, mode, text, startNumber, increment);
        reportRenameBar(env.batch, result.counts);
    });
    noteRenamedWidths(result.renamedLines, true);
    applyListWidth(0, "Rename");
    if (result.counts.done > 0) {
        if (result.directoryVisited)
            emit directoriesRenamed();
        else
            moveToNextLine();
    }
    if (mode == RenameBarMode::Template) {
        bar_.clearField();
        return;
    }
    // Line after line: the next line's name is put into the field to be edited in turn.
    const std::ptrdiff_t focused = items.focused();
    if (focused >= 0 && static_cast<std::size_t>(focused) < items.size())
        items.setSelected(static_cast<std::size_t>(focused), true);
    emit listClickRequested();
}

// The focused line is done with: the focus goes on to the next line, from the last to the first.
void RenameCommands::moveToNextLine() {
    ItemList& items = context_.items;
    const std::ptrdiff_t focused = items.focused();
    if (focused < 0 || static_cast<std::size_t>(focused) >= items.size())
        return;
    const auto line = static_cast<std::size_t>(focused);
    items.setFocused(static_cast<std::ptrdiff_t>((line + 1) % items.size()));
    // The view shows the new focus with the selection it is told of.
    items.setSelected(line, false);
}

// ComboBox5Click: choosing "Rename" offers the focused line's name to be edited.
void RenameCommands::renameBarModeChosen(RenameBarMode mode) {
    if (mode != RenameBarMode::Rename)
        return;
    const ItemList& items = context_.items;
    if (items.selectedCount() >= 2) {
        context_.ui.showMessage(MessageKind::Error, "Select one single item to rename.");
        return;
    }
    const std::ptrdiff_t focused = items.focused();
    if (!bar_.text().empty() || focused < 0 || static_cast<std::size_t>(focused) >= items.size())
        return;
    const std::string path = getItemListFilename(items.line(static_cast<std::size_t>(focused)),
                                                 context_.state.sortOutput);
    bar_.showName(std::string(lastComponent(path)));
}

void RenameCommands::showRenameClick(bool checked) {
    context_.state.showRename = checked;
    bar_.setVisible(checked);
}

// A renamed line measured with one "X" more than it holds that is wider than any line before
// sets the width the list must scroll to: the line's own width, or with `keepMargin` the
// measured one.
void RenameCommands::noteRenamedWidths(const std::vector<std::size_t>& lines, bool keepMargin) {
    const ItemListModel* model = lists_.itemModel();
    int& maxListWidth = context_.state.maxListWidth;
    for (const std::size_t index : lines) {
        if (index >= context_.items.size())
            continue;
        const std::string_view line = context_.items.line(index);
        const int measured = model->lineWidth(std::string(line) + "X");
        if (measured > maxListWidth)
            maxListWidth = keepMargin ? measured : model->lineWidth(line);
    }
}

// A list narrower than its widest line scrolls to it, plus `margin` pixels.
void RenameCommands::applyListWidth(int margin, const std::string& logKey) {
    ItemListView* list = lists_.itemView();
    const int maxListWidth = context_.state.maxListWidth;
    if (list->width() >= maxListWidth)
        return;
    const int extent = maxListWidth + margin;
    list->setHorizontalExtent(extent);
    if (context_.log.logAll())
        context_.log.addLog(logKey + " max.width set to: " + std::to_string(extent));
}

}  // namespace kestrix::ui
