#pragma once

// Rich text of the edit boxes on disk: a small RTF reader and writer on
// QTextDocument, and plain text in GBK.

#include <QByteArray>
#include <QColor>
#include <QString>

class QTextDocument;

namespace richtext {

// True when the data starts (after white space) with "{\rtf".
bool LooksLikeRtf(const QByteArray& data);

// Replaces doc's content with the RTF in data. Returns false, leaving doc
// and background untouched, when data cannot be read as RTF: it does not
// start with "{\rtf", or its groups nest deeper than 256. A file that ends
// early is read as far as it goes. When background is given it receives the
// page background colour stored in the file, or an invalid QColor when the
// file stores none.
bool ReadRtf(const QByteArray& data, QTextDocument& doc, QColor* background = nullptr);

// The whole of doc as RTF: font and colour tables, per-run font, size, bold,
// italic, underline and colour, paragraphs; text outside ASCII as \uN with a
// GBK fallback. An invalid background is not stored.
QByteArray WriteRtf(const QTextDocument& doc, const QColor& background);

// Plain text from disk: GBK, or UTF-8 when it starts with a UTF-8 BOM and is
// valid UTF-8. Line ends CR LF, CR and LF all become '\n'.
QString ReadPlainText(const QByteArray& data);

// Plain text for disk: GBK with CR LF line ends. Characters GBK cannot hold
// are written as '?'.
QByteArray WritePlainText(const QString& text);

}  // namespace richtext
