#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigTargets.h"
#include "core/config/ConfirmOptions.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ScanCriteria.h"

namespace kestrix {

// The entries of the "Output Delimiter" selector, in their order.
enum class Delimiter { Tab = 0, Comma = 1, Semicolon = 2, Version03 = 3 };

// What the configuration dialog's controls hold, tab by tab. The dialog binds its controls to
// this struct in one place; the logic of filling, resetting, checking and applying works on it.
// Number fields keep the text as typed: they are checked when applied.
struct ConfigValues {
    // "Select": the scan box and the criteria the dialog shows.
    std::string scanArgument;
    std::vector<std::string> scanHistory;  // the scan box's drop-down entries
    Combine combine = Combine::Or;
    bool comboComp = false, comboSort = false;
    bool appendResults = false, scanSubDirectories = true, ignoreCase = true;
    bool includeDirectories = false, includeFilenames = true, regularExpression = false;
    bool attrAny = true, attrNormal = true, attrSystem = true, attrHidden = true,
         attrReadOnly = true, attrArchive = true;
    bool matchPath = false, matchName = true, matchExtension = true;
    SizeUnit sizeMinUnit = SizeUnit::KBytes, sizeMaxUnit = SizeUnit::KBytes;

    // "Scan"
    bool autoScan = true, resetScanString = false, retrieveVolumename = true, scanIncList = false;
    std::array<std::string, 5> custOpt;

    // "Output"
    std::optional<Layout> sortOutput;  // the checked sort button; none for an unknown order
    bool listAttr = true, listVolume = true, listPath = true, listSize = true, listDate = true,
         listScan = false;
    bool headers = true, statistics = true, saveCSV = false, quotes = false, titles = false,
         gluePath = true;
    std::optional<Delimiter> delimiter;  // none: `delimiterText` as typed
    std::string delimiterText;
    std::string saveName;
    bool outFilePrompt = true, outFileAppend = false, outFileReplace = false;
    bool printReport = true, printList = false;
    std::string header2;

    // "Interface"
    ConfirmOptions confirm;
    bool showProgress = true, showHints = false, showRename = false, showPreview = true;
    int renameMode = 0;
    bool skipIntro = false;
    bool saveDir = false, saveWin = true, saveIncList = true, saveExcList = true,
         saveFileList = true, logSave = false, rememberRename = false;
    bool saveFav = true, saveAddr = true, saveHist = false;
    int favouritesSize = 17, addressSize = 17, historySize = 17;  // "Entries", 0 to 99

    // "Advanced"
    bool showSystem = false, showHidden = false;
    bool suppressPopUpMsg = false, sysTray = false, utf8 = true, calcDirSize = false;
    std::string itemLimit, stopIntvl;
    std::string startupDir, targetDir, openWithDir;
};

// The most a history "Entries" field holds.
inline constexpr int MaxEntriesField = 99;

// The dialog's activation: every control takes the value of what it stands for.
ConfigValues readConfigValues(ConfigTargets& targets);

// "Reset": the defaults go into the controls only (applied later by "OK" or "Save"); logs
// "Restore default configuration". ".CSV settings", "Filenames", the custom scan strings, the
// size units, "Save Most Recently Used Directory" and the rename mode stay as they are.
void resetConfigValues(ConfigValues& values, const SessionState& state, ActivityLog& log);

// ".CSV settings" clicked to `checked`: the output file's extension, the delimiter and the
// quoting follow; with it on, "Include Header", "Include Statistics" and "Include Scan string"
// go off (the dialog also disables them).
void applyCsvSettings(ConfigValues& values, bool checked);

// The text the delimiter selector shows for an entry, and the separator it stands for.
std::string delimiterCaption(Delimiter delimiter);
std::string delimiterSeparator(Delimiter delimiter);
// The entry a separator is shown as; none for one typed by hand.
std::optional<Delimiter> delimiterFor(const std::string& separator);

}  // namespace kestrix
