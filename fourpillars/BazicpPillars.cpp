// The four-pillars engine from the draw time to the weighed chart: the date
// preparation, the pillars, the relations of stems, the strengths, the day
// master's state and the favourable elements.
#include <algorithm>

#include "enginebase/DrawTime.h"
#include "enginebase/Lottery.h"
#include "fourpillars/Bazicp.h"
#include "fourpillars/BazicpTables.h"

using namespace bazicp;

namespace {

using namespace std::chrono;

// Refusals (GBK).
namespace Text {
constexpr const char* TotalRange = "总数在15-99之间";
constexpr const char* LongitudeRange = "经度在-180到180之间";
}  // namespace Text

// Factor product truncated toward zero, formed exactly from the float factor.
int Scaled(int weight, float factor) { return static_cast<int>(weight * static_cast<double>(factor)); }

sys_days DateOf(const CalendarTime& t)
{
    return sys_days {year {t.year} / month {static_cast<unsigned>(t.month)} / day {static_cast<unsigned>(t.day)}};
}

sys_time<minutes> MomentOf(const CalendarTime& t) { return DateOf(t) + hours {t.hour} + minutes {t.minute}; }

bool InRange(int v, int lo, int hi) { return lo <= v && v <= hi; }

}  // namespace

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
// Date and pillars.

bool CBaZicp::PrepareDate()
{
    ErrorText.clear();
    const CalendarTime& t = Input.DrawTime;
    if (!IsDrawYear(t.year)) {
        ErrorText = DrawYearRefusal;
        return false;
    }
    // The main window offers only these ranges; anything else is no date at all.
    if (!CVoDate::IsDateAndClockTime(t)) {
        ErrorText = NoSuchDateRefusal;
        return false;
    }
    if (IsNumericGame() && !InRange(Input.Total, NumericLeastTotal, NumericMostTotal)) {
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
    const year_month_day drawDate {floor<days>(DrawDateTime)};
    const auto drawYear = static_cast<std::int16_t>(static_cast<int>(drawDate.year()));
    const auto drawMonth = static_cast<std::int16_t>(static_cast<unsigned>(drawDate.month()));

    // The year changes at 立春, the month at its sectional term, to the minute.
    CalendarTime term {};
    CVoDate::GetSolarTerm(drawYear, 2, true, term);
    int y = drawYear;
    if (DrawDateTime < MomentOf(term)) --y;

    CVoDate::GetSolarTerm(drawYear, drawMonth, true, term);
    int m = drawMonth;  // 2 寅 month (from 立春) … 13 丑 month (from 小寒)
    if (DrawDateTime < MomentOf(term)) --m;
    if (m <= 1) m += 12;

    Pillars[0] = YearPillar(y);
    Pillars[1] = CVoDate::GanZhiIndex(static_cast<std::int16_t>((m + 2 * (Pillars[0] % 10) - 1) % 10),
                                      static_cast<std::int16_t>((m + 1) % 12));

    // 1583-01-01 is 壬辰 (29).
    const auto dayCount = static_cast<int>((DateOf(WorkTime) - sys_days {year {1583} / January / 1}).count());
    Pillars[2] = static_cast<std::int16_t>(Mod(dayCount + 29, 60));
    if (WorkTime.hour == 23 && !Input.SplitZiHour) Pillars[2] = static_cast<std::int16_t>((Pillars[2] + 1) % 60);

    int dayStem = Pillars[2] % 10;
    if (dayStem == 0) dayStem = 5;  // 癸 days count their hours from 戊
    const int i = DoubleHourOf(WorkTime.hour);
    Pillars[3] = CVoDate::GanZhiIndex(static_cast<std::int16_t>((2 * dayStem + i - 1) % 10),
                                      static_cast<std::int16_t>((i + 1) % 12));
    // Night 子 hour: the hour pillar is the next day's while the day pillar stays.
    if (Input.SplitZiHour && WorkTime.hour == 23) Pillars[3] = static_cast<std::int16_t>((Pillars[3] + 12) % 60);
}

void CBaZicp::GetPillars(std::int16_t pillars[4]) const { std::copy(Pillars, Pillars + 4, pillars); }

// ---------------------------------------------------------------------------
// Strengths, state and the favourable elements.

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
    for (int i = 0; i < TenGodCount; ++i) TenGodStrength[i] = StemStrength[StemCodes[StemOfTenGod(Pillars[2], i)]];
    for (int e = 0; e < ElementCount; ++e) {
        ElementStrength[e] = static_cast<std::int16_t>(StemStrength[2 * e] + StemStrength[2 * e + 1]);
        GroupStrength[e] = static_cast<std::int16_t>(TenGodStrength[2 * e] + TenGodStrength[2 * e + 1]);
    }
    const int score = BaseScore + GroupStrength[GroupCompanions] + GroupStrength[GroupSeal] -
                      GroupStrength[GroupOutput] - GroupStrength[GroupWealth] - GroupStrength[GroupOfficer];
    Score = static_cast<std::int16_t>(score);

    if (!AutoState) {
        State = forcedState < StrengthStateCount ? forcedState : std::uint8_t {StateBalanced};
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
