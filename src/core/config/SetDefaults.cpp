/*
 * Puts the session back to its start values and then lays the settings file over them. setDefaults
 * resets the criteria, item list and figures. readSettingsFile creates, reads and rewrites the
 * file. The caller's loadLists fills the saved lists. chooseInitialDirectory runs last because it
 * depends on startupDir, saveDir and mruDir as the file left them. wanted filters the schema rows
 * by their Use, so the window rows are read only at start-up and the list sizes only through their
 * lists.
 */
#include "core/config/SetDefaults.h"

#include "core/base/Text.h"
#include "core/config/Folders.h"
#include "core/config/IniFile.h"
#include "core/config/SettingsSchema.h"

namespace kestrix {

namespace {

bool wanted(const SettingKey& key, bool create, const SessionState& state,
            const IniDocument& document) {
    // ListSize rows give false because readList reads them together with their list. StartFolder
    // and Remembered rows need a non-empty value in the file, so an empty key never replaces the
    // folder already set.
    switch (key.use) {
        case Use::Option:
            return true;
        case Use::NotScanToFile:
            return !state.scanToFile;
        case Use::Window:
            return create && state.saveWin;
        case Use::ListSize:
            return false;
        case Use::StartFolder:
            return !document.readText(key.section, key.key, "").empty();
        case Use::Remembered:
            return state.saveDir && !document.readText(key.section, key.key, "").empty();
    }
    return false;
}

// Creates the settings file when missing, reads it into the targets and writes it back.
void readSettingsFile(bool create, const std::string& fileName, ConfigTargets& targets,
                      ConfigContext& context) {
    SessionState& state = targets.state;
    // A missing file is first created with only the Init stamps so that the load below finds it.
    if (!context.fs.exists(fileName)) {
        IniDocument fresh;
        fresh.write("Init", "Version", mainWindowCaption(state));
        fresh.write("Init", "Created", formatLocaleDateTime(context.clock.now()));
        if (saveIniFile(context.fs, fileName, fresh, state.utf8))
            context.log.addLog("Config_created=" + fileName);
    }
    IniDocument document;
    switch (loadIniFile(context.fs, fileName, state.utf8, context.fromLocale, document)) {
        case IniLoad::Missing:
            state.skipIni = true;
            return;
        case IniLoad::Unreadable:
            // Writing it back would lose every key it holds: leave it alone for this run.
            context.log.addLog("Cannot access: " + fileName);
            state.skipIni = true;
            return;
        case IniLoad::Loaded:
            break;
    }
    // Init/Disable lets the file switch itself off. skipIni is false at this point, so that is the
    // fallback. A disabled file is neither applied nor written back.
    state.skipIni = document.readBool("Init", "Disable", state.skipIni);
    if (state.skipIni)
        return;

    for (const SettingKey& key : settingKeys()) {
        if (wanted(key, create, state, document))
            readSetting(key, document, targets);
    }
    targets.window.applyGeometry = create && state.saveWin;
    for (const ListKeys& list : listKeys())
        readList(list, document, targets);
    // Only an Unsorted layout from the file undoes the sorting that setDefaults switched on.
    if (!state.scanToFile && state.sortOutput == Layout::Unsorted)
        targets.items.setSorted(false);

    context.log.addLog("Config=" + fileName);
    // Prefs/UTF8 has been read by now, so the file is rewritten in the encoding it asks for, which
    // can differ from the one it was read in.
    saveIniFile(context.fs, fileName, document, state.utf8);
}

bool usableStart(FileSystem& fs, const std::string& dir) {
    // The computer-level marker passes without a check; any other folder must exist.
    return dir == ThisPC || isExistingDirectory(fs, dir);
}

std::string startFolder(const std::string& dir) {
    return dir == ThisPC ? dir : folderPath(dir);
}

// The directory the tree moves to first: the startup folder, else the documents folder or the
// computer level; then the remembered folder when that is kept.
void chooseInitialDirectory(SessionState& state, ConfigContext& context) {
    if (usableStart(context.fs, state.startupDir)) {
        state.selectedDir = startFolder(state.startupDir);
    } else {
        context.log.addLog("Invalid startup directory: " + state.startupDir);
        state.selectedDir =
            isExistingDirectory(context.fs, state.myDocs) ? state.myDocs : std::string(ThisPC);
    }
    // The remembered folder replaces the first choice only when saveDir is on. An unusable one is
    // logged and leaves the first choice in place.
    if (!state.saveDir)
        return;
    if (usableStart(context.fs, state.mruDir))
        state.selectedDir = startFolder(state.mruDir);
    else
        context.log.addLog("Invalid mru: " + state.mruDir);
}

}  // namespace

void resetCriteria(ScanCriteria& criteria, const LocalDateTime& now) {
    criteria.attrAny = criteria.attrNormal = criteria.attrSystem = criteria.attrHidden = true;
    criteria.attrReadOnly = criteria.attrArchive = criteria.includeFilenames = true;
    criteria.matchName = criteria.matchExtension = true;
    criteria.scanSubDirectories = criteria.ignoreCase = true;
    criteria.combine = Combine::Or;
    criteria.includeDirectories = criteria.matchPath = criteria.regularExpression = false;
    criteria.sizeMin.enabled = criteria.sizeMax.enabled = false;
    // A value the user entered stays; only empty fields get the bounds.
    if (criteria.sizeMin.value.empty())
        criteria.sizeMin.value = "0";
    if (criteria.sizeMax.value.empty())
        criteria.sizeMax.value = "999999999";
    criteria.sizeMin.unit = criteria.sizeMax.unit = SizeUnit::KBytes;
    for (DateBound* date : {&criteria.modifiedDateFrom, &criteria.modifiedDateTo,
                            &criteria.createdDateFrom, &criteria.createdDateTo})
        date->day = now.dayNumber();
    for (TimeBound* time : {&criteria.modifiedTimeFrom, &criteria.modifiedTimeTo,
                            &criteria.createdTimeFrom, &criteria.createdTimeTo})
        time->msOfDay = now.msOfDay();
    // Only the modified bounds are switched off. The created bounds keep their flags, though their
    // pickers now show now.
    criteria.modifiedDateFrom.enabled = criteria.modifiedDateTo.enabled = false;
    criteria.modifiedTimeFrom.enabled = criteria.modifiedTimeTo.enabled = false;
}

void setDefaults(bool create, const std::string& fileName, ConfigTargets& targets,
                 ConfigContext& context, const std::function<void()>& loadLists) {
    SessionState& state = targets.state;
    const LocalDateTime now = context.clock.now();

    // These values are set before the file is read, so keys missing from the file leave them in
    // place, and rows whose default is Current read them as their fallback.
    state.selectedDir = ThisPC;
    targets.criteria.scanArgument = "*.*";
    targets.histories.addressText = state.selectedDir;

    targets.items.clear();
    // A scan to a file keeps its list unsorted, as the command line left it.
    targets.items.setSorted(!state.scanToFile);
    // This takes itemLimit as it was before the file is read; a Limit read below does not reach
    // maxItems here.
    state.maxItems = state.itemLimit;
    state.stats.reset(formatDate(now));

    resetCriteria(targets.criteria, now);
    targets.window.comboRename = 0;
    state.scanString = state.currentDirAll = state.scanAnyWay = false;
    if (!state.scanToFile)
        state.sortOutput = Layout::SortPath;

    targets.window.applyGeometry = false;
    // An already disabled settings file is left untouched, but the lists are still loaded and the
    // directory still chosen.
    if (!state.skipIni)
        readSettingsFile(create, fileName.empty() ? state.iniName : fileName, targets, context);

    // An empty function skips list loading.
    if (loadLists)
        loadLists();
    chooseInitialDirectory(state, context);
}

}  // namespace kestrix
