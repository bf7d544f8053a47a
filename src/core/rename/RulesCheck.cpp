#include "core/rename/RulesCheck.h"

#include <string_view>

#include "core/base/Text.h"

namespace kestrix {

namespace {

// A template that holds none of these gives every item the same name.
bool templateVaries(std::string_view templateText) {
    const std::string lower = asciiLower(templateText);
    for (std::string_view marker : {"*", "#", "$crc", "$md5", "$rnd"}) {
        if (lower.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string renameRulesProblem(const RenameRules& rules) {
    // Each check that fails replaces the message of an earlier one.
    std::string problem;
    if (rules.insertText.find('*') != std::string::npos) {
        problem = "Asterisk not valid for insert";
    }
    // Name fragments, each tested as typed.
    if (!isValidFileName(rules.insertText) || !isValidFileName(rules.replaceText) ||
        !isValidFileName(rules.extensionText)) {
        problem = "Rename creates invalid filenames";
    }
    if (!rules.templateText.empty() && !templateVaries(rules.templateText)) {
        problem = "Template creates duplicate filenames";
    }
    return problem;
}

}  // namespace kestrix
