#pragma once
// The six-lines engine: the chart of a cast hexagram and its changed one
// (palaces, branches, relatives, spirits, hidden spirits), the analysis of the
// world line, the numbers that follow from it, and the report text.
//
// One engine serves one rendering:
//     CLiuYaocp engine(input);      // input: a filled LiuYaoInput
//     engine.ComputeGua();          // always true
//     report += engine.Report;      // GBK text
#include <cstdint>
#include <string>

#include "enginebase/NumberList.h"
#include "sixlines/LineCode.h"

// What the main window hands to the engine; the engine keeps its own copy.
struct LiuYaoInput {
    std::int16_t Pillars[4];   // GanZhi of the year, month, day and hour
    std::int16_t Total;        // numeric game: the largest number
    std::int16_t Pick;         // numeric game: the pick count (not read here)
    LineCode MainLines;        // the cast hexagram, top line first
    LineCode ChangedLines;     // the changed hexagram
    std::uint8_t WriteReport;  // set by the engine in its own copy
    std::uint8_t LotteryType;  // a LotteryKind; any other value is the numeric game
};

// The six relatives: (element of the line's branch - palace element) mod 5.
using Relative = std::uint8_t;  // 0 brothers .. 4 parents, see RelativeNames
// The six spirits, see SpiritNames.
using Spirit = std::uint8_t;

// Palace data of one hexagram.
struct HexagramInfo {
    std::uint8_t Palace;         // TrigramIndex of the palace
    std::uint8_t Generation;     // 1 pure .. 6 fifth, 7 wandering soul, 8 returning soul
    std::uint8_t WorldLine;      // 0..5 counted from the bottom line
    std::uint8_t ResponseLine;   // (WorldLine + 3) mod 6
    std::uint8_t UpperTrigram;   // TrigramIndex of the top three lines
    std::uint8_t LowerTrigram;   // TrigramIndex of the bottom three lines
    std::uint8_t PalaceElement;  // Element of the palace
};

// Place 1..64 of a hexagram in HexagramNames.
constexpr int PalaceNumber(const HexagramInfo& h) { return h.Palace * 8 + h.Generation; }

class CLiuYaocp {
public:
    // Any input: the pillars are taken mod 60, a line character other than
    // '1'..'4' reads as a young yang, a Total below 1 gives no numbers.
    explicit CLiuYaocp(const LiuYaoInput& input);
    virtual ~CLiuYaocp();

    // Writes the whole six-lines report into Report. Always true.
    bool ComputeGua();

    // Palace (TrigramIndex) of a code of six characters '1'..'4'; rewrites
    // '3' to '1' and '4' to '2' in place and sets the generation (1..8) and the
    // world line (0..5 from the bottom). A code outside that form matches no
    // palace: after its four palaces the search ends with the pure hexagram
    // of the first palace tried.
    int FindPalace(LineCode& code, std::int16_t& generation, std::int16_t& worldLine) const;

    // Fills the chart members and appends the chart text to Report.
    void BuildChart();

    // One-line analysis of a cast line: subject (at most four GBK bytes; null
    // reads as empty), line 0..5 from the bottom (any int, taken mod 6), its
    // branch (any int, taken mod 12). GBK, no line breaks.
    std::string DescribeLine(const char* subject, int line, int branch) const;

    // Column of the tail digits for an element (any int, taken mod 5): 0 the
    // odd tail, 1 the even one.
    int TailParity(int element, bool strong) const;

    // Whether the world line is weak (by its hexagram or a void branch).
    bool WorldLineWeak() const;

    // The world-line analysis and numbers: appends to Report, rewrites Numbers.
    void PickByWorldLine();

    void OutputSportsLottery();
    void OutputWelfareLottery();
    void OutputCustomLottery();

    std::string Report;
    LiuYaoInput Input;
    std::int16_t Pillars[4];       // the chart's pillars, 0..59
    std::uint8_t LineBranches[6];  // index 0 = bottom line
    std::uint8_t LineRelatives[6];
    std::uint8_t LineSpirits[6];
    std::uint8_t ChangedBranches[6];
    std::uint8_t ChangedRelatives[6];  // against the cast hexagram's palace
    HexagramInfo MainHexagram;
    HexagramInfo ChangedHexagram;
    TrigramCode TrigramCodes[TrigramCount];
    NumberList Numbers;

    // Tables of the engine; trigram tables in TrigramIndex order.
    static constexpr std::uint8_t NajiaStart[TrigramCount] = {1, 6, 4, 1, 2, 3, 5, 8};
    static constexpr std::uint8_t PalaceElements[TrigramCount] = {4, 4, 2, 1, 1, 0, 3, 3};
    // Branch of the growth stage "long life" for each Element.
    static constexpr std::uint8_t ElementGrowthStart[5] = {9, 0, 3, 9, 6};
    // Harm partner of each Branch.
    static constexpr std::uint8_t SixHarmPartner[12] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 10};
    // PalaceNumbers whose world line counts as weak.
    static constexpr std::uint8_t WeakWorldHexagrams[24] = {2,  8,  10, 11, 13, 15, 16, 18, 19, 21, 22, 26,
                                                            27, 35, 38, 42, 43, 44, 46, 49, 51, 53, 59, 64};
    // Three-branch groups by the product and sum of their branch numbers,
    // Hai counted as 12; ThreeBranchTexts holds the text of each row.
    struct ThreeBranchGroup {
        int Product;
        int Sum;
    };
    static constexpr ThreeBranchGroup ThreeBranchGroups[10] = {{231, 21}, {384, 24}, {120, 18}, {45, 15},  {24, 15},
                                                               {60, 12},  {336, 21}, {990, 30}, {176, 21}, {162, 18}};

    // GBK texts, defined in Liuyaocp.cpp.
    static const char* const RelativeNames[5];
    static const char* const SpiritNames[6];
    static const char* const LineGlyphs[4];  // by line value 1..4, eight bytes each
    static const char* const GrowthStageNames[12];
    static const char* const ThreeBranchTexts[10];
    // The 64 names, eight bytes an entry in PalaceNumber order (place 1 first).
    static const char HexagramNames[64 * 8 + 1];

    // Name of hexagram 1..64 without its padding spaces; any other number: "".
    static std::string HexagramName(int palaceNumber);

private:
    int TrigramIndexOf(const char* threeLines) const;
    void FillHexagram(const LineCode& lines, HexagramInfo& info, std::uint8_t branches[6]) const;
    int WorldElement() const;
};
