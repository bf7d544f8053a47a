#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/base/Text.h"
#include "core/base/UserInterface.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"

namespace kestrix {

// The three figures of the "File info" / "Directory info" window, as shown.
struct CountFigures {
    std::string directories;  // "Number of directories = "
    std::string files;        // "Number of files = "
    std::string totalSize;    // "Total filesize = "
};

// File info (Totals2Click): the selected lines when more than one is selected, else the focused
// line when it is selected, else nothing. Directory lines count as directories, file lines as
// files; the size is their kilobytes followed by " KBytes".
CountFigures fileInfo(const ItemList& items, Layout layout, const NumberSeparators& separators);

// Directory info (Directoryinfo1Click): the totals of the tree below `state.selectedDir`, whose
// sub-directories count as files too; the size is in kilobytes without a unit. With "Log all
// commands" the log gets "Calc_Directory=...". Nothing is walked at the computer level.
CountFigures directoryInfo(const SessionState& state, FileSystem& fs, UserInterface& ui,
                           ActivityLog& log);

// The "Drive info" window: its four values.
struct DriveFigures {
    std::string type = "unknown";        // "Type = "
    std::string volume = "unknown";      // "Volume = "
    std::string totalSpace = "unknown";  // "Total space = "
    std::string freeSpace = "unknown";   // "Free space = "
};

// "Unknown", "Fixed", "Removable", "Remote", "RAMdisk", "CDrom"; "unknown" where there is no
// drive to name.
std::string driveTypeWord(DriveType type);

// Drive info (Driveinfo1Click) of the volume holding `selectedDir`.
DriveFigures driveInfo(const std::string& selectedDir, FileSystem& fs,
                       const NumberSeparators& separators);

// One value of the "Kestrix - Information" window: its label and its text.
struct InfoValue {
    std::string label;
    std::string value;
};

// An item-list figure of the Information window; the four extremes name their file too.
struct ItemFigure {
    std::string label;
    std::string value;
    std::optional<std::string> name;
};

struct InformationValues {
    std::vector<ItemFigure> items;       // the item list's statistics
    std::vector<InfoValue> environment;  // the program's files and folders
    std::vector<InfoValue> libraries;    // the user's standard folders
};

// The values of the Information window (Information2Click). Recomputes the item-list
// statistics into `state.stats` (`today` is "yyyy-mm-dd") unless scanning to a file; without
// a scanned file every item figure reads "** unknown **".
InformationValues informationValues(SessionState& state, const ItemList& items,
                                    const std::string& today);

}  // namespace kestrix
