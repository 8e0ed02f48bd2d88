#pragma once
// The game lines of the per-game output, the same in the four-pillars and the
// six-lines engine. A line is its label, then each number as "n、"; a line that
// grew beyond its label ends with "。" in place of its last "、", one to which
// nothing was added stays the bare label. Lists are walked in ascending order.
#include <string>

#include "enginebase/NumberList.h"

namespace report {

// The line label + the numbers of list up to last, stopping at the first above.
void AppendNumbersUpTo(std::string& text, const char* label, const NumberList& list, int last);
// The line label + every number of list.
void AppendNumberLine(std::string& text, const char* label, const NumberList& list);

// The games of a lottery cut from one list by zones and by last digits.
struct ZoneGames {
    const char* Heading;     // of the zone game, with its line breaks
    const char* FrontLabel;  // of the zone lines
    const char* BackLabel;
    int FrontLast;             // the last number of the front zone
    const char* DigitHeading;  // of the digit games, with its line break
};

// Heading; the zone lines: FrontLabel + the numbers up to FrontLast, "\r\n",
// BackLabel + the numbers above it less FrontLast, "\r\n\r\n"; DigitHeading; the
// digit line of the numbers up to 30: "  " + their last digits, each digit once
// in the order of its first occurrence, "\r\n\r\n".
void AppendZoneGames(std::string& text, const NumberList& list, const ZoneGames& games);

}  // namespace report
