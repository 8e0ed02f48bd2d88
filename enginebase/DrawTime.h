#pragma once
// The draw times that the engines cast: the years the calendar's tables cover,
// a real date and a clock time, and the refusals of any other draw time.
#include "calendar/Vodate.h"

inline constexpr int FirstDrawYear = 1900;
inline constexpr int LastDrawYear = 2050;
static_assert(CVoDate::LeapMonthsFirstYear <= FirstDrawYear && LastDrawYear <= CVoDate::LeapMonthsLastYear,
              "the lunar tables cover every draw year");

constexpr bool IsDrawYear(int year) { return FirstDrawYear <= year && year <= LastDrawYear; }

// Month 1-12, day 1-31, hour 0-23, minute 0-59 and a date that the calendar
// accepts.
inline bool IsDateAndClockTime(const CalendarTime& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && CVoDate::IsValidDate(t);
}

// Refusals, GBK: a draw year outside the range; a lunar date (the next day's
// from 23:00) outside it; no such date or clock time.
extern const char DrawYearRefusal[];
extern const char LunarYearRefusal[];
extern const char NoSuchDateRefusal[];
