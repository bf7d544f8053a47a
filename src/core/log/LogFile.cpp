/*
 * Saves the activity log to a text file, or clears it. saveLogFile first settles the file and how
 * to open it: chosen by the user and then created, replaced or appended, or re-used at exit. It
 * then builds the whole text in memory, each line ended by CRLF, writes it in one call and commits
 * only after a full write. The status bar and the log receive the file name and then the record
 * count.
 */
#include "core/log/LogFile.h"

namespace kestrix {

namespace {

// Written only when a new file is started in UTF-8; an append never adds it, so it cannot land in
// the middle of a file.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

struct OpenedLog {
    std::unique_ptr<WritableFile> file;
    bool byteOrderMark = false;
    std::string failure;  // the message when the file could not be opened
};

// A failed open gives a null file plus the failure message; the caller tests the file, not the
// message.
OpenedLog openLog(const std::string& name, WriteMode mode, bool byteOrderMark,
                  TextEncoding encoding, FileSystem& fs, const std::string& failureText) {
    OpenedLog opened;
    std::string error;
    opened.file = fs.openForWriting(name, mode, encoding, error);
    opened.byteOrderMark = byteOrderMark;
    if (!opened.file)
        opened.failure = withReason(failureText + name, error);
    return opened;
}

}  // namespace

void saveLogFile(bool interactive, const ChooseLogFile& choose, SessionState& state,
                 ActivityLog& log, FileSystem& fs, UserInterface& ui, const Clock& clock) {
    const TextEncoding encoding = state.utf8 ? TextEncoding::Utf8 : TextEncoding::Locale;
    const bool newFileMark = state.utf8;
    OpenedLog opened;
    if (interactive || !state.logSave) {
        const std::optional<std::string> chosen = choose ? choose(state.logName) : std::nullopt;
        if (!chosen) {
            ui.setStatus("Save log cancelled");
            return;
        }
        state.logName = *chosen;
        if (fs.exists(state.logName)) {
            Answer answer;
            // Replace wins when both settings are on. Only with neither set is the user asked, and
            // any other answer, such as Cancel, ends the save with nothing written.
            if (state.outFileReplace) {
                answer = Answer::Replace;
            } else if (state.outFileAppend) {
                answer = Answer::Append;
            } else {
                answer =
                    ui.ask(MessageKind::Confirmation, state.logName, Buttons::ReplaceAppendCancel);
            }
            if (answer == Answer::Replace) {
                opened = openLog(state.logName, WriteMode::Replace, newFileMark, encoding, fs,
                                 "Cannot open(replace): ");
            } else if (answer == Answer::Append) {
                opened = openLog(state.logName, WriteMode::Append, false, encoding, fs,
                                 "Cannot open(append): ");
            } else {
                return;
            }
        } else {
            opened = openLog(state.logName, WriteMode::Create, newFileMark, encoding, fs,
                             "Cannot open(create): ");
        }
    } else if (fs.exists(state.logName)) {
        // The save at exit re-uses the file without a byte-order mark.
        opened = openLog(state.logName, WriteMode::Replace, false, encoding, fs,
                         "Cannot open(re-use): ");
    } else {
        opened = openLog(state.logName, WriteMode::Create, newFileMark, encoding, fs,
                         "Cannot open(create): ");
    }
    if (!opened.file) {
        ui.showMessage(MessageKind::Information, opened.failure);
        return;
    }

    const std::string saved = "Save_Logfile=" + state.logName;
    ui.setStatus(saved);
    // Logged before the lines are copied, so this entry is the last line of the saved file; the
    // LogRecords entry that follows is not saved.
    log.addLog(saved);
    // Changes the session's header1 too, so the Information window then shows this save's time as
    // output header 1.
    state.header1 = "- Log written: " + formatLocaleDateTime(clock.now());
    std::string text;
    if (opened.byteOrderMark)
        text += Utf8ByteOrderMark;
    for (const std::string& header :
         {std::string(";  "), ";  - " + state.startUpProg + " - " + state.copyright,
          ";  " + state.header1, std::string(";  ")}) {
        text += header;
        text += "\r\n";
    }
    for (const std::string& line : log.lines()) {
        text += line;
        text += "\r\n";
    }
    // The old file stays as it was unless the new one is written whole.
    const bool written = opened.file->write(text);
    // A failed write skips commit. Either failure is shown with the file's own reason and is
    // logged, while the status bar keeps "Save_Logfile=".
    if (!written || !opened.file->commit()) {
        const std::string failure =
            (written ? "Close failed for: " : "Cannot write: ") + state.logName;
        ui.showMessage(MessageKind::Information, withReason(failure, opened.file->failure()));
        log.addLog(failure);
        return;
    }
    // Counts the log lines saved, Save_Logfile= included, but not the four header lines or this
    // entry.
    const std::string records = "LogRecords=" + std::to_string(log.lines().size());
    ui.setStatus(records);
    log.addLog(records);
}

void clearLog(ActivityLog& log, const Clock& clock) {
    log.clear("Log cleared at: " + formatLocaleDateTime(clock.now()));
}

}  // namespace kestrix
