#pragma once
// Readable CalendarTime in test failure messages.
#include <ostream>

#include "calendar/Vodate.h"

inline std::ostream& operator<<(std::ostream& os, const CalendarTime& t)
{
    return os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute;
}
