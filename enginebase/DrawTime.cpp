// The refusal texts of the draw times; those naming the range are checked
// against its numbers.
#include "enginebase/DrawTime.h"

#include <string_view>

namespace {

// Whether text names the range as "first-last".
constexpr bool NamesDrawYears(std::string_view text)
{
    static_assert(FirstDrawYear >= 1000 && LastDrawYear <= 9999, "four digits a year");
    char range[9] = {};
    for (int i = 0, first = FirstDrawYear, last = LastDrawYear; i < 4; ++i, first /= 10, last /= 10) {
        range[3 - i] = static_cast<char>('0' + first % 10);
        range[8 - i] = static_cast<char>('0' + last % 10);
    }
    range[4] = '-';
    return text.find(std::string_view(range, sizeof range)) != std::string_view::npos;
}

}  // namespace

constexpr char DrawYearRefusal[] = "年份在1900-2050之间";
constexpr char LunarYearRefusal[] = "时间越界，年份在1900-2050之间";
constexpr char NoSuchDateRefusal[] = "不存在这个日期";
static_assert(NamesDrawYears(DrawYearRefusal) && NamesDrawYears(LunarYearRefusal));
