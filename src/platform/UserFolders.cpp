/*
 * Works out the program's path and the folders start-up uses. The path comes from /proc/self/exe,
 * else argv0. Home comes from an absolute $HOME, else the password entry, and the configuration
 * folder from configHomeFolder. The documents folder comes from that folder's user-dirs.dirs and
 * is kept only if it is an existing directory, else home, else the working folder. The path
 * helpers report failure as an empty string, which is what each fallback tests.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace kestrix {

namespace {

std::string homeFolder() {
    // A relative or empty HOME falls through to the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings live in the 16 KiB buffer; on any failure, or a relative pw_dir, the
    // home is empty.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string runningProgram() {
    std::string path(4096, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            return {};
        // A result that fills the whole buffer may be cut short, so the buffer doubles (4096,
        // 8192, and so on) and readlink runs again; n gives the length because readlink adds no
        // NUL.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields empty text, and so no documents folder.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string workingFolder() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string("/") : cwd.native();
}

std::string configHomeFolder(std::string_view xdgConfigHome, std::string_view home) {
    // A relative XDG_CONFIG_HOME counts as unset.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        return std::string(xdgConfigHome);
    if (home.empty())
        return {};
    return std::string(home) + "/.config";
}

std::string documentsFolderFrom(std::string_view userDirs, std::string_view home) {
    constexpr std::string_view Name = "XDG_DOCUMENTS_DIR";
    std::size_t pos = 0;
    while (pos < userDirs.size()) {
        std::size_t end = userDirs.find('\n', pos);
        if (end == std::string_view::npos)
            end = userDirs.size();
        std::string_view line = userDirs.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.substr(0, Name.size()) != Name)
            continue;
        line.remove_prefix(Name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // The value must follow as =" after optional blanks; an unquoted or unterminated value
        // skips the line, and later lines are still tried.
        if (line.size() < 3 || line.front() != '=' || line[1] != '"')
            continue;
        const std::size_t close = line.find('"', 2);
        if (close == std::string_view::npos)
            continue;
        const std::string_view value = line.substr(2, close - 2);
        if (value == "$HOME")
            return std::string(home);
        // Example: "$HOME/Documents" with home /home/u keeps "/Documents" from index 5 and gives
        // /home/u/Documents; other relative values are passed over.
        if (value.substr(0, 6) == "$HOME/")
            return std::string(home) + std::string(value.substr(5));
        if (!value.empty() && value.front() == '/')
            return std::string(value);
    }
    return {};
}

ProgramEnvironment programEnvironment(std::string_view argv0) {
    ProgramEnvironment env;
    env.programPath = runningProgram();
    if (env.programPath.empty())
        env.programPath = std::string(argv0);
    const std::string home = homeFolder();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    env.applData = configHomeFolder(xdg != nullptr ? xdg : "", home);
    env.progFiles = "/usr/bin";
    const std::string documents =
        documentsFolderFrom(readText(env.applData + "/user-dirs.dirs"), home);
    env.home = home;
    // Without a home folder, files are saved where the program was started, named absolutely.
    env.myDocs = isDirectory(documents) ? documents : !home.empty() ? home : workingFolder();
    return env;
}

}  // namespace kestrix
