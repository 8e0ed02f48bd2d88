// The four-pillars engine: date preparation, pillars, strengths, state, the chart
// report and the three number rules. The per-game output lives in Bazicp2.cpp.
#include "Bazicp.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstring>

#include "DrawTime.h"
#include "Lottery.h"
#include "ReportText.h"

namespace {

using namespace std::chrono;

// ---------------------------------------------------------------------------
// Report texts (GBK).
namespace Text {
// Refusals.
constexpr const char* TotalRange = "总数在15-99之间";
constexpr const char* LongitudeRange = "经度在-180到180之间";

// Chart report.
constexpr const char* SportsTitle = "　　　　　　　　★中国体育彩票★\r\n";
constexpr const char* WelfareTitle = "　　　　　　　　★中国福利彩票★\r\n";
constexpr const char* NumericTitle = "　　　　　　　　★%d选%d型数字彩票★\r\n";
constexpr const char* SolarLine = "开奖公历:%d年%d月%d日%d时%d分";
constexpr const char* TrueSolarTime = "(真太阳时)，";
constexpr const char* BeijingTime = "(北京时间)，";
constexpr const char* Weekday = "星期%s。\r\n";
constexpr const char* LunarYear = "开奖农历:%s%s年";
constexpr const char* FirstLunarMonth = " 正月 ";
constexpr const char* LunarMonth = " %s月 ";
constexpr const char* LeapPrefix = " 闰";
constexpr const char* EarlyDayPrefix = "初";
constexpr const char* LunarDay = "%s日";
constexpr const char* LunarHour = " %s时。\r\n";
constexpr const char* Separator = "-----------------------------------------------------\r\n";
constexpr const char* FourPillarsHeading = "四柱预测法:";
constexpr const char* PillarsLead = "\r\n\r\n四柱  ";
constexpr const char* YearPillar = "  %4s%s年";
constexpr const char* MonthPillar = "%5s%s月";
constexpr const char* DayPillar = "%5s%s日";
constexpr const char* HourPillar = "%5s%s时";
constexpr const char* VoidPairFormat = "  [日空:%s、%s]\r\n\r\n";
constexpr const char* CountsWithHiddenLabel = "※五行个数(计入藏干)：";
constexpr const char* CountsVisibleLabel = "  五行个数(不计藏干)：";
constexpr const char* CountItem = " %d%s%s";
constexpr const char* StrengthLabel = "  五行力量：";
constexpr const char* StrengthItem = "%s%d(%d%%)  ";
constexpr const char* SupportDrain = "  己生助力量:%d(%d%%)  克泄耗力量:%d(%d%%)。\r\n\r\n";
constexpr const char* ScoreFormat = "※日主综合得分：%d。 ";
constexpr const char* StateFormat = "日元%s，";
constexpr const char* FavourableTwo = "喜用%s，%s(%s、%s)。";
constexpr const char* UnfavourableThree = "忌仇%s，%s，%s(%s、%s、%s)。\r\n";
constexpr const char* FavourableThree = "喜用%s，%s，%s(%s、%s、%s)。";
constexpr const char* UnfavourableTwo = "忌仇%s，%s(%s、%s)。\r\n";

// 正五行取数.
constexpr const char* FiveElementsLabel = "\r\n正五行取数：\r\n★";
constexpr const char* SectionStart = "\r\n★";
constexpr const char* StatePrefix = "日元%s,";
constexpr const char* SupportingPrefix = "取生扶日元的五行-";
constexpr const char* SupportOddTails = "%s、%s的奇数尾数（%d、%d），";
constexpr const char* SupportEvenTails = "%s、%s的偶数尾数（%d、%d），";
constexpr const char* DrainingPrefix = "又取克泄耗日元的五行-";
constexpr const char* DrainEvenTails = "%s、%s、%s的偶数尾数（%d、%d、%d）。\r\n";
constexpr const char* DrainOddTails = "%s、%s、%s的奇数尾数（%d、%d、%d）。\r\n";
constexpr const char* BestFavourableLine = "★从喜、用神看,最强的用神为%s,号码:";
constexpr const char* WorstUnfavourableLine = "★从仇、忌神看,最强的忌神为%s,号码:";
constexpr const char* MonthStemLine = "★月干";
constexpr const char* MonthBranchLine = "★月令";
constexpr const char* DayBranchLine = "★日支";
constexpr const char* ClashPart = "冲%s%s,出尾数:";
constexpr const char* ClashTail = "%d的号码,";
constexpr const char* HarmonyPart = "合%s%s,出尾数:";
constexpr const char* HarmonyTail = "%d的号码。\r\n";
constexpr const char* FilteredLine = "\r\n※※筛选后的号码：";

// 纳音取数 and 八卦取数.
constexpr const char* NayinLabel = "\r\n\r\n纳音取数：\r\n★";
constexpr const char* NayinSupport = "取生、扶日元的纳音五行。";
constexpr const char* NayinDrain = "取克、泄、耗日元的纳音五行。";
constexpr const char* NayinLine = "\r\n★纳音%s：";
constexpr const char* NayinBanker = "\r\n※综合最佳尾数和纳音五行数，选取胆号：";
constexpr const char* TrigramLabel = "\r\n\r\n八卦取数：\r\n★";
constexpr const char* TrigramSupport = "取生、扶日元的卦宫五行。";
constexpr const char* TrigramDrain = "取克、泄、耗日元的卦宫五行。";
constexpr const char* PalaceLine = "\r\n★%s宫：";
constexpr const char* TrigramBanker = "\r\n※综合最佳尾数和八卦五行数，选取胆号：";
constexpr const char* CombinedLine = "\r\n※综合后的号码：";
constexpr const char* Comma = "、";
constexpr const char* FullStop = "。";
constexpr const char* BestTailsLine = "\r\n★最佳喜用为%s，对应五行尾数%d、%d。";
}  // namespace Text

// ---------------------------------------------------------------------------
// Tables of the weighing.

// Hidden stems of each Branch (亥 … 戌) as Stem digits, and their weights as
// two-digit fields in the same order.
constexpr const char* HiddenStems[12] = {
    "19", "0", "086", "135", "2", "250", "735", "64", "264", "579", "8", "845"};
constexpr const char* HiddenStemWeights[12] = {
    "1230",    // 亥: 甲 12, 壬 30
    "30",      // 子: 癸 30
    "090318",  // 丑: 癸 9, 辛 3, 己 18
    "300707",  // 寅: 甲 30, 丙 7, 戊 7
    "30",      // 卯: 乙 30
    "091803",  // 辰: 乙 9, 戊 18, 癸 3
    "093005",  // 巳: 庚 9, 丙 30, 戊 5
    "0930",    // 午: 己 9, 丁 30
    "031809",  // 未: 乙 3, 己 18, 丁 9
    "103003",  // 申: 戊 10, 庚 30, 壬 3
    "30",      // 酉: 辛 30
    "090318",  // 戌: 辛 9, 丁 3, 戊 18
};

// Branch of 长生 for each Stem 癸 … 壬.
constexpr int GrowthStart[10] = {4, 0, 7, 3, 10, 3, 10, 6, 1, 9};

// Main-qi Stem of each month Branch 亥 … 戌.
constexpr int MonthQi[12] = {9, 0, 6, 1, 2, 5, 3, 4, 6, 7, 8, 5};

// Season factor by the TenGod of the month's main qi seen from a stem (比肩 … 正印).
// Kept in single precision: the products are formed from these float values.
constexpr float SeasonFactor[10] = {2.0f, 1.75f, 0.9f, 1.0f, 0.7f, 0.8f, 0.5f, 0.6f, 1.5f, 1.25f};

// Three-harmony rows: start (长生), middle (帝旺), end (墓) and the row's element.
struct HarmonyRow {
    int start, middle, end, element;
};
constexpr HarmonyRow HarmonyTriples[4] = {
    {9, 1, 5, 0},   // 申子辰 水
    {0, 4, 8, 1},   // 亥卯未 木
    {3, 7, 11, 2},  // 寅午戌 火
    {6, 10, 2, 4},  // 巳酉丑 金
};

// Three-branch groups as sorted branch sets, with their element and base bonus.
struct BranchGroup {
    int branches[3];  // ascending
    int element;
    int base;
};
constexpr int ThreeHarmonyBase = 81;
constexpr int ThreeMeetingBase = 120;
constexpr BranchGroup ThreeBranchGroups[8] = {
    {{3, 7, 11}, 2, ThreeHarmonyBase},   // 寅午戌
    {{0, 4, 8}, 1, ThreeHarmonyBase},    // 亥卯未
    {{2, 6, 10}, 4, ThreeHarmonyBase},   // 巳酉丑
    {{1, 5, 9}, 0, ThreeHarmonyBase},    // 申子辰
    {{0, 1, 2}, 0, ThreeMeetingBase},    // 亥子丑
    {{3, 4, 5}, 1, ThreeMeetingBase},    // 寅卯辰
    {{6, 7, 8}, 2, ThreeMeetingBase},    // 巳午未
    {{9, 10, 11}, 4, ThreeMeetingBase},  // 申酉戌
};
constexpr int FourStorehouses[4] = {2, 5, 8, 11};  // 丑辰未戌, sorted
constexpr int FourStorehousesElement = 3;          // 土
constexpr int FourStorehousesBase = 150;
constexpr int HalfHarmonyBase = 45;

// Base score: 36 times the day stem's factor, 18 up or down by growth stage.
constexpr int StemWeight = 36;
constexpr int RootWeight = 18;
constexpr int StageRoot[12] = {1, 0, 1, 1, 1, -1, -1, -1, 0, -1, 0, 0};  // 长生 … 养

// Favourable groups then unfavourable ones, -1 none: states 0-3, then 4-6.
constexpr int FavourableRelations[2][6] = {
    {4, 0, -1, 3, 2, 1},
    {3, 2, 1, 4, 0, -1},
};

// ---------------------------------------------------------------------------
// Tables of the number rules.

// GanZhi opening each element's first nayin pair, and the offsets of its six pairs.
constexpr int NayinStart[5] = {13, 49, 25, 37, 1};  // 丙子 壬子 戊子 庚子 甲子
constexpr int NayinOffsets[6] = {0, 8, 16, 30, 38, 46};

// Trigram palaces (TrigramIndex 0 乾 … 7 坤) of each element.
struct Palaces {
    int count;
    int palace[2];
};
constexpr Palaces ElementPalaces[5] = {
    {1, {5, 0}},  // 水 坎
    {2, {3, 4}},  // 木 震 巽
    {1, {2, 0}},  // 火 离
    {2, {6, 7}},  // 土 艮 坤
    {2, {0, 1}},  // 金 乾 兑
};
constexpr int PalaceStartNumber[8] = {7, 6, 1, 3, 2, 8, 4, 5};  // 乾 兑 离 震 巽 坎 艮 坤
constexpr int PalaceStep = 8;

// Relation of the best favourable element to the day element, by StrengthState.
constexpr int BestRelationByState[StrengthStateCount] = {4, 4, 0, 4, 2, 3, 1};

constexpr int TailStep = 10;

// Room reserved for the report and for one number line, in bytes.
constexpr std::size_t LineCapacity = 512;
constexpr std::size_t ReportCapacity = 8192;

// ---------------------------------------------------------------------------

bool FavoursSupport(int state) { return state <= StateBalanced; }

// Factor product truncated toward zero, formed exactly from the float factor.
int Scaled(int weight, float factor) { return static_cast<int>(weight * static_cast<double>(factor)); }

sys_days DateOf(const CalendarTime& t)
{
    return sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} /
                    day{static_cast<unsigned>(t.day)}};
}

sys_time<minutes> MomentOf(const CalendarTime& t)
{
    return DateOf(t) + hours{t.hour} + minutes{t.minute};
}

bool InRange(int v, int lo, int hi) { return lo <= v && v <= hi; }

// Sorts the list of count entries and ends it with the terminator.
void CloseSorted(NumberList& list, int count)
{
    std::sort(list.Values, list.Values + count);
    list.Values[count] = NumberListEnd;
    list.Count = count;
}

}  // namespace

using namespace report;

// ---------------------------------------------------------------------------
// Relations.

int GrowthStage(int stem, int branch)
{
    const int s = Mod(stem, 10);
    const int b = Mod(branch, 12);
    return s % 2 == 1 ? Mod(b - GrowthStart[s], 12) : Mod(GrowthStart[s] - b, 12);
}

int TenGodOf(int a, int b)
{
    const int from = Mod(a, 10);
    int to = Mod(b, 10);
    if (from > to) to += 10;
    if (from % 2 == 0 && (to - from) % 2 == 1) to += 2;
    return (to - from) % 10;
}

int StemOfTenGod(int day, int tenGod)
{
    const int dayStem = Mod(day, 10);
    const int god = Mod(tenGod, TenGodCount);
    int s = (dayStem + god) % 10;
    if (dayStem % 2 == 0 && god % 2 == 1) {
        s -= 2;
        if (s < 0) s += 10;
    }
    return s;
}

// ---------------------------------------------------------------------------
// The engine.

CBaZicp::CBaZicp() = default;
CBaZicp::~CBaZicp() = default;

bool CBaZicp::Compute(const BaZiInput& input)
{
    Input = input;
    Input.WriteReport = 1;
    if (!PrepareDate()) return false;

    std::fill(std::begin(Pillars), std::end(Pillars), 0);
    std::fill(std::begin(CountsVisible), std::end(CountsVisible), 0);
    std::fill(std::begin(CountsWithHidden), std::end(CountsWithHidden), 0);
    Score = 0;
    std::fill(std::begin(StemStrength), std::end(StemStrength), 0);
    std::fill(std::begin(TenGodStrength), std::end(TenGodStrength), 0);
    std::fill(std::begin(ElementStrength), std::end(ElementStrength), 0);
    std::fill(std::begin(GroupStrength), std::end(GroupStrength), 0);
    BaseScore = 0;
    State = 0;
    std::fill(std::begin(FavourableElements), std::end(FavourableElements), 0);
    std::fill(std::begin(FavourableGroups), std::end(FavourableGroups), 0);
    AutoState = true;

    ComputePillars();
    ComputeStrengths();
    WriteChartReport(0);
    if (Input.LotteryType == LotterySports)
        OutputSportsLottery();
    else if (Input.LotteryType == LotteryWelfare)
        OutputWelfareLottery();
    else
        OutputCustomLottery();
    return true;
}

bool CBaZicp::PrepareDate()
{
    ErrorText.clear();
    const CalendarTime& t = Input.DrawTime;
    if (!IsDrawYear(t.year)) {
        ErrorText = DrawYearRefusal;
        return false;
    }
    // The main window offers only these ranges; anything else is no date at all.
    if (!IsDateAndClockTime(t)) {
        ErrorText = NoSuchDateRefusal;
        return false;
    }
    if (IsNumericGame() && !InRange(Input.Total, 15, 99)) {
        ErrorText = Text::TotalRange;
        return false;
    }
    // A NaN fails both comparisons.
    if (Input.UseTrueSolarTime &&
        !(Input.Longitude >= -CVoDate::MaxLongitude && Input.Longitude <= CVoDate::MaxLongitude)) {
        ErrorText = Text::LongitudeRange;
        return false;
    }
    DrawDateTime = MomentOf(t);

    WorkTime = t;
    if (Input.UseTrueSolarTime) CVoDate::ToTrueSolarTime(Input.Longitude, WorkTime);

    // From 23:00 on the lunar date is always the next day's.
    CalendarTime lunarBase = WorkTime;
    if (WorkTime.hour == 23) CVoDate::NextDay(lunarBase);
    if (!IsDrawYear(lunarBase.year)) {
        ErrorText = LunarYearRefusal;
        return false;
    }
    LeapMonth = CVoDate::SolarToLunar(lunarBase, LunarTime);
    return true;
}

void CBaZicp::ComputePillars()
{
    const year_month_day drawDate{floor<days>(DrawDateTime)};
    const auto drawYear = static_cast<std::int16_t>(static_cast<int>(drawDate.year()));
    const auto drawMonth = static_cast<std::int16_t>(static_cast<unsigned>(drawDate.month()));

    // The year changes at 立春, the month at its sectional term, to the minute.
    CalendarTime term{};
    CVoDate::GetSolarTerm(drawYear, 2, true, term);
    int y = drawYear;
    if (DrawDateTime < MomentOf(term)) --y;

    CVoDate::GetSolarTerm(drawYear, drawMonth, true, term);
    int m = drawMonth;  // 2 寅 month (from 立春) … 13 丑 month (from 小寒)
    if (DrawDateTime < MomentOf(term)) --m;
    if (m <= 1) m += 12;

    Pillars[0] = static_cast<std::int16_t>(Mod(y - 1863, 60));
    Pillars[1] = CVoDate::GanZhiIndex(static_cast<std::int16_t>((m + 2 * (Pillars[0] % 10) - 1) % 10),
                                      static_cast<std::int16_t>((m + 1) % 12));

    // 1583-01-01 is 壬辰 (29).
    const int dayCount = (DateOf(WorkTime) - sys_days{year{1583} / January / 1}).count();
    Pillars[2] = static_cast<std::int16_t>(Mod(dayCount + 29, 60));
    if (WorkTime.hour == 23 && !Input.SplitZiHour) Pillars[2] = static_cast<std::int16_t>((Pillars[2] + 1) % 60);

    int dayStem = Pillars[2] % 10;
    if (dayStem == 0) dayStem = 5;  // 癸 days count their hours from 戊
    int h = WorkTime.hour;
    if (h % 2 == 1) h = (h + 1) % 24;
    const int i = h / 2;
    Pillars[3] = CVoDate::GanZhiIndex(static_cast<std::int16_t>((2 * dayStem + i - 1) % 10),
                                      static_cast<std::int16_t>((i + 1) % 12));
    // Night 子 hour: the hour pillar is the next day's while the day pillar stays.
    if (Input.SplitZiHour && WorkTime.hour == 23) Pillars[3] = static_cast<std::int16_t>((Pillars[3] + 12) % 60);
}

void CBaZicp::GetPillars(std::int16_t pillars[4]) const { std::copy(Pillars, Pillars + 4, pillars); }

// ---------------------------------------------------------------------------
// Strengths.

namespace {

// Season factor of stem s in a month whose main qi is q.
float SeasonFactorOf(int s, int q) { return SeasonFactor[TenGodOf(s, q)]; }

// Factor of an element's yang stem, capped at 1.
float CappedFactor(int element, int q)
{
    const int yangStem = element == 0 ? 9 : 2 * element - 1;
    return std::min(SeasonFactorOf(yangStem, q), 1.0f);
}

bool SameSet(int a, int b, int c, const int (&sorted)[3])
{
    int v[3] = {a, b, c};
    std::sort(v, v + 3);
    return std::equal(v, v + 3, sorted);
}

// Element of the branch's three-harmony row, and whether other is its partner.
bool IsHalfHarmony(int branch, int other, int& element)
{
    for (const HarmonyRow& row : HarmonyTriples) {
        if (branch == row.middle) {
            element = row.element;
            return other == row.start || other == row.end;
        }
        if (branch == row.start || branch == row.end) {
            element = row.element;
            return other == row.middle;
        }
    }
    return false;
}

}  // namespace

void CBaZicp::ComputeStrengths()
{
    const int q = MonthQi[Pillars[1] % 12];
    const int dayStem = Pillars[2] % 10;
    int branches[4];
    for (int p = 0; p < 4; ++p) branches[p] = Pillars[p] % 12;

    double base = StemWeight * static_cast<double>(SeasonFactorOf(dayStem, q));
    for (int b : branches) base += RootWeight * StageRoot[GrowthStage(dayStem, b)];
    BaseScore = static_cast<std::int16_t>(base);

    for (int p = 0; p < 4; ++p) {
        const int s = Pillars[p] % 10;
        const int c = StemCodes[s];
        ++CountsVisible[c];
        ++CountsWithHidden[c];
        StemStrength[c] = static_cast<std::int16_t>(StemStrength[c] + Scaled(StemWeight, SeasonFactorOf(s, q)));

        const int b = branches[p];
        ++CountsVisible[BranchCodes[b]];
        const char* hidden = HiddenStems[b];
        const char* weights = HiddenStemWeights[b];
        for (int k = 0; hidden[k] != '\0'; ++k) {
            const int h = hidden[k] - '0';
            const int w = (weights[2 * k] - '0') * 10 + (weights[2 * k + 1] - '0');
            const int hc = StemCodes[h];
            ++CountsWithHidden[hc];
            StemStrength[hc] = static_cast<std::int16_t>(StemStrength[hc] + Scaled(w, SeasonFactorOf(h, q)));
        }
    }

    auto addBonus = [&](int element, int bonusBase) {
        const int v = Scaled(bonusBase, CappedFactor(element, q));
        StemStrength[2 * element] = static_cast<std::int16_t>(StemStrength[2 * element] + v / 2);
        StemStrength[2 * element + 1] = static_cast<std::int16_t>(StemStrength[2 * element + 1] + v / 2);
    };

    // At most one whole group: three of the pillar branches, or all four storehouses.
    constexpr int Triples[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& t : Triples) {
        for (const BranchGroup& g : ThreeBranchGroups) {
            if (SameSet(branches[t[0]], branches[t[1]], branches[t[2]], g.branches)) {
                addBonus(g.element, g.base);
                return;
            }
        }
    }
    int sorted[4] = {branches[0], branches[1], branches[2], branches[3]};
    std::sort(sorted, sorted + 4);
    if (std::equal(sorted, sorted + 4, FourStorehouses)) {
        addBonus(FourStorehousesElement, FourStorehousesBase);
        return;
    }

    // Half harmonies; one element earns again only after another's bonus.
    constexpr int Pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    int previous = -1;
    for (const auto& pair : Pairs) {
        int element = -1;
        if (IsHalfHarmony(branches[pair[0]], branches[pair[1]], element) && element != previous) {
            addBonus(element, HalfHarmonyBase);
            previous = element;
        }
    }
}

void CBaZicp::ComputeState(std::uint8_t forcedState)
{
    for (int i = 0; i < TenGodCount; ++i)
        TenGodStrength[i] = StemStrength[StemCodes[StemOfTenGod(Pillars[2], i)]];
    for (int e = 0; e < ElementCount; ++e) {
        ElementStrength[e] = static_cast<std::int16_t>(StemStrength[2 * e] + StemStrength[2 * e + 1]);
        GroupStrength[e] = static_cast<std::int16_t>(TenGodStrength[2 * e] + TenGodStrength[2 * e + 1]);
    }
    const int score = BaseScore + GroupStrength[GroupCompanions] + GroupStrength[GroupSeal] -
                      GroupStrength[GroupOutput] - GroupStrength[GroupWealth] - GroupStrength[GroupOfficer];
    Score = static_cast<std::int16_t>(score);

    if (!AutoState) {
        State = forcedState < StrengthStateCount ? forcedState : std::uint8_t{StateBalanced};
    } else {
        const int t = TenGodOf(Pillars[2], MonthQi[Pillars[1] % 12]);
        if (score >= 0 && score <= 71)
            State = StateBalanced;
        else if (score >= 72 && score <= 143)
            State = StateStrong;
        else if (score >= -72 && score <= -1)
            State = StateWeak;
        else if (score < -72)
            State = score < -235 && t >= 4 && t <= 7 ? StateFollowWeak : StateVeryWeak;
        else
            State = score > 305 && (t <= 1 || t >= 8) ? StateFollowStrong : StateVeryStrong;
    }
    ChooseFavourable();
}

void CBaZicp::ChooseFavourable()
{
    const int d = StemCodes[Pillars[2] % 10] / 2;
    const int* row = FavourableRelations[FavoursSupport(State) ? 0 : 1];
    for (int j = 0; j < 6; ++j) {
        FavourableGroups[j] = static_cast<std::int8_t>(row[j]);
        FavourableElements[j] = static_cast<std::int8_t>(row[j] < 0 ? -1 : (row[j] + d) % 5);
    }
}

// ---------------------------------------------------------------------------
// Chart report.

void CBaZicp::WriteChartReport(std::uint8_t forcedState)
{
    ComputeState(forcedState);

    Report.reserve(ReportCapacity);
    if (Input.LotteryType == LotterySports)
        Report = Text::SportsTitle;
    else if (Input.LotteryType == LotteryWelfare)
        Report = Text::WelfareTitle;
    else {
        Report.clear();
        AppendFormat(Report, Text::NumericTitle, Input.Total, Input.Pick);
    }

    AppendFormat(Report, Text::SolarLine, WorkTime.year, WorkTime.month, WorkTime.day, WorkTime.hour,
                 WorkTime.minute);
    Report += Input.UseTrueSolarTime ? Text::TrueSolarTime : Text::BeijingTime;
    const unsigned isoWeekday = weekday{floor<days>(DrawDateTime)}.iso_encoding();  // 1 Monday … 7 Sunday
    AppendFormat(Report, Text::Weekday, WeekdayNames[isoWeekday - 1]);

    AppendFormat(Report, Text::LunarYear, StemNames[Pillars[0] % 10], BranchNames[Pillars[0] % 12]);
    std::string monthPart;
    if (LunarTime.month == 1)
        monthPart = Text::FirstLunarMonth;
    else
        AppendFormat(monthPart, Text::LunarMonth, CVoDate::ChineseNumeral(LunarTime.month));
    if (LeapMonth) {
        Report += Text::LeapPrefix;
        Report.append(monthPart, 1, std::string::npos);
    } else {
        Report += monthPart;
    }
    if (LunarTime.day <= 10) Report += Text::EarlyDayPrefix;
    AppendFormat(Report, Text::LunarDay, CVoDate::ChineseNumeral(LunarTime.day));
    int h = LunarTime.hour;
    if (h % 2 == 1) h = (h + 1) % 24;
    AppendFormat(Report, Text::LunarHour, BranchNames[(h / 2 + 1) % 12]);

    Report += Text::Separator;
    Report += Text::FourPillarsHeading;
    Report += Text::PillarsLead;
    const char* const pillarFormats[4] = {Text::YearPillar, Text::MonthPillar, Text::DayPillar, Text::HourPillar};
    for (int p = 0; p < 4; ++p)
        AppendFormat(Report, pillarFormats[p], StemNames[Pillars[p] % 10], BranchNames[Pillars[p] % 12]);
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    AppendFormat(Report, Text::VoidPairFormat, BranchNames[voidPair.first], BranchNames[voidPair.second]);

    const int m = BranchCodes[Pillars[1] % 12] / 2;
    auto countLine = [&](const char* label, const std::uint8_t* counts) {
        Report += label;
        for (int e = 0; e < ElementCount; ++e)
            AppendFormat(Report, Text::CountItem, counts[2 * e] + counts[2 * e + 1],
                         SeasonNames[SeasonOfRelation[Mod(e - m, 5)]], ElementNames[e]);
        Report += "\r\n";
    };
    countLine(Text::CountsWithHiddenLabel, CountsWithHidden);
    countLine(Text::CountsVisibleLabel, CountsVisible);

    int total = 0;
    for (int e = 0; e < ElementCount; ++e) total += ElementStrength[e];
    Report += Text::StrengthLabel;
    int percentSum = 0;
    for (int e = 0; e < ElementCount; ++e) {
        // The last element takes the remainder, so the line adds up to 100.
        const int percent = e < ElementCount - 1 ? ElementStrength[e] * 100 / total : 100 - percentSum;
        percentSum += percent;
        AppendFormat(Report, Text::StrengthItem, ElementNames[e], ElementStrength[e], percent);
    }
    Report += "\r\n";

    const int support = GroupStrength[GroupCompanions] + GroupStrength[GroupSeal];
    const int drain = GroupStrength[GroupOutput] + GroupStrength[GroupWealth] + GroupStrength[GroupOfficer];
    const int supportPercent = support * 100 / (support + drain);
    AppendFormat(Report, Text::SupportDrain, support, supportPercent, drain, 100 - supportPercent);

    AppendFormat(Report, Text::ScoreFormat, Score);
    AppendFormat(Report, Text::StateFormat, StateNames[State]);
    const auto& fe = FavourableElements;
    const auto& fg = FavourableGroups;
    if (FavoursSupport(State)) {
        AppendFormat(Report, Text::FavourableTwo, ElementNames[fe[0]], ElementNames[fe[1]], TenGodGroupNames[fg[0]],
                     TenGodGroupNames[fg[1]]);
        AppendFormat(Report, Text::UnfavourableThree, ElementNames[fe[3]], ElementNames[fe[4]], ElementNames[fe[5]],
                     TenGodGroupNames[fg[3]], TenGodGroupNames[fg[4]], TenGodGroupNames[fg[5]]);
    } else {
        AppendFormat(Report, Text::FavourableThree, ElementNames[fe[0]], ElementNames[fe[1]], ElementNames[fe[2]],
                     TenGodGroupNames[fg[0]], TenGodGroupNames[fg[1]], TenGodGroupNames[fg[2]]);
        AppendFormat(Report, Text::UnfavourableTwo, ElementNames[fe[3]], ElementNames[fe[4]], TenGodGroupNames[fg[3]],
                     TenGodGroupNames[fg[4]]);
    }
}

// ---------------------------------------------------------------------------
// Number rules.

int CBaZicp::TailParity(int element) const
{
    const int d = StemCodes[Pillars[2] % 10] / 2;
    const int r = Mod(Mod(element, ElementCount) - d, ElementCount);
    const bool supporting = r == GroupCompanions || r == GroupSeal;
    return supporting == FavoursSupport(State) ? 0 : 1;
}

int CBaZicp::BestFavourable() const
{
    const int d = StemCodes[Pillars[2] % 10] / 2;
    return (d + BestRelationByState[State]) % 5;
}

// Each rule writes its section straight onto the end of Report, and only when
// WriteReport is set; the numbers are built either way.
void CBaZicp::PickByFiveElements()
{
    const bool write = Input.WriteReport;
    const int total = Input.Total;
    const int d = StemCodes[Pillars[2] % 10] / 2;
    const int m = BranchCodes[Pillars[1] % 12] / 2;
    const int g = (d + 4) % 5, k = (d + 3) % 5, s = (d + 1) % 5, c = (d + 2) % 5;
    const auto& es = ElementStrength;
    const bool support = FavoursSupport(State);
    auto tail = [&](int e) { return TailDigits[2 * e + TailParity(e)]; };
    std::string& text = Report;

    if (write) {
        text += IsNumericGame() ? Text::FiveElementsLabel : Text::SectionStart;
        AppendFormat(text, Text::StatePrefix, StateNames[State]);
        text += Text::SupportingPrefix;
        AppendFormat(text, support ? Text::SupportOddTails : Text::SupportEvenTails, ElementNames[g],
                     ElementNames[d], tail(g), tail(d));
        text += Text::DrainingPrefix;
        AppendFormat(text, support ? Text::DrainEvenTails : Text::DrainOddTails, ElementNames[k], ElementNames[s],
                     ElementNames[c], tail(k), tail(s), tail(c));
    }

    // Among equally strong elements the one named later wins.
    const int strongestSupport = es[g] > es[d] ? g : d;
    const int x = es[k] > es[s] ? k : s;
    const int strongestDrain = es[x] > es[c] ? x : c;
    const int best = support ? strongestSupport : strongestDrain;
    const int worst = support ? strongestDrain : strongestSupport;

    std::string worstLine;
    if (write) {
        worstLine.reserve(LineCapacity);
        AppendFormat(text, Text::BestFavourableLine, ElementNames[best]);
        AppendFormat(worstLine, Text::WorstUnfavourableLine, ElementNames[worst]);
    }

    int count = 0;
    for (int e = 0; e < ElementCount; ++e) {
        const int first = tail(e) == 0 ? TailStep : tail(e);
        const MonthWindow window = MonthWindowOf(e, m, total);
        for (int n = first; n <= total; n += TailStep) {
            if (window.Contains(n) || e == best || e == worst) Numbers.Values[count++] = n;
            if (write && e == best) AppendNumber(text, n, Text::Comma);
            if (write && e == worst) AppendNumber(worstLine, n, Text::Comma);
        }
    }
    if (write) {
        text += "\r\n";
        text += worstLine;
        text += "\r\n";
    }

    // Clash and harmony partners of the month and the day pillar.
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    for (int p = 1; p <= 2; ++p) {
        const int pillar = Pillars[p];
        const int b = pillar % 12;
        const char* lead;
        const char* clashName;
        const char* harmonyName;
        int clashElement, harmonyElement;
        if (p == 1 && voidPair.Contains(static_cast<Branch>(b))) {
            const int st = pillar % 10;
            const int clash = st % 2 == 1 ? Mod(st - 4, 10) : (st + 4) % 10;
            const int harmony = (st + 5) % 10;
            lead = Text::MonthStemLine;
            clashName = StemNames[clash];
            harmonyName = StemNames[harmony];
            clashElement = StemCodes[clash] / 2;
            harmonyElement = StemCodes[harmony] / 2;
        } else {
            const int clash = (b + 6) % 12;
            const int harmony = SixHarmonyPartner[b];
            lead = p == 1 ? Text::MonthBranchLine : Text::DayBranchLine;
            clashName = BranchNames[clash];
            harmonyName = BranchNames[harmony];
            clashElement = BranchCodes[clash] / 2;
            harmonyElement = BranchCodes[harmony] / 2;
        }
        if (write) {
            text += lead;
            AppendFormat(text, Text::ClashPart, clashName, ElementNames[clashElement]);
            AppendFormat(text, Text::ClashTail, tail(clashElement));
            AppendFormat(text, Text::HarmonyPart, harmonyName, ElementNames[harmonyElement]);
            AppendFormat(text, Text::HarmonyTail, tail(harmonyElement));
        }
        for (int e : {clashElement, harmonyElement}) {
            const int first = tail(e) == 0 ? TailStep : tail(e);
            const MonthWindow window = MonthWindowOf(e, m, total);
            for (int n = first; n <= total; n += TailStep)
                if (window.Contains(n)) Numbers.Values[count++] = n;
        }
    }

    // Keep the first of equal numbers, then sort.
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (std::find(Numbers.Values, Numbers.Values + kept, Numbers.Values[i]) == Numbers.Values + kept)
            Numbers.Values[kept++] = Numbers.Values[i];
    CloseSorted(Numbers, kept);

    if (write && IsNumericGame()) {
        text += Text::FilteredLine;
        for (int i = 0; i < kept; ++i)
            AppendNumber(text, Numbers.Values[i], i + 1 < kept ? Text::Comma : Text::FullStop);
    }
}

void CBaZicp::NayinNumbers(int element, std::int32_t numbers[12], std::int32_t& count) const
{
    const int yearPillar = Pillars[0];
    count = 0;
    if (element < 0 || element >= ElementCount) return;
    for (int offset : NayinOffsets) {
        const int first = (NayinStart[element] + offset) % 60;
        for (int c : {first, (first + 1) % 60}) {
            int n = yearPillar - c + 1;  // the year pillar itself counts 1
            if (n <= 0) n += 60;
            if (n <= Input.Total) numbers[count++] = n;
        }
    }
}

// The label and the state line that open the nayin and trigram sections.
void CBaZicp::OpenNumberSection(const char* label, const char* supportText, const char* drainText)
{
    Report += label;
    AppendFormat(Report, Text::StatePrefix, StateNames[State]);
    Report += FavoursSupport(State) ? supportText : drainText;
}

// The summary, best-tail and banker lines that close the nayin and trigram sections.
void CBaZicp::CloseNumberSection(const char* bankerHeading)
{
    std::string& text = Report;
    const int count = Numbers.Count;
    if (IsNumericGame()) {
        text += Text::CombinedLine;
        for (int i = 0; i < count; ++i)
            AppendNumber(text, Numbers.Values[i], i + 1 < count ? Text::Comma : Text::FullStop);
    }
    const int best = BestFavourable();
    const int oddTail = TailDigits[2 * best];
    const int evenTail = TailDigits[2 * best + 1];
    AppendFormat(text, Text::BestTailsLine, ElementNames[best], oddTail, evenTail);
    text += bankerHeading;
    for (int i = 0; i < count; ++i) {
        const int n = Numbers.Values[i];
        if (n % 10 == oddTail || n % 10 == evenTail) AppendNumber(text, n, Text::Comma);
    }
    if (EndsWith(text, Text::Comma)) text.replace(text.size() - 2, 2, Text::FullStop);
}

int CBaZicp::FavourableCount() const { return FavoursSupport(State) ? 2 : 3; }

void CBaZicp::PickByNayin()
{
    const bool write = Input.WriteReport;
    std::string& text = Report;
    if (write) OpenNumberSection(Text::NayinLabel, Text::NayinSupport, Text::NayinDrain);

    int count = 0;
    for (int j = 0; j < FavourableCount(); ++j) {
        const int e = FavourableElements[j];
        std::int32_t found[12];
        std::int32_t n = 0;
        NayinNumbers(e, found, n);
        if (write) AppendFormat(text, Text::NayinLine, ElementNames[e]);
        for (int i = 0; i < n; ++i) {
            Numbers.Values[count++] = found[i];
            if (write) AppendNumber(text, found[i], i + 1 < n ? Text::Comma : Text::FullStop);
        }
    }
    CloseSorted(Numbers, count);
    if (write) CloseNumberSection(Text::NayinBanker);
}

void CBaZicp::PickByTrigrams()
{
    const bool write = Input.WriteReport;
    std::string& text = Report;
    if (write) OpenNumberSection(Text::TrigramLabel, Text::TrigramSupport, Text::TrigramDrain);

    int count = 0;
    for (int j = 0; j < FavourableCount(); ++j) {
        const Palaces& palaces = ElementPalaces[FavourableElements[j]];
        for (int i = 0; i < palaces.count; ++i) {
            const int p = palaces.palace[i];
            if (write) AppendFormat(text, Text::PalaceLine, TrigramNames[p]);
            int n = PalaceStartNumber[p];
            do {  // the first number is always taken
                Numbers.Values[count++] = n;
                if (write) AppendNumber(text, n, Text::Comma);
                n += PalaceStep;
            } while (n <= Input.Total);
        }
    }
    CloseSorted(Numbers, count);
    if (write) CloseNumberSection(Text::TrigramBanker);
}
