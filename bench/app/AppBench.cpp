// Start-up of the program: from process start to the main window shown with
// the cities of the saved region loaded, on the offscreen platform, against
// the floor of a Qt program that shows one window; the window's own share,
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
#include <sys/wait.h>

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

// Seconds from spawning the program to its end; negative when it failed.
double RunSeconds(const char* program, const QString& argument)
{
    QByteArray argumentBytes = QFile::encodeName(argument);
    char* args[] = {const_cast<char*>(program), argumentBytes.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(stop - start).count();
}

// The program and the floor, one after the other in every iteration, so that
// both meet the same load of the machine. The time is the program's;
// counters give the floor's and the ratio.
void BM_StartupAgainstFloor(benchmark::State& state)
{
    const QString folder = DataFolder(int(state.range(0)));
    double program = 0, floor = 0;
    for (auto _ : state) {
        const double floorRun = RunSeconds(APP_STARTUP_FLOOR, QString());
        const double programRun = RunSeconds(APP_STARTUP_PROBE, folder);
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
BENCHMARK(BM_StartupAgainstFloor)
    ->ArgName("city_file_scale")
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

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

// As the main window reads a region: the file opened afresh, the section's
// keys, then each city's value. Items are cities.
void BM_ReadRegionCities(benchmark::State& state)
{
    const QString fileName = DataFolder(int(state.range(0))) + QStringLiteral("cpdat/dili.ini");
    qsizetype cities = 0;
    for (auto _ : state) {
        const platform::IniFile ini(fileName);
        const QStringList keys = ini.ReadSection(kRegion);
        for (const QString& key : keys) benchmark::DoNotOptimize(ini.ReadString(kRegion, key, QString()));
        cities = keys.size();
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
