// Files written whole (output, log and settings files) on the real file system: the target is
// complete or as it was, links are kept, and nothing but a regular file is ever opened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "SmallDisk.h"
#include "TempTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::SmallDisk;
using fixture::TempTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the whole file as bytes; for a file that cannot be opened it gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted so the listing can be compared with ElementsAre in a fixed order; any extra file left
// beside a target shows up here.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Names the mode in SCOPED_TRACE output; the final return covers a value outside the three
// enumerators.
const char* modeName(WriteMode mode) {
    switch (mode) {
        case WriteMode::Create:
            return "Create";
        case WriteMode::Replace:
            return "Replace";
        case WriteMode::Append:
            return "Append";
    }
    return "?";
}

TEST(WritableFileTest, TheTargetChangesOnlyWhenTheFileIsCommitted) {
    TempTree tree;
    const std::string path = tree.path("list.txt");
    writeFile(path, "old");
    PosixFileSystem fs;
    std::string error;

    // Replace does not touch the target before commit: right after the write, the file still holds
    // the old text.
    auto replaced = fs.openForWriting(path, WriteMode::Replace, TextEncoding::Utf8, error);
    ASSERT_TRUE(replaced) << error;
    ASSERT_TRUE(replaced->write("new"));
    EXPECT_EQ(readFile(path), "old");
    ASSERT_TRUE(replaced->commit());
    EXPECT_EQ(readFile(path), "new");

    auto givenUp = fs.openForWriting(path, WriteMode::Replace, TextEncoding::Utf8, error);
    ASSERT_TRUE(givenUp->write("newer"));
    // Dropping a file without commit throws its writes away, for Replace and Append alike, and the
    // listing then shows nothing left behind by either.
    givenUp.reset();
    auto appended = fs.openForWriting(path, WriteMode::Append, TextEncoding::Utf8, error);
    ASSERT_TRUE(appended->write(" and more"));
    appended.reset();
    EXPECT_EQ(readFile(path), "new");
    EXPECT_THAT(namesIn(tree.root()), ElementsAre("list.txt"));

    // Create never replaces a file that appeared while it was written.
    const std::string fresh = tree.path("fresh.txt");
    auto created = fs.openForWriting(fresh, WriteMode::Create, TextEncoding::Utf8, error);
    ASSERT_TRUE(created->write("mine"));
    // Another writer creates the target between open and commit; commit must then fail and keep
    // their bytes.
    writeFile(fresh, "theirs");
    EXPECT_FALSE(created->commit());
    EXPECT_EQ(readFile(fresh), "theirs");
    EXPECT_THAT(namesIn(tree.root()), ElementsAre("fresh.txt", "list.txt"));
}

TEST(WritableFileTest, ReplacingKeepsLinksOwnerAndPermissionBits) {
    TempTree tree;
    tree.dir("dotfiles");
    const std::string target = tree.path("dotfiles/kestrix.ini");
    writeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // chown succeeds only with privilege, so the owner checks below run only when it took effect.
    const bool chowned = ::chown(target.c_str(), 4321, 4321) == 0;  // only root may
    // The writer is opened on this relative symlink, not on the target it points to.
    ASSERT_EQ(::symlink("dotfiles/kestrix.ini", tree.path("kestrix.ini").c_str()), 0);

    PosixFileSystem fs;
    std::string error;
    auto file =
        fs.openForWriting(tree.path("kestrix.ini"), WriteMode::Replace, TextEncoding::Utf8, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->write("new"));
    ASSERT_TRUE(file->commit());

    // lstat does not follow the link, so this shows the link itself was not replaced by a regular
    // file.
    struct stat link {};
    ASSERT_EQ(::lstat(tree.path("kestrix.ini").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    struct stat written {};
    ASSERT_EQ(::stat(target.c_str(), &written), 0);
    EXPECT_EQ(readFile(target), "new");
    // Only the permission bits are compared, because st_mode also holds the file-type bits.
    EXPECT_EQ(written.st_mode & 07777, 0600u);
    if (chowned) {
        EXPECT_EQ(written.st_uid, 4321u);
        EXPECT_EQ(written.st_gid, 4321u);
    }
    EXPECT_THAT(namesIn(tree.path("dotfiles")), ElementsAre("kestrix.ini"));
}

// Each mode on a disk that fills up in the middle of a write.
TEST(WritableFileTest, AFullDiskLeavesTheTargetAsItWas) {
    SmallDisk disk;
    // Mounting needs root; elsewhere the test is skipped with the reason SmallDisk gives.
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    PosixFileSystem fs;
    const std::string old = "old line\r\n";
    // 100 KiB is more than the default 64 KiB SmallDisk, so this write cannot fit.
    const std::string tooMuch(100 * 1024, 'x');
    for (WriteMode mode : {WriteMode::Create, WriteMode::Replace, WriteMode::Append}) {
        SCOPED_TRACE(modeName(mode));
        // Each mode starts from its own state: no file for Create, the old line for Replace and
        // Append.
        std::filesystem::remove(disk.path("out.txt"));
        if (mode != WriteMode::Create)
            disk.write("out.txt", old);
        std::string error;
        auto file = fs.openForWriting(disk.path("out.txt"), mode, TextEncoding::Utf8, error);
        ASSERT_TRUE(file) << error;
        ASSERT_TRUE(file->write("a line that fits\r\n"));
        EXPECT_FALSE(file->write(tooMuch));
        // failure() holds the strerror text of the error that stopped the write, here ENOSPC.
        EXPECT_EQ(file->failure(), std::strerror(ENOSPC));
        EXPECT_FALSE(file->write("short\r\n"));  // the first failure is kept
        // A commit after a failed write must report false and leave the target alone.
        EXPECT_FALSE(file->commit());
        file.reset();
        // Create must leave no file at all; the other two must keep the old content and add no
        // entry.
        if (mode == WriteMode::Create) {
            EXPECT_THAT(namesIn(disk.root()), IsEmpty());
        } else {
            EXPECT_EQ(disk.read("out.txt"), old);
            EXPECT_THAT(namesIn(disk.root()), ElementsAre("out.txt"));
        }
    }
}

// Opens the FIFO for reading and writing if a test still runs after two seconds, so that a call
// that waits for the other end comes back and the test fails instead of hanging.
class FifoWatchdog {
public:
    // The thread starts in the constructor and waits up to two seconds for done_. Only when that
    // times out does it open the FIFO with O_RDWR, which supplies both ends, so a call blocked on
    // the other end returns.
    explicit FifoWatchdog(std::string path)
        : thread_([this, path = std::move(path)] {
              std::unique_lock lock(mutex_);
              if (!wake_.wait_for(lock, std::chrono::seconds(2), [this] { return done_; }))
                  fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
          }) {}
    // done_ is set under the mutex before the notify, so the thread's predicate sees it whether it
    // is already waiting or not. The join comes before fd_ is read, because only the thread writes
    // fd_.
    ~FifoWatchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    int fd_ = -1;
    // Declared last so that it is built after the mutex, condition variable and fields its lambda
    // uses, and destroyed before them.
    std::thread thread_;
};

TEST(WritableFileTest, OnlyRegularFilesAreOpenedAndNothingWaits) {
    TempTree tree;
    const std::string fifo = tree.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    tree.dir("folder");
    // Set up before any call that could block on the FIFO.
    FifoWatchdog watchdog(fifo);
    PosixFileSystem fs;
    const struct {
        std::string path;
        WriteMode mode;
    } refused[] = {
        {fifo, WriteMode::Create},        {fifo, WriteMode::Replace},
        {fifo, WriteMode::Append},        {tree.path("folder"), WriteMode::Replace},
        {"/dev/full", WriteMode::Append},
    };
    // /dev/full exists but is a character device, so even Append must refuse it, just like the
    // FIFO in every mode and the folder.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path + " " + modeName(r.mode));
        std::string error;
        EXPECT_FALSE(fs.openForWriting(r.path, r.mode, TextEncoding::Utf8, error));
        // Every refusal gives the same message, whatever the mode or the kind of path.
        EXPECT_EQ(error, "Not a regular file");
    }
    std::string bytes;
    // readWholeFile must also refuse the FIFO rather than wait for a writer.
    EXPECT_FALSE(fs.readWholeFile(fifo, bytes));
    // Nothing may be created beside the two entries the test made.
    EXPECT_THAT(namesIn(tree.root()), ElementsAre("fifo", "folder"));
}

}  // namespace
}  // namespace kestrix
