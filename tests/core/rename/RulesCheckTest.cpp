/*
 * Checks renameRulesProblem on RenameRules. Each case starts from default rules, changes one or
 * two fields and compares the returned text, where an empty string means the rules pass.
 */
#include "core/rename/RulesCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrix {
namespace {

// The dialog's OK checks, in their order: each one that fails replaces the message of an
// earlier one.
TEST(RulesCheck, TheLastFailingCheckGivesTheMessage) {
    struct Case {
        std::string name;
        std::function<void(RenameRules&)> set;
        std::string problem;
    };
    // "a*" also holds an asterisk, so its invalid-name message shows that check running after the
    // asterisk check. "a?b" passes because only the last character of the replace text is looked
    // at.
    const std::vector<Case> cases{
        {"the defaults", [](RenameRules&) {}, ""},
        {"an asterisk inside the insert text", [](RenameRules& r) { r.insertText = "*a"; },
         "Asterisk not valid for insert"},
        {"an insert text ending in an asterisk is an invalid name too",
         [](RenameRules& r) { r.insertText = "a*"; }, "Rename creates invalid filenames"},
        {"only the last character counts", [](RenameRules& r) { r.replaceText = "a?b"; }, ""},
        {"a replace text ending in ?", [](RenameRules& r) { r.replaceText = "b?"; },
         "Rename creates invalid filenames"},
        {"an extension ending in a control character",
         [](RenameRules& r) { r.extensionText = "x\t"; }, "Rename creates invalid filenames"},
        {"a template that gives every item one name",
         [](RenameRules& r) { r.templateText = "photo-$y"; },
         "Template creates duplicate filenames"},
        {"the template check comes last",
         [](RenameRules& r) {
             // The asterisk alone fails the insert check, yet the template message replaces it.
             r.insertText = "*";
             r.templateText = "same";
         },
         "Template creates duplicate filenames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenameRules rules;
        c.set(rules);
        EXPECT_EQ(renameRulesProblem(rules), c.problem);
    }
}

// Any of "*", "#", "$CRC", "$MD5" or "$RND", in any letter case, lets the names differ, so no
// duplicate message is given.
TEST(RulesCheck, ATemplateWithAnyMarkerInAnyCaseVaries) {
    for (const char* templateText : {"*", "a#", "$CRC", "$Md5", "x$rNd"}) {
        SCOPED_TRACE(templateText);
        RenameRules rules;
        rules.templateText = templateText;
        EXPECT_EQ(renameRulesProblem(rules), "");
    }
}

}  // namespace
}  // namespace kestrix
