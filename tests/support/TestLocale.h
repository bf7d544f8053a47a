#pragma once

#include <string>

namespace kestrix::fixture {

// A locale made for the tests with localedef in a temporary folder, so that a test can run
// under a locale the machine need not have (de_DE.UTF-8, fr_FR.ISO-8859-1 ...). Each locale is
// made once per process; they all live in one folder, which LOCPATH must name.
struct MadeLocale {
    std::string name;     // "de_DE.UTF-8": what LC_ALL or setlocale takes
    std::string locPath;  // the folder for LOCPATH
    // Why it could not be made (no localedef, no locale sources); empty when it was made.
    std::string problem;
};

// `source` is a locale source such as "de_DE", `charmap` a character map such as "UTF-8".
const MadeLocale& madeLocale(const std::string& source, const std::string& charmap);

// Runs the code of this process under a made locale (LOCPATH and every category) until it
// goes, then puts the previous locale back.
class ScopedLocale {
public:
    explicit ScopedLocale(const MadeLocale& locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when setlocale refused the locale; the previous one is still in force then.
    bool active() const { return active_; }

private:
    std::string previous_;
    std::string previousLocPath_;
    bool hadLocPath_ = false;
    bool active_ = false;
};

}  // namespace kestrix::fixture
