// The text helpers of the engines' GBK reports.
#include "enginebase/ReportText.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

namespace report {

constexpr char Comma[3] = "、";
constexpr char FullStop[3] = "。";

// The report needs only %d, %s, %Ns (right-aligned in N bytes) and %%; this
// small formatter writes them without the cost of the C library's printf.
void AppendFormat(std::string& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* p = format;
    while (*p != '\0') {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            text += p;
            break;
        }
        text.append(p, static_cast<std::size_t>(percent - p));
        p = percent + 1;
        int width = 0;
        while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        switch (*p) {
        case 'd': {
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, va_arg(args, int)).ptr;
            if (end - digits < width) text.append(static_cast<std::size_t>(width - (end - digits)), ' ');
            text.append(digits, static_cast<std::size_t>(end - digits));
            break;
        }
        case 's': {
            const char* value = va_arg(args, const char*);
            const std::size_t length = std::strlen(value);
            if (length < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - length, ' ');
            text.append(value, length);
            break;
        }
        case '%':
            text += '%';
            break;
        default:  // not used by the report: keep the text as written
            text.append(percent, static_cast<std::size_t>(p + (*p != '\0') - percent));
            break;
        }
        if (*p != '\0') ++p;
    }
    va_end(args);
}

void AppendNumber(std::string& text, int n, const char* after)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
    text += after;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const std::size_t n = std::char_traits<char>::length(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

}  // namespace report
