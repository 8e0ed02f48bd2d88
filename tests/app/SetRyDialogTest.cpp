// The day-master dialog and its command: the labels by day stem, the state
// list, the checks of 设定, and the report rebuilt from the user's values with
// the six-lines part unchanged.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "app/Untsetry.h"
#include "platform/Application.h"
#include "platform/RichEdit.h"
#include "tests/app/FrmMainProbe.h"
#include "tests/app/MainWindowFolder.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// Set as the application title in initTestCase and expected again as the caption of the command's
// refusal box.
const QString kTitle = QStringLiteral("Tesmorav3.2");

// The index n runs from 0 to 9 and is also the index into TenGodStrength, so edit 3 shows and sets
// strength 3. A missing edit gives null, which the callers do not check.
QLineEdit* edit(QWidget* dialog, int n) { return dialog->findChild<QLineEdit*>(QStringLiteral("Ledt%1").arg(n)); }
QString label(QWidget* dialog, int n)
{
    return dialog->findChild<QLabel*>(QStringLiteral("Ledt%1Label").arg(n))->text();
}
QComboBox* states(QWidget* dialog) { return dialog->findChild<QComboBox*>(QStringLiteral("CboRiYuan")); }
// Finds the button by object name, so it serves both the day-master dialog and the casting window.
// In the dialog BitBtn2 is 设定 and BitBtn1 cancels.
void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}
QStringList editTexts(QWidget* dialog)
{
    QStringList texts;
    for (int n = 0; n < 10; ++n) texts << edit(dialog, n)->text();
    return texts;
}

// Strengths of the dialog-only tests; their sum is 100.
constexpr std::int16_t kStrengths[10] = {10, 20, 5, 5, 10, 10, 15, 5, 10, 10};

}  // namespace

// Holds two kinds of test. The dialog tests build TFrmSetRY directly through openDialog and look
// at its widgets and public fields; the command tests go through openWindow, pick and override and
// compare whole reports. A test uses one route or the other, and cleanup clears both.
class SetRyDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmSetRY> dialog;

    // The dialog alone, as the command fills it: a 甲 day, state 偏旺.
    void openDialog(std::int16_t dayStem = 1, std::uint8_t state = 4)
    {
        // The public fields are the dialog's input and, after 设定, also its output. They are filled
        // before show so that the window comes up on them.
        dialog = std::make_unique<TFrmSetRY>();
        dialog->DayStem = dayStem;
        std::copy(std::begin(kStrengths), std::end(kStrengths), dialog->TenGodStrength);
        // The incoming state counts without 不设定, while the list has that entry at index 0. State 4
        // therefore opens on list index 5, 偏旺. On acceptance the field holds the list index
        // itself, so an untouched 4 comes back as 5.
        dialog->StateChoice = state;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void setEdits(const QStringList& texts)
    {
        for (int n = 0; n < 10; ++n) edit(dialog.get(), n)->setText(texts[n]);
    }

    // The main window, with 2024-02-10 10:30 on its lists.
    MainWindowFolder folder;
    // Declared after folder, so that the window is destroyed before the folder it was opened from.
    std::unique_ptr<TFrmMain> window;

    void openWindow()
    {
        QVERIFY(folder.isValid());
        window = folder.openWindow();
        QVERIFY(window);
        // A combo box emits no change signal when it is set to the index it already has, so the
        // handler is called directly afterwards and runs in either case.
        window->CboCaiPiao->setCurrentIndex(0);  // sports lottery
        window->CboCaiPiaoChange();
    }
    // A pick of the sports lottery with a hexagram cast from the draw time,
    // or with the casting window cancelled.
    // Message boxes are left to a BoxAnswerer of the test.
    void pick(bool cast = true)
    {
        // The driver has to be in place before the click: a modal dialog runs its own event loop,
        // and the click returns only once that dialog has closed.
        ModalDriver caster;
        caster.dialogsOnly().then([cast](QWidget* w) { click(w, cast ? "BitBtn2" : "BitBtn1"); });
        QTest::mouseClick(window->BtnPai, Qt::LeftButton);
        QVERIFY(caster.finished());
    }
    QString report() { return window->Redt1->LinesText(); }
    // Runs the command; step handles the dialog (and must close it), message
    // boxes are left to a BoxAnswerer of the test. False when no dialog came.
    bool override(ModalDriver::Step step)
    {
        // Armed before the trigger for the same reason as in pick. The outcome is returned rather
        // than checked here, because one test expects no dialog at all.
        ModalDriver driver;
        driver.dialogsOnly().then(std::move(step));
        window->Mnu_T_SetRy->trigger();
        return driver.finished();
    }

private slots:
    void initTestCase() { platform::SetApplicationTitle(kTitle); }
    // Qt Test runs this after each test function and each data row, failed ones included. Either
    // pointer may be null here, since the dialog tests open no main window.
    void cleanup()
    {
        dialog.reset();
        if (window) window->hide();
        window.reset();
    }

    // --- The dialog ---------------------------------------------------------

    void labelsByDayStem_data()
    {
        // Stems count from 1 for 甲 to 9 for 壬, and 癸, the tenth, is 0.
        QTest::addColumn<int>("dayStem");
        QTest::addColumn<QString>("labels");
        QTest::newRow("甲")
            << 1 << "比肩甲木 劫财乙木 食神丙火 伤官丁火 偏财戊土 正财己土 七杀庚金 正官辛金 偏印壬水 正印癸水";
        // For an odd day stem d, label n shows stem d + n, wrapping after ten. For an even one
        // each pair is swapped: with 乙 (2), labels 0 to 3 show stems 2, 1, 4, 3, which are 乙, 甲,
        // 丁, 丙.
        QTest::newRow("乙")
            << 2 << "比肩乙木 劫财甲木 食神丁火 伤官丙火 偏财己土 正财戊土 七杀辛金 正官庚金 偏印癸水 正印壬水";
        QTest::newRow("丙")
            << 3 << "比肩丙火 劫财丁火 食神戊土 伤官己土 偏财庚金 正财辛金 七杀壬水 正官癸水 偏印甲木 正印乙木";
        QTest::newRow("丁")
            << 4 << "比肩丁火 劫财丙火 食神己土 伤官戊土 偏财辛金 正财庚金 七杀癸水 正官壬水 偏印乙木 正印甲木";
        QTest::newRow("戊")
            << 5 << "比肩戊土 劫财己土 食神庚金 伤官辛金 偏财壬水 正财癸水 七杀甲木 正官乙木 偏印丙火 正印丁火";
        QTest::newRow("己")
            << 6 << "比肩己土 劫财戊土 食神辛金 伤官庚金 偏财癸水 正财壬水 七杀乙木 正官甲木 偏印丁火 正印丙火";
        QTest::newRow("庚")
            << 7 << "比肩庚金 劫财辛金 食神壬水 伤官癸水 偏财甲木 正财乙木 七杀丙火 正官丁火 偏印戊土 正印己土";
        QTest::newRow("辛")
            << 8 << "比肩辛金 劫财庚金 食神癸水 伤官壬水 偏财乙木 正财甲木 七杀丁火 正官丙火 偏印己土 正印戊土";
        QTest::newRow("壬")
            << 9 << "比肩壬水 劫财癸水 食神甲木 伤官乙木 偏财丙火 正财丁火 七杀戊土 正官己土 偏印庚金 正印辛金";
        // Stem 0 tests the wrap in both directions: 劫财 steps back to 壬 (9), while 食神 goes forward
        // to 乙 (2).
        QTest::newRow("癸")
            << 0 << "比肩癸水 劫财壬水 食神乙木 伤官甲木 偏财丁火 正财丙火 七杀己土 正官戊土 偏印辛金 正印庚金";
    }
    void labelsByDayStem()
    {
        QFETCH(int, dayStem);
        QFETCH(QString, labels);
        openDialog(static_cast<std::int16_t>(dayStem));
        QStringList shown;
        for (int n = 0; n < 10; ++n) shown << label(dialog.get(), n);
        QCOMPARE(shown.join(u' '), labels);
    }

    void opensCentredWithTheStateListDroppingBelowIt()
    {
        openDialog();
        QVERIFY(fixedAndCentredOnScreen(dialog.get()));
        QComboBox* list = states(dialog.get());
        const QLabel* label = dialog->findChild<QLabel*>(QStringLiteral("Label1"));
        list->showPopup();
        // The rows live in a separate top-level window, which is reached through the list's view.
        const QWidget* popup = list->view()->window();
        QVERIFY(popup->isVisible());
        // As the main window's lists: the rows open under the list, leaving
        // the list and its label in sight.
        const int listBottom = list->mapToGlobal(QPoint(0, list->height())).y();
        // One pixel of overlap is allowed for the frames: with the list bottom at y 200, a popup
        // top of 199 passes and 198 fails.
        QVERIFY2(
            popup->geometry().top() >= listBottom - 1,
            qPrintable(QStringLiteral("popup top %1, list bottom %2").arg(popup->geometry().top()).arg(listBottom)));
        // The label's own geometry is relative to its parent, so its rectangle is moved to screen
        // coordinates to match the popup's.
        QVERIFY(!popup->geometry().intersects(QRect(label->mapToGlobal(QPoint()), label->size())));
        list->hidePopup();
    }

    void opensOnTheChartsValuesAndState()
    {
        openDialog(1, 4);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("设定日元"));
        QCOMPARE(editTexts(dialog.get()), (QStringList {"10", "20", "5", "5", "10", "10", "15", "5", "10", "10"}));
        QComboBox* list = states(dialog.get());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        QCOMPARE(entries, (QStringList {"不设定", "从旺", "太弱", "偏弱", "平和", "偏旺", "太旺", "从弱"}));
        QCOMPARE(list->currentIndex(), 5);  // 偏旺, never 不设定
        QVERIFY(!list->isEditable());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->isDefault());

        // Three characters at most.
        QLineEdit* first = edit(dialog.get(), 0);
        // Typed as key presses, the way a user enters a number; the fourth digit must be dropped.
        first->clear();
        QTest::keyClicks(first, QStringLiteral("1234"));
        QCOMPARE(first->text(), QStringLiteral("123"));
    }

    void acceptedEntries_data()
    {
        QTest::addColumn<QStringList>("texts");
        // A choice of -1 leaves the list as it opened, on index 5.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("stateChoice");  // handed back
        const QStringList unchanged {"10", "20", "5", "5", "10", "10", "15", "5", "10", "10"};
        QTest::newRow("unchanged forces the current state") << unchanged << -1 << 5;
        QTest::newRow("不设定") << unchanged << 0 << 0;
        QTest::newRow("从弱") << unchanged << 7 << 7;
        // The minimum sum is inclusive: 36 passes here and 35 is refused in refusedEntries.
        QTest::newRow("sum 36") << QStringList {"0", "0", "0", "0", "0", "0", "0", "0", "0", "36"} << -1 << 5;
        // The limit of 999 holds for each entry alone. The sum of 9990 is accepted.
        QTest::newRow("999 in all ten") << QStringList(10, QStringLiteral("999")) << -1 << 5;
    }
    void acceptedEntries()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, choice);
        QFETCH(int, stateChoice);
        openDialog(1, 4);
        setEdits(texts);
        if (choice >= 0) states(dialog.get())->setCurrentIndex(choice);
        // Must exist before the click, as a box would open during it. Its empty list afterwards
        // shows that no message came up.
        BoxAnswerer answerer;
        click(dialog.get(), "BitBtn2");
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(int(dialog->StateChoice), stateChoice);
        // Compared as text, which also shows that each edit went back to its own index.
        for (int n = 0; n < 10; ++n) QCOMPARE(QString::number(dialog->TenGodStrength[n]), texts[n]);
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focused");  // -1: the focus stays on 设定
        const QString badNumber = QStringLiteral("请输入0至999之间的数");
        // No single entry is to blame for a low sum, so the focus stays on the button that was
        // clicked.
        QTest::newRow("sum 35") << QStringList {"0", "0", "0", "0", "0", "0", "0", "0", "0", "35"}
                                << QStringLiteral("十神之和不能小于36") << -1;
        // Entries 1 and 2 are both bad, yet only one box may appear and the focus goes to entry 1.
        QTest::newRow("lowest index first")
            << QStringList {"10", "x", "", "5", "10", "10", "15", "5", "10", "10"} << badNumber << 1;
        QTest::newRow("empty") << QStringList {"10", "20", "5", "5", "10", "10", "15", "5", "10", ""} << badNumber << 9;
        QTest::newRow("negative") << QStringList {"10", "20", "-1", "5", "10", "10", "15", "5", "10", "10"} << badNumber
                                  << 2;
        QTest::newRow("lone sign") << QStringList {"10", "20", "5", "5", "10", "10", "15", "+", "10", "10"} << badNumber
                                   << 7;
        // The sum of the other nine is 0, but the entries are checked before the sum, so the
        // number message must win.
        QTest::newRow("bad number before a low sum")
            << QStringList {"0", "0", "0", "0", "0", "0", "0", "0", "0", "a"} << badNumber << 9;
    }
    void refusedEntries()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, focused);
        openDialog(1, 4);
        setEdits(texts);
        BoxAnswerer answerer;
        click(dialog.get(), "BitBtn2");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, QStringLiteral("分数无效"));
        QCOMPARE(answerer.boxes[0].text, message);
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(dialog->isVisible());
        // QDialog::Rejected is 0 too, so this value alone cannot tell an open dialog from a
        // cancelled one; the visibility check above does that.
        QCOMPARE(dialog->result(), 0);
        QCOMPARE(editTexts(dialog.get()), texts);  // the user's entries stay
        // The cast gives both branches a common type, since QPushButton and QLineEdit pointers do
        // not convert to each other.
        QWidget* expected = focused < 0
                                ? static_cast<QWidget*>(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2")))
                                : edit(dialog.get(), focused);
        // Asks the dialog for its own focus child, which does not depend on the window being
        // active on the desktop.
        QCOMPARE(dialog->focusWidget(), expected);

        // Cancelling must work while the refused entries are still in the edits.
        click(dialog.get(), "BitBtn1");
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    // --- The command --------------------------------------------------------

    void noValidChartNoDialog()
    {
        openWindow();
        BoxAnswerer answerer;
        // The step closes a dialog that should not have come, so that a failure is reported
        // instead of leaving the test waiting.
        QVERIFY(!override([](QWidget* w) { w->close(); }));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, kTitle);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("请先排一个正确的盘"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::NoIcon);

        // After a pick that failed.
        pick();
        // List indexes start at 0, so 29 is day 30 and 1 is February. The valid pick before it
        // makes sure that the failed one is what clears the chart.
        window->cbod->setCurrentIndex(29);
        window->cbom->setCurrentIndex(1);  // 2024-02-30
        pick(false);
        QVERIFY(!TFrmMainProbe::ChartValid(*window));
        QVERIFY(!override([](QWidget* w) { w->close(); }));
        // The answerer keeps its boxes for the whole test: one from the first command, one from
        // the failed pick and one from the second command.
        QCOMPARE(answerer.boxes.size(), 3);  // the engine's refusal, then the command's
        QCOMPARE(answerer.boxes[2].text, QStringLiteral("请先排一个正确的盘"));
    }

    void setWithoutChangesRebuildsTheSameReport()
    {
        openWindow();
        BoxAnswerer answerer;  // none is expected
        pick();
        const QString before = report();
        QStringList shown;
        int stateShown = -1;
        QVERIFY(override([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(FrmSetRY));
            // Read inside the step, while the dialog is still up; FrmSetRY is null once the
            // command has returned.
            shown = editTexts(w);
            stateShown = states(w)->currentIndex();
            click(w, "BitBtn2");
        }));
        QCOMPARE(FrmSetRY, nullptr);
        QCOMPARE(stateShown, 5);  // the chart's 偏旺
        int sum = 0;
        for (const QString& text : shown) sum += text.toInt();
        // The chart's own strengths must meet the dialog's minimum, or 设定 without changes would be
        // refused.
        QVERIFY(sum >= 36);
        QCOMPARE(report(), before);
        QVERIFY(TFrmMainProbe::ChartValid(*window));
        QVERIFY(answerer.boxes.isEmpty());
    }

    void aForcedStateChangesTheFourPillarsPartOnly()
    {
        openWindow();
        BoxAnswerer answerer;  // none is expected
        pick();
        const QString before = report();
        const QString sixLines = before.mid(before.indexOf(QStringLiteral("八卦预测法:")));
        // Guards the later comparison, which would prove little if the six-lines part were empty
        // or nearly so.
        QVERIFY(sixLines.size() > 100);
        // The word must be missing beforehand, so that finding it after the command can only come
        // from the forced state.
        QVERIFY(!before.left(before.indexOf(QStringLiteral("八卦预测法:"))).contains(QStringLiteral("平和")));
        QStringList strengths;
        QVERIFY(override([&](QWidget* w) {
            strengths = editTexts(w);
            states(w)->setCurrentIndex(4);  // 平和
            click(w, "BitBtn2");
        }));
        const QString forced = report();
        QVERIFY(forced != before);
        QCOMPARE(forced.mid(forced.indexOf(QStringLiteral("八卦预测法:"))), sixLines);
        QVERIFY(forced.left(forced.indexOf(QStringLiteral("八卦预测法:"))).contains(QStringLiteral("平和")));
        QVERIFY(TFrmMainProbe::ChartValid(*window));

        // Used again on the same chart: it opens on the forced state and the
        // same strengths; 不设定 lets the engine judge again, as after the pick.
        QVERIFY(override([&](QWidget* w) {
            QCOMPARE(states(w)->currentIndex(), 4);
            QCOMPARE(editTexts(w), strengths);
            states(w)->setCurrentIndex(0);
            click(w, "BitBtn2");
        }));
        QCOMPARE(report(), before);
        QVERIFY(answerer.boxes.isEmpty());
    }

    void cancelAfterARefusalHandsNothingBack()
    {
        openWindow();
        pick();
        const QString before = report();
        BoxAnswerer answerer;
        QStringList strengths;
        QVERIFY(override([&](QWidget* w) {
            strengths = editTexts(w);
            // Zeros everywhere and 35 in the last edit miss the minimum by one.
            for (int n = 0; n < 10; ++n) edit(w, n)->setText(QStringLiteral("0"));
            edit(w, 9)->setText(QStringLiteral("35"));
            states(w)->setCurrentIndex(1);
            click(w, "BitBtn2");  // refused: the sum is 35
            // Now the entries would pass, so the cancel that follows shows that even valid values
            // are dropped.
            edit(w, 9)->setText(QStringLiteral("36"));
            click(w, "BitBtn1");
        }));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("十神之和不能小于36"));
        QCOMPARE(report(), before);
        // Opening the dialog again shows that the chart kept its strengths and its state; the 从旺
        // chosen before the cancel has left no trace.
        QVERIFY(override([&](QWidget* w) {
            QCOMPARE(editTexts(w), strengths);
            QCOMPARE(states(w)->currentIndex(), 5);
            // Escape is the second way to cancel and must leave the report alone as well.
            QTest::keyClick(w, Qt::Key_Escape);
        }));
        QCOMPARE(report(), before);
    }
};

int main(int argc, char** argv) { return runWindowTest<SetRyDialogTest, platform::Application>(argc, argv); }

#include "SetRyDialogTest.moc"
