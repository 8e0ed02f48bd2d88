// The place-coordinates dialog as a user meets it: regions and cities from the
// coordinate table, lookups, 修改, 增加 and 删除 with their checks, the file
// written at once, names the file cannot hold, and a file that cannot be written.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/Untjwei.h"
#include "app/Untmain.h"
#include "platform/Application.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "tests/app/MainWindowFolder.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// Set as the application title before the tests, and then expected as the caption of the boxes
// that report success or a failed write.
const QString kTitle = QStringLiteral("Tesmorav3.2");

// The coordinate table of the tests: 福建省 with a value without an asterisk
// and an empty value, 北京市, and no section for any other region.
const QString kTable =
    QStringLiteral("[福建省]\r\n福州=119.30*26.08\r\n厦门=118.08*24.48\r\n无星=12345\r\n空值=\r\n\r\n"
                   "[北京市]\r\n北京=116.47*39.90\r\n");

// Writes the text as GBK bytes with its line ends as given, so a test can compare the whole file
// later.
void writeGbk(const QString& path, const QString& text) { writeBytes(path, platform::ToGbkBytes(text)); }

// Types text into a line edit as key presses, so that it counts as the user's.
void typeText(QLineEdit* edit, const QString& text)
{
    // With the old text selected, the first key replaces it. An empty text has no key to do that,
    // so Delete removes the selection instead.
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    for (QChar c : text) {
        // The character travels as the event's text under an unknown key, because Chinese
        // characters have no key code. The loop goes by UTF-16 units, so a character outside the
        // basic plane would arrive as two halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

// Every test gets a new folder with a new copy of kTable, opens the dialog on it when ready, and
// judges the result by the widgets, the message boxes and the bytes of the file.
class JweiDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString table;  // the coordinate table of the test
    std::unique_ptr<TFrmJwei> dialog;

    // These lookups go through dialog, so openDialog() has to run before any of them.
    QComboBox* regions() { return dialog->findChild<QComboBox*>(QStringLiteral("cbodiZ")); }
    QComboBox* cities() { return dialog->findChild<QComboBox*>(QStringLiteral("cbodiC")); }
    QLineEdit* longitude() { return dialog->findChild<QLineEdit*>(QStringLiteral("ledtjin")); }
    QLineEdit* latitude() { return dialog->findChild<QLineEdit*>(QStringLiteral("ledtwei")); }
    void click(const char* button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    void openDialog()
    {
        // The file name is set before show(), so the lists filled on opening come from the test's
        // table. A failed QVERIFY in this helper marks the test as failed but returns from the
        // helper alone; the test goes on.
        dialog = std::make_unique<TFrmJwei>();
        dialog->CoordFileName = table;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        activate();
    }
    void pickRegion(int index)
    {
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is sent by hand.
        regions()->setCurrentIndex(index);
        emit regions()->activated(index);
    }
    void pickCity(int index)
    {
        // Needs the same hand-sent signal as pickRegion(). The index counts from 0 in the order of
        // the list, so 1 is 厦门 in the first region.
        cities()->setCurrentIndex(index);
        emit cities()->activated(index);
    }
    // Fills the three boxes as the user types them, the city first: leaving
    // the city box with the name of a listed city picks that city.
    void enter(const QString& city, const QString& lon, const QString& lat)
    {
        // A message box from an earlier step may have taken the activation, and the focus changes
        // between the boxes depend on an active window.
        activate();
        typeText(cities()->lineEdit(), city);
        typeText(longitude(), lon);
        typeText(latitude(), lat);
    }
    // The dialog is the active window again once a message box has closed.
    void activate()
    {
        // Activation is a request to the window system, so the helper waits until it has taken
        // effect.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    bool cityBoxHasFocus()
    {
        // An editable combo box has an inner line edit, and the focus may be reported on either of
        // the two.
        return dialog->focusWidget() == cities() || dialog->focusWidget() == cities()->lineEdit();
    }
    QString stored(const QString& region, const QString& city)
    {
        // A new IniFile reads the file on each call, so this shows what was written to disk and
        // not what the dialog holds. The fallback tells a missing key from a key with an empty
        // value.
        return platform::IniFile(table).ReadString(region, city, QStringLiteral("<none>"));
    }

private slots:
    // Runs once before the first test, so kTitle is in place before any box is shown.
    void initTestCase() { platform::SetApplicationTitle(kTitle); }

    void init()
    {
        // A folder per test keeps a table changed by one test from reaching the next.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        table = folder->filePath(QStringLiteral("dilipos.ini"));
        writeGbk(table, kTable);
    }
    void cleanup()
    {
        // The dialog goes first, while the folder holding its table still exists.
        dialog.reset();
        folder.reset();
    }

    void opensCentredAndClosesOnlyByItsCloseControl()
    {
        openDialog();
        QVERIFY(fixedAndCentredOnScreen(dialog.get()));
        // A QDialog closes on Escape by default. The key goes to the dialog and to the city box,
        // since either could have the focus, and neither may close the window.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QTest::keyClick(cities(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->close());
        QVERIFY(!dialog->isVisible());
    }

    void opensOnTheFirstRegionAndItsFirstCity()
    {
        openDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("经纬度设置"));
        const QStringList names = itemsOf(regions());
        // 未知地 is not offered here, as the check further down shows.
        QCOMPARE(names.size(), 34);
        QCOMPARE(names.front(), QStringLiteral("福建省"));
        QCOMPARE(names.back(), QStringLiteral("澳门"));
        QVERIFY(!names.contains(QStringLiteral("未知地")));
        QCOMPARE(regions()->currentIndex(), 0);
        // The order is that of the keys in the section, and a key with an empty value is listed
        // like the others.
        QCOMPARE(itemsOf(cities()), (QStringList {"福州", "厦门", "无星", "空值"}));
        QCOMPARE(cities()->currentText(), QStringLiteral("福州"));
        QCOMPARE(longitude()->text(), QStringLiteral("119.30"));
        QCOMPARE(latitude()->text(), QStringLiteral("26.08"));
        QCOMPARE(cities()->toolTip(), QStringLiteral("可增加新的市县"));
        QVERIFY(cities()->isEditable());
        QVERIFY(!regions()->isEditable());
        QCOMPARE(droppedRows(regions()), 25);
    }

    // What stands before the asterisk is the longitude and what follows it the latitude. Without
    // an asterisk the whole value counts as latitude and the longitude is emptied, so 12345
    // appears in the second box.
    void valuesSplitAtTheFirstAsterisk()
    {
        openDialog();
        pickCity(2);  // 无星=12345
        QCOMPARE(longitude()->text(), QString());
        QCOMPARE(latitude()->text(), QStringLiteral("12345"));
        pickCity(3);  // 空值=
        QCOMPARE(longitude()->text(), QString());
        QCOMPARE(latitude()->text(), QString());
        // A well-formed city after the two odd ones shows that both boxes are filled anew by each
        // pick.
        pickCity(1);
        QCOMPARE(longitude()->text(), QStringLiteral("118.08"));
        QCOMPARE(latitude()->text(), QStringLiteral("24.48"));
    }

    void aRegionWithoutSectionKeepsTheCoordinatesShown()
    {
        openDialog();
        pickRegion(2);  // 天津市: no section
        // The list and the city text are emptied, but with no city to look up the two number boxes
        // keep the values of 福州.
        QCOMPARE(cities()->count(), 0);
        QCOMPARE(cities()->currentText(), QString());
        QCOMPARE(longitude()->text(), QStringLiteral("119.30"));
        QCOMPARE(latitude()->text(), QStringLiteral("26.08"));
        // A region that has a section picks its first city at once, which replaces the kept
        // numbers.
        pickRegion(1);
        QCOMPARE(itemsOf(cities()), QStringList {QStringLiteral("北京")});
        QCOMPARE(longitude()->text(), QStringLiteral("116.47"));
    }

    void aMissingFileIsAnEmptyTableAndTheFirstWriteCreatesIt()
    {
        // Removed before the dialog opens, so that opening itself has to cope with the missing
        // file.
        QFile::remove(table);
        openDialog();
        QCOMPARE(cities()->count(), 0);
        QCOMPARE(cities()->currentText(), QString());
        BoxAnswerer answerer;
        enter(QStringLiteral("福州"), QStringLiteral("119.3"), QStringLiteral("26.08"));
        click("Btoadd");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("完成加入"));
        // The first section starts the file without a blank line before it, and 119.3 is stored
        // with two decimals as 119.30.
        QCOMPARE(platform::FromGbk(readBytes(table)), QStringLiteral("[福建省]\r\n福州=119.30*26.08\r\n"));
    }

    // Each row is typed over the values of 福州 and submitted with 修改.
    void rangeAndPrecisionOfTheNumbers_data()
    {
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("value");  // empty: refused
        // Both limits belong to the range: 70 and 15 are accepted here, 140 and 60 in the next
        // row.
        QTest::newRow("lower bounds") << "70"
                                      << "15"
                                      << "70.00*15.00";
        QTest::newRow("upper bounds") << "140"
                                      << "60"
                                      << "140.00*60.00";
        // The range is tested on the number as typed, before rounding: this one would print as
        // 140.00, yet it is refused.
        QTest::newRow("140.004 is above 140") << "140.004"
                                              << "30"
                                              << "";
        // The opposite case: it lies below the limit, passes, and is then rounded up to the limit
        // in the file.
        QTest::newRow("139.996 prints as 140.00") << "139.996"
                                                  << "30"
                                                  << "140.00*30.00";
        QTest::newRow("longitude below") << "69.99"
                                         << "30"
                                         << "";
        QTest::newRow("latitude below") << "120"
                                        << "14.99"
                                        << "";
        QTest::newRow("latitude above") << "120"
                                        << "60.01"
                                        << "";
        // The nearest float to 113.265 is about 113.264999 and prints as 113.26, while the nearest
        // one to 26.075 is about 26.0750008 and prints as 26.08. Changing the type or the rounding
        // can change the stored text.
        QTest::newRow("single precision") << "113.265"
                                          << "26.075"
                                          << "113.26*26.08";
        QTest::newRow("empty longitude") << ""
                                         << "30"
                                         << "";
        QTest::newRow("empty latitude") << "120"
                                        << ""
                                        << "";
        QTest::newRow("letters") << "12a"
                                 << "30"
                                 << "";
        // Comparisons with a NaN are false, so a check that looks for values below or above the
        // limits would let it through. It has to be refused like text that is no number.
        QTest::newRow("not a number") << "nan"
                                      << "30"
                                      << "";
    }
    void rangeAndPrecisionOfTheNumbers()
    {
        QFETCH(QString, lon);
        QFETCH(QString, lat);
        QFETCH(QString, value);
        openDialog();
        const QByteArray before = readBytes(table);
        BoxAnswerer answerer;
        // The name of a listed city makes the dialog look up its numbers, so the row's numbers are
        // typed after it and replace them.
        enter(QStringLiteral("福州"), lon, lat);
        click("Btochang");
        QCOMPARE(answerer.boxes.size(), 1);
        // A refused row must show the range warning and leave the file the same byte for byte. An
        // accepted one must show the success box and store the formatted pair.
        if (value.isEmpty()) {
            QCOMPARE(answerer.boxes[0].caption, QStringLiteral("数据有误"));
            QCOMPARE(answerer.boxes[0].text, QStringLiteral("经度在:70-140,纬度在:15-60"));
            QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(readBytes(table), before);
        } else {
            QCOMPARE(answerer.boxes[0].caption, kTitle);
            QCOMPARE(answerer.boxes[0].text, QStringLiteral("修改完成"));
            QCOMPARE(answerer.boxes[0].icon, QMessageBox::NoIcon);
            QCOMPARE(stored(QStringLiteral("福建省"), QStringLiteral("福州")), value);
        }
    }

    void theNumbersAreTestedBeforeTheCityText()
    {
        openDialog();
        const QByteArray before = readBytes(table);
        for (const char* button : {"Btochang", "Btoadd"}) {
            // A new answerer for each button starts the list of boxes at zero.
            BoxAnswerer answerer;
            // The longitude and the city are both missing, and the one box that appears is about
            // the numbers.
            enter(QString(), QString(), QStringLiteral("30"));
            click(button);
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(answerer.boxes[0].caption, QStringLiteral("数据有误"));

            // With valid numbers an empty city box does nothing at all.
            enter(QString(), QStringLiteral("120"), QStringLiteral("30"));
            click(button);
            // Still one box, the one from the first press: the second press showed none.
            QCOMPARE(answerer.boxes.size(), 1);
        }
        QCOMPARE(readBytes(table), before);
        QCOMPARE(cities()->count(), 4);
    }

    void changeKeepsTheKeyWhereItStands()
    {
        openDialog();
        BoxAnswerer answerer;
        // The latitude keeps the looked-up 26.08, so the stored pair mixes a typed number with a
        // loaded one.
        typeText(longitude(), QStringLiteral("118.1"));
        click("Btochang");  // 厦门 is not shown: 福州 is changed
        QCOMPARE(answerer.boxes.size(), 1);
        // Comparing the whole file shows that the key kept its line and that no other line moved
        // or changed.
        QCOMPARE(platform::FromGbk(readBytes(table)),
                 QString(kTable).replace(QStringLiteral("福州=119.30*26.08"), QStringLiteral("福州=118.10*26.08")));
    }

    void aCityMissingFromTheFileIsRefused()
    {
        openDialog();
        // The answers go in the order of the boxes: the refused change, the refused pick, the
        // delete question with Yes, and the refused delete.
        BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok});
        enter(QStringLiteral("泉州"), QStringLiteral("118.6"), QStringLiteral("24.9"));
        click("Btochang");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, QStringLiteral("错误"));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("没有这个县市，请用增加加入"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        // After the refusal the user can correct the name at once.
        QVERIFY(cityBoxHasFocus());

        // 厦门 leaves the file behind the dialog's back: picking and deleting
        // it are refused alike.
        writeGbk(table, QString(kTable).remove(QStringLiteral("厦门=118.08*24.48\r\n")));
        // Read after the outside edit, so the comparison at the end covers what the dialog does
        // from here on.
        const QByteArray before = readBytes(table);
        pickCity(1);
        // The failed pick fills in nothing; the longitude typed for 泉州 is still there.
        QCOMPARE(longitude()->text(), QStringLiteral("118.6"));
        click("Btodel");
        QCOMPARE(answerer.boxes.size(), 4);
        for (int i : {1, 3}) QCOMPARE(answerer.boxes[i].text, QStringLiteral("没有这个县市，请用增加加入"));
        QCOMPARE(answerer.boxes[2].text, QStringLiteral("确定要删除吗？"));
        QCOMPARE(readBytes(table), before);
        // The failed delete leaves 厦门 in the list although the file no longer has it, so the list
        // and the file may differ until the region is loaded again.
        QCOMPARE(cities()->count(), 4);
    }

    void addAppendsToTheSectionAndTheList()
    {
        openDialog();
        BoxAnswerer answerer;
        enter(QStringLiteral("泉州"), QStringLiteral("118.6"), QStringLiteral("24.9"));
        click("Btoadd");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, kTitle);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("完成加入"));
        // The new key goes after the last key of its section and before the blank line that parts
        // it from the next one, not at the end of the file.
        QCOMPARE(
            platform::FromGbk(readBytes(table)),
            QString(kTable).replace(QStringLiteral("空值=\r\n"), QStringLiteral("空值=\r\n泉州=118.60*24.90\r\n")));
        QCOMPARE(itemsOf(cities()), (QStringList {"福州", "厦门", "无星", "空值", "泉州"}));
        // The added city becomes the current one, so a following 删除 would apply to it.
        QCOMPARE(cities()->currentIndex(), 4);
        QCOMPARE(longitude()->text(), QStringLiteral("118.6"));  // as typed: no lookup
        QCOMPARE(latitude()->text(), QStringLiteral("24.9"));

        // A region without a section gets one at the end of the file.
        pickRegion(2);
        // The list was empty in this region, so the typed name cannot match a listed city and
        // bring in other numbers.
        enter(QStringLiteral("天津"), QStringLiteral("117.2"), QStringLiteral("39.13"));
        click("Btoadd");
        // The ending also checks the blank line that is put before the new section.
        QVERIFY(
            platform::FromGbk(readBytes(table)).endsWith(QStringLiteral("\r\n\r\n[天津市]\r\n天津=117.20*39.13\r\n")));
        QCOMPARE(itemsOf(cities()), QStringList {QStringLiteral("天津")});
    }

    void namesAreUniquePerRegionOnly()
    {
        openDialog();
        const QByteArray before = readBytes(table);
        BoxAnswerer answerer;
        // Typing the listed name first picks that city; the numbers typed afterwards stand in the
        // boxes when 增加 refuses the name.
        enter(QStringLiteral("厦门"), QStringLiteral("118"), QStringLiteral("24"));
        click("Btoadd");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].caption, QStringLiteral("错误"));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("已有这个县市，可用修改该变数据"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        QVERIFY(cityBoxHasFocus());
        QCOMPARE(readBytes(table), before);
        QCOMPARE(cities()->count(), 4);

        // 北京 is listed under 北京市 but not under 福建省, the region still chosen, so the add succeeds.
        enter(QStringLiteral("北京"), QStringLiteral("116.47"), QStringLiteral("39.9"));
        click("Btoadd");
        QCOMPARE(answerer.boxes.size(), 2);
        QCOMPARE(answerer.boxes[1].text, QStringLiteral("完成加入"));
        QCOMPARE(stored(QStringLiteral("福建省"), QStringLiteral("北京")), QStringLiteral("116.47*39.90"));
        // The entry of the same name in the other region is still there.
        QCOMPARE(stored(QStringLiteral("北京市"), QStringLiteral("北京")), QStringLiteral("116.47*39.90"));
    }

    void deleteAsksFirst()
    {
        openDialog();
        pickCity(1);  // 厦门
        const QByteArray before = readBytes(table);
        {
            // The inner block ends this answerer before the next one is created, so two of them do
            // not handle boxes at the same time.
            BoxAnswerer answerer({QMessageBox::No});
            click("Btodel");
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(answerer.boxes[0].caption, QStringLiteral("注意"));
            QCOMPARE(answerer.boxes[0].text, QStringLiteral("确定要删除吗？"));
            QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
            // testFlags() asks that both buttons are present; with Yes alone the user could not
            // refuse.
            QVERIFY(answerer.boxes[0].buttons.testFlags(QMessageBox::Yes | QMessageBox::No));
            QCOMPARE(readBytes(table), before);
            QCOMPARE(cities()->count(), 4);
        }
        BoxAnswerer answerer({QMessageBox::Yes});
        click("Btodel");
        // The question comes first and the report second; both are counted from the new answerer.
        QCOMPARE(answerer.boxes.size(), 2);
        QCOMPARE(answerer.boxes[1].caption, kTitle);
        QCOMPARE(answerer.boxes[1].text, QStringLiteral("完成删除"));
        // The line goes together with its line end, so no blank line is left inside the section.
        QCOMPARE(platform::FromGbk(readBytes(table)), QString(kTable).remove(QStringLiteral("厦门=118.08*24.48\r\n")));
        QCOMPARE(itemsOf(cities()), (QStringList {"福州", "无星", "空值"}));
        QCOMPARE(longitude()->text(), QStringLiteral("118.08"));  // not cleared
        // No other city is chosen in its place: a second 删除 asks nothing.
        QCOMPARE(cities()->currentIndex(), -1);
        // The count stays at two because the first delete left no current city.
        click("Btodel");
        QCOMPARE(answerer.boxes.size(), 2);
    }

    void deleteAfterTypingAsksNothing()
    {
        openDialog();
        const QByteArray before = readBytes(table);
        BoxAnswerer answerer({QMessageBox::Yes});
        // A typed text that matches no item sets the current index to -1. The delete goes by that
        // index and not by the text, so it stops before the question; the prepared Yes is not
        // used.
        typeText(cities()->lineEdit(), QStringLiteral("泉"));
        QCOMPARE(cities()->currentIndex(), -1);
        QCOMPARE(cities()->currentText(), QStringLiteral("泉"));
        click("Btodel");
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(readBytes(table), before);
        QCOMPARE(cities()->count(), 4);
    }

    void namesTheFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // One message serves every rule about the form of a name; a name that GBK cannot encode
        // has its own.
        const QString syntax = QStringLiteral("县市名不能含=或换行，首尾不能有空格，不能以[、]、;、#开头");
        // An INI line is split at its equals sign, so a key with one inside would be read back as
        // a shorter key.
        QTest::newRow("equals sign") << "新=区" << syntax;
        QTest::newRow("leading blank") << " 新区" << syntax;
        QTest::newRow("trailing blank") << "新区 " << syntax;
        // This is the full-width blank U+3000, which an ASCII-only test for blanks would miss.
        QTest::newRow("trailing ideographic space") << "新区　" << syntax;
        QTest::newRow("line break") << "新\n区" << syntax;
        // At the start of a line the bracket would make the entry look like a section header.
        // Further inside a name it is allowed, as the next test shows.
        QTest::newRow("opening bracket first") << "[新区" << syntax;
        QTest::newRow("closing bracket first") << "]新区" << syntax;
        // A leading semicolon is the usual mark of a comment line in INI files.
        QTest::newRow("semicolon first") << ";新区" << syntax;
        QTest::newRow("hash first") << "#新区" << syntax;
        // GBK has no code for the emoji, so the name could not be read back as it was entered.
        QTest::newRow("no GBK character") << "新区😀" << QStringLiteral("县市名含有不能保存的字符");
    }
    void namesTheFileCannotHoldAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        openDialog();
        const QByteArray before = readBytes(table);
        // Both buttons that write a name must refuse it, each with the same message.
        for (const char* button : {"Btoadd", "Btochang"}) {
            BoxAnswerer answerer;
            // The valid numbers matter: they are tested before the name, so bad ones would bring
            // up the range warning instead.
            enter(QString(), QStringLiteral("119"), QStringLiteral("26"));
            cities()->setEditText(name);  // pasted: a line break cannot be typed
            click(button);
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(answerer.boxes[0].caption, QStringLiteral("错误"));
            QCOMPARE(answerer.boxes[0].text, message);
            QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(readBytes(table), before);
            QCOMPARE(cities()->count(), 4);
        }
    }

    // The characters that are refused at the start of a name do no harm later in it, so the name
    // contains all of them except the closing bracket at positions after the first, and that one
    // too inside the pair.
    void bracketsAndSemicolonsInsideANameAreKept()
    {
        openDialog();
        BoxAnswerer answerer;
        enter(QStringLiteral("新区[东];#"), QStringLiteral("119"), QStringLiteral("26"));
        click("Btoadd");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("完成加入"));
        // Choosing the region again rebuilds the list from the file, so the name has been written
        // and read back whole.
        pickRegion(0);
        QCOMPARE(itemsOf(cities()).back(), QStringLiteral("新区[东];#"));
        // The new city follows the four of kTable, which gives it index 4.
        pickCity(4);
        // The stored form 119.00 appears, not the typed 119, so the value was looked up.
        QCOMPARE(longitude()->text(), QStringLiteral("119.00"));
    }

    // Root may write any file; the INI class refuses a file without write
    // permission, so this holds for every user.
    void aReadOnlyFileIsReportedAndNothingChanges()
    {
        QVERIFY(QFile::setPermissions(table, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        openDialog();
        const QByteArray before = readBytes(table);
        // The message contains the full path as the dialog received it in CoordFileName.
        const QString failure = QStringLiteral("Unable to write to %1.").arg(table);

        // One answer for each box in order: the failed change, the failed add, the delete question
        // with Yes, and the failed delete.
        BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok});
        enter(QStringLiteral("福州"), QStringLiteral("119"), QStringLiteral("26"));
        click("Btochang");
        enter(QStringLiteral("泉州"), QStringLiteral("118.6"), QStringLiteral("24.9"));
        click("Btoadd");
        // The name is not put into the list when its write fails, so the list still agrees with
        // the file.
        QCOMPARE(itemsOf(cities()), (QStringList {"福州", "厦门", "无星", "空值"}));
        // Picking a listed city replaces the typed 泉州; without a current item the delete would ask
        // nothing and the last two boxes would not appear.
        pickCity(1);
        click("Btodel");
        QCOMPARE(answerer.boxes.size(), 4);
        // Box 2 is the question, so the three write failures are the boxes 0, 1 and 3.
        for (int i : {0, 1, 3}) {
            QCOMPARE(answerer.boxes[i].caption, kTitle);
            QCOMPARE(answerer.boxes[i].text, failure);
            QCOMPARE(answerer.boxes[i].icon, QMessageBox::Critical);
        }
        QCOMPARE(answerer.boxes[2].text, QStringLiteral("确定要删除吗？"));
        QCOMPARE(itemsOf(cities()), (QStringList {"福州", "厦门", "无星", "空值"}));
        // The failed delete also leaves the choice in the city box as it was.
        QCOMPARE(cities()->currentText(), QStringLiteral("厦门"));
        QCOMPARE(readBytes(table), before);
    }

    // The main window's cities come from cpdat/dili.ini; the dialog edits
    // cpdat/dilipos.ini beside it and the main window reloads nothing.
    void theMainWindowsCitiesStayAsTheyWere()
    {
        // Declared before the window so that the folder outlives it.
        const MainWindowFolder mainFolder;
        QVERIFY(mainFolder.isValid());
        const QString cityFile = mainFolder.filePath(QStringLiteral("cpdat/dili.ini"));
        writeGbk(cityFile, QStringLiteral("[福建省]\r\n福州=119:18*26:5\r\n厦门=118:5*24:29\r\n"));
        // The member table now points into this folder, so stored() reads the file that the opened
        // dialog edits.
        table = mainFolder.filePath(QStringLiteral("cpdat/dilipos.ini"));
        writeGbk(table, kTable);
        // Kept as bytes, so that even a rewrite with the same cities in another form would be
        // noticed.
        const QByteArray citiesBefore = readBytes(cityFile);

        const auto opened = mainFolder.openWindow();
        // Checked before the dereference that follows.
        QVERIFY(opened);
        TFrmMain& window = *opened;
        const QStringList mainCities = itemsOf(window.CboCity);
        QCOMPARE(mainCities, (QStringList {"福州", "厦门"}));

        // The answers are for the report of the add, the delete question and the report of the
        // delete, in that order.
        BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok});
        bool sawDialog = false;
        ModalDriver driver;
        // The steps are handed over before the menu action is triggered, because a modal dialog
        // holds trigger() until it closes. The function runs during that time.
        driver.dialogsOnly().then([&](QWidget* w) {
            auto* jwei = qobject_cast<TFrmJwei*>(w);
            if (!jwei) {
                // An unexpected dialog is closed before the failure is reported, since QFAIL
                // returns from the function and an open dialog would keep trigger() from
                // returning.
                w->close();
                QFAIL(w->metaObject()->className());
            }
            // The global pointer must name this dialog while it is open; after trigger() it is
            // checked to be null again.
            sawDialog = jwei == FrmJwei;
            auto* cityBox = jwei->findChild<QComboBox*>(QStringLiteral("cbodiC"));
            // The city is typed first for the same reason as in enter(): leaving the box may look
            // up numbers, which the next two lines then replace.
            typeText(cityBox->lineEdit(), QStringLiteral("泉州"));
            typeText(jwei->findChild<QLineEdit*>(QStringLiteral("ledtjin")), QStringLiteral("118.6"));
            typeText(jwei->findChild<QLineEdit*>(QStringLiteral("ledtwei")), QStringLiteral("24.9"));
            QTest::mouseClick(jwei->findChild<QPushButton*>(QStringLiteral("Btoadd")), Qt::LeftButton);
            // The add made 泉州 current, so 福州 is chosen by hand before the delete. One city is thus
            // added and another one removed.
            cityBox->setCurrentIndex(0);
            emit cityBox->activated(0);
            QTest::mouseClick(jwei->findChild<QPushButton*>(QStringLiteral("Btodel")), Qt::LeftButton);
            // Ends the modal dialog, so trigger() can return.
            jwei->close();
        });
        window.Mnu_T_dili->trigger();

        // Shows that the steps ran to their end; without this a dialog that did not open could be
        // overlooked.
        QVERIFY(driver.finished());
        QVERIFY(sawDialog);
        QCOMPARE(FrmJwei, nullptr);
        QCOMPARE(answerer.boxes.size(), 3);
        QCOMPARE(answerer.boxes[2].text, QStringLiteral("完成删除"));
        // This and the next check confirm that both edits reached the table, so the unchanged main
        // list below is not due to edits that failed.
        QCOMPARE(stored(QStringLiteral("福建省"), QStringLiteral("泉州")), QStringLiteral("118.60*24.90"));
        QCOMPARE(stored(QStringLiteral("福建省"), QStringLiteral("福州")), QStringLiteral("<none>"));
        // The comparison is with the list read before the dialog opened: still 福州 and 厦门, without
        // 泉州.
        QCOMPARE(itemsOf(window.CboCity), mainCities);
        QCOMPARE(readBytes(cityFile), citiesBefore);
        window.hide();
    }
};

// This test names platform::Application as a second template argument, which the casting test
// leaves out.
int main(int argc, char** argv) { return runWindowTest<JweiDialogTest, platform::Application>(argc, argv); }

#include "JweiDialogTest.moc"
