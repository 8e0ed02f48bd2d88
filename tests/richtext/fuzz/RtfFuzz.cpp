// libFuzzer target of the RTF reader. Whatever the input, the reader must
// return; what it reads must write as RTF that reads back to the same text.
//
// Build (clang only; the other targets of the tree are not needed):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTESMORA_FUZZ=ON
//   cmake --build build-fuzz --target rtf_fuzz
// Run, growing a corpus of its own from the seeds:
//   mkdir -p /tmp/rtf-corpus && cp tests/richtext/corpus/* /tmp/rtf-corpus/
//   build-fuzz/tests/richtext/rtf_fuzz -dict=tests/richtext/fuzz/rtf.dict \
//     -max_len=4096 -timeout=10 -rss_limit_mb=2048 -max_total_time=600 /tmp/rtf-corpus
// A crash leaves crash-<hash> in the current folder; once fixed, add the file
// to tests/richtext/corpus/ so that richtext_corpus_tests keeps it fixed.

#include "platform/richtext/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    QColor background;
    if (!richtext::ReadRtf(input, doc, &background)) {
        (void)richtext::ReadPlainText(input);
        return 0;
    }
    QTextDocument again;
    if (!richtext::ReadRtf(richtext::WriteRtf(doc, background), again)) std::abort();
    if (again.toPlainText() != doc.toPlainText()) std::abort();
    return 0;
}
