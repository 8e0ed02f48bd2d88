// The game lines shared by the per-game output of both engines. Each line is
// built at the end of the text it belongs to.
#include "enginebase/GameLine.h"

#include "enginebase/ReportText.h"

#include <limits>

namespace report {

namespace {

constexpr const char* Indent = "  ";
// Digit lines take the last digits of the numbers up to this one.
constexpr int DigitLineLast = 30;
// Room reserved for the back zone line, in bytes.
constexpr std::size_t LineCapacity = 512;

// Closes the line that ends text, whose label ends at byte labelEnd: when
// numbers follow the label, the final "、" becomes "。".
void CloseLine(std::string& text, std::size_t labelEnd)
{
    if (text.size() <= labelEnd) return;
    text.resize(text.size() - (sizeof Comma - 1));
    text += FullStop;
}

// The two zone lines, each closed, split after frontLast.
void AppendZoneLines(std::string& text, const NumberList& list, const char* frontLabel, const char* backLabel,
                     int frontLast)
{
    std::string back;
    back.reserve(LineCapacity);
    back = backLabel;
    const std::size_t backLabelEnd = back.size();
    text += frontLabel;
    const std::size_t frontLabelEnd = text.size();
    for (int i = 0; i < list.Count; ++i) {
        const int n = list.Values[i];
        if (n <= frontLast)
            AppendNumber(text, n, Comma);
        else
            AppendNumber(back, n - frontLast, Comma);
    }
    CloseLine(text, frontLabelEnd);
    CloseLine(back, backLabelEnd);
    text += "\r\n";
    text += back;
    text += "\r\n\r\n";
}

// The last digits of the numbers up to 30, each digit once.
void AppendDigitLine(std::string& text, const NumberList& list)
{
    text += Indent;
    const std::size_t labelEnd = text.size();
    bool seen[10] = {};
    for (int i = 0; i < list.Count && list.Values[i] <= DigitLineLast; ++i) {
        const int digit = list.Values[i] % 10;
        if (!seen[digit]) AppendNumber(text, digit, Comma);
        seen[digit] = true;
    }
    CloseLine(text, labelEnd);
    text += "\r\n\r\n";
}

}  // namespace

void AppendNumbersUpTo(std::string& text, const char* label, const NumberList& list, int last)
{
    text += label;
    const std::size_t labelEnd = text.size();
    for (int i = 0; i < list.Count && list.Values[i] <= last; ++i) AppendNumber(text, list.Values[i], Comma);
    CloseLine(text, labelEnd);
}

void AppendNumberLine(std::string& text, const char* label, const NumberList& list)
{
    AppendNumbersUpTo(text, label, list, std::numeric_limits<int>::max());
}

void AppendZoneGames(std::string& text, const NumberList& list, const ZoneGames& games)
{
    text += games.Heading;
    AppendZoneLines(text, list, games.FrontLabel, games.BackLabel, games.FrontLast);
    text += games.DigitHeading;
    AppendDigitLine(text, list);
}

}  // namespace report
