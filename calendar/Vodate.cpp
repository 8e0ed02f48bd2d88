// The calendar engine: day counting across the 1582 reform, Julian days, true
// solar time, solar terms and the Chinese lunar date.
#include "calendar/Vodate.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "calendar/NewMoonCorrections.h"
#include "calendar/SolarTermTable.h"

namespace {

// Floor of a / b for b > 0 (C++ division truncates toward zero).
template <typename Int> constexpr Int FloorDiv(Int a, Int b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }
// Ceiling of a / b for a >= 0, b > 0.
constexpr long long CeilDiv(long long a, long long b) { return (a + b - 1) / b; }

constexpr bool IsGregorianLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }
constexpr bool IsJulianLeapYear(int y) { return y % 4 == 0; }

// The calendar reform: 1582-10-04 (Julian) is followed by 1582-10-15 (Gregorian).
constexpr int ReformYear = 1582;
constexpr int ReformMonth = 10;
constexpr int FirstGregorianDay = 15;                   // of October 1582
constexpr int MissingDays = 10;                         // 1582-10-05 .. 1582-10-14
constexpr long long FirstGregorianDayNumber = 2299161;  // of the day from midnight: 1582-10-15

constexpr bool BeforeReform(int y, int m, int d)
{
    return y < ReformYear || (y == ReformYear && (m < ReformMonth || (m == ReformMonth && d < FirstGregorianDay)));
}

constexpr int MinutesPerDay = 1440;

// Month 13 and day 0 count on from the year's or the month's end.
constexpr bool IsDayOfYearArgument(int month, int day) { return month >= 1 && month <= 13 && day >= 0 && day <= 31; }

// The Julian days that JulianDayToDate turns into dates: from -4800-03-01 00:00,
// where its day count starts, to the end of 32767, the last year a CalendarTime holds.
constexpr double FirstConvertibleJulianDay = -32082.5;
constexpr double EndOfConvertibleJulianDays = 13689325.5;  // 32768-01-01 00:00
constexpr int LastConvertibleYear = 32767;

// Years the callers may pass; outside them IsValidDate refuses.
constexpr int EarliestYear = -849;
constexpr int LatestYear = 2100;

// --- Lunar series --------------------------------------------------------

// Degrees per radian and a full turn, both from pi rounded to single precision.
constexpr double DegreesPerRadian = 57.2957779;
constexpr double FullTurn = 6.2831855;
constexpr double DaysPerLunation = 29.53058868;
constexpr double LunationsPerYear = 12.3685;
constexpr double MeanSynodicMonth = 29.530588;  // for counting lunations
constexpr int SeriesEpochDay = 693595;          // day number of the series' zero
constexpr int FirstLunationOffset = -1;         // new moons of lunations k-1 .. k+13
constexpr int NewMoonsPerYear = 15;
constexpr int LunationEpochDay = -310444;  // DayNumber(-849, 1, 21)

double Frac(double x) { return x - std::floor(x); }

// The day numbers (China time) of the new moons of lunations k-1 .. k+13 of the
// series for year y, each moved to its true civil date when the series puts it
// on the wrong side of a midnight.
void SeriesNewMoonDays(int y, std::int32_t (&days)[NewMoonsPerYear])
{
    const double k = std::floor((y - 1900) * LunationsPerYear);  // lunation at the year's start
    const double T = (y - 1899.5) / 100;                         // centuries from 1899.5
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double M = FullTurn * Frac(0.08084821 * k) + (359.2242 - 0.0000333 * T2 - 0.00000347 * T3) / DegreesPerRadian;
    const double Mm =
        FullTurn * Frac(0.07171366 * k) + (306.0253 + 0.0107306 * T2 + 0.00001236 * T3) / DegreesPerRadian;
    const double F = FullTurn * Frac(0.085195854 * k) + (21.2964 - 0.0016528 * T2 - 0.00000239 * T3) / DegreesPerRadian;
    // 8/24 moves the moment to China time (UTC+8); 0.5 turns Julian-day reckoning
    // (from noon) into day numbers (from midnight).
    const double c = 0.75933 - 0.0002172 * T2 - 0.000000155 * T3 - 0.000837 * T + 8.0 / 24 + 0.5;
    const double s = 0.1734 - 0.000393 * T;

    for (int i = 0; i < NewMoonsPerYear; ++i) {
        const int B = FirstLunationOffset + i;
        const double a = M + 0.507984293 * B;
        const double b = Mm + 6.73377553 * B;
        const double f = F + 6.818486628 * B;
        const double N = SeriesEpochDay + DaysPerLunation * (k + B) + c + s * std::sin(a) - 0.4068 * std::sin(b) +
                         0.0021 * std::sin(2 * a) + 0.0161 * std::sin(2 * b) + 0.0104 * std::sin(2 * f) -
                         0.0074 * std::sin(a - b) - 0.0051 * std::sin(a + b);
        std::int32_t day = static_cast<std::int32_t>(std::floor(N));
        for (int j = 0; j < NewMoonCorrectionCount; ++j) {
            const NewMoonCorrection& fix = NewMoonCorrections[j];
            if (day == CVoDate::DayNumber(fix.year, fix.month, fix.day)) {
                day += fix.shiftDays;
                break;
            }
        }
        days[i] = day;
    }
}

// The series for every year the callers reach, evaluated once; it gives the same
// days as evaluating it afresh for each date.
constexpr int CachedFirstYear = CVoDate::LeapMonthsFirstYear;    // 1899
constexpr int CachedLastYear = CVoDate::LeapMonthsLastYear + 1;  // 2051
constexpr int CachedYears = CachedLastYear - CachedFirstYear + 1;

struct LunarCache {
    std::int32_t newMoonDays[CachedYears][NewMoonsPerYear];
    // Years with a leap month from -849 up to and including each table year.
    int leapYearsThrough[CVoDate::LeapMonthsLastYear - CVoDate::LeapMonthsFirstYear + 1];

    LunarCache()
    {
        for (int y = CachedFirstYear; y <= CachedLastYear; ++y) SeriesNewMoonDays(y, newMoonDays[y - CachedFirstYear]);
        int count = CVoDate::LeapYearsBeforeTable;
        for (int i = 0; i <= CVoDate::LeapMonthsLastYear - CVoDate::LeapMonthsFirstYear; ++i) {
            if (CVoDate::LeapMonths[i] != 0) ++count;
            leapYearsThrough[i] = count;
        }
    }
};

const LunarCache& Lunar()
{
    static const LunarCache cache;
    return cache;
}

// Years from -849 to y, both included, whose lunar year has a leap month.
int LeapYearsThrough(int y)
{
    if (y < CVoDate::LeapMonthsFirstYear) return CVoDate::LeapYearsBeforeTable;
    if (y > CVoDate::LeapMonthsLastYear) y = CVoDate::LeapMonthsLastYear;
    return Lunar().leapYearsThrough[y - CVoDate::LeapMonthsFirstYear];
}

// --- Chinese numerals ----------------------------------------------------

constexpr int NumeralTextSize = 10;
char NumeralText[NumeralTextSize] = "";  // one buffer for the program

void WriteNumeral(const char* prefix, int digit)
{
    std::strcpy(NumeralText, prefix);
    if (digit > 0) std::strcat(NumeralText, Numerals[digit]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Sexagenary numbering and numerals

GanZhi CVoDate::GanZhiIndex(std::int16_t stem, std::int16_t branch)
{
    if (stem < 0 || stem > 9 || branch < 0 || branch > 11 || stem % 2 != branch % 2) return -1;
    int d = stem - branch;  // 0-11 after the fold, even for a pair of equal parity
    if (d < 0) d += 12;
    return static_cast<GanZhi>(stem + (d / 2) * 10);
}

const char* CVoDate::ChineseNumeral(std::int16_t n)
{
    if (n >= 1 && n <= 9)
        WriteNumeral("", n);
    else if (n == 10)
        WriteNumeral("十", 0);
    else if (n >= 11 && n <= 19)
        WriteNumeral("十", n % 10);
    else if (n == 20)
        WriteNumeral("二十", 0);
    else if (n >= 21 && n <= 29)
        WriteNumeral("廿", n % 10);
    else if (n == 30)
        WriteNumeral("三十", 0);
    return NumeralText;
}

// ---------------------------------------------------------------------------
// Julian days

double CVoDate::DateToJulianDay(const CalendarTime& date)
{
    if (!IsDateAndClockTime(date)) return std::numeric_limits<double>::quiet_NaN();
    int Y = date.year + 4800;  // >= 3951 for the years accepted: divisions floor
    int M = date.month;        // March = 3 ... February = 14
    if (M <= 2) {
        M += 12;
        Y -= 1;
    }
    const int A = Y / 100;
    const int B = BeforeReform(date.year, date.month, date.day) ? -38 : A / 4 - A;
    // floor(365.25 Y) and floor(30.6 (M + 1)), exactly.
    const int days = static_cast<int>((1461LL * Y) / 4) + (306 * (M + 1)) / 10 + date.day + B;
    return days - 32167.5 + date.hour / 24.0 + date.minute / 1440.0;
}

void CVoDate::JulianDayToDate(double jd, CalendarTime& out)
{
    out = CalendarTime {};
    if (!(jd >= FirstConvertibleJulianDay && jd < EndOfConvertibleJulianDays)) return;  // NaN fails too

    // Whole minutes first: a time a hair before midnight is the next day's 00:00,
    // and only that day decides the calendar below.
    long long P = static_cast<long long>(std::floor(jd + 0.5));        // days, from midnight
    const double frac = (jd + 0.5) - static_cast<double>(P);           // 0 <= frac < 1
    int t = static_cast<int>(std::floor(frac * MinutesPerDay + 0.5));  // whole minutes
    if (t == MinutesPerDay) {
        t = 0;
        ++P;
    }

    // The day on which the Julian calendar shows the same date: add the century
    // leap days that the Gregorian calendar drops (1 March of 1700, 1800, 1900,
    // then every 400 years) and the ten days of the reform.
    if (P >= FirstGregorianDayNumber) {
        constexpr long long CenturyMarchFirsts[] = {2342032, 2378556, 2415080};
        constexpr long long DaysPer400Years = 146097;
        long long s = 0;
        for (long long a : CenturyMarchFirsts) s += FloorDiv(P - a, DaysPer400Years) + 1;
        P += MissingDays + s;
    }

    P += 32083;
    const long long c = CeilDiv(4 * P, 1461) - 1;                     // ceil(P / 365.25) - 1, exactly
    const int q = static_cast<int>(P - (1461 * c) / 4);               // day of a year from 1 March (1-366)
    int month = static_cast<int>(std::floor((q - 0.6) / 30.59)) + 3;  // 3 March ... 14 February
    const int r = (306 * (month - 3) + 5) / 10;                       // 30.6 (month - 3), half up
    int year = static_cast<int>(c) - 4800;
    if (month > 12) {
        month -= 12;
        year += 1;
    }
    if (year > LastConvertibleYear) return;  // the last half minute of 32767 rounds into 32768
    out.year = static_cast<std::int16_t>(year);
    out.month = static_cast<std::int16_t>(month);
    out.day = static_cast<std::int16_t>(q - r);
    out.hour = static_cast<std::int16_t>(t / 60);
    out.minute = static_cast<std::int16_t>(t % 60);
}

bool CVoDate::IsValidDate(const CalendarTime& date)
{
    const int y = date.year;
    if (y < EarliestYear || y > LatestYear) return false;
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    int length = 31;
    switch (date.month) {
    case 4:
    case 6:
    case 9:
    case 11:
        length = 30;
        break;
    case 2:
        length = (y > ReformYear ? IsGregorianLeapYear(y) : IsJulianLeapYear(y)) ? 29 : 28;
        break;
    default:
        break;
    }
    return date.day <= length;
}

void CVoDate::NextDay(CalendarTime& io) { JulianDayToDate(DateToJulianDay(io) + 1, io); }

void CVoDate::ToTrueSolarTime(float longitude, CalendarTime& io)
{
    const double J0 = DateToJulianDay(io);
    // A NaN longitude fails both comparisons.
    if (std::isnan(J0) || !(longitude >= -MaxLongitude && longitude <= MaxLongitude)) {
        io = CalendarTime {};
        return;
    }
    CalendarTime newYear = io;
    newYear.month = 1;
    newYear.day = 1;
    const double J1 = DateToJulianDay(newYear);
    const int i = static_cast<int>(std::floor(J0 - J1 + 0.2));  // 0-365; 0.2 absorbs rounding
    const int e = EquationOfTime[i];
    // Four minutes per degree west of the 120 degrees east of China time, from the
    // single-precision longitude widened to double (float arithmetic can round
    // across a whole minute), rounded toward minus infinity.
    const int L = static_cast<int>(std::floor((120.0 - longitude) * 4.0));
    JulianDayToDate(J0 + (e - L) / 1440.0, io);
}

std::int32_t CVoDate::DayNumber(std::int16_t year, std::int16_t month, std::int16_t day)
{
    if (!IsDayOfYearArgument(month, day)) return 0;
    const int y = year;
    std::int32_t n = FloorDiv(y - 1, 4) + 365 * y + DayOfYear(year, month, day) - 367;
    if (y > ReformYear) n += FloorDiv(y - 1, 400) - FloorDiv(y - 1, 100) + 2;
    return n;
}

int CVoDate::DayOfYear(std::int16_t year, std::int16_t month, std::int16_t day)
{
    if (!IsDayOfYearArgument(month, day)) return 0;
    const int k = CalendarKind(year, month, day);
    const bool leap = k == 0 ? IsJulianLeapYear(year) : IsGregorianLeapYear(year);
    int n = day;
    for (int m = 1; m < month; ++m) n += (m == 2 && leap) ? 29 : MonthLengths[m];
    if (year == ReformYear) {
        if (k == 1) n -= MissingDays;
        if (k == -1) n = 0;
    }
    return n;
}

int CVoDate::CalendarKind(std::int16_t year, std::int16_t month, std::int16_t day)
{
    if (year > ReformYear || (year == ReformYear && month > ReformMonth) ||
        (year == ReformYear && month == ReformMonth && day >= FirstGregorianDay))
        return 1;
    if (year == ReformYear && month == ReformMonth && day >= FirstGregorianDay - MissingDays) return -1;
    return 0;
}

// ---------------------------------------------------------------------------
// Solar terms

void CVoDate::GetSolarTerm(std::int16_t year, std::int16_t month, bool sectional, CalendarTime& out)
{
    if (month < 1 || month > 12) {
        out = CalendarTime {};
        return;
    }
    if (year < SolarTermTableFirstYear || year > SolarTermTableLastYear) {
        CalcSolarTerm(year, month, sectional, out);
        return;
    }
    const std::uint32_t w = SolarTermTable[(year - SolarTermTableFirstYear) * 12 + (month - 1)];
    const int s = sectional ? 0 : 16;  // the principal term is in the high half
    out.year = year;
    out.month = month;
    out.day = static_cast<std::int16_t>((w >> s) & 31);
    out.hour = static_cast<std::int16_t>((w >> (s + 5)) & 31);
    out.minute = static_cast<std::int16_t>((w >> (s + 10)) & 63);
}

double CVoDate::SolarTermDayOfYear(std::int16_t year, int n)
{
    const double y = year;
    const double u = y - 100;
    const double mean = (365.2423112 - 6.4e-14 * u * u - 3.047e-8 * u) * y + 15.218427 * n + 1721050.71301;
    const double E = 0.0003 * y - 0.372781384 - 0.2617913325 * n;
    const double P = (1.945 * std::sin(E) - 0.01206 * std::sin(2 * E)) * (1.048994 - 0.00002583 * y);
    const double Q = -0.0018 * std::sin(2.313908653 * y - 0.439822951 - 3.0443 * n);
    return mean + P + Q - DayNumber(year, 1, 0) - 1721425;
}

int CVoDate::DayOfYearToMonthDay(std::int16_t year, int d)
{
    if (d < -DayOfYearReach || d > DayOfYearReach) return 0;
    for (int i = 1; i <= 12; ++i) {
        const int length =
            DayOfYear(year, static_cast<std::int16_t>(i + 1), 1) - DayOfYear(year, static_cast<std::int16_t>(i), 1);
        if (length >= d || i == 12) return i * 100 + d;
        d -= length;
    }
    return 0;  // not reached
}

void CVoDate::CalcSolarTerm(std::int16_t year, std::int16_t month, bool sectional, CalendarTime& out)
{
    if (month < 1 || month > 12) {
        out = CalendarTime {};
        return;
    }
    const int m = month;
    const int L = DayOfYear(year, static_cast<std::int16_t>(m + 1), 1) - DayOfYear(year, month, 1);

    // The terms around the month: A and D are the neighbours of its usual pair.
    struct Term {
        int n;
        double f;   // day of the year, fraction = China time of day
        int month;  // may be 0 (a day in the year before)
        int day;
    };
    Term terms[4];
    for (int i = 0; i < 4; ++i) {
        int n = 2 * m - 2 + i;
        if (n == 25) n = 1;
        const double f = SolarTermDayOfYear(year, n);
        const int md = DayOfYearToMonthDay(year, static_cast<int>(std::floor(f)));
        terms[i] = Term {n, f, FloorDiv(md, 100), md % 100};
    }
    Term first = terms[1], second = terms[2];  // normally (B, C)
    if (terms[0].month == m) {
        first = terms[0];
        second = terms[1];
    } else if (terms[3].month == m) {
        first = terms[2];
        second = terms[3];
    }
    if (second.day > L) second.day -= L;

    const auto normalised = [](int n) { return Mod(n - 1, 24) + 1; };
    const bool firstIsOdd = normalised(first.n) % 2 == 1;
    const Term& chosen = (firstIsOdd == sectional) ? first : second;

    const double g = chosen.f - std::floor(chosen.f);
    const int hour = static_cast<int>(24 * g);
    const int minute = static_cast<int>((24 * g - hour) * 60);
    out.year = year;
    out.month = month;
    out.day = static_cast<std::int16_t>(chosen.day);
    out.hour = static_cast<std::int16_t>(hour);
    out.minute = static_cast<std::int16_t>(minute);
}

// ---------------------------------------------------------------------------
// Lunar date

int CVoDate::RoundHalfDown(double x)
{
    // Beyond int, and NaN, there is no nearest int.
    if (!(x > std::numeric_limits<int>::min() - 0.5 && x <= std::numeric_limits<int>::max() + 0.5)) return 0;
    const double lo = std::floor(x);
    const double hi = std::ceil(x);
    return static_cast<int>(hi - x >= x - lo ? lo : hi);
}

int CVoDate::LeapMonthOfYear(std::int16_t year)
{
    if (year < LeapMonthsFirstYear || year > LeapMonthsLastYear) return 0;
    const int v = LeapMonths[year - LeapMonthsFirstYear];
    return v >= '1' ? v - '1' + 10 : v;
}

int CVoDate::LunarDayOfDate(std::int16_t year, std::int16_t month, std::int16_t day)
{
    if (!IsValidDate(CalendarTime {year, month, day, 0, 0})) return 0;
    std::int32_t computed[NewMoonsPerYear];
    const std::int32_t* newMoons;
    if (year >= CachedFirstYear && year <= CachedLastYear) {
        newMoons = Lunar().newMoonDays[year - CachedFirstYear];
    } else {
        SeriesNewMoonDays(year, computed);
        newMoons = computed;
    }
    const std::int32_t today = DayNumber(year, month, day);
    int lunarDay = 0;
    for (int i = 0; i < NewMoonsPerYear; ++i) {
        const std::int32_t diff = today - newMoons[i];
        if (diff >= 0 && diff <= 29) lunarDay = diff + 1;  // the latest match wins
    }
    return lunarDay;
}

int CVoDate::LunarMonthOfDate(std::int16_t year, std::int16_t month, std::int16_t day)
{
    if (!IsValidDate(CalendarTime {year, month, day, 0, 0})) return 0;
    const int y = year, m = month, d = day;
    const int ld = LunarDayOfDate(year, month, day);
    const int n = LeapYearsThrough(y);
    int v = RoundHalfDown((DayNumber(year, month, day) - LunationEpochDay - ld) / MeanSynodicMonth) - n;
    // The count's drift in early years.
    if (y <= 240) v += 1;
    if (y <= 237) v -= 1;
    if (y < 24) v += 1;
    if (y < 9) v -= 1;
    if (y <= -255) v += 1;
    if (y <= -256) v += 2;
    if (y <= -722) v += 1;
    v -= 3;
    const int h = Mod(v, 12) + 1;  // 1-12

    const int P = LeapMonthOfYear(static_cast<std::int16_t>(y - 1));
    const int L = LeapMonthOfYear(year);
    // In the leap month of the lunar year that began the year before.
    if (h == P && m == 1 && d < ld) return -h;
    if (h == L) return (m != 1 || L == 12) ? -h : h + 1;
    const int g = (h < L || (h > m && L != 0)) ? h : h - 1;
    int r = Mod(g, 12) + 1;
    if (P == 12 && m < 3 && r == 12) r = -12;
    if (P == 12 && m == 1 && r == 11) r = 12;
    return r;
}

bool CVoDate::SolarToLunar(const CalendarTime& in, CalendarTime& out)
{
    const int t = LunarMonthOfDate(in.year, in.month, in.day);
    out.year = in.year;
    out.hour = in.hour;
    out.minute = in.minute;
    out.day = static_cast<std::int16_t>(LunarDayOfDate(in.year, in.month, in.day));
    out.month = static_cast<std::int16_t>(t < 0 ? -t : t);
    return t < 0;
}
