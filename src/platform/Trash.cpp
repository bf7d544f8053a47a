// Delete to the desktop's trash through GIO, which keeps the freedesktop.org rules: the home
// trash for the home file system, a top-directory trash for other volumes, byte-exact names and
// an escaped "Path=" in the info file, so that the file manager can restore the entry.
//
// GIO is opened with the first entry trashed, not linked: it and what it pulls in (GObject,
// GLib, libmount, libffi and more) took a millisecond of every start of the command-line front
// end, a third of the start of a scan.

#include <dlfcn.h>
#include <gio/gio.h>

#include "platform/PosixFileSystem.h"

namespace kestrix {

namespace {

struct Gio {
    decltype(&::g_file_new_for_path) fileNewForPath;
    decltype(&::g_file_trash) fileTrash;
    decltype(&::g_clear_error) clearError;
    decltype(&::g_object_unref) objectUnref;
};

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The library's functions, or null where it cannot be opened.
const Gio* gio() {
    static const Gio* const loaded = []() -> const Gio* {
        void* library = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        static Gio functions{};
        const bool bound = library != nullptr &&
                           bind(library, "g_file_new_for_path", functions.fileNewForPath) &&
                           bind(library, "g_file_trash", functions.fileTrash) &&
                           bind(library, "g_clear_error", functions.clearError) &&
                           bind(library, "g_object_unref", functions.objectUnref);
        return bound ? &functions : nullptr;
    }();
    return loaded;
}

}  // namespace

bool PosixFileSystem::trashEntry(const std::string& path, std::string& error) {
    const Gio* g = gio();
    if (g == nullptr) {
        error = "No trash: GIO (libgio-2.0.so.0) cannot be loaded";
        return false;
    }
    // A GFile from the byte path keeps the exact name; GIO trashes a link as the link.
    GFile* file = g->fileNewForPath(path.c_str());
    GError* failure = nullptr;
    const bool trashed = g->fileTrash(file, nullptr, &failure) != FALSE;
    if (!trashed) {
        error = failure != nullptr ? failure->message : "No trash for this file";
        g->clearError(&failure);
    }
    g->objectUnref(file);
    return trashed;
}

}  // namespace kestrix
