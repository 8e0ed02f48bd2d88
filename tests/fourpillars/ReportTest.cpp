// The chart report and the per-game sections of the four-pillars engine.
#include <gtest/gtest.h>

#include "fourpillars/Bazicp.h"
#include "tests/fourpillars/DrawFixture.h"
#include "tests/support/GbkText.h"

#include <string>

namespace {

const std::string Hyphens(53, '-');

// Lines 2-14 of the chart report of 2024-02-10 10:00 (甲辰 丙寅 甲辰 己巳).
std::string WorkedChartBody()
{
    // These lines don't depend on the game, so the three full reports share them. The strengths
    // add up to 399. Percentages are cut, not rounded (234 / 399 = 58.6 gives 58), and the last
    // one takes what is left: 100 - 1 - 58 - 27 - 11 = 3 for 金, where 6 / 399 alone would give 1.
    // In the same way 159 shows as 100 - 60 = 40.
    return CrLfLines({
        "开奖公历:2024年2月10日10时0分(北京时间)，星期六。",
        "开奖农历:甲辰年 正月 初一日 巳时。",
        Hyphens,
        "四柱预测法:",
        "",
        "四柱      甲辰年   丙寅月   甲辰日   己巳时  [日空:寅、卯]",
        "",
        "※五行个数(计入藏干)： 2休水 5旺木 3相火 5死土 1囚金",
        "  五行个数(不计藏干)： 0休水 3旺木 2相火 3死土 0囚金",
        "  五行力量：水6(1%)  木234(58%)  火109(27%)  土44(11%)  金6(3%)  ",
        "  己生助力量:240(60%)  克泄耗力量:159(40%)。",
        "",
        "※日主综合得分：117。 日元偏旺，喜用金，土，火(官星、财星、食伤)。忌仇水，木(印星、比劫)。",
    });
}

const char* const TailsLine =
    "★日元偏旺,取生扶日元的五行-水、木的偶数尾数（6、8），又取克泄耗日元的五行-金、火、土的奇数尾数（9、7、5）。";
// The tails follow the parity of TailsLine: 水 gives 6 and 金 gives 9, as 土 gives 5 in the line for
// the day branch.
const char* const MonthLine = "★月干冲壬水,出尾数:6的号码,合辛金,出尾数:9的号码。";
const char* const DayLine = "★日支冲戌土,出尾数:5的号码,合酉金,出尾数:9的号码。";

TEST(Report, SportsLotteryOfTheWorkedChart)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0, Sports)));
    // Both number lists step by ten from the tail of their element. Here they end at 47 and 38,
    // while the welfare report also reaches 48.
    const std::string expected = CrLfLines({
        "　　　　　　　　★中国体育彩票★",
        WorkedChartBody(),
        "",
        TailsLine,
        "★从喜、用神看,最强的用神为火,号码:7、17、27、37、47、",
        "★从仇、忌神看,最强的忌神为木,号码:8、18、28、38、",
        MonthLine,
        DayLine,
        "",
        "【超级大乐透】",
        "  前区：5、6、7、8、9、15、16、17、18、19、27、28。",
        "  后区：2、3、12。",
        "",
        "【七星彩、排列三、排列五】(每个位上的数)",
        "  5、6、7、8、9。",
        "",
        "【22选5】",
        "  1、2、3、4、5、8、9、10、11、16、17、18、19。",
        "",
        "【29选7】",
        "  1、4、5、6、7、9、12、13、14、15、17、20、21、22、23、25、28、29。",
    });
    EXPECT_EQ(Gbk(engine.Report), Gbk(expected));
    // The last rule run was the trigram rule of 29选7.
    EXPECT_EQ(engine.Numbers.Count, 18);
    // Building the sections leaves the total of the last game, 29, in Input, so after a sports
    // report Total no longer tells what the caller had set.
    EXPECT_EQ(engine.Input.Total, 29);
}

TEST(Report, WelfareLotteryOfTheWorkedChart)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0, Welfare)));
    const std::string expected = CrLfLines({
        "　　　　　　　　★中国福利彩票★",
        WorkedChartBody(),
        "",
        TailsLine,
        "★从喜、用神看,最强的用神为火,号码:7、17、27、37、47、",
        "★从仇、忌神看,最强的忌神为木,号码:8、18、28、38、48、",
        MonthLine,
        DayLine,
        "",
        "【双色球】",
        "  红球：5、6、7、8、9、15、16、17、18、19、25、27、28。",
        "  蓝球：4、5、14、15。",
        "",
        "【3D】(每个位上的数)",
        "  5、6、7、8、9。",
        "",
        "【七乐彩】",
        "  1、2、3、4、5、8、9、10、11、16、17、18、19、24、25、26、27、30。",
    });
    EXPECT_EQ(Gbk(engine.Report), Gbk(expected));
}

TEST(Report, NumericGameOfTheWorkedChartAtTotal35)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 10, 10, 0, Numeric)));
    // The combined lists are sorted unions: the nayin lists of 8, 8 and 7 numbers give 23, and the
    // five trigram lists, each stepping by 8 up to 35, give 21. The last line of each rule keeps
    // the members whose tail fits the best element. For 土, with tails 5 and 0, the nayin union
    // leaves 5, 10, 25, 30 and 35.
    const std::string expected = CrLfLines({
        "　　　　　　　　★35选7型数字彩票★",
        WorkedChartBody(),
        "",
        "正五行取数：",
        TailsLine,
        "★从喜、用神看,最强的用神为火,号码:7、17、27、",
        "★从仇、忌神看,最强的忌神为木,号码:8、18、28、",
        MonthLine,
        DayLine,
        "",
        "※※筛选后的号码：5、6、7、8、9、15、16、17、18、27、28。",
        "",
        "纳音取数：",
        "★日元偏旺,取克、泄、耗日元的纳音五行。",
        "★纳音金：33、32、25、24、11、10、3、2。",
        "★纳音土：5、4、35、34、27、26、19、18。",
        "★纳音火：17、16、9、8、1、31、30。",
        "※综合后的号码：1、2、3、4、5、8、9、10、11、16、17、18、19、24、25、26、27、30、31、32、33、34、35。",
        "★最佳喜用为土，对应五行尾数5、0。",
        "※综合最佳尾数和纳音五行数，选取胆号：5、10、25、30、35。",
        "",
        "八卦取数：",
        "★日元偏旺,取克、泄、耗日元的卦宫五行。",
        "★乾宫：7、15、23、31、",
        "★兑宫：6、14、22、30、",
        "★艮宫：4、12、20、28、",
        "★坤宫：5、13、21、29、",
        "★离宫：1、9、17、25、33、",
        "※综合后的号码：1、4、5、6、7、9、12、13、14、15、17、20、21、22、23、25、28、29、30、31、33。",
        "★最佳喜用为土，对应五行尾数5、0。",
        "※综合最佳尾数和八卦五行数，选取胆号：5、15、20、25、30。",
    });
    EXPECT_EQ(Gbk(engine.Report), Gbk(expected));
    EXPECT_EQ(engine.Input.Total, 35);  // the user's total is never overwritten
}

struct DateLineCase {
    int year, month, day, hour;
    const char* lunarLine;
};

TEST(Report, LunarLineOfLeapMonthsDaysAndHours)
{
    // A double hour starts at an odd clock hour, so its index from 子 is (hour + 1) / 2, modulo 12:
    // 15 gives 8, 申, while both 23 and 0 give 0, 子.
    const DateLineCase cases[] = {
        {2024, 2, 5, 12, "开奖农历:甲辰年 十二月 廿六日 午时。"},  // after 立春, before the new year
        {2024, 2, 9, 1, "开奖农历:甲辰年 十二月 三十日 丑时。"},
        {2024, 2, 19, 22, "开奖农历:甲辰年 正月 初十日 亥时。"},
        {2024, 2, 29, 0, "开奖农历:甲辰年 正月 二十日 子时。"},
        {2024, 2, 29, 23, "开奖农历:甲辰年 正月 廿一日 子时。"},  // 23:00 takes the next day
        {2023, 3, 22, 8, "开奖农历:癸卯年 闰二月 初一日 辰时。"},
        {2020, 5, 23, 15, "开奖农历:庚子年 闰四月 初一日 申时。"},
    };
    for (const DateLineCase& c : cases) {
        // A new engine for each date keeps results of the previous case out of the next one.
        CBaZicp engine;
        ASSERT_TRUE(engine.Compute(Draw(c.year, c.month, c.day, c.hour, 0)));
        // Index 2 is the lunar line, after the title and the solar date.
        EXPECT_EQ(Gbk(SplitLines(engine.Report)[2]), Gbk(c.lunarLine));
    }
}

TEST(Report, NegativeScoreAndWeakState)
{
    CBaZicp engine;
    ASSERT_TRUE(engine.Compute(Draw(2024, 2, 4, 16, 27)));
    // The score has no floor at zero: -57 means that draining strength exceeds supporting strength
    // by 93, because 36 is added to the difference. The comparison stops before the element names,
    // which this test leaves open.
    EXPECT_TRUE(SplitLines(engine.Report)[13].starts_with("※日主综合得分：-57。 日元偏弱，喜用"))
        << GbkToUtf8(engine.Report);
}

}  // namespace
