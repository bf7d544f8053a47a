#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/SessionState.h"
#include "core/scan/ScanCriteria.h"

namespace kestrix::cli {

// What one run of the command-line front end does: the same criteria and session options the
// window fills from its controls, plus the few switches of the console itself.
struct Invocation {
    ScanCriteria criteria;
    SessionState state;
    bool dirAll = false;   // the "Dir *.*" listing instead of a scan
    bool verbose = false;  // status and log lines on standard error
    bool help = false;
    std::string outFile;     // --out: the output file instead of standard output
    bool wholeList = false;  // --stats: save the whole list with its statistics after the scan
};

// Fills `out` from the arguments that follow the program name. Relative directories (and
// relative skip lines) are made absolute against `workingDir`, since the walk and the skip list
// compare whole paths as text. Returns the first problem found, or nothing when all is well.
std::optional<std::string> parseArguments(const std::vector<std::string>& args,
                                          const std::string& workingDir, Invocation& out);

// The text of --help.
const char* usageText();

}  // namespace kestrix::cli
