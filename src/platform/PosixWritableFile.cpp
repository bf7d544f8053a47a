#include "platform/PosixWritableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/base/Text.h"
#include "platform/ChunkCopy.h"
#include "platform/LocaleText.h"
#include "platform/PosixReadableFile.h"

namespace kestrix {

namespace {

constexpr const char* NotRegular = "Not a regular file";

// Links followed at most before a chain counts as a loop (the kernel's own limit).
constexpr int MaxLinkHops = 40;

// The end of the chain of symbolic links that starts at `path`, or `path` itself when it is no
// link (or does not exist yet). A relative link is read from the link's own folder. Writing
// there, rather than over the link, keeps a link into a dotfiles repository a link.
bool finalTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT;  // no link, or nothing there yet
        if (static_cast<std::size_t>(length) == sizeof buffer) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer, static_cast<std::size_t>(length));
        target = link.front() == PathSeparator ? link : std::string(directoryPart(target)) + link;
    }
    errno = ELOOP;
    return false;
}

// A fresh name beside `name` for the file that will replace it: hidden, and short enough for
// the file system's name limit however long `name` is.
std::string temporaryName(std::string_view name) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string result = "." + std::string(name.substr(0, 200)) + ".";
    for (int i = 0; i < 8; ++i)
        result += Letters[pick(random)];
    return result;
}

// What the two ways of writing share: the encoding, and the first failure, after which nothing
// more is written and the target is left as it was.
class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, TextEncoding encoding) : fd_(fd), encoding_(encoding) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PosixWritableFile(const PosixWritableFile&) = delete;
    PosixWritableFile& operator=(const PosixWritableFile&) = delete;

    bool write(std::string_view text) override {
        if (!failure_.empty())
            return false;
        const std::string converted =
            encoding_ == TextEncoding::Locale ? toLocaleEncoding(text) : std::string();
        std::string_view rest = encoding_ == TextEncoding::Locale ? converted : text;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail(n < 0 ? errno : ENOSPC);  // no progress: the disk is full
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    std::uint64_t copyFrom(ReadableFile& source, std::uint64_t count,
                           const CopyPace& pace) override {
        if (!failure_.empty())
            return 0;
        int error = 0;
        const auto& from = dynamic_cast<PosixReadableFile&>(source);
        const std::uint64_t copied = copyChunks(from.descriptor(), fd_, count, pace, error);
        if (error != 0)
            fail(error);
        return copied;
    }

    bool commit() override {
        if (!failure_.empty())
            return false;
        // On the disk before it counts as written: a power cut leaves the old or the new file.
        if (sync_ && ::fsync(fd_) != 0)
            return fail(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return fail(errno);
        if (!putInPlace())
            return fail(errno);
        settled_ = true;
        return true;
    }

    const std::string& failure() const override { return failure_; }

    void leaveSyncToKernel() override { sync_ = false; }

protected:
    // Makes what was written the target's content (errno set on failure).
    virtual bool putInPlace() = 0;
    // Leaves the target as it was before the file was opened.
    virtual void giveUp() = 0;

    // A file neither committed nor given up yet is given up (the destructors of the two ways
    // call it while their own giveUp still runs).
    void giveUpUnlessSettled() {
        if (!settled_)
            giveUp();
        settled_ = true;
    }

    int fd_;

private:
    bool fail(int error) {
        failure_ = std::strerror(error);
        giveUpUnlessSettled();
        return false;
    }

    TextEncoding encoding_;
    std::string failure_;
    bool sync_ = true;
    bool settled_ = false;  // committed or given up: the target no longer changes
};

// Create and Replace: a new file beside the target, renamed over it when complete.
class WholeFile final : public PosixWritableFile {
public:
    WholeFile(int fd, TextEncoding encoding, int folder, std::string temporary, std::string name,
              bool replacing)
        : PosixWritableFile(fd, encoding),
          folder_(folder),
          temporary_(std::move(temporary)),
          name_(std::move(name)),
          replacing_(replacing) {}
    ~WholeFile() override {
        giveUpUnlessSettled();
        ::close(folder_);
    }

private:
    bool putInPlace() override {
        if (replacing_)
            return ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0;
        // Create never takes the place of a file that appeared in the meantime.
        if (::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL)
            return false;
        // A file system without that flag: a second name fails the same way, then drop the
        // temporary one.
        if (::linkat(folder_, temporary_.c_str(), folder_, name_.c_str(), 0) != 0)
            return false;
        ::unlinkat(folder_, temporary_.c_str(), 0);
        return true;
    }
    void giveUp() override { ::unlinkat(folder_, temporary_.c_str(), 0); }

    int folder_;
    std::string temporary_;
    std::string name_;
    bool replacing_;
};

// Append: at the end of the existing file, cut back to its old length when anything fails.
class AppendedFile final : public PosixWritableFile {
public:
    AppendedFile(int fd, TextEncoding encoding, off_t oldLength)
        : PosixWritableFile(fd, encoding), oldLength_(oldLength) {}
    ~AppendedFile() override { giveUpUnlessSettled(); }

private:
    bool putInPlace() override { return true; }
    void giveUp() override {
        if (fd_ >= 0 && ::ftruncate(fd_, oldLength_) == 0)
            ::fsync(fd_);
    }

    off_t oldLength_;
};

// Gives the new file the old one's owner and permission bits. The owner goes first, as changing
// it clears set-id bits. Only root may give a file away: for anyone else the new file stays
// their own, as a file they write anew would be.
void keepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        const int given = ::fchown(fd, old.st_uid, old.st_gid);
        static_cast<void>(given);
    }
    ::fchmod(fd, old.st_mode & 07777);
}

std::unique_ptr<WritableFile> openWhole(const std::string& target, WriteMode mode,
                                        TextEncoding encoding, std::string& error) {
    const std::string folderPath(directoryPart(target).empty() ? "." : directoryPart(target));
    const std::string name(lastComponent(target));
    if (name.empty()) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat old {};
    const bool hasOld = ::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (hasOld && (!S_ISREG(old.st_mode) || mode == WriteMode::Create)) {
        ::close(folder);
        error = S_ISREG(old.st_mode) ? std::strerror(EEXIST) : NotRegular;
        return nullptr;
    }
    // A unique name that nobody can have planted a link at: O_EXCL fails on anything there.
    // Private until it has the old file's bits, so a 0600 file is never readable by others.
    std::string temporary;
    int fd = -1;
    do {
        temporary = temporaryName(name);
        fd = ::openat(folder, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, hasOld ? 0600 : 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        error = std::strerror(errno);
        ::close(folder);
        return nullptr;
    }
    if (hasOld)
        keepOwnerAndMode(fd, old);
    return std::make_unique<WholeFile>(fd, encoding, folder, std::move(temporary), name,
                                       mode == WriteMode::Replace);
}

std::unique_ptr<WritableFile> openAppended(const std::string& target, TextEncoding encoding,
                                           std::string& error) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = NotRegular;
        return nullptr;
    }
    // Not blocking, in case a FIFO took its place since; not following a link put there either.
    // Written from its end on without O_APPEND, which the kernel's copy refuses.
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = NotRegular;
        return nullptr;
    }
    if (::lseek(fd, 0, SEEK_END) < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<AppendedFile>(fd, encoding, st.st_size);
}

}  // namespace

std::unique_ptr<WritableFile> openPosixFile(const std::string& path, WriteMode mode,
                                            TextEncoding encoding, std::string& error) {
    std::string target;
    if (!finalTarget(path, target)) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (mode == WriteMode::Append)
        return openAppended(target, encoding, error);
    return openWhole(target, mode, encoding, error);
}

}  // namespace kestrix
