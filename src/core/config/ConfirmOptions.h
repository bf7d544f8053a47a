#pragma once

namespace kestrix {

// The confirmation check marks of the Options menu: each asks before its command touches an
// item. All on at start.
struct ConfirmOptions {
    bool deleteDirectory = true;  // "Confirm Delete directory"
    bool renameDirectory = true;  // "Confirm Rename directory"
    bool purgeFile = true;        // "Confirm Purge file"
    bool deleteFile = true;       // "Confirm Delete file"
    bool renameFiles = true;      // "Confirm Rename file(s)"
    bool previewRename = true;    // "Preview Rename file(s)"
    bool attribFiles = true;      // "Confirm Attrib file(s)"
    bool emptyFiles = true;       // "Confirm Empty file(s)"
};

}  // namespace kestrix
