// The constant tables of the calendar engine and the name tables that every
// engine shares. Compiled with a GBK execution character set: the literals
// below are GBK bytes at run time.
#include "calendar/Vodate.h"

// --- The shared constant set, in its order of declaration -----------------

const char ProvinceNames[ProvinceCount][ProvinceNameWidth] = {
    "福建省", "北京市", "天津市", "河北省",   "山西省",  //  0-4
    "内蒙古", "辽宁省", "吉林省", "黑龙江省", "上海市",  //  5-9
    "江苏省", "浙江省", "安徽省", "江西省",   "山东省",  // 10-14
    "河南省", "湖北省", "湖南省", "广东省",   "广西",    // 15-19
    "海南省", "四川省", "重庆市", "贵州省",   "云南省",  // 20-24
    "西藏",   "陕西省", "甘肃省", "青海省",   "宁夏",    // 25-29
    "新疆",   "台湾省", "香港",   "澳门",     "未知地",  // 30-34
};

// Monday first, Sunday last.
const char WeekdayNames[7][ShortNameWidth] = {"一", "二", "三", "四", "五", "六", "日"};

const char StemNames[10][StemNameWidth] = {
    "癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬",
};

const char BranchNames[12][ShortNameWidth] = {
    "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌",
};

const char TenGodNames[10][PairNameWidth] = {
    "比肩", "劫财", "食神", "伤官", "偏财", "正财", "七杀", "正官", "偏印", "正印",
};

const char TenGodGroupNames[5][PairNameWidth] = {"比劫", "食伤", "财星", "官星", "印星"};

//                                   亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌
const std::uint8_t BranchCodes[12] = {0, 1, 6, 3, 2, 7, 4, 5, 6, 9, 8, 7};

//                                 癸 甲 乙 丙 丁 戊 己 庚 辛 壬
const std::uint8_t StemCodes[10] = {0, 3, 2, 5, 4, 7, 6, 9, 8, 1};

const char ElementNames[ElementCount][ShortNameWidth] = {"水", "木", "火", "土", "金"};

const char StateNames[7][PairNameWidth] = {
    "从旺", "太弱", "偏弱", "平和", "偏旺", "太旺", "从弱",
};

// For each element its odd tail digit, then its even one. Earth's even digit is
// stored as 0: a series of tail 0 starts at 10.
const std::int16_t TailDigits[10] = {
    1, 6,  // 水
    3, 8,  // 木
    7, 2,  // 火
    5, 0,  // 土
    9, 4,  // 金
};

const char TrigramNames[8][ShortNameWidth] = {"乾", "兑", "离", "震", "巽", "坎", "艮", "坤"};

// --- Beside the set ------------------------------------------------------

const char SeasonNames[5][ShortNameWidth] = {"旺", "相", "休", "囚", "死"};

// Entry 0 is never printed: ChineseNumeral writes 1-30 only.
const char Numerals[10][ShortNameWidth] = {"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// --- Calendar tables -----------------------------------------------------

const std::int16_t CVoDate::MonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Equation of time (apparent minus mean solar time) in whole minutes, one value
// per day of a 366-day year, indexed by whole days since 1 January. A common year
// reads it with the same index, so from 1 March on it takes the value listed one
// day earlier.
const std::int16_t CVoDate::EquationOfTime[366] = {
    -3,  -3,  -4,  -4,  -5,  -5,  -6,  -6,  -7,  -7,  -7,  -8,  -8,  -9,  -9,  -9,
    -10, -10, -10, -10, -11, -11, -11, -12, -12, -12, -12, -12, -13, -13, -13,  // Jan
    -13, -13, -13, -13, -14, -14, -14, -14, -14, -14, -14, -14, -14, -14, -14, -14,
    -14, -14, -13, -13, -13, -13, -13, -13, -13, -13, -12, -12, -12,  // Feb
    -12, -12, -12, -11, -11, -11, -11, -11, -10, -10, -10, -9,  -9,  -9,  -9,  -8,
    -8,  -8,  -8,  -7,  -7,  -7,  -6,  -6,  -6,  -5,  -5,  -5,  -5,  -4,  -4,  // Mar
    -4,  -3,  -3,  -3,  -2,  -2,  -2,  -2,  -1,  -1,  -1,  0,   0,   0,   0,   0,
    0,   0,   0,   0,   1,   1,   1,   1,   1,   2,   2,   2,   2,   2,  // Apr
    2,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,
    3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   3,   2,   2,   2,   2,  // May
    2,   2,   2,   1,   1,   1,   1,   1,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   -1,  -1,  -1,  -1,  -2,  -2,  -2,  -2,  -2,  -3,  -3,  -3,  // Jun
    -3,  -3,  -4,  -4,  -4,  -4,  -4,  -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,
    -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  -6,  // Jul
    -6,  -6,  -6,  -6,  -6,  -5,  -5,  -5,  -5,  -5,  -5,  -5,  -4,  -4,  -4,  -4,
    -4,  -3,  -3,  -3,  -3,  -3,  -2,  -2,  -2,  -1,  -1,  -1,  -1,  0,   0,  // Aug
    0,   0,   0,   0,   1,   1,   1,   2,   3,   2,   3,   3,   3,   4,   4,   4,
    5,   5,   6,   6,   6,   7,   7,   7,   8,   8,   8,   9,   9,   9,  // Sep
    10,  10,  10,  11,  11,  11,  12,  12,  12,  12,  13,  13,  13,  13,  14,  14,
    14,  14,  14,  15,  15,  15,  15,  15,  15,  15,  16,  16,  16,  16,  16,  // Oct
    16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  15,  15,  15,  15,  15,
    15,  14,  14,  14,  14,  14,  13,  13,  13,  12,  12,  12,  11,  11,  // Nov
    11,  10,  10,  10,  9,   9,   8,   8,   7,   7,   6,   6,   6,   5,   5,   4,
    4,   3,   3,   2,   2,   1,   1,   0,   0,   0,   0,   -1,  -1,  -2,  -2,  // Dec
};

// The month after which each lunar year (by the Gregorian year it starts in) has
// its leap month; 0 when it has none. 10, 11, 12 are stored as '1', '2', '3'.
const std::uint8_t CVoDate::LeapMonths[LeapMonthsLastYear - LeapMonthsFirstYear + 1] = {
    0,                                 // 1899
    8, 0, 0, 5,   0,   0, 4, 0, 0, 2,  // 1900-1909
    0, 6, 0, 0,   5,   0, 0, 2, 0, 7,  // 1910-1919
    0, 0, 5, 0,   0,   4, 0, 0, 2, 0,  // 1920-1929
    6, 0, 0, 5,   0,   0, 3, 0, 7, 0,  // 1930-1939
    0, 6, 0, 0,   4,   0, 0, 2, 0, 7,  // 1940-1949
    0, 0, 5, 0,   0,   3, 0, 8, 0, 0,  // 1950-1959
    6, 0, 0, 4,   0,   0, 3, 0, 7, 0,  // 1960-1969
    0, 5, 0, 0,   4,   0, 8, 0, 0, 6,  // 1970-1979
    0, 0, 4, 0,   '1', 0, 0, 6, 0, 0,  // 1980-1989
    5, 0, 0, 3,   0,   8, 0, 0, 5, 0,  // 1990-1999
    0, 4, 0, 0,   2,   0, 7, 0, 0, 5,  // 2000-2009
    0, 0, 4, 0,   9,   0, 0, 6, 0, 0,  // 2010-2019
    4, 0, 0, 2,   0,   6, 0, 0, 5, 0,  // 2020-2029
    0, 3, 0, '2', 0,   0, 6, 0, 0, 5,  // 2030-2039
    0, 0, 2, 0,   7,   0, 0, 5, 0, 0,  // 2040-2049
    3,                                 // 2050
};
