// Casting rules of the three-coin window (manual cast, coin toss, draw time).
#include "sixlines/CastRules.h"

#include <cstddef>

#include "enginebase/DrawTime.h"

namespace {

constexpr int RadioItemCount = 4;  // one back, two backs, three backs, no back
constexpr int CoinCount = 3;
constexpr int LateZiHour = 23;  // from 23:00 the lunar date is the next day's

// 1..m in place of 0..m-1, with 0 taken as m.
int OneBased(int a, int m)
{
    const int r = Mod(a, m);
    return r == 0 ? m : r;
}

// Whether a is earlier than b, to the minute.
bool Earlier(const CalendarTime& a, const CalendarTime& b)
{
    const int ka[5] = {a.year, a.month, a.day, a.hour, a.minute};
    const int kb[5] = {b.year, b.month, b.day, b.hour, b.minute};
    for (int i = 0; i < 5; ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i];
    return false;
}

}  // namespace

CastResult CastFromRadioIndexes(const std::array<int, 6>& radioIndexes)
{
    CastResult result;
    for (std::size_t i = 0; i < 6; ++i) {
        const int index = radioIndexes[i];
        const int value = index >= 0 && index < RadioItemCount ? index + 1 : 1;  // 1..4
        result.MainLines[i] = static_cast<char>('0' + value);
        result.ChangedLines[i] = value == 3 ? '2' : value == 4 ? '1' : result.MainLines[i];
    }
    result.MainLines[6] = '\0';
    result.ChangedLines[6] = '\0';
    result.CastDone = true;
    return result;
}

int TossRadioIndex(int side0, int side1, int side2)
{
    int backs = (side0 != 0) + (side1 != 0) + (side2 != 0);  // 0..3
    if (backs == 0) backs = CoinCount + 1;                   // three faces: old yin
    return backs - 1;
}

TimeCast CastFromDrawTime(const CalendarTime& drawTime)
{
    TimeCast cast;
    if (!IsDrawYear(drawTime.year)) {
        cast.Refusal = CastRefusal::YearOutOfRange;
        return cast;
    }
    if (!CVoDate::IsDateAndClockTime(drawTime)) {
        cast.Refusal = CastRefusal::DateDoesNotExist;
        return cast;
    }

    // Lunar date; a 23:xx draw belongs to the next day.
    CalendarTime lunarDay = drawTime;
    if (lunarDay.hour == LateZiHour) CVoDate::NextDay(lunarDay);
    if (!IsDrawYear(lunarDay.year)) {
        cast.Refusal = CastRefusal::YearOutOfRange;
        return cast;
    }
    CalendarTime lunar {};
    CVoDate::SolarToLunar(lunarDay, lunar);
    cast.LunarMonth = lunar.month;
    cast.LunarDay = lunar.day;

    // Year number by the minute of the beginning of spring of the draw's own year.
    int year = drawTime.year;
    CalendarTime springBegins {};
    CVoDate::GetSolarTerm(drawTime.year, 2, true, springBegins);
    springBegins.year = drawTime.year;
    springBegins.month = 2;
    if (Earlier(drawTime, springBegins)) --year;
    cast.YearNumber = OneBased(BranchOf(YearPillar(year)), 12);  // Zi = 1 .. Hai = 12 (as 0)

    int sum = cast.YearNumber + cast.LunarMonth + cast.LunarDay;
    cast.UpperTrigram = OneBased(sum, 8) - 1;

    cast.HourNumber = DoubleHourOf(lunarDay.hour) + 1;  // 1..12
    sum += cast.HourNumber;
    cast.LowerTrigram = OneBased(sum, 8) - 1;
    cast.MovingLine = OneBased(sum, 6);  // from the bottom

    CastResult& result = cast.Result;
    const TrigramCode upper = TrigramLines(cast.UpperTrigram);
    const TrigramCode lower = TrigramLines(cast.LowerTrigram);
    for (std::size_t i = 0; i < 3; ++i) {
        result.MainLines[i] = upper[i];
        result.MainLines[i + 3] = lower[i];
    }
    result.MainLines[6] = '\0';
    result.ChangedLines = result.MainLines;
    const auto moving = static_cast<std::size_t>(6 - cast.MovingLine);  // LineCode character of the moving line
    result.ChangedLines[moving] = result.MainLines[moving] == '1' ? '2' : '1';
    result.MainLines[moving] = static_cast<char>(result.MainLines[moving] + 2);
    result.CastDone = true;
    return cast;
}

const char* CastRefusalText(CastRefusal refusal)
{
    switch (refusal) {
    case CastRefusal::YearOutOfRange:
        return DrawYearRefusal;
    case CastRefusal::DateDoesNotExist:
        return NoSuchDateRefusal;
    case CastRefusal::None:
        break;
    }
    return "";
}
