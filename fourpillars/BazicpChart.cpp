// The chart report of the four-pillars engine: the title, the solar and lunar
// draw time, the pillars, the counts and strengths of the elements, and the day
// master's state with its favourable and unfavourable elements.
#include "enginebase/ReportText.h"
#include "fourpillars/Bazicp.h"
#include "fourpillars/BazicpTables.h"

using namespace bazicp;
using namespace report;

namespace {

using namespace std::chrono;

// Texts of the chart report (GBK).
namespace Text {
constexpr const char* SportsTitle = "　　　　　　　　★中国体育彩票★\r\n";
constexpr const char* WelfareTitle = "　　　　　　　　★中国福利彩票★\r\n";
constexpr const char* NumericTitle = "　　　　　　　　★%d选%d型数字彩票★\r\n";
constexpr const char* SolarLine = "开奖公历:%d年%d月%d日%d时%d分";
constexpr const char* TrueSolarTime = "(真太阳时)，";
constexpr const char* BeijingTime = "(北京时间)，";
constexpr const char* Weekday = "星期%s。\r\n";
constexpr const char* LunarYear = "开奖农历:%s%s年";
// The leading space of this text and of LunarMonth is a single byte, which a leap month cuts off
// again.
constexpr const char* FirstLunarMonth = " 正月 ";
constexpr const char* LunarMonth = " %s月 ";
constexpr const char* LeapPrefix = " 闰";
constexpr const char* EarlyDayPrefix = "初";
constexpr const char* LunarDay = "%s日";
constexpr const char* LunarHour = " %s时。\r\n";
constexpr const char* Separator = "-----------------------------------------------------\r\n";
constexpr const char* FourPillarsHeading = "四柱预测法:";
constexpr const char* PillarsLead = "\r\n\r\n四柱  ";
// Widths count bytes, and a GBK character takes two: for a stem name of one character %4s puts two
// spaces in front and %5s three.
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
}  // namespace Text

// Room reserved for the report, in bytes.
constexpr std::size_t ReportCapacity = 8192;

}  // namespace

void CBaZicp::WriteChartReport(std::uint8_t forcedState)
{
    // Runs before any text is written, because the closing lines of the report choose their
    // wording by State and the favourable elements.
    ComputeState(forcedState);

    Report.reserve(ReportCapacity);
    if (Input.LotteryType == LotterySports)
        Report = Text::SportsTitle;
    else if (Input.LotteryType == LotteryWelfare)
        Report = Text::WelfareTitle;
    else {
        // AppendFormat only appends, so the previous report has to be emptied here; the two
        // lottery titles replace it by assignment.
        Report.clear();
        AppendFormat(Report, Text::NumericTitle, Input.Total, Input.Pick);
    }

    AppendFormat(Report, Text::SolarLine, WorkTime.year, WorkTime.month, WorkTime.day, WorkTime.hour, WorkTime.minute);
    Report += Input.UseTrueSolarTime ? Text::TrueSolarTime : Text::BeijingTime;
    // floor cuts the time of day off DrawDateTime, since a weekday is built from whole days. The
    // names are indexed from 0, hence the - 1 below: Wednesday, ISO 3, reads entry 2.
    const unsigned isoWeekday = weekday {floor<days>(DrawDateTime)}.iso_encoding();  // 1 Monday … 7 Sunday
    AppendFormat(Report, Text::Weekday, WeekdayNames[isoWeekday - 1]);

    // A pillar is a number 0-59 of the sixty cycle; its remainder by 10 is the stem and by 12 the
    // branch, so pillar 27 is stem 7 with branch 3. The lunar year is named from the year pillar.
    AppendFormat(Report, Text::LunarYear, StemNames[Pillars[0] % 10], BranchNames[Pillars[0] % 12]);
    std::string monthPart;
    if (LunarTime.month == 1)
        monthPart = Text::FirstLunarMonth;
    else
        AppendFormat(monthPart, Text::LunarMonth, CVoDate::ChineseNumeral(LunarTime.month));
    if (LeapMonth) {
        Report += Text::LeapPrefix;
        // Skips the space that opens monthPart, as LeapPrefix brings its own; otherwise a gap
        // would part 闰 from the month.
        Report.append(monthPart, 1, std::string::npos);
    } else {
        Report += monthPart;
    }
    // Days 1 to 10 are written with 初 before the numeral, later days with the numeral alone.
    if (LunarTime.day <= 10) Report += Text::EarlyDayPrefix;
    AppendFormat(Report, Text::LunarDay, CVoDate::ChineseNumeral(LunarTime.day));
    AppendFormat(Report, Text::LunarHour, BranchNames[DoubleHourBranch(LunarTime.hour)]);

    Report += Text::Separator;
    Report += Text::FourPillarsHeading;
    Report += Text::PillarsLead;
    // In the order of Pillars: year, month, day, hour.
    const char* const pillarFormats[4] = {Text::YearPillar, Text::MonthPillar, Text::DayPillar, Text::HourPillar};
    for (int p = 0; p < 4; ++p)
        AppendFormat(Report, pillarFormats[p], StemNames[Pillars[p] % 10], BranchNames[Pillars[p] % 12]);
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    AppendFormat(Report, Text::VoidPairFormat, BranchNames[voidPair.first], BranchNames[voidPair.second]);

    // Branch codes come in pairs, 2e and 2e + 1 for element e, so halving the code gives the
    // element of the month branch.
    const int m = BranchCodes[Pillars[1] % 12] / 2;
    // Each count adds the two codes of an element. The season name depends on the distance from
    // the month's element, wrapped to 0-4: element 0 in a month of element 3 gives Mod(-3, 5) = 2.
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
        // The first four shares are rounded down and the last absorbs what they lose. Strengths
        // 10, 10, 10, 10, 20 print 16, 16, 16, 16 and 36, although the last share is really 33.
        percentSum += percent;
        AppendFormat(Report, Text::StrengthItem, ElementNames[e], ElementStrength[e], percent);
    }
    Report += "\r\n";

    // Companions and seal support the day master; the other three groups drain it.
    const int support = GroupStrength[GroupCompanions] + GroupStrength[GroupSeal];
    const int drain = GroupStrength[GroupOutput] + GroupStrength[GroupWealth] + GroupStrength[GroupOfficer];
    // Only this share is divided out, and the drain is shown as its complement, so the pair adds
    // up to 100: support 50 and drain 100 give 33 and 67.
    const int supportPercent = support * 100 / (support + drain);
    AppendFormat(Report, Text::SupportDrain, support, supportPercent, drain, 100 - supportPercent);

    AppendFormat(Report, Text::ScoreFormat, Score);
    AppendFormat(Report, Text::StateFormat, StateNames[State]);
    // Both arrays hold the favourable entries from index 0 and the unfavourable ones from index 3.
    // A state that favours support has two and three of them, so index 2 is passed over; any other
    // state has three and two, and index 5 is passed over.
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
