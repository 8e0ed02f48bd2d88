// The per-game output of the four-pillars engine: the games of each lottery.
#include <string>

#include "enginebase/GameLine.h"
#include "enginebase/Lottery.h"
#include "fourpillars/Bazicp.h"

using namespace report;

namespace {

namespace Text {
constexpr const char* RedBalls = "  红球：";
constexpr const char* BlueBalls = "  蓝球：";
constexpr const char* Indent = "  ";
}  // namespace Text

// The games of each lottery. The zone and digit games are cut from one
// five-elements list; each whole-list game shows its own rule's list.
constexpr ZoneGames DoubleColour {.Heading = DoubleColourHeading,
                                  .FrontLabel = Text::RedBalls,
                                  .BackLabel = Text::BlueBalls,
                                  .FrontLast = DoubleColourFrontLast,
                                  .DigitHeading = ThreeDHeading};

struct WholeListGame {
    std::int16_t Total;
    std::int16_t Pick;
    void (CBaZicp::*Rule)();  // a number rule that writes no section
    const char* Heading;
};
constexpr WholeListGame Pick5of22 {Pick5of22Total, Pick5of22Pick, &CBaZicp::PickByNayin, Pick5of22Heading};
constexpr WholeListGame Pick7of29 {Pick7of29Total, Pick7of29Pick, &CBaZicp::PickByTrigrams, Pick7of29Heading};
constexpr WholeListGame SevenHappy {SevenHappyTotal, SevenHappyPick, &CBaZicp::PickByNayin, SevenHappyHeading};

// Room reserved for the game text, in bytes.
constexpr std::size_t GameTextCapacity = 2048;

// The game text of the lottery's five-elements list, whose section goes into the report.
std::string ZoneGamesText(CBaZicp& engine, std::int16_t total, std::int16_t pick, const ZoneGames& games)
{
    engine.Input.Total = total;
    engine.Input.Pick = pick;
    engine.Input.WriteReport = 1;
    engine.PickByFiveElements();
    std::string text;
    text.reserve(GameTextCapacity);
    AppendZoneGames(text, engine.Numbers, games);
    return text;
}

// The game's heading and a line of every number of its rule's list.
void AppendWholeListGame(CBaZicp& engine, std::string& text, const WholeListGame& game)
{
    engine.Input.Total = game.Total;
    engine.Input.Pick = game.Pick;
    engine.Input.WriteReport = 0;
    (engine.*game.Rule)();
    text += game.Heading;
    AppendNumberLine(text, Text::Indent, engine.Numbers);
}

}  // namespace

void CBaZicp::OutputSportsLottery()
{
    std::string text = ZoneGamesText(*this, SuperLottoTotal, SuperLottoPick, SuperLottoGames);
    AppendWholeListGame(*this, text, Pick5of22);
    text += "\r\n\r\n";
    AppendWholeListGame(*this, text, Pick7of29);
    Report += text;
}

void CBaZicp::OutputWelfareLottery()
{
    std::string text = ZoneGamesText(*this, DoubleColourTotal, DoubleColourPick, DoubleColour);
    AppendWholeListGame(*this, text, SevenHappy);
    Report += text;
}

void CBaZicp::OutputCustomLottery()
{
    Input.WriteReport = 1;
    PickByFiveElements();
    PickByNayin();
    PickByTrigrams();
}

void CBaZicp::OutputLottery()
{
    if (Input.LotteryType == LotterySports)
        OutputSportsLottery();
    else if (Input.LotteryType == LotteryWelfare)
        OutputWelfareLottery();
    else
        OutputCustomLottery();
}
