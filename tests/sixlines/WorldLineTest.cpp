// The world-line analysis, its numbers, the per-game sections and the whole
// report; and inputs outside the engine's preconditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "sixlines/Liuyaocp.h"
#include "tests/support/GbkText.h"

namespace {

// At most seven bytes are copied into a zeroed code, so a shorter text leaves zeros behind it and
// a longer one is cut. BadInput relies on this to hand malformed codes to the engine.
LineCode Lines(const char* text)
{
    LineCode code {};
    std::memcpy(code.data(), text, std::min<std::size_t>(std::strlen(text), 7));
    return code;
}

LiuYaoInput Input(const char* main, const char* changed, std::uint8_t lotteryType = 2, std::int16_t total = 35,
                  std::int16_t month = 3, std::int16_t day = 41)
{
    LiuYaoInput input {};
    input.Pillars[0] = 41;
    input.Pillars[1] = month;
    input.Pillars[2] = day;
    input.Pillars[3] = 6;
    input.Total = total;
    input.Pick = 5;
    input.MainLines = Lines(main);
    input.ChangedLines = Lines(changed);
    input.LotteryType = lotteryType;
    return input;
}

std::string Report(const LiuYaoInput& input)
{
    CLiuYaocp engine(input);
    EXPECT_TRUE(engine.ComputeGua());
    return engine.Report;
}

// The text after the chart: from the world-line line to the end.
std::string AfterChart(const std::string& report)
{
    const std::size_t at = report.find("※世爻");
    return at == std::string::npos ? std::string() : report.substr(at);
}

// A branch is the GanZhi number modulo 12, which puts hai at 0: day 13 gives 1 (zi) and day 11
// gives 11 (xu).
constexpr std::uint8_t Zi = 1, Mao = 4, Si = 6, Wu = 7, Hai = 0;

}  // namespace

TEST(DescribeLine, WorkedTexts)
{
    struct Case {
        std::uint8_t world, changed;
        std::int16_t month, day;  // GanZhi
        const char* text;
    };
    // In the second row month 4 is mao, wood that feeds the fire of si, hence 相; the changed
    // branch hai is water, which controls that fire (化回头克) and also clashes with si (化六冲). In the
    // last row yin, month 7 (wu) and day 11 (xu) complete the fire group. Closing punctuation
    // differs between rows and is compared too.
    const Case cases[] = {
        {Zi, Zi, 3, 1, "子水休于月令,帝旺于日辰,化比和。"},
        {Si, Hai, 4, 1, "巳火相于月令,胎于日辰,化回头克,化六冲，"},
        {Wu, Wu, 7, 13, "午火旺于月令,胎于日辰,化比和,午午世爻与月令自刑,午子世爻与日辰相冲。"},
        // a three-branch group: yin line, wu month, xu day
        {3, 3, 7, 11, "寅木休于月令,养于日辰,化比和,寅午戌世爻与月令与日辰三合火局，"},
    };
    for (const Case& c : cases) {
        CLiuYaocp engine(Input("111111", "111111", 2, 35, c.month, c.day));
        // ComputeGua is not run here, so the changed branch is set by hand, in the slot that the 2
        // passed to DescribeLine names.
        engine.ChangedBranches[2] = c.changed;
        EXPECT_EQ(Gbk(engine.DescribeLine("世爻", 2, c.world)), Gbk(c.text));
    }
}

TEST(WorldLine, WeakByHexagramOrByVoidBranch)
{
    struct Case {
        const char* code;
        std::int16_t day;
        bool weak;
        bool isVoid;
    };
    // The void branches are the two left over by the ten-day run that holds the day: days 41 to 50
    // cover chen to chou and leave yin and mao. The last two rows share one code, so the day alone
    // turns the world line from strong to weak.
    const Case cases[] = {
        {"122111", 1, true, false},    // in the weak list; world branch yin, void xu and hai
        {"111111", 41, false, false},  // world branch xu, void yin and mao
        {"111111", 1, true, true},     // world branch xu, void xu and hai
    };
    for (const Case& c : cases) {
        CLiuYaocp engine(Input(c.code, c.code, 2, 35, 3, c.day));
        engine.ComputeGua();
        EXPECT_EQ(engine.WorldLineWeak(), c.weak) << c.code << ' ' << c.day;
        EXPECT_EQ(engine.Report.find(c.weak ? "世爻衰弱" : "世爻健旺") != std::string::npos, true);
        // Both directions count: the void wording must also be absent when the world branch is not
        // void, as in the first row, which is weak for another reason.
        EXPECT_EQ(engine.Report.find("逢空亡") != std::string::npos, c.isVoid);
    }
}

TEST(WorldLine, TheLineThatGivesDirectNumbers)
{
    struct Case {
        const char* main;
        const char* changed;
        const char* text;
    };
    // A 3 turns into 2 and a 4 into 1, so the rows have no, two and one moving lines. The element
    // of the chosen line gives the last digit, and the list stops at Total: earth gives 10, 20,
    // 30, while 40 exceeds 35. The line break in each text pins the end of the list.
    const Case cases[] = {
        {"122112", "122112", "★无动爻,看应爻寅木,号码:3,13,23,33,\r\n"},
        {"322114", "222111", "★动爻过多,看世爻酉金,号码:4,14,24,34,\r\n"},
        {"122114", "122111", "★动爻丑土,号码:10,20,30,\r\n"},
    };
    for (const Case& c : cases) {
        const std::string report = Report(Input(c.main, c.changed));
        EXPECT_NE(report.find(c.text), std::string::npos) << GbkToUtf8(AfterChart(report));
    }
    EXPECT_NE(Report(Input("122112", "122112")).find(",化比和,"), std::string::npos);
}

// 122114 with the pillars 41, 3, 41, 6: a strong metal world line.
const char* const WorldText = "※世爻酉金囚于月令,养于日辰,化回头生,化六合,酉辰世爻与日辰六合。\r\n\r\n"
                              "★世爻健旺,取生扶世爻的五行-土、金的偶数尾数（0、4），"
                              "又取克泄耗世爻的五行-火、水、木的奇数尾数（7、1、3）。\r\n";
// The world line you clashes with mao (wood, last digit 3) and combines with chen (earth, last
// digit 0). Month 3 is yin, wood again, and day 41 is chen, earth again. None of this depends on
// the lottery type, so all three reports share it.
const char* const PillarLines = "★世爻冲卯木,出尾数:3的号码,合辰土,出尾数:0的号码。\r\n"
                                "★月令寅木为用神,出尾数:3的号码。\r\n"
                                "★日辰辰土为忌神,出尾数:0的号码。\r\n";

TEST(Report, WholeReportsOfTheThreeLotteries)
{
    // The chart comes from the engine itself, so this test pins its place in the report and the
    // text around it, not its content.
    const std::string chart = [] {
        CLiuYaocp engine(Input("122114", "122111"));
        engine.BuildChart();
        return engine.Report;
    }();
    const std::string head = std::string(54, '-') + "\r\n八卦预测法:\r\n" + chart + WorldText;

    // Total is 35 here as well, yet the direct numbers run to 40: types 0 and 1 do not apply it.
    // The shorter games keep the start of the front-zone list, up to 21 for 22选5 and up to 27 for
    // 29选7.
    const std::string sports = head + "★动爻丑土,号码:10,20,30,40,\r\n" + PillarLines +
                               "\r\n【超级大乐透】\r\n"
                               "  前区：1、4、10、11、14、20、21、24、27、30、33。\r\n"
                               "  后区：2、5、8、12。\r\n\r\n"
                               "【七星彩、排列三、排列五】(每个位上的数)\r\n  1、4、0、7。\r\n\r\n"
                               "【22选5】\r\n  1、4、10、11、14、20、21。\r\n\r\n"
                               "【29选7】\r\n  1、4、10、11、14、20、21、24、27。\r\n\r\n";
    EXPECT_EQ(Gbk(Report(Input("122114", "122111", 0))), Gbk(sports));

    const std::string welfare = head + "★动爻丑土,号码:10,20,30,40,\r\n" + PillarLines +
                                "\r\n【双色球】\r\n"
                                "  红色：1、4、10、11、14、20、21、24、27、30、33。\r\n"
                                "  蓝色：4、7、10、14。\r\n\r\n"
                                "【3D】(每个位上的数)\r\n  1、4、0、7。\r\n\r\n"
                                "【七乐彩】\r\n  1、4、10、11、14、20、21、24、27、30。\r\n\r\n";
    EXPECT_EQ(Gbk(Report(Input("122114", "122111", 1))), Gbk(welfare));

    // Type 2 applies Total, so 40 drops out of the direct numbers. The final list ends the report
    // without a line break.
    const std::string custom = head + "★动爻丑土,号码:10,20,30,\r\n" + PillarLines +
                               "\r\n◎◎筛选后的号码：1、4、10、11、14、20、23、27、30、33。";
    EXPECT_EQ(Gbk(Report(Input("122114", "122111", 2, 35))), Gbk(custom));
}

TEST(Report, NumbersAreDistinctAscendingAndWithinTotal)
{
    CLiuYaocp engine(Input("122114", "122111", 2, 47));
    engine.ComputeGua();
    // An empty list would let the loop below pass without checking anything, so the test stops
    // here.
    ASSERT_GT(engine.Numbers.Count, 0);
    EXPECT_EQ(engine.Numbers.Values[engine.Numbers.Count], NumberListEnd);
    for (int i = 0; i < engine.Numbers.Count; ++i) {
        EXPECT_GE(engine.Numbers.Values[i], 1);
        EXPECT_LE(engine.Numbers.Values[i], 47);
        if (i > 0) {
            EXPECT_LT(engine.Numbers.Values[i - 1], engine.Numbers.Values[i]);
        }
    }
}

TEST(BadInput, MalformedCodesAndFieldsStillGiveAReport)
{
    // The last code is split into two literals because a hex escape would otherwise take the
    // following 2 as one more of its digits.
    const char* codes[] = {"",
                           "999999",
                           "12345",
                           "1111111",
                           "abcdef",
                           "000000",
                           "121\x80\xff"
                           "2"};
    for (const char* code : codes) {
        CLiuYaocp engine(Input(code, code));
        EXPECT_TRUE(engine.ComputeGua()) << code;
        EXPECT_NE(engine.Report.find("八卦预测法:"), std::string::npos);
        EXPECT_GE(engine.MainHexagram.Generation, 1);
        EXPECT_LE(engine.MainHexagram.Generation, 8);
        EXPECT_LT(engine.MainHexagram.Palace, 8);
    }

    // An unknown lottery type, a huge Total and pillars far outside 1 to 60, two of them at the
    // 16-bit limits.
    LiuYaoInput odd = Input("122114", "122111", 200, 32767, -7, 1000);
    odd.Pillars[0] = -32768;
    odd.Pillars[3] = 32767;
    CLiuYaocp engine(odd);
    EXPECT_TRUE(engine.ComputeGua());
    // Count must stay below the capacity because the end mark needs a place after the last number.
    EXPECT_LT(engine.Numbers.Count, NumberListCapacity);
    EXPECT_EQ(engine.Numbers.Values[engine.Numbers.Count], NumberListEnd);

    CLiuYaocp small(Input("122114", "122111", 2, -5));
    EXPECT_TRUE(small.ComputeGua());
    EXPECT_EQ(small.Numbers.Count, 0);
    // The heading is nine characters of two GBK bytes each, hence 18. With a negative Total no
    // number fits, so nothing may follow it.
    EXPECT_EQ(small.Report.substr(small.Report.size() - 18), "◎◎筛选后的号码：");
}
