/*
 * Checks the configuration dialog's values, applies them to the live settings and saves them to
 * the settings file. activateSettings first fills in empty folder fields. It then runs every
 * check, each warning on its own. Only when all pass does it copy the values into the session
 * state, scan criteria, window settings and confirmation options. The two number fields are parsed
 * once to check and again to apply, so applyValues depends on checkValues having accepted them.
 * saveConfiguration refuses a disabled or missing file before handing the write to saveSettings.
 */
#include "core/config/ActivateSettings.h"

#include <algorithm>
#include <charconv>

#include "core/config/Folders.h"
#include "core/config/SaveSettings.h"

namespace kestrix {

namespace {

// A whole number from `min` to `max`, blanks around it allowed.
std::optional<long long> wholeNumber(const std::string& text, long long min, long long max) {
    // Only spaces count as blanks; text that is all spaces has no number.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = text.find_last_not_of(' ');
    long long number = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars must use up the whole trimmed span, so " 1 2 " fails at the inner space, and a
    // leading '+' is not read as a sign.
    const auto [stop, error] = std::from_chars(begin, end, number);
    // Text too big for long long gives result_out_of_range and so nullopt, as does -5 against a
    // minimum of 1; " 7 " gives 7.
    if (error != std::errc{} || stop != end || number < min || number > max)
        return std::nullopt;
    return number;
}

void completeFolderFields(ConfigValues& values, const std::string& currentDir) {
    // An empty startup folder becomes ThisPC, the computer level. An empty target becomes the
    // folder form of currentDir.
    if (values.startupDir.empty())
        values.startupDir = std::string(ThisPC);
    if (values.targetDir.empty())
        values.targetDir = folderPath(currentDir);
}

// Every check runs and tells its own failure; true when all passed.
bool checkValues(const ConfigValues& values, FileSystem& fs, UserInterface& ui) {
    bool valid = true;
    // fail does not return, so every later check still runs and each failing field gets its own
    // warning.
    auto fail = [&](const std::string& message) {
        ui.showMessage(MessageKind::Warning, message);
        valid = false;
    };
    // ThisPC is not a directory on disk, so it is spared the existence check.
    if (values.startupDir != ThisPC && !isExistingDirectory(fs, values.startupDir))
        fail("Startup folder not found: " + values.startupDir);
    if (!isExistingDirectory(fs, values.targetDir))
        fail("Target folder not found: " + values.targetDir);
    if (!isExistingDirectory(fs, values.openWithDir))
        fail("Open with... directory not found: " + values.openWithDir);
    if (!wholeNumber(values.itemLimit, 1, MaxItemLimit))
        fail("Item Limit must be a whole number from 1 to " + std::to_string(MaxItemLimit) + ": " +
             values.itemLimit);
    if (!wholeNumber(values.stopIntvl, 1, MaxStopIntvl))
        fail("Stop Intvl. must be a whole number from 1 to " + std::to_string(MaxStopIntvl) + ": " +
             values.stopIntvl);
    return valid;
}

// A new order empties a non-empty item list, so the user is asked first.
void applySortOrder(const ConfigValues& values, ConfigTargets& targets, UserInterface& ui) {
    // A dialog without a chosen order leaves the session's order untouched.
    if (!values.sortOutput)
        return;
    SessionState& state = targets.state;
    const Layout wanted = *values.sortOutput;
    // An empty list has nothing to lose, so the new order is taken without asking.
    if (targets.items.empty()) {
        state.sortOutput = wanted;
        return;
    }
    // Asking only when the order really changes avoids a needless question. A No keeps the old
    // order while all other values are still applied.
    if (wanted != state.sortOutput &&
        ui.ask(MessageKind::Warning,
               "Changing sorting order will clear current itemlist.\r\nOkay to change?",
               Buttons::YesNo) == Answer::Yes)
        state.sortOutput = wanted;
}

void applyValues(ConfigValues& v, ConfigTargets& targets, UserInterface& ui) {
    SessionState& s = targets.state;
    ScanCriteria& c = targets.criteria;
    c.attrAny = v.attrAny;
    c.attrNormal = v.attrNormal;
    c.attrSystem = v.attrSystem;
    c.attrHidden = v.attrHidden;
    c.attrReadOnly = v.attrReadOnly;
    c.attrArchive = v.attrArchive;
    c.matchPath = v.matchPath;
    c.matchName = v.matchName;
    c.matchExtension = v.matchExtension;
    c.includeDirectories = v.includeDirectories;
    c.includeFilenames = v.includeFilenames;
    c.appendResults = v.appendResults;
    s.gluePath = v.gluePath;
    s.comboComp = v.comboComp;
    s.comboSort = v.comboSort;
    s.printReport = v.printReport;
    s.printList = v.printList;
    c.combine = v.combine;
    c.sizeMin.unit = v.sizeMinUnit;
    c.sizeMax.unit = v.sizeMaxUnit;
    targets.window.comboRename = v.renameMode;
    s.listPath = v.listPath;
    s.listSize = v.listSize;
    s.listDate = v.listDate;
    s.outFileAppend = v.outFileAppend;
    s.outFileReplace = v.outFileReplace;
    s.outFilePrompt = v.outFilePrompt;
    s.autoScan = v.autoScan;
    s.resetScanString = v.resetScanString;
    targets.confirm = v.confirm;
    s.saveWin = v.saveWin;
    s.saveDir = v.saveDir;
    s.saveHist = v.saveHist;
    s.saveFav = v.saveFav;
    s.saveIncList = v.saveIncList;
    s.saveAddr = v.saveAddr;
    s.saveExcList = v.saveExcList;
    s.saveFileList = v.saveFileList;
    s.logSave = v.logSave;
    s.rememberRename = v.rememberRename;
    s.utf8 = v.utf8;
    targets.window.showSystem = v.showSystem;
    targets.window.showHidden = v.showHidden;
    s.calcDirSize = v.calcDirSize;
    s.suppressPopUpMsg = v.suppressPopUpMsg;
    c.scanSubDirectories = v.scanSubDirectories;
    c.regularExpression = v.regularExpression;
    c.ignoreCase = v.ignoreCase;
    s.listAttr = v.listAttr;
    s.listVolume = v.listVolume;
    s.listScan = v.listScan;
    s.showProgress = v.showProgress;
    s.showHints = v.showHints;
    s.showRename = v.showRename;
    s.sysTray = v.sysTray;
    s.showPreview = v.showPreview;
    s.retrieveVolumename = v.retrieveVolumename;
    s.scanIncList = v.scanIncList;
    targets.window.skipIntro = v.skipIntro;
    s.openWithDir = folderPath(v.openWithDir);
    s.targetDir = folderPath(v.targetDir);
    s.startupDir = v.startupDir == ThisPC ? v.startupDir : folderPath(v.startupDir);
    // The optional is dereferenced unchecked. activateSettings calls this only after checkValues
    // accepted both number fields.
    s.itemLimit = *wholeNumber(v.itemLimit, 1, MaxItemLimit);
    // MaxStopIntvl is 1000000, so the checked value fits in an int.
    s.stopIntvl = static_cast<int>(*wholeNumber(v.stopIntvl, 1, MaxStopIntvl));
    s.header2 = v.header2;
    s.saveName = v.saveName;
    // Sizes are clamped to 0..MaxEntriesField, so a negative size becomes 0.
    s.addressSize = std::clamp(v.addressSize, 0, MaxEntriesField);
    s.historySize = std::clamp(v.historySize, 0, MaxEntriesField);
    // The history is cut in the dialog's values too, so 20 entries with size 17 keep their first
    // 17 in both places.
    if (v.scanHistory.size() > static_cast<std::size_t>(s.historySize))
        v.scanHistory.resize(static_cast<std::size_t>(s.historySize));
    s.scanHistory = v.scanHistory;
    c.scanArgument = v.scanArgument;
    s.favouritesSize = std::clamp(v.favouritesSize, 0, MaxEntriesField);
    // The live bookmarks are cut in place to the clamped favourites size, dropping the oldest from
    // the end.
    std::vector<std::string>& bookmarks = targets.histories.bookmarks;
    if (bookmarks.size() > static_cast<std::size_t>(s.favouritesSize))
        bookmarks.resize(static_cast<std::size_t>(s.favouritesSize));
    // The sort order is settled midway, after the fields above are already in the targets. A
    // refusal here therefore changes only the order.
    applySortOrder(v, targets, ui);
    s.quotes = v.quotes;
    s.titles = v.titles;
    s.headers = v.headers;
    s.statistics = v.statistics;
    s.saveCSV = v.saveCSV;
    // A known delimiter maps to its separator; otherwise the text typed in the dialog is the
    // separator itself.
    s.outputSep = v.delimiter ? delimiterSeparator(*v.delimiter) : v.delimiterText;
    s.custOpt = v.custOpt;
}

}  // namespace

bool activateSettings(ConfigValues& values, ConfigTargets& targets, ConfigContext& context,
                      const std::string& currentDir) {
    // Folder fields are completed before the checks, so empty fields are checked as ThisPC and
    // currentDir.
    completeFolderFields(values, currentDir);
    // On failure `values` keeps the completed folder fields, but nothing reaches the targets.
    if (!checkValues(values, context.fs, context.ui))
        return false;
    applyValues(values, targets, context.ui);
    return true;
}

SaveOutcome saveConfiguration(ConfigTargets& targets, ConfigContext& context) {
    const SessionState& state = targets.state;
    // The disabled file is tested before existence, so "-i" never reports a missing file.
    if (state.skipIni) {
        context.ui.showMessage(MessageKind::Information, "Cannot store preferences, .ini disabled");
        return SaveOutcome::Disabled;
    }
    if (!context.fs.exists(state.iniName)) {
        context.ui.showMessage(MessageKind::Information, state.iniName + " - not found");
        return SaveOutcome::Missing;
    }
    // saveSettings' true or false maps to Saved or Failed; the writer has already shown any
    // failure.
    return saveSettings(state.iniName, targets, context) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

}  // namespace kestrix
