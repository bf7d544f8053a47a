#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/batch/BatchRun.h"

namespace kestrix {

enum class CheckStatus { Ok, Failed, Missing, ReadError };

// "OK", "FAILED", "MISSING", "READ ERROR".
std::string checkStatusText(CheckStatus status);

struct CheckResult {
    std::string path;
    CheckStatus status;
    std::string reason;  // why a file could not be read
};

struct VerifyOutcome {
    std::vector<CheckResult> results;  // in the order of the list, up to where a Stop came
    std::size_t badLines = 0;
    bool stopped = false;
    std::int64_t count(CheckStatus status) const;
    // Whether every file listed was found with its checksum and every line was understood.
    bool allWell() const;
};

// Reads the checksum list `listFile`, hashes every file it names again through the shared
// batch loop (events between blocks, as the checksum command) and tells how each went. A
// relative name is taken in the list's own folder, wherever the list is read from. Nothing, with
// the reason in `error`, when the list cannot be read.
std::optional<VerifyOutcome> verifyChecksumList(BatchEnvironment& env, FileSystem& fs,
                                                const std::string& listFile, std::string& error);

// "path: OK" and the like, one result a line; a path with a line break or a backslash in the
// escaped form of a list ("\\a\\nb: OK").
std::string checkResultLine(const CheckResult& result);
// "Checked n files: n OK, n FAILED, n MISSING, n READ ERROR" and, when some lines were not
// understood, ", n lines not understood".
std::string verifyTotalsText(const VerifyOutcome& outcome);

}  // namespace kestrix
