/*
 * Moves settings between the live program state and the dialog's ConfigValues. readConfigValues
 * copies session state, scan criteria, window settings and confirmation options into a fresh
 * ConfigValues. resetConfigValues overwrites one with defaults, and applyCsvSettings rewrites the
 * output fields when CSV is toggled. Number fields travel as text, so the dialog holds exactly
 * what was typed until activateSettings checks it. The output separator travels either as a known
 * Delimiter or as free text. Nothing here touches the live state.
 */
#include "core/config/ConfigValues.h"

#include "core/config/Startup.h"

namespace kestrix {

namespace {

// Replaces the extension of the name part of `path` (or adds one).
std::string withExtension(const std::string& path, const std::string& extension) {
    // Only '/' separates folders, so a dot in a folder name is ignored: "a.b/c" with ".csv"
    // becomes "a.b/c.csv", and "x/r.txt" becomes "x/r.csv".
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // dot > nameStart excludes a dot that opens the name, so ".profile" gets the extension added
    // rather than replaced.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

void setDelimiter(ConfigValues& values, Delimiter delimiter) {
    // The caption is set together with the delimiter so the dialog's text matches the chosen
    // separator.
    values.delimiter = delimiter;
    values.delimiterText = delimiterCaption(delimiter);
}

}  // namespace

std::string delimiterCaption(Delimiter delimiter) {
    switch (delimiter) {
        case Delimiter::Tab:
            return "TAB";
        case Delimiter::Comma:
            return "COMMA";
        case Delimiter::Semicolon:
            return "Semicolon";
        case Delimiter::Version03:
            return "Version-0.3";
    }
    // Reached only by a value outside the four enumerators, which gets no caption.
    return {};
}

std::string delimiterSeparator(Delimiter delimiter) {
    switch (delimiter) {
        case Delimiter::Tab:
            return "\t";
        case Delimiter::Comma:
            return ",";
        case Delimiter::Semicolon:
            return ";";
        case Delimiter::Version03:
            // Version03 separates fields with two spaces.
            return "  ";
    }
    return {};
}

// Reverses delimiterSeparator by trying each delimiter in turn: "," gives Comma, while "|" matches
// none.
std::optional<Delimiter> delimiterFor(const std::string& separator) {
    for (const Delimiter d :
         {Delimiter::Tab, Delimiter::Comma, Delimiter::Semicolon, Delimiter::Version03}) {
        if (delimiterSeparator(d) == separator)
            return d;
    }
    return std::nullopt;
}

ConfigValues readConfigValues(ConfigTargets& targets) {
    const SessionState& s = targets.state;
    const ScanCriteria& c = targets.criteria;
    ConfigValues v;
    v.scanArgument = c.scanArgument;
    v.scanHistory = s.scanHistory;
    v.combine = c.combine;
    v.comboComp = s.comboComp;
    v.comboSort = s.comboSort;
    v.appendResults = c.appendResults;
    v.scanSubDirectories = c.scanSubDirectories;
    v.ignoreCase = c.ignoreCase;
    v.includeDirectories = c.includeDirectories;
    v.includeFilenames = c.includeFilenames;
    v.regularExpression = c.regularExpression;
    v.attrAny = c.attrAny;
    v.attrNormal = c.attrNormal;
    v.attrSystem = c.attrSystem;
    v.attrHidden = c.attrHidden;
    v.attrReadOnly = c.attrReadOnly;
    v.attrArchive = c.attrArchive;
    v.matchPath = c.matchPath;
    v.matchName = c.matchName;
    v.matchExtension = c.matchExtension;
    v.sizeMinUnit = c.sizeMin.unit;
    v.sizeMaxUnit = c.sizeMax.unit;

    v.autoScan = s.autoScan;
    v.resetScanString = s.resetScanString;
    v.retrieveVolumename = s.retrieveVolumename;
    v.scanIncList = s.scanIncList;
    v.custOpt = s.custOpt;

    // sortOutput is held as a character code. Only a code that layoutFromChar knows sets the
    // dialog's order; otherwise sortOutput stays unset and applying leaves the order alone.
    Layout layout = Layout::SortPath;
    if (layoutFromChar(static_cast<char>(s.sortOutput), layout))
        v.sortOutput = layout;
    v.listAttr = s.listAttr;
    v.listVolume = s.listVolume;
    v.listPath = s.listPath;
    v.listSize = s.listSize;
    v.listDate = s.listDate;
    v.listScan = s.listScan;
    v.headers = s.headers;
    v.statistics = s.statistics;
    v.saveCSV = s.saveCSV;
    v.quotes = s.quotes;
    v.titles = s.titles;
    v.gluePath = s.gluePath;
    // A separator matching a known delimiter shows as its caption ("\t" as TAB); any other shows
    // as the text itself.
    v.delimiter = delimiterFor(s.outputSep);
    v.delimiterText = v.delimiter ? delimiterCaption(*v.delimiter) : s.outputSep;
    v.saveName = s.saveName;
    v.outFilePrompt = s.outFilePrompt;
    v.outFileAppend = s.outFileAppend;
    v.outFileReplace = s.outFileReplace;
    v.printReport = s.printReport;
    v.printList = s.printList;
    v.header2 = s.header2;

    v.confirm = targets.confirm;
    v.showProgress = s.showProgress;
    v.showHints = s.showHints;
    v.showRename = s.showRename;
    v.showPreview = s.showPreview;
    v.renameMode = targets.window.comboRename;
    v.skipIntro = targets.window.skipIntro;
    v.saveDir = s.saveDir;
    v.saveWin = s.saveWin;
    v.saveIncList = s.saveIncList;
    v.saveExcList = s.saveExcList;
    v.saveFileList = s.saveFileList;
    v.logSave = s.logSave;
    v.rememberRename = s.rememberRename;
    v.saveFav = s.saveFav;
    v.saveAddr = s.saveAddr;
    v.saveHist = s.saveHist;
    v.favouritesSize = s.favouritesSize;
    v.addressSize = s.addressSize;
    v.historySize = s.historySize;

    v.showSystem = targets.window.showSystem;
    v.showHidden = targets.window.showHidden;
    v.suppressPopUpMsg = s.suppressPopUpMsg;
    v.sysTray = s.sysTray;
    v.utf8 = s.utf8;
    v.calcDirSize = s.calcDirSize;
    // The numbers become text for the edit fields; checkValues parses them back with their ranges.
    v.itemLimit = std::to_string(s.itemLimit);
    v.stopIntvl = std::to_string(s.stopIntvl);
    v.startupDir = s.startupDir;
    v.targetDir = s.targetDir;
    v.openWithDir = s.openWithDir;
    return v;
}

void resetConfigValues(ConfigValues& v, const SessionState& state, ActivityLog& log) {
    log.addLog("Restore default configuration");
    // Each flag listed here defaults to on.
    for (bool* on :
         {&v.listPath,    &v.listSize,       &v.listDate,     &v.listAttr,    &v.listVolume,
          &v.matchName,   &v.matchExtension, &v.showProgress, &v.showPreview, &v.scanSubDirectories,
          &v.attrAny,     &v.attrNormal,     &v.attrSystem,   &v.attrHidden,  &v.attrReadOnly,
          &v.attrArchive, &v.comboComp,      &v.saveWin,      &v.saveExcList, &v.saveFileList,
          &v.utf8,        &v.showSystem,     &v.showHidden,   &v.saveFav,     &v.comboSort,
          &v.saveIncList, &v.saveAddr,       &v.gluePath,     &v.ignoreCase,  &v.retrieveVolumename,
          &v.headers,     &v.statistics})
        *on = true;
    v.confirm = ConfirmOptions{};  // every confirmation on
    // Each flag listed here defaults to off.
    for (bool* off :
         {&v.matchPath, &v.listScan, &v.showHints, &v.showRename, &v.sysTray, &v.autoScan,
          &v.resetScanString, &v.regularExpression, &v.includeDirectories, &v.saveHist, &v.logSave,
          &v.rememberRename, &v.calcDirSize, &v.suppressPopUpMsg, &v.appendResults, &v.skipIntro,
          &v.scanIncList, &v.quotes, &v.titles})
        *off = false;
    v.printReport = true;
    v.printList = false;
    v.combine = Combine::Or;
    // Scanning straight to a file defaults to unsorted; otherwise the default is sorted by path.
    v.sortOutput = state.scanToFile ? Layout::Unsorted : Layout::SortPath;
    v.outFilePrompt = true;
    v.outFileAppend = false;
    v.outFileReplace = false;
    v.itemLimit = "50000";
    v.stopIntvl = "100";
    v.header2 = "- ";
    // The save name and the open-with and target folders keep the session's values instead of
    // fixed defaults, while the startup folder resets to the computer level.
    v.saveName = state.saveName;
    v.openWithDir = state.openWithDir;
    v.targetDir = state.targetDir;
    v.startupDir = std::string(ThisPC);
    v.scanArgument = "*.*";
    v.scanHistory = BuiltInScanArguments;
    // All three list sizes default to 17, and stored lists are cut to these sizes when applied.
    v.favouritesSize = v.addressSize = v.historySize = 17;
    setDelimiter(v, Delimiter::Tab);
}

void applyCsvSettings(ConfigValues& values, bool checked) {
    values.saveCSV = checked;
    // An empty save name stays empty. "report.txt" becomes "report.csv" when CSV is checked, and
    // back to ".txt" when it is unchecked.
    if (!values.saveName.empty())
        values.saveName = withExtension(values.saveName, checked ? ".csv" : ".txt");
    // Checking CSV sets comma, quotes and titles and turns off headers, statistics and the scan
    // line. Unchecking restores only the tab, leaving the other fields as CSV set them.
    if (checked) {
        setDelimiter(values, Delimiter::Comma);
        values.quotes = values.titles = true;
        values.headers = values.statistics = values.listScan = false;
    } else {
        setDelimiter(values, Delimiter::Tab);
    }
}

}  // namespace kestrix
