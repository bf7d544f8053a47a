#pragma once

#include <cstdint>
#include <string>

namespace kestrix {

// A file system time stamp in UTC.
struct FileTime {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

// A local calendar date and time of day, as shown to the user.
struct LocalDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool valid = false;

    // Whole days since 1970-01-01 in the local calendar; compares dates regardless of time.
    std::int64_t dayNumber() const;
    std::int32_t msOfDay() const {
        return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    }
};

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t civilDayNumber(int year, int month, int day);

LocalDateTime toLocal(FileTime t);
// The time stamp of a local date and time (whole milliseconds kept).
FileTime fromLocal(const LocalDateTime& t);
LocalDateTime localNow();

// The local day number and time of day of a time stamp, for date and time bounds. Taken from
// the time value itself, so that they hold for every time stamp, also for those too far off
// for a calendar date (where the day is counted in UTC).
struct LocalDayTime {
    std::int64_t day = 0;  // as LocalDateTime::dayNumber
    std::int32_t msOfDay = 0;
};
LocalDayTime localDayTime(FileTime t);

// "yyyy-mm-dd hh:mm", or "0000-00-00 00:00" when the time is not valid.
std::string formatEntryDate(const LocalDateTime& t);
// "yyyy-mm-dd"
std::string formatDate(const LocalDateTime& t);
// "yyyy-mm-dd hh:nn:ss.zzz"
std::string formatLogStamp(const LocalDateTime& t);
// The locale's short date and long time ("%x %X"), for headers of written files.
std::string formatLocaleDateTime(const LocalDateTime& t);
// "hh:mm:ss.zzz" of a duration in milliseconds.
std::string formatElapsed(std::int64_t milliseconds);

// A source of the current local time, so that tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const { return localNow(); }
    // Milliseconds on a monotonic clock, for elapsed times.
    virtual std::int64_t monotonicMs() const;
};

}  // namespace kestrix
