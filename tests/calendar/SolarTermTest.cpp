// Solar terms: the packed table of 1900-2050 and the formula outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "calendar/SolarTermTable.h"
#include "calendar/Vodate.h"
#include "tests/calendar/CalendarTimePrint.h"

namespace {

CalendarTime Term(int year, int month, bool sectional)
{
    CalendarTime t {};
    CVoDate::GetSolarTerm(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), sectional, t);
    return t;
}

int MinuteOfMonth(const CalendarTime& t) { return (t.day * 24 + t.hour) * 60 + t.minute; }

TEST(SolarTermTable, NamedMoments)
{
    EXPECT_EQ(Term(2024, 2, true), (CalendarTime {2024, 2, 4, 16, 27}));
    EXPECT_EQ(Term(2024, 2, false), (CalendarTime {2024, 2, 19, 12, 13}));
    EXPECT_EQ(Term(1900, 1, true), (CalendarTime {1900, 1, 6, 2, 4}));
    EXPECT_EQ(Term(2050, 12, false), (CalendarTime {2050, 12, 22, 0, 39}));
    EXPECT_EQ(SolarTermTable[(2024 - 1900) * 12 + 1], 0x35936E04u);
}

// Day, hour and minute of the sectional and the principal term.
struct TellingRow {
    int year, month;
    int term[2][3];
};
constexpr TellingRow TellingRows[] = {
    {1900, 1, {{6, 2, 4}, {20, 19, 33}}},    {1900, 2, {{4, 13, 52}, {19, 10, 1}}},
    {1900, 3, {{6, 8, 22}, {21, 9, 39}}},    {1900, 6, {{6, 12, 39}, {22, 5, 40}}},
    {1900, 12, {{7, 20, 56}, {22, 14, 42}}}, {2024, 1, {{6, 4, 50}, {20, 22, 8}}},
    {2024, 2, {{4, 16, 27}, {19, 12, 13}}},  {2024, 3, {{5, 10, 23}, {20, 11, 7}}},
    {2024, 6, {{5, 12, 11}, {21, 4, 52}}},   {2024, 12, {{6, 23, 17}, {21, 17, 21}}},
    {2050, 1, {{5, 12, 7}, {20, 5, 35}}},    {2050, 2, {{3, 23, 43}, {18, 19, 36}}},
    {2050, 3, {{5, 17, 34}, {20, 18, 21}}},  {2050, 6, {{5, 18, 56}, {21, 11, 34}}},
    {2050, 12, {{7, 6, 42}, {22, 0, 39}}},
};

TEST(SolarTermTable, TellingRows)
{
    // The 1900 row matches to the minute, except its 大寒: the 19:33 of the older
    // table against a computed moment of about 19:32:25. Half of the 2024 and 2050
    // rows come from that older table too and differ by a minute or two.
    for (const TellingRow& row : TellingRows) {
        for (int s = 0; s < 2; ++s) {
            const bool olderTable = row.year != 1900 || (row.month == 1 && s == 1);
            const CalendarTime got = Term(row.year, row.month, s == 0);
            const CalendarTime want {static_cast<std::int16_t>(row.year), static_cast<std::int16_t>(row.month),
                                     static_cast<std::int16_t>(row.term[s][0]),
                                     static_cast<std::int16_t>(row.term[s][1]),
                                     static_cast<std::int16_t>(row.term[s][2])};
            if (!olderTable)
                EXPECT_EQ(got, want);
            else
                EXPECT_LE(std::abs(MinuteOfMonth(got) - MinuteOfMonth(want)), 2) << got << " vs " << want;
        }
    }
}

TEST(SolarTermTable, AgreesWithTheFormulaEveryMonth)
{
    // The formula is good to some minutes; a misplaced word or a wrong month pair
    // shows as hours or days.
    constexpr int ToleranceMinutes = 30;
    for (int y = 1900; y <= 2050; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (bool sectional : {true, false}) {
                CalendarTime formula {};
                CVoDate::CalcSolarTerm(static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), sectional, formula);
                const CalendarTime table = Term(y, m, sectional);
                ASSERT_LE(std::abs(MinuteOfMonth(table) - MinuteOfMonth(formula)), ToleranceMinutes)
                    << table << " vs " << formula;
            }
        }
    }
}

TEST(SolarTermFormula, YearsOutsideTheTable)
{
    EXPECT_EQ(Term(2051, 2, true), (CalendarTime {2051, 2, 4, 5, 42}));
    EXPECT_EQ(Term(1899, 2, true), (CalendarTime {1899, 2, 4, 8, 18}));
    EXPECT_EQ(Term(2051, 12, false), (CalendarTime {2051, 12, 22, 6, 35}));
}

TEST(SolarTermFormula, DayOfYearAndMonthDay)
{
    EXPECT_NEAR(CVoDate::SolarTermDayOfYear(2024, 3), 35.6843, 0.00005);
    EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2024, -9), 91);  // stays in "month 0"
    EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2024, 35), 204);
    EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2024, 60), 229);
    EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2023, 60), 301);
    EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2024, 371), 1236);  // beyond the year's end
}

}  // namespace
