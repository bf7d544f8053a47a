/*
 * Builds the `checksum` subcommand on a CLI11 app and validates it once parsed. The option
 * callbacks write straight into `run`, and the positional paths go into `paths`, so both must
 * outlive the parse. CLI11's `excludes` and `needs` settle most of the conflicts while parsing.
 * `finishChecksum` must then run after `app.parse` to catch the combinations those cannot express,
 * such as no algorithm or no PATH, and to make the paths absolute.
 */
#include "app/cli/ChecksumOptions.h"

#include "app/cli/OptionHelpers.h"
#include "core/base/AbsolutePath.h"

namespace kestrix::cli {

CLI::App* addChecksumCommand(CLI::App& app, ChecksumInvocation& run,
                             std::vector<std::string>& paths) {
    CLI::App* checksum = app.add_subcommand(
        "checksum", "lists the CRC-32, MD5 or SHA-256 checksum of each PATH, or checks a list");
    const std::string group = "Algorithm (one of them)";
    // Each switch's callback captures `kind` by value, so every switch sets its own algorithm into
    // `run.kind`; all three are shown together under one help group.
    const auto kindSwitch = [&](const std::string& name, DigestKind kind,
                                const std::string& description) {
        return addSwitch(*checksum, name, description, [&run, kind] { run.kind = kind; })
            ->group(group);
    };
    CLI::Option* crc = kindSwitch("--crc32", DigestKind::Crc32, "CRC-32 (8 hex digits)");
    CLI::Option* md5 = kindSwitch("--md5", DigestKind::Md5, "MD5 (32 hex digits)");
    CLI::Option* sha = kindSwitch("--sha256", DigestKind::Sha256, "SHA-256 (64 hex digits)");
    // The pairs crc–md5, crc–sha and md5–sha are each excluded, so giving any two algorithm
    // switches, e.g. `--md5 --sha256`, fails the parse.
    crc->excludes(md5)->excludes(sha);
    md5->excludes(sha);

    CLI::Option* out = addValueOption(*checksum, "--out", "FILE",
                                      "write the list to FILE instead of standard output; an\n"
                                      "existing FILE is refused unless --replace is given",
                                      [&run](const std::string& value) {
                                          run.outFile = value;
                                          return Problem();
                                      });
    // `needs(out)` makes `--replace` without `--out` a parse error.
    addSwitch(*checksum, "--replace", "write an existing --out FILE anew", [&run] {
        run.replace = true;
    })->needs(out);
    CLI::Option* check = addValueOption(
        *checksum, "--check", "FILE",
        "hash again each file a list names and tell OK, FAILED, MISSING or\n"
        "READ ERROR (lists made here, by md5sum or sha256sum, or BSD tags)",
        [&run](const std::string& value) {
            run.checkFile = value;
            // An empty `checkFile` is how the other code tells that a list is to be made, so an
            // empty value is refused here rather than quietly switching modes.
            return value.empty() ? Problem("an empty path names nothing") : Problem();
        });
    // `--check` excludes the algorithms and `--out` at parse time; PATHs are positional and can
    // only be refused in `finishChecksum`.
    for (CLI::Option* excluded : {crc, md5, sha, out})
        check->excludes(excluded);
    // Not required, so `--check` alone parses; that a list needs at least one PATH is checked in
    // `finishChecksum`.
    addPaths(*checksum, "PATH", "a file, in the order given", paths)->required(false);
    checksum->footer(
        "Prints one line per PATH: the checksum in upper-case hexadecimal, '=', the absolute\n"
        "path, ended by CR LF (the form \"Save\" of the \"Checksum\" dialog writes). A path\n"
        "with a line break is written on one line that starts with a backslash, the path\n"
        "having \\\\, \\n and \\r for a backslash, a line feed and a carriage return. A PATH\n"
        "that is no regular file (a folder, a FIFO, a device, a socket, a link) or cannot be\n"
        "read gets the failure text instead (\" CRC32 failed \", \"*** MD5 failed ***\") and is\n"
        "told on standard error; a link is never followed. The summary line goes to standard\n"
        "error.\n"
        "\n"
        "With --check FILE each line of the list is checked: \"NAME: OK\", \"NAME: FAILED\",\n"
        "\"NAME: MISSING\" or \"NAME: READ ERROR\" on standard output, the totals on standard\n"
        "error (a NAME with a backslash or a line break escaped as md5sum escapes it). A\n"
        "relative NAME is taken in the folder of the list.\n"
        "\n"
        "Exit status: 0 when every checksum was computed (or every file checked OK); 1 when a\n"
        "file could not be read, the list could not be written, or a check did not find every\n"
        "file OK; 2 for bad arguments or an --out FILE that exists, and then nothing is done.");
    return checksum;
}

void finishChecksum(ChecksumInvocation& run, std::vector<std::string> paths,
                    const std::string& workingDir) {
    if (!run.checkFile.empty()) {
        if (!paths.empty())
            throw CLI::ValidationError("--check takes the list alone, no PATH");
        // Made absolute against the working directory, so the footer's rule of taking relative
        // names in the list's folder has a whole path to start from.
        run.checkFile = absolutePath(run.checkFile, workingDir);
        return;
    }
    // E.g. `checksum --md5` with no PATH, or PATHs with no algorithm, throws here, and
    // `parseCommandLine` turns that into exit status 2 before anything runs.
    if (!run.kind || paths.empty())
        throw CLI::ValidationError(
            "give --crc32, --md5 or --sha256 and at least one PATH, or "
            "--check FILE");
    // Appended in the given order, which is the order the list is printed in.
    for (std::string& path : paths)
        run.paths.push_back(absolutePath(path, workingDir));
    if (!run.outFile.empty())
        run.outFile = absolutePath(run.outFile, workingDir);
}

}  // namespace kestrix::cli
