// Attribute bits, time stamps and emptying, each on the entry itself: a link is never followed
// to the file it leads to.
//
// ReadOnly is the write permission (set: every write bit cleared; clear: the owner's set).
// Hidden and System come from the name (a leading ".") and the type (device, FIFO, socket);
// where these do not give them, and for Archive, the bits are kept in a user extended attribute
// that the listing reads back, so that what was set reads back the same. A bit the name or type
// gives cannot be cleared: a file is never renamed to change what it shows.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/EntryInFolder.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {

namespace {

constexpr std::uint32_t StoredBits = attr::Archive | attr::System | attr::Hidden;

// The entry through its open folder, so that its name is looked up there and a link in its place
// is the link itself.
std::string pathThrough(const EntryInFolder& entry) {
    return "/proc/self/fd/" + std::to_string(entry.folder.get()) + "/" + entry.name;
}

std::uint32_t readStored(const std::string& path) {
    char value[32];
    const ssize_t length = ::lgetxattr(path.c_str(), StoredAttributesXattr, value, sizeof value);
    std::uint32_t bits = 0;
    if (length > 0)
        std::from_chars(value, value + length, bits);
    return bits & StoredBits;
}

bool writeStored(const std::string& path, std::uint32_t bits) {
    if (bits == 0)
        return ::lremovexattr(path.c_str(), StoredAttributesXattr) == 0 || errno == ENODATA;
    const std::string value = std::to_string(bits);
    return ::lsetxattr(path.c_str(), StoredAttributesXattr, value.data(), value.size(), 0) == 0;
}

bool isSpecial(mode_t mode) {
    return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
}

// Why a bit that the name or type gives cannot be cleared; empty when nothing stands in the way.
std::string givenBitRefusal(const EntryInFolder& entry, const struct stat& st,
                            std::uint32_t clear) {
    if ((clear & attr::Hidden) != 0 && entry.name.front() == '.')
        return "The name starts with \".\": the entry stays hidden";
    if ((clear & attr::System) != 0 && isSpecial(st.st_mode))
        return "A device, FIFO or socket is always a system entry";
    return {};
}

// The stored bits after the change: only those the name or type does not give.
std::uint32_t storedAfter(std::uint32_t stored, const EntryInFolder& entry, const struct stat& st,
                          std::uint32_t set, std::uint32_t clear) {
    std::uint32_t given = 0;
    if (entry.name.front() == '.')
        given |= attr::Hidden;
    if (isSpecial(st.st_mode))
        given |= attr::System;
    return ((stored & ~clear) | set) & StoredBits & ~given;
}

bool changeReadOnly(const std::string& path, const struct stat& st, std::uint32_t set,
                    std::uint32_t clear, std::string& error) {
    if (((set | clear) & attr::ReadOnly) == 0)
        return true;
    if (S_ISLNK(st.st_mode)) {
        error = "A symbolic link has no write permission of its own";
        return false;
    }
    mode_t mode = st.st_mode & 07777;
    if ((set & attr::ReadOnly) != 0)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (::fchmodat(AT_FDCWD, path.c_str(), mode, 0) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace

bool PosixFileSystem::setAttributes(const std::string& path, std::uint32_t set, std::uint32_t clear,
                                    std::string& error) {
    EntryInFolder entry;
    struct stat st {};
    if (!openEntryInFolder(path, entry) ||
        ::fstatat(entry.folder.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = std::strerror(errno);
        return false;
    }
    error = givenBitRefusal(entry, st, clear);
    if (!error.empty())
        return false;
    const std::string through = pathThrough(entry);
    if (!changeReadOnly(through, st, set, clear, error))
        return false;
    const std::uint32_t stored = readStored(through);
    const std::uint32_t wanted = storedAfter(stored, entry, st, set, clear);
    if (wanted != stored && !writeStored(through, wanted)) {
        error = std::string("The attributes cannot be stored here: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool PosixFileSystem::setModifiedTime(const std::string& path, FileTime time, std::string& error) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time.seconds, time.nanoseconds}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

bool PosixFileSystem::setCreatedTime(const std::string& path, FileTime, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Linux keeps the birth time where the file system has one, but offers no call to change it.
    error = "Linux cannot set the creation time of a file";
    return false;
}

bool PosixFileSystem::emptyFile(const std::string& path, std::string& error) {
    EntryInFolder entry;
    if (!openEntryInFolder(path, entry)) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstatat(entry.folder.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "Not a regular file";
        return false;
    }
    // Not blocking and not following a link, in case either took the file's place since.
    const Descriptor file(::openat(entry.folder.get(), entry.name.c_str(),
                                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = file.valid() && !S_ISREG(st.st_mode) ? "Not a regular file" : std::strerror(errno);
        return false;
    }
    if (::ftruncate(file.get(), 0) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace kestrix
