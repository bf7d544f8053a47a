#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

// The one operation group (1) of the rules performs on the base name.
enum class NameOperation { Skip, Remove, RemoveLast, KeepLast, SwapFirst, SwapLast };
// Group (2): which levels of the item's folder go in front of the name.
enum class PathOperation { Skip, AddLast, AddFirst, AddAll };
// Group (3).
enum class ExtensionOperation { Skip, Add, Replace, Delete };
// Group (4), the case of the new base name.
enum class CaseOperation { Skip, Upper, Lower, Title, Sentence };

// One set of rename rules, as the "Rename" dialog and `kestrix-cli rename` fill it. Counts and
// positions are 0 to 999; positions are 1-based ("Remove ... after: ") or 0-based ("Insert ...
// at: ", 0 is the front). The defaults change nothing.
struct RenameRules {
    // (1) Filename
    NameOperation nameOperation = NameOperation::Skip;
    int removeCount = 0;     // Remove: how many characters
    int removeAfter = 1;     // Remove: the first position removed
    int lastCount = 0;       // Remove last, Keep last
    int swapCount = 0;       // Swap first, Swap last
    std::string insertText;  // itself a template; its "#" count with the running number
    int insertAt = 0;
    std::string findText;  // "*.*" stands for the whole base name
    std::string replaceText;
    bool regex = false;       // find text is a PCRE2 pattern; every match is replaced
    bool replaceAll = false;  // plain find: every occurrence, not only the first

    // (2) Path
    PathOperation pathOperation = PathOperation::Skip;
    int levels = 1;

    // (3) Extension
    ExtensionOperation extensionOperation = ExtensionOperation::Skip;
    std::string extensionText;  // with or without its leading "."

    // (4) Text
    bool percent20IntoBlank = false;
    bool underscoreIntoBlank = false;
    bool dotIntoBlank = false;
    bool blankIntoMinus = false;
    CaseOperation caseOperation = CaseOperation::Skip;

    // (5) Template, and the running number every selected line advances
    std::string templateText;
    std::int64_t startNumber = 1;
    std::int64_t increment = 1;

    bool operator==(const RenameRules&) const = default;
};

}  // namespace kestrix
