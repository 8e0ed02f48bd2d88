#pragma once

// Integer conversion of text: optional leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "0x" or "0X"; nothing after
// the digits. Values must fit a 32-bit int (hexadecimal up to FFFFFFFF, taken
// as the int of the same bits).

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

std::optional<int> ParseInteger(QStringView text);

// The integer that text holds; raises ConversionError ("'text' is not a valid
// integer value") otherwise, the empty text included.
int StrToInt(const QString& text);

// The integer that text holds, or fallback.
int StrToIntDef(const QString& text, int fallback);

QString IntToStr(int value);

}  // namespace platform
