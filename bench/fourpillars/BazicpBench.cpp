// Speed of one pick and of one day-master override of the four-pillars engine.
#include <benchmark/benchmark.h>

#include "fourpillars/Bazicp.h"

namespace {

// One fixed draw, so that runs differ in the lottery type alone; fields not set here stay zero.
BaZiInput DrawOf(std::uint8_t lotteryType)
{
    BaZiInput input {};
    input.DrawTime = CalendarTime {2024, 2, 10, 10, 0};
    input.Total = 35;
    input.Pick = 7;
    input.Longitude = 116.4f;
    input.UseTrueSolarTime = 1;
    input.LotteryType = lotteryType;
    return input;
}

void BM_Compute(benchmark::State& state)
{
    // Built outside the loop and reused, so the time covers Compute without the engine's
    // construction.
    CBaZicp engine;
    const BaZiInput input = DrawOf(static_cast<std::uint8_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Compute(input));
        benchmark::DoNotOptimize(engine.Report.data());
    }
}
BENCHMARK(BM_Compute)->ArgName("LotteryType")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SetTenGodStrengths(benchmark::State& state)
{
    CBaZicp engine;
    // The override works on a computed chart, so one is made before timing starts. Its own
    // strengths are then fed back unchanged, and only the state choice varies.
    engine.Compute(DrawOf(static_cast<std::uint8_t>(state.range(0))));
    std::int16_t strengths[TenGodCount];
    DayStem dayStem = 0;
    std::uint8_t current = 0;
    engine.GetTenGodStrengths(strengths, dayStem, current);
    StateChoice choice = 0;
    for (auto _ : state) {
        engine.SetTenGodStrengths(strengths, choice);
        // Cycles through every choice from 0 to StateChoiceCount - 1, so the reported time is an
        // average over them.
        choice = static_cast<StateChoice>((choice + 1) % StateChoiceCount);
        benchmark::DoNotOptimize(engine.Report.data());
    }
}
BENCHMARK(BM_SetTenGodStrengths)->ArgName("LotteryType")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
