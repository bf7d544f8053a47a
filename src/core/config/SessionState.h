#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemStatistics.h"

namespace kestrix {

// A line of the include or skip list: a folder path, its check mark, and whether it can be
// checked at all. A disabled line shows greyed and unchecked, cannot be checked, stays in its
// list and its file, and is never scanned.
struct CheckedLine {
    std::string text;
    bool checked = true;
    bool enabled = true;

    // Whether a scan takes the line.
    bool inScan() const { return checked && enabled; }
};

// Which tab of the left pane is showing; it decides where a scan starts.
enum class LeftTab { Tree, List, Skip };

// A font as the settings file keeps it.
struct FontSpec {
    std::string name;   // face name; empty: the window's own font
    int pointSize = 0;  // 0: the window's own size
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0;  // 0xRRGGBB
};

// The main window's options, file names, folders, running flags and figures, shared by every
// subsystem. Folder fields end in '/'. Start values are those before the settings file is read.
struct SessionState {
    // --- Running scan and list figures
    bool initInProgress = true;  // from the first step of start-up until the start folder is set
    std::int64_t fileCount = 0;  // hits of the running scan or entries of a list pass
    std::int64_t maxItems = 500000;  // hit count at which the item-limit question comes
    std::int64_t lineNumber = 0;     // index of the line added last
    int replaceFile = 0;             // answer to the last overwrite question for a list file

    // --- Options
    std::int64_t itemLimit = 500000;  // hits after which the user is asked whether to go on
    int stopIntvl = 100;              // entries between two looks at pending events; at least 1

    // --- Output file and printing ("Save as..." dialog)
    std::string header1;  // "- File saved on: ..." / "- Log written: ...", built when written
    std::string header2 = "- ";    // user header line
    std::string mruDir{ThisPC};    // remembered folder, restored at start-up when saveDir
    std::string outputSep = "\t";  // field delimiter of the output file
    bool saveCSV = false;
    bool quotes = false;
    bool titles = false;
    bool headers = true;
    bool statistics = true;
    // The separators of figures shown to the user (statistics, volume sizes); the program sets
    // the locale's at start.
    NumberSeparators numberSeparators;

    // --- Files and folders (set at start-up)
    std::string logName;          // log file
    std::string incListName;      // include list file
    std::string excListname;      // skip list file
    std::string fileListName;     // file list file
    std::string saveName;         // default output file
    std::string iniName;          // settings file
    std::string helpName;         // help topics
    std::string targetDir;        // "Target folder: "
    std::string startupDir;       // "Startup folder:" ("This PC" stands for the computer level)
    std::string openWithDir;      // folder the "Open with..." chooser starts in
    std::string kestrixApplData;  // the program's data folder
    std::string applData;         // base of the per-user data folder
    std::string progFiles;        // the programs folder
    std::string myDocs;           // the documents folder
    std::string homeDir;          // the home folder, where a typed "~" starts; empty when none
    std::string programStartDir;  // the program's folder
    std::string startUpParm;      // program file name and every argument, each after one blank
    std::string startUpProg;      // program base name, lower case

    // --- Item-list statistics
    ItemStatistics stats;
    bool calcDirSize = false;  // directory hits carry the kilobytes below them

    // --- View and behaviour options
    bool suppressPopUpMsg = false;
    bool showProgress = true;  // the walk shows each folder in the status bar
    bool showHints = false;
    bool showRename = false;
    bool showPreview = true;
    bool sysTray = false;
    bool cancelStopEsc = false;  // the cancel request every long loop polls

    // --- Output fields
    bool listAttr = true;
    bool listVolume = true;
    bool listPath = true;
    bool listFile = true;  // never switched off
    bool listSize = true;
    bool listDate = true;
    bool listScan = false;
    bool gluePath = true;
    bool outFilePrompt = true;  // existing output file: ask
    bool outFileAppend = false;
    bool outFileReplace = false;

    // --- What is kept between runs
    bool saveWin = true;
    bool saveDir = false;
    bool scanString = false;     // the mask being examined is a substring search
    bool currentDirAll = false;  // true while "Dir *.*" runs
    bool scanAnyWay = false;     // the start folder lies in the skip list
    bool saveAddr = true;
    bool saveHist = false;
    bool saveFav = true;
    bool saveExcList = true;
    bool saveIncList = true;
    bool saveFileList = true;
    bool logSave = false;  // save the log at exit
    bool rememberRename = false;
    bool comboComp = false;  // the scan box completes typed text
    bool comboSort = false;  // the scan box keeps its drop-down sorted
    int saveHeight = 0;      // height the preview pane is restored to

    Layout sortOutput = Layout::SortPath;
    bool printReport = true;
    bool printList = false;
    bool printAllItems = false;
    bool autoScan = true;
    bool resetScanString = false;
    bool skipSubDirs = false;  // one-shot: the automatic scan lists the folder alone
    FontSpec userFont;
    FontSpec printerFont{"Arial", 10, false, false, 0};
    int historySize = 17;
    int favouritesSize = 17;
    int addressSize = 17;
    int maxListWidth = 0;  // pixel width of the widest item line
    int prFontH = 0, prFontW = 0, prPageH = 0, prPageW = 0, prLines = 0, prMarginH = 0,
        prMarginW = 0;
    std::string copyright = "Copyright (c) 2026 the Kestrix developers";
    std::string version = "Version 1.3.5";
    std::string webPage = "https://kestrix.example.org/";          // the about box's address
    std::string onlineHelp = "https://kestrix.example.org/help/";  // "Online Help"
    bool retrieveVolumename = true;  // the volume field holds the label
    bool scanIncList = false;        // a tree scan also scans the include list
    bool scanToFile = false;         // every hit goes to the output file
    bool portable = false;           // the settings file lies beside the program
    bool skipIni = false;            // the settings file is neither read nor written
    bool utf8 = true;                // settings, lists and log written as UTF-8
    int form8Top = 0, form8Left = 0, form8Height = 0, form8Width = 0;
    int form10Top = 0, form10Left = 0, form10Height = 0, form10Width = 0;
    bool closeDown = false;  // shut-down has begun
    std::array<std::string, 5> custOpt{
        "*.bat *.cpp *.htm* *.ini *.log *.pas *.py *.php* *.txt",
        "*.gif *.bmp *.jpg *.png *.tif",
        "*.wav *.mp3 *.wma *.flac",
        "*.mpg *.avi *.wmv *.mp4",
        "*.doc* *.vsd *.xls *.ppt*",
    };

    // --- Where a scan starts and what it is scanning
    std::string selectedDir{ThisPC};                     // a folder path or "This PC"
    std::string selectedDrv, selName, selSize, selFree;  // volume root, label, size, free space
    LeftTab leftTab = LeftTab::Tree;
    std::vector<CheckedLine> includeList;
    std::vector<CheckedLine> skipList;
    std::vector<std::string> fileList;     // the "Files" tab: full paths kept at hand
    std::vector<std::string> scanHistory;  // the scan box's drop-down list
    bool scanAborted = false;              // the user declined to go on past the item limit
};

}  // namespace kestrix
