/*
 * Creates and removes the real folders tests work in. mkdtemp makes a unique folder whose path,
 * with a trailing slash, prefixes every relative name, and the destructor deletes the whole tree
 * through the shell. The helpers create folders, create sized files, and set modification times
 * from local time text.
 */
#include "TempTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kestrix::fixture {

TempTree::TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrix-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // The trailing slash lets path() join names by plain concatenation.
    root_ = pattern + "/";
}

TempTree::~TempTree() {
    // GNU chmod and rm walk relative to each folder, so trees deeper than PATH_MAX and folders
    // a test locked go too.
    const std::string quoted = "'" + root_ + "'";
    const std::string command = "chmod -R u+rwx " + quoted + " 2>/dev/null; rm -rf " + quoted;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", root_.c_str());
}

void TempTree::dir(const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(root_ + relative));
}

void TempTree::file(const std::string& relative, std::size_t size) {
    const std::filesystem::path p(root_ + relative);
    std::filesystem::create_directories(p.parent_path());
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + p.string());
    // ftruncate extends the file to `size` bytes without writing them; with size 0 the file stays
    // empty from O_TRUNC.
    if (size > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot size " + p.string());
    }
    ::close(fd);
}

std::time_t localSeconds(const std::string& localTime) {
    std::tm tm{};
    std::sscanf(localTime.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                &tm.tm_hour, &tm.tm_min, &tm.tm_sec);
    // tm counts years from 1900 and months from 0, so "2026-12-12 10:30:15" gives tm_year 126 and
    // tm_mon 11.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // The value -1 lets mktime decide whether daylight saving applies at that time.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void TempTree::touch(const std::string& relative, const std::string& localTime) {
    const timespec times[2] = {{localSeconds(localTime), 0}, {localSeconds(localTime), 0}};
    // AT_SYMLINK_NOFOLLOW sets the times of a link itself, not of its target.
    if (::utimensat(AT_FDCWD, (root_ + relative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("cannot touch " + relative);
    }
}

}  // namespace kestrix::fixture
