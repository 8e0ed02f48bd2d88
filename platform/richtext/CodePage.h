#pragma once

// Code pages of RTF files and of plain text on disk (internal to richtext).

#include <QByteArray>
#include <QString>

namespace richtext::detail {

constexpr int kCodePageGbk = 936;
constexpr int kCodePageWesternEurope = 1252;

// The Windows code page that an RTF \fcharsetN selects; 0 when the font
// uses the document's code page (\fcharset1, the default charset).
int CodePageOfCharset(int charset);

// Decodes bytes in a Windows code page; unknown code pages read as 1252,
// bytes the code page does not define become U+FFFD.
QString Decode(const QByteArray& bytes, int codePage);

// One character (one or two UTF-16 units) in GBK, or an empty array when GBK
// cannot hold it.
QByteArray EncodeGbkChar(QStringView ch);

}  // namespace richtext::detail
