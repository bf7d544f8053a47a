// Delete to the desktop's trash through GIO, which keeps the freedesktop.org rules: the home
// trash for the home file system, a top-directory trash for other volumes, byte-exact names and
// an escaped "Path=" in the info file, so that the file manager can restore the entry.

#include <gio/gio.h>

#include "platform/PosixFileSystem.h"

namespace kestrix {

bool PosixFileSystem::trashEntry(const std::string& path, std::string& error) {
    // A GFile from the byte path keeps the exact name; GIO trashes a link as the link.
    GFile* file = ::g_file_new_for_path(path.c_str());
    GError* failure = nullptr;
    const bool trashed = ::g_file_trash(file, nullptr, &failure) != FALSE;
    if (!trashed) {
        error = failure != nullptr ? failure->message : "No trash for this file";
        ::g_clear_error(&failure);
    }
    ::g_object_unref(file);
    return trashed;
}

}  // namespace kestrix
