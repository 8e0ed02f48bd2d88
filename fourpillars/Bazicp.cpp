// The four-pillars engine: the cast of a chart and its rebuild after the
// day-master override. BazicpPillars.cpp weighs the chart, BazicpChart.cpp
// writes its report, BazicpNumbers.cpp holds the number rules and
// BazicpGames.cpp the games of each lottery; BazicpTables.h the tables.
#include "fourpillars/Bazicp.h"

#include <algorithm>
#include <iterator>

CBaZicp::CBaZicp() = default;
CBaZicp::~CBaZicp() = default;

bool CBaZicp::Compute(const BaZiInput& input)
{
    Input = input;
    Input.WriteReport = 1;
    if (!PrepareDate()) return false;

    std::fill(std::begin(Pillars), std::end(Pillars), 0);
    std::fill(std::begin(CountsVisible), std::end(CountsVisible), 0);
    std::fill(std::begin(CountsWithHidden), std::end(CountsWithHidden), 0);
    Score = 0;
    std::fill(std::begin(StemStrength), std::end(StemStrength), 0);
    std::fill(std::begin(TenGodStrength), std::end(TenGodStrength), 0);
    std::fill(std::begin(ElementStrength), std::end(ElementStrength), 0);
    std::fill(std::begin(GroupStrength), std::end(GroupStrength), 0);
    BaseScore = 0;
    State = 0;
    std::fill(std::begin(FavourableElements), std::end(FavourableElements), 0);
    std::fill(std::begin(FavourableGroups), std::end(FavourableGroups), 0);
    AutoState = true;

    ComputePillars();
    ComputeStrengths();
    WriteChartReport(0);
    OutputLottery();
    return true;
}

void CBaZicp::GetTenGodStrengths(std::int16_t strengths[TenGodCount], DayStem& dayStem, std::uint8_t& state) const
{
    dayStem = static_cast<DayStem>(Pillars[2] % 10);
    state = State;
    std::copy(TenGodStrength, TenGodStrength + TenGodCount, strengths);
}

bool CBaZicp::SetTenGodStrengths(const std::int16_t strengths[TenGodCount], StateChoice choice)
{
    // The chart divides by the sum of the element strengths and by that of the
    // groups, each summed in int16 as the chart keeps them.
    std::int16_t byCode[10];
    for (int i = 0; i < TenGodCount; ++i) byCode[StemCodes[StemOfTenGod(Pillars[2], i)]] = strengths[i];
    int elementSum = 0;
    int groupSum = 0;
    for (int e = 0; e < ElementCount; ++e) {
        elementSum += static_cast<std::int16_t>(byCode[2 * e] + byCode[2 * e + 1]);
        groupSum += static_cast<std::int16_t>(strengths[2 * e] + strengths[2 * e + 1]);
    }
    if (elementSum == 0 || groupSum == 0) return false;

    // The dialog offers 0 and the seven states; anything else counts as automatic.
    if (choice >= StateChoiceCount) choice = StateChoiceAutomatic;
    AutoState = choice == StateChoiceAutomatic;
    const auto forcedState = static_cast<std::uint8_t>(AutoState ? 0 : choice - 1);
    std::copy(strengths, strengths + TenGodCount, TenGodStrength);
    std::copy(std::begin(byCode), std::end(byCode), StemStrength);  // the ten gods reach every stem once
    WriteChartReport(forcedState);
    OutputLottery();
    return true;
}
