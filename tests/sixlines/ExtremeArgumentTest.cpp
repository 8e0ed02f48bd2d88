// Arguments at and beyond the ends of every range of the six-lines engine and the
// casting rules: each answers inside its range and refuses in its documented way
// outside it.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "fourpillars/Bazicp.h"
#include "sixlines/CastRules.h"
#include "sixlines/Liuyaocp.h"
#include "tests/support/GbkText.h"

namespace {

// Holds the ends of int and the values on both sides of the limits used below, such as 0, 1, 64
// and 65 for hexagram numbers.
constexpr int IntValues[] = {INT_MIN, INT_MIN + 1, -13, -1, 0, 1, 4, 5, 6, 7, 8, 9, 11, 12, 64, 65, INT_MAX};

// Remainder that is never negative for a positive n: Mod(-13, 5) is (-3 + 5) % 5 = 2. The wide
// type leaves room for INT_MIN.
long long Mod(long long a, long long n) { return (a % n + n) % n; }

// A valid input with two moving lines: 3 and 4 in the main code stand as 2 and 1 in the changed
// one.
LiuYaoInput SampleInput()
{
    LiuYaoInput input {};
    const std::int16_t pillars[4] = {41, 3, 41, 6};
    std::copy(pillars, pillars + 4, input.Pillars);
    input.Total = 35;
    input.MainLines = LineCode {'1', '2', '3', '1', '4', '2', '\0'};
    input.ChangedLines = LineCode {'1', '2', '2', '1', '1', '2', '\0'};
    input.LotteryType = 2;
    return input;
}

// Two kinds of answer are checked. TailParity and DescribeLine wrap around, so -13 acts as 2 in
// the cycle of 5, as 5 in that of 6 and as 11 in that of 12. The lookups refuse instead, with an
// empty name, an empty code or -1.
TEST(ExtremeArguments, LineHelpersTakeAnyIntModuloTheirCycle)
{
    CLiuYaocp engine(SampleInput());
    ASSERT_TRUE(engine.ComputeGua());
    for (int v : IntValues) {
        for (bool strong : {false, true})
            EXPECT_EQ(engine.TailParity(v, strong), engine.TailParity(static_cast<int>(Mod(v, 5)), strong)) << v;
        EXPECT_EQ(engine.DescribeLine("世爻", v, v),
                  engine.DescribeLine("世爻", static_cast<int>(Mod(v, 6)), static_cast<int>(Mod(v, 12))));
        const bool hexagram = v >= 1 && v <= 64;
        EXPECT_EQ(engine.HexagramName(v).empty(), !hexagram) << v;
        const bool trigram = v >= 0 && v < TrigramCount;
        EXPECT_EQ(TrigramLines(v)[0] != '\0', trigram) << v;
        EXPECT_EQ(RadioGroupOfToss(v), v >= 1 && v <= 6 ? 6 - v : -1) << v;
        const int item = TossRadioIndex(v, v, v);
        EXPECT_TRUE(item >= 0 && item <= 3) << v;
    }
    // A null label counts as an empty one.
    EXPECT_EQ(engine.DescribeLine(nullptr, 0, 1), engine.DescribeLine("", 0, 1));
    std::array<int, 6> indexes {};
    // Steps of three pick INT_MIN, -1, 4, 7, 11 and 65, none of them a radio index from 0 to 3;
    // the cast must still yield digits 1 to 4.
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = IntValues[i * 3];
    const CastResult manual = CastFromRadioIndexes(indexes);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(manual.MainLines[i] >= '1' && manual.MainLines[i] <= '4');
}

TEST(ExtremeArguments, AnyChartInputGivesAReport)
{
    // The fixed seed gives the same 2000 inputs on each run, so a failure can be repeated.
    std::mt19937 random(14);
    const std::int16_t fieldValues[] = {INT16_MIN, -1, 0, 1, 35, 59, 60, 99, INT16_MAX};
    for (int i = 0; i < 2000; ++i) {
        LiuYaoInput input {};
        for (std::int16_t& p : input.Pillars) p = fieldValues[random() % std::size(fieldValues)];
        input.Total = fieldValues[random() % std::size(fieldValues)];
        // Fills the whole array including the place of the closing zero byte, so the engine cannot
        // count on finding a terminator or a valid digit.
        for (std::size_t j = 0; j < input.MainLines.size(); ++j) {
            input.MainLines[j] = static_cast<char>(random());
            input.ChangedLines[j] = static_cast<char>(random());
        }
        input.LotteryType = static_cast<std::uint8_t>(random());
        CLiuYaocp engine(input);
        EXPECT_TRUE(engine.ComputeGua());
        // Count has to stay below the capacity because the end marker occupies the entry after the
        // last number.
        EXPECT_LT(engine.Numbers.Count, NumberListCapacity);
        EXPECT_EQ(engine.Numbers.Values[engine.Numbers.Count], NumberListEnd);
    }
}

// The cast from the draw time refuses what the four-pillars engine refuses, with
// its text; past the last day of 2050 both refuse, each with its own wording.
TEST(ExtremeArguments, CastFromDrawTimeRefusesWhatTheChartRefuses)
{
    // Most entries spoil one field of an otherwise valid time, which shows that each field is
    // checked by itself; the last two spoil several at once.
    const CalendarTime times[] = {
        {2024, 2, 10, 10, 30},
        {2024, 2, 10, 99, 0},
        {2024, 2, 10, 24, 0},
        {2024, 2, 10, -1, 0},
        {2024, 2, 10, 10, 60},
        {2024, 2, 10, 10, -1},
        {2024, 2, 30, 10, 0},
        {2023, 2, 29, 10, 0},
        {2024, 13, 1, 10, 0},
        {2024, 0, 1, 10, 0},
        {2024, 1, 0, 10, 0},
        {2024, 1, 32, 10, 0},
        {1899, 12, 31, 10, 0},
        {2051, 1, 1, 0, 0},
        {2050, 12, 31, 22, 59},
        {INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN},
        {2024, INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX},
    };
    for (const CalendarTime& t : times) {
        BaZiInput input {};
        input.DrawTime = t;
        input.Longitude = 120.0f;
        CBaZicp chart;
        const bool charted = chart.Compute(input);
        const TimeCast cast = CastFromDrawTime(t);
        // Compared in both directions: neither side may accept a time that the other refuses.
        EXPECT_EQ(cast.Refusal == CastRefusal::None, charted)
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute;
        EXPECT_EQ(cast.Result.CastDone, charted);
        if (!charted) {
            EXPECT_EQ(Gbk(CastRefusalText(cast.Refusal)), Gbk(chart.ErrorText));
        }
    }
    // Kept out of the table because the texts differ here, while the loop demands equal ones.
    // 23:00 is the first minute that counts as the next day, one after the table's 22:59.
    BaZiInput lateInput {};
    lateInput.DrawTime = CalendarTime {2050, 12, 31, 23, 0};
    CBaZicp chart;
    EXPECT_FALSE(chart.Compute(lateInput));
    EXPECT_EQ(CastFromDrawTime(lateInput.DrawTime).Refusal, CastRefusal::YearOutOfRange);
    // A value that names no refusal gives an empty text.
    EXPECT_EQ(Gbk(CastRefusalText(static_cast<CastRefusal>(200))), Gbk(""));
}

}  // namespace
