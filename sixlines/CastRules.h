#pragma once
// The casting rules of the three-coin window, as plain functions without any
// window state.
//
// How the casting window calls them:
//
//  * Manual cast (its "build" button, and the seventh press of the toss
//    button): read the six radio groups, top line (RdoBox0) first,
//        std::array<int, 6> indexes = {RdoBox0->index, ..., RdoBox5->index};
//        result = CastFromRadioIndexes(indexes);   // result.CastDone is true
//    then close the window.
//
//  * Stop of an animated toss: with TossCount n in 1..6 and the three coin
//    sides (0 face, 1 back),
//        RdoBox[RadioGroupOfToss(n)]->setIndex(TossRadioIndex(s0, s1, s2));
//    Nothing changes while TossCount is 0.
//
//  * Cast from the draw time: with DrawTime the clock time of the draw,
//        const TimeCast cast = CastFromDrawTime(DrawTime);
//        if (cast.Refusal != CastRefusal::None) {
//            // error box, caption "时间错误" in the window's own text, message
//            // CastRefusalText(cast.Refusal) (GBK, convert it for display);
//            // the window stays open and its result unchanged
//        } else {
//            result = cast.Result;                   // result.CastDone is true
//            // close the window
//        }
#include <array>
#include <cstdint>

#include "calendar/Vodate.h"
#include "sixlines/LineCode.h"

// Line codes of a manual cast. radioIndexes[i] is the selected item (0..3) of
// the radio group of line i, i = 0 the top line; the line value is index + 1.
// In the changed code 3 becomes '2' and 4 becomes '1'. An index outside 0..3
// is taken as 0.
CastResult CastFromRadioIndexes(const std::array<int, 6>& radioIndexes);

// Radio item index of one toss from its three coin sides (0 face, 1 back):
// the number of backs - 1, with no back counting as four backs (item 3).
// Any ints: a side other than 0 is a back.
int TossRadioIndex(int side0, int side1, int side2);

// Radio group (0 = top line .. 5 = bottom line) that toss n (1..6) fills:
// the tosses fill the lines from the bottom upward. Any other n fills none: -1.
constexpr int RadioGroupOfToss(int toss) { return toss >= 1 && toss <= 6 ? 6 - toss : -1; }

// Why a cast from the draw time is refused.
enum class CastRefusal : std::uint8_t {
    None,              // the cast succeeded
    YearOutOfRange,    // year outside 1900..2050, also after a 23:xx move
    DateDoesNotExist,  // no such date or clock time, as the four-pillars engine refuses it
};

// The cast from the draw time with its intermediate values.
struct TimeCast {
    CastRefusal Refusal = CastRefusal::None;
    CastResult Result;            // CastDone only when Refusal is None
    std::int16_t LunarMonth = 0;  // 1..12, a leap month as its plain number
    std::int16_t LunarDay = 0;    // 1..30; a 23:xx draw takes the next day's
    int YearNumber = 0;           // 1..12, year branch counted Zi = 1, by the
                                  // beginning-of-spring minute of the draw
    TrigramIndex UpperTrigram = 0;
    int HourNumber = 0;  // 1..12, 23:xx and 0:xx give 1
    TrigramIndex LowerTrigram = 0;
    int MovingLine = 0;  // 1..6 counted from the bottom
};

// Any drawTime; the cast needs a year 1900..2050, a real date (month 1..12, day
// 1 to the month's length) and a clock time (hour 0..23, minute 0..59).
TimeCast CastFromDrawTime(const CalendarTime& drawTime);

// The message of a refusal as GBK text ("" for CastRefusal::None or any other value).
const char* CastRefusalText(CastRefusal refusal);
