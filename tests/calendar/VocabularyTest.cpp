// Sexagenary numbering, elements, numerals and the shared name tables.
#include <gtest/gtest.h>

#include "calendar/Vodate.h"
#include "tests/support/GbkText.h"

namespace {

// Pins the cyclic numbering shared by the calendar names and relations. The last member of each
// cycle has index 0: 癸 is stem 0, 亥 is branch 0 and 癸亥 is pair 0, while 甲子 is pair 1. Pair indices
// are split into stem and branch and joined again, and the same indices then read the element
// codes and name tables. Chinese texts are compared with both sides passed through Gbk.
TEST(GanZhiIndex, NamedPairs)
{
    struct Case {
        Stem stem;
        Branch branch;
        GanZhi index;
    };
    const Case cases[] = {{1, 1, 1}, {0, 0, 0}, {9, 11, 59}, {1, 5, 41}, {3, 3, 3}};
    for (const Case& c : cases) EXPECT_EQ(CVoDate::GanZhiIndex(c.stem, c.branch), c.index) << c.stem << "," << c.branch;
}

TEST(GanZhiIndex, InvertsStemAndBranchOfEveryPair)
{
    // Sixty is the common cycle of 10 and 12, so each index has its own stem and branch. Pairs of
    // unlike parity, such as stem 1 with branch 2, do not occur.
    for (GanZhi n = 0; n < 60; ++n) EXPECT_EQ(CVoDate::GanZhiIndex(StemOf(n), BranchOf(n)), n);
}

TEST(YearPillar, KnownYears)
{
    // 1864 opens a cycle at 1, and 1923, 59 years on, reaches 60 and wraps to 0. For 2024, 160 %
    // 60 + 1 gives 41.
    EXPECT_EQ(YearPillar(1864), 1);
    EXPECT_EQ(YearPillar(1923), 0);
    EXPECT_EQ(YearPillar(2000), 17);
    EXPECT_EQ(YearPillar(2024), 41);
    EXPECT_EQ(Gbk(std::string(StemNames[StemOf(YearPillar(2024))]) + BranchNames[BranchOf(YearPillar(2024))]),
              Gbk("甲辰"));
}

TEST(VoidPair, ByDecade)
{
    struct Case {
        GanZhi day;
        Branch first, second;
    };
    // 甲子 and 癸酉 -> 戌亥; 甲戌 -> 申酉; 甲辰 -> 寅卯; 癸亥 -> 子丑
    const Case cases[] = {{1, 11, 0}, {10, 11, 0}, {11, 9, 10}, {41, 3, 4}, {0, 1, 2}};
    // Ten successive pairs use ten branches and leave two void. Pair 41 opens the run 41 to 50,
    // which covers branches 5 to 11 and 0 to 2, so 3 and 4 remain.
    for (const Case& c : cases) {
        const VoidPair pair = VoidPairOf(c.day);
        EXPECT_EQ(pair.first, c.first) << c.day;
        EXPECT_EQ(pair.second, c.second) << c.day;
    }
    for (GanZhi d = 0; d < 60; ++d) EXPECT_FALSE(VoidPairOf(d).Contains(BranchOf(d))) << d;
}

TEST(ChineseNumeral, OneToThirty)
{
    struct Case {
        std::int16_t n;
        const char* text;
    };
    const Case cases[] = {{1, "一"},    {10, "十"},   {11, "十一"}, {19, "十九"},
                          {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
    for (const Case& c : cases) EXPECT_EQ(Gbk(CVoDate::ChineseNumeral(c.n)), Gbk(c.text)) << c.n;
}

TEST(ChineseNumeral, OutOfRangeKeepsLastText)
{
    // EXPECT_EQ on two char pointers compares addresses, so a refused number must return the same
    // buffer with its text unchanged. The next number in range overwrites that text.
    const char* buffer = CVoDate::ChineseNumeral(12);
    EXPECT_EQ(CVoDate::ChineseNumeral(0), buffer);
    EXPECT_EQ(Gbk(CVoDate::ChineseNumeral(31)), Gbk("十二"));
    EXPECT_EQ(Gbk(CVoDate::ChineseNumeral(-5)), Gbk("十二"));
}

TEST(ElementCodes, ElementAndPolarityOfStemsAndBranches)
{
    const Element stemElements[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0};
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(ElementOfCode(StemCodes[s]), stemElements[s]) << s;
        EXPECT_EQ(IsYangCode(StemCodes[s]), s % 2 == 1) << s;
    }
    const Element branchElements[12] = {0, 0, 3, 1, 1, 3, 2, 2, 3, 4, 4, 3};
    for (int b = 0; b < 12; ++b) {
        EXPECT_EQ(ElementOfCode(BranchCodes[b]), branchElements[b]) << b;
        EXPECT_EQ(IsYangCode(BranchCodes[b]), b % 2 == 1) << b;
    }
}

TEST(Elements, CyclesAndTailDigits)
{
    EXPECT_EQ(GeneratesElement(0), 1);     // 水 generates 木
    EXPECT_EQ(ControlsElement(0), 2);      // 水 controls 火
    EXPECT_EQ(ControlledByElement(0), 3);  // 土 controls 水
    EXPECT_EQ(GeneratedByElement(0), 4);   // 金 generates 水
    EXPECT_EQ(GeneratesElement(4), 0);
    // Each element owns two adjacent entries five apart, the odd digit first: 火, element 2, has
    // entries 4 and 5, the digits 7 and 2.
    const std::int16_t digits[10] = {1, 6, 3, 8, 7, 2, 5, 0, 9, 4};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TailDigits[i], digits[i]) << i;
}

// The width is the stride from one row to the next, and each row is read up to its terminator, so
// a wrong width shows as shifted or missing names.
std::string Joined(const char* base, int count, int width)
{
    std::string all;
    for (int i = 0; i < count; ++i) all += base + i * width;
    return all;
}

TEST(NameTables, EntriesInIndexOrder)
{
    EXPECT_EQ(Gbk(Joined(StemNames[0], 10, StemNameWidth)), Gbk("癸甲乙丙丁戊己庚辛壬"));
    EXPECT_EQ(Gbk(Joined(BranchNames[0], 12, ShortNameWidth)), Gbk("亥子丑寅卯辰巳午未申酉戌"));
    EXPECT_EQ(Gbk(Joined(ElementNames[0], 5, ShortNameWidth)), Gbk("水木火土金"));
    EXPECT_EQ(Gbk(Joined(TrigramNames[0], 8, ShortNameWidth)), Gbk("乾兑离震巽坎艮坤"));
    EXPECT_EQ(Gbk(Joined(WeekdayNames[0], 7, ShortNameWidth)), Gbk("一二三四五六日"));
    EXPECT_EQ(Gbk(Joined(SeasonNames[0], 5, ShortNameWidth)), Gbk("旺相休囚死"));
    EXPECT_EQ(Gbk(Joined(Numerals[0], 10, ShortNameWidth)), Gbk("○一二三四五六七八九"));
    EXPECT_EQ(Gbk(Joined(TenGodNames[0], 10, PairNameWidth)), Gbk("比肩劫财食神伤官偏财正财七杀正官偏印正印"));
    EXPECT_EQ(Gbk(Joined(TenGodGroupNames[0], 5, PairNameWidth)), Gbk("比劫食伤财星官星印星"));
    EXPECT_EQ(Gbk(Joined(StateNames[0], 7, PairNameWidth)), Gbk("从旺太弱偏弱平和偏旺太旺从弱"));
    EXPECT_EQ(Gbk(ProvinceNames[0]), Gbk("福建省"));
    EXPECT_EQ(Gbk(ProvinceNames[8]), Gbk("黑龙江省"));
    EXPECT_EQ(Gbk(ProvinceNames[ProvinceCount - 1]), Gbk("未知地"));
}

}  // namespace
