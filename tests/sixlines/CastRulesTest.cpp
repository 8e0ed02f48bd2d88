// Casting rules: manual cast, coin tosses, and the cast from the draw time.
#include <gtest/gtest.h>

#include <string>

#include "sixlines/CastRules.h"
#include "tests/support/GbkText.h"

namespace {

// Reads the code as a C string, so it relies on the zero byte after the six line digits.
std::string Code(const LineCode& code) { return std::string(code.data()); }

// The casts are needed because braces reject the narrowing from int to 16 bits.
CalendarTime At(int year, int month, int day, int hour, int minute)
{
    return CalendarTime {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                         static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                         static_cast<std::int16_t>(minute)};
}

}  // namespace

// Radio index n gives line digit n + 1, and index 0 is the top line. In the changed code the
// moving digits turn over, 3 into 2 and 4 into 1, while 1 and 2 stay: 123432 becomes 122122.
TEST(ManualCast, LineValuesFromRadioIndexesTopLineFirst)
{
    const CastResult fresh = CastFromRadioIndexes({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(fresh.CastDone);
    EXPECT_EQ(Code(fresh.MainLines), "111111");
    EXPECT_EQ(Code(fresh.ChangedLines), "111111");

    const CastResult mixed = CastFromRadioIndexes({0, 1, 2, 3, 2, 1});
    EXPECT_EQ(Code(mixed.MainLines), "123432");
    EXPECT_EQ(Code(mixed.ChangedLines), "122122");
}

// A 1 stands for a back. One to three backs give index backs - 1, and no back gives 3. Toss n
// fills radio group 6 - n, so the first toss lands in group 5, the bottom line.
TEST(CoinToss, BacksGiveTheRadioItemAndTossesFillFromTheBottom)
{
    struct Case {
        int s0, s1, s2, index;
    };
    const Case cases[] = {
        {1, 0, 0, 0},
        {0, 1, 1, 1},
        {1, 1, 1, 2},  // one, two, three backs
        {0, 0, 0, 3},  // three faces: old yin
    };
    for (const Case& c : cases) EXPECT_EQ(TossRadioIndex(c.s0, c.s1, c.s2), c.index) << c.s0 << c.s1 << c.s2;
    EXPECT_EQ(RadioGroupOfToss(1), 5);
    EXPECT_EQ(RadioGroupOfToss(6), 0);
}

// Year, month and day numbers add up to the upper trigram, and the hour number is added for the
// lower trigram and the moving line. First case: 5 + 1 + 1 = 7 gives the upper index 7 - 1 = 6;
// with hour 6 the sum is 13, so 13 mod 8 = 5 gives the lower index 4, and 13 mod 6 = 1 moves the
// bottom line. A remainder of 0 counts as a full cycle: 40 mod 8 = 0 gives index 7 in the third
// case.
TEST(TimeCast, WorkedCastsWithTheirIntermediates)
{
    struct Case {
        CalendarTime draw;
        int yearNumber, lunarMonth, lunarDay, upper, hourNumber, lower, moving;
        const char* main;
        const char* changed;
    };
    const Case cases[] = {
        // after the beginning of spring 2024
        {At(2024, 2, 10, 10, 30), 5, 1, 1, 6, 6, 4, 1, "122114", "122111"},
        // 23:xx: the lunar date of the next day, hour number 1
        {At(2024, 2, 9, 23, 15), 5, 1, 1, 6, 1, 7, 2, "122242", "122212"},
        // before the beginning of spring: the year 2023
        {At(2024, 2, 3, 12, 0), 4, 12, 24, 7, 7, 6, 5, "242122", "212122"},
    };
    for (const Case& c : cases) {
        const TimeCast cast = CastFromDrawTime(c.draw);
        SCOPED_TRACE(c.main);
        ASSERT_EQ(cast.Refusal, CastRefusal::None);
        EXPECT_TRUE(cast.Result.CastDone);
        EXPECT_EQ(cast.YearNumber, c.yearNumber);
        EXPECT_EQ(cast.LunarMonth, c.lunarMonth);
        EXPECT_EQ(cast.LunarDay, c.lunarDay);
        EXPECT_EQ(cast.UpperTrigram, c.upper);
        EXPECT_EQ(cast.HourNumber, c.hourNumber);
        EXPECT_EQ(cast.LowerTrigram, c.lower);
        EXPECT_EQ(cast.MovingLine, c.moving);
        EXPECT_EQ(Code(cast.Result.MainLines), c.main);
        EXPECT_EQ(Code(cast.Result.ChangedLines), c.changed);
    }
}

// The year number changes exactly at the minute of the solar term, which itself already counts as
// the new year.
TEST(TimeCast, TheBeginningOfSpringMinuteStartsTheNewYear)
{
    CalendarTime spring {};
    CVoDate::GetSolarTerm(2024, 2, true, spring);
    CalendarTime before = spring;
    // Steps back one minute. The borrow reaches only the hour, so the term must not fall at 00:00.
    if (before.minute > 0) {
        --before.minute;
    } else {
        before.minute = 59;
        --before.hour;
    }
    EXPECT_EQ(CastFromDrawTime(spring).YearNumber, 5);  // dragon year 2024
    EXPECT_EQ(CastFromDrawTime(before).YearNumber, 4);  // still 2023
}

// The range applies to the draw date, not to the year it is counted in: January 1900 precedes the
// beginning of spring, so it takes number 12 of 1899 and is still accepted.
TEST(TimeCast, JanuaryOf1900BelongsTo1899)
{
    const TimeCast cast = CastFromDrawTime(At(1900, 1, 15, 12, 0));
    ASSERT_EQ(cast.Refusal, CastRefusal::None);
    EXPECT_EQ(cast.YearNumber, 12);
}

TEST(TimeCast, Refusals)
{
    struct Case {
        CalendarTime draw;
        CastRefusal refusal;
    };
    // From 23:00 the cast uses the next day, so the range check has to follow that shift: 22:59 is
    // the last accepted minute of 2050.
    const Case cases[] = {
        {At(2050, 12, 31, 23, 30), CastRefusal::YearOutOfRange},  // moved into 2051
        {At(2050, 12, 31, 22, 59), CastRefusal::None},
        {At(1899, 12, 31, 12, 0), CastRefusal::YearOutOfRange},
        {At(2051, 1, 1, 0, 0), CastRefusal::YearOutOfRange},
        {At(2023, 2, 29, 10, 0), CastRefusal::DateDoesNotExist},
        {At(2024, 4, 31, 10, 0), CastRefusal::DateDoesNotExist},
    };
    for (const Case& c : cases) {
        const TimeCast cast = CastFromDrawTime(c.draw);
        EXPECT_EQ(cast.Refusal, c.refusal) << c.draw.year << '-' << c.draw.month << '-' << c.draw.day;
        EXPECT_EQ(cast.Result.CastDone, c.refusal == CastRefusal::None);
    }
    EXPECT_EQ(Gbk(CastRefusalText(CastRefusal::YearOutOfRange)), Gbk("年份在1900-2050之间"));
    EXPECT_EQ(Gbk(CastRefusalText(CastRefusal::DateDoesNotExist)), Gbk("不存在这个日期"));
    EXPECT_EQ(Gbk(CastRefusalText(CastRefusal::None)), Gbk(""));
}
