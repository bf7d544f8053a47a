/*
 * Builds the figures of the File info, Directory info, Drive info and Information windows. Item
 * lines are read through getItemListFields, a folder tree is totalled by getDirectoryInfo while
 * the interface shows busy, and a volume is described by its root's drive type and getVolumename.
 * The Information window recomputes the item statistics into the session state before pairing each
 * figure with its label. Counts and sizes are formatted with the session's number separators.
 */
#include "core/log/InfoDisplays.h"

#include <charconv>
#include <cstdint>

#include "core/batch/SelectedLines.h"
#include "core/scan/DirectoryInfo.h"
#include "core/scan/ItemStatistics.h"
#include "core/scan/VolumeName.h"

namespace kestrix {

namespace {

// Fills every item figure until a scan has counted at least one file.
const std::string Unknown = "** unknown **";

// The size field of a line in bytes; 0 where it holds no whole number (a notice line).
double sizeOf(const ItemFields& fields) {
    std::int64_t bytes = 0;
    const char* end = fields.size.data() + fields.size.size();
    // from_chars must use up the whole field: "12ab" or an empty field gives 0, so a notice line
    // adds no size.
    const auto [ptr, ec] = std::from_chars(fields.size.data(), end, bytes);
    return ec == std::errc{} && ptr == end ? static_cast<double>(bytes) : 0.0;
}

// Every line File info counts.
std::vector<std::size_t> fileInfoLines(const ItemList& items) {
    // With several lines selected, all of them count, whether focused or not. With one or none
    // selected, only the focused line counts, and only when it is selected itself, so a single
    // selection elsewhere counts nothing.
    if (items.selectedCount() > 1)
        return selectedLines(items);
    // A negative or out-of-range focus counts nothing.
    const std::ptrdiff_t focused = items.focused();
    if (focused >= 0 && static_cast<std::size_t>(focused) < items.size() &&
        items.isSelected(static_cast<std::size_t>(focused)))
        return {static_cast<std::size_t>(focused)};
    return {};
}

}  // namespace

CountFigures fileInfo(const ItemList& items, Layout layout, const NumberSeparators& separators) {
    std::int64_t directories = 0;
    std::int64_t files = 0;
    double kilobytes = 0;
    for (const std::size_t index : fileInfoLines(items)) {
        const ItemFields fields = getItemListFields(items.line(index), layout);
        // Each line is divided before the sum is taken, in doubles, so fractions add up before the
        // result is rounded to 0 decimals: 1536 and 512 bytes give 1.5 + 0.5 = 2 KBytes.
        kilobytes += sizeOf(fields) / 1024.0;
        // A line whose attribute is neither "." nor ":" is counted as neither, but its size has
        // already been added.
        if (fields.attr == ".")
            ++directories;
        else if (fields.attr == ":")
            ++files;
    }
    return {withThousands(static_cast<unsigned long long>(directories), separators),
            withThousands(static_cast<unsigned long long>(files), separators),
            formatNumber(kilobytes, 0, separators) + " KBytes"};
}

CountFigures directoryInfo(const SessionState& state, FileSystem& fs, UserInterface& ui,
                           ActivityLog& log) {
    ui.setBusy(true);
    DirectoryTotals totals;
    // At the computer level nothing is walked, and the totals keep their default values.
    if (state.selectedDir != ThisPC) {
        totals = getDirectoryInfo(state.selectedDir, fs, ui, log, state.stopIntvl);
        fs.endWalk();
    }
    const NumberSeparators& separators = state.numberSeparators;
    const CountFigures figures{
        withThousands(static_cast<unsigned long long>(totals.subDirs), separators),
        withThousands(static_cast<unsigned long long>(totals.files), separators),
        formatNumber(static_cast<double>(totals.size) / 1024.0, 0, separators)};
    if (log.logAll()) {
        log.addLog("Calc_Directory=" + state.selectedDir + " SubDirs=" + figures.directories +
                   " size=" + figures.totalSize);
    }
    ui.setBusy(false);
    return figures;
}

std::string driveTypeWord(DriveType type) {
    switch (type) {
        case DriveType::Unknown:
            return "Unknown";
        case DriveType::Fixed:
            return "Fixed";
        case DriveType::Removable:
            return "Removable";
        case DriveType::Remote:
            return "Remote";
        case DriveType::RAMdisk:
            return "RAMdisk";
        case DriveType::CDrom:
            return "CDrom";
        case DriveType::NoRootDir:
            // A value not listed in the switch also reaches the lower-case "unknown".
            break;
    }
    return "unknown";
}

DriveFigures driveInfo(const std::string& selectedDir, FileSystem& fs,
                       const NumberSeparators& separators) {
    DriveFigures figures;
    // With no volume to ask about, all four fields keep their "unknown" defaults.
    if (selectedDir == ThisPC || selectedDir.empty())
        return figures;
    const std::string root = fs.volumeRoot(selectedDir);
    figures.type = driveTypeWord(fs.driveType(root));
    // Volume name, total space and free space come back through the output parameters.
    getVolumename(fs, separators, root, figures.volume, figures.totalSpace, figures.freeSpace);
    return figures;
}

InformationValues informationValues(SessionState& state, const ItemList& items,
                                    const std::string& today) {
    InformationValues values;
    // Set first so that, when scanning to a file or when the statistics find no file, each figure
    // and each extreme's file name reads "** unknown **".
    values.items = {{"Total files = ", Unknown, std::nullopt},
                    {"Total size of files = ", Unknown, std::nullopt},
                    {"Smallest file = ", Unknown, Unknown},
                    {"Largest file = ", Unknown, Unknown},
                    {"Oldest file = ", Unknown, Unknown},
                    {"Youngest file = ", Unknown, Unknown}};
    if (!state.scanToFile) {
        // calcStats refreshes state.stats, which the figures below then read.
        calcStats(items, state.sortOutput, today, state.stats);
        const ItemStatistics& s = state.stats;
        const NumberSeparators& separators = state.numberSeparators;
        // The single smallest and largest sizes keep 3 decimals; the total keeps none.
        if (s.totalFiles > 0) {
            values.items = {
                {"Total files = ", formatNumber(s.totalFiles, 0, separators), std::nullopt},
                {"Total size of files = ", formatNumber(s.totalSize, 0, separators) + " Kbytes",
                 std::nullopt},
                {"Smallest file = ", formatNumber(s.smallestSize, 3, separators) + " Kbytes",
                 s.smallestName},
                {"Largest file = ", formatNumber(s.largestSize, 3, separators) + " Kbytes",
                 s.largestName},
                {"Oldest file = ", s.oldestDate, s.oldestName},
                {"Youngest file = ", s.youngestDate, s.youngestName}};
        }
    }
    // Only the .Ini entry depends on a setting: with skipIni it reads "Disabled" instead of the
    // file's name.
    values.environment = {{"Output header-1 =", state.header1},
                          {"Output header-2 =", state.header2},
                          {"Output file =", state.saveName},
                          {"Startup folder =", state.startupDir},
                          {"Open with... =", state.openWithDir},
                          {"Target folder =", state.targetDir},
                          {"dir List (incl.) file =", state.incListName},
                          {"dir Skip (excl.) file =", state.excListname},
                          {"File list file =", state.fileListName},
                          {" .Ini file =", state.skipIni ? std::string("Disabled") : state.iniName},
                          {"Help file =", state.helpName},
                          {"Program directory  =", state.programStartDir},
                          {"StartUp parameters =", state.startUpParm},
                          {"Log file =", state.logName}};
    values.libraries = {{"Application data =", state.applData},
                        {"Program Files =", state.progFiles},
                        {"My Documents =", state.myDocs}};
    return values;
}

}  // namespace kestrix
