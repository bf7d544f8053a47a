#include "app/cli/CommandLine.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/base/AbsolutePath.h"
#include "core/base/DateTime.h"
#include "core/base/Text.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/OutputFile.h"

namespace kestrix::cli {

namespace {

// Hits before the item-limit question when no --limit is given: more than any tree holds, and
// small enough that adding the lines already listed cannot overflow.
constexpr std::int64_t NoItemLimit = std::int64_t{1} << 62;

// An empty text means the value was accepted; anything else is the reason it was not.
using Problem = std::string;
using Apply = Problem (*)(Invocation&, std::string_view value);

struct Option {
    std::string_view longName;  // without the leading "--"
    char shortName;             // 0 when there is none
    bool takesValue;
    Apply apply;
};

template <typename Int>
bool parseWhole(std::string_view text, Int& value) {
    if (!isDecimalDigits(text)) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a,b,c" at commas; an empty text gives no items.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
        if (text.empty()) {
            items.emplace_back();  // "name," names an empty item, which is refused below
        }
    }
    return items;
}

// SIZE: a whole number of up to nine digits (what the window's number field holds), then an
// optional unit letter; kilobytes when there is none.
Problem parseSize(std::string_view text, SizeBound& bound) {
    static constexpr std::string_view unitLetters = "BKMG";  // in SizeUnit order
    SizeUnit unit = SizeUnit::KBytes;
    std::string_view number = text;
    if (!text.empty()) {
        if (std::size_t u = unitLetters.find(asciiUpper(text.back())); u != unitLetters.npos) {
            unit = static_cast<SizeUnit>(u);
            number.remove_suffix(1);
        }
    }
    if (!isDecimalDigits(number) || number.size() > 9) {
        return "a size is a whole number of up to 9 digits with an optional unit B, K, M or G";
    }
    bound = SizeBound{true, std::string(number), unit};
    return {};
}

// DATE: yyyy-mm-dd, a real calendar day.
Problem parseDate(std::string_view text, DateBound& bound) {
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !parseWhole(text.substr(0, 4), year) || !parseWhole(text.substr(5, 2), month) ||
        !parseWhole(text.substr(8, 2), day)) {
        return "a date is written yyyy-mm-dd";
    }
    static constexpr std::array<int, 12> daysIn{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > daysIn[month - 1] ||
        (month == 2 && day == 29 && !leap)) {
        return "no such date";
    }
    bound = DateBound{true, civilDayNumber(year, month, day)};
    return {};
}

// TIME: hh:mm, hh:mm:ss or hh:mm:ss.zzz (the hour may have one digit).
Problem parseTime(std::string_view text, TimeBound& bound) {
    static constexpr const char* format = "a time is written hh:mm, hh:mm:ss or hh:mm:ss.zzz";
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2) {
        return format;
    }
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    std::string_view rest = text.substr(colon + 1);
    if (!parseWhole(text.substr(0, colon), hour) || rest.size() < 2 ||
        !parseWhole(rest.substr(0, 2), minute)) {
        return format;
    }
    rest.remove_prefix(2);
    if (!rest.empty()) {
        if (rest.size() < 3 || rest[0] != ':' || !parseWhole(rest.substr(1, 2), second)) {
            return format;
        }
        rest.remove_prefix(3);
        if (!rest.empty() &&
            (rest.size() != 4 || rest[0] != '.' || !parseWhole(rest.substr(1), millisecond))) {
            return format;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) {
        return "no such time of day";
    }
    bound = TimeBound{true, ((hour * 60 + minute) * 60 + second) * 1000 + millisecond};
    return {};
}

Problem setMatch(Invocation& in, std::string_view text) {
    ScanCriteria& c = in.criteria;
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

Problem setAttributes(Invocation& in, std::string_view text) {
    ScanCriteria& c = in.criteria;
    if (text == "any") {
        c.attrAny = c.attrNormal = c.attrArchive = c.attrSystem = c.attrHidden = c.attrReadOnly =
            true;
        return {};
    }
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

Problem setLayout(Invocation& in, std::string_view text) {
    if (text.size() != 1 || !layoutFromChar(text[0], in.state.sortOutput)) {
        return "--layout takes one of P, -, F, S, D";
    }
    return {};
}

Problem setLimit(Invocation& in, std::string_view text) {
    std::int64_t limit = 0;
    if (!parseWhole(text, limit) || limit < 1) {
        return "--limit takes a whole number of at least 1";
    }
    in.state.itemLimit = limit;
    return {};
}

template <bool ScanCriteria::*Field, bool Value>
Problem setCriterion(Invocation& in, std::string_view) {
    in.criteria.*Field = Value;
    return {};
}

template <bool SessionState::*Field, bool Value>
Problem setOption(Invocation& in, std::string_view) {
    in.state.*Field = Value;
    return {};
}

template <bool Invocation::*Field>
Problem setSwitch(Invocation& in, std::string_view) {
    in.*Field = true;
    return {};
}

template <Combine How>
Problem setCombine(Invocation& in, std::string_view) {
    in.criteria.combine = How;
    return {};
}

template <SizeBound ScanCriteria::*Field>
Problem setSize(Invocation& in, std::string_view v) {
    return parseSize(v, in.criteria.*Field);
}

template <DateBound ScanCriteria::*Field>
Problem setDate(Invocation& in, std::string_view v) {
    return parseDate(v, in.criteria.*Field);
}

template <TimeBound ScanCriteria::*Field>
Problem setTime(Invocation& in, std::string_view v) {
    return parseTime(v, in.criteria.*Field);
}

Problem setMask(Invocation& in, std::string_view v) {
    in.criteria.scanArgument = std::string(v);
    return {};
}

Problem addSkipLine(Invocation& in, std::string_view v) {
    if (v.empty()) {
        return "a skip line names a directory";
    }
    // Made absolute once parsing is done and the working directory is known.
    in.state.skipList.push_back({std::string(v), true});
    return {};
}

Problem setOutFile(Invocation& in, std::string_view v) {
    if (v.empty()) {
        return "--out names a file";
    }
    in.outFile = std::string(v);
    return {};
}

Problem setDelimiter(Invocation& in, std::string_view v) {
    if (v.empty()) {
        return "--delimiter takes TAB, COMMA, Semicolon, Version-0.3 or a text";
    }
    in.state.outputSep = std::string(v);
    for (const DelimiterChoice& choice : DelimiterChoices) {
        if (v == choice.caption) {
            in.state.outputSep = choice.separator;
        }
    }
    return {};
}

// The ".CSV settings" preset of the "Save as..." dialog.
Problem setCsv(Invocation& in, std::string_view) {
    SessionState& s = in.state;
    s.saveCSV = true;
    s.outputSep = ",";
    s.quotes = s.titles = true;
    s.headers = s.statistics = s.listScan = false;
    return {};
}

Problem setFields(Invocation& in, std::string_view text) {
    SessionState& s = in.state;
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
Problem setFileMode(Invocation& in, std::string_view) {
    in.state.outFilePrompt = in.state.outFileAppend = in.state.outFileReplace = false;
    in.state.*Mode = true;
    return {};
}

// Every option of `kestrix-cli scan`, in the order --help lists them.
constexpr Option options[] = {
    {"mask", 'm', true, setMask},
    {"or", 0, false, setCombine<Combine::Or>},
    {"and", 0, false, setCombine<Combine::And>},
    {"not", 0, false, setCombine<Combine::Not>},
    {"case", 0, false, setCriterion<&ScanCriteria::ignoreCase, false>},
    {"regex", 0, false, setCriterion<&ScanCriteria::regularExpression, true>},
    {"dirs", 0, false, setCriterion<&ScanCriteria::includeDirectories, true>},
    {"no-files", 0, false, setCriterion<&ScanCriteria::includeFilenames, false>},
    {"no-recurse", 0, false, setCriterion<&ScanCriteria::scanSubDirectories, false>},
    {"dir-all", 0, false, setSwitch<&Invocation::dirAll>},
    {"match", 0, true, setMatch},
    {"attr", 0, true, setAttributes},
    {"min", 0, true, setSize<&ScanCriteria::sizeMin>},
    {"max", 0, true, setSize<&ScanCriteria::sizeMax>},
    {"modified-from", 0, true, setDate<&ScanCriteria::modifiedDateFrom>},
    {"modified-to", 0, true, setDate<&ScanCriteria::modifiedDateTo>},
    {"created-from", 0, true, setDate<&ScanCriteria::createdDateFrom>},
    {"created-to", 0, true, setDate<&ScanCriteria::createdDateTo>},
    {"modified-time-from", 0, true, setTime<&ScanCriteria::modifiedTimeFrom>},
    {"modified-time-to", 0, true, setTime<&ScanCriteria::modifiedTimeTo>},
    {"created-time-from", 0, true, setTime<&ScanCriteria::createdTimeFrom>},
    {"created-time-to", 0, true, setTime<&ScanCriteria::createdTimeTo>},
    {"layout", 0, true, setLayout},
    {"no-volume", 0, false, setOption<&SessionState::retrieveVolumename, false>},
    {"dir-size", 0, false, setOption<&SessionState::calcDirSize, true>},
    {"skip", 0, true, addSkipLine},
    {"limit", 0, true, setLimit},
    {"out", 0, true, setOutFile},
    {"delimiter", 0, true, setDelimiter},
    {"quotes", 0, false, setOption<&SessionState::quotes, true>},
    {"titles", 0, false, setOption<&SessionState::titles, true>},
    {"no-header", 0, false, setOption<&SessionState::headers, false>},
    {"stats", 0, false, setSwitch<&Invocation::wholeList>},
    {"csv", 0, false, setCsv},
    {"fields", 0, true, setFields},
    {"no-glue", 0, false, setOption<&SessionState::gluePath, false>},
    {"append", 0, false, setFileMode<&SessionState::outFileAppend>},
    {"replace", 0, false, setFileMode<&SessionState::outFileReplace>},
    {"verbose", 'v', false, setSwitch<&Invocation::verbose>},
    {"help", 'h', false, setSwitch<&Invocation::help>},
};

const Option* findLong(std::string_view name) {
    for (const Option& option : options) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

const Option* findShort(char name) {
    for (const Option& option : options) {
        if (option.shortName != 0 && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> parseArguments(const std::vector<std::string>& args,
                                          const std::string& workingDir, Invocation& out) {
    std::vector<std::string> dirs;
    bool sawCommand = false;
    bool optionsEnded = false;
    // Nobody answers the item-limit question in a shell: without --limit every hit is listed.
    out.state.itemLimit = NoItemLimit;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (!sawCommand && !out.help) {
                if (arg != "scan") {
                    return "unknown command '" + arg + "' (the command is scan)";
                }
                sawCommand = true;
            } else {
                dirs.push_back(arg);
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        const Option* option = nullptr;
        std::optional<std::string_view> value;
        std::string shown;  // the option as the user wrote it, for messages
        if (arg[1] == '-') {
            std::string_view name = std::string_view(arg).substr(2);
            std::size_t equals = name.find('=');
            if (equals != std::string_view::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            option = findLong(name);
            shown = "--" + std::string(name);
        } else {
            option = findShort(arg[1]);
            shown = arg.substr(0, 2);
            if (arg.size() > 2) {
                value = std::string_view(arg).substr(2);  // "-mTEXT"
            }
        }
        if (option == nullptr) {
            return "unknown option '" + shown + "'";
        }
        if (option->takesValue && !value) {
            if (i + 1 == args.size()) {
                return "option '" + shown + "' needs a value";
            }
            value = args[++i];
        } else if (!option->takesValue && value) {
            return "option '" + shown + "' takes no value";
        }
        if (Problem problem = option->apply(out, value.value_or("")); !problem.empty()) {
            return shown + " '" + std::string(value.value_or("")) + "': " + problem;
        }
    }

    if (out.help) {
        return std::nullopt;
    }
    if (!sawCommand) {
        return "no command given (the command is scan)";
    }
    if (dirs.empty()) {
        return "no directory given";
    }

    for (CheckedLine& line : out.state.skipList) {
        line.text = absolutePath(line.text, workingDir);
    }
    if (!out.outFile.empty()) {
        out.outFile = absolutePath(out.outFile, workingDir);
        out.state.saveName = out.outFile;
    } else if (out.wholeList) {
        return "--stats needs --out FILE";
    }
    for (std::string& dir : dirs) {
        if (dir.empty()) {
            return "an empty directory name";
        }
        if (dir != ThisPC) {
            dir = absolutePath(dir, workingDir);
        }
    }
    if (dirs.size() == 1) {
        out.state.leftTab = LeftTab::Tree;
        out.state.selectedDir = dirs.front();
    } else {
        // Several start directories are scanned as the include list is: in the order given.
        out.state.leftTab = LeftTab::List;
        for (std::string& dir : dirs) {
            out.state.includeList.push_back({std::move(dir), true});
        }
    }
    return std::nullopt;
}

const char* usageText() {
    return R"(Usage: kestrix-cli scan [options] DIR...

Scans each DIR and its sub-directories and writes the matching item lines to standard output,
one per line, exact bytes. The closing counters line (Items_Found= ... Time=) goes to standard
error. "This PC" as DIR scans every mounted volume; several DIRs are scanned in the order given.

Options:
  -m, --mask TEXT        scan argument (default "*.*")
  --or | --and | --not   combine the masks (default --or)
  --case                 match case (default: ignore case)
  --regex                the argument is a regular expression
  --dirs                 include directory entries
  --no-files             leave file entries out
  --no-recurse           do not enter sub-directories
  --dir-all              the "Dir *.*" listing: every entry of the top folder, no mask
  --match LIST           any of path,name,ext (default name,ext)
  --attr LIST            any (default), or any of normal,archive,system,hidden,readonly
  --min SIZE, --max SIZE SIZE = whole number with unit B, K, M or G (K when none)
  --modified-from DATE, --modified-to DATE, --created-from DATE, --created-to DATE
                         (yyyy-mm-dd)
  --modified-time-from T, --modified-time-to T, --created-time-from T, --created-time-to T
                         (hh:mm or hh:mm:ss or hh:mm:ss.zzz)
  --layout P|-|F|S|D     line layout and order (default P)
  --no-volume            leave the volume field empty
  --dir-size             directories carry KB totals
  --skip DIR             a checked skip-list line (repeatable); it bypasses every directory
                         whose path, with a trailing '/', begins with this text
  --limit N              stop after N hits (answers No to the item-limit question)

Output file (instead of standard output; every hit is written as it is found):
  --out FILE             write the output file, a regular file only; an existing FILE is
                         refused unless --append or --replace is given; when a write
                         fails (a full disk), FILE is left as it was
  --append, --replace    add to an existing FILE, or write it anew
  --delimiter D          TAB (default), COMMA, Semicolon, Version-0.3 or any text
  --quotes               enclose every line's fields in double quotes
  --titles               a title line after the header
  --no-header            no header block
  --stats                scan into the list first, then save the whole list with its
                         statistics block
  --csv                  the .CSV preset: COMMA, quotes, titles, no header, no statistics
  --fields LIST          any of scan,attr,volume,path,size,date (default
                         attr,volume,path,size,date); the file name is always written
  --no-glue              path and file name as two fields
  -v, --verbose          status and log lines on standard error
  -h, --help             show this help
  --                     end of options: every later argument is a DIR

Exit status: 0 after a scan, whatever it found; 2 for bad arguments, an invalid mask or
expression, or an output file that exists; 1 when the lines cannot be written (the file is
left as it was, and the hits it does not hold go to standard output).
)";
}

}  // namespace kestrix::cli
