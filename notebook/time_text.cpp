/*
 * Formats a count of seconds as ISO 8601 UTC text using std::chrono's calendar types, zero-padding
 * each field. Outside the years 1 to 9999 it returns the plain number instead, so the year always
 * fits its four digits.
 */
#include "notebook/time_text.h"

#include <chrono>

#include "notebook/plain_numbers.h"

namespace lab::notebook {
namespace {

constexpr std::int64_t kFirstSecondOfYear1 = -62'135'596'800;    // 0001-01-01T00:00:00Z
constexpr std::int64_t kLastSecondOfYear9999 = 253'402'300'799;  // 9999-12-31T23:59:59Z

// `value` in decimal, with leading zeros up to `width` digits.
void appendPadded(std::string& text, long long value, std::size_t width) {
    // Padding only lengthens the text; a number with more digits than `width` is written whole.
    const std::string digits = integerText(value);
    if (digits.size() < width) {
        text.append(width - digits.size(), '0');
    }
    text += digits;
}

}  // namespace

std::string isoUtcText(std::int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch < kFirstSecondOfYear1 || secondsSinceEpoch > kLastSecondOfYear9999) {
        return integerText(secondsSinceEpoch);
    }
    using namespace std::chrono;
    const sys_seconds time{seconds{secondsSinceEpoch}};
    // floor, not truncation, so a time before 1970 lands on the earlier day: -1 gives 1969-12-31
    // with 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    // time - day lies in [0, 86400) seconds, so the hours run 0 to 23 and the minutes and seconds
    // 0 to 59.
    const hh_mm_ss clock{time - day};

    std::string text;
    appendPadded(text, static_cast<int>(date.year()), 4);
    text += '-';
    appendPadded(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    appendPadded(text, static_cast<unsigned>(date.day()), 2);
    text += 'T';
    appendPadded(text, clock.hours().count(), 2);
    text += ':';
    appendPadded(text, clock.minutes().count(), 2);
    text += ':';
    appendPadded(text, clock.seconds().count(), 2);
    text += 'Z';
    return text;
}

}  // namespace lab::notebook
