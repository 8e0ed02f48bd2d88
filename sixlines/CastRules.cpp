// Casting rules of the three-coin window (manual cast, coin toss, draw time).
#include "CastRules.h"

namespace {

constexpr int RadioItemCount = 4;   // one back, two backs, three backs, no back
constexpr int CoinCount = 3;

}  // namespace

CastResult CastFromRadioIndexes(const std::array<int, 6>& radioIndexes)
{
    CastResult result;
    for (int i = 0; i < 6; ++i) {
        const int index = radioIndexes[i];
        const int value = index >= 0 && index < RadioItemCount ? index + 1 : 1;  // 1..4
        result.MainLines[i] = static_cast<char>('0' + value);
        result.ChangedLines[i] = value == 3 ? '2' : value == 4 ? '1' : result.MainLines[i];
    }
    result.MainLines[6] = '\0';
    result.ChangedLines[6] = '\0';
    result.CastDone = true;
    return result;
}

int TossRadioIndex(int side0, int side1, int side2)
{
    int backs = (side0 != 0) + (side1 != 0) + (side2 != 0);  // 0..3
    if (backs == 0) backs = CoinCount + 1;                   // three faces: old yin
    return backs - 1;
}

const char* CastRefusalText(CastRefusal refusal)
{
    switch (refusal) {
    case CastRefusal::YearOutOfRange: return "年份在1900-2050之间";
    case CastRefusal::DateDoesNotExist: return "不存在这个日期";
    case CastRefusal::None: break;
    }
    return "";
}
