/*
 * Builds the command-line subcommands for copy and move, delete and purge, attrib and empty, each
 * one writing its results straight into the caller's `FileOpsInvocation` from callbacks that run
 * as each option is parsed. Copy and move fill `run.copyMove`, and any value from the rename group
 * also turns on `renameDuring`. `attrib` fills `run.attrib`. Every command shares `--yes` and at
 * least one positional PATH. The callbacks hold references to `run`, so it must outlive parsing,
 * and `finishFileOps` must be called afterwards to make the paths and the target folder absolute.
 */
#include "app/cli/FileOpsOptions.h"

#include <cstdio>

#include "app/cli/OptionHelpers.h"
#include "core/base/AbsolutePath.h"

namespace kestrix::cli {

namespace {

// Sets `run.yes` rather than a field of one command, so it counts for whichever file-op subcommand
// is parsed.
void addYes(CLI::App& command, FileOpsInvocation& run) {
    addSwitch(command, "--yes", "answer Yes to All where the window would ask",
              [&run] { run.yes = true; });
}

// A name fragment of the rename group: no separator, no NUL.
Problem nameFragment(const std::string& value, std::string& field, CopyMoveChoices& choices) {
    // The check comes before anything is stored, so a refused value leaves both `field` and
    // `renameDuring` as they were.
    if (value.find('/') != std::string::npos || value.find('\0') != std::string::npos)
        return "Invalid characters found, re-enter";
    field = value;
    // Any accepted fragment turns renaming on during the copy or move, even an empty one, because
    // only '/' and NUL are refused.
    choices.renameDuring = true;
    return {};
}

// "r,h,s,a" as attribute bits set to `choice`.
Problem attributeList(const std::string& value, BitChoice choice, AttribChoices& choices) {
    // Each letter overwrites its bit's choice, and callbacks run in command-line order, so with
    // `--set r --clear r` read-only ends as Clear. An empty value gives no items and is accepted
    // without setting anything.
    for (std::string_view letter : splitList(value)) {
        BitChoice* group = letter == "r"   ? &choices.readOnly
                           : letter == "h" ? &choices.hidden
                           : letter == "s" ? &choices.system
                           : letter == "a" ? &choices.archive
                                           : nullptr;
        // Letters before the bad one are already stored, so "r,x" sets read-only and then refuses.
        // "r," is refused here as well, because its trailing empty item matches no letter.
        if (group == nullptr)
            return "takes any of r, h, s and a, separated by commas";
        *group = choice;
    }
    return {};
}

// "YYYY-MM-DD hh:mm:ss" as a local date and time.
Problem localDateTime(const std::string& value, LocalDateTime& when) {
    // `tail` picks up any character left after the seconds; `sscanf` then returns 7, so a value
    // with trailing text is refused.
    char tail = 0;
    const int fields =
        std::sscanf(value.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &when.year, &when.month, &when.day,
                    &when.hour, &when.minute, &when.second, &tail);
    // Only the field ranges are checked here; a day from 1 to 31 is accepted in any month.
    if (fields != 6 || when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31 ||
        when.hour > 23 || when.minute > 59 || when.second > 59)
        return "takes a local date and time \"YYYY-MM-DD hh:mm:ss\"";
    // `valid` is set only after every check has passed; on refusal, `when` may hold partly parsed
    // numbers while `valid` stays as it was.
    when.valid = true;
    return {};
}

// The returned reader writes into `field` by reference, so that field must outlive parsing. Only
// plain digits that fit `Int` are taken, so "-1" is refused.
template <typename Int>
std::function<Problem(const std::string&)> wholeNumber(Int& field) {
    return [&field](const std::string& value) -> Problem {
        return parseWhole(value, field) ? Problem() : Problem("takes a whole number");
    };
}

}  // namespace

CLI::App* addCopyMoveCommand(CLI::App& app, const std::string& name, FileOpsInvocation& run) {
    // Any name other than "copy" gets the move description; both get exactly the same options.
    const bool copy = name == "copy";
    CLI::App* command = app.add_subcommand(
        name, copy ? "Copy each PATH (a folder whole) into DIR; prints SOURCE<TAB>TARGET."
                   : "Move each PATH into DIR; prints SOURCE<TAB>TARGET.");
    CopyMoveChoices& choices = run.copyMove;
    // The folder is kept as given here and only made absolute later, by `finishFileOps`.
    addValueOption(*command, "--to", "DIR", "the target folder",
                   [&choices](const std::string& value) -> Problem {
                       if (value.empty())
                           return "--to names a folder";
                       choices.targetDirectory = value;
                       return {};
                   })
        ->required();
    addSwitch(*command, "--full-path", "keep each PATH's folders below DIR",
              [&choices] { choices.fullPath = true; });
    CLI::Option* replace = addSwitch(*command, "--replace", "replace entries already at the target",
                                     [&choices] { choices.replaceExisting = true; });
    CLI::Option* skip =
        addSwitch(*command, "--skip-existing", "leave out PATHs whose target exists",
                  [&choices] { choices.skipExisting = true; });
    // CLI11 refuses a command line that gives both `--replace` and `--skip-existing`.
    replace->excludes(skip);
    addSwitch(*command, "--create", "create DIR when it does not exist",
              [&run] { run.createTarget = true; });
    addValueOption(
        *command, "--old", "TEXT", "text to replace in each name, or *.* for all of it",
        [&choices](const std::string& v) { return nameFragment(v, choices.oldText, choices); });
    addValueOption(
        *command, "--new", "TEXT", "what replaces --old",
        [&choices](const std::string& v) { return nameFragment(v, choices.newText, choices); });
    addValueOption(
        *command, "--prefix", "TEXT", "text put before each name",
        [&choices](const std::string& v) { return nameFragment(v, choices.prefix, choices); });
    addValueOption(
        *command, "--suffix", "TEXT", "text put after each name, before its extension",
        [&choices](const std::string& v) { return nameFragment(v, choices.suffix, choices); });
    addValueOption(
        *command, "--number", "before|after", "a running number before or after the name",
        [&choices](const std::string& value) -> Problem {
            if (value != "before" && value != "after")
                return "takes before or after";
            // Only this option and the name fragments set `renameDuring`; `--start`, `--step`,
            // `--zero-fill` and `--separator` on their own do not turn renaming on.
            choices.number = value == "before" ? NumberPosition::Before : NumberPosition::After;
            choices.renameDuring = true;
            return {};
        });
    addValueOption(*command, "--start", "N", "the first number, its digits as given (007)",
                   [&choices](const std::string& value) -> Problem {
                       // The parsed number is thrown away; parsing only checks that the value is
                       // all digits.
                       long long number = 0;
                       // The length is checked on the text, so leading zeros count toward the
                       // limit: "007" passes, "0000007" (seven characters) is refused.
                       if (value.size() > 6 || !parseWhole(value, number))
                           return "takes a whole number of up to six digits";
                       // The text is stored, not the number, so the leading zeros in "007" are
                       // kept.
                       choices.startText = value;
                       return {};
                   });
    addValueOption(*command, "--step", "N", "added after each PATH done",
                   wholeNumber(choices.step));
    addValueOption(*command, "--zero-fill", "N", "the number's least count of digits",
                   wholeNumber(choices.zeroFill));
    addValueOption(*command, "--separator", "TEXT", "text between the number and the name",
                   [&choices](const std::string& value) -> Problem {
                       // `useSeparator` records that the option was given, so an empty TEXT still
                       // counts as a separator.
                       choices.useSeparator = true;
                       choices.separator = value;
                       return {};
                   });
    addYes(*command, run);
    addPaths(*command, "PATH", "the files and folders", run.paths);
    return command;
}

CLI::App* addDeleteCommand(CLI::App& app, const std::string& name, FileOpsInvocation& run) {
    // Any name other than "delete" gets the purge description; both commands take the same
    // options.
    CLI::App* command = app.add_subcommand(
        name, name == "delete" ? "Move each PATH to the trash (refused where there is none)."
                               : "Delete each PATH for good, a folder with all it holds.");
    addYes(*command, run);
    addPaths(*command, "PATH", "the files and folders", run.paths);
    return command;
}

CLI::App* addAttribCommand(CLI::App& app, FileOpsInvocation& run) {
    CLI::App* command = app.add_subcommand("attrib", "Set attributes and the modified time.");
    AttribChoices& choices = run.attrib;
    addValueOption(
        *command, "--set", "r,h,s,a", "set read-only, hidden, system, archive",
        [&choices](const std::string& v) { return attributeList(v, BitChoice::Set, choices); });
    addValueOption(
        *command, "--clear", "r,h,s,a", "clear read-only, hidden, system, archive",
        [&choices](const std::string& v) { return attributeList(v, BitChoice::Clear, choices); });
    addValueOption(*command, "--modified", "\"YYYY-MM-DD hh:mm:ss\"",
                   "the last-write time (local; to even seconds)",
                   [&choices](const std::string& v) {
                       // This is set before the date is checked, so after a bad date it is true
                       // while `when.valid` is not. The refusal ends parsing in that case anyway.
                       choices.setModified = true;
                       return localDateTime(v, choices.when);
                   });
    addYes(*command, run);
    addPaths(*command, "PATH", "the files and folders", run.paths);
    return command;
}

CLI::App* addEmptyCommand(CLI::App& app, FileOpsInvocation& run) {
    CLI::App* command = app.add_subcommand("empty", "Cut each regular file PATH to zero bytes.");
    addYes(*command, run);
    addPaths(*command, "PATH", "the files", run.paths);
    return command;
}

// Must run after parsing. `targetDirectory` can only be empty when neither copy nor move was
// parsed, because `--to` is required and refuses an empty value.
void finishFileOps(FileOpsInvocation& run, const std::string& workingDir) {
    for (std::string& path : run.paths)
        path = absolutePath(path, workingDir);
    if (!run.copyMove.targetDirectory.empty())
        run.copyMove.targetDirectory = absolutePath(run.copyMove.targetDirectory, workingDir);
}

}  // namespace kestrix::cli
