#pragma once

#include <string>
#include <string_view>

#include "core/config/Startup.h"

namespace kestrix {

// The running program's path and the folders start-up works from, the freedesktop.org way:
// the configuration home ($XDG_CONFIG_HOME, else ~/.config), /usr/bin as the programs folder,
// and the documents folder of user-dirs.dirs (else the home folder, else the working folder).
// `argv0` stands in for the program's path when /proc/self/exe cannot be read.
ProgramEnvironment programEnvironment(std::string_view argv0);

// The working folder as an absolute path; "/" when it cannot be read (it was removed).
std::string workingFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else `home` + "/.config"; empty without a home.
std::string configHomeFolder(std::string_view xdgConfigHome, std::string_view home);

// XDG_DOCUMENTS_DIR from the text of user-dirs.dirs ("$HOME/Documents" or an absolute path, in
// double quotes); empty when the file does not name one.
std::string documentsFolderFrom(std::string_view userDirs, std::string_view home);

}  // namespace kestrix
