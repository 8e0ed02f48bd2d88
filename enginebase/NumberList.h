#pragma once
// The proposed numbers of a number rule, and the month window from which an
// element's numbers are taken. Shared by the four-pillars and six-lines engines.
#include <algorithm>
#include <cstdint>

#include "calendar/Vodate.h"

// At most NumberListCapacity - 1 numbers, then the terminator -1.
constexpr int NumberListCapacity = 500;
constexpr std::int32_t NumberListEnd = -1;

struct NumberList {
    std::int32_t Values[NumberListCapacity];
    std::int32_t Count;
};

// Closes the list of its first count entries: each number once, ascending,
// then the terminator.
inline void CloseDistinctSorted(NumberList& list, int count)
{
    std::sort(list.Values, list.Values + count);
    count = static_cast<int>(std::unique(list.Values, list.Values + count) - list.Values);
    list.Values[count] = NumberListEnd;
    list.Count = count;
}

// The least number from 1 up whose last digit is tail (0-9): tail 0 starts at 10.
constexpr int FirstNumberWithTail(int tail) { return tail == 0 ? 10 : tail; }

// The half of 1..total from which an element takes its numbers in the month:
// an element in its 旺 or 相 season takes the upper half, any other the lower
// half; both halves hold the middle number(s).
struct MonthWindow {
    std::int32_t Low;
    std::int32_t High;
    constexpr bool Contains(std::int32_t n) const { return Low <= n && n <= High; }
};

// element, monthElement: Element 0-4 (水 木 火 土 金), any int taken mod 5;
// total: the largest number, 1 or more (any int is computed without overflow;
// callers take numbers from 1 up to total only, so a smaller total gives none).
constexpr MonthWindow MonthWindowOf(int element, int monthElement, int total)
{
    const int half = total / 2;
    const int relation = Mod(element % 5 - monthElement % 5, 5);  // 0-4
    const bool thriving = relation == 0 || relation == 1;         // 旺 or 相
    const int low = thriving ? half + total % 2 : 1;
    return MonthWindow {low, half + low};
}
