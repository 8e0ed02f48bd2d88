// The six-lines engine: chart, world-line analysis, numbers and report.
#include "sixlines/Liuyaocp.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "calendar/Vodate.h"
#include "enginebase/GameLine.h"
#include "enginebase/Lottery.h"
#include "enginebase/ReportText.h"

// GBK texts of the engine.
const char* const CLiuYaocp::RelativeNames[5] = {"兄弟", "子孙", "妻财", "官鬼", "父母"};
// Indexed by LineSpirits, which counts upward from the bottom line and wraps from 白虎 back to 玄武.
// The order here and the values of BottomSpiritOfStem belong together, so neither can be changed
// alone.
const char* const CLiuYaocp::SpiritNames[6] = {"玄武", "青龙", "朱雀", "勾陈", "螣蛇", "白虎"};
// Indexed by line value minus 1. Each glyph takes eight GBK bytes: the two still lines end in two
// spaces where the moving ones have a two-byte mark, which keeps the chart's columns aligned.
const char* const CLiuYaocp::LineGlyphs[4] = {
    "━━━  ",   // 1 young yang
    "━　━  ",  // 2 young yin
    "━━━○",    // 3 old yang, moving
    "━　━×",   // 4 old yin, moving
};
const char* const CLiuYaocp::GrowthStageNames[12] = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                     "病",   "死",   "墓",   "绝",   "胎",   "养"};
// Parallel to ThreeBranchGroups: DescribeLine uses the index of the matching group to pick the
// text, so both tables must keep the same order.
const char* const CLiuYaocp::ThreeBranchTexts[10] = {"三合火局，",  "三合木局,",   "三合金局,",   "三合水局,",
                                                     "三会北方水,", "三会东方木,", "三会南方火,", "三会西方金,",
                                                     "恃势之刑,",   "无恩之刑,"};
// One row per palace in trigram order, and within a row the generations 1..8 as FindPalace numbers
// them. HexagramName cuts the table by byte offset, so a three-character name must keep its two
// trailing spaces or later names shift.
const char CLiuYaocp::HexagramNames[64 * 8 + 1] =
    "乾为天  天风姤  天山遁  天地否  风地观  山地剥  火地晋  火天大有"   // 乾
    "兑为泽  泽水困  泽地萃  泽山咸  水山蹇  地山谦  雷山小过雷泽归妹"   // 兑
    "离为火  火山旅  火风鼎  火水未济山水蒙  风水涣  天水讼  天火同人"   // 离
    "震为雷  雷地豫  雷水解  雷风恒  地风升  水风井  泽风大过泽雷随  "   // 震
    "巽为风  风天小畜风火家人风雷益  天雷无妄火雷噬嗑山雷颐  山风蛊  "   // 巽
    "坎为水  水泽节  水雷屯  水火既济泽火革  雷火丰  地火明夷地水师  "   // 坎
    "艮为山  山火贲  山天大畜山泽损  火泽睽  天泽履  风泽中孚风山渐  "   // 艮
    "坤为地  地雷复  地泽临  地天泰  雷天大壮泽天夬  水天需  水地比  ";  // 坤
static_assert(sizeof(CLiuYaocp::HexagramNames) == 64 * 8 + 1, "eight GBK bytes a name");

namespace {

using report::AppendFormat;
using report::AppendNumber;
using report::AppendNumberLine;
using report::AppendNumbersUpTo;
using report::AppendZoneGames;
using report::FullStop;
using report::ZoneGames;

constexpr int LinesPerHexagram = 6;
constexpr int BranchCount = 12;
constexpr int ElementEarth = 3;
constexpr int BranchHai = 0;                            // counted as 12 in the three-branch groups
constexpr int PalacesSearched = 4;                      // a palace has the parity of its upper trigram
constexpr int NumberCapacity = NumberListCapacity - 1;  // room for the terminator

// World line (0..5 from the bottom) of each Generation 1..8.
constexpr std::uint8_t WorldLineOfGeneration[9] = {5, 5, 0, 1, 2, 3, 4, 3, 2};

// Spirit of the bottom line by day Stem (0 = Gui .. 9 = Ren).
constexpr std::uint8_t BottomSpiritOfStem[10] = {0, 1, 1, 2, 2, 3, 4, 5, 5, 0};

// The branch must already be 0..11, since it indexes the table directly; callers wrap with Mod
// first. Elements are numbered so that each generates the next, which is why differences modulo 5
// serve as relations throughout the engine.
int ElementOfBranch(int branch) { return BranchCodes[branch] / 2; }

// Branch step of the najia: +2 for Qian, Zhen, Kan and Gen, -2 for the others.
int NajiaStep(int trigram) { return trigram == 0 || trigram == 3 || trigram == 5 || trigram == 6 ? 2 : -2; }

// Line value 1..4 of a code character; anything else reads as a young yang.
int LineValue(char c) { return c >= '1' && c <= '4' ? c - '0' : 1; }

// The games of each lottery, all cut from its one world-line list; the
// welfare lottery's zone lines are labelled by colour alone here.
constexpr ZoneGames DoubleColour {.Heading = DoubleColourHeading,
                                  .FrontLabel = "  红色：",
                                  .BackLabel = "  蓝色：",
                                  .FrontLast = DoubleColourFrontLast,
                                  .DigitHeading = ThreeDHeading};

// A game of the numbers up to last: heading, its line, "\r\n\r\n".
void AppendUpToGame(std::string& text, const char* heading, const NumberList& list, int last)
{
    text += heading;
    AppendNumbersUpTo(text, "  ", list, last);
    text += "\r\n\r\n";
}

// Plain pieces and numbers are appended without the formatter: the report
// is built for every rendering and most of it is such pieces.
void Append(std::string& out, std::initializer_list<const char*> pieces)
{
    for (const char* piece : pieces) out += piece;
}

}  // namespace

// Input is the engine's own copy, because the lottery methods overwrite Total and WriteReport in
// it. The pillars in that copy stay as given; the rest of the code reads the wrapped ones in
// Pillars.
CLiuYaocp::CLiuYaocp(const LiuYaoInput& input)
    : Input(input),
      Pillars {},
      LineBranches {},
      LineRelatives {},
      LineSpirits {},
      ChangedBranches {},
      ChangedRelatives {},
      MainHexagram {},
      ChangedHexagram {},
      TrigramCodes {},
      Numbers {}
{
    for (int k = 0; k < TrigramCount; ++k) TrigramCodes[k] = TrigramLines(k);
    // The tables are read by pillar, so the chart keeps every pillar in 0..59.
    for (int i = 0; i < 4; ++i) Pillars[i] = static_cast<std::int16_t>(Mod(Input.Pillars[i], 60));
    // An empty list, so that Numbers can be read before PickByWorldLine has filled it.
    Numbers.Values[0] = NumberListEnd;
}

CLiuYaocp::~CLiuYaocp() = default;

// Takes 1..64 and returns an empty string for anything else. Number 10 starts at byte 72, the
// second name of the 兑 row, and gives 泽水困 without its padding. Trimming spaces bytewise cannot
// split a character, because a GBK trail byte is never a space.
std::string CLiuYaocp::HexagramName(int palaceNumber)
{
    if (palaceNumber < 1 || palaceNumber > 64) return std::string();
    std::string name(HexagramNames + (palaceNumber - 1) * 8, 8);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Compares exactly three characters and needs no terminator. The codes hold only '1' and '2', so a
// moving '3' or '4' gives -1; the caller has to fold moving lines first.
int CLiuYaocp::TrigramIndexOf(const char* threeLines) const
{
    for (int k = 0; k < TrigramCount; ++k)
        if (std::memcmp(TrigramCodes[k].data(), threeLines, 3) == 0) return k;
    return -1;
}

int CLiuYaocp::FindPalace(LineCode& code, std::int16_t& generation, std::int16_t& worldLine) const
{
    for (std::size_t i = 0; i < LinesPerHexagram; ++i) {
        if (code[i] == '3')
            code[i] = '1';
        else if (code[i] == '4')
            code[i] = '2';
    }
    const int upper = TrigramIndexOf(code.data());
    // An unreadable upper trigram starts the search at palace 0, which keeps the index into
    // TrigramCodes valid.
    const int first = upper < 0 ? 0 : upper;

    // Line n counted from the bottom is character 6 - n.
    auto flip = [](char& c) { c = c == '1' ? '2' : '1'; };
    auto matches = [&code](const char* work) { return std::memcmp(work, code.data(), 6) == 0; };

    int palace = first;
    // Building a palace changes its upper trigram index only by 4, 6 or 2 (bits of the index),
    // never by an odd amount. Stepping by two from the upper trigram therefore reaches every
    // palace the hexagram can belong to in four tries.
    for (int tried = 0; tried < PalacesSearched; ++tried, palace = (palace + 2) % TrigramCount) {
        const char* pure = TrigramCodes[palace].data();
        char work[6];
        std::memcpy(work, pure, 3);
        std::memcpy(work + 3, pure, 3);
        int found = 0;
        if (matches(work)) found = 1;
        for (int line = 1; !found && line <= 5; ++line) {  // generations 2..6
            flip(work[6 - line]);
            if (matches(work)) found = line + 1;
        }
        if (!found) {  // wandering soul
            flip(work[2]);
            if (matches(work)) found = 7;
        }
        if (!found) {  // returning soul
            std::memcpy(work + 3, pure, 3);
            if (matches(work)) found = 8;
        }
        if (found) {
            generation = static_cast<std::int16_t>(found);
            worldLine = WorldLineOfGeneration[found];
            return palace;
        }
    }
    // The eight palaces cover all 64 hexagrams, so only a code with a character outside '1'..'4'
    // gets here. It is reported as a pure hexagram, with valid indexes for the caller.
    generation = 1;
    worldLine = WorldLineOfGeneration[1];
    return first;
}

// Works on both the main and the changed code. The input runs from the top line down, while the
// branches, WorldLine and ResponseLine count from 0 at the bottom.
void CLiuYaocp::FillHexagram(const LineCode& lines, HexagramInfo& info, std::uint8_t branches[6]) const
{
    LineCode plain = lines;
    std::int16_t generation = 0;
    std::int16_t worldLine = 0;
    // This must come before the trigram lookups below: it folds the moving lines in plain, and
    // TrigramIndexOf would not recognise them otherwise.
    info.Palace = static_cast<std::uint8_t>(FindPalace(plain, generation, worldLine));
    info.Generation = static_cast<std::uint8_t>(generation);
    info.WorldLine = static_cast<std::uint8_t>(worldLine);
    info.ResponseLine = static_cast<std::uint8_t>((worldLine + 3) % 6);
    info.PalaceElement = PalaceElements[info.Palace];

    const int upper = TrigramIndexOf(plain.data());
    const int lower = TrigramIndexOf(plain.data() + 3);
    // Falling back to the palace keeps a -1 from becoming 255 in the unsigned field and then
    // indexing past NajiaStart.
    info.UpperTrigram = static_cast<std::uint8_t>(upper < 0 ? info.Palace : upper);
    info.LowerTrigram = static_cast<std::uint8_t>(lower < 0 ? info.Palace : lower);

    const int lowStep = NajiaStep(info.LowerTrigram);
    const int highStep = NajiaStep(info.UpperTrigram);
    // The upper trigram continues with steps 3 to 5 from its own start instead of restarting at 0.
    // A start of 8 with step -2 would give 8, 6, 4 in the lower trigram and 2, 0, 10 in the upper,
    // where Mod wraps the negative value.
    for (int j = 0; j < 3; ++j) {
        branches[j] = static_cast<std::uint8_t>(Mod(NajiaStart[info.LowerTrigram] + j * lowStep, BranchCount));
        branches[j + 3] =
            static_cast<std::uint8_t>(Mod(NajiaStart[info.UpperTrigram] + (j + 3) * highStep, BranchCount));
    }
}

// Fills the line tables and appends the chart to Report. PickByWorldLine and DescribeLine read
// these tables, so this has to run before them.
void CLiuYaocp::BuildChart()
{
    // Spirits, from the bottom line upward.
    const int bottomSpirit = BottomSpiritOfStem[Pillars[2] % 10];
    for (int j = 0; j < LinesPerHexagram; ++j) LineSpirits[j] = static_cast<std::uint8_t>((bottomSpirit + j) % 6);

    FillHexagram(Input.MainLines, MainHexagram, LineBranches);
    FillHexagram(Input.ChangedLines, ChangedHexagram, ChangedBranches);

    // The changed lines are also measured against the main hexagram's palace, not their own, so
    // both sides of the chart use the same relatives.
    const int palaceElement = MainHexagram.PalaceElement;
    bool present[ElementCount] = {};
    for (int j = 0; j < LinesPerHexagram; ++j) {
        // The difference counts steps along the generating cycle and is the index into
        // RelativeNames. With palace element 4 and line element 1, Mod(-3, 5) is 2, 妻财.
        LineRelatives[j] = static_cast<Relative>(Mod(ElementOfBranch(LineBranches[j]) - palaceElement, ElementCount));
        ChangedRelatives[j] =
            static_cast<Relative>(Mod(ElementOfBranch(ChangedBranches[j]) - palaceElement, ElementCount));
        // Only the main lines count here; a relative that appears just in the changed hexagram
        // still gets a hidden spirit.
        present[LineRelatives[j]] = true;
    }

    // Hidden spirits: missing relatives on the lines of the palace's pure hexagram.
    struct HiddenSpirit {
        // The report row, 1 at the top to 6 at the bottom, unlike the other line indexes, which
        // start at 0 from the bottom.
        int Line;
        int Branch;
    };
    constexpr int HiddenCapacity = 2;
    HiddenSpirit hidden[HiddenCapacity] = {};
    int hiddenCount = 0;
    const int palace = MainHexagram.Palace;
    // Missing relatives are taken in index order and the pure hexagram is searched from the
    // bottom. A relative found on two lines takes both places if they are free, and the search
    // stops storing once hidden is full.
    for (int relative = 0; relative < ElementCount; ++relative) {
        if (present[relative]) continue;
        for (int c = 0; c < LinesPerHexagram && hiddenCount < HiddenCapacity; ++c) {
            const int branch = Mod(NajiaStart[palace] + c * NajiaStep(palace), BranchCount);
            if (Mod(ElementOfBranch(branch) - palaceElement, ElementCount) == relative)
                hidden[hiddenCount++] = HiddenSpirit {6 - c, branch};
        }
    }

    const VoidPair voidPair = VoidPairOf(Pillars[2]);

    std::string text;
    text.reserve(1024);
    // A pillar 0..59 gives its stem modulo 10 and its branch modulo 12: pillar 0 is stem 0 (Gui)
    // with branch 0 (Hai), pillar 13 is stem 3 with branch 1.
    AppendFormat(text, "干支：%4s%s年", StemNames[Pillars[0] % 10], BranchNames[Pillars[0] % 12]);
    AppendFormat(text, "%4s%s月", StemNames[Pillars[1] % 10], BranchNames[Pillars[1] % 12]);
    AppendFormat(text, "%4s%s日", StemNames[Pillars[2] % 10], BranchNames[Pillars[2] % 12]);
    AppendFormat(text, "%4s%s时\r\n\r\n", StemNames[Pillars[3] % 10], BranchNames[Pillars[3] % 12]);

    text += "主变卦";
    text += "    ";
    text += HexagramName(PalaceNumber(MainHexagram));
    Append(text, {"(", TrigramNames[MainHexagram.Palace], "宫"});
    text += MainHexagram.Generation == 7 ? "-游魂)" : MainHexagram.Generation == 8 ? "-归魂)" : ")";
    text += "  之  ";
    text += HexagramName(PalaceNumber(ChangedHexagram));
    Append(text, {"(", TrigramNames[ChangedHexagram.Palace], "宫)"});
    Append(text, {"  [空亡:", BranchNames[voidPair.first], "、", BranchNames[voidPair.second], "]\r\n\r\n"});

    for (int row = 1; row <= LinesPerHexagram; ++row) {
        const int j = 6 - row;  // line index from the bottom; row 1 is the top line
        text += SpiritNames[LineSpirits[j]];
        // The column is four spaces wide when no row has a hidden spirit. Otherwise every row uses
        // the wider column, and rows without one are filled with blanks so that the lines stay
        // aligned.
        if (hiddenCount == 0) {
            text += "    ";
        } else {
            const HiddenSpirit* h = nullptr;
            for (int i = 0; i < hiddenCount; ++i)
                if (hidden[i].Line == row) h = &hidden[i];
            if (h)
                Append(text, {" ", RelativeNames[Mod(ElementOfBranch(h->Branch) - palaceElement, ElementCount)],
                              BranchNames[h->Branch], ElementNames[ElementOfBranch(h->Branch)], " "});
            else
                text += "          ";
        }
        // The codes are indexed from the top by row - 1, the line tables from the bottom by j. The
        // glyph comes from the unfolded input, so moving marks show; LineValue keeps the index
        // within the four glyphs.
        text += LineGlyphs[LineValue(Input.MainLines[static_cast<std::size_t>(row - 1)]) - 1];
        Append(text, {RelativeNames[LineRelatives[j]], BranchNames[LineBranches[j]],
                      ElementNames[ElementOfBranch(LineBranches[j])], " "});
        if (j == MainHexagram.WorldLine)
            text += "世   ";
        else if (j == MainHexagram.ResponseLine)
            text += "应   ";
        else
            text += "     ";
        text += LineGlyphs[LineValue(Input.ChangedLines[static_cast<std::size_t>(row - 1)]) - 1];
        Append(text, {RelativeNames[ChangedRelatives[j]], BranchNames[ChangedBranches[j]],
                      ElementNames[ElementOfBranch(ChangedBranches[j])], " "});
        if (j == ChangedHexagram.WorldLine)
            text += "世 ";
        else if (j == ChangedHexagram.ResponseLine)
            text += "应 ";
        else
            text += "   ";
        text += "\r\n\r\n";
    }
    Report += text;
}

int CLiuYaocp::WorldElement() const { return ElementOfBranch(LineBranches[MainHexagram.WorldLine]); }

// Describes one line against its changed line and the month and day branches. The branch is passed
// separately from the line, which serves only to look up the changed branch. Clauses are appended
// in a fixed order, most ending in a comma that the last step may replace.
std::string CLiuYaocp::DescribeLine(const char* subject, int line, int branch) const
{
    // The subject goes to a %s conversion, where a null pointer would be undefined behaviour.
    if (subject == nullptr) subject = "";
    const int b = Mod(branch, BranchCount);
    const int e = ElementOfBranch(b);
    const int c = ChangedBranches[Mod(line, LinesPerHexagram)];
    const int ce = ElementOfBranch(c);
    const int monthBranch = Pillars[1] % 12;
    const int dayBranch = Pillars[2] % 12;
    const int monthElement = ElementOfBranch(monthBranch);

    std::string text;
    // The growth stage is the number of branches from the element's starting branch to the day
    // branch. A start at 0 (Hai) and a Zi day (1) give stage 1, 沐浴; Mod handles a day that lies
    // before the start.
    Append(text, {BranchNames[b], ElementNames[e], SeasonNames[SeasonOfRelation[Mod(e - monthElement, ElementCount)]],
                  "于月令,", GrowthStageNames[Mod(dayBranch - ElementGrowthStart[e], BranchCount)], "于日辰"});

    const char* change = nullptr;
    // The cases are steps from this line's element to the changed one: 1 is generated by the line,
    // 2 is controlled by it, 3 controls it and 4 generates it. Within one element the branches
    // decide: neighbours such as 0 to 1 advance, while the earth branches lie three apart, with 11
    // to 2 (-9) as the wrap.
    switch (Mod(ce - e, ElementCount)) {
    case 0:
        if (c == b)
            change = "比和";
        else if ((c - b == 1 && e != ElementEarth) || (c - b == 3 && e == ElementEarth) || c - b == -9)
            change = "进神";
        else
            change = "退神";
        break;
    case 1:
        change = "泄气";
        break;
    case 2:
        change = "耗气";
        break;
    case 3:
        change = "回头克";
        break;
    default:
        change = "回头生";
        break;
    }
    text += ",化";
    text += change;
    text += ",";
    if (c - b == 6 || b - c == 6) text += "化六冲，";
    if (c == SixHarmonyPartner[b]) text += "化六合,";
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    if (voidPair.Contains(static_cast<Branch>(b))) text += "逢空亡,";

    // The tests form one chain, so each pillar yields at most one clause and the earlier relation
    // wins. When none applies, nothing is added.
    auto relationWith = [&](int f, const char* who) {
        const char* format = nullptr;
        if (f == b && (b == 5 || b == 7 || b == 10 || b == 0))
            format = "%s%s%s与%s自刑,";
        else if (f == (b + 6) % BranchCount)
            format = "%s%s%s与%s相冲,";
        else if (f == SixHarmonyPartner[b])
            format = "%s%s%s与%s六合,";
        else if (f == SixHarmPartner[b])
            format = "%s%s%s与%s相害,";
        else if ((b == 1 && f == 4) || (b == 4 && f == 1))
            format = "%s%s%s与%s无礼之刑,";
        if (format) AppendFormat(text, format, BranchNames[b], BranchNames[f], subject, who);
    };
    relationWith(monthBranch, "月令");
    relationWith(dayBranch, "日辰");

    // Hai is 0 as an index, which would make every product containing it zero. Counted as 12, Hai,
    // Mao and Wei give 12 * 4 * 8 = 384 and the sum 24, whichever of the three is the line, the
    // month or the day.
    auto groupNumber = [](int x) { return x == BranchHai ? 12 : x; };
    const int product = groupNumber(b) * groupNumber(monthBranch) * groupNumber(dayBranch);
    const int sum = groupNumber(b) + groupNumber(monthBranch) + groupNumber(dayBranch);
    for (int i = 0; i < 10; ++i) {
        if (ThreeBranchGroups[i].Product == product && ThreeBranchGroups[i].Sum == sum) {
            AppendFormat(text, "%s%s%s%s与%s与%s", BranchNames[b], BranchNames[monthBranch], BranchNames[dayBranch],
                         subject, "月令", "日辰");
            text += ThreeBranchTexts[i];
            break;
        }
    }

    // Only an ASCII comma is replaced by the full stop. That byte cannot be the second half of a
    // GBK character, so removing it never cuts one.
    if (!text.empty() && text.back() == ',') {
        text.pop_back();
        text += FullStop;
    }
    return text;
}

// Returns the column of TailDigits for an element: 0 odd, 1 even. Elements equal to the world
// line's or generating it support it. A strong world line gives supporters the even tail and the
// others the odd one; a weak world line swaps the two.
int CLiuYaocp::TailParity(int element, bool strong) const
{
    const int relation = Mod(Mod(element, ElementCount) - WorldElement(), ElementCount);
    const bool supporting = relation == 0 || relation == 4;
    return supporting == strong ? 1 : 0;
}

// Weak means that the hexagram is listed in WeakWorldHexagrams or that the world line's branch is
// void on the day. Either one is enough.
bool CLiuYaocp::WorldLineWeak() const
{
    const int number = PalaceNumber(MainHexagram);
    if (std::find(std::begin(WeakWorldHexagrams), std::end(WeakWorldHexagrams), number) != std::end(WeakWorldHexagrams))
        return true;
    const int b = LineBranches[MainHexagram.WorldLine];
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    return voidPair.Contains(static_cast<Branch>(b));
}

// Collects numbers by element tails and writes the reasoning beside them. It needs the chart from
// BuildChart and Input.Total as the highest number. The world-line description always goes to
// Report; WriteReport governs only the section that follows.
void CLiuYaocp::PickByWorldLine()
{
    const int worldLine = MainHexagram.WorldLine;
    const int b = LineBranches[worldLine];
    const int w = ElementOfBranch(b);
    const bool strong = !WorldLineWeak();
    const int total = Input.Total;
    const int monthBranch = Pillars[1] % 12;
    const int dayBranch = Pillars[2] % 12;
    const int monthElement = ElementOfBranch(monthBranch);

    Report += "※世爻";
    Report += DescribeLine("世爻", worldLine, b);
    Report += "\r\n\r\n";

    int count = 0;
    auto append = [this, &count](int n) {
        // Numbers beyond the capacity are dropped, which leaves the last slot for the end marker.
        // Repeated numbers also use up slots until the list is closed.
        if (count < NumberCapacity) Numbers.Values[count++] = n;
    };
    auto tailOf = [this, strong](int element) { return TailDigits[2 * element + TailParity(element, strong)]; };
    // Steps by ten through the numbers that share the element's tail and keeps those in its month
    // window. From a first number of 3 with a total of 35 it tests 3, 13, 23 and 33.
    auto appendWindow = [&](int element) {
        const MonthWindow window = MonthWindowOf(element, monthElement, total);
        for (int n = FirstNumberWithTail(tailOf(element)); n <= total; n += 10)
            if (window.Contains(n)) append(n);
    };

    std::string section = "★";
    const int generator = GeneratedByElement(w), controller = ControlledByElement(w), child = GeneratesElement(w),
              wealth = ControlsElement(w);
    // These columns must agree with TailParity: the text prints its digits from here, while the
    // numbers are picked through tailOf. The odd and even wording in the formats below follows the
    // same rule.
    const int supportColumn = strong ? 1 : 0;  // 0 odd tails, 1 even tails
    const int drainColumn = 1 - supportColumn;
    section += strong ? "世爻健旺,取生扶世爻的五行-" : "世爻衰弱,取生扶世爻的五行-";
    AppendFormat(section, strong ? "%s、%s的偶数尾数（%d、%d），" : "%s、%s的奇数尾数（%d、%d），",
                 ElementNames[generator], ElementNames[w], TailDigits[2 * generator + supportColumn],
                 TailDigits[2 * w + supportColumn]);
    section += "又取克泄耗世爻的五行-";
    AppendFormat(
        section, strong ? "%s、%s、%s的奇数尾数（%d、%d、%d）。\r\n" : "%s、%s、%s的偶数尾数（%d、%d、%d）。\r\n",
        ElementNames[controller], ElementNames[child], ElementNames[wealth], TailDigits[2 * controller + drainColumn],
        TailDigits[2 * child + drainColumn], TailDigits[2 * wealth + drainColumn]);

    for (int e = 0; e < ElementCount; ++e) appendWindow(e);

    // The line that gives numbers directly.
    int moving = 0;
    int movingLine = 0;
    // movingLine ends as the highest moving line, but it is used only when there is exactly one.
    // The code runs from the top, hence 5 - j.
    for (int j = 0; j < LinesPerHexagram; ++j) {
        const char c = Input.MainLines[static_cast<std::size_t>(5 - j)];
        if (c == '3' || c == '4') {
            ++moving;
            movingLine = j;
        }
    }
    // The world line's branch stands when two or more lines move; one moving line or none replaces
    // it below.
    int direct = b;
    if (moving == 1) {
        direct = LineBranches[movingLine];
        section += "★动爻";
    } else if (moving == 0) {
        direct = LineBranches[MainHexagram.ResponseLine];
        section += "★无动爻,看应爻";
    } else {
        section += "★动爻过多,看世爻";
    }
    const int directElement = ElementOfBranch(direct);
    Append(section, {BranchNames[direct], ElementNames[directElement], ",号码:"});
    // Unlike appendWindow, this takes every number with the tail up to total, whatever the month
    // window says.
    for (int n = FirstNumberWithTail(tailOf(directElement)); n <= total; n += 10) {
        append(n);
        AppendNumber(section, n, ",");
    }
    section += "\r\n";

    const int clash = (b + 6) % BranchCount;
    const int harmony = SixHarmonyPartner[b];
    Append(section, {"★世爻冲", BranchNames[clash], ElementNames[ElementOfBranch(clash)], ",出尾数:"});
    AppendNumber(section, tailOf(ElementOfBranch(clash)), "的号码,");
    appendWindow(ElementOfBranch(clash));
    Append(section, {"合", BranchNames[harmony], ElementNames[ElementOfBranch(harmony)], ",出尾数:"});
    AppendNumber(section, tailOf(ElementOfBranch(harmony)), "的号码。\r\n");
    appendWindow(ElementOfBranch(harmony));

    auto pillarBranch = [&](const char* heading, int branch) {
        const int element = ElementOfBranch(branch);
        section += heading;
        Append(section, {BranchNames[branch], ElementNames[element]});
        // Parity 0 is labelled 用神: that is a draining or controlling element when the world line
        // is strong, and a supporting one when it is weak.
        section += TailParity(element, strong) == 0 ? "为用神,出尾数:" : "为忌神,出尾数:";
        AppendNumber(section, tailOf(element), "的号码。\r\n");
        appendWindow(element);
    };
    pillarBranch("★月令", monthBranch);
    pillarBranch("★日辰", dayBranch);

    // The loop over all elements and the later clash, harmony, month and day steps append the same
    // windows again. The raw list therefore has to be closed here before anything reads Numbers.
    CloseDistinctSorted(Numbers, count);
    if (IsNumericGame(Input.LotteryType)) AppendNumberLine(section, "\r\n◎◎筛选后的号码：", Numbers);
    if (Input.WriteReport) Report += section;
}

// Total must be set before the pick, because it bounds every number collected. The smaller games
// are then cut from the same list by their own upper limits, without a second pick.
void CLiuYaocp::OutputSportsLottery()
{
    Input.Total = SuperLottoTotal;
    Input.WriteReport = 1;
    PickByWorldLine();

    std::string section;
    AppendZoneGames(section, Numbers, SuperLottoGames);
    AppendUpToGame(section, Pick5of22Heading, Numbers, Pick5of22Total);
    AppendUpToGame(section, Pick7of29Heading, Numbers, Pick7of29Total);
    Report += section;
}

void CLiuYaocp::OutputWelfareLottery()
{
    Input.Total = DoubleColourTotal;
    Input.WriteReport = 1;
    PickByWorldLine();

    std::string section;
    AppendZoneGames(section, Numbers, DoubleColour);
    AppendUpToGame(section, SevenHappyHeading, Numbers, SevenHappyTotal);
    Report += section;
}

// Total stays as the caller supplied it. The filtered numbers are printed by PickByWorldLine
// itself, and only for numeric games.
void CLiuYaocp::OutputCustomLottery()
{
    Input.WriteReport = 1;
    PickByWorldLine();
}

// Builds the whole report: header, chart, then the numbers of the chosen lottery. Any type other
// than sports or welfare takes the custom path. The result is true in every case.
bool CLiuYaocp::ComputeGua()
{
    // assign replaces the text of an earlier run; everything after it appends.
    Report.assign(54, '-');
    Report.reserve(2048);
    Report += "\r\n";
    Report += "八卦预测法:\r\n";
    BuildChart();
    switch (Input.LotteryType) {
    case LotterySports:
        OutputSportsLottery();
        break;
    case LotteryWelfare:
        OutputWelfareLottery();
        break;
    default:
        OutputCustomLottery();
        break;
    }
    return true;
}
