/*
 * Reads a file's start through FileSystem's block reader into a bounded buffer, ending the read as
 * soon as a block would pass the limit.
 */
#include "core/preview/TextPreview.h"

#include <algorithm>

namespace kestrix {

bool readTextPreview(FileSystem& fs, const std::string& path, std::string& text,
                     std::size_t limit) {
    text.clear();
    bool cut = false;
    std::string error;
    const bool whole = fs.readFileBlocks(
        path,
        [&](std::string_view block) {
            // The text never grows past limit, so room cannot wrap below zero; returning false
            // after an overflowing block stops further reads.
            const std::size_t room = limit - text.size();
            cut = block.size() > room;
            text.append(block.substr(0, std::min(room, block.size())));
            return !cut;
        },
        error);
    // A read stopped by the callback still counts as success; only a read that failed by itself
    // leaves the text empty.
    if (!whole && !cut) {
        text.clear();
        return false;
    }
    if (cut) {
        // Cut text with no newline at all is kept whole at the limit.
        const std::size_t lineEnd = text.rfind('\n');
        if (lineEnd != std::string::npos)
            text.resize(lineEnd + 1);
    }
    return true;
}

}  // namespace kestrix
