/*
 * Runs Attrib and Empty, which differ only in their texts and in the change made to each entry,
 * through one shared loop. attribSelectedItems and emptySelectedItems fill an InPlaceCommand.
 * inPlaceSelectedItems handles an empty list or selection, calls the begin step (the Attrib
 * dialog), reports the summary and refreshes the tree. runInPlace turns the command into runBatch
 * callbacks over the selected lines, and never removes or rewrites a line.
 */
#include "core/fileops/InPlaceRuns.h"

#include <string>
#include <vector>

namespace kestrix {

namespace {

// The texts and the per-entry change of Attrib or Empty, which otherwise run alike.
struct InPlaceCommand {
    std::string emptyListMessage;    // "No items in list for Attrib"
    std::string noSelectionMessage;  // "No items selected to set attributes"
    std::string progressKey;         // "Attrib="
    std::string question;            // "Set attributes for "
    // When false, confirmation returns an empty string for every item.
    bool confirm = true;             // the command's check mark
    std::string failureKey;          // "Attribute_Failed="
    std::string failurePrefix;       // "Attrib failed for "
    std::string successKey;          // "Attribute_update="
    std::string stoppedMessage;      // "Attrib stopped at user request"
    std::string summaryKey;          // "Attrib"
    std::string verb;                // "Attrib"
    // Changes one entry; false with the reason when it could not be done.
    std::function<bool(const std::string& path, std::string& reason)> change;
};

// path and reason are captured by reference and live only for this call: check sets path for the
// current item, and work and the failure question read it.
InPlaceResult runInPlace(FileOpsEnvironment& env, const InPlaceCommand& texts) {
    BatchEnvironment& batch = env.batch;
    const std::vector<std::size_t> lines = selectedLines(env.items);
    std::string path;
    std::string reason;
    BatchCommand command;
    command.count = lines.size();
    command.progressKey = texts.progressKey;
    command.stoppedMessage = texts.stoppedMessage;
    command.check = [&](std::size_t item) {
        const std::string_view line = env.items.line(lines[item]);
        if (!namesAnEntry(line))
            return ItemCheck::NothingToDo;
        path = getItemListFilename(line, env.layout);
        return ItemCheck::Ready;
    };
    command.confirmation = [&](std::size_t) {
        return texts.confirm ? texts.question + path + " ? " : std::string();
    };
    command.work = [&](std::size_t, bool) {
        // Cleared for each item, so the failure question never shows an earlier entry's reason.
        reason.clear();
        if (!texts.change(path, reason)) {
            batch.log.addLog(texts.failureKey + path);
            return ItemOutcome::Failed;
        }
        if (batch.log.logAll())
            batch.log.addLog(texts.successKey + path);
        return ItemOutcome::Done;
    };
    command.failureQuestion = [&](std::size_t) {
        return withReason(texts.failurePrefix + path, reason) + "\r\n" +
               "continue with next items (Yes) or Cancel?";
    };
    // A failure offers only Yes or Cancel.
    command.failureButtons = Buttons::YesCancel;
    InPlaceResult result;
    result.counts = runBatch(batch, command);
    // Items passed over after a failure are reported as skipped in the summary.
    result.skipped = result.counts.passedOver;
    return result;
}

// The loop's frame: the messages for an empty list or selection, the summary, the tree.
InPlaceResult inPlaceSelectedItems(FileOpsEnvironment& env, const InPlaceCommand& texts,
                                   const std::function<bool()>& begin) {
    BatchEnvironment& batch = env.batch;
    batch.state.cancelStopEsc = false;
    InPlaceResult result;
    // An empty list shows its message and still refreshes the tree, but reports no summary.
    if (env.items.empty()) {
        batch.ui.showMessage(MessageKind::Information, texts.emptyListMessage);
        refreshTree(env);
        return result;
    }
    // No selection, or a begin step that says no, leaves the counts at zero. The summary is
    // reported all the same.
    if (env.items.selectedCount() == 0)
        batch.ui.showMessage(MessageKind::Information, texts.noSelectionMessage);
    else if (begin())
        result = runInPlace(env, texts);
    reportSummary(batch, batchSummary(batch.log, texts.summaryKey, texts.verb, result.counts,
                                      result.skipped));
    refreshTree(env);
    return result;
}

// Collects the bits whose choice equals wanted. Example: readOnly Set and hidden Clear give
// ReadOnly for Set and Hidden for Clear. A bit lands in at most one of the two masks, since one
// choice cannot equal both.
std::uint32_t bitsWhere(const AttribChoices& choices, BitChoice wanted) {
    std::uint32_t bits = 0;
    if (choices.readOnly == wanted)
        bits |= attr::ReadOnly;
    if (choices.hidden == wanted)
        bits |= attr::Hidden;
    if (choices.system == wanted)
        bits |= attr::System;
    if (choices.archive == wanted)
        bits |= attr::Archive;
    return bits;
}

// The packed time stamp of the dialog keeps even seconds only.
FileTime packedTime(LocalDateTime when) {
    // Example: 10:15:37.480 becomes 10:15:36.000.
    when.second -= when.second % 2;
    when.millisecond = 0;
    return fromLocal(when);
}

// AttribFromItemList: the bits, then the modified time (not checked), then the creation time.
bool changeAttributes(FileSystem& fs, const AttribChoices& choices, const std::string& path,
                      std::string& reason) {
    // The masks are written every time, even when both are empty; ok carries this result into the
    // later steps.
    bool ok = fs.setAttributes(path, bitsWhere(choices, BitChoice::Set),
                               bitsWhere(choices, BitChoice::Clear), reason);
    const FileTime when = packedTime(choices.when);
    if (choices.setModified) {
        // A failure to set the modified time is dropped and leaves ok unchanged.
        std::string ignored;
        fs.setModifiedTime(path, when, ignored);
    }
    if (choices.setCreated) {
        std::string failure;
        if (!fs.setCreatedTime(path, when, failure)) {
            ok = false;
            // Reasons are joined by a newline: the attribute failure first, then the creation-time
            // one.
            reason = reason.empty() ? failure : reason + "\n" + failure;
        }
    }
    return ok;
}

}  // namespace

InPlaceResult attribSelectedItems(FileOpsEnvironment& env, const AttribDialog& dialog) {
    std::optional<AttribChoices> choices;
    // The braces follow the field order of InPlaceCommand. change dereferences choices, which the
    // begin lambda fills; runInPlace runs only when the dialog gave a value.
    InPlaceCommand texts{"No items in list for Attrib",
                         "No items selected to set attributes",
                         "Attrib=",
                         "Set attributes for ",
                         env.confirm.attribFiles,
                         "Attribute_Failed=",
                         "Attrib failed for ",
                         "Attribute_update=",
                         "Attrib stopped at user request",
                         "Attrib",
                         "Attrib",
                         [&](const std::string& path, std::string& reason) {
                             return changeAttributes(env.fs, *choices, path, reason);
                         }};
    // The dialog is shown only when lines are selected; cancelling it skips the run.
    return inPlaceSelectedItems(env, texts, [&] {
        choices = dialog();
        return choices.has_value();
    });
}

InPlaceResult emptySelectedItems(FileOpsEnvironment& env) {
    // Empty has no dialog, so begin always agrees. Its progress key and success log key are both
    // "Emptied=".
    const InPlaceCommand texts{"No items in list to Empty",
                               "No items selected to Empty",
                               "Emptied=",
                               "Empty file ",
                               env.confirm.emptyFiles,
                               "Empty_Failed=",
                               "Empty failed for ",
                               "Emptied=",
                               "Empty stopped at user request",
                               "Emptied",
                               "Empty",
                               [&](const std::string& path, std::string& reason) {
                                   return env.fs.emptyFile(path, reason);
                               }};
    return inPlaceSelectedItems(env, texts, [] { return true; });
}

}  // namespace kestrix
