// The per-game output of the four-pillars engine, and the day-master override.
#include <algorithm>
#include <limits>
#include <string>

#include "Bazicp.h"
#include "GameLine.h"

using namespace bazicp;

namespace {

namespace Text {
constexpr const char* SuperLottoHeading = "\r\n【超级大乐透】\r\n";
constexpr const char* SevenStarHeading = "【七星彩、排列三、排列五】(每个位上的数)\r\n";
constexpr const char* Pick5of22Heading = "【22选5】\r\n";
constexpr const char* Pick7of29Heading = "【29选7】\r\n";
constexpr const char* DoubleColourHeading = "\r\n【双色球】\r\n";
constexpr const char* ThreeDHeading = "【3D】(每个位上的数)\r\n";
constexpr const char* SevenHappyHeading = "【七乐彩】\r\n";
constexpr const char* FrontZone = "  前区：";
constexpr const char* BackZone = "  后区：";
constexpr const char* RedBalls = "  红球：";
constexpr const char* BlueBalls = "  蓝球：";
constexpr const char* Indent = "  ";
}  // namespace Text

// The games' totals and pick counts.
constexpr int SuperLottoTotal = 47, SuperLottoPick = 7, SuperLottoFront = 35;
constexpr int Pick5of22Total = 22, Pick5of22Pick = 5;
constexpr int Pick7of29Total = 29, Pick7of29Pick = 7;
constexpr int DoubleColourTotal = 49, DoubleColourPick = 7, DoubleColourRed = 33;
constexpr int SevenHappyTotal = 30, SevenHappyPick = 7;
// Room reserved for the game text, in bytes.
constexpr std::size_t GameTextCapacity = 2048;

// A line of every number of the list.
void AppendWholeLine(std::string& text, const NumberList& list)
{
    // The limit is the largest int, so no number of the list can lie above it and the whole list
    // goes into the line.
    AppendNumbersUpTo(text, Text::Indent, list, std::numeric_limits<int>::max());
}

}  // namespace

// The rules read the total from Input and rewrite Numbers, so the lines of one game must be
// appended before the next rule runs. A single five-elements list, of numbers up to 47, serves
// both the zone lines and the digit line.
void CBaZicp::OutputSportsLottery()
{
    Input.Total = SuperLottoTotal;
    Input.Pick = SuperLottoPick;
    Input.WriteReport = 1;
    PickByFiveElements();
    // PickByFiveElements has by now written its section to the end of Report. The game lines
    // gather here and join Report last, so they follow that section.
    std::string text;
    text.reserve(GameTextCapacity);
    text = Text::SuperLottoHeading;
    AppendZoneLines(text, Numbers, Text::FrontZone, Text::BackZone, SuperLottoFront);
    text += Text::SevenStarHeading;
    AppendDigitLine(text, Numbers);

    Input.Total = Pick5of22Total;
    Input.Pick = Pick5of22Pick;
    // Stays 0 for the trigram rule below as well, so both rules only fill Numbers and write no
    // section.
    Input.WriteReport = 0;
    PickByNayin();
    text += Text::Pick5of22Heading;
    AppendWholeLine(text, Numbers);
    text += "\r\n\r\n";

    Input.Total = Pick7of29Total;
    Input.Pick = Pick7of29Pick;
    PickByTrigrams();
    text += Text::Pick7of29Heading;
    AppendWholeLine(text, Numbers);
    Report += text;
}

void CBaZicp::OutputWelfareLottery()
{
    Input.Total = DoubleColourTotal;
    Input.Pick = DoubleColourPick;
    Input.WriteReport = 1;
    PickByFiveElements();
    std::string text;
    text.reserve(GameTextCapacity);
    text = Text::DoubleColourHeading;
    AppendZoneLines(text, Numbers, Text::RedBalls, Text::BlueBalls, DoubleColourRed);
    text += Text::ThreeDHeading;
    AppendDigitLine(text, Numbers);

    Input.Total = SevenHappyTotal;
    Input.Pick = SevenHappyPick;
    Input.WriteReport = 0;
    PickByNayin();
    text += Text::SevenHappyHeading;
    AppendWholeLine(text, Numbers);
    Report += text;
}

void CBaZicp::OutputCustomLottery()
{
    // Input.Total keeps the value it came with, and each rule appends its own section to Report,
    // so the order of the calls is the order of reading.
    Input.WriteReport = 1;
    PickByFiveElements();
    PickByNayin();
    PickByTrigrams();
}

void CBaZicp::GetTenGodStrengths(std::int16_t strengths[TenGodCount], DayStem& dayStem,
                                 std::uint8_t& state) const
{
    dayStem = static_cast<DayStem>(Pillars[2] % 10);
    state = State;
    std::copy(TenGodStrength, TenGodStrength + TenGodCount, strengths);
}

void CBaZicp::SetTenGodStrengths(const std::int16_t strengths[TenGodCount], StateChoice choice)
{
    // The dialog offers 0 and the seven states; anything else counts as automatic.
    if (choice >= StateChoiceCount) choice = StateChoiceAutomatic;
    AutoState = choice == StateChoiceAutomatic;
    // Choices 1 to 7 stand for states 0 to 6: choice 3 forces state 2. Automatic also passes 0,
    // the value of choice 1, so AutoState must be set before the chart is written to tell the two
    // apart.
    const auto forcedState = static_cast<std::uint8_t>(AutoState ? 0 : choice - 1);
    std::copy(strengths, strengths + TenGodCount, TenGodStrength);
    // The input is ordered by ten god as seen from the day stem, StemStrength by stem code;
    // StemOfTenGod leads from one order to the other.
    for (int i = 0; i < TenGodCount; ++i) StemStrength[StemCodes[StemOfTenGod(Pillars[2], i)]] = strengths[i];
    // This starts Report afresh, so it must come before the lottery output, which only appends.
    WriteChartReport(forcedState);
    if (Input.LotteryType == 0)
        OutputSportsLottery();
    else if (Input.LotteryType == 1)
        OutputWelfareLottery();
    else
        OutputCustomLottery();
}
