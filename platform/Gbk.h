#pragma once

// The one boundary between the engines' GBK bytes and Qt's text.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

// GBK bytes to text. Malformed bytes become U+FFFD.
QString FromGbk(std::string_view gbk);
QString FromGbk(const QByteArray& gbk);
QString FromGbk(const char* gbk);

// Text to GBK bytes. Characters that GBK cannot hold become '?'.
std::string ToGbk(const QString& text);
QByteArray ToGbkBytes(const QString& text);

// Number of GBK bytes of text (ASCII 1, a Chinese character 2).
int GbkLength(const QString& text);

}  // namespace platform
