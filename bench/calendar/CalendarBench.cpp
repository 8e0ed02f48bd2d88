// Speed of the lunar date over every day of 1900-2050 and of the solar terms
// over every month.
#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/Vodate.h"

namespace {

// One entry per day, 55152 in all: 151 years of 365 days plus 37 leap days (1900 has none, 2000
// has one). The loop ends when NextDay reaches 2051.
std::vector<CalendarTime> EveryDay()
{
    std::vector<CalendarTime> days;
    for (CalendarTime t {1900, 1, 1, 12, 0}; t.year <= 2050; CVoDate::NextDay(t)) days.push_back(t);
    return days;
}

// All these years lie within the cached 1899 to 2051, so this times lookups and month arithmetic,
// not the new-moon series. The very first call also builds the cache.
void BM_SolarToLunarEveryDay(benchmark::State& state)
{
    const std::vector<CalendarTime> days = EveryDay();
    for (auto _ : state) {
        int sum = 0;
        for (const CalendarTime& day : days) {
            CalendarTime lunar {};
            // Adding up the leap flag, month and day uses every result, so the calls cannot be
            // optimized away.
            sum += CVoDate::SolarToLunar(day, lunar) + lunar.month + lunar.day;
        }
        benchmark::DoNotOptimize(sum);
    }
    const std::int64_t daysProcessed = state.iterations() * static_cast<std::int64_t>(days.size());
    state.SetItemsProcessed(daysProcessed);
    // A rate counts days per second; inverting it gives seconds per day.
    state.counters["s_per_day"] = benchmark::Counter(static_cast<double>(daysProcessed),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_SolarToLunarEveryDay)->Unit(benchmark::kMillisecond);

// An item is one month with two terms, while in BM_CalcSolarTermEveryMonth it is one month with
// one term, so the items-per-second figures of the two do not compare directly.
void BM_GetSolarTermEveryMonth(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (std::int16_t y = 1900; y <= 2050; ++y) {
            for (std::int16_t m = 1; m <= 12; ++m) {
                CalendarTime sectional {}, principal {};
                CVoDate::GetSolarTerm(y, m, true, sectional);
                CVoDate::GetSolarTerm(y, m, false, principal);
                sum += sectional.day + principal.minute;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 151 * 12);
}
BENCHMARK(BM_GetSolarTermEveryMonth)->Unit(benchmark::kMicrosecond);

// The formula path, for the years outside the table.
void BM_CalcSolarTermEveryMonth(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (std::int16_t y = 1900; y <= 2050; ++y) {
            for (std::int16_t m = 1; m <= 12; ++m) {
                CalendarTime sectional {};
                // Each call evaluates the formula for four neighbouring terms and picks one of
                // them.
                CVoDate::CalcSolarTerm(y, m, true, sectional);
                sum += sectional.day;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 151 * 12);
}
BENCHMARK(BM_CalcSolarTermEveryMonth)->Unit(benchmark::kMicrosecond);

}  // namespace
