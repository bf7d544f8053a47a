// Copy, move and purge of whole entries, relative to open folder descriptors: a name is looked up
// once in the folder that holds it, and a link met on the way is handled as a link, never
// followed.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "platform/ChunkCopy.h"
#include "platform/EntryInFolder.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {

namespace {

constexpr const char* StoppedReason = "Stopped";
constexpr const char* SameEntryReason = "Source and target are the same entry";
constexpr const char* IntoItselfReason = "A folder cannot be copied or moved into itself";
constexpr const char* SocketReason = "A socket cannot be copied";

struct Failure {
    std::string reason;
    bool fail(const char* text) {
        reason = text;
        return false;
    }
    bool failErrno() { return fail(std::strerror(errno)); }
};

// What one copy shares down its folders.
struct CopyRun {
    const CopyPace& pace;
    bool replace;
    Failure& failure;
    std::uint64_t copied = 0;  // bytes so far, for the pace
};

// A fresh hidden name beside `name` for what will take its place once complete.
std::string temporaryName(const std::string& name) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string result = "." + name.substr(0, 200) + ".";
    for (int i = 0; i < 8; ++i)
        result += Letters[pick(random)];
    return result;
}

// Puts the complete entry `temporary` at `name`: over what is there with `replace`, otherwise
// never in the place of an entry, not even one that appeared meanwhile.
bool putInPlace(int dir, const std::string& temporary, const std::string& name, bool replace) {
    if (replace)
        return ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
    if (::renameat2(dir, temporary.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without that flag: a second name fails the same way, then drop the first.
    if (::linkat(dir, temporary.c_str(), dir, name.c_str(), 0) != 0)
        return false;
    ::unlinkat(dir, temporary.c_str(), 0);
    return true;
}

std::vector<std::string> folderNames(int dirFd) {
    std::vector<std::string> names;
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool purgeAt(int dir, const std::string& name, Failure& failure);

// Empties the folder `name` in `dir` and removes it; every step relative to the open folder.
bool purgeFolderAt(int dir, const std::string& name, Failure& failure) {
    const Descriptor folder(
        ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return failure.failErrno();
    for (const std::string& child : folderNames(folder.get())) {
        if (!purgeAt(folder.get(), child, failure))
            return false;
    }
    return ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 || failure.failErrno();
}

bool purgeAt(int dir, const std::string& name, Failure& failure) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failure.failErrno();
    if (S_ISDIR(st.st_mode))
        return purgeFolderAt(dir, name, failure);
    return ::unlinkat(dir, name.c_str(), 0) == 0 || failure.failErrno();
}

// The user attribute bits kept beside the inode go with the copy, as the attributes do.
void copyStoredAttributes(int from, int to) {
    char value[32];
    const ssize_t length = ::fgetxattr(from, StoredAttributesXattr, value, sizeof value);
    if (length > 0)
        ::fsetxattr(to, StoredAttributesXattr, value, static_cast<std::size_t>(length), 0);
}

// Owner (where allowed: only root may give a file away), permission bits and times, as
// `cp -p` keeps them. The owner goes first, as changing it clears set-id bits.
void keepOwnerModeAndTimes(int fd, const struct stat& source) {
    if (::geteuid() == 0) {
        const int given = ::fchown(fd, source.st_uid, source.st_gid);
        static_cast<void>(given);
    }
    ::fchmod(fd, source.st_mode & 07777);
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(fd, times);
}

// Copies the regular file `name` of `from` to `to`: `asName` is where its bytes go, a fresh
// name that is ours alone. Removes `asName` when anything fails.
bool copyFileAt(int from, const std::string& name, int to, const std::string& asName,
                CopyRun& run) {
    const Descriptor source(
        ::openat(from, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!source.valid() || ::fstat(source.get(), &st) != 0)
        return run.failure.failErrno();
    if (!S_ISREG(st.st_mode))
        return run.failure.fail("Not a regular file");
    // Not blocking was only for the open, in case a FIFO took the file's place; reads without it
    // let the kernel copy in large steps.
    ::fcntl(source.get(), F_SETFL, 0);
    Descriptor target(
        ::openat(to, asName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.valid())
        return run.failure.failErrno();
    const auto giveUp = [&](const char* reason) {
        ::unlinkat(to, asName.c_str(), 0);
        return run.failure.fail(reason);
    };
    int error = 0;
    bool stopped = false;
    const std::uint64_t base = run.copied;
    const CopyPace pace = [&](std::uint64_t bytes) {
        run.copied = base + bytes;
        stopped = run.pace && !run.pace(run.copied);
        return !stopped;
    };
    copyChunks(source.get(), target.get(), std::numeric_limits<std::uint64_t>::max(), pace, error);
    if (error != 0)
        return giveUp(std::strerror(error));
    if (stopped)
        return giveUp(StoppedReason);
    copyStoredAttributes(source.get(), target.get());
    keepOwnerModeAndTimes(target.get(), st);
    if (!target.close())
        return giveUp(std::strerror(errno));
    return true;
}

bool copyAt(int from, const std::string& name, int to, const std::string& asName,
            bool inFreshFolder, CopyRun& run);

// Copies the folder `name` of `from` to `asName` in `to`: a new folder, or with `replace` the
// folder already there, which receives the entries. A new folder is removed again, with all that
// was copied into it, when anything fails.
bool copyFolderAt(int from, const std::string& name, int to, const std::string& asName,
                  CopyRun& run) {
    const Descriptor source(
        ::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!source.valid() || ::fstat(source.get(), &st) != 0)
        return run.failure.failErrno();
    struct stat there {};
    const bool exists = ::fstatat(to, asName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !(run.replace && S_ISDIR(there.st_mode))) {
        errno = EEXIST;
        return run.failure.failErrno();
    }
    if (!exists && ::mkdirat(to, asName.c_str(), 0700) != 0)
        return run.failure.failErrno();
    const auto giveUp = [&] {
        if (!exists) {
            Failure ignored;
            purgeAt(to, asName, ignored);
        }
        return false;
    };
    const Descriptor target(
        ::openat(to, asName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!target.valid()) {
        run.failure.failErrno();
        return giveUp();
    }
    for (const std::string& child : folderNames(source.get())) {
        if (!copyAt(source.get(), child, target.get(), child, !exists, run))
            return giveUp();
    }
    copyStoredAttributes(source.get(), target.get());
    keepOwnerModeAndTimes(target.get(), st);
    return true;
}

// A link as a link: its own text, never what it leads to.
bool copyLinkAt(int from, const std::string& name, int to, const std::string& asName,
                const struct stat& st, CopyRun& run) {
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t length = ::readlinkat(from, name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size())
        return run.failure.failErrno();
    text.resize(static_cast<std::size_t>(length));
    if (::symlinkat(text.c_str(), to, asName.c_str()) != 0)
        return run.failure.failErrno();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(to, asName.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return true;
}

// A FIFO or a device made anew with the same kind, number, bits and times.
bool copySpecialAt(int to, const std::string& asName, const struct stat& st, CopyRun& run) {
    if (S_ISSOCK(st.st_mode))
        return run.failure.fail(SocketReason);
    if (::mknodat(to, asName.c_str(), st.st_mode, st.st_rdev) != 0)
        return run.failure.failErrno();
    ::fchmodat(to, asName.c_str(), st.st_mode & 07777, 0);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(to, asName.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return true;
}

// Copies one entry of any kind. In a folder this copy has just made, nothing can be in the way
// and a half-written entry goes with the folder, so entries are written at their own names;
// elsewhere a file, link or special file is made under a fresh name and put in place complete.
bool copyAt(int from, const std::string& name, int to, const std::string& asName,
            bool inFreshFolder, CopyRun& run) {
    if (run.pace && !run.pace(run.copied))
        return run.failure.fail(StoppedReason);
    struct stat st {};
    if (::fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return run.failure.failErrno();
    if (S_ISDIR(st.st_mode))
        return copyFolderAt(from, name, to, asName, run);
    const std::string made = inFreshFolder ? asName : temporaryName(asName);
    bool ok = false;
    if (S_ISREG(st.st_mode))
        ok = copyFileAt(from, name, to, made, run);
    else if (S_ISLNK(st.st_mode))
        ok = copyLinkAt(from, name, to, made, st, run);
    else
        ok = copySpecialAt(to, made, st, run);
    if (!ok || inFreshFolder)
        return ok;
    if (putInPlace(to, made, asName, run.replace))
        return true;
    run.failure.failErrno();
    ::unlinkat(to, made.c_str(), 0);
    return false;
}

bool openParent(const std::string& path, EntryInFolder& out, Failure& failure) {
    return openEntryInFolder(path, out) || failure.failErrno();
}

// Whether the folder `folder` or one of the folders above it is the one `source` is.
bool isWithin(int folder, const struct stat& source) {
    int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0) {
        struct stat here {};
        struct stat up {};
        if (::fstat(fd, &here) != 0 || ::fstatat(fd, "..", &up, 0) != 0)
            break;
        if (here.st_dev == source.st_dev && here.st_ino == source.st_ino) {
            ::close(fd);
            return true;
        }
        if (up.st_dev == here.st_dev && up.st_ino == here.st_ino)
            break;  // the root
        const int next = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    if (fd >= 0)
        ::close(fd);
    return false;
}

// Both ends of a copy or move, open, with the checks that refuse a copy onto itself.
struct Ends {
    EntryInFolder from;
    EntryInFolder to;
    struct stat source {};
};

bool openEnds(const std::string& fromPath, const std::string& toPath, Ends& ends,
              Failure& failure) {
    if (!openParent(fromPath, ends.from, failure) || !openParent(toPath, ends.to, failure))
        return false;
    if (::fstatat(ends.from.folder.get(), ends.from.name.c_str(), &ends.source,
                  AT_SYMLINK_NOFOLLOW) != 0) {
        return failure.failErrno();
    }
    struct stat there {};
    if (::fstatat(ends.to.folder.get(), ends.to.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        there.st_dev == ends.source.st_dev && there.st_ino == ends.source.st_ino) {
        return failure.fail(SameEntryReason);
    }
    if (S_ISDIR(ends.source.st_mode) && isWithin(ends.to.folder.get(), ends.source))
        return failure.fail(IntoItselfReason);
    return true;
}

}  // namespace

bool PosixFileSystem::copyEntry(const std::string& from, const std::string& to, bool replace,
                                const CopyPace& pace, std::string& error) {
    Failure failure;
    Ends ends;
    CopyRun run{pace, replace, failure};
    const bool ok =
        openEnds(from, to, ends, failure) && copyAt(ends.from.folder.get(), ends.from.name,
                                                    ends.to.folder.get(), ends.to.name, false, run);
    error = failure.reason;
    return ok;
}

bool PosixFileSystem::moveEntry(const std::string& from, const std::string& to, bool replace,
                                const CopyPace& pace, std::string& error) {
    Failure failure;
    Ends ends;
    if (!openEnds(from, to, ends, failure)) {
        error = failure.reason;
        return false;
    }
    const int fromDir = ends.from.folder.get();
    const int toDir = ends.to.folder.get();
    const char* fromName = ends.from.name.c_str();
    const char* toName = ends.to.name.c_str();
    if (::renameat2(fromDir, fromName, toDir, toName, replace ? 0 : RENAME_NOREPLACE) == 0)
        return true;
    // Another file system, or a folder that is to join a folder already there: copied, then
    // on the disk, and only then is the source removed.
    const bool merge =
        replace && (errno == ENOTEMPTY || errno == EEXIST) && S_ISDIR(ends.source.st_mode);
    if (errno != EXDEV && !merge) {
        error = std::strerror(errno);
        return false;
    }
    CopyRun run{pace, replace, failure};
    if (!copyAt(fromDir, ends.from.name, toDir, ends.to.name, false, run)) {
        error = failure.reason;
        return false;
    }
    if (::syncfs(toDir) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!purgeAt(fromDir, ends.from.name, failure)) {
        error = "Copied, but the source could not be removed: " + failure.reason;
        return false;
    }
    return true;
}

bool PosixFileSystem::purgeEntry(const std::string& path, std::string& error) {
    Failure failure;
    EntryInFolder entry;
    const bool ok =
        openParent(path, entry, failure) && purgeAt(entry.folder.get(), entry.name, failure);
    error = failure.reason;
    return ok;
}

}  // namespace kestrix
