#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TempTree.h"

namespace kestrix::e2e {

// What one run of kestrix-cli left behind.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built kestrix-cli with `args` in `workingDir` (the test's own when empty), with the
// time zone set to UTC so that entry dates do not depend on the machine, in the C locale.
// `environment` ("NAME=value" each) adds variables or replaces those of the same name.
CliRun runCli(const std::vector<std::string>& args, const std::string& workingDir = {},
              const std::vector<std::string>& environment = {});

// The shared temporary tree, with what these tests add: UTC time stamps to the millisecond
// ("yyyy-mm-dd hh:mm:ss" with an optional ".zzz"), links, modes, and "@/" for the root.
class Tree : public fixture::TempTree {
public:
    void file(const std::string& relative, std::size_t size, std::string_view mtime);
    void symlink(const std::string& relative, const std::string& target, std::string_view mtime);
    // Sets the modification time of an entry (of a link itself, not of its target).
    void stamp(const std::string& relative, std::string_view mtime);
    void chmod(const std::string& relative, unsigned mode);

    // Replaces every "@/" in `text` with the root.
    std::string expand(std::string_view text) const;
};

// The lines of an output that holds no name with a line feed.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace kestrix::e2e
