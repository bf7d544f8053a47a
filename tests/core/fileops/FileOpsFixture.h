#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "FileBytes.h"
#include "TempTree.h"
#include "core/base/Text.h"
#include "core/fileops/FileOpsEnvironment.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::fixture {

// The item list, the scripted user and a real temporary folder that the file operations'
// tests share; every confirmation check mark off unless a test turns one on.
class FileOpsTest : public ::testing::Test {
protected:
    static constexpr std::size_t StampLength = 24;  // "yyyy-mm-dd hh:nn:ss.zzz "

    TempTree tree;
    PosixFileSystem fs;
    SessionState state;
    FakeUserInterface ui;
    FixedClock clock;
    ActivityLog log{clock};
    ItemList items;
    int treeRefreshes = 0;
    FileOpsEnvironment env{{state, ui, log, clock},
                           fs,
                           items,
                           state.sortOutput,
                           ConfirmOptions{false, false, false, false, false, false, false, false},
                           0,
                           [this] { ++treeRefreshes; }};

    // A selected line for the entry at `path` (a full path), as a scan lists it.
    std::size_t line(const std::string& path, bool selected = true) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        ItemFields fields;
        fields.attr = S_ISDIR(st.st_mode) ? "." : ":";
        fields.path = std::string(directoryPart(path));
        fields.file = std::string(lastComponent(path));
        fields.size = std::to_string(S_ISDIR(st.st_mode) ? 0 : st.st_size);
        fields.date = "2026-01-02 03:04";
        const std::size_t index = items.add(formatItemEntry(fields, state.sortOutput));
        items.setSelected(index, selected);
        return index;
    }
    // A file `relative` in the tree with `content`, and its selected line.
    std::string file(const std::string& relative, const std::string& content = "x") {
        std::filesystem::create_directories(std::string(directoryPart(tree.path(relative))));
        testfiles::writeFile(tree.path(relative), content);
        line(tree.path(relative));
        return tree.path(relative);
    }

    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const std::string& entry : log.lines())
            texts.push_back(entry.substr(StampLength));
        return texts;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : ui.questions)
            texts.push_back(shown.text);
        return texts;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : ui.messages)
            texts.push_back(shown.text);
        return texts;
    }
    static bool exists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
};

}  // namespace kestrix::fixture
