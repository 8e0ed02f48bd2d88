/*
 * One scanner parses the text, and the throwing and fallback conversions both wrap it, so they
 * accept exactly the same input.
 */
#include "platform/Convert.h"

#include "platform/Errors.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> ParseInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Refuses empty text and a bare sign or prefix such as "-" or "0x", which would otherwise come
    // out as 0.
    if (i == text.size()) return std::nullopt;

    const std::uint64_t base = hex ? 16 : 10;
    // Hexadecimal takes all 32 bits; decimal stops at the int range (one more
    // for the negative side).
    const std::uint64_t limit =
        hex ? 0xFFFFFFFFull : std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        // HexDigit also accepts a to f, so the base check is what refuses them in decimal.
        if (digit < 0 || std::uint64_t(digit) >= base) return std::nullopt;
        value = value * base + std::uint64_t(digit);
        // Checked after each digit, so value stays within 32 bits before the next multiplication
        // and cannot overflow, however long the text.
        if (value > limit) return std::nullopt;
    }
    if (hex) {
        const auto bits = std::int32_t(std::uint32_t(value));
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        return negative ? int(-std::int64_t(bits)) : int(bits);
    }
    // Negated in 64 bits because the 2147483648 of "-2147483648" does not fit an int.
    return negative ? int(-std::int64_t(value)) : int(value);
}

int StrToInt(const QString& text)
{
    if (const auto value = ParseInteger(text)) return *value;
    throw ConversionError(text);
}

// Out-of-range text such as "2147483648" also yields fallback.
int StrToIntDef(const QString& text, int fallback) { return ParseInteger(text).value_or(fallback); }

QString IntToStr(int value) { return QString::number(value); }

}  // namespace platform
