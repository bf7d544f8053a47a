#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "TempTree.h"

namespace kestrix {
namespace {

using fixture::TempTree;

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
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);

    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    ASSERT_EQ(fs.listDirectory(tree.root(), entries, false), ListStatus::Ok);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    EXPECT_EQ(entries.size(), 8u);

    EXPECT_EQ(find(entries, "plain.txt")->stat.attributes, attr::Normal);
    EXPECT_EQ(find(entries, "plain.txt")->stat.size, 5);
    EXPECT_EQ(find(entries, ".hidden")->stat.attributes, attr::Hidden);
    EXPECT_EQ(find(entries, "readonly")->stat.attributes, attr::ReadOnly);
    EXPECT_EQ(find(entries, "folder")->stat.attributes, attr::Directory);
    EXPECT_EQ(find(entries, "folder")->stat.size, 0);  // a directory's own listed size
    // A link is an entry of its own, never a directory to descend into.
    EXPECT_EQ(find(entries, "link")->stat.attributes, attr::Link);
    EXPECT_EQ(find(entries, "link")->stat.size, 6);
    EXPECT_EQ(find(entries, "fifo")->stat.attributes, attr::System);
}

TEST(PosixFileSystemTest, StoredAttributesAreReadOnlyWhenAsked) {
    TempTree tree;
    tree.file("archived");
    if (::setxattr(tree.path("archived").c_str(), StoredAttributesXattr, "32", 2, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    }
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    fs.listDirectory(tree.root(), entries, false);
    EXPECT_EQ(find(entries, "archived")->stat.attributes, attr::Normal);
    fs.listDirectory(tree.root(), entries, true);
    EXPECT_EQ(find(entries, "archived")->stat.attributes, attr::Archive);
    EXPECT_EQ(fs.attributes(tree.path("archived")), attr::Archive);
}

TEST(PosixFileSystemTest, FailuresAreTold) {
    TempTree tree;
    tree.file("file");
    PosixFileSystem fs;
    std::vector<DirEntry> entries;
    EXPECT_EQ(fs.listDirectory(tree.path("missing/"), entries, false), ListStatus::NotFound);
    EXPECT_EQ(fs.listDirectory(tree.path("file/"), entries, false), ListStatus::NotFound);
    EXPECT_EQ(fs.attributes(tree.path("missing")), std::nullopt);
}

TEST(PosixFileSystemTest, PathsLongerThanTheKernelLimit) {
    TempTree tree;
    const std::string name(200, 'n');
    std::string relative;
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
    ASSERT_EQ(fs.listDirectory(tree.path(relative), entries, false), ListStatus::Ok);
    EXPECT_NE(find(entries, "deep.txt"), nullptr);
    EXPECT_EQ(fs.attributes(tree.path(relative + "deep.txt")), attr::Normal);
}

TEST(PosixFileSystemTest, VolumesOfThisComputer) {
    PosixFileSystem fs;
    const std::vector<std::string> volumes = fs.mountedVolumes();
    EXPECT_FALSE(volumes.empty());
    for (const std::string& v : volumes) {
        EXPECT_EQ(v.back(), '/');
        EXPECT_NE(v.rfind("/proc", 0), 0u) << v;
    }
    EXPECT_EQ(fs.volumeRoot("/").back(), '/');
    const auto info = fs.volumeInfo(fs.volumeRoot("/"));
    ASSERT_TRUE(info.has_value());
    EXPECT_GT(info->totalBytes, 0u);
}

}  // namespace
}  // namespace kestrix
