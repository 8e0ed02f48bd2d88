// One whole six-lines rendering (chart, world-line numbers, report) per
// lottery type, as the main window runs it for every report.
#include <benchmark/benchmark.h>

#include <cstring>

#include "sixlines/Liuyaocp.h"

namespace {

LiuYaoInput DrawInput(std::uint8_t lotteryType)
{
    LiuYaoInput input {};
    const std::int16_t pillars[4] = {41, 3, 41, 6};
    std::memcpy(input.Pillars, pillars, sizeof pillars);
    input.Total = 35;
    input.Pick = 5;
    std::memcpy(input.MainLines.data(), "122114", 7);
    std::memcpy(input.ChangedLines.data(), "122111", 7);
    input.LotteryType = lotteryType;
    return input;
}

void ComputeGua(benchmark::State& state)
{
    const LiuYaoInput input = DrawInput(static_cast<std::uint8_t>(state.range(0)));
    for (auto _ : state) {
        CLiuYaocp engine(input);
        engine.ComputeGua();
        benchmark::DoNotOptimize(engine.Report.data());
    }
}

}  // namespace

// 0 sports lottery, 1 welfare lottery, 2 numeric game.
BENCHMARK(ComputeGua)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
