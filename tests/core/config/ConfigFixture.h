#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "TempTree.h"
#include "core/config/ConfigTargets.h"
#include "core/config/IniDocument.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::fixture {

// A main window's worth of settings targets over a real temporary folder.
struct ConfigWorld {
    TempTree tree;
    PosixFileSystem fs;
    FixedClock clock;
    FakeUserInterface ui;
    ActivityLog log{clock};
    SessionState state;
    ScanCriteria criteria;
    ConfirmOptions confirm;
    WindowSettings window;
    SavedHistories histories;
    ItemList items;
    ConfigTargets targets{state, criteria, confirm, window, histories, items};
    ConfigContext context{fs, log, ui, clock, {}};

    // The log's messages without their time stamps.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines())
            out.push_back(line.size() >= 24 ? line.substr(24) : line);
        return out;
    }
    bool logged(const std::string& message) const {
        const auto all = messages();
        return std::find(all.begin(), all.end(), message) != all.end();
    }
};

std::string readFile(const std::string& path);
// A settings file as the program reads it (a byte-order mark dropped).
IniDocument readIni(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> folderNames(const std::string& dir);

}  // namespace kestrix::fixture
