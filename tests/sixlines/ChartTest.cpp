// The hexagram chart: palaces of all 64 hexagrams, branches, relatives,
// spirits, hidden spirits, the void pair and the chart text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sixlines/Liuyaocp.h"
#include "tests/support/GbkText.h"

namespace {

// The zeroed array keeps the closing zero byte, since at most six characters are copied; a shorter
// text leaves zeros behind it.
LineCode Lines(const char* text)
{
    LineCode code {};
    std::memcpy(code.data(), text, std::min<std::size_t>(std::strlen(text), 6));
    return code;
}

// Pillars are numbers in the sixty-cycle counted from 1: 41 prints as 甲辰, 3 as 丙寅, 6 as 己巳. Only
// the day varies between tests, because it decides the void pair and the order of the spirits.
LiuYaoInput Input(const char* main, const char* changed, std::int16_t day = 41)
{
    LiuYaoInput input {};
    input.Pillars[0] = 41;
    input.Pillars[1] = 3;
    input.Pillars[2] = day;
    input.Pillars[3] = 6;
    input.Total = 35;
    input.MainLines = Lines(main);
    input.ChangedLines = Lines(changed);
    input.LotteryType = 2;
    return input;
}

// The chart text split at its "\r\n\r\n": pillar line, title line, six rows.
std::vector<std::string> ChartLines(const char* main, const char* changed, std::int16_t day = 41)
{
    CLiuYaocp engine(Input(main, changed, day));
    engine.BuildChart();
    std::vector<std::string> lines;
    const std::string& text = engine.Report;
    // The last row ends with the separator as well, so the position lands exactly on the text's
    // size and no empty entry follows. The loop depends on that closing separator.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 4;
    }
    return lines;
}

// Trigram named by the nature in a hexagram name (heaven, lake, fire, ...).
int TrigramOfNature(const std::string& gbk)
{
    // The position in this list is the trigram number, so the order must match TrigramLines. An
    // unknown nature gives -1, which equals none of the numbers 0 to 7 it is compared with.
    const char* natures[] = {"天", "泽", "火", "雷", "风", "水", "山", "地"};
    for (int k = 0; k < 8; ++k)
        if (gbk == natures[k]) return k;
    return -1;
}

}  // namespace

// Builds each hexagram from two trigrams, upper lines first, and checks that no palace and
// generation pair comes up twice. The name then confirms the result independently, because it
// spells out the natures of the two trigrams.
TEST(FindPalace, AllSixtyFourHexagrams)
{
    // World line for generations 1 to 8, counted from 0 at the bottom; entry 0 is a filler. The
    // range assertions below must come before the lookup.
    const int worldByGeneration[9] = {-1, 5, 0, 1, 2, 3, 4, 3, 2};
    CLiuYaocp engine(Input("111111", "111111"));
    std::set<std::pair<int, int>> found;
    for (int upper = 0; upper < 8; ++upper) {
        for (int lower = 0; lower < 8; ++lower) {
            LineCode code {};
            std::memcpy(code.data(), TrigramLines(upper).data(), 3);
            std::memcpy(code.data() + 3, TrigramLines(lower).data(), 3);
            const std::string plain(code.data());
            std::int16_t generation = 0, world = 0;
            const int palace = engine.FindPalace(code, generation, world);
            SCOPED_TRACE(plain);
            ASSERT_GE(generation, 1);
            ASSERT_LE(generation, 8);
            EXPECT_EQ(world, worldByGeneration[generation]);
            EXPECT_TRUE(found.insert({palace, generation}).second);

            // The name tells the trigrams: "X Y name" or "X wei Y" for a pure one.
            const std::string name = CLiuYaocp::HexagramName(palace * 8 + generation);
            // Names are numbered from 1, eight to a palace: palace 4, generation 8 is 4 * 8 + 8 =
            // 40, 山风蛊. Characters take two bytes, so a pure name such as 乾为天 has its nature at
            // byte 4, the others have theirs at bytes 0 and 2.
            if (generation == 1) {
                EXPECT_EQ(upper, lower);
                EXPECT_EQ(upper, palace);
                EXPECT_EQ(TrigramOfNature(name.substr(4, 2)), upper);
            } else {
                EXPECT_EQ(TrigramOfNature(name.substr(0, 2)), upper);
                EXPECT_EQ(TrigramOfNature(name.substr(2, 2)), lower);
            }
        }
    }
    EXPECT_EQ(found.size(), 64u);
}

// FindPalace changes the code it is given: 3 becomes 1 and 4 becomes 2, the line as it was before
// moving. Callers that still need the moving marks must pass a copy.
TEST(FindPalace, MovingMarksReadAsPlainLinesAndAreRewritten)
{
    CLiuYaocp engine(Input("111111", "111111"));
    LineCode moving = Lines("344114");
    LineCode plain = Lines("122112");
    std::int16_t g1 = 0, w1 = 0, g2 = 0, w2 = 0;
    EXPECT_EQ(engine.FindPalace(moving, g1, w1), engine.FindPalace(plain, g2, w2));
    EXPECT_EQ(g1, g2);
    EXPECT_EQ(std::string(moving.data()), "122112");
}

TEST(Chart, HiddenSpiritCountsOverAllHexagrams)
{
    int byCount[3] = {};
    for (int upper = 0; upper < 8; ++upper) {
        for (int lower = 0; lower < 8; ++lower) {
            char code[7] = {};
            std::memcpy(code, TrigramLines(upper).data(), 3);
            std::memcpy(code + 3, TrigramLines(lower).data(), 3);
            const std::vector<std::string> lines = ChartLines(code, code);
            ASSERT_EQ(lines.size(), 8u);
            int hidden = 0;
            // The width is tested first because a chart without hidden spirits has 50-byte rows
            // with a narrower gap, where bytes 4 to 13 already reach into the line drawing and
            // would be counted wrongly.
            for (std::size_t row = 2; row < 8; ++row)
                if (lines[row].size() == 56 && lines[row].substr(4, 10) != std::string(10, ' ')) ++hidden;
            // Also keeps the index within the three counters.
            ASSERT_LE(hidden, 2) << code;
            ++byCount[hidden];
        }
    }
    // The three counts add up to 64, one for each hexagram.
    EXPECT_EQ(byCount[0], 20);
    EXPECT_EQ(byCount[1], 32);
    EXPECT_EQ(byCount[2], 12);
}

// Only the bottom line moves. The main hexagram lacks the relative 子孙, so the palace supplies it
// as a hidden spirit in the second row. Relatives in the changed half also follow the main palace:
// 寅木 stays 兄弟 there, although the changed hexagram belongs to 艮.
TEST(Chart, WorkedExampleRowByRow)
{
    CLiuYaocp engine(Input("122114", "122111"));
    engine.BuildChart();
    // Both drawings take eight bytes, and the moving mark × replaces the two trailing spaces, so
    // the columns stay aligned.
    const std::string yang = "━━━  ", yin = "━　━  ", ten(10, ' ');
    const std::string expected =
        std::string() +
        "干支：  甲辰年  丙寅月  甲辰日  己巳时\r\n\r\n"
        "主变卦    山风蛊(巽宫-归魂)  之  山天大畜(艮宫)  [空亡:寅、卯]\r\n\r\n" +
        "玄武" + ten + yang + "兄弟寅木 " + "应   " + yang + "兄弟寅木 " + "   " + "\r\n\r\n" + "白虎" + " 子孙巳火 " +
        yin + "父母子水 " + "     " + yin + "父母子水 " + "应 " + "\r\n\r\n" + "螣蛇" + ten + yin + "妻财戌土 " +
        "     " + yin + "妻财戌土 " + "   " + "\r\n\r\n" + "勾陈" + ten + yang + "官鬼酉金 " + "世   " + yang +
        "妻财辰土 " + "   " + "\r\n\r\n" + "朱雀" + ten + yang + "父母亥水 " + "     " + yang + "兄弟寅木 " + "世 " +
        "\r\n\r\n" + "青龙" + ten + "━　━×" + "妻财丑土 " + "     " + yang + "父母子水 " + "   " + "\r\n\r\n";
    EXPECT_EQ(Gbk(engine.Report), Gbk(expected));

    EXPECT_EQ(engine.MainHexagram.Palace, 4);
    EXPECT_EQ(engine.MainHexagram.Generation, 8);
    EXPECT_EQ(engine.MainHexagram.WorldLine, 2);
    EXPECT_EQ(engine.MainHexagram.ResponseLine, 5);
    EXPECT_EQ(engine.MainHexagram.UpperTrigram, 6);
    EXPECT_EQ(engine.MainHexagram.LowerTrigram, 4);
    EXPECT_EQ(engine.MainHexagram.PalaceElement, 1);
    EXPECT_EQ(engine.ChangedHexagram.Palace, 6);
    EXPECT_EQ(engine.ChangedHexagram.Generation, 3);
    EXPECT_EQ(std::string(engine.Input.MainLines.data()), "122114");  // moving mark kept
}

TEST(Chart, EdgeCases)
{
    struct Case {
        const char* code;
        std::int16_t day;
        const char* title;  // from the cast name to the void pair
        std::size_t rowWidth;
        std::size_t hiddenRow;  // 1..6, 0 for none
        const char* hidden;
        std::size_t worldRow;
    };
    // The main title adds 游魂 or 归魂 for generations 7 and 8, the changed title does not. 天山遁
    // appears twice to check both of its hidden spirits. The void pair depends on the day's group
    // of ten: 1 gives 戌、亥, 11 gives 申、酉, and 0 gives 子、丑, as the group ending at 60 would.
    const Case cases[] = {
        {"111111", 41, "乾为天(乾宫)  之  乾为天(乾宫)  [空亡:寅、卯]", 50, 0, "", 1},
        {"121222", 41, "火地晋(乾宫-游魂)  之  火地晋(乾宫)  [空亡:寅、卯]", 56, 6, " 子孙子水 ", 3},
        {"121111", 41, "火天大有(乾宫-归魂)  之  火天大有(乾宫)  [空亡:寅、卯]", 50, 0, "", 4},
        {"111122", 41, "天山遁(乾宫)  之  天山遁(乾宫)  [空亡:寅、卯]", 56, 6, " 子孙子水 ", 5},
        {"111122", 41, "天山遁(乾宫)  之  天山遁(乾宫)  [空亡:寅、卯]", 56, 5, " 妻财寅木 ", 5},
        {"111111", 1, "乾为天(乾宫)  之  乾为天(乾宫)  [空亡:戌、亥]", 50, 0, "", 1},
        {"111111", 0, "乾为天(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]", 50, 0, "", 1},
        {"111111", 11, "乾为天(乾宫)  之  乾为天(乾宫)  [空亡:申、酉]", 50, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<std::string> lines = ChartLines(c.code, c.code, c.day);
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(Gbk(lines[1]), Gbk(std::string("主变卦    ") + c.title));
        for (std::size_t row = 1; row <= 6; ++row) {
            const std::string& text = lines[row + 1];
            EXPECT_EQ(text.size(), c.rowWidth) << row;
            const std::size_t marks = text.size() - 25;  // cast marks, before the changed half
            EXPECT_EQ(text.substr(marks, 2) == "世", row == c.worldRow) << row;
            EXPECT_EQ(text.substr(text.size() - 3, 2) == "世", row == c.worldRow) << row;
            // Without a moving line both halves agree.
            EXPECT_EQ(text.substr(text.size() - 20, 17), text.substr(marks - 17, 17)) << row;
        }
        if (c.hiddenRow) {
            EXPECT_EQ(Gbk(lines[c.hiddenRow + 1].substr(4, 10)), Gbk(c.hidden));
        } else {
            EXPECT_EQ(lines[2].substr(4, 4), "    ");
        }
    }
}

// The day stem picks the spirit of the bottom line, and the others follow upwards in a fixed
// cycle, so the top line carries the one just before the starting spirit. Day 41 has stem (41 - 1)
// mod 10 = 0, jia, which starts with 青龙 and ends with 玄武.
TEST(Chart, SpiritsByDayStem)
{
    struct Case {
        std::int16_t day;
        const char* bottom;
        const char* top;
    };
    const Case cases[] = {
        {41, "青龙", "玄武"},  // jia
        {5, "勾陈", "朱雀"},   // wu
        {6, "螣蛇", "勾陈"},   // ji
        {10, "玄武", "白虎"},  // gui
        {7, "白虎", "螣蛇"},   // geng
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = ChartLines("111111", "111111", c.day);
        EXPECT_EQ(Gbk(lines[7].substr(0, 4)), Gbk(c.bottom)) << c.day;
        EXPECT_EQ(Gbk(lines[2].substr(0, 4)), Gbk(c.top)) << c.day;
    }
}
