#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Digest.h"
#include "core/base/FileSystem.h"
#include "core/batch/BatchRun.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// One line of the checksum list: a file's checksum (or the failure text) and its full path.
struct ChecksumPair {
    std::string checksum;
    std::string path;
    std::string error;  // why the file could not be read; empty when `checksum` is its digest
};

struct ChecksumOutcome {
    std::vector<ChecksumPair> pairs;  // in the order of the lines, up to where a Stop came
    std::int64_t unreadable = 0;      // pairs that hold the failure text
    bool stopped = false;
    std::int64_t elapsedMs = 0;
};

// Computes the checksum of every path in order through the shared batch loop. Events run
// between the blocks of each file, so that Stop ends even a long file early; a file cut short
// by Stop is left out. A file that cannot be read (a folder, a FIFO, a device, a socket, a link
// or a vanished file) gets the failure text and still counts.
ChecksumOutcome computeChecksums(BatchEnvironment& env, FileSystem& fs, DigestKind kind,
                                 const std::vector<std::string>& paths);

// The checksum command on the selected lines of the item list (CRC32Click, MD52Click): "No
// items selected" for an empty list, then the status bar and log lines of the command. The
// caller shows the dialog with the pairs afterwards, also when there are none.
ChecksumOutcome checksumCommand(BatchEnvironment& env, FileSystem& fs, DigestKind kind,
                                const ItemList& items, Layout layout);

// "CRC32 calculated for n files, Time=hh:mm:ss.zzz" in the status bar; the log gets it with
// "Log Stopwatch", otherwise "CRC32 n items".
void reportChecksums(BatchEnvironment& env, DigestKind kind, const ChecksumOutcome& outcome);

}  // namespace kestrix
