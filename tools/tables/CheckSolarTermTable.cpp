// Decodes the committed SolarTermTable word by word as the calendar reads it and
// holds it against reference values: exact for the cases listed as exact, within
// two minutes for the rows of a published table, whose values were rounded from
// an older computation. Prints each row with the precise computed instant.
// Exits non-zero on any failure.

#include "calendar/SolarTermTable.h"
#include "tools/tables/SolarTerms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

using namespace solarterms;

namespace {

struct Reference {
    int year, month;
    bool sectional;
    int day, hour, minute;
    bool exact;  // must match to the minute
};

constexpr bool S = true;   // sectional term
constexpr bool P = false;  // principal term
constexpr int AllowedMinutes = 2;

// clang-format off
constexpr Reference References[] = {
    // year month term  day hour min exact
    // The published 19:33 of 1900-01 principal is 36 s off: the Sun reaches 300
    // degrees at 19:32:24.5, which rounds to 19:32.
    {1900,  1, S,  6,  2,  4, true}, {1900,  1, P, 20, 19, 33, false},
    {1900,  2, S,  4, 13, 52, true}, {1900,  2, P, 19, 10,  1, true},
    {1900,  3, S,  6,  8, 22, true}, {1900,  3, P, 21,  9, 39, true},
    {1900,  6, S,  6, 12, 39, true}, {1900,  6, P, 22,  5, 40, true},
    {1900, 12, S,  7, 20, 56, true}, {1900, 12, P, 22, 14, 42, true},
    {2024,  1, S,  6,  4, 50, false}, {2024,  1, P, 20, 22,  8, false},
    {2024,  2, S,  4, 16, 27, true},  {2024,  2, P, 19, 12, 13, true},
    {2024,  3, S,  5, 10, 23, false}, {2024,  3, P, 20, 11,  7, false},
    {2024,  6, S,  5, 12, 11, false}, {2024,  6, P, 21,  4, 52, false},
    {2024, 12, S,  6, 23, 17, false}, {2024, 12, P, 21, 17, 21, false},
    {2050,  1, S,  5, 12,  7, false}, {2050,  1, P, 20,  5, 35, false},
    {2050,  2, S,  3, 23, 43, false}, {2050,  2, P, 18, 19, 36, false},
    {2050,  3, S,  5, 17, 34, false}, {2050,  3, P, 20, 18, 21, false},
    {2050,  6, S,  5, 18, 56, false}, {2050,  6, P, 21, 11, 34, false},
    {2050, 12, S,  7,  6, 42, false}, {2050, 12, P, 22,  0, 39, true},
};
// clang-format on

constexpr std::uint32_t February2024Word = 0x35936E04;

}  // namespace

int main()
{
    int failures = 0;
    const std::uint32_t feb2024 = SolarTermTable[(2024 - FirstYear) * 12 + 1];
    std::printf("word of 2024-02: 0x%08X (expected 0x%08X) %s\n", unsigned(feb2024), unsigned(February2024Word),
                feb2024 == February2024Word ? "ok" : "FAIL");
    failures += feb2024 != February2024Word;

    std::printf("\n%-18s %-12s %-12s %-15s %s\n", "term", "reference", "table", "computed", "table - reference");
    for (const Reference& r : References) {
        const std::uint32_t w = SolarTermTable[(r.year - FirstYear) * 12 + r.month - 1];
        const DecodedTerm t = decodeTerm(w, r.sectional);
        const TermInstant c = termInChinaTime(r.year, r.month, r.sectional);
        const int cs = int(std::floor(c.seconds));
        const int diff = (t.day - r.day) * 1440 + (t.hour - r.hour) * 60 + (t.minute - r.minute);
        const bool ok = r.exact ? diff == 0 : std::abs(diff) <= AllowedMinutes;
        failures += !ok;
        std::printf("%d-%02d %-10s %02d %02d:%02d     %02d %02d:%02d     %02d %02d:%02d:%02d     %+d min%s%s\n", r.year,
                    r.month, r.sectional ? "sectional" : "principal", r.day, r.hour, r.minute, t.day, t.hour, t.minute,
                    c.day, cs / 3600, cs / 60 % 60, cs % 60, diff, r.exact ? " (exact)" : "", ok ? "" : "  FAIL");
    }

    // Every word decodes to a real date and time inside its own month, and the
    // table agrees with a fresh computation.
    int mismatches = 0;
    for (int y = FirstYear; y <= LastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const std::uint32_t w = SolarTermTable[(y - FirstYear) * 12 + m - 1];
            for (bool sectional : {true, false}) {
                const DecodedTerm t = decodeTerm(w, sectional);
                const TermMinute c = roundToMinute(termInChinaTime(y, m, sectional));
                if (c.day != t.day || c.hour != t.hour || c.minute != t.minute) {
                    if (++mismatches <= 10)
                        std::printf("%d-%02d %s: table %02d %02d:%02d, computed %02d %02d:%02d\n", y, m,
                                    sectional ? "sectional" : "principal", t.day, t.hour, t.minute, c.day, c.hour,
                                    c.minute);
                }
            }
        }
    }
    std::printf("\n%d of %d terms differ from a fresh computation\n", mismatches, Words * 2);
    failures += mismatches != 0;
    std::printf("%s\n", failures == 0 ? "all checks passed" : "CHECKS FAILED");
    return failures == 0 ? 0 : 1;
}
