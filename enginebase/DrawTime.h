#pragma once
// The draw times that the engines cast: the years the calendar's tables cover
// (a real date with a clock time besides, CVoDate::IsDateAndClockTime), and
// the refusals of any other draw time.
#include "calendar/Vodate.h"

inline constexpr int FirstDrawYear = 1900;
inline constexpr int LastDrawYear = 2050;
static_assert(CVoDate::LeapMonthsFirstYear <= FirstDrawYear && LastDrawYear <= CVoDate::LeapMonthsLastYear,
              "the lunar tables cover every draw year");

constexpr bool IsDrawYear(int year) { return FirstDrawYear <= year && year <= LastDrawYear; }

// Refusals, GBK: a draw year outside the range; a lunar date (the next day's
// from 23:00) outside it; no such date or clock time.
extern const char DrawYearRefusal[];
extern const char LunarYearRefusal[];
extern const char NoSuchDateRefusal[];
