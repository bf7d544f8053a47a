#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/scan/ItemEntry.h"
#include "core/scan/ItemStatistics.h"

namespace kestrix {

// A line of the include or skip list with its check mark.
struct CheckedLine {
    std::string text;
    bool checked = true;
};

// Which tab of the left pane is showing; it decides where a scan starts.
enum class LeftTab { Tree, List, Skip };

// The main window's options, running flags and figures, shared by every subsystem.
struct SessionState {
    // Options
    std::int64_t itemLimit = 500000;  // hits after which the user is asked whether to go on
    int stopIntvl = 100;              // entries between two looks at pending events; at least 1
    bool calcDirSize = false;         // directory hits carry the kilobytes below them
    bool retrieveVolumename = true;   // the volume field holds the label
    bool suppressPopUpMsg = false;
    bool showProgress = true;  // the walk shows each directory in the status bar
    bool scanIncList = false;  // a tree scan also scans the include list
    bool resetScanString = false;
    bool autoScan = true;
    int historySize = 17;
    Layout sortOutput = Layout::SortPath;
    std::array<std::string, 5> custOpt{
        "*.bat *.cpp *.htm* *.ini *.log *.pas *.py *.php* *.txt",
        "*.gif *.bmp *.jpg *.png *.tif",
        "*.wav *.mp3 *.wma *.flac",
        "*.mpg *.avi *.wmv *.mp4",
        "*.doc* *.vsd *.xls *.ppt*",
    };
    std::string copyright = "Kestrix (c) 2026 the Kestrix developers";
    std::string version = "Version 1.3.5";

    // Where a scan starts
    std::string selectedDir{ThisPC};
    LeftTab leftTab = LeftTab::Tree;
    std::vector<CheckedLine> includeList;
    std::vector<CheckedLine> skipList;
    std::vector<std::string> scanHistory;  // the scan argument's drop-down list

    // Volume being scanned
    std::string selectedDrv, selName, selSize, selFree;

    // Running flags
    bool cancelStopEsc = false;
    bool currentDirAll = false;
    bool scanAnyWay = false;
    bool skipSubDirs = false;
    bool scanToFile = false;
    bool scanString = false;
    bool scanAborted = false;

    // Figures of the running scan and of the list
    std::int64_t fileCount = 0;
    std::int64_t maxItems = 500000;
    std::int64_t lineNumber = 0;
    int maxListWidth = 0;
    ItemStatistics stats;
};

}  // namespace kestrix
