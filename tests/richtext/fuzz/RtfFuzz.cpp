// libFuzzer target of the RTF reader. Whatever the input, the reader must
// return; what it reads must write as RTF that reads back to the same text.

#include "RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
