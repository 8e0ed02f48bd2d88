// The casting window driven as a user drives it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <deque>

#include "app/RadioGroup.h"
#include "app/Untbagua.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// Copies up to the first null byte, so a six-character code compares directly with a string
// literal.
std::string code(const LineCode& c) { return std::string(c.data()); }

}  // namespace

// Each test works on its own TFrmGua, whose coin sides come from the queue below instead of
// chance. A side of 1 is a back and 0 a face.
class CastDialogTest : public QObject {
    Q_OBJECT

    TFrmGua* dialog = nullptr;
    // Taken from the front, one per coin. Once it is empty, each further coin gets sideWhenEmpty.
    std::deque<int> sides;  // coin sides handed out in order
    int sideWhenEmpty = 0;

    QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(name); }
    // The groups run from the top line down: RdoBox0 is the top line and RdoBox5 the bottom, where
    // the first toss lands.
    RadioGroup* group(int i) { return dialog->findChild<RadioGroup*>(QStringLiteral("RdoBox%1").arg(i)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // One toss whose three coins land on the given sides.
    void toss(int a, int b, int c)
    {
        // The start press comes first, then the slot is called directly to draw the three queued
        // sides, and the stop press records them. The test need not wait for the real timer.
        click("Btosat");
        sides = {a, b, c};
        QMetaObject::invokeMethod(dialog, "Timer1Timer");
        click("Btostop");
    }

private slots:
    void init()
    {
        dialog = new TFrmGua;
        // The function captures this, so the queue can be refilled at any time after the dialog is
        // built.
        dialog->setCoinSide([this] {
            if (sides.empty()) return sideWhenEmpty;
            const int s = sides.front();
            sides.pop_front();
            return s;
        });
        dialog->show();
    }
    void cleanup() { delete dialog; }

    void opensCentredOnTheScreenNotOnItsOwner()
    {
        // The owner sits in the screen corner, so centring on it would give a clearly different
        // place. It is declared before the dialog and so destroyed after it; the other order would
        // make the owner delete a stack object.
        QWidget owner;
        owner.setGeometry(0, 0, 200, 150);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        TFrmGua owned(&owner);
        owned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owned));
        QVERIFY(fixedAndCentredOnScreen(&owned));
    }

    void freshBuildGivesSixYoungYang()
    {
        // No radio group was touched. Item 0 of each gives '1', which does not move, so both codes
        // are equal.
        click("Btnsok");
        QVERIFY(dialog->castResult().CastDone);
        QCOMPARE(code(dialog->castResult().MainLines), "111111");
        QCOMPARE(code(dialog->castResult().ChangedLines), "111111");
        QVERIFY(!dialog->isVisible());
    }

    // The stop press disables its own button, but records no line and leaves the label at the
    // first toss.
    void stopBeforeAnyTossChangesNothing()
    {
        QVERIFY(button("Btostop")->isEnabled());
        click("Btostop");
        for (int i = 0; i < 6; ++i) QCOMPARE(group(i)->ItemIndex(), 0);
        QCOMPARE(button("Btosat")->text(), QStringLiteral("第1次摇"));
        QVERIFY(!button("Btostop")->isEnabled());
        QVERIFY(button("Btosat")->isEnabled());
    }

    void sixTossesFillFromTheBottomAndTheSeventhPressBuilds()
    {
        // Backs per toss 1 (bottom) .. 6 (top): 3, 0 (three faces), 1, 2, 1, 2.
        const int tosses[6][3] = {{1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}};
        for (int n = 1; n <= 6; ++n) {
            click("Btosat");
            // The count rises at the start press, not when the toss is recorded.
            QCOMPARE(dialog->tossCount(), n);
            QVERIFY(!button("Btosat")->isEnabled());
            QVERIFY(!button("Btnresture")->isEnabled());
            QVERIFY(button("Btostop")->isEnabled());
            sides = {tosses[n - 1][0], tosses[n - 1][1], tosses[n - 1][2]};
            QMetaObject::invokeMethod(dialog, "Timer1Timer");
            click("Btostop");
            QCOMPARE(button("Btosat")->text(), n < 6 ? QStringLiteral("第%1次摇").arg(n + 1) : QStringLiteral("布卦"));
            QVERIFY(button("Btosat")->isEnabled());
            QVERIFY(button("Btnresture")->isEnabled());
            QVERIFY(!button("Btostop")->isEnabled());
        }
        QCOMPARE(group(5)->ItemIndex(), 2);  // three backs: 三个背
        QCOMPARE(group(4)->ItemIndex(), 3);  // three faces: 三个面
        // The build reads the groups as they stand, so this edit replaces the '2' of the sixth
        // toss by '4'.
        group(0)->SetItemIndex(3);           // changed by hand before the build
        click("Btosat");
        QVERIFY(dialog->castResult().CastDone);
        // Backs 1, 2, 3 and 0 select items 0, 1, 2 and 3, written as '1' to '4'. From the top: '4'
        // by hand, then tosses five to one give 1, 2, 1, 4, 3. In the changed code '4' becomes '1'
        // and '3' becomes '2'.
        QCOMPARE(code(dialog->castResult().MainLines), "412143");
        QCOMPARE(code(dialog->castResult().ChangedLines), "112112");
    }

    void timerAnimatesTheCoins()
    {
        // Ticks that come after the queue is used up must still show backs; with the default 0
        // they would turn the coins to faces before the stop.
        sideWhenEmpty = 1;
        click("Btosat");
        sides = {1, 1, 1};
        QTRY_VERIFY_WITH_TIMEOUT(sides.empty(), 2000);  // the 16 ms timer drew three sides
        click("Btostop");
        QCOMPARE(group(5)->ItemIndex(), 2);
    }

    void restartKeepsTheRecordedLines()
    {
        toss(1, 1, 1);
        toss(1, 1, 0);
        toss(0, 0, 0);
        click("Btnresture");
        QCOMPARE(dialog->tossCount(), 0);
        QCOMPARE(button("Btosat")->text(), QStringLiteral("第1次摇"));
        QVERIFY(!button("Btostop")->isEnabled());
        QCOMPARE(group(5)->ItemIndex(), 2);
        QCOMPARE(group(4)->ItemIndex(), 1);
        QCOMPARE(group(3)->ItemIndex(), 3);
        // One back selects item 0 at the bottom, while the second line keeps item 1 from before
        // the restart.
        toss(1, 0, 0);  // overwrites the bottom line again
        QCOMPARE(group(5)->ItemIndex(), 0);
        QCOMPARE(group(4)->ItemIndex(), 1);
    }

    void cancelAfterTossesLeavesNoCast()
    {
        toss(1, 1, 1);
        click("BitBtn1");
        QVERIFY(!dialog->castResult().CastDone);
        QVERIFY(!dialog->isVisible());
    }

    void escapeLeavesNoCast()
    {
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->castResult().CastDone);
        QVERIFY(!dialog->isVisible());
    }

    void castFromTheDrawTime()
    {
        dialog->DrawTime = CalendarTime {2024, 2, 10, 10, 30};
        click("BitBtn2");
        QVERIFY(dialog->castResult().CastDone);
        // The bottom '4' is the one moving line and becomes '1' in the changed code; the other
        // five lines stay.
        QCOMPARE(code(dialog->castResult().MainLines), "122114");
        QCOMPARE(code(dialog->castResult().ChangedLines), "122111");
    }

    void drawTimeErrorsKeepTheDialogOpen_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("text");
        // The year 2050 is itself in the range, yet its last day at hour 23 gets the range
        // message.
        QTest::newRow("last evening of 2050") << 2050 << 12 << 31 << 23 << QStringLiteral("年份在1900-2050之间");
        QTest::newRow("31 April") << 2024 << 4 << 31 << 10 << QStringLiteral("不存在这个日期");
    }
    void drawTimeErrorsKeepTheDialogOpen()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(QString, text);
        // Brace initialisation refuses a narrowing conversion from int, hence the casts.
        dialog->DrawTime = CalendarTime {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                                         static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour), 0};
        // Must exist before the click: a modal box would otherwise hold the click until someone
        // answers it.
        BoxAnswerer answerer;
        click("BitBtn2");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, QStringLiteral("时间错误"));
        QCOMPARE(answerer.boxes[0].text, text);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->castResult().CastDone);
    }
};

int main(int argc, char** argv) { return runWindowTest<CastDialogTest>(argc, argv); }

#include "CastDialogTest.moc"
