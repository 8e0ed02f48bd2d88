#include "tools/tables/Ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace ephemeris {

namespace {

// TT - UT1 in seconds on 1 January of each year from FirstDeltaTYear on: the
// published yearly values (1898-1973 the USNO historic series, 1974-2022 the IERS
// Earth-orientation series, 2023 and 2024 from TT - UTC less UT1 - UTC of IERS).
constexpr int FirstDeltaTYear = 1898;
constexpr std::array<double, 127> DeltaTSeconds = {
    -4.68,                                                                 // 1898
    -3.72, -2.70, -1.48, -0.08, 1.26,  2.59,  3.92,  5.20,  6.29,  7.68,   // 1899-1908
    9.13,  10.38, 11.64, 13.23, 14.69, 16.00, 17.19, 18.19, 19.13, 20.14,  // 1909-1918
    20.86, 21.41, 22.06, 22.51, 23.01, 23.46, 23.63, 23.95, 24.39, 24.34,  // 1919-1928
    24.10, 24.02, 23.98, 23.89, 23.93, 23.88, 23.91, 23.76, 23.91, 23.96,  // 1929-1938
    24.04, 24.35, 24.82, 25.30, 25.77, 26.27, 26.76, 27.27, 27.77, 28.25,  // 1939-1948
    28.70, 29.15, 29.57, 29.97, 30.36, 30.72, 31.07, 31.35, 31.68, 32.17,  // 1949-1958
    32.67, 33.15, 33.58, 33.99, 34.47, 35.03, 35.74, 36.55, 37.43, 38.29,  // 1959-1968
    39.20, 40.18, 41.17, 42.23, 43.37, 44.48, 45.48, 46.46, 47.52, 48.53,  // 1969-1978
    49.59, 50.54, 51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82,  // 1979-1988
    56.30, 56.86, 57.57, 58.31, 59.12, 59.98, 60.79, 61.63, 62.29, 62.97,  // 1989-1998
    63.47, 63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46,  // 1999-2008
    65.78, 66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97,  // 2009-2018
    69.22, 69.36, 69.36, 69.29, 69.20, 69.18,                              // 2019-2024
};
constexpr int LastDeltaTYear = FirstDeltaTYear + int(DeltaTSeconds.size()) - 1;
static_assert(LastDeltaTYear == 2024);

// After the last yearly value: held level (the rate of the last years is near
// zero) and bent upward by the long-term tidal parabola of 32 s per century squared.
constexpr double DeltaTCurvature = 32.0 / (100.0 * 100.0);  // s per year squared

constexpr double LightTimePerAu = ERFA_AULT / SecondsPerDay;  // days
constexpr double JdOfDayNumberZero = 1721424.5;               // JD of midnight starting day number 0

// Rotates an ICRS-aligned geocentric direction to the true ecliptic and equinox
// of date and returns its longitude.
double eclipticLongitudeOfDate(double jd, const double p[3])
{
    double rnpb[3][3];
    eraPnm06a(jd, 0.0, rnpb);
    double q[3];
    eraRxp(rnpb, const_cast<double*>(p), q);
    double dpsi = 0.0, deps = 0.0;
    eraNut06a(jd, 0.0, &dpsi, &deps);
    const double eps = eraObl06(jd, 0.0) + deps;  // true obliquity
    const double y = std::cos(eps) * q[1] + std::sin(eps) * q[2];
    return eraAnp(std::atan2(y, q[0]));
}

}  // namespace

double sunApparentLongitude(double jd)
{
    double earthHelio[2][3], earthBary[2][3];
    eraEpv00(jd, 0.0, earthHelio, earthBary);
    // Sun at the time the light left it, seen from the Earth now.
    double toSun[3] = {0, 0, 0};
    double lightTime = 0.0;  // days
    for (int pass = 0; pass < 3; ++pass) {
        double h[2][3], b[2][3];
        eraEpv00(jd - lightTime, 0.0, h, b);
        for (int i = 0; i < 3; ++i) toSun[i] = (b[0][i] - h[0][i]) - earthBary[0][i];
        lightTime = eraPm(toSun) * LightTimePerAu;
    }
    double direction[3], distance = 0.0;
    eraPn(toSun, &distance, direction);
    // Annual aberration by the Earth's barycentric velocity.
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = earthBary[1][i] * LightTimePerAu;
    const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
    double apparent[3];
    eraAb(direction, v, eraPm(earthHelio[0]), bm1, apparent);
    return eclipticLongitudeOfDate(jd, apparent);
}

double moonApparentLongitude(double jd)
{
    double pv[2][3];
    eraMoon98(jd, 0.0, pv);
    // Light time, about 1.3 s: the Moon where it was when the light left it.
    const double lightTime = eraPm(pv[0]) * LightTimePerAu;
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - pv[1][i] * lightTime;
    return eclipticLongitudeOfDate(jd, p);
}

double wrapAngle(double x)
{
    x = std::fmod(x, TwoPi);
    if (x > Pi) x -= TwoPi;
    if (x <= -Pi) x += TwoPi;
    return x;
}

double deltaT(double y)
{
    if (y <= FirstDeltaTYear) return DeltaTSeconds.front();
    if (y >= LastDeltaTYear) {
        const double t = y - LastDeltaTYear;
        return DeltaTSeconds.back() + DeltaTCurvature * t * t;
    }
    const auto i = static_cast<std::size_t>(int(std::floor(y)) - FirstDeltaTYear);
    const double f = y - std::floor(y);
    return DeltaTSeconds[i] + f * (DeltaTSeconds[i + 1] - DeltaTSeconds[i]);
}

double decimalYear(double jd) { return 2000.0 + (jd - ERFA_DJ00) / 365.2425; }

double ttToChinaJd(double jdTT)
{
    // deltaT changes by well under a millisecond within the error of decimalYear.
    return jdTT - deltaT(decimalYear(jdTT)) / SecondsPerDay + ChinaOffsetDays;
}

int dayNumber(int y, int m, int d)
{
    // Days from 1970-01-01 after H. Hinnant's days_from_civil, moved so that
    // 0001-01-01 is day 1 (1970-01-01 is day 719163).
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;                                    // [0, 399]
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468 + 719163;
}

void civilFromDayNumber(int n, int& y, int& m, int& d)
{
    const int z = n - 719163 + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;                                       // [0, 146096]
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int mp = (5 * doy + 2) / 153;                                     // [0, 11]
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

double chinaJdToDayNumber(double jdChina) { return jdChina - JdOfDayNumberZero; }

std::string deltaTDescription()
{
    std::string s = "TT - UT1 (delta T) on 1 January of each year, seconds, linear between years:\n"
                    "  1898-1973 the USNO historic series, 1974-2022 the IERS Earth-orientation\n"
                    "  series, 2023 and 2024 from TT - UTC less the IERS UT1 - UTC.\n";
    char buf[64];
    for (int y = FirstDeltaTYear; y <= LastDeltaTYear; y += 10) {
        std::snprintf(buf, sizeof buf, "  %d:", y);
        s += buf;
        for (int k = y; k < y + 10 && k <= LastDeltaTYear; ++k) {
            std::snprintf(buf, sizeof buf, " %.2f", DeltaTSeconds[static_cast<std::size_t>(k - FirstDeltaTYear)]);
            s += buf;
        }
        s += "\n";
    }
    std::snprintf(buf, sizeof buf, "  after %d: %.2f + %.4f * (year - %d)^2", LastDeltaTYear, DeltaTSeconds.back(),
                  DeltaTCurvature, LastDeltaTYear);
    s += buf;
    s += " (held level, bent by the\n"
         "  long-term tidal parabola of 32 s per century squared; 71.34 s in 2050).\n"
         "China Standard Time is taken as UT1 + 8 h (UTC and UT1 differ by < 0.9 s).\n";
    return s;
}

}  // namespace ephemeris
