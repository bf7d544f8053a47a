#pragma once

#include <cstdint>
#include <functional>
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

// How a file is opened for writing: written whole in place of a file that is not there yet
// (Create) or of whatever is there (Replace), or added to the end of an existing file (Append).
enum class WriteMode { Create, Replace, Append };

// How text is stored: UTF-8 as given, or the locale's character set (characters it cannot hold
// become '?').
enum class TextEncoding { Utf8, Locale };

// Which file a path leads to: equal for two paths (hard links, a second way through the folders)
// that name one file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A regular file open for reading, from its start on.
class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    // Its size when it was opened.
    virtual std::uint64_t size() const = 0;
    virtual FileIdentity identity() const = 0;
};

// Called between the chunks of a long copy with the bytes copied so far, so that events run and
// Stop works inside a large file; false ends the copy there.
using CopyPace = std::function<bool(std::uint64_t copied)>;

// A file open for writing. Nothing the target holds changes until commit() succeeds: Create and
// Replace write a new file beside the target and commit() puts it in place in one step; Append
// writes at the end and, when anything fails, cuts the file back to its old length. A file that
// is dropped without a successful commit() is given up the same way, so the target is either
// complete or as it was, never cut short.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    // Writes `text` (UTF-8, or bytes of names as they are) in the file's encoding. The first
    // failure is kept: from then on nothing more is written and every call reports failure.
    virtual bool write(std::string_view text) = 0;
    // Adds up to `count` bytes of `source`, from where its reading stands, to what was written,
    // in chunks of bounded size with `pace` between them. Returns the bytes copied: fewer than
    // `count` when the source ends sooner, `pace` ended the copy, or a failure happened (kept
    // as a failed write is).
    virtual std::uint64_t copyFrom(ReadableFile& source, std::uint64_t count,
                                   const CopyPace& pace) = 0;
    // Puts what was written in place, on the disk; false when a write or this step failed.
    virtual bool commit() = 0;
    // Lets commit() put the file in place without waiting until it is on the disk. For new files
    // that copy sources which stay (split parts, joined files): a power cut can cost the copy,
    // never the data, and the copy does not wait for a disk write that cat or split would not
    // wait for. A file that takes an old one's place waits, so the old one is never lost.
    virtual void leaveSyncToKernel() {}
    // Why the first failure happened (a system error text); empty while all went well.
    virtual const std::string& failure() const = 0;
};

// What kind of medium holds a volume, as the "Drive info" window names it. NoRootDir: there is
// no folder at the root asked about.
enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CDrom, RAMdisk };

struct VolumeInfo {
    std::string label;  // empty when the file system has none
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
};

// How a long listing lets the rest of the program run: `tick` is called after every `every`
// entries read; when it returns false the listing stops there, keeping what it has read.
struct ListingPace {
    std::int64_t every = 0;
    std::function<bool()> tick;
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
    // what could be read; an entry that vanished since it was listed is left out. `pace`, when
    // given, lets events run while a folder of many entries is read.
    virtual ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                                     bool withStoredAttributes, const EntryStat* listedAs,
                                     const ListingPace* pace) = 0;
    ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                             bool withStoredAttributes, const EntryStat* listedAs) {
        return listDirectory(dir, out, withStoredAttributes, listedAs, nullptr);
    }
    // A folder where a walk starts: taken as the path names it, links in it included.
    ListStatus listDirectory(const std::string& dir, std::vector<DirEntry>& out,
                             bool withStoredAttributes) {
        return listDirectory(dir, out, withStoredAttributes, nullptr, nullptr);
    }
    // The folders among a folder's entries ("." and ".." first), as listDirectory reports them
    // without the stored attributes: what a directory tree shows. A file system that knows each
    // entry's kind from the listing itself answers without examining the other entries.
    virtual ListStatus listSubdirectories(const std::string& dir, std::vector<DirEntry>& out,
                                          const ListingPace* pace) {
        const ListStatus status = listDirectory(dir, out, false, nullptr, pace);
        std::erase_if(out, [](const DirEntry& entry) {
            return entry.status == ListStatus::Ok && !entry.stat.isDirectory();
        });
        return status;
    }
    // Listings may keep the folders of the current walk open, so that each folder is opened by
    // its name in its parent rather than by an ever longer path, and what a walk learnt of the
    // mounts; this lets them go.
    virtual void endWalk() {}
    // Whether `device` holds one of the kernel's own file systems (proc, sysfs, cgroup...),
    // whose mount points a walk lists but enters only when it starts there.
    virtual bool isKernelFileSystem(std::uint64_t /*device*/) { return false; }
    // Opens a file for writing; nothing when it cannot be opened (the reason in `error`). Only
    // regular files are written: a FIFO, a device or a folder is refused at once, never waited
    // on. A symbolic link stays a link: the file it leads to is written.
    virtual std::unique_ptr<WritableFile> openForWriting(const std::string& path, WriteMode mode,
                                                         TextEncoding encoding,
                                                         std::string& error) = 0;
    // Opens a regular file for reading. Links are not followed, and a FIFO, a device, a socket or
    // a folder is refused at once, never waited on; nothing then, with the reason in `error`.
    virtual std::unique_ptr<ReadableFile> openForReading(const std::string& path,
                                                         std::string& error) = 0;
    // Which file `path` leads to, links followed (as a write through a link reaches the file it
    // leads to); nothing when there is none.
    virtual std::optional<FileIdentity> identity(const std::string& path) = 0;
    // Whether any entry is at `path` (a link itself, not what it leads to).
    virtual bool exists(const std::string& path) = 0;
    // What a listing of its folder reports about the entry at `path` (a link itself, not what it
    // leads to; trailing separators ignored); nothing when there is none or it cannot be examined.
    virtual std::optional<EntryStat> statEntry(const std::string& path) = 0;
    // Renames the entry `from` to `to` (full paths) without ever replacing an entry at `to`, not
    // even one that appears while the rename is made; a change of letter case alone works on a
    // file system that ignores case too. False with the system's reason in `error` otherwise.
    virtual bool renameNoReplace(const std::string& from, const std::string& to,
                                 std::string& error) = 0;
    // Feeds a regular file's content to `block` in large blocks, in order. Links are not
    // followed, and a FIFO, a device or a folder is refused at once, never waited on. False with
    // the reason in `error` when the file cannot be opened or read, or `block` returned false.
    virtual bool readFileBlocks(const std::string& path,
                                const std::function<bool(std::string_view)>& block,
                                std::string& error) = 0;
    // The whole content of a regular file; false when it cannot be read or is no regular file.
    virtual bool readWholeFile(const std::string& path, std::string& bytes) = 0;
    virtual bool createDirectories(const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // The attribute bits of one path, read live; nothing when it cannot be read.
    virtual std::optional<std::uint32_t> attributes(const std::string& path) = 0;
    // Copies the entry at `from` to the path `to` in an existing folder, as `cp -p` keeps them:
    // a file with its permission bits, owner (where allowed) and times; a link as a link, never
    // followed; a folder whole; a FIFO or a device made anew (a socket cannot be). The target
    // never appears cut short: a failed or stopped copy (`pace` returning false) removes what it
    // made and never an entry that was there before. An entry at `to` is kept (the copy fails)
    // unless `replace` is on: then a file is replaced only by a complete new one and a folder
    // receives the copied entries. A copy onto itself or of a folder into itself is refused.
    virtual bool copyEntry(const std::string& from, const std::string& to, bool replace,
                           const CopyPace& pace, std::string& error) = 0;
    // Moves the entry at `from` to `to` as copyEntry would copy it: a rename within one file
    // system (never replacing an entry at `to` unless `replace` is on); across file systems a
    // copy that is on the disk before the source is removed.
    virtual bool moveEntry(const std::string& from, const std::string& to, bool replace,
                           const CopyPace& pace, std::string& error) = 0;
    // Moves the entry to the desktop's trash, from where it can be restored. Where there is no
    // trash for it, false with the reason: the entry stays.
    virtual bool trashEntry(const std::string& path, std::string& error) = 0;
    // Deletes the entry for good; a folder with everything in it, links inside it removed as
    // links, never followed out of it.
    virtual bool purgeEntry(const std::string& path, std::string& error) = 0;
    // Sets the attribute bits `set` and clears `clear` (ReadOnly, Hidden, System, Archive) of
    // the entry itself; false with the reason where a bit cannot be stored (a name that starts
    // with "." stays hidden).
    virtual bool setAttributes(const std::string& path, std::uint32_t set, std::uint32_t clear,
                               std::string& error) = 0;
    // Sets the last-write time of the entry itself (a link's own time, not its target's).
    virtual bool setModifiedTime(const std::string& path, FileTime time, std::string& error) = 0;
    // Sets the creation time, where the system allows it.
    virtual bool setCreatedTime(const std::string& path, FileTime time, std::string& error) = 0;
    // Cuts a regular file to zero bytes; anything else is refused.
    virtual bool emptyFile(const std::string& path, std::string& error) = 0;
    // The process's working directory: what relative paths and the programs it starts begin
    // from, and what keeps a volume from being unmounted while it lies on it. Set to the folder
    // `path` (false with the system's reason in `error`); read back as an absolute path with a
    // trailing '/', empty when it cannot be read (the folder was removed meanwhile).
    virtual bool setCurrentDirectory(const std::string& path, std::string& error) = 0;
    virtual std::string currentDirectory() = 0;
    // The mount point holding `path`, with a trailing '/'.
    virtual std::string volumeRoot(const std::string& path) = 0;
    virtual std::optional<VolumeInfo> volumeInfo(const std::string& root) = 0;
    // The kind of medium mounted at `root`; never waits for or asks about a missing medium.
    virtual DriveType driveType(const std::string& root) = 0;
    // Mount points of the real file systems, in the order the computer level shows them.
    virtual std::vector<std::string> mountedVolumes() = 0;
};

}  // namespace kestrix
