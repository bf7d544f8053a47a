// kestrix-cli: the window's scan, rename, checksums, split and join, from the shell. Parses the
// arguments into the structs the window fills from its controls and runs the same core commands.

#include <clocale>

#include "app/cli/ChecksumCommand.h"
#include "app/cli/CommandLine.h"
#include "app/cli/FileOpsCommand.h"
#include "app/cli/RenameCommand.h"
#include "app/cli/ScanCommand.h"
#include "app/cli/SplitJoinCommand.h"
#include "platform/HugePageBlocks.h"
#include "platform/UserFolders.h"

int main(int argc, char** argv) {
    using namespace kestrix::cli;
    kestrix::keepLinesInHugePages();
    // The user's locale: the date format of headers, the separators of figures, the character
    // set of files written without UTF-8, and the case mapping of names.
    std::setlocale(LC_ALL, "");
    Invocation run;
    if (std::optional<int> status = parseCommandLine(argc, argv, kestrix::workingFolder(), run)) {
        return *status;
    }
    switch (run.command) {
        case Command::Scan:
            return runScanCommand(run.scan, run.verbose);
        case Command::Rename:
            return runRenameCommand(run.rename, run.verbose);
        case Command::Checksum:
            return runChecksumCommand(run.checksum, run.verbose);
        case Command::Split:
            return runSplitCommand(run.split, run.verbose);
        case Command::Join:
            return runJoinCommand(run.join, run.verbose);
        case Command::Copy:
        case Command::Move:
        case Command::Delete:
        case Command::Purge:
        case Command::Attrib:
        case Command::Empty:
            return runFileOpsCommand(run.command, run.fileOps, run.verbose);
    }
    return ExitBadArguments;
}
