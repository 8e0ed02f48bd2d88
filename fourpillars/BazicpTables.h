#pragma once
// The tables of the four-pillars engine: the weighing of the pillars and the
// number rules. Private to the engine's sources; no GBK text.
#include "fourpillars/Bazicp.h"

namespace bazicp {

// ---------------------------------------------------------------------------
// The weighing.

// Hidden stems of each Branch (亥 … 戌) as Stem digits, and their weights as
// two-digit fields in the same order.
inline constexpr const char* HiddenStems[12] = {"19",  "0",  "086", "135", "2", "250",
                                                "735", "64", "264", "579", "8", "845"};
inline constexpr const char* HiddenStemWeights[12] = {
    "1230",    // 亥: 甲 12, 壬 30
    "30",      // 子: 癸 30
    "090318",  // 丑: 癸 9, 辛 3, 己 18
    "300707",  // 寅: 甲 30, 丙 7, 戊 7
    "30",      // 卯: 乙 30
    "091803",  // 辰: 乙 9, 戊 18, 癸 3
    "093005",  // 巳: 庚 9, 丙 30, 戊 5
    "0930",    // 午: 己 9, 丁 30
    "031809",  // 未: 乙 3, 己 18, 丁 9
    "103003",  // 申: 戊 10, 庚 30, 壬 3
    "30",      // 酉: 辛 30
    "090318",  // 戌: 辛 9, 丁 3, 戊 18
};

// Branch of 长生 for each Stem 癸 … 壬.
inline constexpr int GrowthStart[10] = {4, 0, 7, 3, 10, 3, 10, 6, 1, 9};

// Main-qi Stem of each month Branch 亥 … 戌.
inline constexpr int MonthQi[12] = {9, 0, 6, 1, 2, 5, 3, 4, 6, 7, 8, 5};

// Season factor by the TenGod of the month's main qi seen from a stem (比肩 … 正印).
// Kept in single precision: the products are formed from these float values.
inline constexpr float SeasonFactor[10] = {2.0f, 1.75f, 0.9f, 1.0f, 0.7f, 0.8f, 0.5f, 0.6f, 1.5f, 1.25f};

// Three-harmony rows: start (长生), middle (帝旺), end (墓) and the row's element.
struct HarmonyRow {
    int start, middle, end, element;
};
inline constexpr HarmonyRow HarmonyTriples[4] = {
    {9, 1, 5, 0},   // 申子辰 水
    {0, 4, 8, 1},   // 亥卯未 木
    {3, 7, 11, 2},  // 寅午戌 火
    {6, 10, 2, 4},  // 巳酉丑 金
};

// Three-branch groups as sorted branch sets, with their element and base bonus.
struct BranchGroup {
    int branches[3];  // ascending
    int element;
    int base;
};
inline constexpr int ThreeHarmonyBase = 81;
inline constexpr int ThreeMeetingBase = 120;
inline constexpr BranchGroup ThreeBranchGroups[8] = {
    {{3, 7, 11}, 2, ThreeHarmonyBase},   // 寅午戌
    {{0, 4, 8}, 1, ThreeHarmonyBase},    // 亥卯未
    {{2, 6, 10}, 4, ThreeHarmonyBase},   // 巳酉丑
    {{1, 5, 9}, 0, ThreeHarmonyBase},    // 申子辰
    {{0, 1, 2}, 0, ThreeMeetingBase},    // 亥子丑
    {{3, 4, 5}, 1, ThreeMeetingBase},    // 寅卯辰
    {{6, 7, 8}, 2, ThreeMeetingBase},    // 巳午未
    {{9, 10, 11}, 4, ThreeMeetingBase},  // 申酉戌
};
inline constexpr int FourStorehouses[4] = {2, 5, 8, 11};  // 丑辰未戌, sorted
inline constexpr int FourStorehousesElement = 3;          // 土
inline constexpr int FourStorehousesBase = 150;
inline constexpr int HalfHarmonyBase = 45;

// Base score: 36 times the day stem's factor, 18 up or down by growth stage.
inline constexpr int StemWeight = 36;
inline constexpr int RootWeight = 18;
inline constexpr int StageRoot[12] = {1, 0, 1, 1, 1, -1, -1, -1, 0, -1, 0, 0};  // 长生 … 养

// Favourable groups then unfavourable ones, -1 none: states 0-3, then 4-6.
inline constexpr int FavourableRelations[2][6] = {
    {4, 0, -1, 3, 2, 1},
    {3, 2, 1, 4, 0, -1},
};

// States 0-3 favour the supporting groups (companions and seal), 4-6 the
// draining ones: the rows of FavourableRelations.
constexpr bool FavoursSupport(int state) { return state <= StateBalanced; }

// ---------------------------------------------------------------------------
// The number rules.

// GanZhi opening each element's first nayin pair, and the offsets of its six pairs.
inline constexpr int NayinStart[5] = {13, 49, 25, 37, 1};  // 丙子 壬子 戊子 庚子 甲子
inline constexpr int NayinOffsets[6] = {0, 8, 16, 30, 38, 46};

// Trigram palaces (TrigramIndex 0 乾 … 7 坤) of each element.
struct Palaces {
    int count;
    int palace[2];
};
inline constexpr Palaces ElementPalaces[5] = {
    {1, {5, 0}},  // 水 坎
    {2, {3, 4}},  // 木 震 巽
    {1, {2, 0}},  // 火 离
    {2, {6, 7}},  // 土 艮 坤
    {2, {0, 1}},  // 金 乾 兑
};
inline constexpr int PalaceStartNumber[8] = {7, 6, 1, 3, 2, 8, 4, 5};  // 乾 兑 离 震 巽 坎 艮 坤
inline constexpr int PalaceStep = 8;

// Relation of the best favourable element to the day element, by StrengthState.
inline constexpr int BestRelationByState[StrengthStateCount] = {4, 4, 0, 4, 2, 3, 1};

inline constexpr int TailStep = 10;

}  // namespace bazicp
