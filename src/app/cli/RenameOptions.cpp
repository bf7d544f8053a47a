/*
 * Builds the `rename` subcommand with its options arranged in the Rename dialog's five numbered
 * groups, each option writing into `run.rules` as it is parsed. Counts and positions are limited
 * to the dialog's three-digit fields and numbers to its nine-digit fields. The filename operations
 * exclude one another through a shared check that keeps whichever was chosen first. The paths are
 * collected into a separate vector; `finishRename` then checks the rules as a whole and appends
 * the absolute paths to `run.paths`.
 */
#include "app/cli/RenameOptions.h"

#include <string_view>
#include <utility>

#include "app/cli/OptionHelpers.h"
#include "core/base/AbsolutePath.h"
#include "core/rename/RulesCheck.h"

namespace kestrix::cli {

namespace {

// The dialog's count and position fields hold three digits, its number fields nine.
constexpr int CountDigits = 3;
// Nine digits put the largest accepted number at 999999999.
constexpr int NumberDigits = 9;

// A whole number of at most `digits` digits.
template <typename Int>
bool parseField(std::string_view text, int digits, Int& value) {
    // The length is checked on the text, so "0001" uses four of the allowed digits, even though
    // its value is 1.
    return text.size() <= std::size_t(digits) && parseWhole(text, value);
}

Problem countProblem() {
    return "takes a whole number from 0 to 999";
}

// "TEXT@N": the text before the last "@" and a count or position after it.
bool splitAt(std::string_view value, std::string_view& text, int& number) {
    // The last "@" is used, so TEXT may itself contain "@": "a@b@3" gives the text "a@b" and the
    // number 3.
    const std::size_t at = value.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    // `text` is assigned before the number is checked, so it is set even when false is returned.
    text = value.substr(0, at);
    return parseField(value.substr(at + 1), CountDigits, number);
}

// A word an option takes, and what it picks.
template <typename Enum>
struct Choice {
    std::string_view word;
    Enum value;
};

// Sets `field` to what `word` picks among `choices`.
template <typename Enum, std::size_t N>
Problem choose(std::string_view word, const Choice<Enum> (&choices)[N], Enum& field) {
    // The list of words is only completed on a miss, giving messages such as "takes one of add,
    // replace, delete".
    std::string words;
    for (const Choice<Enum>& choice : choices) {
        if (word == choice.word) {
            field = choice.value;
            return {};
        }
        words += (words.empty() ? "" : ", ") + std::string(choice.word);
    }
    return "takes one of " + words;
}

constexpr Choice<PathOperation> pathChoices[] = {{"add-last", PathOperation::AddLast},
                                                 {"add-first", PathOperation::AddFirst},
                                                 {"all", PathOperation::AddAll}};
constexpr Choice<ExtensionOperation> extensionChoices[] = {{"add", ExtensionOperation::Add},
                                                           {"replace", ExtensionOperation::Replace},
                                                           {"delete", ExtensionOperation::Delete}};
constexpr Choice<CaseOperation> caseChoices[] = {{"upper", CaseOperation::Upper},
                                                 {"lower", CaseOperation::Lower},
                                                 {"title", CaseOperation::Title},
                                                 {"sentence", CaseOperation::Sentence}};

// Items only ever switch substitutions on, never off. An unknown item stops at that point with the
// earlier items already set, so "_,x" turns on underscore-into-blank and is then refused.
Problem setSubstitutions(RenameRules& rules, std::string_view list) {
    for (std::string_view item : splitList(list)) {
        bool* box = item == "%20"     ? &rules.percent20IntoBlank
                    : item == "_"     ? &rules.underscoreIntoBlank
                    : item == "."     ? &rules.dotIntoBlank
                    : item == "blank" ? &rules.blankIntoMinus
                                      : nullptr;
        if (box == nullptr) {
            return "takes any of %20, _, . and blank, separated by commas";
        }
        *box = true;
    }
    return {};
}

// Group (1)'s one operation on the name and its count.
void addNameOperations(CLI::App& rename, RenameRules& rules) {
    // `count` points to the `RenameRules` field that receives N. The two "last" operations share
    // `lastCount` and the two swaps share `swapCount`, which is harmless because only one
    // operation can be chosen.
    struct CountedOperation {
        const char* name;
        const char* description;
        NameOperation operation;
        int RenameRules::*count;
    };
    static constexpr CountedOperation counted[] = {
        {"--remove-last", "remove the last N characters", NameOperation::RemoveLast,
         &RenameRules::lastCount},
        {"--keep-last", "keep only the last N characters", NameOperation::KeepLast,
         &RenameRules::lastCount},
        {"--swap-first", "move the first N characters to the end", NameOperation::SwapFirst,
         &RenameRules::swapCount},
        {"--swap-last", "move the last N characters to the front", NameOperation::SwapLast,
         &RenameRules::swapCount},
    };
    const std::string group = "(1) Filename, one of";
    // One operation, as the dialog's choice of one button (given again, the last value holds).
    const auto chosen = [&rules](NameOperation operation) {
        // Skip means nothing has been chosen yet. Giving the same operation again is accepted, and
        // its count is overwritten. A different operation is refused, but by then its reader has
        // already written its count: with `--remove-last 2 --keep-last 3`, `lastCount` becomes 3
        // before the refusal ends parsing.
        if (rules.nameOperation != NameOperation::Skip && rules.nameOperation != operation) {
            return false;
        }
        rules.nameOperation = operation;
        return true;
    };
    const Problem notOne =
        "only one of --remove, --remove-last, --keep-last, --swap-first, --swap-last";

    const auto remove = [&rules, chosen, notOne](const std::string& value) -> Problem {
        std::string_view count;
        // `splitAt` fills `removeAfter` from the part after "@", and the part before it is then
        // parsed as the count: "2@5" gives removeCount 2 and removeAfter 5.
        if (!splitAt(value, count, rules.removeAfter) ||
            !parseField(count, CountDigits, rules.removeCount)) {
            return "takes COUNT@POSITION, each a whole number from 0 to 999";
        }
        return chosen(NameOperation::Remove) ? Problem() : notOne;
    };
    addValueOption(rename, "--remove", "N@P",
                   "remove N characters from position P on (the first character is 1)", remove)
        ->group(group);
    for (const CountedOperation& op : counted) {
        // `op` is captured by value, so each reader keeps its own operation and member pointer
        // once the loop moves on.
        const auto take = [&rules, op, chosen, notOne](const std::string& value) {
            if (!parseField(value, CountDigits, rules.*op.count)) {
                return countProblem();
            }
            return chosen(op.operation) ? Problem() : notOne;
        };
        addValueOption(rename, op.name, "N", op.description, take)->group(group);
    }
}

void addRuleOptions(CLI::App& rename, RenameRules& rules) {
    const std::string filenameToo = "(1) Filename, besides";
    addValueOption(rename, "--insert", "TEXT@P",
                   "insert TEXT (itself a template, without '*') after the first P\n"
                   "characters; 0 is the front",
                   [&rules](const std::string& value) -> Problem {
                       std::string_view text;
                       // The text before "@" may be empty, and position 0 inserts at the front, as
                       // the help says.
                       if (!splitAt(value, text, rules.insertAt)) {
                           return "takes TEXT@POSITION, the position a whole number from 0 to "
                                  "999";
                       }
                       rules.insertText = std::string(text);
                       return {};
                   })
        ->group(filenameToo);
    // The option is kept so that `--replace`, `--regex` and `--all` can require it with `needs`;
    // CLI11 then refuses any of them without `--find`.
    CLI::Option* find = addValueOption(rename, "--find", "TEXT",
                                       "find TEXT (letter case ignored) and replace the first\n"
                                       "occurrence; \"*.*\" stands for the whole name",
                                       [&rules](const std::string& value) {
                                           rules.findText = value;
                                           return Problem();
                                       });
    find->group(filenameToo);
    addValueOption(rename, "--replace", "TEXT", "what --find puts in place (default: nothing)",
                   [&rules](const std::string& value) {
                       rules.replaceText = value;
                       return Problem();
                   })
        ->needs(find)
        ->group(filenameToo);
    addSwitch(rename, "--regex",
              "--find is a regular expression (PCRE2, letter case counts); every\n"
              "match is replaced",
              [&rules] { rules.regex = true; })
        ->needs(find)
        ->group(filenameToo);
    addSwitch(rename, "--all", "replace every occurrence of a plain --find",
              [&rules] { rules.replaceAll = true; })
        ->needs(find)
        ->group(filenameToo);

    const std::string path = "(2) Path";
    CLI::Option* pathOperation = addValueOption(
        rename, "--path", "add-last|add-first|all", "put levels of the folder before the name",
        [&rules](const std::string& value) {
            return choose(value, pathChoices, rules.pathOperation);
        });
    pathOperation->group(path);
    addValueOption(
        rename, "--levels", "N", "how many levels add-last and add-first put (default 1)",
        [&rules](const std::string& value) {
            // Through `needs`, CLI11 refuses `--levels` when `--path` is not given.
            return parseField(value, CountDigits, rules.levels) ? Problem() : countProblem();
        })
        ->needs(pathOperation)
        ->group(path);

    const std::string extension = "(3) Extension";
    addValueOption(rename, "--ext", "add|replace|delete",
                   "add --ext-text after the old extension, replace the old one\n"
                   "with it, or delete the extension",
                   [&rules](const std::string& value) {
                       return choose(value, extensionChoices, rules.extensionOperation);
                   })
        ->group(extension);
    addValueOption(rename, "--ext-text", "TEXT",
                   "the new extension, with or without its '.' (alone: --ext add)",
                   [&rules](const std::string& value) {
                       rules.extensionText = value;
                       // Given on its own, the text means Add. Because callbacks run in order, a
                       // `--ext` given earlier is kept, and a `--ext` given later replaces the
                       // Add.
                       if (rules.extensionOperation == ExtensionOperation::Skip) {
                           rules.extensionOperation = ExtensionOperation::Add;
                       }
                       return Problem();
                   })
        ->group(extension);

    const std::string text = "(4) Text";
    addValueOption(rename, "--text", "LIST",
                   "any of %20 (into blank), _ (into blank), . (into blank) and\n"
                   "blank (into minus), separated by commas",
                   [&rules](const std::string& value) { return setSubstitutions(rules, value); })
        ->group(text);
    addValueOption(rename, "--case", "upper|lower|title|sentence", "the letter case of the name",
                   [&rules](const std::string& value) {
                       return choose(value, caseChoices, rules.caseOperation);
                   })
        ->group(text);

    const std::string templateGroup = "(5) Template";
    addValueOption(rename, "--template", "TEXT",
                   "the new name: * the name so far, ### the running number,\n"
                   "$crc $md5 $rnd $y $m $d; a file keeps its extension",
                   [&rules](const std::string& value) {
                       rules.templateText = value;
                       return Problem();
                   })
        ->group(templateGroup);
    // Returns a reader bound by reference to a field of `rules`, which accepts 0 to 999999999 as
    // plain digits.
    const auto number = [](std::int64_t& field) {
        return [&field](const std::string& value) {
            return parseField(value, NumberDigits, field)
                       ? Problem()
                       : Problem("takes a whole number from 0 to 999999999");
        };
    };
    addValueOption(rename, "--start", "N", "the first running number (default 1)",
                   number(rules.startNumber))
        ->group(templateGroup);
    addValueOption(rename, "--step", "N", "added to the number after each PATH (default 1)",
                   number(rules.increment))
        ->group(templateGroup);
}

}  // namespace

// The positional paths go into the caller's `paths` rather than `run.paths`, so that
// `finishRename` can append their absolute forms after parsing.
CLI::App* addRenameCommand(CLI::App& app, RenameInvocation& run, std::vector<std::string>& paths) {
    CLI::App* rename = app.add_subcommand(
        "rename",
        "renames each PATH by the rules of the \"Rename\" dialog (a preview without --apply)");
    addNameOperations(*rename, run.rules);
    addRuleOptions(*rename, run.rules);
    addSwitch(*rename, "--apply", "rename; without it nothing is touched",
              [&run] { run.apply = true; });
    addPaths(*rename, "PATH", "a file, a folder or a link (the link itself), in the order given",
             paths);
    rename->footer(
        "Computes the new name of each PATH as the \"Rename\" dialog does, the PATHs taking\n"
        "the running number in the order given, and prints one line per changed item: the old\n"
        "path, a TAB, the new path (absolute, exact bytes). Without --apply this is the\n"
        "preview: nothing is touched, and each line shows the name the item will really get.\n"
        "A name that is taken (on disk, or by an earlier PATH) gets a numbered suffix, \" (0)\",\n"
        "which the preview tells on standard error; an item whose new name cannot be used\n"
        "(empty, too long, holding '/') is told there with the reason, and no line is printed\n"
        "for it. With --apply the renames are made one after the other, never replacing an\n"
        "entry, and the summary line (Rename=... Total=... Time=...) goes to standard error.\n"
        "\n"
        "Exit status: 0 when every change was made (or, without --apply, can be made); 1 when\n"
        "some item failed (or would fail); 2 for bad arguments or a PATH that is not there,\n"
        "and then nothing is renamed.");
    return rename;
}

void finishRename(RenameInvocation& run, std::vector<std::string> paths,
                  const std::string& workingDir) {
    // This checks the combination of rules after all options are read and throws the same error
    // type that option readers throw. It runs before the paths are appended, so on a problem
    // `run.paths` is left untouched.
    if (std::string problem = renameRulesProblem(run.rules); !problem.empty()) {
        throw CLI::ValidationError(problem);
    }
    for (std::string& path : paths) {
        run.paths.push_back(absolutePath(path, workingDir));
    }
}

}  // namespace kestrix::cli
