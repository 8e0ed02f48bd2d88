// Start-up of the program: from process start to the main window shown and
// painted with the cities of the saved region loaded, on the offscreen
// platform, against the floor of a Qt program that shows one window, and with
// a saved region 100 times as large against the shipped one; the window's own share,
// measured in process; and reading every city of a region from the shipped
// city file and from files 10 and 100 times larger (each region that many
// times larger), per city.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Untmain.h"
#include "platform/Application.h"
#include "platform/IniFile.h"

extern char** environ;

namespace {

// The region of the shipped file with the most cities (39), and its place in
// the region list, as the settings store it.
const QString kRegion = QStringLiteral("重庆市");
constexpr int kRegionIndex = 22;

// A data folder whose city file is the shipped one with every region `scale`
// times as many cities, and whose settings select kRegion. Made once per scale.
QString DataFolder(int scale)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[scale];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        QDir(folder->path()).mkdir(QStringLiteral("cpdat"));
        QFile shipped(QStringLiteral(TESMORA_DATA_DIR "cpdat/dili.ini"));
        if (!shipped.open(QIODevice::ReadOnly)) return {};
        QByteArray cities;
        for (const QByteArray& line : shipped.readAll().split('\n')) {
            if (line.isEmpty()) continue;
            cities += line + '\n';
            const qsizetype equals = line.indexOf('=');
            if (equals < 0) continue;
            for (int copy = 1; copy < scale; ++copy)
                cities += line.left(equals) + QByteArray::number(copy) + line.mid(equals) + '\n';
        }
        QFile scaled(folder->filePath(QStringLiteral("cpdat/dili.ini")));
        QFile settings(folder->filePath(QStringLiteral("cpdat/cpinit.ini")));
        if (!scaled.open(QIODevice::WriteOnly) || !settings.open(QIODevice::WriteOnly)) return {};
        scaled.write(cities);
        settings.write("[winpos]\r\nsheng=" + QByteArray::number(kRegionIndex) + "\r\n");
    }
    return folder->path() + u'/';
}

// Seconds from spawning the program to the moment it reports its window shown
// and painted (ShownClock.h); negative when it failed or reported nothing.
double StartupSeconds(const char* program, const QString& argument)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QByteArray argumentBytes = QFile::encodeName(argument);
    char* args[] = {const_cast<char*>(program), argumentBytes.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[64];
    for (ssize_t got; spawned && (got = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(got));
    close(out[0]);
    if (!spawned) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty()) return -1;
    const std::chrono::steady_clock::time_point shown {std::chrono::nanoseconds(std::stoll(report))};
    return std::chrono::duration<double>(shown - start).count();
}

// The program's start-up and the floor's, one after the other in every
// iteration, so that both meet the same load of the machine. The time is the
// program's; counters give the floor's and the ratio.
void BM_StartupAgainstFloor(benchmark::State& state)
{
    const QString folder = DataFolder(1);
    double program = 0, floor = 0;
    for (auto _ : state) {
        const double floorRun = StartupSeconds(APP_STARTUP_FLOOR, QString());
        const double programRun = StartupSeconds(APP_STARTUP_PROBE, folder);
        if (floorRun < 0 || programRun < 0) {
            state.SkipWithError("a start-up failed (or the window showed no cities)");
            return;
        }
        floor += floorRun;
        program += programRun;
        state.SetIterationTime(programRun);
    }
    state.counters["floor_ms"] = 1000 * floor / double(state.iterations());
    state.counters["x_floor"] = program / floor;
}
BENCHMARK(BM_StartupAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The start-up of a user whose saved region is city_file_scale times as large
// as the shipped file's largest, against the start-up with the shipped file,
// interleaved in the same way. Counters give the shipped file's time and the
// ratio.
void BM_StartupLargeRegion(benchmark::State& state)
{
    const QString shippedFolder = DataFolder(1);
    const QString largeFolder = DataFolder(int(state.range(0)));
    double large = 0, shipped = 0;
    for (auto _ : state) {
        const double shippedRun = StartupSeconds(APP_STARTUP_PROBE, shippedFolder);
        const double largeRun = StartupSeconds(APP_STARTUP_PROBE, largeFolder);
        if (shippedRun < 0 || largeRun < 0) {
            state.SkipWithError("a start-up failed (or the window showed no cities)");
            return;
        }
        shipped += shippedRun;
        large += largeRun;
        state.SetIterationTime(largeRun);
    }
    state.counters["shipped_ms"] = 1000 * shipped / double(state.iterations());
    state.counters["x_shipped"] = large / shipped;
}
BENCHMARK(BM_StartupLargeRegion)
    ->ArgName("city_file_scale")
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// In process: build the window, show it (lists, settings, cities), paint it once.
void BM_MainWindowShown(benchmark::State& state)
{
    const QString folder = DataFolder(int(state.range(0)));
    for (auto _ : state) {
        TFrmMain window(nullptr, folder);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.CboCity->count());
    }
}
BENCHMARK(BM_MainWindowShown)->ArgName("city_file_scale")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// As the main window reads a region: the file opened afresh, then the
// section's cities with their values. Items are cities.
void BM_ReadRegionCities(benchmark::State& state)
{
    const QString fileName = DataFolder(int(state.range(0))) + QStringLiteral("cpdat/dili.ini");
    qsizetype cities = 0;
    for (auto _ : state) {
        const platform::IniFile ini(fileName);
        const auto entries = ini.ReadSectionValues(kRegion);
        benchmark::DoNotOptimize(entries.data());
        cities = entries.size();
    }
    state.SetItemsProcessed(state.iterations() * cities);
    state.counters["cities"] = double(cities);
}
BENCHMARK(BM_ReadRegionCities)->ArgName("city_file_scale")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the programs started inherit it
    platform::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
