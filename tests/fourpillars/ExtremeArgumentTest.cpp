// Arguments at and beyond the ends of every range of the four-pillars engine: each
// operation answers inside its range and gives its documented refusal outside it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "fourpillars/Bazicp.h"
#include "tests/fourpillars/DrawFixture.h"
#include "tests/support/GbkText.h"

namespace {

// Feeds the engine arguments at and past the ends of their ranges and checks that each call folds
// them into its cycle, refuses them or still gives a result in range. The relation tests compare a
// raw argument with its remainder, worked out independently by Mod. The tests on a computed chart
// also check that a refusal leaves the report as it was. The last test sends random records
// through one engine, so state left over from an earlier record would show.
constexpr int IntValues[] = {INT_MIN, INT_MIN + 1, -13, -1, 0, 1, 4, 5, 9, 10, 11, 12, 13, INT_MAX - 1, INT_MAX};

// Gives a remainder of 0 to n - 1 for negative values too: -13 modulo 12 is -1, then -1 + 12 = 11.
// The wider type leaves room for adding n, and n must be positive.
long long Mod(long long a, long long n) { return (a % n + n) % n; }

TEST(ExtremeArguments, RelationsTakeAnyIntModuloTheirCycle)
{
    for (int a : IntValues) {
        for (int b : IntValues) {
            EXPECT_EQ(GrowthStage(a, b), GrowthStage(static_cast<int>(Mod(a, 10)), static_cast<int>(Mod(b, 12))))
                << a << " " << b;
            EXPECT_EQ(TenGodOf(a, b), TenGodOf(static_cast<int>(Mod(a, 10)), static_cast<int>(Mod(b, 10))));
            EXPECT_EQ(StemOfTenGod(a, b), StemOfTenGod(static_cast<int>(Mod(a, 10)), static_cast<int>(Mod(b, 10))));
            const MonthWindow window = MonthWindowOf(a, b, 35);
            const MonthWindow folded = MonthWindowOf(static_cast<int>(Mod(a, 5)), static_cast<int>(Mod(b, 5)), 35);
            EXPECT_TRUE(window.Low == folded.Low && window.High == folded.High) << a << " " << b;
        }
        // Within 1..total for any total of 1 or more.
        for (int element : {0, 1, 2}) {
            const MonthWindow window = MonthWindowOf(element, 0, a);
            // Totals below 1 are still passed in but promise no window. INT_MAX is the hard case
            // above, since adding 1 before halving would overflow an int.
            if (a >= 1) {
                EXPECT_TRUE(1 <= window.Low && window.Low <= window.High && window.High <= a) << a;
            }
        }
    }
}

TEST(ExtremeArguments, NayinNumbersOfNoElementAreNone)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0, Numeric)));
    for (int element : IntValues) {
        std::int32_t numbers[12];
        // Starting at -1 shows that the call itself writes 0 when it has no numbers to give.
        std::int32_t count = -1;
        engine.NayinNumbers(element, numbers, count);
        if (element >= 0 && element < ElementCount)
            EXPECT_TRUE(count > 0 && count <= 12) << element;
        else
            EXPECT_EQ(count, 0) << element;
        // Unlike NayinNumbers, TailParity accepts any element and folds it modulo 5.
        const int parity = engine.TailParity(element);
        EXPECT_EQ(parity, engine.TailParity(static_cast<int>(Mod(element, 5)))) << element;
    }
}

TEST(ExtremeArguments, StrengthsLeavingNoShareAreRefusedAndChangeNothing)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0)));
    const std::string report = engine.Report;
    std::int16_t strengths[TenGodCount];
    DayStem dayStem = 0;
    std::uint8_t state = 0;
    // Keeps the computed strengths so that they can be put back at the end.
    engine.GetTenGodStrengths(strengths, dayStem, state);

    const std::int16_t zero[TenGodCount] = {};
    // Each neighbouring pair cancels, so every group sums to 0 although single entries do not.
    const std::int16_t cancelling[TenGodCount] = {5, -5, 7, -7, 0, 0, 3, -3, 1, -1};
    // The day element's int16 sum wraps to 0, and so does its group's.
    const std::int16_t folding[TenGodCount] = {INT16_MIN, INT16_MIN, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto* refused : {zero, cancelling, folding}) {
        for (StateChoice choice : {StateChoice {0}, StateChoice {4}, StateChoice {255}}) {
            EXPECT_FALSE(engine.SetTenGodStrengths(refused, choice));
            EXPECT_EQ(engine.Report, report);
        }
    }
    // Extreme but nonzero sums still give a report.
    const std::int16_t extreme[TenGodCount] = {INT16_MAX, INT16_MAX, INT16_MIN, 1, 0, 0, 0, 0, 0, 9};
    EXPECT_TRUE(engine.SetTenGodStrengths(extreme, 255));
    EXPECT_TRUE(engine.SetTenGodStrengths(strengths, StateChoiceAutomatic));
    // Putting the saved strengths back must give the first report again, so neither the refused
    // nor the extreme values may leave a trace.
    EXPECT_EQ(engine.Report, report);
}

// Random records: Compute casts the chart or refuses with one of its texts.
TEST(ExtremeArguments, RandomRecordsAreCastOrRefused)
{
    const std::string refusals[] = {"年份在1900-2050之间", "不存在这个日期", "时间越界，年份在1900-2050之间",
                                    "总数在15-99之间", "经度在-180到180之间"};
    const std::int16_t fieldValues[] = {INT16_MIN, -1, 0,  1,  12, 13,   23,   24,       28,
                                        29,        31, 32, 59, 60, 1900, 2050, INT16_MAX};
    const float longitudes[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -1e30f,
                                -180.0f,
                                0.0f,
                                87.6f,
                                120.0f,
                                180.0f,
                                180.5f};
    // The fixed seed makes the generator yield the same sequence on each run.
    std::mt19937 random(14);
    auto field = [&](int lo, int hi) {
        // About one value in three is drawn from the extreme list, the rest evenly from lo to hi,
        // both included.
        return static_cast<std::int16_t>(random() % 3 == 0
                                             ? fieldValues[random() % std::size(fieldValues)]
                                             : lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)));
    };
    CBaZicp engine;
    for (int i = 0; i < 3000; ++i) {
        // The ranges reach one step past each valid end, such as months 0 to 13, so that accepted
        // and refused records both turn up.
        BaZiInput input = Draw(field(1899, 2051), field(0, 13), field(0, 32), field(-1, 24), field(-1, 60),
                               static_cast<LotteryKind>(random() % 4));
        input.Total = field(10, 100);
        input.Pick = field(0, 30);
        input.UseTrueSolarTime = static_cast<std::uint8_t>(random() % 2);
        input.SplitZiHour = static_cast<std::uint8_t>(random() % 2);
        input.Longitude = longitudes[random() % std::size(longitudes)];
        if (engine.Compute(input)) {
            // The engine is reused, so a text left by an earlier refusal must be gone after a
            // success.
            EXPECT_TRUE(engine.ErrorText.empty());
            for (std::int16_t p : engine.Pillars) EXPECT_TRUE(p >= 0 && p < 60);
        } else {
            // A refusal must use one of the listed texts exactly; an empty or unknown text fails.
            EXPECT_NE(std::find(std::begin(refusals), std::end(refusals), engine.ErrorText), std::end(refusals))
                << GbkToUtf8(engine.ErrorText);
        }
    }
}

}  // namespace
