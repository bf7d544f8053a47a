// Copy, move, trash, purge, attributes, time stamps and empty on the real file system: what is
// kept, what is refused, and what a full disk, a Stop or a second file system leave behind.

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "platform/PosixFileSystem.h"

namespace kestrix {
namespace {

using fixture::SmallDisk;
using fixture::TempTree;
using testfiles::readFile;
using testfiles::writeFile;

// Used as a file name in several tests, so each operation is checked on a name with a leading
// dash, a pipe, a line break, quotes and a byte that is not valid UTF-8, rather than only on plain
// names.
const std::string Hostile = "-a | b\n\"q\"\xff.txt";

// Examines the entry itself, not what a link points to, so a link or a fifo is seen as it stands;
// the struct starts zeroed.
struct stat lstatOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// True for any entry lstat finds, a link whose target is gone included, since the link itself is
// examined.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Names in a folder other than "." and "..", so that a left-over temporary file shows.
std::size_t entryCount(const std::string& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++count;
    return count;
}

// Default-constructed pace, passed where a test is not about stopping a copy.
const CopyPace NoPace;

TEST(CopyEntry, KeepsBytesPermissionsAndTimesOfAFileWithAnyName) {
    TempTree tree;
    tree.dir("to");
    writeFile(tree.path(Hostile), "content");
    ::chmod(tree.path(Hostile).c_str(), 0640);
    // A time in the past, so a copy stamped with the current time would not match the source's
    // mtime.
    tree.touch(Hostile, "2020-05-06 07:08:09");
    PosixFileSystem fs;
    std::string error;
    ASSERT_TRUE(fs.copyEntry(tree.path(Hostile), tree.path("to/" + Hostile), false, NoPace, error))
        << error;
    EXPECT_EQ(readFile(tree.path("to/" + Hostile)), "content");
    const struct stat copy = lstatOf(tree.path("to/" + Hostile));
    // The mask keeps the permission bits together with setuid, setgid and sticky, and drops the
    // type bits.
    EXPECT_EQ(copy.st_mode & 07777, 0640u);
    EXPECT_EQ(copy.st_mtime, lstatOf(tree.path(Hostile)).st_mtime);
    // Only the copy itself is in "to": no temporary name is left beside it.
    EXPECT_EQ(entryCount(tree.path("to")), 1u);
}

TEST(CopyEntry, KeepsAnEntryAtTheTargetUnlessToldToReplaceIt) {
    TempTree tree;
    writeFile(tree.path("a"), "new");
    writeFile(tree.path("b"), "old");
    PosixFileSystem fs;
    std::string error;
    // With replace false the copy is refused, "b" keeps "old", and error holds a reason.
    EXPECT_FALSE(fs.copyEntry(tree.path("a"), tree.path("b"), false, NoPace, error));
    EXPECT_EQ(readFile(tree.path("b")), "old");
    EXPECT_FALSE(error.empty());
    // With replace true the same call succeeds, and the root holds only "a" and "b".
    ASSERT_TRUE(fs.copyEntry(tree.path("a"), tree.path("b"), true, NoPace, error)) << error;
    EXPECT_EQ(readFile(tree.path("b")), "new");
    EXPECT_EQ(entryCount(tree.root()), 2u);  // no temporary file left
}

TEST(CopyEntry, CopiesAFolderWholeWithLinksAsLinksAndFifosMadeAnew) {
    TempTree tree;
    writeFile(tree.path("outside"), "secret");
    tree.file("src/sub/deep.txt", 5);
    // The link points out of src; the copy must keep the link text "../outside" rather than the
    // bytes of the file it names.
    ASSERT_EQ(::symlink("../outside", tree.path("src/link").c_str()), 0);
    // The check below expects a fifo at the copy, not a regular file filled from it.
    ASSERT_EQ(::mkfifo(tree.path("src/fifo").c_str(), 0600), 0);
    ::chmod(tree.path("src/sub").c_str(), 0750);
    PosixFileSystem fs;
    std::string error;
    ASSERT_TRUE(fs.copyEntry(tree.path("src"), tree.path("copy"), false, NoPace, error)) << error;
    EXPECT_EQ(readFile(tree.path("copy/sub/deep.txt")).size(), 5u);
    EXPECT_EQ(std::filesystem::read_symlink(tree.path("copy/link")), "../outside");
    EXPECT_TRUE(S_ISFIFO(lstatOf(tree.path("copy/fifo")).st_mode));
    EXPECT_EQ(lstatOf(tree.path("copy/sub")).st_mode & 07777, 0750u);
}

TEST(CopyEntry, AFolderOntoAFolderWithReplaceReceivesItsEntriesAndKeepsTheOthers) {
    TempTree tree;
    tree.dir("src");
    tree.dir("dst");
    writeFile(tree.path("src/a"), "new a");
    writeFile(tree.path("dst/a"), "old a");
    writeFile(tree.path("dst/other"), "kept");
    PosixFileSystem fs;
    std::string error;
    // A folder onto an existing folder is refused without replace; with replace the two merge: "a"
    // is overwritten and "other" is kept.
    EXPECT_FALSE(fs.copyEntry(tree.path("src"), tree.path("dst"), false, NoPace, error));
    ASSERT_TRUE(fs.copyEntry(tree.path("src"), tree.path("dst"), true, NoPace, error)) << error;
    EXPECT_EQ(readFile(tree.path("dst/a")), "new a");
    EXPECT_EQ(readFile(tree.path("dst/other")), "kept");
}

TEST(CopyEntry, RefusesAFileOntoItselfAndAFolderIntoItself) {
    TempTree tree;
    writeFile(tree.path("f"), "x");
    // Two names of one file, so comparing the paths as text would not show that source and target
    // are the same.
    ASSERT_EQ(::link(tree.path("f").c_str(), tree.path("hard").c_str()), 0);
    tree.dir("d/inner");
    PosixFileSystem fs;
    std::string error;
    // Refused even with replace set, and "f" keeps its content.
    EXPECT_FALSE(fs.copyEntry(tree.path("f"), tree.path("hard"), true, NoPace, error));
    EXPECT_EQ(error, "Source and target are the same entry");
    // The target lies inside the source; copy and move are both refused, and nothing is created at
    // d/inner/d.
    EXPECT_FALSE(fs.copyEntry(tree.path("d"), tree.path("d/inner/d"), false, NoPace, error));
    EXPECT_EQ(error, "A folder cannot be copied or moved into itself");
    EXPECT_FALSE(fs.moveEntry(tree.path("d"), tree.path("d/inner/d"), false, NoPace, error));
    EXPECT_EQ(error, "A folder cannot be copied or moved into itself");
    EXPECT_FALSE(exists(tree.path("d/inner/d")));
    EXPECT_EQ(readFile(tree.path("f")), "x");
}

TEST(CopyEntry, AStoppedCopyLeavesNothingBehind) {
    TempTree tree;
    // 40u << 20 is 40 MiB, 41943040 bytes.
    tree.file("big", 40u << 20);
    tree.file("dir/one", 10);
    tree.file("dir/two", 10);
    PosixFileSystem fs;
    std::string error;
    // Answers false on its first call, so each copy below is told to stop the first time it asks.
    const CopyPace stop = [](std::uint64_t) { return false; };
    EXPECT_FALSE(fs.copyEntry(tree.path("big"), tree.path("copy"), false, stop, error));
    EXPECT_EQ(error, "Stopped");
    EXPECT_FALSE(fs.copyEntry(tree.path("dir"), tree.path("dircopy"), false, stop, error));
    // Only "big" and "dir" remain: neither "copy" nor "dircopy" nor any temporary name.
    EXPECT_EQ(entryCount(tree.root()), 2u);
}

TEST(CopyEntry, AFullDiskRemovesThePartialCopyAndNeverTheOlderFile) {
    // A file system of 256 * 1024 = 262144 bytes; the test is skipped where it cannot be mounted.
    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    TempTree tree;
    tree.file("big", 512 * 1024);
    tree.file("dir/a", 100 * 1024);
    tree.file("dir/b", 200 * 1024);
    disk.write("old", "older file");
    PosixFileSystem fs;
    std::string error;
    // 512 KiB cannot fit on the 256 KiB disk, so the copy fails with ENOSPC; even with replace
    // set, "old" keeps its content.
    EXPECT_FALSE(fs.copyEntry(tree.path("big"), disk.path("old"), true, NoPace, error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_EQ(disk.read("old"), "older file");
    // "a" and "b" together are 300 KiB, more than the disk holds; the failed folder copy leaves no
    // "dir", and "old" is the only entry on the disk.
    EXPECT_FALSE(fs.copyEntry(tree.path("dir"), disk.path("dir"), false, NoPace, error));
    EXPECT_FALSE(exists(disk.path("dir")));
    EXPECT_EQ(entryCount(disk.root()), 1u);
}

TEST(MoveEntry, WithinAFileSystemRenamesAndReplacesOnlyWhenToldTo) {
    TempTree tree;
    writeFile(tree.path(Hostile), "moving");
    writeFile(tree.path("there"), "old");
    PosixFileSystem fs;
    std::string error;
    // Without replace the move is refused, and both files keep their content.
    EXPECT_FALSE(fs.moveEntry(tree.path(Hostile), tree.path("there"), false, NoPace, error));
    EXPECT_EQ(readFile(tree.path("there")), "old");
    EXPECT_EQ(readFile(tree.path(Hostile)), "moving");
    // With replace, "there" gets the moved content and the source name is gone.
    ASSERT_TRUE(fs.moveEntry(tree.path(Hostile), tree.path("there"), true, NoPace, error));
    EXPECT_EQ(readFile(tree.path("there")), "moving");
    EXPECT_FALSE(exists(tree.path(Hostile)));
}

TEST(MoveEntry, AcrossFileSystemsCopiesThenRemovesTheSourceWithLinksKept) {
    // A second file system of 1 MiB, enough for the 1000-byte file, the link and the small file.
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    TempTree tree;
    tree.file("dir/sub/f", 1000);
    // An absolute link; the move must keep the link text, not copy the file it names.
    ASSERT_EQ(::symlink("/etc/hostname", tree.path("dir/link").c_str()), 0);
    writeFile(tree.path(Hostile), "file");
    PosixFileSystem fs;
    std::string error;
    ASSERT_TRUE(fs.moveEntry(tree.path("dir"), disk.path("dir"), false, NoPace, error)) << error;
    ASSERT_TRUE(fs.moveEntry(tree.path(Hostile), disk.path(Hostile), false, NoPace, error));
    EXPECT_FALSE(exists(tree.path("dir")));
    EXPECT_FALSE(exists(tree.path(Hostile)));
    EXPECT_EQ(readFile(disk.path("dir/sub/f")).size(), 1000u);
    EXPECT_EQ(std::filesystem::read_symlink(disk.path("dir/link")), "/etc/hostname");
    EXPECT_EQ(disk.read(Hostile), "file");
}

TEST(MoveEntry, AcrossFileSystemsThatFailsKeepsTheSourceAndLeavesNoPartialTarget) {
    // On 128 KiB, "a" (60 KiB) fits but "b" (200 KiB) does not, so the move fails partway through.
    SmallDisk disk(128 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    TempTree tree;
    tree.file("dir/a", 60 * 1024);
    tree.file("dir/b", 200 * 1024);
    PosixFileSystem fs;
    std::string error;
    EXPECT_FALSE(fs.moveEntry(tree.path("dir"), disk.path("dir"), false, NoPace, error));
    EXPECT_EQ(readFile(tree.path("dir/b")).size(), 200u * 1024);
    EXPECT_EQ(readFile(tree.path("dir/a")).size(), 60u * 1024);
    // Nothing is left on the disk, while both source files above are still whole.
    EXPECT_EQ(entryCount(disk.root()), 0u);
}

TEST(PurgeEntry, RemovesAFolderWithoutFollowingALinkOutOfIt) {
    TempTree tree;
    tree.file("keep/precious", 3);
    tree.file("gone/sub/file", 3);
    // An absolute link from inside "gone" to "keep"; the purge must remove the link, not what
    // "keep" holds.
    ASSERT_EQ(::symlink(tree.path("keep").c_str(), tree.path("gone/link").c_str()), 0);
    PosixFileSystem fs;
    std::string error;
    // A trailing separator on the path is accepted.
    ASSERT_TRUE(fs.purgeEntry(tree.path("gone/"), error)) << error;
    EXPECT_FALSE(exists(tree.path("gone")));
    EXPECT_TRUE(exists(tree.path("keep/precious")));
    // A second purge of the removed folder fails with the system's ENOENT text.
    EXPECT_FALSE(fs.purgeEntry(tree.path("gone"), error));
    EXPECT_EQ(error, std::strerror(ENOENT));
}

// The home trash of a test: GIO reads XDG_DATA_HOME once per process, so it is set before the
// first trash call and kept for the process.
const std::string& trashHome() {
    // Runs once; the TempTree is static, so its folder lasts until the process ends and
    // XDG_DATA_HOME names an existing folder for every later trash call.
    static const std::string home = [] {
        static TempTree tree;
        ::setenv("XDG_DATA_HOME", tree.root().c_str(), 1);
        return tree.root();
    }();
    return home;
}

TEST(TrashEntry, MovesAnEntryIntoTheHomeTrashWithItsExactName) {
    const std::string& home = trashHome();
    TempTree tree;  // on the file system of the trash home
    writeFile(tree.path(Hostile), "to trash");
    tree.file("folder/inside", 2);
    PosixFileSystem fs;
    std::string error;
    ASSERT_TRUE(fs.trashEntry(tree.path(Hostile), error)) << error;
    ASSERT_TRUE(fs.trashEntry(tree.path("folder"), error)) << error;
    EXPECT_FALSE(exists(tree.path(Hostile)));
    // Paths are formed by appending directly to home; the trashed file keeps its exact name under
    // Trash/files.
    EXPECT_EQ(readFile(home + "Trash/files/" + Hostile), "to trash");
    EXPECT_TRUE(exists(home + "Trash/files/folder/inside"));
    // The info file for the trashed folder holds a Path= line.
    EXPECT_NE(readFile(home + "Trash/info/folder.trashinfo").find("Path="), std::string::npos);
}

TEST(TrashEntry, OnATmpfsEitherTrashesOrFailsWithTheReasonAndNeverPurges) {
    // Called only for its side effect, so XDG_DATA_HOME is set before this test's trash call even
    // when it runs alone.
    trashHome();
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem();
    disk.write("f", "data");
    PosixFileSystem fs;
    std::string error;
    // Either outcome passes: on success the file is under .Trash-<uid>/files at the disk's root;
    // on failure error is filled and the file is untouched.
    if (fs.trashEntry(disk.path("f"), error)) {
        EXPECT_EQ(readFile(disk.path(".Trash-" + std::to_string(::getuid()) + "/files/f")), "data");
    } else {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(disk.read("f"), "data");
    }
}

TEST(SetAttributes, ReadOnlyIsTheWriteBitsAndTheOtherBitsRoundTrip) {
    TempTree tree;
    writeFile(tree.path("f"), "x");
    ::chmod(tree.path("f").c_str(), 0664);
    PosixFileSystem fs;
    std::string error;
    const std::uint32_t bits = attr::ReadOnly | attr::Hidden | attr::System | attr::Archive;
    // The second argument holds the bits to set and the third the bits to clear, as this call and
    // the one below show.
    ASSERT_TRUE(fs.setAttributes(tree.path("f"), bits, 0, error)) << error;
    // ReadOnly turns 0664 into 0444: every write bit is cleared.
    EXPECT_EQ(lstatOf(tree.path("f")).st_mode & 07777, 0444u);
    EXPECT_EQ(*fs.attributes(tree.path("f")) & bits, bits);
    ASSERT_TRUE(fs.setAttributes(tree.path("f"), 0, bits, error)) << error;
    // Clearing ReadOnly turns 0444 into 0644: only the owner's write bit comes back, not the
    // group's from the original 0664.
    EXPECT_EQ(lstatOf(tree.path("f")).st_mode & 07777, 0644u);
    EXPECT_EQ(*fs.attributes(tree.path("f")) & bits, 0u);
    EXPECT_TRUE(exists(tree.path("f")));  // never renamed to hide or show it
    // Setting and clearing nothing succeeds.
    EXPECT_TRUE(fs.setAttributes(tree.path("f"), 0, 0, error));
}

TEST(SetAttributes, RefusesBitsTheNameOrTypeGivesAndAMissingEntry) {
    TempTree tree;
    writeFile(tree.path(".hidden"), "x");
    ASSERT_EQ(::symlink("target", tree.path("link").c_str()), 0);
    PosixFileSystem fs;
    std::string error;
    // Clearing Hidden on a dot-name is refused, since the name itself hides the entry, and the
    // file is not renamed.
    EXPECT_FALSE(fs.setAttributes(tree.path(".hidden"), 0, attr::Hidden, error));
    EXPECT_EQ(error, "The name starts with \".\": the entry stays hidden");
    EXPECT_TRUE(exists(tree.path(".hidden")));
    // ReadOnly on a link is refused rather than applied to its target.
    EXPECT_FALSE(fs.setAttributes(tree.path("link"), attr::ReadOnly, 0, error));
    EXPECT_EQ(error, "A symbolic link has no write permission of its own");
    EXPECT_FALSE(fs.setAttributes(tree.path("missing"), attr::Archive, 0, error));
}

TEST(TimeStamps, TheModifiedTimeIsSetOnTheEntryItselfAndTheCreationTimeFailsWithAReason) {
    TempTree tree;
    writeFile(tree.path("target"), "x");
    tree.touch("target", "2001-01-01 00:00:00");
    ASSERT_EQ(::symlink("target", tree.path("link").c_str()), 0);
    PosixFileSystem fs;
    std::string error;
    // Far from the target's 2001 time, so the two checks below tell the link's time apart from the
    // target's.
    const FileTime when{1600000000, 0};
    ASSERT_TRUE(fs.setModifiedTime(tree.path("link"), when, error)) << error;
    EXPECT_EQ(lstatOf(tree.path("link")).st_mtime, 1600000000);
    EXPECT_NE(lstatOf(tree.path("target")).st_mtime, 1600000000);
    // The creation time is refused with this fixed reason.
    EXPECT_FALSE(fs.setCreatedTime(tree.path("target"), when, error));
    EXPECT_EQ(error, "Linux cannot set the creation time of a file");
}

TEST(EmptyFile, CutsARegularFileAndRefusesEverythingElse) {
    TempTree tree;
    writeFile(tree.path(Hostile), "content");
    tree.dir("dir");
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    writeFile(tree.path("target"), "kept");
    ASSERT_EQ(::symlink("target", tree.path("link").c_str()), 0);
    PosixFileSystem fs;
    std::string error;
    ASSERT_TRUE(fs.emptyFile(tree.path(Hostile), error)) << error;
    EXPECT_EQ(lstatOf(tree.path(Hostile)).st_size, 0);
    // A folder, a fifo and a link are each refused with the same message; the link is not
    // followed, so "target" keeps "kept".
    for (const char* refused : {"dir", "fifo", "link"}) {
        EXPECT_FALSE(fs.emptyFile(tree.path(refused), error)) << refused;
        EXPECT_EQ(error, "Not a regular file") << refused;
    }
    EXPECT_EQ(readFile(tree.path("target")), "kept");
    // A missing entry fails too.
    EXPECT_FALSE(fs.emptyFile(tree.path("missing"), error));
}

}  // namespace
}  // namespace kestrix
