/*
 * Builds test locales with localedef into one shared temporary folder and switches the process to
 * them. madeLocale caches each pair of source and character map, so localedef runs once per pair
 * and later calls return the same object, whether it was made or failed. ScopedLocale saves the
 * current locale and LOCPATH, points LOCPATH at the folder and sets every category; its destructor
 * restores both.
 */
#include "TestLocale.h"

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <utility>

#include "TempTree.h"

namespace kestrix::fixture {

namespace {

// The folder every made locale goes into; removed when the process ends.
const TempTree& localeFolder() {
    // This function-local static is made on first use and removed at process exit, after every
    // test that used its locales.
    static const TempTree folder;
    return folder;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

const MadeLocale& madeLocale(const std::string& source, const std::string& charmap) {
    // A std::map never moves its elements, so the returned references stay valid as more locales
    // are added.
    static std::map<std::pair<std::string, std::string>, MadeLocale> made;
    const auto key = std::make_pair(source, charmap);
    if (const auto found = made.find(key); found != made.end())
        return found->second;

    MadeLocale locale;
    locale.name = source + "." + charmap;
    locale.locPath = localeFolder().root();
    const std::string target = locale.locPath + locale.name;
    // localedef may warn (and exit non-zero) about a source that still makes a usable locale:
    // what counts is whether the categories were written.
    const std::string command =
        "localedef -i '" + source + "' -f '" + charmap + "' '" + target + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // Success is judged by the written category files, not by the exit status, which is kept only
    // for the message.
    if (!exists(target + "/LC_NUMERIC") || !exists(target + "/LC_CTYPE")) {
        locale.problem = "localedef could not make " + locale.name + " (exit status " +
                         std::to_string(status) + "; is the Debian package locales installed?)";
    }
    return made.emplace(key, std::move(locale)).first->second;
}

ScopedLocale::ScopedLocale(const MadeLocale& locale) {
    if (const char* current = std::setlocale(LC_ALL, nullptr))
        previous_ = current;
    if (const char* path = std::getenv("LOCPATH")) {
        hadLocPath_ = true;
        previousLocPath_ = path;
    }
    // A locale that could not be made changes nothing and leaves active() false; the destructor
    // still restores what was saved.
    if (!locale.problem.empty())
        return;
    ::setenv("LOCPATH", locale.locPath.c_str(), 1);
    active_ = std::setlocale(LC_ALL, locale.name.c_str()) != nullptr;
}

ScopedLocale::~ScopedLocale() {
    if (hadLocPath_) {
        ::setenv("LOCPATH", previousLocPath_.c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
    std::setlocale(LC_ALL, previous_.c_str());
}

}  // namespace kestrix::fixture
