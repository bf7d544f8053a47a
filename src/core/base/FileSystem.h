#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Attributes.h"
#include "core/base/DateTime.h"

namespace kestrix {

// What a listing reports about one entry. Links are entries of their own, never followed.
struct EntryStat {
    std::uint32_t attributes = 0;
    std::int64_t size = 0;  // a directory's own listed size is 0
    FileTime modified;
    FileTime created;          // birth time where the file system has one, else the last-write time
    std::uint64_t device = 0;  // the file system the entry lives on
    std::uint64_t inode = 0;   // with `device`, which file or folder this entry is

    bool isDirectory() const { return (attributes & attr::Directory) != 0; }
};

enum class ListStatus { Ok, NotFound, AccessDenied, Failed };

struct DirEntry {
    std::string name;  // exact bytes
    EntryStat stat;
    // Ok, or why the entry is known by its name alone (its `stat` then says nothing): in a
    // folder that can be read but not entered, for one.
    ListStatus status = ListStatus::Ok;
};

// How a file is opened for writing.
enum class WriteMode { Create, Truncate, Append };

// How text is stored: UTF-8 as given, or the locale's character set (characters it cannot hold
// become '?').
enum class TextEncoding { Utf8, Locale };

// A file open for writing. Every call reports success; nothing is retried.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    // Writes `text` (UTF-8, or bytes of names as they are) in the file's encoding.
    virtual bool write(std::string_view text) = 0;
    // Waits until the content is on the disk (before a file is renamed over another).
    virtual bool sync() = 0;
    virtual bool close() = 0;
};

struct VolumeInfo {
    std::string label;  // empty when the file system has none
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
};

// The file system as the scan sees it. Paths are byte strings; directory paths end in '/'.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Fills `out` with "." and ".." followed by every entry in the order the file system lists
    // them. `withStoredAttributes` also reads the attribute bits kept outside the inode (archive,
    // and system/hidden set by hand), which costs a call per entry. When the walk descends,
    // `listedAs` is the folder's entry in its parent's listing: a folder that is no longer that
    // one (renamed, replaced, swapped for a link) is NotFound, as one that is gone. A failure
    // while reading, or an entry that cannot be examined, is the status, with `out` holding
    // what could be read; an entry that vanished since it was listed is left out.
    virtual ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                                     bool withStoredAttributes, const EntryStat* listedAs) = 0;
    // A folder where a walk starts: taken as the path names it, links in it included.
    ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                             bool withStoredAttributes) {
        return listDirectory(dir, out, withStoredAttributes, nullptr);
    }
    // Listings may keep the folders of the current walk open, so that each folder is opened by
    // its name in its parent rather than by an ever longer path; this lets them go.
    virtual void endWalk() {}
    // Whether `device` holds one of the kernel's own file systems (proc, sysfs, cgroup...),
    // whose mount points a walk lists but enters only when it starts there.
    virtual bool isKernelFileSystem(std::uint64_t /*device*/) { return false; }
    // Opens a file for writing; nothing when it cannot be opened (errno-style reason in `error`).
    virtual std::unique_ptr<WritableFile> openForWriting(const std::string& path, WriteMode mode,
                                                         TextEncoding encoding,
                                                         std::string& error) = 0;
    virtual bool exists(const std::string& path) = 0;
    // The whole content of a file; false when it cannot be read.
    virtual bool readWholeFile(const std::string& path, std::string& bytes) = 0;
    // Renames `from` to `to`, replacing `to` in one step (for writing a file whole: write a
    // temporary file beside it, then rename).
    virtual bool renameReplacing(const std::string& from, const std::string& to) = 0;
    virtual bool createDirectories(const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // The attribute bits of one path, read live; nothing when it cannot be read.
    virtual std::optional<std::uint32_t> attributes(const std::string& path) = 0;
    // The mount point holding `path`, with a trailing '/'.
    virtual std::string volumeRoot(const std::string& path) = 0;
    virtual std::optional<VolumeInfo> volumeInfo(const std::string& root) = 0;
    // Mount points of the real file systems, in the order the computer level shows them.
    virtual std::vector<std::string> mountedVolumes() = 0;
};

}  // namespace kestrix
