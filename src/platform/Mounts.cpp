/*
 * Reads this process's mount table from /proc/self/mountinfo into Mount records and sorts them
 * into kernel or runtime file systems and user volumes, and by the medium each holds. The sorting
 * looks only at the file system type, the mount point's prefix and, for block devices, sysfs
 * removable flags, so no medium is read. Names in the mount table and in /dev/disk/by-label come
 * escaped, and the two unescaping helpers turn them back into raw bytes. deviceLabel finds a label
 * by resolving each by-label link and comparing it with the resolved device path.
 */
#include "platform/Mounts.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace kestrix {

namespace {

// The mount table escapes blanks, tabs, newlines and backslashes as octal "\ooo".
std::string unescapeOctal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            // Three octal digits become one byte: "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
            out.push_back(static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                            (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// /dev/disk/by-label names escape bytes as "\xHH".
std::string unescapeHex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\\x" && i + 3 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            // "\x2d" becomes the byte 0x2d, and the index then skips the three characters after
            // the backslash.
            out.push_back(
                static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Whether the kernel flags the block device `source` (or, for a partition, its disk) as
// removable: USB sticks, card readers.
bool isRemovableDevice(const std::string& source) {
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    const std::string device = "/sys/dev/block/" + std::to_string(major(st.st_rdev)) + ":" +
                               std::to_string(minor(st.st_rdev));
    // The first flag file that can be read decides; the parent directory's flag is tried when the
    // device's own gives nothing.
    for (const std::string& flag : {device + "/removable", device + "/../removable"}) {
        std::ifstream in(flag);
        char value = 0;
        if (in >> value)
            return value == '1';
    }
    return false;
}

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    // A path that cannot be resolved comes back as given, so comparisons fall back to its literal
    // text.
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

}  // namespace

std::vector<Mount> readMounts() {
    std::vector<Mount> mounts;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root point options [optional...] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, devno, root, point, options, field;
        fields >> id >> parent >> devno >> root >> point >> options;
        // The optional fields vary in number, so they are skipped up to the "-" separator, after
        // which the type and source follow.
        while (fields >> field && field != "-") {
        }
        Mount mount;
        unsigned deviceMajor = 0, deviceMinor = 0;
        if (std::sscanf(devno.c_str(), "%u:%u", &deviceMajor, &deviceMinor) == 2)
            mount.device = (std::uint64_t{deviceMajor} << 32) | deviceMinor;
        fields >> mount.type >> mount.source;
        mount.point = unescapeOctal(point);
        // Ensures the trailing separator Mount promises; the root "/" already has it and is left
        // as it is.
        if (mount.point.empty() || mount.point.back() != '/')
            mount.point.push_back('/');
        mount.source = unescapeOctal(mount.source);
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

bool isKernelFileSystemType(std::string_view type) {
    static constexpr std::array<std::string_view, 21> kernelTypes{
        "proc",      "sysfs",  "devtmpfs",    "devpts",     "cgroup",   "cgroup2",  "securityfs",
        "pstore",    "bpf",    "debugfs",     "tracefs",    "configfs", "fusectl",  "mqueue",
        "hugetlbfs", "autofs", "binfmt_misc", "rpc_pipefs", "nsfs",     "efivarfs", "selinuxfs"};
    // An exact, case-sensitive match, so a type is found only when it is listed whole.
    return std::find(kernelTypes.begin(), kernelTypes.end(), type) != kernelTypes.end();
}

bool isUserVolume(const Mount& mount) {
    // Memory and image file systems the system mounts for itself, besides the kernel's own.
    static constexpr std::array<std::string_view, 5> runtimeTypes{"tmpfs", "squashfs", "ramfs",
                                                                  "fuse.gvfsd-fuse", "fuse.portal"};
    if (isKernelFileSystemType(mount.type) ||
        std::find(runtimeTypes.begin(), runtimeTypes.end(), mount.type) != runtimeTypes.end()) {
        return false;
    }
    for (std::string_view system : {"/proc/", "/sys/", "/dev/", "/run/", "/snap/"}) {
        // The trailing '/' on both sides makes this a whole-component test: "/proc/" matches
        // "/proc/" and "/proc/x/" but not "/procs/".
        if (mount.point.compare(0, system.size(), system) == 0)
            return false;
    }
    return true;
}

DriveType mountDriveType(const Mount& mount) {
    static constexpr std::array<std::string_view, 13> remoteTypes{
        "nfs", "nfs4", "cifs",      "smb3",  "smbfs",      "ncpfs",      "afs",
        "9p",  "ceph", "glusterfs", "davfs", "fuse.sshfs", "fuse.rclone"};
    // Order matters: remote and memory types are decided before any stat of the source, and kernel
    // types come out Unknown without one.
    if (std::find(remoteTypes.begin(), remoteTypes.end(), mount.type) != remoteTypes.end())
        return DriveType::Remote;
    if (mount.type == "tmpfs" || mount.type == "ramfs")
        return DriveType::RAMdisk;
    if (mount.type == "iso9660" || mount.type == "udf")
        return DriveType::CDrom;
    if (isKernelFileSystemType(mount.type))
        return DriveType::Unknown;
    // A source that is not a block device, or whose flag cannot be read, counts as Fixed.
    return isRemovableDevice(mount.source) ? DriveType::Removable : DriveType::Fixed;
}

std::string deviceLabel(const std::string& source) {
    // Only device paths can have a by-label link; any other source gives an empty label at once.
    if (source.compare(0, 5, "/dev/") != 0)
        return {};
    const std::string labels = "/dev/disk/by-label/";
    DIR* dir = ::opendir(labels.c_str());
    if (!dir)
        return {};
    // Resolved once before the loop, so a source given through a link still matches the link's
    // target.
    const std::string device = realPath(source);
    std::string label;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // The first label link that resolves to the same device wins, and its escaped name is
        // decoded into the label.
        if (realPath(labels + name) == device) {
            label = unescapeHex(name);
            break;
        }
    }
    ::closedir(dir);
    return label;
}

}  // namespace kestrix
