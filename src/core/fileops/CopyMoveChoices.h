#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

// Where the running number goes in a name renamed during a copy or move.
enum class NumberPosition { None, Before, After };

// What the "Copy / Move" dialog asks for, as plain values.
struct CopyMoveChoices {
    std::string targetDirectory;   // "Address:"
    bool fullPath = false;         // keep the source folders below the target
    bool replaceExisting = false;  // "Replace existing files "
    bool skipExisting = false;     // "Skip existing files"
    bool gotoTarget = false;       // "Goto target directory after copy/move"

    bool renameDuring = false;  // the rename group below applies
    std::string oldText;        // "Old:", or "*.*" for the whole base name
    std::string newText;        // "New:"
    std::string prefix;
    std::string suffix;
    NumberPosition number = NumberPosition::None;
    std::string startText = "1";  // as typed: its digits are the first number's text ("007")
    std::int64_t step = 1;
    int zeroFill = 3;
    bool useSeparator = false;
    std::string separator;
};

}  // namespace kestrix
