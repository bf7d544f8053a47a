#pragma once

#include <string>
#include <vector>

namespace kestrix {

// Starts `program` (a path, or a name looked up in PATH) with `arguments`, each handed over as
// the exact bytes given (no shell, no splitting, no re-encoding), and does not wait for it: the
// program runs on in a session of its own and is never left a zombie. False, with nothing
// started, when it could not be run (missing, not executable).
bool startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

// Opens `path` with the desktop's associated program: `xdg-open` with a file URL of the path's
// bytes, percent-encoded, as its one argument (so a name that is not valid UTF-8 arrives whole).
// False when xdg-open could not be started; what it does with the file is its own business.
bool openWithAssociatedProgram(const std::string& path);

// "file://" + `path` with every byte but the unreserved ones and '/' percent-encoded.
std::string fileUrl(const std::string& path);

}  // namespace kestrix
