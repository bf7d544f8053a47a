#pragma once

#include <string>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/ConfirmOptions.h"
#include "core/config/IniFile.h"
#include "core/config/SavedHistories.h"
#include "core/config/SessionState.h"
#include "core/config/WindowSettings.h"
#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"
#include "core/scan/ScanCriteria.h"

namespace kestrix {

// Everything the settings file is read into and written from, all owned by the main window.
struct ConfigTargets {
    SessionState& state;
    ScanCriteria& criteria;  // the criteria controls; scanArgument is the scan box's text
    ConfirmOptions& confirm;
    WindowSettings& window;
    SavedHistories& histories;
    ItemList& items;  // emptied when the defaults are set
};

// What the settings work goes through.
struct ConfigContext {
    FileSystem& fs;
    ActivityLog& log;
    UserInterface& ui;
    const Clock& clock;
    TextDecoder fromLocale;  // locale character set to UTF-8, for files written without UTF-8
};

// "Kestrix " + version: the main window's caption, also stored as Init/Version.
inline std::string mainWindowCaption(const SessionState& state) {
    return "Kestrix " + state.version;
}

}  // namespace kestrix
