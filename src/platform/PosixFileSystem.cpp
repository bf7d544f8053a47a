#include "platform/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/stat.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/base/Text.h"
#include "platform/Mounts.h"
#include "platform/PosixReadableFile.h"
#include "platform/PosixWritableFile.h"

namespace kestrix {

namespace {

// Longest path handed to one open call; longer paths are opened piece by piece.
constexpr std::size_t MaxPathPiece = 3000;

// Folders of the walk's branch kept open at most.
constexpr std::size_t MaxOpenFolders = 64;
constexpr std::size_t ListingBufferSize = 32 * 1024;

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// One step down a path: opens `name` below the folder `fd` and lets `fd` go, unless it is
// `base`, which the caller keeps. False, with errno set and `fd` -1, when the open fails.
bool stepDown(int& fd, int base, const std::string& name, int flags) {
    const int next = ::openat(fd, name.c_str(), flags);
    const int saved = errno;
    if (fd != base)
        ::close(fd);
    errno = saved;
    fd = next;
    return next >= 0;
}

// Opens a directory by a path of any length, relative to `base`: piece by piece when the path
// is longer than the kernel takes at once. Links in the path are followed, as the path says.
// Returns -1 with errno set on failure.
int openDirectory(const std::string& path, int base = AT_FDCWD) {
    if (path.empty())
        return ::openat(base, ".", FolderFlags);
    if (path.size() <= MaxPathPiece)
        return ::openat(base, path.c_str(), FolderFlags);
    int fd = base;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = std::min(path.size(), start + MaxPathPiece);
        if (end < path.size()) {
            const std::size_t slash = path.rfind('/', end);
            if (slash == std::string::npos || slash <= start) {
                errno = ENAMETOOLONG;
                end = start;
            } else {
                end = slash + 1;
            }
        }
        if (end == start) {
            if (fd != base)
                ::close(fd);
            return -1;
        }
        if (!stepDown(fd, base, path.substr(start, end - start), FolderFlags))
            return -1;
        start = end;
    }
    return fd;
}

// Opens the folder `relative` below the open folder `base` one name at a time, each relative to
// the folder before it and without a trailing slash, so that a name swapped for a link since the
// walk listed it is not followed (the open fails with ELOOP), however deep the folder lies.
int openByNames(int base, std::string_view relative) {
    int fd = base;
    std::size_t start = 0;
    while (start < relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        if (end > start && !stepDown(fd, base, std::string(relative.substr(start, end - start)),
                                     FolderFlags | O_NOFOLLOW)) {
            return -1;
        }
        start = end + 1;
    }
    return fd == base ? ::openat(base, ".", FolderFlags) : fd;
}

std::uint64_t deviceNumber(const struct statx& st) {
    return (std::uint64_t{st.stx_dev_major} << 32) | st.stx_dev_minor;
}

// Whether the open folder `fd` is the one a listing saw as `entry`.
bool isListedFolder(int fd, const EntryStat& entry) {
    struct statx st {};
    return ::statx(fd, "", AT_EMPTY_PATH, STATX_INO, &st) == 0 &&
           deviceNumber(st) == entry.device && st.stx_ino == entry.inode;
}

FileTime fileTime(const struct statx_timestamp& t) {
    return {t.tv_sec, static_cast<std::int32_t>(t.tv_nsec)};
}

std::uint32_t storedAttributes(int dirFd, const char* name) {
    // The path through /proc reaches the entry without following a link in its name.
    const std::string path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + name;
    char value[32];
    const ssize_t length = ::lgetxattr(path.c_str(), StoredAttributesXattr, value, sizeof value);
    if (length <= 0)
        return 0;
    std::uint32_t bits = 0;
    std::from_chars(value, value + length, bits);
    return bits & (attr::Archive | attr::System | attr::Hidden);
}

std::uint32_t attributeBits(const char* name, const struct statx& st) {
    std::uint32_t bits = 0;
    const unsigned mode = st.stx_mode;
    if (S_ISDIR(mode))
        bits |= attr::Directory;
    if (S_ISLNK(mode))
        bits |= attr::Link;
    if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode))
        bits |= attr::System;
    if (name[0] == '.')
        bits |= attr::Hidden;
    if ((mode & S_IWUSR) == 0)
        bits |= attr::ReadOnly;
    if (st.stx_attributes & STATX_ATTR_COMPRESSED)
        bits |= attr::Compressed;
    return bits;
}

std::uint32_t withNormal(std::uint32_t bits) {
    constexpr std::uint32_t others = attr::ReadOnly | attr::Hidden | attr::System | attr::Archive |
                                     attr::Directory | attr::Link | attr::Compressed;
    return (bits & others) == 0 ? bits | attr::Normal : bits;
}

EntryStat entryStat(const char* name, const struct statx& st) {
    EntryStat out;
    out.attributes = attributeBits(name, st);
    // A directory's own listed size is 0.
    out.size = S_ISDIR(st.stx_mode) ? 0 : static_cast<std::int64_t>(st.stx_size);
    out.modified = fileTime(st.stx_mtime);
    out.created = (st.stx_mask & STATX_BTIME) ? fileTime(st.stx_btime) : out.modified;
    out.device = deviceNumber(st);
    out.inode = st.stx_ino;
    return out;
}

ListStatus statusOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:  // a folder of the walk that has become a link is gone: links are not followed
            return ListStatus::NotFound;
        case EACCES:
        case EPERM:
            return ListStatus::AccessDenied;
        default:
            return ListStatus::Failed;
    }
}

constexpr unsigned StatxMask =
    STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME;

}  // namespace

PosixFileSystem::~PosixFileSystem() {
    endWalk();
}

void PosixFileSystem::endWalk() {
    for (const OpenFolder& folder : branch_)
        ::close(folder.fd);
    branch_.clear();
    kernelDevices_.reset();
}

int PosixFileSystem::openFolder(const std::string& dir, const EntryStat* listedAs) {
    // Leave the branch for the nearest open ancestor. A folder listed again is opened anew: the
    // one kept open may have been renamed away since.
    while (!branch_.empty() &&
           (dir.size() <= branch_.back().path.size() || !startsWith(dir, branch_.back().path))) {
        ::close(branch_.back().fd);
        branch_.pop_back();
    }
    // The start of a walk is taken as its path says; every folder below it by its names.
    const int fd = branch_.empty()
                       ? openDirectory(dir)
                       : openByNames(branch_.back().fd,
                                     std::string_view(dir).substr(branch_.back().path.size()));
    if (fd < 0)
        return fd;
    if (listedAs != nullptr && !isListedFolder(fd, *listedAs)) {
        ::close(fd);
        errno = ENOENT;  // another folder under the same name: the one listed is gone
        return -1;
    }
    keepInBranch(withTrailingSeparator(dir), fd);
    return fd;
}

void PosixFileSystem::keepInBranch(std::string path, int fd) {
    branch_.push_back({std::move(path), fd});
    // The start stays open: every folder of the walk can be reopened by its names from there.
    if (branch_.size() > MaxOpenFolders) {
        ::close(branch_[1].fd);
        branch_.erase(branch_.begin() + 1);
    }
}

ListStatus PosixFileSystem::listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                                          bool withStoredAttributes, const EntryStat* listedAs,
                                          const ListingPace* pace) {
    return readEntries(dir, out, withStoredAttributes, listedAs, pace, false);
}

ListStatus PosixFileSystem::listSubdirectories(const std::string& dir, std::vector<DirEntry>& out,
                                               const ListingPace* pace) {
    return readEntries(dir, out, false, nullptr, pace, true);
}

// `foldersOnly`: the entries that the listing itself says are no folders (d_type) are left out
// unexamined, which spares a statx for each file of a large folder; an entry of unknown kind is
// examined as usual.
ListStatus PosixFileSystem::readEntries(const std::string& dir, std::vector<DirEntry>& out,
                                        bool withStoredAttributes, const EntryStat* listedAs,
                                        const ListingPace* pace, bool foldersOnly) {
    out.clear();
    const int fd = openFolder(dir, listedAs);  // kept open in the branch, closed from there
    if (fd < 0)
        return statusOf(errno);
    struct statx self {};
    const bool haveSelf = ::statx(fd, "", AT_EMPTY_PATH, StatxMask, &self) == 0;
    for (const char* dot : {".", ".."}) {
        DirEntry entry{dot, {}};
        entry.stat.attributes = attr::Directory | attr::Hidden;
        if (haveSelf)
            entry.stat.device = deviceNumber(self);
        out.push_back(std::move(entry));
    }
    ListStatus status = ListStatus::Ok;
    const bool paced = pace != nullptr && pace->every > 0 && pace->tick;
    std::int64_t read = 0;
    // Whether the listing goes on after this entry.
    const auto examine = [&](const char* name, unsigned char type) {
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            return true;
        // A folder of a million entries takes seconds to read (minutes over a network): the
        // caller's events run in between, and may end the listing before this entry.
        if (paced && ++read % pace->every == 0 && !pace->tick())
            return false;
        if (foldersOnly && type != DT_DIR && type != DT_UNKNOWN)
            return true;
        struct statx st {};
        if (::statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, StatxMask, &st) != 0) {
            const ListStatus unexamined = statusOf(errno);
            if (unexamined == ListStatus::NotFound)
                return true;  // gone since it was listed
            // Known by its name alone, as in a folder that can be read but not entered.
            out.push_back({name, {}, unexamined});
            if (status == ListStatus::Ok)
                status = unexamined;
            return true;
        }
        DirEntry entry{name, entryStat(name, st)};
        if (foldersOnly && !entry.stat.isDirectory())
            return true;
        if (withStoredAttributes)
            entry.stat.attributes |= storedAttributes(fd, name);
        entry.stat.attributes = withNormal(entry.stat.attributes);
        out.push_back(std::move(entry));
        return true;
    };
    // The entries come straight from the kernel in large batches: a DIR stream would take a
    // descriptor of its own and examine the folder again, three calls more for every folder.
    listing_.resize(ListingBufferSize);
    for (bool more = true; more;) {
        const ssize_t got = ::getdents64(fd, listing_.data(), listing_.size());
        if (got <= 0) {
            if (got < 0)  // a failure, not the end of the folder
                status = statusOf(errno);
            break;
        }
        for (std::size_t at = 0; more && at < static_cast<std::size_t>(got);) {
            const auto* e = reinterpret_cast<const dirent64*>(listing_.data() + at);
            at += e->d_reclen;
            more = examine(e->d_name, e->d_type);
        }
    }
    return status;
}

bool PosixFileSystem::isKernelFileSystem(std::uint64_t device) {
    // The mount table is read once a walk: a scan sizing its folders asks for every one.
    if (!kernelDevices_) {
        kernelDevices_.emplace();
        for (const Mount& mount : readMounts()) {
            if (isKernelFileSystemType(mount.type))
                kernelDevices_->push_back(mount.device);
        }
    }
    return std::find(kernelDevices_->begin(), kernelDevices_->end(), device) !=
           kernelDevices_->end();
}

namespace {

constexpr int NoFollow = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;

// Examines the entry at `path` (a link itself; trailing separators ignored) in its open parent
// folder, so that no link in its name is followed. Returns that folder, for the caller to close,
// or -1 with errno set.
int statxInParent(const std::string& path, std::string& name, struct statx& st) {
    const std::string trimmed = withoutTrailingSeparators(path);
    const std::string parent(directoryPart(trimmed).empty() ? "./" : directoryPart(trimmed));
    name = lastComponent(trimmed);
    if (name.empty()) {
        errno = EINVAL;  // the root has no entry in a folder
        return -1;
    }
    const int fd = openDirectory(parent);
    if (fd < 0)
        return -1;
    if (::statx(fd, name.c_str(), NoFollow, StatxMask, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::uint32_t> PosixFileSystem::attributes(const std::string& path) {
    std::string name;
    struct statx st {};
    const int fd = statxInParent(path, name, st);
    if (fd < 0)
        return std::nullopt;
    const std::uint32_t bits =
        withNormal(attributeBits(name.c_str(), st) | storedAttributes(fd, name.c_str()));
    ::close(fd);
    return bits;
}

std::optional<EntryStat> PosixFileSystem::statEntry(const std::string& path) {
    const std::string trimmed = withoutTrailingSeparators(path);
    const std::string name(lastComponent(trimmed));
    struct statx st {};
    if (name.empty())
        return std::nullopt;  // the root has no entry in a folder
    // A path the kernel takes at once needs no folder opened first: one call per entry when
    // a batch of many is examined.
    if (trimmed.size() <= MaxPathPiece) {
        if (::statx(AT_FDCWD, trimmed.c_str(), NoFollow, StatxMask, &st) != 0)
            return std::nullopt;
    } else {
        std::string ignored;
        const int fd = statxInParent(trimmed, ignored, st);
        if (fd < 0)
            return std::nullopt;
        ::close(fd);
    }
    EntryStat entry = entryStat(name.c_str(), st);
    entry.attributes = withNormal(entry.attributes);
    return entry;
}

std::string PosixFileSystem::volumeRoot(const std::string& path) {
    const std::string target = withTrailingSeparator(path);
    std::string best = "/";
    for (const Mount& mount : readMounts()) {
        if (startsWith(target, mount.point) && mount.point.size() > best.size())
            best = mount.point;
    }
    return best;
}

std::optional<VolumeInfo> PosixFileSystem::volumeInfo(const std::string& root) {
    struct statvfs vfs {};
    if (::statvfs(root.c_str(), &vfs) != 0)
        return std::nullopt;
    VolumeInfo info;
    info.totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    info.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    const std::string point = withTrailingSeparator(root);
    for (const Mount& mount : readMounts()) {
        if (mount.point == point)
            info.label = deviceLabel(mount.source);
    }
    return info;
}

DriveType PosixFileSystem::driveType(const std::string& root) {
    struct stat st {};
    if (root.empty() || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DriveType::NoRootDir;
    // The mount made last at a point is the one that shows there.
    const std::string point = withTrailingSeparator(root);
    const std::vector<Mount> mounts = readMounts();
    const auto shown = std::find_if(mounts.rbegin(), mounts.rend(),
                                    [&point](const Mount& m) { return m.point == point; });
    return shown == mounts.rend() ? DriveType::Unknown : mountDriveType(*shown);
}

std::vector<std::string> PosixFileSystem::mountedVolumes() {
    // The root is always a volume, also where the mount table does not show it (in a chroot).
    std::vector<std::string> volumes{"/"};
    for (const Mount& mount : readMounts()) {
        if (!isUserVolume(mount))
            continue;
        if (std::find(volumes.begin(), volumes.end(), mount.point) == volumes.end()) {
            volumes.push_back(mount.point);
        }
    }
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

}  // namespace kestrix

namespace kestrix {

std::unique_ptr<WritableFile> PosixFileSystem::openForWriting(const std::string& path,
                                                              WriteMode mode, TextEncoding encoding,
                                                              std::string& error) {
    return openPosixFile(path, mode, encoding, error);
}

std::unique_ptr<ReadableFile> PosixFileSystem::openForReading(const std::string& path,
                                                              std::string& error) {
    return openPosixReadable(path, error);
}

std::optional<FileIdentity> PosixFileSystem::identity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::readWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Not blocking: a FIFO put where a settings file belongs must not stop the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {

// A folder descriptor that closes itself.
struct FolderHandle {
    int fd = -1;
    explicit FolderHandle(const std::string& path) : fd(openDirectory(path)) {}
    ~FolderHandle() {
        if (fd >= 0)
            ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
};

bool sameEntry(int dirA, const char* a, int dirB, const char* b) {
    struct stat sa {
    }, sb{};
    return ::fstatat(dirA, a, &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(dirB, b, &sb, AT_SYMLINK_NOFOLLOW) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// On a file system that ignores letter case, "a.txt" and "A.txt" are one entry, so the kernel
// sees the target as taken. The entry goes by way of a free name in the same folder.
bool renameCaseOnly(int dir, const std::string& from, const std::string& to) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string passage =
            ".kestrix-rename-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::renameat2(dir, from.c_str(), dir, passage.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (::renameat2(dir, passage.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        const int saved = errno;
        ::renameat2(dir, passage.c_str(), dir, from.c_str(), RENAME_NOREPLACE);
        errno = saved;
        return false;
    }
    errno = EEXIST;
    return false;
}

}  // namespace

bool PosixFileSystem::renameNoReplace(const std::string& from, const std::string& to,
                                      std::string& error) {
    const std::string fromName(lastComponent(from));
    const std::string toName(lastComponent(to));
    if (fromName.empty() || toName.empty()) {
        error = std::strerror(EINVAL);
        return false;
    }
    // Paths the kernel takes at once need no folders opened first: one call per rename when a
    // batch of many is renamed. A target that is taken may be the source itself under another
    // spelling, which the way through the folders below looks at.
    if (from.size() <= MaxPathPiece && to.size() <= MaxPathPiece) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    const FolderHandle fromDir{std::string(directoryPart(from))};
    const FolderHandle toDir{std::string(directoryPart(to))};
    if (fromDir.fd < 0 || toDir.fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::renameat2(fromDir.fd, fromName.c_str(), toDir.fd, toName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int failure = errno;
    // The target is the source itself under another spelling (or a hard link to it, which the
    // second step then refuses to replace).
    if (failure == EEXIST && directoryPart(from) == directoryPart(to) &&
        sameEntry(fromDir.fd, fromName.c_str(), toDir.fd, toName.c_str())) {
        if (renameCaseOnly(fromDir.fd, fromName, toName))
            return true;
        failure = errno;
    }
    error = std::strerror(failure);
    return false;
}

bool PosixFileSystem::readFileBlocks(const std::string& path,
                                     const std::function<bool(std::string_view)>& block,
                                     std::string& error) {
    const std::unique_ptr<PosixReadableFile> file = openPosixReadable(path, error);
    if (!file)
        return false;
    std::string buffer(1 << 20, '\0');
    for (;;) {
        const ssize_t n = ::read(file->descriptor(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0)
            return true;
        if (!block(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            error = "Stopped";
            return false;
        }
    }
}

bool PosixFileSystem::removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool PosixFileSystem::createDirectories(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            partial = path.substr(0, i);
            if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kestrix
