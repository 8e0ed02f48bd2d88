// Julian days, date validity, the next day, day numbers and true solar time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calendar/Vodate.h"
#include "tests/calendar/CalendarTimePrint.h"

namespace {

// Checks the day arithmetic of CVoDate against fixed tables and against long walks through the
// calendar. The tables pin leap days, the 1582 reform and hand-computed solar times. The walks
// step with Successor and NextMinute, which roll the fields over themselves and ask CVoDate only
// whether a date is valid, so NextDay and ToTrueSolarTime are compared with a second way of
// counting. Moments are passed by reference and overwritten, so the tests work on a copy and keep
// the input for the message. Exact comparison of Julian days works here because whole and half
// days have exact binary values.
TEST(JulianDay, ReferenceMoments)
{
    struct Case {
        CalendarTime date;
        double jd;
    };
    const Case cases[] = {
        {{2000, 1, 1, 12, 0}, 2451545.0},
        {{2000, 1, 1, 0, 0}, 2451544.5},
        {{1582, 10, 15, 0, 0}, 2299160.5},  // first Gregorian day
        {{1582, 10, 4, 0, 0}, 2299159.5},   // last Julian day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVoDate::DateToJulianDay(c.date), c.jd) << c.date;
        CalendarTime back {};
        CVoDate::JulianDayToDate(c.jd, back);
        EXPECT_EQ(back, c.date);
    }
}

// The civil successor of a date, by month lengths alone.
CalendarTime Successor(CalendarTime t)
{
    // A day past the month's end is recognised only by IsValidDate refusing it, so t must be a
    // valid date in the years that function accepts. From 2101 on every date is refused, and each
    // step would jump to the first of the next month. The walks stop after 2050, well short of
    // that.
    ++t.day;
    if (!CVoDate::IsValidDate(t)) {
        t.day = 1;
        if (++t.month > 12) {
            t.month = 1;
            ++t.year;
        }
    }
    return t;
}

TEST(JulianDay, RoundTripAndNextDayOverEveryDate)
{
    // Both ends of the day are included because the Julian day turns at noon: 00:00 and 23:59 of
    // one date lie in different Julian days, yet must come back as the same date.
    const std::int16_t clockTimes[][2] = {{0, 0}, {1, 0}, {12, 34}, {23, 59}};
    for (const auto& clock : clockTimes) {
        // Walks the 55152 days from 1900 to 2050 once for each clock time. ASSERT ends the test at
        // the first bad date, where EXPECT could repeat one fault thousands of times.
        for (CalendarTime t {1900, 1, 1, clock[0], clock[1]}; t.year <= 2050; t = Successor(t)) {
            const double jd = CVoDate::DateToJulianDay(t);
            CalendarTime back {};
            CVoDate::JulianDayToDate(jd, back);
            ASSERT_EQ(back, t);
            CalendarTime next = t;
            CVoDate::NextDay(next);
            ASSERT_EQ(next, Successor(t));
            // Day numbers must rise by exactly one over month and year ends, since MinutesFrom
            // below takes differences of them.
            ASSERT_EQ(CVoDate::DayNumber(next.year, next.month, next.day),
                      CVoDate::DayNumber(t.year, t.month, t.day) + 1);
        }
    }
}

TEST(NextDay, RollsOverMonthsYearsAndTheReform)
{
    struct Case {
        CalendarTime from, to;
    };
    // The clock time must survive the step unchanged. In 1582 the day after 4 October is 15
    // October, the ten days between having been dropped.
    const Case cases[] = {
        {{2024, 2, 28, 10, 15}, {2024, 2, 29, 10, 15}}, {{2023, 2, 28, 10, 15}, {2023, 3, 1, 10, 15}},
        {{2023, 12, 31, 23, 59}, {2024, 1, 1, 23, 59}}, {{2024, 2, 10, 1, 0}, {2024, 2, 11, 1, 0}},
        {{1582, 10, 4, 8, 0}, {1582, 10, 15, 8, 0}},
    };
    for (const Case& c : cases) {
        CalendarTime t = c.from;
        CVoDate::NextDay(t);
        EXPECT_EQ(t, c.to) << c.from;
    }
}

TEST(IsValidDate, LeapDaysMonthEndsAndRange)
{
    struct Case {
        std::int16_t y, m, d;
        bool valid;
    };
    // 1500 has a 29 February because the Julian rule of every fourth year held before the reform,
    // while 1900 has none under the Gregorian rule. Year 0 counts as a leap year and -1 does not.
    // The accepted years run from -849 to 2100.
    const Case cases[] = {
        {2023, 2, 29, false}, {2024, 2, 29, true},  {1900, 2, 29, false}, {2000, 2, 29, true},
        {1500, 2, 29, true},  {2023, 4, 31, false}, {2101, 1, 1, false},  {-850, 1, 1, false},
        {2100, 12, 31, true}, {-849, 1, 1, true},   {0, 2, 29, true},     {-1, 2, 29, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVoDate::IsValidDate(CalendarTime {c.y, c.m, c.d, 0, 0}), c.valid) << c.y << "-" << c.m << "-" << c.d;
}

TEST(TrueSolarTime, LongitudeAndEquationOfTime)
{
    struct Case {
        float longitude;
        CalendarTime clock, solar;
    };
    // The expected times are the clock time plus four minutes per degree from 120 east, cut toward
    // zero, plus the day's equation of time in whole minutes. For 87.6 that is -129.6, cut to
    // -129, and -14 on 10 February: 143 minutes before 12:00 is 09:37. Cutting the sum or rounding
    // it would give other minutes.
    const Case cases[] = {
        {120.0f, {2024, 2, 10, 12, 0}, {2024, 2, 10, 11, 46}},
        {116.4f, {2024, 2, 10, 12, 0}, {2024, 2, 10, 11, 32}},
        {121.5f, {2024, 2, 10, 12, 0}, {2024, 2, 10, 11, 52}},
        {87.6f, {2024, 2, 10, 12, 0}, {2024, 2, 10, 9, 37}},
        {100.0f, {1900, 1, 1, 0, 5}, {1899, 12, 31, 22, 42}},
        // 1 March (index 59 in a common year, 60 in a leap year) reads -12 both times;
        // 31 December (364 or 365) reads -2.
        {120.0f, {2023, 3, 1, 12, 0}, {2023, 3, 1, 11, 48}},
        {120.0f, {2024, 3, 1, 12, 0}, {2024, 3, 1, 11, 48}},
        {120.0f, {2023, 12, 31, 12, 0}, {2023, 12, 31, 11, 58}},
        {120.0f, {2024, 12, 31, 12, 0}, {2024, 12, 31, 11, 58}},
        // A hair above a quarter degree: 478.99999 minutes west in double, 479 if
        // computed in float.
        {std::nextafter(0.25f, 1.0f), {2024, 2, 10, 12, 0}, {2024, 2, 10, 3, 48}},
        // Lands on midnight from a value a hair below it: the next day's 00:00.
        {87.6f, {2020, 10, 1, 1, 59}, {2020, 10, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CalendarTime t = c.clock;
        CVoDate::ToTrueSolarTime(c.longitude, t);
        EXPECT_EQ(t, c.solar) << c.longitude << " " << c.clock;
    }
}

TEST(TrueSolarTime, EveryMidnightLandingIsAValidTime)
{
    // Far west of China time, clock times just after 01:00 move back across midnight.
    for (CalendarTime t {1900, 1, 1, 1, 0}; t.year <= 2050; t = Successor(t)) {
        // At 87.6 the longitude alone takes off 129 minutes, so this hour straddles midnight as
        // the equation of time changes over the year. A result rounded up to midnight must carry
        // into the next day, not stay as hour 24.
        for (std::int16_t minute = 0; minute < 60; ++minute) {
            CalendarTime solar = t;
            solar.minute = minute;
            CVoDate::ToTrueSolarTime(87.6f, solar);
            ASSERT_LT(solar.hour, 24) << t;
        }
    }
}

TEST(TrueSolarTime, LandingOnMidnightBeforeACenturyMarchFirstStaysInMarch)
{
    // 1900 has no 29 February: a time that rounds up to midnight of 1 March is
    // 1 March 00:00, and the minute before it 28 February 23:59.
    const float meishan = static_cast<float>(103 + 51 / 60.0);
    struct Case {
        float longitude;
        CalendarTime clock, solar;
    };
    // The shift is -16.15 degrees times 4, cut to -64, and -12 for 1 March, together -76 minutes.
    // So 01:16 lands on 00:00 and 01:15 one minute before it. The 2000 row is a leap year with the
    // same shift.
    const Case cases[] = {
        {meishan, {1900, 3, 1, 1, 16}, {1900, 3, 1, 0, 0}},
        {meishan, {1900, 3, 1, 1, 15}, {1900, 2, 28, 23, 59}},
        {meishan, {1900, 3, 1, 1, 17}, {1900, 3, 1, 0, 1}},
        {meishan, {2000, 3, 1, 1, 16}, {2000, 3, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CalendarTime t = c.clock;
        CVoDate::ToTrueSolarTime(c.longitude, t);
        EXPECT_EQ(t, c.solar) << c.longitude << " " << c.clock;
    }
    // The same rounding at the reform: a hair before 1582-10-15 00:00.
    CalendarTime t {};
    // Rounding up here must carry over the dropped days as well: the answer is the 15th at 00:00,
    // neither 24:00 on the 4th nor a date in between.
    CVoDate::JulianDayToDate(std::nextafter(2299160.5, 0.0), t);
    EXPECT_EQ(t, (CalendarTime {1582, 10, 15, 0, 0}));
}

CalendarTime NextMinute(CalendarTime t)
{
    if (++t.minute == 60) {
        t.minute = 0;
        if (++t.hour == 24) {
            t.hour = 0;
            t = Successor(t);
        }
    }
    return t;
}

// Signed minutes from a to b. The day difference goes through DayNumber, so it holds over month
// and year ends: from 31 December 23:59 to 1 January 00:01 is 1440 - 1380 - 58 = 2.
int MinutesFrom(const CalendarTime& a, const CalendarTime& b)
{
    return (CVoDate::DayNumber(b.year, b.month, b.day) - CVoDate::DayNumber(a.year, a.month, a.day)) * 1440 +
           (b.hour - a.hour) * 60 + (b.minute - a.minute);
}

TEST(TrueSolarTime, MinutesLandingNearMidnightAroundNewYearAndMarchAreRealAndConsecutive)
{
    std::vector<float> longitudes {static_cast<float>(103 + 51 / 60.0), std::nextafter(0.25f, 1.0f), 87.6f};
    for (int degree = -180; degree <= 180; ++degree) longitudes.push_back(static_cast<float>(degree));
    const std::int16_t around[][2] = {{1, 1}, {1, 2}, {2, 27}, {2, 28}, {2, 29}, {3, 1}, {3, 2}, {12, 30}, {12, 31}};
    for (std::int16_t year = 1900; year <= 2050; ++year) {
        for (const auto& monthDay : around) {
            const CalendarTime noon {year, monthDay[0], monthDay[1], 12, 0};
            if (!CVoDate::IsValidDate(noon)) continue;
            for (float longitude : longitudes) {
                // The clock minute of this day that lands on a midnight, from the day's shift.
                CalendarTime solarNoon = noon;
                CVoDate::ToTrueSolarTime(longitude, solarNoon);
                // The shift is measured at noon, and its negative is folded into 0 to 1439. A
                // shift of -76 gives 76, which is 01:16; a shift of +238 gives 1202, the 20:02
                // that lands on the following midnight.
                const int landing = ((-MinutesFrom(noon, solarNoon)) % 1440 + 1440) % 1440;
                CalendarTime clock {year, monthDay[0], monthDay[1], 0, 0};
                clock.hour = static_cast<std::int16_t>(std::max(landing - 3, 0) / 60);
                clock.minute = static_cast<std::int16_t>(std::max(landing - 3, 0) % 60);
                CalendarTime previous {};
                // Seven minutes from three before the landing, or from 00:00 if the landing comes
                // sooner. The walk stops at the end of the clock day because the next day may have
                // another shift, and its minutes need not follow on.
                for (int step = 0; step < 7 && clock.day == monthDay[1]; ++step, clock = NextMinute(clock)) {
                    CalendarTime solar = clock;
                    CVoDate::ToTrueSolarTime(longitude, solar);
                    ASSERT_TRUE(CVoDate::IsValidDate(solar) && solar.hour >= 0 && solar.hour <= 23 &&
                                solar.minute >= 0 && solar.minute <= 59)
                        << longitude << " " << clock << " gives " << solar;
                    if (step > 0) {
                        // Within one day the shift is constant, so a clock minute must move the
                        // solar time by exactly one minute, also over midnight.
                        ASSERT_EQ(solar, NextMinute(previous)) << longitude << " " << clock;
                    }
                    previous = solar;
                }
            }
        }
    }
}

TEST(DayNumber, AcrossTheReform)
{
    struct Case {
        std::int16_t y, m, d;
        std::int32_t n;
    };
    // The number is the Julian day at midnight less 1721424.5: for 15 October 1582, 2299160.5
    // gives 577736. 4 October is one less, as the dropped days are not counted. Day 0 of a month
    // means the last day of the month before.
    const Case cases[] = {{2024, 1, 1, 738886},  {1900, 1, 1, 693596}, {1582, 10, 15, 577736},
                          {1582, 10, 4, 577735}, {1, 1, 1, -1},        {2024, 1, 0, 738885}};
    for (const Case& c : cases) EXPECT_EQ(CVoDate::DayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DayOfYear, ReformYearAndMonthThirteen)
{
    // January to September have 273 days and 1 to 4 October add four, so the 15th is day 278. A
    // dropped day gives 0, and month 13 counts on past December.
    EXPECT_EQ(CVoDate::DayOfYear(1582, 10, 15), 278);
    EXPECT_EQ(CVoDate::DayOfYear(1582, 10, 10), 0);
    EXPECT_EQ(CVoDate::DayOfYear(2024, 12, 31), 366);
    EXPECT_EQ(CVoDate::DayOfYear(2024, 13, 1), 367);
    EXPECT_EQ(CVoDate::CalendarKind(1582, 10, 4), 0);
    EXPECT_EQ(CVoDate::CalendarKind(1582, 10, 5), -1);
    EXPECT_EQ(CVoDate::CalendarKind(1582, 10, 14), -1);
    EXPECT_EQ(CVoDate::CalendarKind(1582, 10, 15), 1);
}

}  // namespace
