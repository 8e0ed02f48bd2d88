// The three number rules of the four-pillars engine (the five elements, the
// nayin and the trigrams): each rewrites the number list and writes its report
// section.
#include <algorithm>

#include "enginebase/GameLine.h"
#include "enginebase/ReportText.h"
#include "fourpillars/Bazicp.h"
#include "fourpillars/BazicpTables.h"

using namespace bazicp;
using namespace report;

namespace {

// Texts of the number rules (GBK).
namespace Text {
// 正五行取数.
constexpr const char* FiveElementsLabel = "\r\n正五行取数：\r\n★";
// Opens the five-elements section for the two lotteries; the numeric game gets the label with the
// name of the rule instead.
constexpr const char* SectionStart = "\r\n★";
constexpr const char* StatePrefix = "日元%s,";
constexpr const char* SupportingPrefix = "取生扶日元的五行-";
constexpr const char* SupportOddTails = "%s、%s的奇数尾数（%d、%d），";
constexpr const char* SupportEvenTails = "%s、%s的偶数尾数（%d、%d），";
constexpr const char* DrainingPrefix = "又取克泄耗日元的五行-";
constexpr const char* DrainEvenTails = "%s、%s、%s的偶数尾数（%d、%d、%d）。\r\n";
constexpr const char* DrainOddTails = "%s、%s、%s的奇数尾数（%d、%d、%d）。\r\n";
constexpr const char* BestFavourableLine = "★从喜、用神看,最强的用神为%s,号码:";
constexpr const char* WorstUnfavourableLine = "★从仇、忌神看,最强的忌神为%s,号码:";
constexpr const char* MonthStemLine = "★月干";
constexpr const char* MonthBranchLine = "★月令";
constexpr const char* DayBranchLine = "★日支";
constexpr const char* ClashPart = "冲%s%s,出尾数:";
constexpr const char* ClashTail = "%d的号码,";
constexpr const char* HarmonyPart = "合%s%s,出尾数:";
constexpr const char* HarmonyTail = "%d的号码。\r\n";
constexpr const char* FilteredLine = "\r\n※※筛选后的号码：";

// 纳音取数 and 八卦取数.
constexpr const char* NayinLabel = "\r\n\r\n纳音取数：\r\n★";
constexpr const char* NayinSupport = "取生、扶日元的纳音五行。";
constexpr const char* NayinDrain = "取克、泄、耗日元的纳音五行。";
constexpr const char* NayinLine = "\r\n★纳音%s：";
constexpr const char* NayinBanker = "\r\n※综合最佳尾数和纳音五行数，选取胆号：";
constexpr const char* TrigramLabel = "\r\n\r\n八卦取数：\r\n★";
constexpr const char* TrigramSupport = "取生、扶日元的卦宫五行。";
constexpr const char* TrigramDrain = "取克、泄、耗日元的卦宫五行。";
constexpr const char* PalaceLine = "\r\n★%s宫：";
constexpr const char* TrigramBanker = "\r\n※综合最佳尾数和八卦五行数，选取胆号：";
constexpr const char* CombinedLine = "\r\n※综合后的号码：";
constexpr const char* BestTailsLine = "\r\n★最佳喜用为%s，对应五行尾数%d、%d。";
}  // namespace Text

// Room reserved for one number line, in bytes.
constexpr std::size_t LineCapacity = 512;

// Sorts the list of count entries and ends it with the terminator.
void CloseSorted(NumberList& list, int count)
{
    // Unlike CloseDistinctSorted this keeps repeated numbers. The terminator needs a place of its
    // own, so count may be at most NumberListCapacity - 1.
    std::sort(list.Values, list.Values + count);
    list.Values[count] = NumberListEnd;
    list.Count = count;
}

}  // namespace

// Gives the offset into an element's pair of TailDigits: 0 for the odd tail, 1 for the even one.
// If the state favours support, the supporting elements take odd tails and the draining ones even
// tails; otherwise the two sides swap.
int CBaZicp::TailParity(int element) const
{
    const int d = StemCodes[Pillars[2] % 10] / 2;
    // The element's distance from the day master's, 0-4, which is also its ten-god group. Element
    // 1 seen from day element 3 gives Mod(-2, 5) = 3. The inner Mod brings any int into range
    // before the subtraction.
    const int r = Mod(Mod(element, ElementCount) - d, ElementCount);
    const bool supporting = r == GroupCompanions || r == GroupSeal;
    return supporting == FavoursSupport(State) ? 0 : 1;
}

int CBaZicp::BestFavourable() const
{
    const int d = StemCodes[Pillars[2] % 10] / 2;
    // The table holds a distance from the day master's element, which wraps round the five: day
    // element 4 and distance 3 give element 2.
    return (d + BestRelationByState[State]) % 5;
}

// Each rule writes its section straight onto the end of Report, and only when
// WriteReport is set; the numbers are built either way.
void CBaZicp::PickByFiveElements()
{
    const bool write = Input.WriteReport;
    const int total = Input.Total;
    const int d = StemCodes[Pillars[2] % 10] / 2;
    const int m = BranchCodes[Pillars[1] % 12] / 2;
    // g and d are the supporting pair, k, s and c the draining three, in the order in which the
    // section names them.
    const int g = GeneratedByElement(d), k = ControlledByElement(d), s = GeneratesElement(d), c = ControlsElement(d);
    const auto& es = ElementStrength;
    const bool support = FavoursSupport(State);
    // The one last digit under which element e takes its numbers in this chart.
    auto tail = [&](int e) { return TailDigits[2 * e + TailParity(e)]; };
    std::string& text = Report;

    if (write) {
        text += IsNumericGame() ? Text::FiveElementsLabel : Text::SectionStart;
        AppendFormat(text, Text::StatePrefix, StateNames[State]);
        text += Text::SupportingPrefix;
        AppendFormat(text, support ? Text::SupportOddTails : Text::SupportEvenTails, ElementNames[g], ElementNames[d],
                     tail(g), tail(d));
        text += Text::DrainingPrefix;
        AppendFormat(text, support ? Text::DrainEvenTails : Text::DrainOddTails, ElementNames[k], ElementNames[s],
                     ElementNames[c], tail(k), tail(s), tail(c));
    }

    // Among equally strong elements the one named later wins.
    const int strongestSupport = es[g] > es[d] ? g : d;
    // With >, a tie goes to the right-hand element: if k, s and c are equally strong, s beats k
    // here and c then beats s.
    const int x = es[k] > es[s] ? k : s;
    const int strongestDrain = es[x] > es[c] ? x : c;
    // The strongest element of the favoured side is the best, the strongest of the other side the
    // worst.
    const int best = support ? strongestSupport : strongestDrain;
    const int worst = support ? strongestDrain : strongestSupport;

    // The loop below meets the elements in numeric order and fills both lines in one pass, so the
    // second line waits here until the first is complete.
    std::string worstLine;
    if (write) {
        worstLine.reserve(LineCapacity);
        AppendFormat(text, Text::BestFavourableLine, ElementNames[best]);
        AppendFormat(worstLine, Text::WorstUnfavourableLine, ElementNames[worst]);
    }

    int count = 0;
    for (int e = 0; e < ElementCount; ++e) {
        // For total 47 a thriving element has the window 24-47 and any other 1-24.
        const MonthWindow window = MonthWindowOf(e, m, total);
        for (int n = FirstNumberWithTail(tail(e)); n <= total; n += TailStep) {
            // The best and the worst element take their numbers from the whole range; the other
            // three are held to their month window.
            if (window.Contains(n) || e == best || e == worst) Numbers.Values[count++] = n;
            if (write && e == best) AppendNumber(text, n, Comma);
            if (write && e == worst) AppendNumber(worstLine, n, Comma);
        }
    }
    if (write) {
        text += "\r\n";
        text += worstLine;
        text += "\r\n";
    }

    // Clash and harmony partners of the month and the day pillar.
    const VoidPair voidPair = VoidPairOf(Pillars[2]);
    // p is 1 for the month pillar and 2 for the day pillar.
    for (int p = 1; p <= 2; ++p) {
        const int pillar = Pillars[p];
        const int b = pillar % 12;
        const char* lead;
        const char* clashName;
        const char* harmonyName;
        int clashElement, harmonyElement;
        // When the month branch falls in the void pair of the day pillar, the month's stem
        // supplies the partners in its place. The day pillar always goes by its branch.
        if (p == 1 && voidPair.Contains(static_cast<Branch>(b))) {
            const int st = pillar % 10;
            const int clash = st % 2 == 1 ? Mod(st - 4, 10) : (st + 4) % 10;
            // Stems five apart harmonise: 2 with 7, and 7 wraps back to 2.
            const int harmony = (st + 5) % 10;
            lead = Text::MonthStemLine;
            clashName = StemNames[clash];
            harmonyName = StemNames[harmony];
            clashElement = StemCodes[clash] / 2;
            harmonyElement = StemCodes[harmony] / 2;
        } else {
            // The clashing branch lies opposite in the circle of twelve: 9 clashes with 3.
            const int clash = (b + 6) % 12;
            const int harmony = SixHarmonyPartner[b];
            lead = p == 1 ? Text::MonthBranchLine : Text::DayBranchLine;
            clashName = BranchNames[clash];
            harmonyName = BranchNames[harmony];
            clashElement = BranchCodes[clash] / 2;
            harmonyElement = BranchCodes[harmony] / 2;
        }
        if (write) {
            text += lead;
            AppendFormat(text, Text::ClashPart, clashName, ElementNames[clashElement]);
            AppendFormat(text, Text::ClashTail, tail(clashElement));
            AppendFormat(text, Text::HarmonyPart, harmonyName, ElementNames[harmonyElement]);
            AppendFormat(text, Text::HarmonyTail, tail(harmonyElement));
        }
        // Tail and window are the same as in the pass over all elements, so these numbers enter
        // the list a second time.
        for (int e : {clashElement, harmonyElement}) {
            const MonthWindow window = MonthWindowOf(e, m, total);
            for (int n = FirstNumberWithTail(tail(e)); n <= total; n += TailStep)
                if (window.Contains(n)) Numbers.Values[count++] = n;
        }
    }

    // Must be the distinct form, because the partner elements have added repeats.
    CloseDistinctSorted(Numbers, count);
    // The lotteries show this list through their game lines instead.
    if (write && IsNumericGame()) AppendNumberLine(text, Text::FilteredLine, Numbers);
}

// Gives the numbers of an element's nayin pillars, counted back from the year pillar; an element
// outside 0-4 gives none. They come in table order, not sorted.
void CBaZicp::NayinNumbers(int element, std::int32_t numbers[12], std::int32_t& count) const
{
    const int yearPillar = Pillars[0];
    count = 0;
    if (element < 0 || element >= ElementCount) return;
    for (int offset : NayinOffsets) {
        const int first = (NayinStart[element] + offset) % 60;
        // Each offset stands for two neighbouring pillars of the sixty cycle; pillar 59 is
        // followed by 0.
        for (int c : {first, (first + 1) % 60}) {
            int n = yearPillar - c + 1;  // the year pillar itself counts 1
            // Brings the count into 1-60. With year pillar 10, pillar 10 counts 1, while pillar 12
            // gives -1 and so 59, which is kept only if the total reaches that far.
            if (n <= 0) n += 60;
            if (n <= Input.Total) numbers[count++] = n;
        }
    }
}

// The label and the state line that open the nayin and trigram sections.
void CBaZicp::OpenNumberSection(const char* label, const char* supportText, const char* drainText)
{
    Report += label;
    AppendFormat(Report, Text::StatePrefix, StateNames[State]);
    Report += FavoursSupport(State) ? supportText : drainText;
}

// The summary, best-tail and banker lines that close the nayin and trigram sections.
void CBaZicp::CloseNumberSection(const char* bankerHeading)
{
    // Reads the finished list, so a rule must have closed Numbers before it calls this.
    std::string& text = Report;
    const int count = Numbers.Count;
    if (IsNumericGame()) AppendNumberLine(text, Text::CombinedLine, Numbers);
    const int best = BestFavourable();
    // Both tails of the best element count here, whatever TailParity would choose.
    const int oddTail = TailDigits[2 * best];
    const int evenTail = TailDigits[2 * best + 1];
    AppendFormat(text, Text::BestTailsLine, ElementNames[best], oddTail, evenTail);
    text += bankerHeading;
    for (int i = 0; i < count; ++i) {
        const int n = Numbers.Values[i];
        if (n % 10 == oddTail || n % 10 == evenTail) AppendNumber(text, n, Comma);
    }
    // Without a matching number the text still ends with the heading, which then stays as it is.
    if (EndsWith(text, Comma)) text.replace(text.size() - (sizeof Comma - 1), sizeof Comma - 1, FullStop);
}

// The number of leading entries of FavourableElements in use: two if the state favours support,
// otherwise three.
int CBaZicp::FavourableCount() const { return FavoursSupport(State) ? 2 : 3; }

void CBaZicp::PickByNayin()
{
    const bool write = Input.WriteReport;
    std::string& text = Report;
    if (write) OpenNumberSection(Text::NayinLabel, Text::NayinSupport, Text::NayinDrain);

    int count = 0;
    for (int j = 0; j < FavourableCount(); ++j) {
        const int e = FavourableElements[j];
        std::int32_t found[12];
        std::int32_t n = 0;
        NayinNumbers(e, found, n);
        if (write) AppendFormat(text, Text::NayinLine, ElementNames[e]);
        for (int i = 0; i < n; ++i) {
            Numbers.Values[count++] = found[i];
            // Numbers appear in the report element by element as they were found; only the list is
            // sorted afterwards.
            if (write) AppendNumber(text, found[i], i + 1 < n ? Comma : FullStop);
        }
    }
    // Comes before the closing lines, which take their numbers and the count from the list.
    CloseSorted(Numbers, count);
    if (write) CloseNumberSection(Text::NayinBanker);
}

void CBaZicp::PickByTrigrams()
{
    const bool write = Input.WriteReport;
    std::string& text = Report;
    if (write) OpenNumberSection(Text::TrigramLabel, Text::TrigramSupport, Text::TrigramDrain);

    int count = 0;
    for (int j = 0; j < FavourableCount(); ++j) {
        // An element may own more than one palace, and each gets a line of its own.
        const Palaces& palaces = ElementPalaces[FavourableElements[j]];
        for (int i = 0; i < palaces.count; ++i) {
            const int p = palaces.palace[i];
            if (write) AppendFormat(text, Text::PalaceLine, TrigramNames[p]);
            int n = PalaceStartNumber[p];
            do {  // the first number is always taken
                Numbers.Values[count++] = n;
                if (write) AppendNumber(text, n, Comma);
                // Steps on from the palace's start number until the game's total is passed.
                n += PalaceStep;
            } while (n <= Input.Total);
        }
    }
    // Sorting merges the runs of the separate palaces into one ascending list for the closing
    // lines.
    CloseSorted(Numbers, count);
    if (write) CloseNumberSection(Text::TrigramBanker);
}
