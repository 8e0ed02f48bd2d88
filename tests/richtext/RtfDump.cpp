// richtext_dump: the RTF files of the interchange check.
//   richtext_dump sample OUT.rtf   writes the sample report as the program saves it
//   richtext_dump dump IN.rtf      reads an RTF file and prints its runs
//                                  (first line: background #rrggbb or none)

#include "platform/richtext/RichText.h"
#include "tests/richtext/SampleReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"sample" && args[1] != u"dump")) {
        std::fprintf(stderr, "usage: richtext_dump sample OUT.rtf | dump IN.rtf\n");
        return 2;
    }
    QFile file(args[2]);
    QTextDocument doc;
    if (args[1] == u"sample") {
        richtext_test::FillSampleReport(doc);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(richtext::WriteRtf(doc, richtext_test::kReportBackground));
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QColor background;
    if (!richtext::ReadRtf(file.readAll(), doc, &background)) {
        std::fprintf(stderr, "not RTF\n");
        return 1;
    }
    const QString dump =
        QStringLiteral("background|%1\n").arg(background.isValid() ? background.name() : QStringLiteral("none")) +
        richtext_test::DumpRuns(doc);
    std::fputs(dump.toUtf8().constData(), stdout);
    return 0;
}
