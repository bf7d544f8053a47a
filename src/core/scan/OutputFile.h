#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// The delimiters the "Delimiter" list offers, and the text each stands for.
struct DelimiterChoice {
    const char* caption;  // "TAB", "COMMA", "Semicolon", "Version-0.3"
    const char* separator;
};
inline constexpr DelimiterChoice DelimiterChoices[] = {
    {"TAB", "\t"}, {"COMMA", ","}, {"Semicolon", ";"}, {"Version-0.3", "  "}};

// What "Init" did (WriteOutputFile's result).
enum class OutputOpen { Created = 1, Appended = 2, Cancelled = 3 };

// Asks for the output file and its options (the "Save as..." dialog), filling SessionState's
// saveName and output fields. False when the user cancels.
using ChooseOutputFile = std::function<bool()>;

// The scan output file (WriteOutputFile): "Init" opens it and writes the header and title lines,
// "Write" one line per entry, "Close" the statistics block. UTF-8 without byte-order mark, CR LF
// line ends, every line handed to the file as it is written. The file counts only once it is
// closed whole: the first failed write is shown and logged ("Cannot write: "), the file is left
// as it was before "Init", and nothing more goes to it.
class OutputFile {
public:
    OutputFile(SessionState& state, ActivityLog& log, FileSystem& fs, UserInterface& ui,
               const Clock& clock);
    ~OutputFile();

    // `windowCaption` goes into the header. An open failure is shown ("Cannot open: ") and
    // reported as Cancelled: nothing is written then.
    OutputOpen init(const ChooseOutputFile& choose, const std::string& windowCaption);
    // `scanArgument` is the first field when "Include Scan string" is on.
    void write(const ItemFieldViews& fields, std::string_view scanArgument);
    // Writes the statistics block when due (never for a scan to a file) and puts the file in
    // place; false when it could not be written whole.
    bool close(const ItemList& items);
    // Open, and no write failed: lines still go to the file.
    bool isOpen() const { return file_ != nullptr; }
    // The file of the last "Init" could not be written whole.
    bool failed() const { return failed_; }
    // Data lines the file of the last "Init" holds: none once it failed.
    long long linesWritten() const { return linesWritten_; }

    // The data line for one entry, without line end (exposed for tests and previews).
    std::string dataLine(const ItemFieldViews& fields, std::string_view scanArgument) const;
    // The titles of the fields the data lines hold: "Volume" only while volume names are
    // retrieved.
    std::string titleLine() const;

private:
    bool writeLine(std::string_view line);
    // Gives the file up (it stays as it was) and tells the user, with the reason, and the log.
    void fail(const std::string& message);
    std::string field(std::string_view text) const;

    SessionState& state_;
    ActivityLog& log_;
    FileSystem& fs_;
    UserInterface& ui_;
    const Clock& clock_;
    std::unique_ptr<WritableFile> file_;
    std::string fileName_;
    std::string sep_;
    bool failed_ = false;
    long long linesWritten_ = 0;
};

// "Save item list to file" (FileSelectedItems): every line of the list through the output file.
// Lines that are not entries (notices, markers) are left out. Returns the lines written (none
// when the file failed, see OutputFile::failed), or -1 when cancelled.
long long saveItemList(OutputFile& output, const ChooseOutputFile& choose,
                       const std::string& windowCaption, const ItemList& items,
                       const std::string& scanArgument, SessionState& state, ActivityLog& log,
                       UserInterface& ui);

}  // namespace kestrix
