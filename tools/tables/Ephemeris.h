#pragma once

// Positions of the Sun and the Moon for the table generators, from ERFA, and the
// time scales around them. Dates are Julian dates split in two doubles, as ERFA
// takes them; angles are radians.

#include <string>

namespace ephemeris {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double ChinaOffsetDays = 8.0 / 24.0;  // China Standard Time is UTC+8

// Apparent geocentric ecliptic longitude (true ecliptic and equinox of date) of the
// Sun at the Terrestrial Time Julian date jd: light time, annual aberration,
// frame bias, precession and nutation. 0 <= result < 2 pi.
double sunApparentLongitude(double jd);

// The same for the Moon (ERFA's abridged lunar theory, light time applied).
double moonApparentLongitude(double jd);

// x reduced to (-pi, pi].
double wrapAngle(double x);

// TT - UT1 in seconds at the decimal year y: yearly values, linear between them,
// and the stated extrapolation after the last one.
double deltaT(double y);

// Decimal year of a Julian date (good enough to look up deltaT).
double decimalYear(double jd);

// Terrestrial Time Julian date -> Julian date of the China Standard Time clock.
double ttToChinaJd(double jdTT);

// Day number of a proleptic Gregorian date, 0001-01-01 being day 1.
int dayNumber(int y, int m, int d);
void civilFromDayNumber(int n, int& y, int& m, int& d);

// China-clock Julian date -> day number plus fraction of the day since midnight.
double chinaJdToDayNumber(double jdChina);

// Text of the delta-T model, one comment line each (for the generated files).
std::string deltaTDescription();

}  // namespace ephemeris
