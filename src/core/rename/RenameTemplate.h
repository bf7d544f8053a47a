#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/base/DateTime.h"
#include "core/base/FileSystem.h"

namespace kestrix {

// Pseudo-random numbers for "$rnd": each call draws a new one, uniform in 0 to 2147483646.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::int32_t next() = 0;
};

// The program's random numbers: a Mersenne Twister seeded once, from the clock, when made.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom();
    std::int32_t next() override;

private:
    std::mt19937 engine_;
    std::uniform_int_distribution<std::int32_t> numbers_{0, 2147483646};
};

// What a template draws on besides the item: the file system (for "$crc" and "$md5"), today's
// date and random numbers.
struct TemplateSources {
    FileSystem& fs;
    const Clock& clock;
    RandomSource& random;
};

// Upper-case CRC-32 (8 digits) or MD5 (32 digits) of a regular file's content, or the failure
// texts " CRC32 failed " and "*** MD5 failed ***" when it cannot be opened or read (missing, a
// folder, a FIFO, a link: links are never followed).
std::string genCRC32(FileSystem& fs, const std::string& fileName);
std::string genMD5(FileSystem& fs, const std::string& fileName);
// MD5 text of the decimal digits of a fresh random number; `rndSize` does not change it.
std::string genRND(RandomSource& random, int rndSize);

// The whole result when a template cannot be expanded; never used as a name.
inline constexpr std::string_view TemplateError = " Error occured while processing template ";

// Expands `renTemplate` for the item at `renFromFile` (its current or provisional full path):
// the directory part of `renFromFile`, the expanded template, then, for a file entry (`renAttr`
// other than "."), the extension of `renFromFile`. "*" is the base name, a run of "#" the
// running number zero-filled to the run's length, "$crc", "$md5", "$rnd", "$y", "$m", "$d" (in
// either case) the generators and today's date; anything else is copied. The checksums read
// `contentFile` when it is given (the item's file as it is on disk), else `renFromFile`.
std::string renameFromTemplate(std::string_view renAttr, std::string_view renFromFile,
                               std::string_view renTemplate, std::int64_t renStartNumber,
                               TemplateSources& sources, std::string_view contentFile = {});

}  // namespace kestrix
