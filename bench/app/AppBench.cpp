// Start-up of the program: from process start to the main window shown with
// the cities of the saved region loaded, on the offscreen platform. Target:
// under 300 ms. Also the window's own share, measured in process.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "Untmain.h"
#include "platform/Application.h"

extern char** environ;

namespace {

// The process: spawn the probe and wait for it.
void BM_StartupToWindowShown(benchmark::State& state)
{
    char probe[] = APP_STARTUP_PROBE;
    char data[] = TESMORA_DATA_DIR;
    char* args[] = {probe, data, nullptr};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, probe, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the probe");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto stop = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the window showed no cities");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(BM_StartupToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// In process: build the window, show it (lists, settings, cities), paint it once.
void BM_MainWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        TFrmMain window(nullptr, QStringLiteral(TESMORA_DATA_DIR));
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.CboCity->count());
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the probe inherits it
    platform::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
