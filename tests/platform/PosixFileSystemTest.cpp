/*
 * Checks how PosixFileSystem reads folders on the real file system: listing with its attribute
 * mapping, the folders-only listing, one-entry stat, stored attributes, paths longer than the
 * kernel takes in one call, folders swapped or replaced after they were listed, and folders that
 * can be read but not entered. Further groups check mounted volumes, kernel file systems, drive
 * types, a paced listing that can be stopped, and renameNoReplace. Each test builds its own
 * TempTree, so no state is shared between tests. Where the system cannot give a needed condition
 * (user extended attributes, enforced permission bits, a tmpfs), the test skips rather than fails.
 */
#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "AccessChecks.h"
#include "FileBytes.h"
#include "SmallDisk.h"
#include "TempTree.h"

namespace kestrix {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

using fixture::PermissionBitsApply;
using fixture::TempTree;

// Returns the first entry with that name, or nullptr; the pointer is valid only while the vector
// is unchanged.
const DirEntry* find(const std::vector<DirEntry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const DirEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

TEST(PosixFileSystemTest, ListsDotEntriesFirstAndMapsAttributes) {
    TempTree tree;
    tree.file("plain.txt", 5);
    tree.file(".hidden");
    tree.file("readonly");
    ::chmod(tree.path("readonly").c_str(), 0444);
    tree.dir("folder");
    tree.file("folder/inside", 100);
    ASSERT_EQ(::symlink("folder", tree.path("link").c_str()), 0);
    // A fifo gives an entry that is neither a file, a folder nor a link.
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);

    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    // The third argument false leaves stored attributes unread, as the test of stored attributes
    // below shows.
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false), ListStatus::Ok);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    // 8 = "." and ".." plus the six entries made above.
    EXPECT_EQ(entries.size(), 8u);

    EXPECT_EQ(find(entries, "plain.txt")->stat.attributes, attr::Normal);
    EXPECT_EQ(find(entries, "plain.txt")->stat.size, 5);
    EXPECT_EQ(find(entries, ".hidden")->stat.attributes, attr::Hidden);
    EXPECT_EQ(find(entries, "readonly")->stat.attributes, attr::ReadOnly);
    EXPECT_EQ(find(entries, "folder")->stat.attributes, attr::Directory);
    // Zero, although the folder holds a 100-byte file.
    EXPECT_EQ(find(entries, "folder")->stat.size, 0);  // a directory's own listed size
    // A link is an entry of its own, never a directory to descend into.
    EXPECT_EQ(find(entries, "link")->stat.attributes, attr::Link);
    // 6 is the length of the link text "folder".
    EXPECT_EQ(find(entries, "link")->stat.size, 6);
    EXPECT_EQ(find(entries, "fifo")->stat.attributes, attr::System);
}

// The tree's listing: the folders alone, as the full listing reports them, never a link to one.
TEST(PosixFileSystemTest, SubdirectoriesAreTheFoldersOfTheListing) {
    TempTree tree;
    tree.file("plain.txt", 5);
    tree.dir("folder");
    tree.dir(".hidden folder");
    ASSERT_EQ(::symlink("folder", tree.path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);

    PosixFileSystem fs;
    std::vector<DirEntry> folders;
    // Keeps "." and "..", and drops plain.txt, the link to a folder and the fifo.
    ASSERT_EQ(fs.listSubdirectories(tree.root(), folders, nullptr), ListStatus::Ok);
    std::vector<std::string> names;
    for (const DirEntry& entry : folders)
        names.push_back(entry.name);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre(".", "..", "folder", ".hidden folder"));
    EXPECT_EQ(find(folders, ".hidden folder")->stat.attributes, attr::Directory | attr::Hidden);
    // A missing folder gives NotFound.
    EXPECT_EQ(fs.listSubdirectories(tree.path("missing") + "/", folders, nullptr),
              ListStatus::NotFound);
}

TEST(PosixFileSystemTest, OneEntryIsExaminedAsItsFolderListsIt) {
    TempTree tree;
    tree.file("plain.txt", 5);
    tree.dir("folder");
    ASSERT_EQ(::symlink("folder", tree.path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false), ListStatus::Ok);

    for (const char* name : {"plain.txt", "folder", "link", "fifo"}) {
        SCOPED_TRACE(name);
        // Each kind of entry is examined on its own and compared with the record the listing made
        // of it.
        const std::optional<EntryStat> stat = fs.statEntry(tree.path(name));
        ASSERT_TRUE(stat.has_value());
        const EntryStat& listed = find(entries, name)->stat;
        EXPECT_EQ(stat->attributes, listed.attributes);
        EXPECT_EQ(stat->size, listed.size);
        EXPECT_EQ(stat->modified, listed.modified);
        EXPECT_EQ(stat->inode, listed.inode);
    }
    // A trailing separator names the same entry; a link stays the link even so.
    EXPECT_EQ(fs.statEntry(tree.path("folder/"))->attributes, attr::Directory);
    EXPECT_EQ(fs.statEntry(tree.path("link/"))->attributes, attr::Link);
    EXPECT_EQ(fs.statEntry(tree.path("missing")), std::nullopt);
    EXPECT_EQ(fs.statEntry("/"), std::nullopt);  // the root is no entry of a folder
}

TEST(PosixFileSystemTest, StoredAttributesAreReadOnlyWhenAsked) {
    TempTree tree;
    tree.file("archived");
    // Writes a value under the stored attributes name; the test is skipped where user extended
    // attributes are refused.
    if (::setxattr(tree.path("archived").c_str(), StoredAttributesXattr, "32", 2, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    }
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    // With stored attributes off the value is ignored and the file is Normal; with them on, at the
    // next call, it is Archive.
    fs.listDirectory(tree.root(), entries, false);
    EXPECT_EQ(find(entries, "archived")->stat.attributes, attr::Normal);
    fs.listDirectory(tree.root(), entries, true);
    EXPECT_EQ(find(entries, "archived")->stat.attributes, attr::Archive);
    // attributes() reads the stored value without being asked.
    EXPECT_EQ(fs.attributes(tree.path("archived")), attr::Archive);
}

TEST(PosixFileSystemTest, FailuresAreTold) {
    TempTree tree;
    tree.file("file");
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    EXPECT_EQ(fs.listDirectory(tree.path("missing/"), entries, false), ListStatus::NotFound);
    // A trailing separator after a file name gives NotFound, as a missing folder does.
    EXPECT_EQ(fs.listDirectory(tree.path("file/"), entries, false), ListStatus::NotFound);
    EXPECT_EQ(fs.attributes(tree.path("missing")), std::nullopt);
}

TEST(PosixFileSystemTest, PathsLongerThanTheKernelLimit) {
    TempTree tree;
    const std::string name(200, 'n');
    std::string relative;
    // Built one level at a time with mkdirat and openat on the folder just opened, since 40 * 201
    // = 8040 bytes is longer than one path the kernel takes.
    int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 40; ++i) {  // 40 * 201 bytes: twice PATH_MAX
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        relative += name + "/";
    }
    ::close(::openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0644));
    ::close(fd);

    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    // Listing, attributes and statEntry each reach the deep file through the full path.
    ASSERT_EQ(fs.listDirectory(tree.path(relative), entries, false), ListStatus::Ok);
    EXPECT_NE(find(entries, "deep.txt"), nullptr);
    EXPECT_EQ(fs.attributes(tree.path(relative + "deep.txt")), attr::Normal);
    EXPECT_EQ(fs.statEntry(tree.path(relative + "deep.txt"))->attributes, attr::Normal);
}

// Between the listing of a folder and the descent into a child, the child is renamed away and a
// link put in its place. Short chains are opened in one piece, long ones in several.
TEST(PosixFileSystemTest, AFolderSwappedForALinkIsGone) {
    struct Case {
        const char* name;
        std::size_t depth;
        std::size_t nameLength;
    };
    // "short" has 3 folders named with 8 bytes; the other has 20 folders of 200 bytes, so the
    // chain below "top" is 19 * 201 = 3819 bytes.
    for (const Case& c : {Case{"short", 3, 8}, Case{"longer than one open takes", 20, 200}}) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        const std::string name(c.nameLength, 'n');
        std::string below;  // the chain below the first folder
        for (std::size_t i = 1; i < c.depth; ++i)
            below += name + "/";
        tree.file("top/" + below + "inside.txt");
        PosixFileSystem fs;
        std::vector<DirEntry> entries;
        // Listed before the swap, as a caller would list before descending.
        ASSERT_EQ(fs.listDirectory(tree.root(), entries, false), ListStatus::Ok);
        // The link leads to the same chain, so following it would list the folder.
        ASSERT_EQ(::rename(tree.path("top").c_str(), tree.path("moved").c_str()), 0);
        ASSERT_EQ(::symlink("moved", tree.path("top").c_str()), 0);
        // Neither "top/" nor the chain below it may be reached through the link.
        EXPECT_EQ(fs.listDirectory(tree.path("top/"), entries, false), ListStatus::NotFound);
        EXPECT_EQ(fs.listDirectory(tree.path("top/" + below), entries, false),
                  ListStatus::NotFound);
    }
}

TEST(PosixFileSystemTest, AFolderReplacedSinceItWasListedIsGone) {
    TempTree tree;
    tree.dir("sub");
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false), ListStatus::Ok);
    // The listing's record of "sub", passed below to tie the next listing to that entry.
    const EntryStat listed = find(entries, "sub")->stat;
    // While "sub" is the entry that was listed, listing it with the record succeeds.
    EXPECT_EQ(fs.listDirectory(tree.path("sub/"), entries, false, &listed), ListStatus::Ok);

    ASSERT_EQ(::rename(tree.path("sub").c_str(), tree.path("moved").c_str()), 0);
    ASSERT_EQ(::mkdir(tree.path("sub").c_str(), 0755), 0);
    // A new folder under the same name no longer matches the record, so the listing reports
    // NotFound.
    EXPECT_EQ(fs.listDirectory(tree.path("sub/"), entries, false, &listed), ListStatus::NotFound);
}

// A folder of mode r-- can be read but not entered: its names are there, nothing else is.
TEST(PosixFileSystemTest, EntriesThatCannotBeExaminedAreReported) {
    TempTree tree;
    tree.file("locked/a.txt");
    tree.dir("locked/sub");
    ::chmod(tree.path("locked").c_str(), 0444);
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    PermissionBitsApply permissionBits;
    struct stat st {};
    // If lstat can still examine an entry inside the r-- folder, permission bits are not enforced
    // for this process, and the test is skipped.
    if (::lstat(tree.path("locked/a.txt").c_str(), &st) == 0)
        GTEST_SKIP() << "permission bits cannot be made to apply here";
    // The listing as a whole reports AccessDenied, yet the names it could read are returned.
    EXPECT_EQ(fs.listDirectory(tree.path("locked/"), entries, false), ListStatus::AccessDenied);
    // 4 = ".", "..", "a.txt" and "sub".
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[0].status, ListStatus::Ok);
    for (const char* name : {"a.txt", "sub"}) {
        ASSERT_NE(find(entries, name), nullptr) << name;
        EXPECT_EQ(find(entries, name)->status, ListStatus::AccessDenied) << name;
    }
}

TEST(PosixFileSystemTest, VolumesOfThisComputer) {
    PosixFileSystem fs;
    const std::vector<std::string> volumes = fs.mountedVolumes();
    EXPECT_FALSE(volumes.empty());
    for (const std::string& v : volumes) {
        EXPECT_EQ(v.back(), '/');
        // rfind from position 0 tests for a "/proc" prefix; no volume under it is listed.
        EXPECT_NE(v.rfind("/proc", 0), 0u) << v;
    }
    EXPECT_EQ(fs.volumeRoot("/").back(), '/');
    struct stat proc {};
    if (::stat("/proc/self", &proc) == 0) {
        // The device number is packed as major shifted left by 32, joined with minor.
        EXPECT_TRUE(
            fs.isKernelFileSystem(std::uint64_t{major(proc.st_dev)} << 32 | minor(proc.st_dev)));
    }
    struct stat temporary {};
    TempTree tree;
    ASSERT_EQ(::stat(tree.root().c_str(), &temporary), 0);
    // The device of the temporary folder, packed the same way, is not a kernel file system.
    EXPECT_FALSE(fs.isKernelFileSystem(std::uint64_t{major(temporary.st_dev)} << 32 |
                                       minor(temporary.st_dev)));
    const auto info = fs.volumeInfo(fs.volumeRoot("/"));
    ASSERT_TRUE(info.has_value());
    EXPECT_GT(info->totalBytes, 0u);
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

TEST(PosixFileSystemTest, DriveTypesFollowTheMountTable) {
    PosixFileSystem fs;
    TempTree tree;
    // A missing folder, and below a name that is not yet a folder, both give NoRootDir.
    EXPECT_EQ(fs.driveType(tree.path("missing/")), DriveType::NoRootDir);
    EXPECT_EQ(fs.driveType(tree.path("plain")), DriveType::NoRootDir);  // no folder
    tree.file("plain");
    // An existing folder that is not a mount point gives Unknown.
    EXPECT_EQ(fs.driveType(tree.root()), DriveType::Unknown);  // a folder, but no mount point
    // Checked only where /proc is a mount of its own.
    if (fs.volumeRoot("/proc/self/") == "/proc/") {
        EXPECT_EQ(fs.driveType("/proc/"), DriveType::Unknown);
    }
    fixture::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.problem();
    // A tmpfs gives RAMdisk.
    EXPECT_EQ(fs.driveType(disk.root()), DriveType::RAMdisk);
}

TEST(PosixFileSystemTest, ALongListingLetsEventsRunAndCanBeEnded) {
    fixture::TempTree tree;
    for (int i = 0; i < 95; ++i)
        tree.file("f" + std::to_string(i));
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    int ticks = 0;
    // The callback is asked every 10 entries and always says go on; ticks counts its calls.
    const ListingPace every10{10, [&] { return ++ticks > 0; }};
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false, nullptr, &every10), ListStatus::Ok);
    EXPECT_EQ(entries.size(), 97u);
    // 95 files with a call after every 10 give 9 calls.
    EXPECT_EQ(ticks, 9);

    // ticks goes on from 9: the first call makes 10 and goes on, the second makes 11 and stops;
    // the stopped listing still returns Ok.
    const ListingPace stopAtTheSecond{10, [&] { return ++ticks < 11; }};
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false, nullptr, &stopAtTheSecond),
              ListStatus::Ok);
    EXPECT_EQ(entries.size(), 2u + 19u);  // "." and ".." and what was read before the stop
}

}  // namespace
}  // namespace kestrix

namespace kestrix {
namespace {

using fixture::TempTree;

bool isEntry(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Whatever stands at the target, the rename fails and both entries stay as they were: rename(2)
// would replace a file, a link or an empty folder without a word.
TEST(RenameNoReplaceTest, NeverReplacesAnEntry) {
    TempTree tree;
    tree.dir("empty folder");
    // A link to "nowhere", a name that does not exist.
    ASSERT_EQ(::symlink("nowhere", tree.path("link").c_str()), 0);
    writeFile(tree.path("file"), "kept");
    PosixFileSystem fs;
    for (const char* target : {"file", "link", "empty folder"}) {
        SCOPED_TRACE(target);
        // Written anew for each target, since the source is expected to survive each refused
        // rename.
        writeFile(tree.path("source"), "moving");
        std::string error;
        EXPECT_FALSE(fs.renameNoReplace(tree.path("source"), tree.path(target), error));
        EXPECT_EQ(error, std::strerror(EEXIST));
        EXPECT_EQ(readFile(tree.path("source")), "moving");
    }
    tree.dir("folder");
    std::string error;
    // A folder onto an empty folder is refused too.
    EXPECT_FALSE(fs.renameNoReplace(tree.path("folder"), tree.path("empty folder"), error));
    EXPECT_EQ(readFile(tree.path("file")), "kept");
    char link[16] = {};
    // 7 is the length of "nowhere": the link is unchanged.
    EXPECT_EQ(::readlink(tree.path("link").c_str(), link, sizeof link), 7);
    EXPECT_TRUE(isEntry(tree.path("folder")));
    EXPECT_TRUE(isEntry(tree.path("empty folder")));
}

// Two names of one file (hard links) look like a change of spelling: the step by way of a free
// name must put the file back under its first name when the second one refuses it.
TEST(RenameNoReplaceTest, AHardLinkAtTheTargetIsNotReplaced) {
    TempTree tree;
    writeFile(tree.path("first"), "one file");
    ASSERT_EQ(::link(tree.path("first").c_str(), tree.path("second").c_str()), 0);
    PosixFileSystem fs;
    std::string error;
    // The rename fails with some reason, and both names keep the file's content.
    EXPECT_FALSE(fs.renameNoReplace(tree.path("first"), tree.path("second"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(tree.path("first")), "one file");
    EXPECT_EQ(readFile(tree.path("second")), "one file");
    std::vector<DirEntry> entries;
    fs.listDirectory(tree.root(), entries, false);
    // 4 = ".", "..", "first" and "second".
    EXPECT_EQ(entries.size(), 4u);  // nothing left behind under a passing name
}

TEST(RenameNoReplaceTest, RenamesFilesFoldersAndHostileNamesExactly) {
    TempTree tree;
    PosixFileSystem fs;
    // The pairs cover a change of letter case alone, characters with meaning to a shell, line
    // breaks and bytes that are not valid UTF-8; the last renames a folder with content.
    const std::vector<std::pair<std::string, std::string>> renames{
        {"a.txt", "A.txt"},  // letter case alone
        {"x | y.txt", "-n\nz \"q\" 'r'.txt"},
        {"line\nbreak", "bad \xFF\xFE utf8"},
        {"folder", "folder \xC3"},
    };
    tree.file("folder/inside.txt");
    for (const auto& [from, to] : renames) {
        SCOPED_TRACE(to);
        // The folder was made above; each file is written with its own name as content, checked
        // after the rename.
        if (from != "folder")
            writeFile(tree.path(from), from);
        std::string error;
        ASSERT_TRUE(fs.renameNoReplace(tree.path(from), tree.path(to), error)) << error;
        EXPECT_FALSE(isEntry(tree.path(from)));
        EXPECT_TRUE(isEntry(tree.path(to)));
        if (from != "folder") {
            EXPECT_EQ(readFile(tree.path(to)), from);
        }
    }
    // The folder's content moves with it under the new name.
    EXPECT_TRUE(isEntry(tree.path("folder \xC3/inside.txt")));
}

TEST(RenameNoReplaceTest, FailuresCarryTheSystemsReason) {
    TempTree tree;
    tree.file("there");
    PosixFileSystem fs;
    std::string error;
    EXPECT_FALSE(fs.renameNoReplace(tree.path("missing"), tree.path("new"), error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    // A 256-byte name is longer than one name may be, so the rename fails with ENAMETOOLONG and
    // "there" is kept.
    EXPECT_FALSE(fs.renameNoReplace(tree.path("there"), tree.path(std::string(256, 'n')), error));
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    EXPECT_TRUE(isEntry(tree.path("there")));
}

TEST(RenameNoReplaceTest, PathsLongerThanTheKernelLimit) {
    TempTree tree;
    const std::string name(200, 'n');
    std::string relative;
    int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY);
    // 25 * 201 = 5025 bytes, more than PATH_MAX.
    for (int i = 0; i < 25; ++i) {  // 25 * 201 bytes: more than PATH_MAX
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        relative += name + "/";
    }
    ::close(::openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0644));
    PosixFileSystem fs;
    std::string error;
    // renameNoReplace is given the full paths, each longer than the kernel takes in one call.
    EXPECT_TRUE(fs.renameNoReplace(tree.path(relative + "deep.txt"),
                                   tree.path(relative + "renamed.txt"), error))
        << error;
    struct stat st {};
    // Checked through the open descriptor of the deepest folder, since the full path is too long
    // for lstat.
    EXPECT_EQ(::fstatat(fd, "renamed.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_NE(::fstatat(fd, "deep.txt", &st, AT_SYMLINK_NOFOLLOW), 0);
    ::close(fd);
}

}  // namespace
}  // namespace kestrix
