#pragma once

// A small report as the report box shows it: Chinese text in the report font,
// a blue bold method heading, red game headings, a red bold pair of marks.

#include <QColor>
#include <QString>

class QTextDocument;

namespace richtext_test {

inline const QColor kReportBackground {208, 204, 192};  // the box's default colour

void FillSampleReport(QTextDocument& doc);

// The document as lines of "text" runs: one line per run,
// "<paragraph>|<b or ->|<#rrggbb or auto>|<family>|<points>|<text>".
QString DumpRuns(const QTextDocument& doc);

}  // namespace richtext_test
