/*
 * Builds the new name of an entry during a copy or move from the dialog's rename choices and the
 * running number text. It then joins the target folder, the source's folders when asked, and that
 * name into the target path.
 */
#include "core/fileops/CopyMoveName.h"

#include <algorithm>

#include "core/base/Text.h"

namespace kestrix {

std::string copyMoveName(std::string_view name, const CopyMoveChoices& choices,
                         const std::string& numberText) {
    if (!choices.renameDuring)
        return std::string(name);
    // With no dot, substr to npos keeps the whole name and the extension is empty. For ".bashrc"
    // the base is empty and the whole name is the extension.
    const std::size_t dot = name.rfind('.');
    std::string base(name.substr(0, dot));
    const std::string extension(dot == std::string_view::npos ? "" : name.substr(dot));
    // Equal Old and New skip the replacement, also when both are "*.*".
    if (choices.oldText != choices.newText) {
        if (choices.oldText == "*.*") {
            base = choices.newText;
        } else if (const std::size_t at = base.find(choices.oldText);
                   !choices.oldText.empty() && at != std::string::npos) {
            // Reached only for a non-empty Old, since an empty Old would be found at 0.
            base.replace(at, choices.oldText.size(), choices.newText);
        }
    }
    base = choices.prefix + base + choices.suffix;
    if (choices.number != NumberPosition::None) {
        std::string number = numberText;
        // A negative zero fill counts as none, and a number longer than the fill is not cut.
        // Example: photo.jpg with Old photo, New img, Prefix x_, number After, text 7, fill 3 and
        // separator - gives x_img-007.jpg.
        const auto width = static_cast<std::size_t>(std::max(choices.zeroFill, 0));
        if (number.size() < width)
            number.insert(0, width - number.size(), '0');
        const std::string separator = choices.useSeparator ? choices.separator : "";
        base = choices.number == NumberPosition::Before ? number + separator + base
                                                        : base + separator + number;
    }
    return base + extension;
}

std::string copyMoveTarget(const std::string& targetDirectory, std::string_view sourcePath,
                           const std::string& newName, bool fullPath) {
    std::string target = targetDirectory;
    if (fullPath) {
        std::string_view folders = directoryPart(sourcePath);
        // Leading separators are removed so that the source's folders land below the target
        // instead of standing as an absolute path.
        while (!folders.empty() && folders.front() == PathSeparator)
            folders.remove_prefix(1);
        target += folders;
    }
    return target + newName;
}

}  // namespace kestrix
