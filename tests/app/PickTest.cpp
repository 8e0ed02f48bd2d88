// The road of one pick: the casting window, both engines, and the colouring
// of the report, checked on the report box's character formats.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "app/Untmain.h"
#include "platform/RichEdit.h"
#include "tests/app/FrmMainProbe.h"
#include "tests/app/MainWindowFolder.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// A run of text with the colouring that the pick gives it.
struct Mark {
    // Two marks are equal only when text and kind both match, so QCOMPARE on lists of them checks
    // wording, colour and order at once.
    QString text;
    QString kind;  // "blue bold", "red", "red bold"
    bool operator==(const Mark&) const = default;
};

// Reduces a character format to the kind names used in Mark; an empty string means unmarked text.
// The match is on the exact RGB value, so another shade of red or blue counts as no colour. Text
// that is only bold yields "bold", a kind that expectedMarks does not contain, so stray bold text
// fails the comparison.
QString kindOf(const QTextCharFormat& f)
{
    const QColor c = f.foreground().color();
    const bool bold = f.fontWeight() >= QFont::Bold;
    // Without a foreground brush the colour read above is just the brush's default, so it must not
    // be judged; only the weight counts here.
    if (f.foreground().style() == Qt::NoBrush) return bold ? QStringLiteral("bold") : QString();
    if (c == QColor(0, 0, 255)) return bold ? QStringLiteral("blue bold") : QStringLiteral("blue");
    if (c == QColor(255, 0, 0)) return bold ? QStringLiteral("red bold") : QStringLiteral("red");
    return bold ? QStringLiteral("bold") : QString();
}

// Every run of marked text in document order, neighbouring runs of one kind joined.
QList<Mark> marks(const QTextDocument& doc)
{
    QList<Mark> out;
    QString current, currentKind;
    // Ends the run being collected. An unmarked run has an empty kind and is dropped; both strings
    // are cleared so that the next run starts fresh.
    auto flush = [&] {
        if (!currentKind.isEmpty()) out.append(Mark {current, currentKind});
        current.clear();
        currentKind.clear();
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QString kind = kindOf(frag.charFormat());
            // One heading may be split into several fragments by attributes that kindOf ignores.
            // As long as the kind stays the same their text is joined, so two red pieces 【22选 and
            // 5】 give one Mark.
            if (kind != currentKind) flush();
            currentKind = kind;
            if (!kind.isEmpty()) current += frag.text();
        }
        // A run ends with its paragraph. Without this, a red end of one line and a red start of
        // the next would merge into one Mark.
        flush();
    }
    return out;
}

QStringList sportsHeadings()
{
    return {QStringLiteral("【超级大乐透】"), QStringLiteral("【七星彩、排列三、排列五】"), QStringLiteral("【22选5】"),
            QStringLiteral("【29选7】")};
}
QStringList welfareHeadings()
{
    return {QStringLiteral("【双色球】"), QStringLiteral("【3D】"), QStringLiteral("【七乐彩】")};
}

QList<Mark> expectedMarks(int lotteryType, bool withHexagram)
{
    // The four-pillars title comes first in each list. With a hexagram, type 0 then gives 1 + 4 +
    // 1 + 4 = 10 marks, type 1 gives 1 + 3 + 1 + 3 = 8 and type 2 gives 1 + 3 + 2 = 6.
    const Mark fourPillars {QStringLiteral("四柱预测法:"), QStringLiteral("blue bold")};
    const Mark sixLines {QStringLiteral("八卦预测法:"), QStringLiteral("blue bold")};
    QList<Mark> out {fourPillars};
    // The numeric game has three fixed labels in place of the game headings, and its hexagram part
    // adds only its title and the ◎◎ mark, so it returns before the headings are chosen.
    if (lotteryType == 2) {
        for (const QString& label :
             {QStringLiteral("正五行取数："), QStringLiteral("纳音取数："), QStringLiteral("八卦取数：")})
            out.append(Mark {label, QStringLiteral("red")});
        if (withHexagram) {
            out.append(sixLines);
            out.append(Mark {QStringLiteral("◎◎"), QStringLiteral("red bold")});
        }
        return out;
    }
    const QStringList headings = lotteryType == 0 ? sportsHeadings() : welfareHeadings();
    for (const QString& h : headings) out.append(Mark {h, QStringLiteral("red")});
    if (withHexagram) {
        out.append(sixLines);
        for (const QString& h : headings) out.append(Mark {h, QStringLiteral("red")});
    }
    return out;
}

// The three ways to leave the casting window; pick() maps each to a button. The test data carries
// them as int, which needs no metatype registration.
enum class Cast { Cancel, DrawTime, Manual };

}  // namespace

namespace QTest {
// Lets a failed QCOMPARE print the kind and text of the marks that differ. QTest frees the result
// with delete[], which is why it must come from qstrdup.
template <> char* toString(const Mark& m)
{
    return qstrdup((m.kind + QStringLiteral(": ") + m.text).toUtf8().constData());
}
}  // namespace QTest

class PickTest : public QObject {
    Q_OBJECT

    MainWindowFolder folder;
    // Declared after folder, so it is destroyed first if cleanup has not already reset it.
    std::unique_ptr<TFrmMain> window;

    // 2024-02-10 10:30 on the lists; lottery type and numeric game as given.
    void chooseDraw(int year, int month, int day, int hour, int minute)
    {
        // The lists are addressed by index: years count from 1900, so 2024 is index 124; months
        // and days count from 1, hours and minutes from 0.
        window->cboy->setCurrentIndex(year - 1900);
        window->cbom->setCurrentIndex(month - 1);
        window->cbod->setCurrentIndex(day - 1);
        window->cbos->setCurrentIndex(hour);
        window->cbomin->setCurrentIndex(minute);
    }
    void chooseLottery(int type, int total = 35, int pick = 7)
    {
        window->CboCaiPiao->setCurrentIndex(type);
        // Called directly because setCurrentIndex emits no change signal when the type is already
        // selected. It comes before the two numbers are chosen, so that they are looked up after
        // the type has been handled.
        window->CboCaiPiaoChange();
        window->CboMax->setCurrentIndex(window->CboMax->findText(QString::number(total)));
        window->CboSel->setCurrentIndex(window->CboSel->findText(QString::number(pick)));
    }

    // Presses 选号 and answers the casting window; when shownBox is given, a
    // message box is expected after it and answered with OK.
    void pick(Cast cast, ShownBox* shownBox = nullptr)
    {
        // The steps have to be queued before the click on BtnPai: the casting window is modal, so
        // the click returns only after the driver's timer has answered it from inside the window's
        // own event loop.
        ModalDriver driver;
        driver.then([cast](QWidget* w) {
            const char* button = cast == Cast::Cancel ? "BitBtn1" : cast == Cast::DrawTime ? "BitBtn2" : "Btnsok";
            QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        if (shownBox) driver.answerBox(shownBox);
        QTest::mouseClick(window->BtnPai, Qt::LeftButton);
        // Fails when an expected window never appeared and its step is still queued. The failure
        // returns from pick() only; the calling test goes on to its own checks.
        QTRY_VERIFY(driver.finished());
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        // The folder is shared by all tests of this class, so settings left by an earlier window
        // are removed before the new one is opened and can read them.
        QFile::remove(folder.filePath(QStringLiteral("cpdat/cpinit.ini")));
        window = folder.openWindow();
        QVERIFY(window);
        chooseDraw(2024, 2, 10, 10, 30);
    }
    void cleanup() { window.reset(); }

    void marksExactlyTheHeadings_data()
    {
        // The rows pair each lottery type with a cancelled and a completed cast, and between them
        // use both buttons that cast.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("cast");
        QTest::newRow("sports, cancelled") << 0 << int(Cast::Cancel);
        QTest::newRow("sports, cast") << 0 << int(Cast::DrawTime);
        QTest::newRow("welfare, cancelled") << 1 << int(Cast::Cancel);
        QTest::newRow("welfare, cast") << 1 << int(Cast::Manual);
        QTest::newRow("numeric, cancelled") << 2 << int(Cast::Cancel);
        QTest::newRow("numeric, cast") << 2 << int(Cast::DrawTime);
    }
    void marksExactlyTheHeadings()
    {
        QFETCH(int, type);
        QFETCH(int, cast);
        chooseLottery(type);
        pick(Cast(cast));
        const bool withHexagram = Cast(cast) != Cast::Cancel;
        QCOMPARE(TFrmMainProbe::GuaCast(*window), withHexagram);
        QVERIFY(TFrmMainProbe::ChartValid(*window));
        QCOMPARE(marks(*window->Redt1->document()), expectedMarks(type, withHexagram));
        QCOMPARE(window->Redt1->LinesText().contains(QStringLiteral("八卦预测法:")), withHexagram);
        // The caret must be back at the start with nothing selected, whatever selections the
        // colouring needed.
        QCOMPARE(window->Redt1->SelStart(), 0);
        QCOMPARE(window->Redt1->SelLength(), 0);
    }

    void headingIsRedThroughItsClosingBracketOnly()
    {
        chooseLottery(0);
        pick(Cast::Cancel);
        const QString text = window->Redt1->document()->toPlainText();
        const int at = static_cast<int>(text.indexOf(QStringLiteral("【22选5】")));
        QVERIFY(at > 0);
        QTextCursor cursor(window->Redt1->document());
        auto formatAt = [&](int position) {  // format of the character at position
            // QTextCursor::charFormat describes the character before the cursor, so the cursor
            // goes one past the position asked for.
            cursor.setPosition(position + 1);
            return kindOf(cursor.charFormat());
        };
        QCOMPARE(formatAt(at), QStringLiteral("red"));
        // The heading is six characters long, so offset 5 is the closing bracket and offset 6 the
        // first character that must be unmarked.
        QCOMPARE(formatAt(at + 5), QStringLiteral("red"));  // 】
        QCOMPARE(formatAt(at + 6), QString());
    }

    void theTwoPartsAreJoinedByOneEmptyLine()
    {
        chooseLottery(0);
        pick(Cast::DrawTime);
        // The four-pillars part ends without a line break; the two LF bytes
        // then end its last line and leave one empty line before the rule.
        const QString text = window->Redt1->LinesText();
        const qsizetype ruleEnd = text.indexOf(QStringLiteral("\r\n八卦预测法:"));
        // The search starts one before ruleEnd, as from ruleEnd itself it would find the break
        // that ends the rule. Adding 2 skips the CR LF found, leaving ruleStart on the first dash.
        const qsizetype ruleStart = text.lastIndexOf(QStringLiteral("\r\n"), ruleEnd - 1) + 2;
        QCOMPARE(text.mid(ruleStart, ruleEnd - ruleStart), QString(54, QLatin1Char('-')));
        const QString before = text.left(ruleStart);
        QVERIFY(before.endsWith(QStringLiteral("。\r\n\r\n")));
    }

    void numericGameNeedsTenMoreThanThePick()
    {
        chooseLottery(2, 20, 10);  // difference exactly 10 goes on
        pick(Cast::Cancel);
        QVERIFY(TFrmMainProbe::ChartValid(*window));
        // The accepted pick leaves a report in the box, against which the refused one can be shown
        // to change nothing.
        const QString before = window->Redt1->LinesText();

        chooseLottery(2, 15, 6);  // difference 9 is refused
        ShownBox shown;
        pick(Cast::Cancel, &shown);
        QCOMPARE(shown.caption, QStringLiteral("错误的类型"));
        QCOMPARE(shown.text, QStringLiteral("xx选x型彩票，总数至少必须比选项数大10！"));
        // A refusal invalidates the chart although the old report stays visible: the text in the
        // box alone does not tell whether a chart is valid.
        QVERIFY(!TFrmMainProbe::ChartValid(*window));
        QCOMPARE(window->Redt1->LinesText(), before);
    }

    void engineErrorIsShownAndThePreviousReportStays()
    {
        chooseLottery(1);
        pick(Cast::Cancel);
        const QString before = window->Redt1->LinesText();
        // The day is set by index without regard to the month, so 30 February can be chosen and it
        // is left to the engine to reject it.
        chooseDraw(2023, 2, 30, 10, 0);
        ShownBox shown;
        pick(Cast::Cancel, &shown);
        QCOMPARE(shown.caption, QStringLiteral("提示"));
        QCOMPARE(shown.text, QStringLiteral("不存在这个日期"));
        QVERIFY(!TFrmMainProbe::ChartValid(*window));
        QCOMPARE(window->Redt1->LinesText(), before);
    }

    void aPickWithoutCastForgetsTheLastHexagram()
    {
        chooseLottery(0);
        // The cast has to come first: only then can the cancelled pick show that the earlier
        // hexagram part is gone from text and marks alike.
        pick(Cast::DrawTime);
        QVERIFY(window->Redt1->LinesText().contains(QStringLiteral("八卦预测法:")));
        pick(Cast::Cancel);
        QVERIFY(!window->Redt1->LinesText().contains(QStringLiteral("八卦预测法:")));
        QCOMPARE(marks(*window->Redt1->document()), expectedMarks(0, false));
    }
};

int main(int argc, char** argv) { return runWindowTest<PickTest>(argc, argv); }

#include "PickTest.moc"
