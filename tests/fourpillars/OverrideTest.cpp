// The day-master override of the four-pillars engine.
#include <gtest/gtest.h>

#include "fourpillars/Bazicp.h"
#include "tests/fourpillars/DrawFixture.h"
#include "tests/support/GbkText.h"

#include <string>
#include <vector>

namespace {

// Each test calls Pick first, then changes the engine through SetTenGodStrengths and compares the
// rebuilt report with the copy kept in picked. Lines splits the engine's current report, so it has
// to be called after the override whose effect is under test.
class Override : public ::testing::Test {
protected:
    // A failed ASSERT here returns from Pick alone: the calling test would carry on with the
    // fields at their initial values.
    void Pick(LotteryKind kind)
    {
        ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0, kind)));
        picked = engine.Report;
        std::uint8_t state = 0;
        engine.GetTenGodStrengths(strengths, dayStem, state);
        pickedState = state;
    }
    std::vector<std::string> Lines() const { return SplitLines(engine.Report); }

    CBaZicp engine;
    std::string picked;
    std::int16_t strengths[TenGodCount] {};
    DayStem dayStem = 0;
    std::uint8_t pickedState = 0;
};

TEST_F(Override, HandsOutTheCurrentStrengthsDayStemAndState)
{
    Pick(Sports);
    // Neighbouring values belong to one element and add up to the strengths in the report: 204 +
    // 30 = 234 for 木, 109 + 0 for 火, 23 + 21 = 44 for 土, 6 + 0 for 金 and 0 + 6 for 水.
    EXPECT_EQ(std::vector<int>(strengths, strengths + TenGodCount),
              (std::vector<int> {204, 30, 109, 0, 23, 21, 6, 0, 0, 6}));
    EXPECT_EQ(dayStem, 1);  // 甲
    EXPECT_EQ(pickedState, StateStrong);
}

TEST_F(Override, UnchangedValuesRebuildTheSameReportAndAutomaticRestoresThePick)
{
    Pick(Numeric);
    const std::vector<int> numbers(engine.Numbers.Values, engine.Numbers.Values + engine.Numbers.Count);

    // A choice is the state's number plus one. Forcing the state that was found anyway still turns
    // AutoState off, although the report comes out the same.
    engine.SetTenGodStrengths(strengths, static_cast<StateChoice>(pickedState + 1));
    EXPECT_FALSE(engine.AutoState);
    EXPECT_EQ(Gbk(engine.Report), Gbk(picked));
    EXPECT_EQ(std::vector<int>(engine.Numbers.Values, engine.Numbers.Values + engine.Numbers.Count), numbers);

    // Another state is forced first, so that the automatic call really has to work the state out
    // again to get back to StateStrong.
    engine.SetTenGodStrengths(strengths, 4);  // 平和
    engine.SetTenGodStrengths(strengths, StateChoiceAutomatic);
    EXPECT_TRUE(engine.AutoState);
    EXPECT_EQ(engine.State, StateStrong);
    EXPECT_EQ(Gbk(engine.Report), Gbk(picked));
}

TEST_F(Override, ForcedBalancedChangesStateElementsAndTailsButNotTheChart)
{
    Pick(Sports);
    engine.SetTenGodStrengths(strengths, 4);
    EXPECT_EQ(engine.State, StateBalanced);
    const auto lines = Lines();
    const auto before = SplitLines(picked);
    // Indexes 0 to 11 run from the title to the line of supporting and draining strength; 12 is
    // blank and 13 holds the score.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(Gbk(lines[i]), Gbk(before[i]));
    // The strengths are unchanged, so the score stays 36 + 240 - 159 = 117. The favoured and
    // unfavoured elements swap sides.
    EXPECT_EQ(Gbk(lines[13]),
              Gbk("※日主综合得分：117。 日元平和，喜用水，木(印星、比劫)。忌仇金，土，火(官星、财星、食伤)。"));
    // The parity swaps too: 水 and 木 had the even tails 6 and 8 for 偏旺 and now take the odd 1 and
    // 3.
    EXPECT_EQ(Gbk(lines[15]), Gbk("★日元平和,取生扶日元的五行-水、木的奇数尾数（1、3），"
                                  "又取克泄耗日元的五行-金、火、土的偶数尾数（4、2、0）。"));
    EXPECT_NE(engine.Report, picked);
}

TEST_F(Override, ForcedFollowWeakKeepsTheTailsAndMovesTheBestElementToOutput)
{
    Pick(Numeric);
    engine.SetTenGodStrengths(strengths, 7);  // 从弱
    const std::string report = engine.Report;
    EXPECT_TRUE(report.starts_with("　　　　　　　　★35选7型数字彩票★\r\n"));
    EXPECT_NE(report.find("日元从弱，喜用金，土，火(官星、财星、食伤)。忌仇水，木(印星、比劫)。"), std::string::npos);
    EXPECT_NE(report.find("水、木的偶数尾数（6、8），又取克泄耗日元的五行-金、火、土的奇数尾数（9、7、5）。"),
              std::string::npos);
    // Both the nayin and the trigram rule name 火 (食伤) where 偏旺 named 土 (财).
    std::size_t at = report.find("★最佳喜用为火，对应五行尾数7、2。");
    // This must stop the test: npos + 1 wraps to 0, and the second search would then start from
    // the beginning.
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(report.find("★最佳喜用为火，对应五行尾数7、2。", at + 1), std::string::npos);
    EXPECT_EQ(report.find("★最佳喜用为土"), std::string::npos);
    EXPECT_EQ(engine.Input.Total, 35);
}

TEST_F(Override, UsersStrengthsDriveScorePercentagesAndAutomaticState)
{
    Pick(Sports);
    std::int16_t even[TenGodCount];
    // Two tens per element make 20, and the total is 100, so each percentage equals its strength.
    std::fill(even, even + TenGodCount, std::int16_t {10});
    engine.SetTenGodStrengths(even, StateChoiceAutomatic);
    // 36 + 20 + 20 - 60 = 16: 平和.
    EXPECT_EQ(engine.Score, 16);
    EXPECT_EQ(engine.State, StateBalanced);
    const auto lines = Lines();
    EXPECT_EQ(Gbk(lines[10]), Gbk("  五行力量：水20(20%)  木20(20%)  火20(20%)  土20(20%)  金20(20%)  "));
    EXPECT_EQ(Gbk(lines[11]), Gbk("  己生助力量:40(40%)  克泄耗力量:60(60%)。"));
    EXPECT_EQ(Gbk(lines[8]), Gbk(SplitLines(picked)[8]));  // counts stay
}

}  // namespace
