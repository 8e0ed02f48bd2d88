// Compares the civil dates (China time) that the calendar's short new-moon series
// gives with those of the true new moons of 1899-2051, and writes the list of the
// new moons that the series puts on the wrong date as C++ source.
// Usage: generate_new_moon_corrections <output .cpp>

#include "tools/tables/Ephemeris.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ephemeris;

namespace {

constexpr int FirstYear = 1899;
constexpr int LastYear = 2051;
constexpr double JdOfDayNumberZero = 1721424.5;
// New moons this close to a China-time midnight are listed in the report.
constexpr double NearMidnightSeconds = 300.0;

// ---------------------------------------------------------------------------
// The new-moon series exactly as the calendar evaluates it for a date in year y:
// the new moons of lunations k - 1 to k + 13 (k the lunation at the start of the
// year, counted from January 1900), as day numbers whose fraction is the
// China-time of day.
constexpr int FirstLunationOffset = -1;
constexpr int LastLunationOffset = 13;
constexpr int SeriesCount = LastLunationOffset - FirstLunationOffset + 1;

struct SeriesNewMoon {
    int lunation;  // k + B
    double dayNumber;
};

std::array<SeriesNewMoon, SeriesCount> seriesNewMoons(int y)
{
    constexpr double Rho = 57.2957779;  // degrees per radian, from single-precision pi
    constexpr double TwoPiSingle = 6.2831855;
    auto frac = [](double x) { return x - std::floor(x); };
    const double k = std::floor((y - 1900) * 12.3685);
    const double T = (y - 1899.5) / 100.0;
    const double T2 = T * T, T3 = T2 * T;
    const double M = TwoPiSingle * frac(0.08084821 * k) + (359.2242 - 0.0000333 * T2 - 0.00000347 * T3) / Rho;
    const double Mp = TwoPiSingle * frac(0.07171366 * k) + (306.0253 + 0.0107306 * T2 + 0.00001236 * T3) / Rho;
    const double F = TwoPiSingle * frac(0.085195854 * k) + (21.2964 - 0.0016528 * T2 - 0.00000239 * T3) / Rho;
    const double c = 0.75933 - 0.0002172 * T2 - 0.000000155 * T3 - 0.000837 * T + 8.0 / 24.0 + 0.5;
    const double s = 0.1734 - 0.000393 * T;
    std::array<SeriesNewMoon, SeriesCount> out {};
    for (int B = FirstLunationOffset; B <= LastLunationOffset; ++B) {
        const double a = M + 0.507984293 * B;
        const double b = Mp + 6.73377553 * B;
        const double f = F + 6.818486628 * B;
        const double N = 693595 + 29.53058868 * (k + B) + c + s * std::sin(a) - 0.4068 * std::sin(b) +
                         0.0021 * std::sin(2 * a) + 0.0161 * std::sin(2 * b) + 0.0104 * std::sin(2 * f) -
                         0.0074 * std::sin(a - b) - 0.0051 * std::sin(a + b);
        out[static_cast<std::size_t>(B - FirstLunationOffset)] = {int(k) + B, N};
    }
    return out;
}
// ---------------------------------------------------------------------------

// Moon minus Sun in apparent longitude, (-pi, pi].
double elongation(double jd) { return wrapAngle(moonApparentLongitude(jd) - sunApparentLongitude(jd)); }

// TT Julian date of the true new moon nearest to guess, solved to about 1 ms.
double trueNewMoon(double guess)
{
    constexpr double Step = 1e-3;  // days, for the derivative
    double jd = guess;
    for (int i = 0; i < 30; ++i) {
        const double e = elongation(jd);
        const double rate = (elongation(jd + Step) - elongation(jd - Step)) / (2 * Step);
        const double d = e / rate;
        jd -= d;
        if (std::fabs(d) < 1e-8) return jd;
    }
    throw std::runtime_error("new moon did not converge");
}

std::string clock(double dayNumber)
{
    const double whole = std::floor(dayNumber);
    int y, m, d;
    civilFromDayNumber(int(whole), y, m, d);
    const double sec = (dayNumber - whole) * SecondsPerDay;
    const int s = int(std::floor(sec));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", y, m, d, s / 3600, s / 60 % 60, s % 60);
    return buf;
}

double secondsFromMidnight(double dayNumber)
{
    const double sec = (dayNumber - std::floor(dayNumber)) * SecondsPerDay;
    return std::min(sec, SecondsPerDay - sec);
}

struct Correction {
    int year, month, day, shift;
    std::string note;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .cpp>\n", argv[0]);
        return 2;
    }
    const int firstDay = dayNumber(FirstYear, 1, 1);
    const int lastDay = dayNumber(LastYear, 12, 31);

    std::map<int, double> trueByLunation;                   // lunation -> China day number
    std::map<std::pair<int, int>, Correction> corrections;  // (series day, shift)
    std::string nearMidnight;
    double worst = 0.0;
    int compared = 0;
    for (int y = FirstYear; y <= LastYear; ++y) {
        for (const SeriesNewMoon& s : seriesNewMoons(y)) {
            auto it = trueByLunation.find(s.lunation);
            if (it == trueByLunation.end()) {
                const double guessTT = s.dayNumber + JdOfDayNumberZero - ChinaOffsetDays;
                const double t = chinaJdToDayNumber(ttToChinaJd(trueNewMoon(guessTT)));
                it = trueByLunation.emplace(s.lunation, t).first;
                if (t >= firstDay && t < lastDay + 1 && secondsFromMidnight(t) < NearMidnightSeconds)
                    nearMidnight += "  true   " + clock(t) + " (series " + clock(s.dayNumber) + ")\n";
            }
            const double t = it->second;
            if (t < firstDay || t >= lastDay + 1) continue;
            ++compared;
            worst = std::max(worst, std::fabs(t - s.dayNumber) * SecondsPerDay);
            const int seriesDay = int(std::floor(s.dayNumber));
            const int trueDay = int(std::floor(t));
            if (seriesDay == trueDay) continue;
            int yy, mm, dd;
            civilFromDayNumber(seriesDay, yy, mm, dd);
            auto& c = corrections[{seriesDay, trueDay - seriesDay}];
            if (c.note.empty()) {
                c = {yy, mm, dd, trueDay - seriesDay, "series " + clock(s.dayNumber) + ", true " + clock(t)};
                std::printf("misplaced: %s\n", c.note.c_str());
            }
        }
    }
    std::printf("%d series new moons compared, largest series error %.0f s\n", compared, worst);
    std::printf("true new moons within %.0f s of midnight (China time):\n%s", NearMidnightSeconds,
                nearMidnight.empty() ? "  none\n" : nearMidnight.c_str());

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::string header = "// Generated by tools/tables/GenerateNewMoonCorrections.cpp: do not edit.\n"
                         "//\n"
                         "// The new moons of 1899-2051 whose China-time civil date from the calendar's\n"
                         "// short new-moon series differs from that of the true new moon. True new\n"
                         "// moons: the Moon's apparent longitude (ERFA's eraMoon98, light time applied)\n"
                         "// equals the Sun's (eraEpv00 with light time and annual aberration), both on\n"
                         "// the true ecliptic and equinox of date, solved in TT to about 1 ms, turned\n"
                         "// into UT1 by delta T below and shifted to China Standard Time (UTC+8).\n"
                         "// The lunar theory is good to some tens of seconds of time at new moon; the\n"
                         "// true new moons within 5 minutes of a China-time midnight are listed below.\n"
                         "//\n";
    std::string dt = deltaTDescription();
    for (std::size_t p = 0; p < dt.size();) {
        std::size_t e = dt.find('\n', p);
        header += "// " + dt.substr(p, e - p) + "\n";
        p = e + 1;
    }
    header += "//\n// True new moons within 5 minutes of midnight, China time:\n";
    for (std::size_t p = 0; p < nearMidnight.size();) {
        std::size_t e = nearMidnight.find('\n', p);
        header += "// " + nearMidnight.substr(p, e - p) + "\n";
        p = e + 1;
    }
    if (nearMidnight.empty()) header += "//   none\n";
    header += "//\n"
              "// Regenerate (needs liberfa-dev; the program never runs the generator):\n"
              "//   cmake -S . -B build-gen -DTESMORA_BUILD_TOOLS=ON\n"
              "//   cmake --build build-gen --target regenerate_tables\n";
    std::fputs(header.c_str(), f);
    std::fputs("\n#include \"calendar/NewMoonCorrections.h\"\n\n", f);
    std::fputs("const NewMoonCorrection NewMoonCorrections[] = {\n"
               "    // series date     shift   (series / true new moon, China time)\n",
               f);
    for (const auto& [key, c] : corrections)
        std::fprintf(f, "    {%d, %2d, %2d, %+d},  // %s\n", c.year, c.month, c.day, c.shift, c.note.c_str());
    std::fputs("};\n"
               "const int NewMoonCorrectionCount =\n"
               "    int(sizeof NewMoonCorrections / sizeof NewMoonCorrections[0]);\n",
               f);
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("wrote %zu corrections to %s\n", corrections.size(), argv[1]);
    return 0;
}
