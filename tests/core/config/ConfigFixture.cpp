/*
 * File helpers for the settings tests: raw byte reads and writes, a settings file parsed as the
 * program reads it, and a sorted folder listing.
 */
#include "ConfigFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/config/IniFile.h"

namespace kestrix::fixture {

std::string readFile(const std::string& path) {
    // Binary mode keeps line endings and leading bytes unchanged; a file that can't be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

IniDocument readIni(const std::string& path) {
    return IniDocument(decodeSettingsText(readFile(path), true, {}));
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Parent folders are created first, and an existing file is truncated and replaced.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> folderNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kestrix::fixture
