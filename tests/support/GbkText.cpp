/*
 * Turns GBK bytes into UTF-8 for test messages, with PrintTo also making line ends visible;
 * malformed bytes appear as escapes.
 */
#include "tests/support/GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

std::string GbkToUtf8(std::string_view gbk)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    // Without a converter the bytes are returned as they are.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(gbk);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        // What was converted before the stop is already appended. E2BIG only means that the buffer
        // is full, so the next pass goes on from there.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte that is not GBK: show it as an escape and go on after it.
            char escape[8];
            // The cast avoids sign extension: byte 0x80 prints as \x80.
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*in));
            out += escape;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

void PrintTo(const GbkText& text, std::ostream* os)
{
    std::string shown;
    for (char c : GbkToUtf8(text.bytes)) {
        // A line feed is shown as an escape and also breaks the line, so long reports stay
        // readable.
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n\n";
        else
            shown += c;
    }
    *os << "\"" << shown << "\"";
}
