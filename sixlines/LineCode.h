#pragma once
// How a hexagram and a trigram are written as characters, and what the
// casting window leaves for its caller. No text here: plain ASCII codes.
#include <array>
#include <cstddef>
#include <cstdint>

// A hexagram, top line first: [0] is the top line, [5] the bottom line,
// [6] the terminating zero. Each line is one of:
//   '1' young yang, '2' young yin, '3' old (moving) yang, '4' old (moving) yin.
// A changed hexagram holds only '1' and '2'. data() is a C string.
using LineCode = std::array<char, 7>;

// A trigram, top line first: '1' yang, '2' yin, then the terminating zero.
using TrigramCode = std::array<char, 4>;

// The order of every trigram table: 0 Qian, 1 Dui, 2 Li, 3 Zhen, 4 Xun,
// 5 Kan, 6 Gen, 7 Kun (the calendar's trigram names in this order).
using TrigramIndex = int;
constexpr int TrigramCount = 8;

// The lines of trigram k: with v = 7 - k, line i (0 top, 1 middle, 2 bottom)
// is yang when bit i of v is set. Qian "111", Dui "211", Li "121",
// Zhen "221", Xun "112", Kan "212", Gen "122", Kun "222". k 0-7; any other k
// has no trigram: the empty code.
constexpr TrigramCode TrigramLines(TrigramIndex k)
{
    if (k < 0 || k >= TrigramCount) return TrigramCode {};
    const int v = 7 - k;
    TrigramCode code {};
    for (std::size_t i = 0; i < 3; ++i) code[i] = (v >> i) & 1 ? '1' : '2';
    code[3] = '\0';
    return code;
}

// What the casting window leaves after its modal run. CastDone is false until
// one of the three casts has finished; the two codes are valid only then.
struct CastResult {
    bool CastDone = false;
    LineCode MainLines {};
    LineCode ChangedLines {};
};
