#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/config/ConfigTargets.h"

namespace kestrix {

// The four command-line options.
struct CommandLineOptions {
    bool noSplash = false;    // "-ns", exactly as written, anywhere (the program path included)
    bool skipIni = false;     // "-i": the settings file is neither read nor written
    bool logAll = false;      // "-l": "Log all commands" and "Log Stopwatch" checked
    bool scanToFile = false;  // "-sf": scan-to-file mode
};

// `args` is argv: the program path first. "-i", "-l" and "-sf" are compared after lower-casing,
// from the first argument on; every other argument is ignored.
CommandLineOptions parseCommandLine(const std::vector<std::string>& args);

// Where the program is and the special folders it works from; the platform finds them.
struct ProgramEnvironment {
    std::string programPath;  // full path of the running program file
    std::string applData;     // per-user configuration folder; empty when unknown
    std::string progFiles;    // folder of installed programs
    std::string myDocs;       // the user's documents folder
    std::string home;         // the user's home folder; empty when there is none
};

// The drop-down entries of the scan box before the settings file is read.
extern const std::vector<std::string> BuiltInScanArguments;

// The main window's creation (FormCreate) up to the initial directory, on freshly constructed
// targets (they hold the start values): reads the command line, logs the program line, decides
// portable or per-user (creating the per-user folder), names every file, sets the start paths,
// runs setDefaults (`loadLists` loads the include, skip and file lists), and names the output
// and log files. "-l" checks the log switches; "-sf" forces scan-to-file mode.
//
// Then the window: applies window.* (geometry when applyGeometry; keepOnScreen first), fonts
// and the preview height, moves the tree to "This PC" without a scan, calls logInitialScan,
// moves the tree to state.selectedDir (which scans it when autoScan), applies the style (logging
// "Style set to: " with "Log all commands"), and calls completeStartup.
CommandLineOptions startUp(const std::vector<std::string>& args, const ProgramEnvironment& env,
                           ConfigTargets& targets, ConfigContext& context,
                           const std::function<void()>& loadLists = {});

// "Initial Scan=" + the initial directory.
void logInitialScan(const SessionState& state, ActivityLog& log);
// Start-up is over: initInProgress off; "Initial_directory=" and "Initialization=Complete".
void completeStartup(SessionState& state, ActivityLog& log);

}  // namespace kestrix
