#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Digest.h"
#include "core/base/FileSystem.h"
#include "core/config/SessionState.h"
#include "core/fileops/AttribChoices.h"
#include "core/fileops/CopyMoveChoices.h"
#include "core/rename/RenameRules.h"
#include "core/scan/ScanCriteria.h"

namespace kestrix::cli {

// `kestrix-cli scan`: the same criteria and session options the window fills from its controls,
// plus the few switches of the console itself.
struct ScanInvocation {
    ScanCriteria criteria;
    SessionState state;
    bool dirAll = false;     // the "Dir *.*" listing instead of a scan
    std::string outFile;     // --out: the output file instead of standard output
    bool wholeList = false;  // --stats: save the whole list with its statistics after the scan
    bool includeListGiven = false;  // --include-list: its lines are start folders
};

// `kestrix-cli rename`: the rules the "Rename" dialog fills, and the paths to rename, absolute,
// in the order given.
struct RenameInvocation {
    RenameRules rules;
    std::vector<std::string> paths;
    bool apply = false;  // rename; without it only the plan is printed
};

// `kestrix-cli checksum`: the checksum list of the paths (absolute, in the order given), or the
// check of a list read back.
struct ChecksumInvocation {
    std::optional<DigestKind> kind;  // --crc32, --md5 or --sha256
    std::vector<std::string> paths;
    std::string outFile;    // --out: the list file instead of standard output
    bool replace = false;   // --replace: an existing --out file is written anew
    std::string checkFile;  // --check: the list to verify instead
};

// `kestrix-cli split`: one file into numbered parts of at most `maxPartBytes` beside it.
struct SplitInvocation {
    std::string source;
    std::uint64_t maxPartBytes = 0;
    bool replace = false;  // parts already there may be written over
};

// `kestrix-cli join`: the inputs, in the order given, into one output file.
struct JoinInvocation {
    std::vector<std::string> inputs;
    std::string output;
    WriteMode mode = WriteMode::Create;  // an existing output only with --replace or --append
};

// `kestrix-cli copy|move|delete|purge|attrib|empty`: the dialogs' choices and the paths
// (absolute, in the order given).
struct FileOpsInvocation {
    CopyMoveChoices copyMove;
    bool createTarget = false;  // --create: a missing target folder is made
    AttribChoices attrib;
    bool yes = false;  // --yes: Yes to All where the window would ask
    std::vector<std::string> paths;
};

enum class Command {
    Scan,
    Rename,
    Checksum,
    Split,
    Join,
    Copy,
    Move,
    Delete,
    Purge,
    Attrib,
    Empty
};

// What one run of the command-line front end does.
struct Invocation {
    Command command = Command::Scan;
    bool verbose = false;  // status and log lines on standard error
    ScanInvocation scan;
    RenameInvocation rename;
    ChecksumInvocation checksum;
    SplitInvocation split;
    JoinInvocation join;
    FileOpsInvocation fileOps;
};

// Exit statuses every command shares.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailed = 1;        // the command ran, but not all of its work was done
inline constexpr int ExitBadArguments = 2;  // nothing was done

// Fills `out` from the program's arguments. Relative paths are made absolute against
// `workingDir`, since the walk, the skip list and the rename compare whole paths as text.
// Returns the exit status when the run ends here: after --help (printed on standard output) or
// a problem with the arguments (told on standard error); nothing when the command is to run.
std::optional<int> parseCommandLine(int argc, const char* const* argv,
                                    const std::string& workingDir, Invocation& out);

}  // namespace kestrix::cli
