// The pick command and the rendering of the report.
#include <QCheckBox>
#include <QComboBox>

#include <memory>
#include <string>

#include "app/Untbagua.h"
#include "app/Untmain.h"
#include "enginebase/DrawTime.h"
#include "platform/Convert.h"
#include "platform/Gbk.h"
#include "platform/MessageBox.h"
#include "platform/RichEdit.h"

namespace {

// Game headings in each part of the report, by lottery type 0 and 1.
constexpr int kSportsHeadings = 4;
constexpr int kWelfareHeadings = 3;

// The marked texts; the box counts positions and lengths in GBK bytes.
const QString kFourPillarsHeading = QStringLiteral("四柱预测法:");
const QString kSixLinesHeading = QStringLiteral("八卦预测法:");
const QString kOpenBracket = QStringLiteral("【");
const QString kCloseBracket = QStringLiteral("】");
const QString kMark = QStringLiteral("◎");  // the six-lines numbers stand in the pair "◎◎"
// Ten bytes cover a label of five double-byte characters; after the six-character 正五行取数： the
// search resumes on its last character.
constexpr int kLabelStep = 10;              // the search goes on 10 bytes after a label
constexpr int kHeadingStep = 4;             // the search goes on 4 bytes after "】"

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The draw time that the five lists show: years from 1900, months and days
// from 1, hours and minutes from 0.
CalendarTime DrawTimeOf(const QComboBox* year, const QComboBox* month, const QComboBox* day, const QComboBox* hour,
                        const QComboBox* minute)
{
    // Indices 1 and 28 in the month and day lists give 29 February. A list without a selection has
    // index -1, which yields month 0, day 0 or hour -1.
    return CalendarTime {
        static_cast<std::int16_t>(year->currentIndex() + FirstDrawYear),
        static_cast<std::int16_t>(month->currentIndex() + 1), static_cast<std::int16_t>(day->currentIndex() + 1),
        static_cast<std::int16_t>(hour->currentIndex()), static_cast<std::int16_t>(minute->currentIndex())};
}

// Searches and marks the report box's text by GBK byte positions.
class ReportMarker {
public:
    // The length is measured once, here, so a marker must be created after the text is loaded and
    // is stale once the text changes.
    explicit ReportMarker(platform::RichEdit& box) : box_(box), length_(box.TextLength()) { }

    // Position of text at or after start, or -1.
    int Find(const QString& text, int start) const { return box_.FindText(text, start, length_ - start, true); }

    // Works through the box's selection, so position and length come before the colour, and the
    // marked range stays selected afterwards. With bold false the weight is left as it was.
    void Mark(int position, int length, const QColor& color, bool bold)
    {
        box_.SetSelStart(position);
        box_.SetSelLength(length);
        box_.SetSelColor(color);
        if (bold) box_.SetSelBold(true);
    }

    // Marks count bracketed headings red from s on; s follows the last one.
    void MarkHeadings(int count, int& s)
    {
        // A missing or unclosed bracket leaves s unchanged, so the remaining rounds repeat the
        // same search and a report with fewer headings is simply marked as far as it goes.
        for (int i = 0; i < count; ++i) {
            const int open = Find(kOpenBracket, s);
            if (open < 0) continue;
            const int close = Find(kCloseBracket, open);
            if (close < 0) continue;
            // With 【 at 20 and 】 at 30, 12 bytes are marked, both brackets included, and the
            // search resumes at 34.
            Mark(open, close - open + platform::GbkLength(kCloseBracket), kRed, false);
            s = close + kHeadingStep;
        }
    }

private:
    platform::RichEdit& box_;
    int length_;  // bytes of the whole text
};

}  // namespace

// Asks for the cast first, then computes. Without a completed cast the lines in GuaInput keep
// their old values, but ShowReport ignores them while GuaCast is false.
void TFrmMain::BtnPaiClick()
{
    ChartValid = false;
    ChartInput.DrawTime = DrawTimeOf(cboy, cbom, cbod, cbos, cbomin);

    {
        TFrmGua dialog(this);
        dialog.DrawTime = ChartInput.DrawTime;
        dialog.exec();
        // The result is a reference obtained from the dialog, so the lines are copied before the
        // block ends and destroys it.
        const CastResult& cast = dialog.castResult();
        GuaCast = cast.CastDone;
        if (GuaCast) {
            GuaInput.MainLines = cast.MainLines;
            GuaInput.ChangedLines = cast.ChangedLines;
        }
    }

    ComputeChart();
}

// Both early returns leave ChartValid false and the previous report in the box, although
// ChartInput already holds the new values.
void TFrmMain::ComputeChart()
{
    ChartValid = false;

    ChartInput.DrawTime = DrawTimeOf(cboy, cbom, cbod, cbos, cbomin);
    const int city = CboCity->currentIndex();
    // The index is -1 when no city is selected; the fixed place is then used instead of reading
    // outside the coordinate lists.
    const bool haveCity = city >= 0 && city < static_cast<int>(CityLon.size());
    ChartInput.Longitude = haveCity ? CityLon[static_cast<std::size_t>(city)] : kNoCityLongitude;
    ChartInput.Latitude = haveCity ? CityLat[static_cast<std::size_t>(city)] : kNoCityLatitude;
    ChartInput.SplitZiHour = Omnuzishi->isChecked() ? 1 : 0;
    ChartInput.UseTrueSolarTime = ChkSun->isChecked() ? 1 : 0;
    ChartInput.LotteryType = static_cast<std::uint8_t>(CboCaiPiao->currentIndex());

    if (ChartInput.LotteryType == LotteryNumeric) {
        ChartInput.Total = static_cast<std::int16_t>(platform::StrToInt(CboMax->currentText()));
        ChartInput.Pick = static_cast<std::int16_t>(platform::StrToInt(CboSel->currentText()));
        // A difference of exactly 10 passes: 16 choose 6 is accepted, 15 choose 6 is refused.
        // Other lottery types skip this block and keep the earlier Total and Pick.
        if (ChartInput.Total - ChartInput.Pick < 10) {
            platform::MessageBoxA(this, QStringLiteral("xx选x型彩票，总数至少必须比选项数大10！"),
                                  QStringLiteral("错误的类型"), platform::MB_ICONERROR | platform::MB_OK);
            return;
        }
    }

    if (!BaZiEngine->Compute(ChartInput)) {
        platform::MessageBoxA(this, platform::FromGbk(BaZiEngine->ErrorText), QStringLiteral("提示"),
                              platform::MB_ICONINFORMATION | platform::MB_OK);
        return;
    }

    ShowReport();
    ChartValid = true;
}

// Builds the whole text anew from the engine, ChartInput and GuaInput, then colours it by
// searching for known headings. It also runs after the day-master dialog, without a new Compute.
void TFrmMain::ShowReport()
{
    std::string text = BaZiEngine->Report;
    if (GuaCast) {
        // GuaInput must be complete before the six-lines object is constructed from it, so pillars
        // and lottery values are refreshed on each rendering.
        BaZiEngine->GetPillars(GuaInput.Pillars);
        GuaInput.Total = ChartInput.Total;
        GuaInput.Pick = ChartInput.Pick;
        GuaInput.LotteryType = ChartInput.LotteryType;
        const auto sixLines = std::make_unique<CLiuYaocp>(GuaInput);
        sixLines->ComputeGua();
        text += "\n\n";
        text += sixLines->Report;
    }

    Redt1->clear();
    platform::TextAttributes defaults = Redt1->DefAttributes();
    defaults.name = Redt1->FontName();
    defaults.size = Redt1->FontSize();
    Redt1->SetDefAttributes(defaults);
    Redt1->SetLinesTextGbk(text);

    ReportMarker marker(*Redt1);
    int s = 1;  // the four-pillars report never begins with its heading
    const int fourPillars = marker.Find(kFourPillarsHeading, s);
    if (fourPillars >= 0) {
        marker.Mark(fourPillars, platform::GbkLength(kFourPillarsHeading), kBlue, true);
        s = fourPillars;
    }

    if (ChartInput.LotteryType == LotteryNumeric) {
        const QString labels[] = {QStringLiteral("正五行取数："), QStringLiteral("纳音取数："),
                                  QStringLiteral("八卦取数：")};
        // A label that is not found leaves s alone, so the later ones are still searched for from
        // the same place.
        for (const QString& label : labels) {
            const int q = marker.Find(label, s);
            if (q < 0) continue;
            marker.Mark(q, platform::GbkLength(label), kRed, false);
            s = q + kLabelStep;
        }
        const int sixLines = marker.Find(kSixLinesHeading, s);
        if (sixLines >= 0) {
            marker.Mark(sixLines, platform::GbkLength(kSixLinesHeading), kBlue, true);
            const int pair = marker.Find(kMark, sixLines);
            // The search finds the first ◎ after the heading, while the marked length covers two
            // of them, 4 bytes in GBK.
            if (pair >= 0) marker.Mark(pair, platform::GbkLength(kMark + kMark), kRed, true);
        }
    } else {
        // The count must match the headings of the four-pillars part: a larger one would carry s
        // into the six-lines part, past its heading, which the next search would then miss.
        const int headings = ChartInput.LotteryType == LotterySports ? kSportsHeadings : kWelfareHeadings;
        marker.MarkHeadings(headings, s);
        const int sixLines = marker.Find(kSixLinesHeading, s);
        if (sixLines >= 0) {
            marker.Mark(sixLines, platform::GbkLength(kSixLinesHeading), kBlue, true);
            s = sixLines;
            marker.MarkHeadings(headings, s);
        }
    }

    // Drops the selection left by the last mark and puts the caret at the start of the report.
    Redt1->SetSelStart(0);
    Redt1->SetSelLength(0);
}
