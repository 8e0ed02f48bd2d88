#pragma once
// The game lines of the per-game output, the same in the four-pillars and the
// six-lines engine. A line is its label, then each number as "n、"; a line that
// grew beyond its label ends with "。" in place of its last "、", one to which
// nothing was added stays the bare label. Lists are walked in ascending order.
#include <string>

#include "NumberList.h"

namespace bazicp {

// The line label + the numbers of list up to last, stopping at the first above.
void AppendNumbersUpTo(std::string& text, const char* label, const NumberList& list, int last);

// The two zone lines, split after frontLast: frontLabel + the numbers up to
// frontLast, "\r\n", backLabel + the numbers above it less frontLast, "\r\n\r\n".
void AppendZoneLines(std::string& text, const NumberList& list, const char* frontLabel,
                     const char* backLabel, int frontLast);

// The digit line of the numbers up to 30: "  " + their last digits, each digit
// once in the order of its first occurrence, then "\r\n\r\n".
void AppendDigitLine(std::string& text, const NumberList& list);

}  // namespace bazicp
