/*
 * Loads, saves, clears and autosaves the three list files, all held in SessionState: the include
 * and skip lists of CheckedLine entries, and the plain file list. ListKind picks both the vector
 * to work on and the ListTexts strings for status, log and warning messages. Reading runs
 * readLines, then appendEntries, where checked lists parse each line through readMarkedLine.
 * Writing builds the whole text from fileLines, and writeList opens, writes and commits it in one
 * go. The saved file names live in the state through listFileName, which saveListAs sets and
 * autosaveList reads.
 */
#include "core/config/ListFiles.h"

#include "core/base/Text.h"
#include "core/config/ListFileText.h"
#include "core/config/MarkedLine.h"

namespace kestrix {

namespace {

// The texts that tell one list's commands from another's.
struct ListTexts {
    const char* itemsKey;
    const char* nameKey;
    const char* loadedKey;
    const char* clearedLine;
    const char* cancelled;
    const char* savingStatus;
    const char* autosaveFailure;
};

const ListTexts& textsOf(ListKind kind) {
    static const ListTexts include{"Include_list_Items=",      "Include_list_Name=", "IncludeList=",
                                   "Include_list_cleared=Yes", "Save cancelled",     "Save ",
                                   "Cannot autosave: "};
    static const ListTexts skip{"Exclude_list_Items=",      "Exclude_list_Name=", "ExcludeList=",
                                "Exclude_list_cleared=Yes", "Save cancelled",     "Save ",
                                "Cannot autosave: "};
    static const ListTexts files{"File_list_Items=",         "File_list_Name=",
                                 "File_list_Loaded=",        "File_list_cleared=Yes",
                                 "Save File_list cancelled", "Saving=",
                                 "Cannot open(autosave): "};
    // Any kind other than Include or Skip gets the file list's texts.
    return kind == ListKind::Include ? include : kind == ListKind::Skip ? skip : files;
}

std::vector<CheckedLine>& checkedList(ListKind kind, SessionState& state) {
    // Only for Include and Skip: any other kind maps to the skip list, so callers send Files to
    // fileList before calling it.
    return kind == ListKind::Include ? state.includeList : state.skipList;
}

void statusAndLog(ListFileContext& context, const std::string& text) {
    context.ui.setStatus(text);
    context.log.addLog(text);
}

bool readLines(ListFileContext& context, const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (!context.fs.readWholeFile(path, bytes))
        return false;
    // Lines are decoded with the session's utf8 setting at the time of reading.
    lines = splitListLines(decodeListText(bytes, context.state.utf8, context.fromLocale));
    return true;
}

void appendEntries(ListKind kind, const std::vector<std::string>& lines, DisabledMarkers markers,
                   SessionState& state) {
    // Appends and never replaces; callers that reload clear the list first. The file list takes
    // the lines as they are, while checked lists parse each one under the marker style given.
    if (kind == ListKind::Files) {
        state.fileList.insert(state.fileList.end(), lines.begin(), lines.end());
        return;
    }
    std::vector<CheckedLine>& list = checkedList(kind, state);
    for (const std::string& line : lines)
        list.push_back(readMarkedLine(line, markers));
}

std::vector<std::string> fileLines(ListKind kind, const SessionState& state) {
    if (kind == ListKind::Files)
        return state.fileList;
    const std::vector<CheckedLine>& list =
        kind == ListKind::Include ? state.includeList : state.skipList;
    std::vector<std::string> lines;
    lines.reserve(list.size());
    // Each checked entry becomes its file line through markedLine.
    for (const CheckedLine& entry : list)
        lines.push_back(markedLine(entry));
    return lines;
}

// Writes the list to `path` and puts it in place. `shownName` is what "..._Name=" tells.
bool writeList(ListKind kind, const std::string& path, WriteMode mode, const std::string& failure,
               const std::string& shownName, ListFileContext& context) {
    const ListTexts& texts = textsOf(kind);
    const bool utf8 = context.state.utf8;
    std::string error;
    std::unique_ptr<WritableFile> file = context.fs.openForWriting(
        path, mode, utf8 ? TextEncoding::Utf8 : TextEncoding::Locale, error);
    if (!file) {
        context.ui.showMessage(MessageKind::Warning, withReason(failure + path, error));
        return false;
    }
    // The status shows only the last component of the path.
    context.ui.setStatus(texts.savingStatus + std::string(lastComponent(path)));
    std::string text;
    // The byte-order mark starts only a new or replaced file; appending it would put it in the
    // middle of the text.
    if (utf8 && mode != WriteMode::Append)
        text += ListByteOrderMark;
    const std::vector<std::string> lines = fileLines(kind, context.state);
    for (const std::string& line : lines) {
        text += line;
        // Every entry line ends in CR LF, the last one included.
        text += "\r\n";
    }
    file->write(text);
    // The item count is shown and logged before the commit, so it appears even when the commit
    // then fails.
    statusAndLog(context, texts.itemsKey + std::to_string(lines.size()));
    // A failed write shows here: the old file stays as it was.
    if (!file->commit()) {
        context.ui.showMessage(MessageKind::Warning,
                               withReason("Close failed for: " + path, file->failure()));
        return false;
    }
    // The "..._Name=" line is logged only after a successful commit.
    statusAndLog(context, texts.nameKey + shownName);
    return true;
}

}  // namespace

std::string& listFileName(ListKind kind, SessionState& state) {
    return kind == ListKind::Include ? state.incListName
           : kind == ListKind::Skip  ? state.excListname
                                     : state.fileListName;
}

std::size_t listSize(ListKind kind, const SessionState& state) {
    return kind == ListKind::Include ? state.includeList.size()
           : kind == ListKind::Skip  ? state.skipList.size()
                                     : state.fileList.size();
}

void loadSavedLists(ListFileContext& context) {
    SessionState& state = context.state;
    for (const ListKind kind : {ListKind::Include, ListKind::Skip, ListKind::Files}) {
        const std::string& path = listFileName(kind, state);
        std::vector<std::string> lines;
        // A list with no saved name, or whose file is gone, keeps what it holds.
        if (path.empty() || !context.fs.exists(path))
            continue;
        if (!readLines(context, path, lines)) {
            context.ui.showMessage(MessageKind::Warning, "Close failed for: " + path);
            continue;
        }
        // The list is cleared only after a successful read, so an unreadable file leaves the
        // current entries in place.
        if (kind == ListKind::Files)
            state.fileList.clear();
        else
            checkedList(kind, state).clear();
        appendEntries(kind, lines, DisabledMarkers::StartUp, state);
    }
}

bool loadListFile(ListKind kind, const std::string& path, ListFileContext& context) {
    std::vector<std::string> lines;
    if (!readLines(context, path, lines)) {
        context.ui.showMessage(MessageKind::Warning, "Close failed for: " + path);
        return false;
    }
    // A Load appends to the current entries and uses the Star marker style, where start-up uses
    // StartUp; the log line is written only on success.
    appendEntries(kind, lines, DisabledMarkers::Star, context.state);
    context.log.addLog(textsOf(kind).loadedKey + path);
    return true;
}

void clearList(ListKind kind, ListFileContext& context) {
    // The saved list name is not touched, so a later autosave writes the now empty list to the
    // same file.
    context.log.addLog(textsOf(kind).clearedLine);
    if (kind == ListKind::Files)
        context.state.fileList.clear();
    else
        checkedList(kind, context.state).clear();
}

bool saveListAs(ListKind kind, const std::optional<std::string>& chosen, ListFileContext& context) {
    SessionState& state = context.state;
    // replaceFile is reset on every call, cancelled or not.
    state.replaceFile = 0;
    if (!chosen) {
        context.ui.setStatus(textsOf(kind).cancelled);
        return false;
    }
    const std::string& path = *chosen;
    // The file list records the chosen name before the write, so it keeps that name even after a
    // cancel or a failed write; the other lists take the name only after success, at the end.
    if (kind == ListKind::Files)
        state.fileListName = path;
    WriteMode mode = WriteMode::Create;
    std::string failure = "Cannot open(create): ";
    if (context.fs.exists(path)) {
        const Answer answer =
            context.ui.ask(MessageKind::Confirmation, path, Buttons::ReplaceAppendCancel);
        if (answer == Answer::Replace) {
            mode = WriteMode::Replace;
            failure = "Cannot open(replace): ";
        } else if (answer == Answer::Append) {
            mode = WriteMode::Append;
            failure = "Cannot open(append): ";
        } else {
            return false;
        }
    }
    // writeList shows its own warning on failure; here the name line shows the full path.
    if (!writeList(kind, path, mode, failure, path, context))
        return false;
    listFileName(kind, state) = path;
    return true;
}

void autosaveList(ListKind kind, ListFileContext& context) {
    const std::string path = listFileName(kind, context.state);
    if (path.empty())
        return;
    // Autosave never asks anything: it replaces an existing file or creates a new one.
    const WriteMode mode = context.fs.exists(path) ? WriteMode::Replace : WriteMode::Create;
    // The file list's name line shows the full path, the other lists only the last component.
    const std::string shownName = kind == ListKind::Files ? path : std::string(lastComponent(path));
    // The result is not used; any failure has already been shown as a warning by writeList.
    writeList(kind, path, mode, textsOf(kind).autosaveFailure, shownName, context);
}

}  // namespace kestrix
