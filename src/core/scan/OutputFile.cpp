/*
 * Writes the item list as a text file of one line per entry, with optional header, title and
 * statistics lines chosen by the output switches in the session state. init closes any file still
 * open, asks for a name, settles replace or append, opens the file and sets the separator that
 * every later line uses. close adds the statistics and commits. A failed write or commit drops the
 * file at once, so later writes do nothing and linesWritten reads 0. saveItemList runs this
 * sequence over every entry line.
 */
#include "core/scan/OutputFile.h"

#include "core/base/Text.h"
#include "core/scan/ItemStatistics.h"

namespace kestrix {

namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

OutputFile::OutputFile(SessionState& state, ActivityLog& log, FileSystem& fs, UserInterface& ui,
                       const Clock& clock)
    : state_(state), log_(log), fs_(fs), ui_(ui), clock_(clock) {}

// A file still open when the output goes is committed as it stands, with no statistics block.
OutputFile::~OutputFile() {
    if (file_)
        file_->commit();
}

OutputOpen OutputFile::init(const ChooseOutputFile& choose, const std::string& windowCaption) {
    if (file_) {
        file_->commit();
        file_.reset();
    }
    failed_ = false;
    linesWritten_ = 0;
    if (!choose || !choose())
        return OutputOpen::Cancelled;
    fileName_ = state_.saveName;
    // Quoted, the separator closes one field's quotes and opens the next one's: with outputSep ","
    // it is "\",\"", and dataLine's outer quotes make "a","b". Unquoted, it is outputSep with a
    // space on each side.
    sep_ = state_.quotes ? "\"" + state_.outputSep + "\"" : " " + state_.outputSep + " ";

    OutputOpen opened = OutputOpen::Created;
    WriteMode mode = WriteMode::Create;
    // An existing file is replaced or appended to, by asking the user when outFilePrompt is on and
    // otherwise by outFileReplace. Any other answer cancels before anything is opened.
    if (fs_.exists(fileName_)) {
        Answer answer;
        if (state_.outFilePrompt) {
            answer = ui_.ask(MessageKind::Confirmation, fileName_, Buttons::ReplaceAppendCancel);
        } else {
            answer = state_.outFileReplace ? Answer::Replace : Answer::Append;
        }
        if (answer == Answer::Replace) {
            mode = WriteMode::Replace;
        } else if (answer == Answer::Append) {
            mode = WriteMode::Append;
            opened = OutputOpen::Appended;
        } else {
            return OutputOpen::Cancelled;
        }
    }
    std::string error;
    file_ = fs_.openForWriting(fileName_, mode, TextEncoding::Utf8, error);
    if (!file_) {
        ui_.showMessage(MessageKind::Warning, withReason("Cannot open: " + fileName_, error));
        return OutputOpen::Cancelled;
    }

    log_.addLog("Save " + fileName_);
    if (state_.headers) {
        // header1 is kept in the session state as well as written.
        state_.header1 = "- File saved on: " + formatLocaleDateTime(clock_.now());
        writeLine(";  ");
        writeLine(";  - " + windowCaption + " -- " + state_.copyright);
        writeLine(";  " + state_.header1);
        writeLine(";  " + state_.header2);
        writeLine(";  ");
    }
    ui_.setStatus("Writing to " + std::string(lastComponent(fileName_)));
    if (state_.titles)
        writeLine(titleLine());
    return opened;
}

std::string OutputFile::field(std::string_view text) const {
    // Unquoted, every line of the file is one entry: a line break in a name is written as its
    // picture (CR as U+240D, LF as U+240A), so that a name cannot start a line of its own.
    if (!state_.quotes)
        return withLineBreakPictures(text);
    // Quoted fields double their quotes, so that the file stays valid CSV for every reader (a
    // quoted field may hold line breaks).
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    return out;
}

std::string OutputFile::dataLine(const ItemFieldViews& fields,
                                 std::string_view scanArgument) const {
    std::string line;
    const auto add = [&](std::string_view text) {
        line += sep_;
        line += field(text);
    };
    if (state_.listScan)
        add(scanArgument);
    if (state_.listAttr)
        add(fields.attr);
    // An entry without a volume name adds no field, not even an empty one.
    if (state_.listVolume && !fields.volume.empty())
        add(fields.volume);
    // The file name follows the path after a separator, or directly when gluePath is on. Without a
    // path, the name takes a leading separator like the other fields.
    if (state_.listPath) {
        add(fields.path);
        if (!state_.gluePath)
            line += sep_;
    }
    if (state_.listFile) {
        if (!state_.listPath)
            line += sep_;
        line += field(fields.file);
    }
    if (state_.listSize)
        add(fields.size);
    if (state_.listDate)
        add(fields.date);
    // Every field starts with a separator, so the first one is cut off. With sep_ "," and only
    // size 12 and date d on, the line is ",12,d" before this cut and "12,d" after it.
    if (startsWith(line, sep_))
        line.erase(0, sep_.size());
    if (state_.quotes)
        line = "\"" + line + "\"";
    return line;
}

std::string OutputFile::titleLine() const {
    std::string line;
    const auto add = [&](std::string_view title) {
        line += sep_;
        line += title;
    };
    if (state_.listScan)
        add("String");
    if (state_.listAttr)
        add("Attr");
    // Lines scanned without volume names have no volume field (an empty one adds none), so
    // the title names one only where the lines hold it.
    if (state_.listVolume && state_.retrieveVolumename)
        add("Volume");
    if (state_.listPath) {
        add("Path");
        // With gluePath, a path separator follows this title instead of a field separator, just as
        // path and name are glued in the data lines.
        line += state_.gluePath ? std::string(1, PathSeparator) : sep_;
    }
    if (state_.listFile) {
        if (!state_.listPath)
            line += sep_;
        line += "Filename";
    }
    if (state_.listSize)
        add("Size");
    if (state_.listDate)
        add("Date");
    if (startsWith(line, sep_))
        line.erase(0, sep_.size());
    if (state_.quotes)
        line = "\"" + line + "\"";
    return line;
}

void OutputFile::write(const ItemFieldViews& fields, std::string_view scanArgument) {
    // Only lines the file took are counted; once the file has failed, writeLine returns false at
    // once.
    if (writeLine(dataLine(fields, scanArgument)))
        ++linesWritten_;
}

bool OutputFile::writeLine(std::string_view line) {
    if (!file_)
        return false;
    std::string text;
    text.reserve(line.size() + LineEnd.size());
    text.append(line).append(LineEnd);
    // Each line goes to the file as it is written: a stopped scan leaves every hit so far.
    if (file_->write(text))
        return true;
    // A full disk must not pass for a saved list.
    fail("Cannot write: " + fileName_);
    return false;
}

void OutputFile::fail(const std::string& message) {
    // The reason is read before the file is dropped, and linesWritten is reset so that it reports
    // 0 for a file that was not committed.
    const std::string reason = file_->failure();
    file_.reset();
    failed_ = true;
    linesWritten_ = 0;
    ui_.showMessage(MessageKind::Warning, withReason(message, reason));
    log_.addLog(message);
}

bool OutputFile::close(const ItemList& items) {
    // With no open file, success means only that no write failed since init.
    if (!file_)
        return !failed_;
    // Statistics are recomputed into the session state's stats over the whole list at close, and
    // never for a scan to a file.
    if (state_.statistics && !state_.scanToFile) {
        ItemStatistics& s = state_.stats;
        calcStats(items, state_.sortOutput, formatDate(clock_.now()), s);
        writeLine(";  ");
        const NumberSeparators& marks = state_.numberSeparators;
        writeLine(";  Total number " + formatNumber(s.totalFiles, 0, marks));
        writeLine(";    Total size " + formatNumber(s.totalSize, 0, marks) + " Kbytes");
        writeLine("; Smallest size " + formatNumber(s.smallestSize, 3, marks) + " Kbytes");
        writeLine("; Smallest name " + withLineBreakPictures(s.smallestName));
        writeLine(";  Largest size " + formatNumber(s.largestSize, 3, marks) + " Kbytes");
        writeLine(";  Largest name " + withLineBreakPictures(s.largestName));
        writeLine(";   Oldest date " + s.oldestDate);
        writeLine(";   Oldest name " + withLineBreakPictures(s.oldestName));
        writeLine("; Youngest date " + s.youngestDate);
        writeLine("; Youngest name " + withLineBreakPictures(s.youngestName));
        writeLine(";  ");
    }
    // A statistics line that failed has already dropped the file, so there is nothing left to
    // commit.
    if (!file_)
        return false;
    if (!file_->commit()) {
        fail("Close failed for: " + fileName_);
        return false;
    }
    file_.reset();
    return true;
}

long long saveItemList(OutputFile& output, const ChooseOutputFile& choose,
                       const std::string& windowCaption, const ItemList& items,
                       const std::string& scanArgument, SessionState& state, ActivityLog& log,
                       UserInterface& ui) {
    long long written = -1;
    // written stays -1 on cancel, which sets it apart from a save of 0 lines.
    if (output.init(choose, windowCaption) == OutputOpen::Cancelled) {
        ui.setStatus("Save_file=cancelled");
    } else {
        for (const std::string_view line : items.lines()) {
            if (!isItemEntry(line, state.sortOutput))
                continue;
            const ItemFields f = getItemListFields(line, state.sortOutput);
            output.write({f.attr, f.volume, f.path, f.file, f.size, f.date}, scanArgument);
        }
        output.close(items);
        // After a failed write or close this reads 0, not the number of lines that went out before
        // the failure.
        written = output.linesWritten();
        ui.setStatus("Saved=" + std::to_string(written));
    }
    log.addLog(ui.status());
    return written;
}

}  // namespace kestrix
