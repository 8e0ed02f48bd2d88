/*
 * Finds when the Sun's apparent longitude reaches a term's angle and turns that instant into a
 * packed China-time minute. The root is solved in Terrestrial Time, and only the result is shifted
 * to the China clock, rounded and packed. Year and month are dropped in packing, so whoever
 * decodes a word must already know them.
 */
#include "tools/tables/SolarTerms.h"

#include "tools/tables/Ephemeris.h"

#include <cmath>
#include <stdexcept>

namespace solarterms {

using namespace ephemeris;

namespace {
constexpr double JdOfDayNumberZero = 1721424.5;
constexpr double MeanSolarRate = TwoPi / 365.2422;  // radians per day
constexpr double SolveToleranceDays = 1e-9;         // about 0.1 ms
constexpr int SectionalGuessDay = 6;                // sectional terms fall on 3-9
constexpr int PrincipalGuessDay = 21;               // principal terms on 18-24
}  // namespace

double termLongitudeDegrees(int month, bool sectional)
{
    // March's principal term gives 285 + 60 + 15 = 360, which fmod turns into 0.
    return std::fmod(285.0 + 30.0 * (month - 1) + (sectional ? 0.0 : 15.0), 360.0);
}

double termJdTT(int year, int month, bool sectional)
{
    const double target = termLongitudeDegrees(month, sectional) * Pi / 180.0;
    double jd = dayNumber(year, month, sectional ? SectionalGuessDay : PrincipalGuessDay) + JdOfDayNumberZero;
    for (int i = 0; i < 30; ++i) {
        // Newton's method with the mean rate as a fixed slope, close enough to the true one to
        // converge quickly. Wrapping makes 359.9 degrees against a target of 0 a step of -0.1, not
        // almost a full turn.
        const double step = wrapAngle(sunApparentLongitude(jd) - target) / MeanSolarRate;
        jd -= step;
        if (std::fabs(step) < SolveToleranceDays) return jd;
    }
    throw std::runtime_error("solar term did not converge");
}

TermInstant termInChinaTime(int year, int month, bool sectional)
{
    const double n = chinaJdToDayNumber(ttToChinaJd(termJdTT(year, month, sectional)));
    const double whole = std::floor(n);
    TermInstant t {};
    civilFromDayNumber(int(whole), t.year, t.month, t.day);
    t.seconds = (n - whole) * SecondsPerDay;
    return t;
}

TermMinute roundToMinute(const TermInstant& t)
{
    int minutes = int(std::floor((t.seconds + 30.0) / 60.0));  // [0, 1440]
    int n = dayNumber(t.year, t.month, t.day);
    // From 86370 s on, rounding gives minute 1440; carrying through the day number also crosses
    // month and year ends.
    if (minutes == 24 * 60) {
        minutes = 0;
        ++n;
    }
    TermMinute r {};
    civilFromDayNumber(n, r.year, r.month, r.day);
    r.hour = minutes / 60;
    r.minute = minutes % 60;
    return r;
}

std::uint32_t packMonth(const TermMinute& s, const TermMinute& p)
{
    // Day 6, 02:05 packs as 6 + 64 + 5120 = 5190.
    auto half = [](const TermMinute& t) {
        return std::uint32_t(t.day) | std::uint32_t(t.hour) << 5 | std::uint32_t(t.minute) << 10;
    };
    return half(s) | half(p) << 16;
}

DecodedTerm decodeTerm(std::uint32_t w, bool sectional)
{
    const int s = sectional ? 0 : 16;
    return {int((w >> s) & 31), int((w >> (s + 5)) & 31), int((w >> (s + 10)) & 63)};
}

}  // namespace solarterms
