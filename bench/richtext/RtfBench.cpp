// Reading an RTF file whose font table (or colour table) holds many entries,
// each used by a run of text: the cost should grow with the file's size only.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

#include "platform/richtext/RichText.h"

namespace {

// One table entry and one paragraph per font, so the text grows in step with the table. A reader
// that scanned the whole table for each \f would show quadratic time here.
QByteArray ManyFonts(int fonts)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
    for (int f = 0; f < fonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + "\\fcharset134 Face" + QByteArray::number(f) + ";}";
    rtf += "}\n";
    for (int f = 0; f < fonts; ++f) rtf += "\\f" + QByteArray::number(f) + " text \\'bc\\'d7\\par\n";
    return rtf + "}";
}

QByteArray ManyColours(int colours)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0 Face;}}{\\colortbl;";
    // Red and green together count c in base 256, which keeps up to 65536 colours distinct: c =
    // 300 gives red 44, green 1.
    for (int c = 0; c < colours; ++c)
        rtf += "\\red" + QByteArray::number(c % 256) + "\\green" + QByteArray::number(c / 256 % 256) + "\\blue1;";
    rtf += "}\n";
    // Starts at 1 because the lone semicolon opening the colour table is entry 0, the default
    // colour; colour c of the loop above is therefore \cf(c + 1).
    for (int c = 1; c <= colours; ++c) rtf += "\\cf" + QByteArray::number(c) + " text \\'bc\\'d7\\par\n";
    return rtf + "}";
}

void ReadAll(benchmark::State& state, const QByteArray& rtf)
{
    for (auto _ : state) {
        // A fresh document each time keeps text from piling up; creating and destroying it is part
        // of the measured time.
        QTextDocument doc;
        benchmark::DoNotOptimize(richtext::ReadRtf(rtf, doc));
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_ReadRtfWithManyFonts(benchmark::State& state) { ReadAll(state, ManyFonts(int(state.range(0)))); }
// Bytes per second should stay about level from 2000 to 50000 fonts; a falling rate means the cost
// grows faster than the file.
BENCHMARK(BM_ReadRtfWithManyFonts)->Arg(2000)->Arg(4000)->Arg(16000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadRtfWithManyColours(benchmark::State& state) { ReadAll(state, ManyColours(int(state.range(0)))); }
BENCHMARK(BM_ReadRtfWithManyColours)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform when constructed;
    // offscreen needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
