#pragma once

// The instants of the solar terms and their packed China-time words.

#include <cstdint>

namespace solarterms {

inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 2050;
inline constexpr int Words = (LastYear - FirstYear + 1) * 12;

// A term as China Standard Time: date, and time of day in seconds (unrounded).
struct TermInstant {
    int year, month, day;
    double seconds;  // [0, 86400)
};

// The sectional term of a month reaches 285 + 30 (month - 1) degrees of apparent
// solar longitude, its principal term 15 degrees later.
double termLongitudeDegrees(int month, bool sectional);

// Terrestrial Time Julian date at which the Sun's apparent longitude reaches the
// term's angle, solved to about a tenth of a millisecond.
double termJdTT(int year, int month, bool sectional);

TermInstant termInChinaTime(int year, int month, bool sectional);

// The same rounded to the nearest minute (30 s and more round up).
struct TermMinute {
    int year, month, day, hour, minute;
};
TermMinute roundToMinute(const TermInstant& t);

// Packing of one month: bits 0-4 day, 5-9 hour, 10-15 minute of the sectional term,
// bits 16-31 the same for the principal term.
std::uint32_t packMonth(const TermMinute& sectional, const TermMinute& principal);
struct DecodedTerm {
    int day, hour, minute;
};
DecodedTerm decodeTerm(std::uint32_t word, bool sectional);

}  // namespace solarterms
