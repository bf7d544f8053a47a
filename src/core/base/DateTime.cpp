/*
 * Converts between file time stamps (UTC seconds plus nanoseconds) and local calendar fields
 * through localtime_r and mktime, and formats them as fixed-width text. Calendar day numbers come
 * from civilDayNumber, reached through LocalDateTime::dayNumber. localDayTime skips the calendar
 * fields and adds the zone offset to the raw seconds.
 */
#include "core/base/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kestrix {

std::int64_t civilDayNumber(int year, int month, int day) {
    // Days from civil, after Howard Hinnant's algorithm.
    const int y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 first makes the division round down for negative years: y = -1 gives era -1,
    // not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    // Day of the year counted from March 1: April (mp 1) gives (153 + 2) / 5 = 31.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

std::int64_t LocalDateTime::dayNumber() const {
    return civilDayNumber(year, month, day);
}

LocalDateTime toLocal(FileTime t) {
    LocalDateTime out;
    const std::time_t seconds = static_cast<std::time_t>(t.seconds);
    std::tm tm{};
    // On failure the result keeps valid false and every field zero.
    if (localtime_r(&seconds, &tm) == nullptr)
        return out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.millisecond = t.nanoseconds / 1000000;
    // Years of four digits only: anything else cannot be written in the entry format.
    out.valid = out.year >= 1 && out.year <= 9999;
    return out;
}

namespace {

// The calendar fields of `t` as the C library takes them; the rules of that day say whether
// summer time holds.
std::tm localTm(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return tm;
}

}  // namespace

FileTime fromLocal(const LocalDateTime& t) {
    std::tm tm = localTm(t);
    // Milliseconds go back to nanoseconds; anything finer than a millisecond was already dropped
    // by toLocal.
    return {static_cast<std::int64_t>(std::mktime(&tm)), t.millisecond * 1000000};
}

LocalDayTime localDayTime(FileTime t) {
    constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
    std::int64_t seconds = t.seconds;
    const std::time_t value = static_cast<std::time_t>(t.seconds);
    std::tm tm{};
    // The C library gives no local time beyond the years an int holds; there UTC stands.
    if (localtime_r(&value, &tm) != nullptr)
        seconds += tm.tm_gmtoff;
    std::int64_t day = seconds / secondsPerDay;
    std::int64_t secondOfDay = seconds % secondsPerDay;
    // Division truncates toward zero, so a negative remainder is moved into the day before:
    // seconds -1 gives day -1 and second 86399.
    if (secondOfDay < 0) {
        --day;
        secondOfDay += secondsPerDay;
    }
    return {day, static_cast<std::int32_t>(secondOfDay * 1000 + t.nanoseconds / 1000000)};
}

LocalDateTime localNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return toLocal(FileTime{ns / 1000000000, static_cast<std::int32_t>(ns % 1000000000)});
}

std::string formatEntryDate(const LocalDateTime& t) {
    std::string text = "0000-00-00 00:00";
    if (!t.valid)
        return text;
    // Written digit by digit: this runs once per hit, and snprintf was most of a scan's time.
    const auto put = [&text](std::size_t at, int value, int digits) {
        // Writes right to left, keeping the low digits and padding with zeros: put(5, 7, 2) sets
        // '7' at 6 and '0' at 5.
        for (int i = digits - 1; i >= 0; --i, value /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, t.year, 4);
    put(5, t.month, 2);
    put(8, t.day, 2);
    put(11, t.hour, 2);
    put(14, t.minute, 2);
    return text;
}

std::string formatDate(const LocalDateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::string formatLogStamp(const LocalDateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return buf;
}

std::string formatLocaleDateTime(const LocalDateTime& t) {
    const std::tm tm = localTm(t);
    char buf[128];
    // strftime returns 0 when the text does not fit, which gives an empty string.
    const std::size_t n = std::strftime(buf, sizeof buf, "%x %X", &tm);
    return std::string(buf, n);
}

std::string formatElapsed(std::int64_t milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    const std::int64_t ms = milliseconds % 1000;
    const std::int64_t totalSeconds = milliseconds / 1000;
    char buf[48];
    // Hours do not wrap at 24 and widen past two digits; 3723004 ms gives "01:02:03.004".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld",
                  static_cast<long long>(totalSeconds / 3600),
                  static_cast<long long>(totalSeconds / 60 % 60),
                  static_cast<long long>(totalSeconds % 60), static_cast<long long>(ms));
    return buf;
}

std::int64_t Clock::monotonicMs() const {
    // steady_clock does not jump when the wall clock is set, so differences of these values are
    // true elapsed times.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace kestrix
