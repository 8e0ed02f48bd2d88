// Pillars, refusals, strengths, state and the number rules of the four-pillars engine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fourpillars/Bazicp.h"
#include "tests/fourpillars/DrawFixture.h"
#include "tests/support/GbkText.h"

namespace {

// Casts charts from draw records and checks what the engine leaves in its public fields: pillars,
// strengths, score, state, report and number list. Some tests go through Compute, which either
// replaces the chart or sets ErrorText and keeps the old one. Others fill the fields by hand,
// directly or in HandChart, and call a single step such as ComputeState or a Pick rule, so that a
// boundary or a tie can be hit exactly.
std::string PillarName(int ganZhi) { return std::string(StemNames[ganZhi % 10]) + BranchNames[ganZhi % 12]; }

std::string PillarNames(const CBaZicp& engine)
{
    // GetPillars fills four pair indices in the order year, month, day, hour.
    std::int16_t pillars[4];
    engine.GetPillars(pillars);
    std::string names;
    for (int p = 0; p < 4; ++p) names += (p ? " " : "") + PillarName(pillars[p]);
    return names;
}

struct PillarCase {
    int year, month, day, hour, minute;
    // When set, the hour before midnight keeps the current day's pillar; when clear, it takes the
    // next day's. At 23:30 on 2024-02-10 that is 甲辰 against 乙巳, while the hour is 丙子 both times,
    // the 子 hour of the 乙 day.
    bool splitZiHour;
    const char* pillars;
};

TEST(Pillars, FollowTheTermsToTheMinuteAndTheZiHourRule)
{
    const PillarCase cases[] = {
        {2000, 1, 1, 12, 0, false, "己卯 丙子 戊午 戊午"},  // before 小寒 and 立春
        {2000, 1, 1, 12, 0, true, "己卯 丙子 戊午 戊午"},
        {2024, 2, 4, 16, 26, false, "癸卯 乙丑 戊戌 庚申"},  // one minute before 立春
        {2024, 2, 4, 16, 27, true, "甲辰 丙寅 戊戌 庚申"},   // the minute of 立春
        {2024, 2, 10, 10, 0, false, "甲辰 丙寅 甲辰 己巳"},
        {2024, 2, 10, 23, 30, false, "甲辰 丙寅 乙巳 丙子"},
        {2024, 2, 10, 23, 30, true, "甲辰 丙寅 甲辰 丙子"},
        {2024, 1, 8, 22, 0, false, "癸卯 乙丑 辛未 己亥"},  // after 小寒, before 立春
    };
    for (const PillarCase& c : cases) {
        // Each row gets a new engine, because a refused Compute would leave the pillars of the row
        // before it.
        CBaZicp engine;
        BaZiInput input = Draw(c.year, c.month, c.day, c.hour, c.minute);
        input.SplitZiHour = c.splitZiHour;
        ASSERT_TRUE(engine.Compute(input)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(Gbk(PillarNames(engine)), Gbk(c.pillars))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST(Pillars, TrueSolarTimeMovesDayAndHourButNotYearAndMonth)
{
    // 1900-01-01 00:05 at 115 degrees east is 1899-12-31 23:42 true solar time:
    // the lunar date and the day pillar are the next day's, 1900-01-01 (甲戌).
    CBaZicp engine;
    BaZiInput input = Draw(1900, 1, 1, 0, 5);
    input.UseTrueSolarTime = 1;
    // Five degrees west of 120 take off 20 minutes, from 00:05 to 23:45; the other 3 minutes are
    // the correction for the time of year.
    input.Longitude = 115.0f;
    ASSERT_TRUE(engine.Compute(input)) << GbkToUtf8(engine.ErrorText);
    EXPECT_EQ(Gbk(PillarNames(engine)), Gbk("己亥 丙子 甲戌 甲子"));
    EXPECT_EQ(Gbk(SplitLines(engine.Report)[1]), Gbk("开奖公历:1899年12月31日23时42分(真太阳时)，星期一。"));

    // The day now stays with 1899-12-31, 癸酉, one pair before 甲戌. The hour remains 甲子, still
    // counted from the next day's stem.
    input.SplitZiHour = 1;
    ASSERT_TRUE(engine.Compute(input));
    EXPECT_EQ(Gbk(PillarNames(engine)), Gbk("己亥 丙子 癸酉 甲子"));
}

TEST(Pillars, TrueSolarTimeOnACenturyMarchFirstPrintsARealDate)
{
    // At 103°51' E, 01:16 on 1900-03-01 is exactly midnight true solar time.
    CBaZicp engine;
    BaZiInput input = Draw(1900, 3, 1, 1, 16);
    input.UseTrueSolarTime = 1;
    // The shift uses up all 76 minutes since midnight, 64.6 of them from the 16.15 degrees west of
    // 120. 1900 has no 29 February, so a plain divide-by-four leap rule would show in the printed
    // date.
    input.Longitude = static_cast<float>(103 + 51 / 60.0);
    ASSERT_TRUE(engine.Compute(input)) << GbkToUtf8(engine.ErrorText);
    EXPECT_EQ(Gbk(SplitLines(engine.Report)[1]), Gbk("开奖公历:1900年3月1日0时0分(真太阳时)，星期四。"));
}

struct RefusalCase {
    BaZiInput input;
    const char* error;
};

TEST(Compute, RefusesImpossibleRecordsAndKeepsThePreviousChart)
{
    // The record is taken by value, so a change made for one case cannot reach another.
    auto with = [](BaZiInput input, auto change) {
        change(input);
        return input;
    };
    const RefusalCase cases[] = {
        {Draw(1899, 12, 31, 12, 0), "年份在1900-2050之间"},
        {Draw(2051, 1, 1, 12, 0), "年份在1900-2050之间"},
        {Draw(2023, 2, 29, 12, 0), "不存在这个日期"},
        {Draw(2024, 13, 1, 12, 0), "不存在这个日期"},
        {Draw(2024, 0, 1, 12, 0), "不存在这个日期"},
        {Draw(2024, 1, 0, 12, 0), "不存在这个日期"},
        {Draw(2024, 1, 32, 12, 0), "不存在这个日期"},
        {Draw(2024, 1, 1, 24, 0), "不存在这个日期"},
        {Draw(2024, 1, 1, -1, 0), "不存在这个日期"},
        {Draw(2024, 1, 1, 12, 60), "不存在这个日期"},
        {Draw(2050, 12, 31, 23, 0), "时间越界，年份在1900-2050之间"},
        {with(Draw(1900, 1, 1, 0, 5),
              [](BaZiInput& i) {
                  // Twenty degrees west of 120 take off 80 minutes, which puts 00:05 at about
                  // 22:42 on 1899-12-31. That is before the 子 hour, so the day does not roll on to
                  // 1900 as it does at 115 degrees.
                  i.UseTrueSolarTime = 1;
                  i.Longitude = 100.0f;
              }),
         "时间越界，年份在1900-2050之间"},
        {with(Draw(2024, 2, 10, 10, 0, Numeric), [](BaZiInput& i) { i.Total = 14; }), "总数在15-99之间"},
        {with(Draw(2024, 2, 10, 10, 0, Numeric), [](BaZiInput& i) { i.Total = 100; }), "总数在15-99之间"},
        {with(Draw(2024, 2, 10, 10, 0, Numeric),
              [](BaZiInput& i) {
                  // A type of 9 is still held to the range of totals, unlike the sports lottery
                  // checked after the loop.
                  i.LotteryType = 9;
                  i.Total = -5;
              }),
         "总数在15-99之间"},
        {with(Draw(2024, 2, 10, 10, 0),
              [](BaZiInput& i) {
                  i.UseTrueSolarTime = 1;
                  // NaN compares false with both limits, so a test for below -180 or above 180
                  // would not catch it by itself.
                  i.Longitude = NAN;
              }),
         "经度在-180到180之间"},
        {with(Draw(2024, 2, 10, 10, 0),
              [](BaZiInput& i) {
                  i.UseTrueSolarTime = 1;
                  i.Longitude = 1e9f;
              }),
         "经度在-180到180之间"},
    };
    CBaZicp engine;
    // The refusals run on an engine that already holds a chart, so a field overwritten before the
    // record was turned down would show in the report or the pillars.
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0)));
    const std::string report = engine.Report;
    for (const RefusalCase& c : cases) {
        EXPECT_FALSE(engine.Compute(c.input));
        EXPECT_EQ(Gbk(engine.ErrorText), Gbk(c.error)) << c.input.DrawTime.year << "-" << c.input.DrawTime.month;
        EXPECT_EQ(engine.Report, report);
        EXPECT_EQ(Gbk(PillarNames(engine)), Gbk("甲辰 丙寅 甲辰 己巳"));
    }
    // The sports lottery ignores whatever total the record carries.
    EXPECT_TRUE(engine.Compute(with(Draw(2024, 2, 10, 10, 0), [](BaZiInput& i) { i.Total = -1; })));
    // The last refusal left its text here, and a successful Compute has to clear it.
    EXPECT_TRUE(engine.ErrorText.empty());
}

TEST(Strengths, OfTheWorkedChart)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0)));
    EXPECT_EQ(engine.BaseScore, 36);
    // Stem strengths are indexed by 2 * element, plus 1 for the yang stem, not by stem number. 甲
    // is at index 3 with 204 and 乙 at index 2 with 30, which add up to the 234 of 木 below.
    EXPECT_EQ(std::vector<int>(engine.StemStrength, engine.StemStrength + 10),
              (std::vector<int> {6, 0, 30, 204, 0, 109, 21, 23, 0, 6}));
    // The same ten values reordered as seen from day stem 甲: 甲 itself is 比肩, 乙 is 劫财, 丙 is 食神, and
    // so on.
    EXPECT_EQ(std::vector<int>(engine.TenGodStrength, engine.TenGodStrength + 10),
              (std::vector<int> {204, 30, 109, 0, 23, 21, 6, 0, 0, 6}));
    EXPECT_EQ(std::vector<int>(engine.ElementStrength, engine.ElementStrength + 5),
              (std::vector<int> {6, 234, 109, 44, 6}));
    EXPECT_EQ(std::vector<int>(engine.GroupStrength, engine.GroupStrength + 5),
              (std::vector<int> {234, 109, 44, 6, 6}));
    std::vector<int> visible, hidden;
    for (int e = 0; e < 5; ++e) {
        visible.push_back(engine.CountsVisible[2 * e] + engine.CountsVisible[2 * e + 1]);
        hidden.push_back(engine.CountsWithHidden[2 * e] + engine.CountsWithHidden[2 * e + 1]);
    }
    // The visible counts add up to the eight characters of the chart. With hidden stems the
    // branches are replaced by the stems they hold, so 辰 adds to 土, 木 and 水, and the sum grows to
    // 16.
    EXPECT_EQ(visible, (std::vector<int> {0, 3, 2, 3, 0}));
    EXPECT_EQ(hidden, (std::vector<int> {2, 5, 3, 5, 1}));
    // The base score plus the day element's group and the one that generates it, less the other
    // three: 36 + (234 + 6) - (109 + 44 + 6) = 117.
    EXPECT_EQ(engine.Score, 117);
    EXPECT_EQ(engine.State, StateStrong);
    EXPECT_EQ(std::vector<int>(engine.FavourableElements, engine.FavourableElements + 6),
              (std::vector<int> {4, 3, 2, 0, 1, -1}));
    // Groups count from the day element along the generating cycle. Here 木 is 1, so group 3 is
    // element 4, 金, and group 4 wraps to 0, 水. The -1 closes both lists.
    EXPECT_EQ(std::vector<int>(engine.FavourableGroups, engine.FavourableGroups + 6),
              (std::vector<int> {3, 2, 1, 4, 0, -1}));
}

struct CombinationCase {
    int year, month, day, hour;
    const char* pillars;
    int score;
    StrengthState state;
};

TEST(Strengths, CombinationsOfBranchesAndTheirStates)
{
    const CombinationCase cases[] = {
        {2024, 7, 9, 2, "甲辰 辛未 甲戌 乙丑", -243, StateFollowWeak},    // four storehouses, 正财
        {2024, 1, 8, 22, "癸卯 乙丑 辛未 己亥", 52, StateBalanced},       // 亥卯未
        {2024, 1, 2, 22, "癸卯 甲子 乙丑 丁亥", 467, StateFollowStrong},  // 亥子丑, 偏印
        {2024, 1, 5, 14, "癸卯 甲子 戊辰 己未", -222, StateVeryWeak},     // 卯未 and 子辰 halves
        {2024, 1, 1, 0, "癸卯 甲子 甲子 甲子", 495, StateFollowStrong},   // three 子 form nothing
        {2024, 2, 4, 16, "甲辰 丙寅 戊戌 庚申", -57, StateWeak},
    };
    for (const CombinationCase& c : cases) {
        CBaZicp engine;
        // The 16 o'clock row needs minute 27, the minute of 立春; at 16:00 the year and month would
        // still be 癸卯 乙丑.
        ASSERT_TRUE(engine.Compute(Draw(c.year, c.month, c.day, c.hour, c.hour == 16 ? 27 : 0)));
        EXPECT_EQ(Gbk(PillarNames(engine)), Gbk(c.pillars));
        EXPECT_EQ(engine.Score, c.score) << GbkToUtf8(c.pillars);
        EXPECT_EQ(engine.State, c.state) << GbkToUtf8(c.pillars);
    }
}

TEST(Strengths, SingleFactorProductsTruncateAndTheStorehouseBonusIsHalved)
{
    // 甲辰 辛未 甲戌 乙丑 in a 未 month: 9 x 0.9 gives 8, 25.2 gives 25, 4.5 gives 4;
    // the four storehouses add 150 x 1.0 halved, 75, to 戊 and 己.
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 7, 9, 2, 0)));
    EXPECT_EQ(engine.BaseScore, 28);
    // Indices 6 and 7 are 己 and 戊, which carry the bonus. These sums also give the -243 of the
    // same chart above: 28 + (5 + 89) - (10 + 284 + 71).
    EXPECT_EQ(std::vector<int>(engine.StemStrength, engine.StemStrength + 10),
              (std::vector<int> {5, 0, 33, 56, 10, 0, 72 + 75, 62 + 75, 71, 0}));
}

// The state expected for one score under three month relations, since at both ends the score alone
// does not decide it.
struct ScoreCase {
    int score;
    StrengthState withStrongRelation;   // month qi 正财 seen from the day stem
    StrengthState withSupportRelation;  // month qi 比肩
    StrengthState withOtherRelation;    // month qi 伤官
};

TEST(State, FollowsTheScoreBoundaries)
{
    // The rows stand on either side of each boundary, as 71 and 72 do. Only from 306 up and from
    // -236 down do the columns differ: following strong needs a supporting month, and following
    // weak needs one like 正财.
    const ScoreCase cases[] = {
        {0, StateBalanced, StateBalanced, StateBalanced},
        {71, StateBalanced, StateBalanced, StateBalanced},
        {72, StateStrong, StateStrong, StateStrong},
        {143, StateStrong, StateStrong, StateStrong},
        {144, StateVeryStrong, StateVeryStrong, StateVeryStrong},
        {305, StateVeryStrong, StateVeryStrong, StateVeryStrong},
        {306, StateVeryStrong, StateFollowStrong, StateVeryStrong},
        {-1, StateWeak, StateWeak, StateWeak},
        {-72, StateWeak, StateWeak, StateWeak},
        {-73, StateVeryWeak, StateVeryWeak, StateVeryWeak},
        {-235, StateVeryWeak, StateVeryWeak, StateVeryWeak},
        {-236, StateFollowWeak, StateVeryWeak, StateVeryWeak},
    };
    // Day 甲子; month 乙丑 (main qi 己, 正财), 丙寅 (甲, 比肩), 甲午 (丁, 伤官).
    const int months[3] = {2, 3, 31};
    for (const ScoreCase& c : cases) {
        const StrengthState expected[3] = {c.withStrongRelation, c.withSupportRelation, c.withOtherRelation};
        for (int k = 0; k < 3; ++k) {
            CBaZicp engine;
            engine.Pillars[1] = static_cast<std::int16_t>(months[k]);
            engine.Pillars[2] = 1;
            engine.BaseScore = static_cast<std::int16_t>(c.score);
            // The strengths of this new engine were never filled in, so the score must come out
            // equal to BaseScore and land exactly on the boundary under test.
            engine.ComputeState(0);
            EXPECT_EQ(engine.Score, c.score);
            EXPECT_EQ(engine.State, expected[k]) << "score " << c.score << " month " << months[k];
        }
    }
}

TEST(Relations, TenGodsAndGrowthStages)
{
    // For each day stem the two functions must undo each other over all ten relations.
    for (int day = 0; day < 10; ++day)
        for (int god = 0; god < 10; ++god) EXPECT_EQ(TenGodOf(day, StemOfTenGod(day, god)), god);
    EXPECT_EQ(TenGodOf(2, 1), TenGodRival);          // 乙 sees 甲
    // A pair index can stand in for its stem, because 41 % 10 is 1, 甲.
    EXPECT_EQ(TenGodOf(41, 6), TenGodDirectWealth);  // 甲辰 sees 己
    EXPECT_EQ(TenGodOf(6, 1), TenGodDirectOfficer);  // 己 sees 甲
    EXPECT_EQ(GrowthStage(1, 5), 5);                 // 甲 at 辰: 衰
    EXPECT_EQ(GrowthStage(1, 3), 3);                 // 甲 at 寅: 临官
    // Yang stems run forwards through the branches and yin stems backwards. 乙 starts at 午, 7, so
    // 辰, 5, is stage 7 - 5 = 2.
    EXPECT_EQ(GrowthStage(2, 7), 0);                 // 乙 at 午: 长生
    EXPECT_EQ(GrowthStage(2, 5), 2);                 // 乙 at 辰: 冠带
}

TEST(MonthWindow, HalvesOddAndEvenTotals)
{
    // 木 month: 木 旺, 火 相, 水 休, 土 死, 金 囚.
    EXPECT_EQ(MonthWindowOf(1, 1, 47).Low, 24);
    EXPECT_EQ(MonthWindowOf(2, 1, 47).High, 47);
    // The month's element and the one it generates take the upper half, the others the lower. The
    // halves overlap: 47 gives 1 to 24 and 24 to 47, while 22 gives 1 to 12 and 11 to 22.
    EXPECT_EQ(MonthWindowOf(0, 1, 47).Low, 1);
    EXPECT_EQ(MonthWindowOf(0, 1, 47).High, 24);
    EXPECT_EQ(MonthWindowOf(4, 1, 22).High, 12);
    EXPECT_EQ(MonthWindowOf(1, 1, 22).Low, 11);
    EXPECT_EQ(MonthWindowOf(3, 1, 16).High, 9);
    EXPECT_EQ(MonthWindowOf(2, 1, 16).Low, 8);
    EXPECT_EQ(MonthWindowOf(2, 1, 16).High, 16);
}

// A chart set up by hand: day pillar, year pillar, state and strengths.
CBaZicp HandChart(int yearPillar, int monthPillar, int dayPillar, StrengthState state, int total)
{
    CBaZicp engine;
    engine.Pillars[0] = static_cast<std::int16_t>(yearPillar);
    engine.Pillars[1] = static_cast<std::int16_t>(monthPillar);
    engine.Pillars[2] = static_cast<std::int16_t>(dayPillar);
    engine.State = state;
    // The pillars and State have to be set first, because the favourable lists are chosen from
    // them. Strengths are left for the test to fill in.
    engine.ChooseFavourable();
    engine.Input.Total = static_cast<std::int16_t>(total);
    // Without this flag the Pick rules fill Numbers but add no text to Report.
    engine.Input.WriteReport = 1;
    return engine;
}

std::vector<int> ListOf(const NumberList& list)
{
    // The end marker must sit right behind the last counted value, so the array needs one more
    // slot than the longest list.
    EXPECT_EQ(list.Values[list.Count], NumberListEnd);
    return std::vector<int>(list.Values, list.Values + list.Count);
}

TEST(FiveElements, EqualStrengthsPickTheElementNamedLaterAndEarthPrintsTailZero)
{
    // Day 甲 (木), 平和, all strengths equal: of 水/木 the later 木, of 金/火/土 the later 土.
    CBaZicp engine = HandChart(41, 3, 41, StateBalanced, 47);
    // Equal strengths leave the choice to the tie rule alone.
    for (int e = 0; e < 5; ++e) engine.ElementStrength[e] = 10;
    engine.PickByFiveElements();
    const auto lines = SplitLines(engine.Report);
    // Index 4 is the line for the month branch. Here 寅 lies in the void pair 寅卯 of 甲辰; the next
    // test has a month branch outside the void pair.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(Gbk(lines[1]), Gbk("★日元平和,取生扶日元的五行-水、木的奇数尾数（1、3），"
                                 "又取克泄耗日元的五行-金、火、土的偶数尾数（4、2、0）。"));
    EXPECT_EQ(Gbk(lines[2]), Gbk("★从喜、用神看,最强的用神为木,号码:3、13、23、33、43、"));
    EXPECT_EQ(Gbk(lines[3]), Gbk("★从仇、忌神看,最强的忌神为土,号码:10、20、30、40、"));
    EXPECT_EQ(Gbk(lines[5]), Gbk("★日支冲戌土,出尾数:0的号码,合酉金,出尾数:4的号码。"));

    // 金 equal to 土 and above 火: still 土.
    engine.ElementStrength[2] = 5;
    engine.Report.clear();
    engine.PickByFiveElements();
    EXPECT_EQ(Gbk(SplitLines(engine.Report)[3]), Gbk("★从仇、忌神看,最强的忌神为土,号码:10、20、30、40、"));
}

TEST(FiveElements, MonthBranchOutsideTheVoidPairTakesTheBranchPartners)
{
    // Day 甲子 (void 戌亥), month 丙寅: 寅 clashes 申 and harmonises with 亥.
    CBaZicp engine = HandChart(41, 3, 1, StateStrong, 47);
    engine.PickByFiveElements();
    const auto lines = SplitLines(engine.Report);
    ASSERT_GE(lines.size(), 6u);
    // A clash lies six branches on, 3 + 6 = 9, 申. Harmonising branches add up to 3 modulo 12: 寅 3
    // with 亥 0, and 子 1 with 丑 2 on the next line.
    EXPECT_EQ(Gbk(lines[4]), Gbk("★月令冲申金,出尾数:9的号码,合亥水,出尾数:6的号码。"));
    EXPECT_EQ(Gbk(lines[5]), Gbk("★日支冲午火,出尾数:7的号码,合丑土,出尾数:5的号码。"));
}

TEST(Nayin, CountsTheYearPillarAsOneAndMayLeaveNoBanker)
{
    CBaZicp engine = HandChart(41, 3, 41, StateStrong, 99);
    std::int32_t numbers[12];
    std::int32_t count = 0;
    // The count runs backwards from the year pillar as year - pair + 1, wrapped into 1 to 60. 甲子
    // gives 41 - 1 + 1 = 41, and 庚戌, 47, gives -5, which becomes 55.
    engine.NayinNumbers(4, numbers, count);  // 金 from 甲辰
    EXPECT_EQ(std::vector<int>(numbers, numbers + count),
              (std::vector<int> {41, 40, 33, 32, 25, 24, 11, 10, 3, 2, 55, 54}));

    // Year 己巳, day 戊辰, 偏弱, total 22: the best element is 土, and no number ends in 5 or 0.
    CBaZicp small = HandChart(6, 3, 5, StateWeak, 22);
    small.Input.LotteryType = 0;
    small.PickByNayin();
    // The report must stop right after the banker label, with no number behind it.
    EXPECT_TRUE(small.Report.ends_with("选取胆号：")) << GbkToUtf8(small.Report);
    for (int n : ListOf(small.Numbers)) EXPECT_TRUE(n % 5 != 0) << n;
}

TEST(Rules, WithoutWriteReportRewriteNumbersOnly)
{
    CBaZicp engine = HandChart(41, 3, 41, StateStrong, 29);
    engine.Input.WriteReport = 0;
    // The marker text shows whether a rule touches Report at all.
    engine.Report = "kept";
    engine.Numbers.Count = 0;
    engine.PickByTrigrams();
    EXPECT_EQ(engine.Report, "kept");
    // Palaces recur every eight numbers. These are the numbers up to 29 that leave 1, 4, 5, 6 or 7
    // when divided by 8.
    EXPECT_EQ(ListOf(engine.Numbers),
              (std::vector<int> {1, 4, 5, 6, 7, 9, 12, 13, 14, 15, 17, 20, 21, 22, 23, 25, 28, 29}));
    engine.Input.Total = 22;
    engine.PickByNayin();
    EXPECT_EQ(engine.Report, "kept");
    // The earlier list is replaced, not extended. These are the counts of 金, 土 and 火 from 甲辰 that
    // do not exceed 22, merged in rising order.
    EXPECT_EQ(ListOf(engine.Numbers), (std::vector<int> {1, 2, 3, 4, 5, 8, 9, 10, 11, 16, 17, 18, 19}));
}

TEST(Trigrams, FivePalacesAtTheLargestTotalGiveSixtyThreeNumbers)
{
    // A 水 day (壬子) in state 偏旺: 官 土 (艮 坤), 财 火 (离), 食伤 木 (震 巽).
    CBaZicp engine = HandChart(41, 3, 49, StateStrong, 99);
    engine.PickByTrigrams();
    // Up to 99, the remainders 1, 2 and 3 modulo 8 occur 13 times each, and 4 and 5 occur 12
    // times: 39 + 24 = 63. The end marker then takes a 64th slot.
    EXPECT_EQ(engine.Numbers.Count, 63);
    EXPECT_EQ(engine.Numbers.Values[63], NumberListEnd);
}

}  // namespace
