/*
 * Runs the program's shut-down. closeDown raises the close and cancel flags, stops the preview,
 * calls the list savers whose switches are on, has writeSettingsAtShutdown store the settings, and
 * finally saves the log. The settings pass reloads the existing file, so every key it does not
 * touch keeps its value. It then writes the window keys, each list and the remembered directory
 * under their switches, and saves the document back. All switches and values come from
 * targets.state.
 */
#include "core/config/Shutdown.h"

#include "core/config/IniFile.h"
#include "core/config/SettingsSchema.h"

namespace kestrix {

namespace {

// The character code of the first character (a UTF-8 sequence decoded); 0 for empty text.
long long firstCharacterCode(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The sequence length comes from the lead byte, and a stray continuation byte (0x80 to 0xBF)
    // counts as one character; for "é", bytes C3 A9, the length is 2.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut short by the end of the text yields the lead byte itself.
    if (length == 1 || text.size() < static_cast<std::size_t>(length))
        return lead;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes; "é"
    // gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 233.
    long long code = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3F);
    return code;
}

void writeSettingsAtShutdown(ConfigTargets& targets, ConfigContext& context) {
    SessionState& state = targets.state;
    // A settings file that vanished while the program ran is not made again.
    if (state.skipIni || !context.fs.exists(state.iniName))
        return;
    IniDocument document;
    // Loading first keeps the keys that shut-down does not write; when loading fails, nothing is
    // written at all.
    if (loadIniFile(context.fs, state.iniName, state.utf8, context.fromLocale, document) !=
        IniLoad::Loaded) {
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + state.iniName);
        return;
    }
    ActivityLog& log = context.log;
    if (state.saveWin) {
        for (const SettingKey& key : settingKeys()) {
            if (key.use == Use::Window)
                writeSetting(key, document, targets, log);
        }
        log.addLog("Window_position_saved=Yes");
    }
    for (const ListKeys& list : listKeys()) {
        if (writeList(list, document, targets, log))
            log.addLog(std::string(list.logKey) + "=Yes");
    }
    if (state.saveDir) {
        // writeSetting reads from its target, so mruDir must hold the chosen folder before mDir is
        // written.
        state.mruDir = state.selectedDir;
        writeSetting(*findSettingKey(PrefsSection, "mDir"), document, targets, log);
        // mDrv is not a row of the schema; it stores the code of the folder's first character, for
        // example 67 for "C:\".
        document.writeInteger(PrefsSection, "mDrv", firstCharacterCode(state.selectedDir));
        log.addLog("Directory_saved=Yes");
    }
    if (!saveIniFile(context.fs, state.iniName, document, state.utf8))
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + state.iniName);
}

}  // namespace

void closeDown(ConfigTargets& targets, ConfigContext& context, const ShutdownActions& actions) {
    SessionState& state = targets.state;
    ActivityLog& log = context.log;
    // These are set first, so any loop polling the cancel request stops before the lists and
    // settings are written.
    state.closeDown = true;
    state.cancelStopEsc = true;
    if (actions.stopPreview)
        actions.stopPreview();
    log.addLog("Closing_down=Yes");
    if (state.saveIncList && actions.saveIncludeList) {
        actions.saveIncludeList();
        log.addLog("Include_list_saved=Yes");
    }
    if (state.saveExcList && actions.saveSkipList) {
        actions.saveSkipList();
        log.addLog("Exclude_list_saved=Yes");
    }
    if (state.saveFileList && actions.saveFileList) {
        actions.saveFileList();
        log.addLog("File_list_saved=Yes");
    }
    writeSettingsAtShutdown(targets, context);
    // This is logged before saveLog, so the saved log ends with it.
    log.addLog("Close_complete=Yes");
    if (state.logSave && actions.saveLog)
        actions.saveLog();
}

}  // namespace kestrix
