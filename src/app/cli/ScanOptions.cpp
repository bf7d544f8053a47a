/*
 * Builds the `scan` subcommand from a table of options and finishes the parsed values. Each option
 * is paired with an apply function that checks its value and writes it into the ScanInvocation's
 * criteria, its session state or its own switches; a non-empty Problem refuses the value.
 * addScanCommand registers every row as a switch or a value option, ties --stats to --out, and
 * requires a DIR unless an include list was given. After parsing, finishScan makes the list,
 * output and start paths absolute against the working directory, then chooses between one tree
 * folder and a list of start directories.
 */
#include "app/cli/ScanOptions.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "app/cli/OptionHelpers.h"
#include "core/base/AbsolutePath.h"
#include "core/base/DateTime.h"
#include "core/base/Text.h"
#include "core/config/ListFileText.h"
#include "core/config/MarkedLine.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/OutputFile.h"
#include "platform/LocaleText.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::cli {

namespace {

// Hits before the item-limit question when no --limit is given: more than any tree holds, and
// small enough that adding the lines already listed cannot overflow.
constexpr std::int64_t NoItemLimit = std::int64_t{1} << 62;

using Apply = Problem (*)(ScanInvocation&, std::string_view value);

// One option of `scan`: a switch when `valueName` is empty.
struct ScanOption {
    // The option names in the form CLI11 takes them, short and long names separated by commas,
    // such as "-m,--mask".
    const char* names;
    // An empty string makes the option a switch, and its apply function then receives an empty
    // view.
    const char* valueName;
    const char* description;
    // Stores the option into the invocation; for a value option the returned Problem decides
    // whether the value is accepted.
    Apply apply;
    // Output-file options pass OutputGroup here, so --help lists them under their own heading
    // instead of "Options".
    const char* group = "Options";
};

// SIZE: a whole number of up to nine digits (what the window's number field holds), then an
// optional unit letter; kilobytes when there is none.
Problem parseSize(std::string_view text, SizeBound& bound) {
    // The letter's index is cast straight to SizeUnit, so this string must keep the enum's order:
    // B is 0, K is 1, M is 2 and G is 3.
    static constexpr std::string_view unitLetters = "BKMG";  // in SizeUnit order
    SizeUnit unit = SizeUnit::KBytes;
    std::string_view number = text;
    if (!text.empty()) {
        // The unit letter is read without regard to case: "10m" gives index 2 (MBytes) and the
        // number "10", while "250" has no letter and stays in kilobytes.
        if (std::size_t u = unitLetters.find(asciiUpper(text.back())); u != unitLetters.npos) {
            unit = static_cast<SizeUnit>(u);
            number.remove_suffix(1);
        }
    }
    // "999999999" (nine digits) is accepted and "1234567890" is refused, so the text always fits
    // the window's field.
    if (!isDecimalDigits(number) || number.size() > 9) {
        return "a size is a whole number of up to 9 digits with an optional unit B, K, M or G";
    }
    // The digits are kept as text, not converted; the leading true marks the bound as given.
    bound = SizeBound{true, std::string(number), unit};
    return {};
}

// DATE: yyyy-mm-dd, a real calendar day.
Problem parseDate(std::string_view text, DateBound& bound) {
    int year = 0, month = 0, day = 0;
    // The width is fixed, so a month or day written without its leading zero makes the text
    // shorter than 10 characters and is refused here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !parseWhole(text.substr(0, 4), year) || !parseWhole(text.substr(5, 2), month) ||
        !parseWhole(text.substr(8, 2), day)) {
        return "a date is written yyyy-mm-dd";
    }
    // February holds 29 here, so the leap test below is the only check that refuses the 29th in a
    // common year.
    static constexpr std::array<int, 12> daysIn{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This is the Gregorian rule: 1900 is not a leap year because it divides by 100, and 2000 is
    // one because it divides by 400.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > daysIn[month - 1] ||
        (month == 2 && day == 29 && !leap)) {
        return "no such date";
    }
    // The day is stored as one serial number from civilDayNumber, which makes from/to bounds plain
    // integer comparisons.
    bound = DateBound{true, civilDayNumber(year, month, day)};
    return {};
}

// TIME: hh:mm, hh:mm:ss or hh:mm:ss.zzz (the hour may have one digit).
Problem parseTime(std::string_view text, TimeBound& bound) {
    static constexpr const char* format = "a time is written hh:mm, hh:mm:ss or hh:mm:ss.zzz";
    // A colon at position 1 or 2 gives the hour one or two digits; ":30" and "123:00" are refused.
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2) {
        return format;
    }
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    std::string_view rest = text.substr(colon + 1);
    // Minutes always take exactly two characters, so "9:5" is refused because fewer than two
    // remain after the colon.
    if (!parseWhole(text.substr(0, colon), hour) || rest.size() < 2 ||
        !parseWhole(rest.substr(0, 2), minute)) {
        return format;
    }
    rest.remove_prefix(2);
    if (!rest.empty()) {
        // Anything after the minutes must be ":ss"; after that, an optional part must be '.' plus
        // exactly three digits, which caps the milliseconds at 999.
        if (rest.size() < 3 || rest[0] != ':' || !parseWhole(rest.substr(1, 2), second)) {
            return format;
        }
        rest.remove_prefix(3);
        if (!rest.empty() &&
            (rest.size() != 4 || rest[0] != '.' || !parseWhole(rest.substr(1), millisecond))) {
            return format;
        }
    }
    // Only the ranges are checked here: "24:00" and "12:60" have the right shape but are refused.
    if (hour > 23 || minute > 59 || second > 59) {
        return "no such time of day";
    }
    // Milliseconds since midnight; for example, 9:05:30.250 gives ((9*60+5)*60+30)*1000+250 =
    // 32730250.
    bound = TimeBound{true, ((hour * 60 + minute) * 60 + second) * 1000 + millisecond};
    return {};
}

Problem setMatch(ScanInvocation& in, std::string_view text) {
    ScanCriteria& c = in.criteria;
    // All three flags are cleared first, so the list replaces the default name,ext instead of
    // adding to it; "--match path" matches the path only.
    c.matchPath = c.matchName = c.matchExtension = false;
    for (std::string_view item : splitList(text)) {
        if (item == "path") {
            c.matchPath = true;
        } else if (item == "name") {
            c.matchName = true;
        } else if (item == "ext") {
            c.matchExtension = true;
        } else {
            return "--match takes any of path, name, ext, separated by commas";
        }
    }
    return {};
}

Problem setAttributes(ScanInvocation& in, std::string_view text) {
    ScanCriteria& c = in.criteria;
    // "any" sets every box, attrAny included. Inside a list, "any" is an unknown item and is
    // refused.
    if (text == "any") {
        c.attrAny = c.attrNormal = c.attrArchive = c.attrSystem = c.attrHidden = c.attrReadOnly =
            true;
        return {};
    }
    // Naming attributes clears attrAny along with the rest, so only the listed attributes count.
    c.attrAny = c.attrNormal = c.attrArchive = c.attrSystem = c.attrHidden = c.attrReadOnly = false;
    for (std::string_view item : splitList(text)) {
        bool* box = item == "normal"     ? &c.attrNormal
                    : item == "archive"  ? &c.attrArchive
                    : item == "system"   ? &c.attrSystem
                    : item == "hidden"   ? &c.attrHidden
                    : item == "readonly" ? &c.attrReadOnly
                                         : nullptr;
        if (box == nullptr) {
            return "--attr takes any, or any of normal, archive, system, hidden, readonly";
        }
        *box = true;
    }
    return {};
}

Problem setLayout(ScanInvocation& in, std::string_view text) {
    // layoutFromChar both checks the letter and, when it is valid, writes it into sortOutput.
    if (text.size() != 1 || !layoutFromChar(text[0], in.state.sortOutput)) {
        return "--layout takes one of P, -, F, S, D";
    }
    return {};
}

Problem setLimit(ScanInvocation& in, std::string_view text) {
    std::int64_t limit = 0;
    // Zero and negative counts are refused. A given limit replaces the NoItemLimit that
    // addScanCommand set before parsing.
    if (!parseWhole(text, limit) || limit < 1) {
        return "--limit takes a whole number of at least 1";
    }
    in.state.itemLimit = limit;
    return {};
}

// Member-pointer templates give each table row its own plain function that matches Apply, with no
// captured state. The option's value is ignored, because the field and the value are fixed by the
// template arguments.
template <bool ScanCriteria::*Field, bool Value>
Problem setCriterion(ScanInvocation& in, std::string_view) {
    in.criteria.*Field = Value;
    return {};
}

template <bool SessionState::*Field, bool Value>
Problem setOption(ScanInvocation& in, std::string_view) {
    in.state.*Field = Value;
    return {};
}

// These fields can only be switched on; no option turns them off again.
template <bool ScanInvocation::*Field>
Problem setSwitch(ScanInvocation& in, std::string_view) {
    in.*Field = true;
    return {};
}

template <Combine How>
Problem setCombine(ScanInvocation& in, std::string_view) {
    in.criteria.combine = How;
    return {};
}

// The parser's Problem is returned as is, so a malformed SIZE refuses the option with the parser's
// message.
template <SizeBound ScanCriteria::*Field>
Problem setSize(ScanInvocation& in, std::string_view v) {
    return parseSize(v, in.criteria.*Field);
}

template <DateBound ScanCriteria::*Field>
Problem setDate(ScanInvocation& in, std::string_view v) {
    return parseDate(v, in.criteria.*Field);
}

template <TimeBound ScanCriteria::*Field>
Problem setTime(ScanInvocation& in, std::string_view v) {
    return parseTime(v, in.criteria.*Field);
}

Problem setMask(ScanInvocation& in, std::string_view v) {
    // The mask text is stored unchecked; an invalid mask or expression is reported only when the
    // scan runs.
    in.criteria.scanArgument = std::string(v);
    return {};
}

Problem addSkipLine(ScanInvocation& in, std::string_view v) {
    // An empty DIR is refused, because no skip line could name a directory without text.
    if (v.empty()) {
        return "a skip line names a directory";
    }
    // Made absolute once parsing is done and the working directory is known.
    in.state.skipList.push_back({std::string(v), true});
    return {};
}

// The entries of an include or skip list file, read as the window's "Load" reads them.
Problem readListFile(std::string_view path, std::vector<CheckedLine>& entries) {
    PosixFileSystem fs;
    std::string bytes;
    // An empty path and an unreadable file are both refused with the same message.
    if (path.empty() || !fs.readWholeFile(std::string(path), bytes)) {
        return "cannot be read";
    }
    // The bytes are decoded and split into lines; each line is then read with '*' as the disabled
    // marker, next to "+" for checked and "-" for unchecked.
    for (const std::string& line :
         splitListLines(decodeListText(bytes, true, fromLocaleEncoding))) {
        entries.push_back(readMarkedLine(line, DisabledMarkers::Star));
    }
    return {};
}

Problem addIncludeList(ScanInvocation& in, std::string_view v) {
    // This flag lets the parse-complete check accept a command with no DIR. Entries are appended,
    // so each further --include-list adds its lines after the earlier ones.
    in.includeListGiven = true;
    return readListFile(v, in.state.includeList);
}

Problem addSkipList(ScanInvocation& in, std::string_view v) {
    // The file's entries join the same skip list that the --skip lines fill.
    return readListFile(v, in.state.skipList);
}

Problem setOutFile(ScanInvocation& in, std::string_view v) {
    if (v.empty()) {
        return "--out names a file";
    }
    in.outFile = std::string(v);
    return {};
}

Problem setDelimiter(ScanInvocation& in, std::string_view v) {
    if (v.empty()) {
        return "--delimiter takes TAB, COMMA, Semicolon, Version-0.3 or a text";
    }
    // The raw text is stored first; if it equals a preset caption such as "TAB", that preset's
    // separator replaces it, and any other text is used verbatim.
    in.state.outputSep = std::string(v);
    for (const DelimiterChoice& choice : DelimiterChoices) {
        if (v == choice.caption) {
            in.state.outputSep = choice.separator;
        }
    }
    return {};
}

// The ".CSV settings" preset of the "Save as..." dialog.
Problem setCsv(ScanInvocation& in, std::string_view) {
    // The preset overwrites the separator, quoting, title, header, statistics and scan-field
    // settings at once.
    SessionState& s = in.state;
    s.saveCSV = true;
    s.outputSep = ",";
    s.quotes = s.titles = true;
    s.headers = s.statistics = s.listScan = false;
    return {};
}

Problem setFields(ScanInvocation& in, std::string_view text) {
    SessionState& s = in.state;
    // All six fields are cleared so the list names exactly what is written; the file name is not
    // among them, since it is always written.
    s.listScan = s.listAttr = s.listVolume = s.listPath = s.listSize = s.listDate = false;
    for (std::string_view item : splitList(text)) {
        bool* field = item == "scan"     ? &s.listScan
                      : item == "attr"   ? &s.listAttr
                      : item == "volume" ? &s.listVolume
                      : item == "path"   ? &s.listPath
                      : item == "size"   ? &s.listSize
                      : item == "date"   ? &s.listDate
                                         : nullptr;
        if (field == nullptr) {
            return "--fields takes any of scan, attr, volume, path, size, date";
        }
        *field = true;
    }
    return {};
}

template <bool SessionState::*Mode>
Problem setFileMode(ScanInvocation& in, std::string_view) {
    // All three modes are cleared, so exactly one stays set. Clearing outFilePrompt is what lets
    // the scan command write to an existing file instead of refusing it.
    in.state.outFilePrompt = in.state.outFileAppend = in.state.outFileReplace = false;
    in.state.*Mode = true;
    return {};
}

constexpr const char* OutputGroup = "Output file (instead of standard output)";

// Every option of `scan`, in the order --help lists them.
const ScanOption scanOptions[] = {
    {"-m,--mask", "TEXT", "scan argument (default \"*.*\")", setMask},
    {"--or", "", "combine the masks with or (the default)", setCombine<Combine::Or>},
    {"--and", "", "combine the masks with and", setCombine<Combine::And>},
    {"--not", "", "combine the masks with not", setCombine<Combine::Not>},
    {"--case", "", "match case (default: ignore case)",
     setCriterion<&ScanCriteria::ignoreCase, false>},
    {"--regex", "", "the argument is a regular expression",
     setCriterion<&ScanCriteria::regularExpression, true>},
    {"--dirs", "", "include directory entries",
     setCriterion<&ScanCriteria::includeDirectories, true>},
    {"--no-files", "", "leave file entries out",
     setCriterion<&ScanCriteria::includeFilenames, false>},
    {"--no-recurse", "", "do not enter sub-directories",
     setCriterion<&ScanCriteria::scanSubDirectories, false>},
    {"--dir-all", "", "the \"Dir *.*\" listing: every entry of the top folder, no mask",
     setSwitch<&ScanInvocation::dirAll>},
    {"--match", "LIST", "any of path,name,ext (default name,ext)", setMatch},
    {"--attr", "LIST", "any (default), or any of normal,archive,system,hidden,readonly",
     setAttributes},
    {"--min", "SIZE", "whole number with unit B, K, M or G (K when none)",
     setSize<&ScanCriteria::sizeMin>},
    {"--max", "SIZE", "the same, the largest size", setSize<&ScanCriteria::sizeMax>},
    {"--modified-from", "DATE", "yyyy-mm-dd", setDate<&ScanCriteria::modifiedDateFrom>},
    {"--modified-to", "DATE", "yyyy-mm-dd", setDate<&ScanCriteria::modifiedDateTo>},
    {"--created-from", "DATE", "yyyy-mm-dd", setDate<&ScanCriteria::createdDateFrom>},
    {"--created-to", "DATE", "yyyy-mm-dd", setDate<&ScanCriteria::createdDateTo>},
    {"--modified-time-from", "TIME", "hh:mm, hh:mm:ss or hh:mm:ss.zzz",
     setTime<&ScanCriteria::modifiedTimeFrom>},
    {"--modified-time-to", "TIME", "hh:mm, hh:mm:ss or hh:mm:ss.zzz",
     setTime<&ScanCriteria::modifiedTimeTo>},
    {"--created-time-from", "TIME", "hh:mm, hh:mm:ss or hh:mm:ss.zzz",
     setTime<&ScanCriteria::createdTimeFrom>},
    {"--created-time-to", "TIME", "hh:mm, hh:mm:ss or hh:mm:ss.zzz",
     setTime<&ScanCriteria::createdTimeTo>},
    {"--layout", "P|-|F|S|D", "line layout and order (default P)", setLayout},
    {"--no-volume", "", "leave the volume field empty",
     setOption<&SessionState::retrieveVolumename, false>},
    {"--dir-size", "", "directories carry KB totals", setOption<&SessionState::calcDirSize, true>},
    {"--skip", "DIR",
     "a checked skip-list line (repeatable); it bypasses every directory\n"
     "whose path, with a trailing '/', begins with this text",
     addSkipLine},
    {"--skip-list", "FILE",
     "the checked lines of a skip list file (\"+\" checked, \"-\" unchecked,\n"
     "\"*\" disabled: one marker character, then the directory)",
     addSkipList},
    {"--include-list", "FILE",
     "scan the checked directories of an include list file, in its\n"
     "order (same format as --skip-list); with one DIR, DIR first",
     addIncludeList},
    {"--limit", "N", "stop after N hits (answers No to the item-limit question)", setLimit},
    {"--out", "FILE",
     "write the output file, a regular file only; an existing FILE is\n"
     "refused unless --append or --replace is given; when a write fails\n"
     "(a full disk), FILE is left as it was",
     setOutFile, OutputGroup},
    {"--append", "", "add to an existing FILE", setFileMode<&SessionState::outFileAppend>,
     OutputGroup},
    {"--replace", "", "write an existing FILE anew", setFileMode<&SessionState::outFileReplace>,
     OutputGroup},
    {"--delimiter", "D", "TAB (default), COMMA, Semicolon, Version-0.3 or any text", setDelimiter,
     OutputGroup},
    {"--quotes", "", "enclose every line's fields in double quotes",
     setOption<&SessionState::quotes, true>, OutputGroup},
    {"--titles", "", "a title line after the header", setOption<&SessionState::titles, true>,
     OutputGroup},
    {"--no-header", "", "no header block", setOption<&SessionState::headers, false>, OutputGroup},
    {"--stats", "",
     "scan into the list first, then save the whole list with its\n"
     "statistics block",
     setSwitch<&ScanInvocation::wholeList>, OutputGroup},
    {"--csv", "", "the .CSV preset: COMMA, quotes, titles, no header, no statistics", setCsv,
     OutputGroup},
    {"--fields", "LIST",
     "any of scan,attr,volume,path,size,date (default\n"
     "attr,volume,path,size,date); the file name is always written",
     setFields, OutputGroup},
    {"--no-glue", "", "path and file name as two fields", setOption<&SessionState::gluePath, false>,
     OutputGroup},
};

}  // namespace

// `run` and `dirs` are captured by reference in the option callbacks, so both must outlive parsing
// of `app`.
CLI::App* addScanCommand(CLI::App& app, ScanInvocation& run, std::vector<std::string>& dirs) {
    CLI::App* scan =
        app.add_subcommand("scan", "lists the entries under each DIR that match the criteria");
    // Nobody answers the item-limit question in a shell: without --limit every hit is listed.
    run.state.itemLimit = NoItemLimit;

    for (const ScanOption& option : scanOptions) {
        const Apply apply = option.apply;
        // An empty valueName registers a switch; each lambda copies the function pointer and
        // refers to `run`, so options apply directly into the invocation.
        CLI::Option* added =
            *option.valueName == '\0'
                ? addSwitch(*scan, option.names, option.description,
                            [&run, apply] { apply(run, {}); })
                : addValueOption(*scan, option.names, option.valueName, option.description,
                                 [&run, apply](const std::string& v) { return apply(run, v); });
        added->group(option.group);
    }
    // CLI11 refuses --stats without --out, since saving the whole list with statistics needs an
    // output file.
    scan->get_option("--stats")->needs("--out");
    // DIR is not required by CLI11 itself; the callback below requires it only when no include
    // list was given.
    addPaths(*scan, "DIR", "where the scan starts", dirs)->required(false);
    scan->parse_complete_callback([&run, &dirs] {
        if (dirs.empty() && !run.includeListGiven) {
            // A RequiredError reports the missing DIR the same way CLI11 reports other missing
            // arguments.
            throw CLI::RequiredError("DIR");
        }
    });
    scan->footer(
        "Scans each DIR and its sub-directories and writes the matching item lines to standard\n"
        "output, one per line, exact bytes. The closing counters line (Items_Found= ... Time=)\n"
        "goes to standard error. \"This PC\" as DIR scans every mounted volume; several DIRs are\n"
        "scanned in the order given; after \"--\" every argument is a DIR. With --include-list\n"
        "no DIR is needed.\n"
        "\n"
        "Exit status: 0 after a scan, whatever it found; 2 for bad arguments, an invalid mask or\n"
        "expression, or an output file that exists; 1 when the lines cannot be written (the file\n"
        "is left as it was, and the hits it does not hold go to standard output).");
    return scan;
}

// `dirs` is taken by value because its strings are moved into the include list below.
void finishScan(ScanInvocation& run, std::vector<std::string> dirs, const std::string& workingDir) {
    // Entries from --skip lines and from list files are all resolved here, after the working
    // directory is known.
    for (std::vector<CheckedLine>* list : {&run.state.skipList, &run.state.includeList}) {
        for (CheckedLine& line : *list) {
            line.text = absolutePath(line.text, workingDir);
        }
    }
    if (!run.outFile.empty()) {
        run.outFile = absolutePath(run.outFile, workingDir);
        // saveName mirrors the absolute output path, so the output file is written to the same
        // path that the existence check tests.
        run.state.saveName = run.outFile;
    }
    for (std::string& dir : dirs) {
        // ThisPC stands for every mounted volume, not a path, so it is left as written.
        if (dir != ThisPC) {
            dir = absolutePath(dir, workingDir);
        }
    }
    // Only exactly one DIR takes the tree branch. With no DIR (an include list alone) the else
    // branch inserts nothing, and the list file is scanned as it stands.
    if (dirs.size() == 1) {
        // One directory and an include list: the tree's folder first, then the list, as
        // "Include List when scanning Tree" has it.
        run.state.leftTab = LeftTab::Tree;
        run.state.selectedDir = dirs.front();
        // The include list is scanned after the folder only when one was given.
        run.state.scanIncList = run.includeListGiven;
    } else {
        // Several start directories are scanned as the include list is: in the order given,
        // ahead of the lines of an include list file.
        run.state.leftTab = LeftTab::List;
        std::vector<CheckedLine> starts;
        for (std::string& dir : dirs) {
            starts.push_back({std::move(dir), true});
        }
        // Start directories go ahead of the file's lines: DIRs a and b with a list file holding x
        // give the order a, b, x.
        run.state.includeList.insert(run.state.includeList.begin(), starts.begin(), starts.end());
    }
}

}  // namespace kestrix::cli
