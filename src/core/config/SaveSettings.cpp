/*
 * Writes the current settings into the settings file in a fixed order: the Early keys, each list's
 * keys, the Middle keys, the Init version and modification stamp, then the Late keys. The file is
 * loaded first so that keys outside the schema are written back with it; writeGroup takes one
 * group's rows from the schema table in table order.
 */
#include "core/config/SaveSettings.h"

#include "core/config/IniFile.h"
#include "core/config/SettingsSchema.h"

namespace kestrix {

namespace {

void writeGroup(Save group, IniDocument& document, ConfigTargets& targets, ActivityLog& log) {
    for (const SettingKey& key : settingKeys()) {
        if (key.save != group)
            continue;
        // In this mode these keys keep whatever the file already holds.
        if (key.use == Use::NotScanToFile && targets.state.scanToFile)
            continue;
        writeSetting(key, document, targets, log);
    }
}

}  // namespace

bool saveSettings(const std::string& fileName, ConfigTargets& targets, ConfigContext& context) {
    SessionState& state = targets.state;
    if (state.skipIni)
        return false;
    IniDocument document;
    // Only an unreadable file stops the save; any other result goes on with the document as
    // loaded.
    if (loadIniFile(context.fs, fileName, state.utf8, context.fromLocale, document) ==
        IniLoad::Unreadable) {
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + fileName);
        return false;
    }

    writeGroup(Save::Early, document, targets, context.log);
    for (const ListKeys& list : listKeys())
        writeList(list, document, targets, context.log);
    writeGroup(Save::Middle, document, targets, context.log);
    document.write("Init", "Version", mainWindowCaption(state));
    document.write("Init", "Modified", formatLocaleDateTime(context.clock.now()));
    context.log.addLog("Saved_Configuration=" + fileName);
    writeGroup(Save::Late, document, targets, context.log);

    if (!saveIniFile(context.fs, fileName, document, state.utf8)) {
        context.ui.showMessage(MessageKind::Error, "Cannot access: " + fileName);
        return false;
    }
    return true;
}

}  // namespace kestrix
