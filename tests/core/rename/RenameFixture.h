#pragma once

#include <deque>
#include <fstream>
#include <string>

#include "FakeUserInterface.h"
#include "core/rename/RenameTemplate.h"
#include "platform/PosixFileSystem.h"

namespace kestrix::fixture {

// Random numbers from a script; 0 once the script is used up.
class ScriptedRandom : public RandomSource {
public:
    std::deque<std::int32_t> numbers;
    std::int32_t next() override {
        if (numbers.empty())
            return 0;
        const std::int32_t n = numbers.front();
        numbers.pop_front();
        return n;
    }
};

// What a template draws on in these tests: the real file system, a clock that stands on
// 5 March 2024 and scripted random numbers.
struct TestSources {
    PosixFileSystem fs;
    FixedClock clock;
    ScriptedRandom random;
    TemplateSources sources{fs, clock, random};

    TestSources() { clock.fixed = LocalDateTime{2024, 3, 5, 9, 8, 7, 0, true}; }
};

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace kestrix::fixture
