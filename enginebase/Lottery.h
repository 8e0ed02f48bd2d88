#pragma once
// The lotteries that both engines serve and the games of each: their kinds,
// totals, picks and headings. The headings are GBK texts in Lottery.cpp.
#include <cstdint>

#include "enginebase/GameLine.h"

// The LotteryType of the engines' input.
enum LotteryKind : std::uint8_t {
    LotterySports = 0,
    LotteryWelfare = 1,
    LotteryNumeric = 2,  // the numeric game of the user's own total and pick
};

// Any type other than the two lotteries stands for the numeric game.
constexpr bool IsNumericGame(int lotteryType) { return lotteryType != LotterySports && lotteryType != LotteryWelfare; }

// The numeric game's largest number.
inline constexpr int NumericLeastTotal = 15;
inline constexpr int NumericMostTotal = 99;

// The games: the largest number, the numbers on a ticket and, for a zone
// game, the last number of its front zone.
inline constexpr int SuperLottoTotal = 47;
inline constexpr int SuperLottoPick = 7;
inline constexpr int SuperLottoFrontLast = 35;
inline constexpr int DoubleColourTotal = 49;
inline constexpr int DoubleColourPick = 7;
inline constexpr int DoubleColourFrontLast = 33;
inline constexpr int Pick5of22Total = 22;
inline constexpr int Pick5of22Pick = 5;
inline constexpr int Pick7of29Total = 29;
inline constexpr int Pick7of29Pick = 7;
inline constexpr int SevenHappyTotal = 30;
inline constexpr int SevenHappyPick = 7;

// Headings, each with its line breaks.
extern const char SuperLottoHeading[];
extern const char SevenStarHeading[];  // the digit games of the sports lottery
extern const char Pick5of22Heading[];
extern const char Pick7of29Heading[];
extern const char DoubleColourHeading[];
extern const char ThreeDHeading[];  // the digit game of the welfare lottery
extern const char SevenHappyHeading[];

// The sports lottery's zone and digit games, the same in both engines.
extern const report::ZoneGames SuperLottoGames;
