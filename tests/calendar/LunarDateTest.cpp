// The Chinese lunar date of a Gregorian date.
#include <gtest/gtest.h>

#include <map>

#include "calendar/Vodate.h"
#include "tests/calendar/CalendarTimePrint.h"
#include "tests/support/GbkText.h"

namespace {

// Checks the conversion to lunar dates, first on single days and then over the whole of 1900 to
// 2050. LunarOf wraps SolarToLunar, combining the leap flag it returns with the month and day it
// writes. The long walk uses no expected dates: it checks that each day follows from the one
// before, collects the leap months it meets, and compares them with LeapMonthOfYear. Two small
// tests pin that function and RoundHalfDown.
struct Lunar {
    int month, day;
    bool leap;
};

Lunar LunarOf(int y, int m, int d)
{
    // The clock time is arbitrary but not zero, so the checks below would notice if the conversion
    // cleared it.
    const CalendarTime in {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d), 9,
                           30};
    CalendarTime out {};
    const bool leap = CVoDate::SolarToLunar(in, out);
    EXPECT_EQ(out.year, y);  // stays Gregorian, also before the lunar new year
    EXPECT_EQ(out.hour, 9);
    EXPECT_EQ(out.minute, 30);
    return Lunar {out.month, out.day, leap};
}

TEST(SolarToLunar, KnownDates)
{
    struct Case {
        int y, m, d;
        Lunar lunar;
    };
    // Several rows stand on both sides of a month boundary. The leap tenth month of 1984 starts on
    // 23 November and has 29 days, so 22 December is the first of month 11. The leap eleventh
    // month of 2033 runs on into 2034.
    const Case cases[] = {
        {2024, 2, 10, {1, 1, false}},
        {2024, 2, 9, {12, 30, false}},
        {2023, 3, 22, {2, 1, true}},
        {2023, 4, 19, {2, 29, true}},
        {2023, 4, 20, {3, 1, false}},
        {2020, 5, 23, {4, 1, true}},
        {1984, 11, 23, {10, 1, true}},
        {1984, 12, 22, {11, 1, false}},
        {2033, 12, 22, {11, 1, true}},
        {2034, 1, 5, {11, 15, true}},
        {2034, 1, 20, {12, 1, false}},
        {1900, 1, 1, {12, 1, false}},
        {1900, 1, 31, {1, 1, false}},
        {2000, 1, 1, {11, 25, false}},
        {2000, 2, 5, {1, 1, false}},
        {2024, 1, 1, {11, 20, false}},
        // The two new moons the series puts on the wrong side of midnight.
        {1924, 3, 4, {1, 29, false}},
        {1924, 3, 5, {2, 1, false}},
        {2018, 11, 7, {9, 30, false}},
        {2018, 11, 8, {10, 1, false}},
        {2018, 12, 6, {10, 29, false}},
    };
    for (const Case& c : cases) {
        const Lunar got = LunarOf(c.y, c.m, c.d);
        EXPECT_EQ(got.month, c.lunar.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(got.day, c.lunar.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(got.leap, c.lunar.leap) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(SolarToLunar, PrintsAsTheCalendarShows)
{
    const Lunar lunar = LunarOf(2018, 11, 7);
    std::string text = CVoDate::ChineseNumeral(static_cast<std::int16_t>(lunar.month));
    text += "月";
    text += CVoDate::ChineseNumeral(static_cast<std::int16_t>(lunar.day));
    EXPECT_EQ(Gbk(text), Gbk("九月三十"));
}

TEST(SolarToLunar, MonthsAndLeapMonthsOverTheWholeRange)
{
    std::map<int, int> leapMonthByLunarYear;
    int lunarYear = 1899;  // 1900-01-01 lies in the lunar year that began in 1899
    CalendarTime date {1900, 1, 1, 0, 0};
    Lunar prev = LunarOf(1900, 1, 1);
    // The walk must begin on the first day of a month, or the first month's length would go
    // unchecked at its start.
    ASSERT_EQ(prev.day, 1);
    // NextDay runs before the first pass because 1 January 1900 is already held in prev.
    for (CVoDate::NextDay(date); date.year <= 2050; CVoDate::NextDay(date)) {
        const Lunar cur = LunarOf(date.year, date.month, date.day);
        if (cur.day != 1) {
            ASSERT_EQ(cur.day, prev.day + 1) << date;
            ASSERT_EQ(cur.month, prev.month) << date;
            ASSERT_EQ(cur.leap, prev.leap) << date;
        } else {
            ASSERT_TRUE(prev.day == 29 || prev.day == 30) << date;
            // A leap month repeats the number of the month before it, and two leap months never
            // follow each other. emplace reports false if the lunar year already has one, so a
            // second is caught too.
            if (cur.leap) {
                ASSERT_FALSE(prev.leap) << date;
                ASSERT_EQ(cur.month, prev.month) << date;
                ASSERT_TRUE(leapMonthByLunarYear.emplace(lunarYear, cur.month).second) << date;
            } else {
                // 12 wraps to 1. The rule also holds after a leap month: leap month 2 of 2023 is
                // followed by month 3.
                ASSERT_EQ(cur.month, prev.month % 12 + 1) << date;
                // The lunar new year falls in January or February, so the Gregorian year then
                // names the lunar year that begins.
                if (cur.month == 1) lunarYear = date.year;
            }
        }
        prev = cur;
    }
    std::map<int, int> table;
    // A year without a leap month gives 0 and gets no entry, matching the map from the walk, which
    // holds only the leap months it met.
    for (int y = CVoDate::LeapMonthsFirstYear; y <= CVoDate::LeapMonthsLastYear; ++y)
        if (const int m = CVoDate::LeapMonthOfYear(static_cast<std::int16_t>(y))) table[y] = m;
    EXPECT_EQ(leapMonthByLunarYear, table);
    EXPECT_EQ(table.size(), 56u);
}

TEST(LeapMonthOfYear, StoredDigitsReadAsTenToTwelve)
{
    EXPECT_EQ(CVoDate::LeapMonthOfYear(1984), 10);
    EXPECT_EQ(CVoDate::LeapMonthOfYear(2033), 11);
    EXPECT_EQ(CVoDate::LeapMonthOfYear(2023), 2);
    EXPECT_EQ(CVoDate::LeapMonthOfYear(2024), 0);
}

TEST(RoundHalfDown, HalvesGoDown)
{
    // A tie goes toward minus infinity, not toward zero, so -2.5 gives -3. Anything above the half
    // goes up.
    EXPECT_EQ(CVoDate::RoundHalfDown(2.5), 2);
    EXPECT_EQ(CVoDate::RoundHalfDown(2.5000001), 3);
    EXPECT_EQ(CVoDate::RoundHalfDown(-2.5), -3);
    EXPECT_EQ(CVoDate::RoundHalfDown(7.0), 7);
    EXPECT_EQ(CVoDate::RoundHalfDown(7.4), 7);
}

}  // namespace
