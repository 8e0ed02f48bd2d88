// Arguments at and beyond the ends of every range: each operation answers inside
// its range and gives its documented refusal outside it. Run under AddressSanitizer
// and UBSan, a read outside a table or an overflow stops the test.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "calendar/Vodate.h"
#include "tests/calendar/CalendarTimePrint.h"

namespace {

// Feeds CVoDate and the sexagenary helpers arguments at the edge of their ranges, beyond it, and
// at random. The refusal differs by operation: a moment becomes NoDate, a Julian day NaN, a day
// count 0 and a sexagenary index -1. Many tests fill the output with other values first, so that a
// refusal has to write its answer and cannot pass by leaving the output alone. The last test
// repeats the calls with mixed random arguments and checks only ranges, since it has no expected
// values.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// What a refused moment is set to. Its month is no real month, so it cannot be mistaken for an
// answer.
constexpr CalendarTime NoDate {};

// The int16 values at the ends of the fields' ranges and one past them.
constexpr std::int16_t FieldValues[] = {INT16_MIN, -850, -1,   0,    1,    2,    12,   13,   14,
                                        23,        24,   29,   30,   31,   32,   59,   60,   99,
                                        365,       366,  1899, 1900, 2050, 2051, 2100, 2101, INT16_MAX};

// IsValidDate is asked about the date and the clock fields are checked here. It is also false for
// a true result that falls just outside the years -849 to 2100, which the callers have to allow
// for.
bool IsRealMoment(const CalendarTime& t)
{
    return CVoDate::IsValidDate(t) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59;
}

TEST(ExtremeArguments, JulianDayToDateRefusesWhatNoCalendarTimeHolds)
{
    struct Case {
        double jd;
        CalendarTime date;
    };
    // The year is an int16, so the last moment that fits is 23:59 on 31 December 32767, one minute
    // before Julian day 13689325.5. At the other end 1 March -4800 at 00:00 is still answered and
    // half a day earlier is not.
    const Case cases[] = {
        {NaN, NoDate},
        {Inf, NoDate},
        {-Inf, NoDate},
        {1e300, NoDate},
        {-1e300, NoDate},
        {1e30, NoDate},
        {std::numeric_limits<double>::lowest(), NoDate},
        {-32083.0, NoDate},
        {-32082.5, {-4800, 3, 1, 0, 0}},
        {13689325.5 - 1.0 / 1440, {32767, 12, 31, 23, 59}},
        {std::nextafter(13689325.5, 0.0), NoDate},  // rounds into the year 32768
        {13689325.5, NoDate},
        {2451545.0, {2000, 1, 1, 12, 0}},
    };
    for (const Case& c : cases) {
        CalendarTime out {1, 1, 1, 1, 1};
        CVoDate::JulianDayToDate(c.jd, out);
        EXPECT_EQ(out, c.date) << c.jd;
    }
}

TEST(ExtremeArguments, DateToJulianDayAndNextDayRefuseWhatIsNoMoment)
{
    const CalendarTime refused[] = {
        {2024, 13, 1, 0, 0},
        {2024, 0, 1, 0, 0},
        {2024, 2, 30, 0, 0},
        {2024, 1, 0, 0, 0},
        {2024, 1, 1, 24, 0},
        {2024, 1, 1, -1, 0},
        {2024, 1, 1, 0, 60},
        {2101, 1, 1, 0, 0},
        {-850, 12, 31, 0, 0},
        {INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX},
        {INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN},
    };
    for (const CalendarTime& t : refused) {
        // NaN is unequal even to itself, so it has to be tested with isnan and not by comparison.
        EXPECT_TRUE(std::isnan(CVoDate::DateToJulianDay(t))) << t;
        CalendarTime next = t;
        CVoDate::NextDay(next);
        EXPECT_EQ(next, NoDate) << t;
    }
    // The range limits the argument, not the result: the last accepted day still steps into 2101,
    // a date that NextDay would refuse as input.
    CalendarTime last {2100, 12, 31, 23, 59};
    CVoDate::NextDay(last);
    EXPECT_EQ(last, (CalendarTime {2101, 1, 1, 23, 59}));
    const CalendarTime first {-849, 1, 1, 0, 0};
    CalendarTime back {};
    CVoDate::JulianDayToDate(CVoDate::DateToJulianDay(first), back);
    EXPECT_EQ(back, first);
}

TEST(ExtremeArguments, TrueSolarTimeRefusesADayOutsideItsYearAndALongitudeOutsideTheGlobe)
{
    const CalendarTime noMoment[] = {
        {2024, 1, 0, 12, 0}, {2024, 1, 99, 12, 0}, {2024, 13, 1, 12, 0}, {2024, 0, 1, 12, 0},      {2023, 2, 29, 12, 0},
        {2024, 1, 1, 24, 0}, {2024, 1, 1, 12, 60}, {2101, 1, 1, 12, 0},  {INT16_MIN, 1, 1, 12, 0},
    };
    for (const CalendarTime& t : noMoment) {
        CalendarTime io = t;
        CVoDate::ToTrueSolarTime(120.0f, io);
        EXPECT_EQ(io, NoDate) << t;
    }
    // The nextafter values are the first floats beyond 180 and -180, so the limits themselves must
    // be accepted, as the cases below check.
    const float noLongitude[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 1e30f,
                                 -1e30f,
                                 std::nextafter(180.0f, 200.0f),
                                 std::nextafter(-180.0f, -200.0f)};
    for (float longitude : noLongitude) {
        CalendarTime io {2024, 2, 10, 12, 0};
        CVoDate::ToTrueSolarTime(longitude, io);
        EXPECT_EQ(io, NoDate) << longitude;
    }
    // The ends of the globe and of the years still answer.
    struct Case {
        float longitude;
        CalendarTime clock, solar;
    };
    // At 180 the longitude adds 240 minutes and the equation of time takes off 2, so 23:00 becomes
    // 02:58 the next day. At -180 the shift is -1200 - 3, and 00:00 becomes 03:57 the day before.
    // Both results leave the accepted years and are still given.
    const Case cases[] = {
        {180.0f, {2100, 12, 31, 23, 0}, {2101, 1, 1, 2, 58}},
        {-180.0f, {-849, 1, 1, 0, 0}, {-850, 12, 31, 3, 57}},
    };
    for (const Case& c : cases) {
        CalendarTime io = c.clock;
        CVoDate::ToTrueSolarTime(c.longitude, io);
        EXPECT_EQ(io, c.solar) << c.longitude << " " << c.clock;
    }
}

TEST(ExtremeArguments, DayCountsRefuseAMonthPastThirteenAndADayOutsideAMonth)
{
    struct Case {
        std::int16_t month, day;
    };
    const Case refused[] = {{14, 1}, {0, 1},  {-1, 1},        {INT16_MAX, 1}, {INT16_MIN, 1},
                            {1, -1}, {1, 32}, {1, INT16_MAX}, {1, INT16_MIN}, {13, 32}};
    for (const Case& c : refused) {
        // 1582 is included for its short October, and the int16 limits to show that the month and
        // day are refused whatever the year.
        for (std::int16_t year :
             {std::int16_t {2024}, std::int16_t {1582}, std::int16_t {INT16_MIN}, std::int16_t {INT16_MAX}}) {
            EXPECT_EQ(CVoDate::DayOfYear(year, c.month, c.day), 0) << year << "-" << c.month << "-" << c.day;
            EXPECT_EQ(CVoDate::DayNumber(year, c.month, c.day), 0) << year << "-" << c.month << "-" << c.day;
        }
    }
    // Month 13 is the one month past the year that is counted: 366 days of 2024 and 31 more. Its
    // day 0 is 31 December.
    EXPECT_EQ(CVoDate::DayOfYear(2024, 13, 31), 397);
    EXPECT_EQ(CVoDate::DayNumber(2024, 13, 0), CVoDate::DayNumber(2024, 12, 31));
    // Any int16 year is counted without overflow.
    EXPECT_EQ(CVoDate::DayNumber(INT16_MAX, 12, 31) - CVoDate::DayNumber(INT16_MAX, 1, 1), 364);
    EXPECT_EQ(CVoDate::DayNumber(INT16_MIN, 12, 31) - CVoDate::DayNumber(INT16_MIN, 1, 1), 365);
}

TEST(ExtremeArguments, DayOfYearToMonthDayRefusesADayBeyondItsReach)
{
    struct Case {
        int d;
        int monthDay;
    };
    // The result is month * 100 + day. Days outside the year do not roll over into another one:
    // they stay in January or December, so 0 gives 100, -9 gives 91 and 367 gives 1232. The last
    // row relies on a reach of 1000: 335 days precede December in a leap year, leaving "day" 665.
    const Case cases[] = {
        {INT_MAX, 0},
        {INT_MIN, 0},
        {CVoDate::DayOfYearReach + 1, 0},
        {-CVoDate::DayOfYearReach - 1, 0},
        {-9, 91},
        {0, 100},
        {366, 1231},
        {367, 1232},
        {CVoDate::DayOfYearReach, 1200 + 1000 - 335},
    };
    for (const Case& c : cases) EXPECT_EQ(CVoDate::DayOfYearToMonthDay(2024, c.d), c.monthDay) << c.d;
}

TEST(ExtremeArguments, SolarTermsRefuseAMonthOutsideTheYear)
{
    const std::int16_t years[] = {INT16_MIN, -849, 1899, 1900, 2024, 2050, 2051, 2100, INT16_MAX};
    const std::int16_t months[] = {INT16_MIN, -1, 0, 13, 14, INT16_MAX};
    for (std::int16_t year : years) {
        for (std::int16_t month : months) {
            for (bool sectional : {true, false}) {
                CalendarTime out {1, 1, 1, 1, 1};
                CVoDate::GetSolarTerm(year, month, sectional, out);
                EXPECT_EQ(out, NoDate) << year << "-" << month;
                // The first call has already overwritten out, so it is filled again; otherwise the
                // second check could pass on the first call's answer.
                out = CalendarTime {1, 1, 1, 1, 1};
                CVoDate::CalcSolarTerm(year, month, sectional, out);
                EXPECT_EQ(out, NoDate) << year << "-" << month;
            }
        }
        // Every month of any year is answered within the month.
        for (std::int16_t month = 1; month <= 12; ++month) {
            CalendarTime out {};
            CVoDate::GetSolarTerm(year, month, true, out);
            EXPECT_EQ(out.year, year);
            EXPECT_EQ(out.month, month);
            EXPECT_TRUE(out.hour >= 0 && out.hour <= 23 && out.minute >= 0 && out.minute <= 59) << out;
        }
    }
    // Only a finite value is asked for, whatever the index, not a particular day.
    for (int n : {INT_MIN, -1000, 0, 25, 1000, INT_MAX})
        EXPECT_TRUE(std::isfinite(CVoDate::SolarTermDayOfYear(2024, n))) << n;
}

TEST(ExtremeArguments, LunarDateRefusesWhatIsNoDate)
{
    const CalendarTime noDate[] = {
        {2024, 14, 1, 0, 0},
        {2024, 13, 1, 0, 0},
        {2024, 0, 1, 0, 0},
        {2024, 1, 0, 0, 0},
        {2024, 1, 32, 0, 0},
        {2023, 2, 29, 0, 0},
        {2101, 1, 1, 0, 0},
        {INT16_MIN, INT16_MIN, INT16_MIN, 0, 0},
        {INT16_MAX, INT16_MAX, INT16_MAX, 0, 0},
    };
    for (const CalendarTime& t : noDate) {
        CalendarTime out {9, 9, 9, 9, 9};
        // The return value says whether the month is a leap month, so false alone is no refusal.
        // The zero month and day are what tell the two apart.
        EXPECT_FALSE(CVoDate::SolarToLunar(t, out)) << t;
        EXPECT_EQ(out.month, 0) << t;
        EXPECT_EQ(out.day, 0) << t;
        EXPECT_EQ(CVoDate::LunarDayOfDate(t.year, t.month, t.day), 0) << t;
        EXPECT_EQ(CVoDate::LunarMonthOfDate(t.year, t.month, t.day), 0) << t;
    }
    for (std::int16_t year : FieldValues)
        EXPECT_TRUE(CVoDate::LeapMonthOfYear(year) >= 0 && CVoDate::LeapMonthOfYear(year) <= 12);
}

TEST(ExtremeArguments, RoundHalfDownGivesZeroWhereNoIntIsNearest)
{
    struct Case {
        double x;
        int n;
    };
    // Halves go down, so INT_MAX + 0.5 still gives INT_MAX, while INT_MAX + 0.75 would need
    // INT_MAX + 1 and gives 0. At the low end INT_MIN - 0.5 goes down out of range. The 0 is also
    // an ordinary answer, so a caller cannot tell it from a refusal.
    const Case cases[] = {
        {NaN, 0},
        {Inf, 0},
        {-Inf, 0},
        {1e300, 0},
        {-1e300, 0},
        {INT_MAX + 0.5, INT_MAX},
        {INT_MAX + 0.75, 0},
        {INT_MIN - 0.25, INT_MIN},
        {INT_MIN - 0.5, 0},
        {2.5, 2},
        {-2.5, -3},
        {2.75, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(CVoDate::RoundHalfDown(c.x), c.n) << c.x;
}

TEST(ExtremeArguments, SexagenaryHelpersFoldAnyInt)
{
    EXPECT_EQ(CVoDate::GanZhiIndex(1, 2), -1);  // unequal parity
    for (std::int16_t stem : FieldValues)
        for (std::int16_t branch : FieldValues) {
            const GanZhi n = CVoDate::GanZhiIndex(stem, branch);
            // Stem and branch advance together through the cycle of sixty, so only pairs of equal
            // parity occur. An index must lead back to both of its parts.
            if (stem >= 0 && stem <= 9 && branch >= 0 && branch <= 11 && stem % 2 == branch % 2) {
                EXPECT_EQ(StemOf(n), stem);
                EXPECT_EQ(BranchOf(n), branch);
            } else {
                EXPECT_EQ(n, -1) << stem << " " << branch;
            }
        }
    for (int v : {INT_MIN, INT_MIN + 1, -61, -1, 0, 59, 60, INT_MAX - 1, INT_MAX}) {
        // Widened because v - 1863 would overflow an int near INT_MIN. The second fold is needed
        // because % keeps the sign of a negative number: for -1 the remainder is -4, which becomes
        // 56.
        const long long wide = v;
        EXPECT_EQ(YearPillar(v), ((wide - 1863) % 60 + 60) % 60) << v;
        for (Element e : {GeneratesElement(v), ControlsElement(v), ControlledByElement(v), GeneratedByElement(v)})
            EXPECT_TRUE(e >= 0 && e < ElementCount) << v;
        EXPECT_EQ(GeneratesElement(v), ((wide + 1) % 5 + 5) % 5) << v;
    }
    for (std::int16_t n : FieldValues) {
        EXPECT_TRUE(StemOf(n) >= 0 && StemOf(n) <= 9);
        EXPECT_TRUE(BranchOf(n) >= 0 && BranchOf(n) <= 11);
        const VoidPair pair = VoidPairOf(n);
        EXPECT_TRUE(pair.first >= 0 && pair.first <= 11 && pair.second >= 0 && pair.second <= 11);
    }
    CVoDate::ChineseNumeral(12);
    const std::string twelve = CVoDate::ChineseNumeral(12);
    // A number outside the numerals' range gives the same text as 12, so it is compared with that
    // text and not with an empty one.
    for (std::int16_t n : {std::int16_t {INT16_MIN}, std::int16_t {0}, std::int16_t {31}, std::int16_t {INT16_MAX}})
        EXPECT_EQ(std::string(CVoDate::ChineseNumeral(n)), twelve);
}

// Random arguments of every operation: each answer is in its range or the refusal.
TEST(ExtremeArguments, RandomArgumentsGiveAnAnswerOrTheRefusal)
{
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other numbers with another one.
    std::mt19937 random(14);
    std::uniform_int_distribution<int> anyInt16(INT16_MIN, INT16_MAX);
    std::uniform_int_distribution<int> pick(0, std::size(FieldValues) - 1);
    // About half the fields are any int16 and half come from FieldValues. Uniform values alone
    // would seldom form a valid date, and the accepting paths would hardly run.
    auto field = [&] { return static_cast<std::int16_t>(random() % 2 ? anyInt16(random) : FieldValues[pick(random)]); };
    for (int i = 0; i < 20000; ++i) {
        const CalendarTime t {field(), field(), field(), field(), field()};
        CalendarTime out {};
        // Longitudes reach about 2147 degrees either way, so most are refused and some are not.
        // The assignment in the argument resets out to t and passes out itself.
        CVoDate::ToTrueSolarTime(static_cast<float>(static_cast<std::int32_t>(random())) / 1e6f, out = t);
        // A moment early on 1 January -849 can be moved back into -850, which IsRealMoment rejects
        // though the answer is right.
        EXPECT_TRUE(out == NoDate || IsRealMoment(out) || out.year < -849) << t;
        out = t;
        CVoDate::NextDay(out);
        EXPECT_TRUE(out == NoDate || IsRealMoment(out) || out.year == 2101) << t;
        CVoDate::GetSolarTerm(t.year, t.month, i % 2 == 0, out);
        EXPECT_TRUE(out == NoDate || out.month == t.month) << t;
        CVoDate::SolarToLunar(t, out);
        EXPECT_TRUE(out.month >= 0 && out.month <= 12 && out.day >= 0 && out.day <= 30) << t;
        // The results of this call and the next are dropped: they are made so that the sanitizers
        // can see an overflow or a bad read.
        CVoDate::DayNumber(t.year, t.month, t.day);
        CVoDate::DayOfYearToMonthDay(t.year, static_cast<int>(random()));
        double jd;
        // Random bits cover the whole range of doubles, including NaN, infinities and tiny values,
        // which a uniform distribution would practically never produce. memcpy reinterprets them
        // without breaking the aliasing rules.
        const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
        std::memcpy(&jd, &bits, sizeof jd);
        CVoDate::JulianDayToDate(jd, out);
        EXPECT_TRUE(out == NoDate || out.month >= 1) << jd;
        CVoDate::RoundHalfDown(jd);
    }
}

}  // namespace
