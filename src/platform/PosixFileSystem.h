#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"

namespace kestrix {

// The file system through POSIX calls on byte paths: names that are not valid UTF-8 and paths
// longer than PATH_MAX are listed like any other. Links are never followed.
class PosixFileSystem : public FileSystem {
public:
    PosixFileSystem() = default;
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    using FileSystem::listDirectory;
    ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                             bool withStoredAttributes, const EntryStat* listedAs,
                             const ListingPace* pace) override;
    ListStatus listSubdirectories(const std::string& dir, std::vector<DirEntry>& out,
                                  const ListingPace* pace) override;
    void endWalk() override;
    bool isKernelFileSystem(std::uint64_t device) override;
    std::unique_ptr<WritableFile> openForWriting(const std::string& path, WriteMode mode,
                                                 TextEncoding encoding,
                                                 std::string& error) override;
    std::unique_ptr<ReadableFile> openForReading(const std::string& path,
                                                 std::string& error) override;
    std::optional<FileIdentity> identity(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<EntryStat> statEntry(const std::string& path) override;
    bool readWholeFile(const std::string& path, std::string& bytes) override;
    bool renameNoReplace(const std::string& from, const std::string& to,
                         std::string& error) override;
    bool readFileBlocks(const std::string& path, const std::function<bool(std::string_view)>& block,
                        std::string& error) override;
    bool createDirectories(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    std::optional<std::uint32_t> attributes(const std::string& path) override;
    bool copyEntry(const std::string& from, const std::string& to, bool replace,
                   const CopyPace& pace, std::string& error) override;
    bool moveEntry(const std::string& from, const std::string& to, bool replace,
                   const CopyPace& pace, std::string& error) override;
    bool trashEntry(const std::string& path, std::string& error) override;
    bool purgeEntry(const std::string& path, std::string& error) override;
    bool setAttributes(const std::string& path, std::uint32_t set, std::uint32_t clear,
                       std::string& error) override;
    bool setModifiedTime(const std::string& path, FileTime time, std::string& error) override;
    bool setCreatedTime(const std::string& path, FileTime time, std::string& error) override;
    bool emptyFile(const std::string& path, std::string& error) override;
    bool setCurrentDirectory(const std::string& path, std::string& error) override;
    std::string currentDirectory() override;
    std::string volumeRoot(const std::string& path) override;
    std::optional<VolumeInfo> volumeInfo(const std::string& root) override;
    DriveType driveType(const std::string& root) override;
    std::vector<std::string> mountedVolumes() override;

private:
    struct OpenFolder {
        std::string path;
        int fd;
    };
    int openFolder(const std::string& dir, const EntryStat* listedAs);
    ListStatus readEntries(const std::string& dir, std::vector<DirEntry>& out,
                           bool withStoredAttributes, const EntryStat* listedAs,
                           const ListingPace* pace, bool foldersOnly);
    // Keeps `fd` open (and owns it) while `path` is on the walk's branch.
    void keepInBranch(std::string path, int fd);

    // The folders listed last, each an ancestor of the next: the start of the walk and the
    // deepest folders of its current branch.
    std::vector<OpenFolder> branch_;
    // Where a folder's entries are read into.
    std::vector<char> listing_;
    // The devices of the kernel's own file systems, as the mount table was when the walk began.
    std::optional<std::vector<std::uint64_t>> kernelDevices_;
};

// The extended attribute that keeps the attribute bits a name or file type cannot say.
inline constexpr const char* StoredAttributesXattr = "user.kestrix.attributes";

}  // namespace kestrix
