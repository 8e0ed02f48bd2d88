// The main window as a user meets it: first start, the lists, the city file,
// the settings file and its round trip, closing with a read-only settings file,
// saved bounds out of reach.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "tests/app/FrmMainProbe.h"
#include "tests/app/MainWindowFolder.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// Drives the real main window on a throwaway folder and checks what the user sees, what it keeps
// inside and what it leaves on disk. Before a test function or data row runs, init() makes a new
// folder with a city file and a box answerer; cleanup() drops both. A test writes its data files
// first, because the window reads its settings and cities while it opens, then works the controls
// and compares widgets, values reached through TFrmMainProbe and boxes recorded by the answerer.
// Closing the window writes the settings, which savedInteger() then reads back from the file.
const QDateTime kDrawTime(QDate(2024, 2, 10), QTime(10, 30, 45));

// The cities of the tests, in the format of cpdat/dili.ini.
const QString kCities = QStringLiteral("[福建省]\r\n福州=119:18*26:5\r\n厦门=118:5*24:29\r\n莆田=119:1*25:27\r\n"
                                       "[北京市]\r\n北京=116:28*39:54\r\n东城区=116:25*39:56\r\n西城区=116:22*39:55\r\n"
                                       "[天津市]\r\n甲=116:28*39:54\r\n乙=120:90*30:0\r\n丙=-5:30*30:0\r\n"
                                       "[未知地]\r\n假城=1:0*2:0\r\n");

// Positions in CboProv, whose 35 items run from 0 to 34. The first three have a section in
// kCities. kHebei has none, so it serves both as a region without cities and as one whose section
// a test appends itself.
constexpr int kFujian = 0;
constexpr int kBeijing = 1;
constexpr int kTianjin = 2;
constexpr int kHebei = 3;
constexpr int kUnknownPlace = 34;

// As the drop-down does when the user picks an item.
void choose(QComboBox* list, int index)
{
    // setCurrentIndex() alone does not emit activated(), the signal Qt keeps for a user's pick, so
    // it is emitted by hand. The index must be set first, so that a handler reading the list
    // already sees the new item.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The sum is made in double and rounded to float once: 119:18 gives 119 + 18 / 60.0 = 119.3. The
// rounding matters because tests compare whole float vectors, and vector equality is exact.
float degrees(int d, int m) { return static_cast<float>(d + m / 60.0); }

}  // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around every test function and every
// row of its _data() table. No files or recorded boxes therefore pass from one row to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFolder> folder_;
    // Holds the boxes shown since init(). It exists only between init() and cleanup(), and boxes()
    // returns a reference into it, so that reference must not outlive the test.
    std::unique_ptr<BoxAnswerer> answerer_;

    // Ends with '/', so callers append relative names directly.
    QString appPath() const { return folder_->appPath(); }
    QString settingsPath() const { return appPath() + QStringLiteral("cpdat/cpinit.ini"); }

    // The name is relative to cpdat/, which the folder object has already made. The text is given
    // in Unicode and stored as GBK, the encoding the window expects in its city and settings
    // files.
    void writeGbk(const QString& name, const QString& text)
    {
        writeBytes(appPath() + QStringLiteral("cpdat/") + name, platform::ToGbkBytes(text));
    }

    // Defaults to kDrawTime, not to the folder's own default clock; the two differ only in the 45
    // seconds. The result is null when the window was not exposed, hence the QVERIFY(w) that
    // follows each call. A test keeps the window in a local variable, so it is gone before
    // cleanup() removes its folder.
    std::unique_ptr<TFrmMain> openWindow(const QDateTime& now = kDrawTime) { return folder_->openWindow(now); }

    // The settings file as the program reads it.
    int savedInteger(const QString& section, const QString& key) const
    {
        // The file is opened afresh on each call, so the answer comes from disk and not from the
        // window. -999 marks a missing key; -1 would not do, since it is a real saved value when
        // no region is selected.
        return platform::IniFile(settingsPath()).ReadInteger(section, key, -999);
    }

    const QList<ShownBox>& boxes() const { return answerer_->boxes; }

private slots:
    void initTestCase()
    {
        // Tests close their windows one after another in a single process. By default Qt asks the
        // application to quit when the last window closes, which would disturb the tests that
        // follow.
        QApplication::setQuitOnLastWindowClosed(false);
        platform::SetApplicationTitle(ProgramTitle);
    }

    void init()
    {
        // The folder comes first because writeGbk() builds its path from it. A failed QVERIFY
        // returns at once, so no file is written into a folder that does not exist.
        folder_ = std::make_unique<MainWindowFolder>();
        QVERIFY(folder_->isValid());
        writeGbk(QStringLiteral("dili.ini"), kCities);
        answerer_ = std::make_unique<BoxAnswerer>();
    }

    void cleanup()
    {
        // Undone in the reverse order of init(). Dropping folder_ deletes the directory with
        // everything the test wrote.
        answerer_.reset();
        folder_.reset();
    }

    // The report's chart rows line up only when every ASCII character is half
    // as wide as a Chinese character, a bar ━ and the ideographic space.
    void theReportFontKeepsTheHalfAndFullWidthGrid_data()
    {
        // The grid is tried one point to either side of the default, since rounding of glyph
        // widths can differ from size to size.
        QTest::addColumn<double>("points");
        QTest::newRow("12 points, the default") << 12.0;
        QTest::newRow("11 points") << 11.0;
        QTest::newRow("13 points") << 13.0;
    }
    void theReportFontKeepsTheHalfAndFullWidthGrid()
    {
        QFETCH(double, points);
        const auto w = openWindow();
        QVERIFY(w);
        w->Redt1->SetFontSize(points);
        const QFont font = w->Redt1->font();
        // QFontInfo reports the font actually matched, while the control's own FontName() still
        // says 宋体. Checking the family first makes a missing font fail here by name instead of as
        // a puzzling width mismatch below.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
        const QFontMetricsF metrics(font);
        // Three full-width characters are measured against the 95 printable ASCII characters, 0x20
        // to 0x7E; 0x7F is a control character and is left out. The comparison is exact: an error
        // too small to see in one character would add up along a row.
        for (const QString& full : {QStringLiteral("中"), QStringLiteral("━"), QStringLiteral("\u3000")})
            for (char16_t ascii = 0x20; ascii < 0x7F; ++ascii)
                QVERIFY2(2 * metrics.horizontalAdvance(QChar(ascii)) == metrics.horizontalAdvance(full),
                         qPrintable(QStringLiteral("'%1' beside %2").arg(QChar(ascii), full)));
    }

    void theEmblemIsBoldAtSixteenPixels()
    {
        const auto w = openWindow();
        QVERIFY(w);
        // Asks for the font that is drawn, not the one requested: a substitute could lack the bold
        // face or the size while font() still reported both.
        const QFontInfo drawn(w->Label3->font());
        QCOMPARE(w->Label3->text(), QStringLiteral("Tesmora"));
        QVERIFY(drawn.bold());
        QCOMPARE(drawn.pixelSize(), 16);
    }

    // init() writes only dili.ini, so the window finds no settings file and each value checked
    // here is a built-in default.
    void firstStartTakesEveryDefault()
    {
        const auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tesmorav3.2"));
        QCOMPARE(w->frameGeometry(), QRect(10, 10, 400, 400));
        // Whether the window is active depends on the focus at that moment, so that bit is masked
        // out before the state is compared.
        QCOMPARE(w->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
        QCOMPARE(w->Redt1->FontName(), QStringLiteral("宋体"));
        QCOMPARE(w->Redt1->FontSize(), 12.0);
        QCOMPARE(w->Redt1->BackgroundColor(), QColor(208, 204, 192));
        QVERIFY(!w->Omnuzishi->isChecked());
        QVERIFY(!w->ChkSun->isChecked());
        QCOMPARE(w->CboCaiPiao->currentText(), QStringLiteral("体育彩票"));
        QVERIFY(w->GrpSel->isHidden());
        QCOMPARE(w->CboMax->currentText(), QStringLiteral("15"));
        QCOMPARE(w->CboSel->currentText(), QStringLiteral("1"));
        QCOMPARE(w->CboProv->currentText(), QStringLiteral("福建省"));
        QCOMPARE(w->CboCity->count(), 3);
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("福州"));
        // Index 0 is 福州, the first entry under 福建省. The coordinate vectors run parallel to the
        // items of CboCity, so one index serves all three.
        QCOMPARE(TFrmMainProbe::CityLon(*w)[0], degrees(119, 18));
        QCOMPARE(TFrmMainProbe::CityLat(*w)[0], degrees(26, 5));
        QVERIFY(TFrmMainProbe::BaZiEngine(*w));
        QVERIFY(!TFrmMainProbe::ChartValid(*w));
        QVERIFY(boxes().isEmpty());
        QVERIFY(!QFile::exists(settingsPath()));  // written only when the window closes
    }

    void inputListsAndCurrentTime()
    {
        const auto w = openWindow();
        QVERIFY(w);
        // The expected current items follow from kDrawTime, 2024-02-10 10:30. The counts follow
        // from the ranges: 1900 to 2050 gives 151 years, 15 to 99 gives 85 numbers.
        const struct {
            QComboBox* list;
            int count;
            QString first, last, current;
            int rows;   // shown when dropped down; 0: not checked
            bool bold;  // the list and its drop-down
        } lists[] = {
            {w->cboy, 151, "1900年", "2050年", "2024年", 20, true},
            {w->cbom, 12, "1月", "12月", "2月", 12, true},
            {w->cbod, 31, "1日", "31日", "10日", 20, true},
            {w->cbos, 24, "0时子", "23时子", "10时巳", 20, true},
            {w->cbomin, 60, "0分", "59分", "30分", 20, true},
            {w->CboProv, 35, "福建省", "未知地", "福建省", 0, false},
            {w->CboMax, 85, "15", "99", "15", 0, false},
            {w->CboSel, 20, "1", "20", "1", 0, false},
        };
        for (const auto& l : lists) {
            QCOMPARE(l.list->count(), l.count);
            QCOMPARE(l.list->itemText(0), l.first);
            QCOMPARE(l.list->itemText(l.count - 1), l.last);
            QCOMPARE(l.list->currentText(), l.current);
            QVERIFY(!l.list->isEditable());
            if (l.rows) QCOMPARE(droppedRows(l.list), l.rows);
            QCOMPARE(l.list->font().bold(), l.bold);
            // The drop-down is a widget of its own, so its font is checked separately from that of
            // the closed list.
            QCOMPARE(l.list->view()->font().bold(), l.bold);
        }
    }

    void hourItemsNameTheirDoubleHour()
    {
        const auto w = openWindow();
        QVERIFY(w);
        // Hour h is named by branch[h]: 子 covers 23 and 0, each later branch
        // an odd hour and the even hour after it.
        const QString branch = QStringLiteral("子丑丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子");
        // The string holds 24 characters, one for each hour. Hour 10 takes branch[10], 巳, giving
        // "10时巳"; hours 0 and 23 both take 子 from its two ends.
        for (int h = 0; h < 24; ++h) QCOMPARE(w->cbos->itemText(h), QStringLiteral("%1时").arg(h) + branch[h]);
    }

    void clockYearIsCappedAt2050_data()
    {
        // The rows cover the last year the list can show, the first one past it, and one far
        // beyond.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("year");
        QTest::newRow("2050") << QDateTime(QDate(2050, 12, 31), QTime(23, 59)) << "2050年";
        QTest::newRow("2051") << QDateTime(QDate(2051, 3, 4), QTime(5, 6)) << "2050年";
        QTest::newRow("2199") << QDateTime(QDate(2199, 3, 4), QTime(5, 6)) << "2050年";
    }

    void clockYearIsCappedAt2050()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, year);
        const auto w = openWindow(now);
        QVERIFY(w);
        // Only the year is capped; the other lists keep the clock's values. 2051-03-04 05:06 shows
        // 2050年 with indexes 2, 3, 5 and 6, month and day being one below their number because
        // those lists start at 1.
        QCOMPARE(w->cboy->currentText(), year);
        QCOMPARE(w->cbom->currentIndex(), now.date().month() - 1);
        QCOMPARE(w->cbod->currentIndex(), now.date().day() - 1);
        QCOMPARE(w->cbos->currentIndex(), now.time().hour());
        QCOMPARE(w->cbomin->currentIndex(), now.time().minute());
    }

    void unknownPlaceIgnoresTheCitiesFile()
    {
        const auto w = openWindow();
        QVERIFY(w);
        // The section in dili.ini holds 假城=1:0*2:0. Had it been read, the list would show 假城 at 1
        // and 2 instead of the fixed 120 and 30 expected below.
        choose(w->CboProv, kUnknownPlace);  // dili.ini holds a section of that name
        QCOMPARE(w->CboCity->count(), 1);
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("未知地"));
        QCOMPARE(TFrmMainProbe::CityLon(*w), std::vector<float> {120.0f});
        QCOMPARE(TFrmMainProbe::CityLat(*w), std::vector<float> {30.0f});
    }

    void cityValuesInDegreesAndMinutes()
    {
        const auto w = openWindow();
        QVERIFY(w);
        choose(w->CboProv, kTianjin);
        QCOMPARE(w->CboCity->count(), 3);
        // Minutes are added as they stand, neither limited to 59 nor given the sign of the
        // degrees: 120:90 is 120 + 1.5 = 121.5, and -5:30 is -5 + 0.5 = -4.5.
        const std::vector<float> lon = {degrees(116, 28), 121.5f, -4.5f};
        const std::vector<float> lat = {39.9f, 30.0f, 30.0f};
        QCOMPARE(TFrmMainProbe::CityLon(*w), lon);
        QCOMPARE(TFrmMainProbe::CityLat(*w), lat);
        // degrees() uses the same formula as the expectation above, so one value is also held
        // against a literal worked out separately: 116 + 28 / 60 = 116.4667.
        QVERIFY(qAbs(TFrmMainProbe::CityLon(*w)[0] - 116.4667f) < 1e-4f);
    }

    void malformedValueStopsTheRebuild_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("no colon in the first half") << "120*30:0";
        QTest::newRow("no asterisk") << "120:0";
        QTest::newRow("empty minutes") << "120:*30:0";
        // The second half starts with 3 and a capital letter O, not with the number 30.
        QTest::newRow("letters") << "120:0*3O:0";
    }

    void malformedValueStopsTheRebuild()
    {
        QFETCH(QString, value);
        // The bad entry stands between two good ones. 石家庄 shows that entries before it are kept,
        // and the absence of 唐山 shows that reading stops there instead of skipping one line.
        writeGbk(QStringLiteral("dili.ini"), kCities + QStringLiteral("[河北省]\r\n石家庄=114:28*38:2\r\n坏=") + value +
                                                 QStringLiteral("\r\n唐山=118:11*39:36\r\n"));
        const auto w = openWindow();
        QVERIFY(w);
        choose(w->CboProv, kHebei);
        // The box may appear only after choose() has returned, so the check keeps the event loop
        // running until one is recorded.
        QTRY_COMPARE(boxes().size(), 1);
        QCOMPARE(boxes()[0].caption, QStringLiteral("Tesmorav3.2"));
        QVERIFY2(boxes()[0].text.endsWith(QStringLiteral("is not a valid integer value.")),
                 qPrintable(boxes()[0].text));
        // The cities read before the bad one stay, each with its coordinates.
        QCOMPARE(w->CboCity->count(), 1);
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("石家庄"));
        QCOMPARE(TFrmMainProbe::CityLon(*w), std::vector<float> {degrees(114, 28)});
        QCOMPARE(TFrmMainProbe::CityLat(*w), std::vector<float> {degrees(38, 2)});
    }

    void malformedValueAtStartSkipsTheSavedCity()
    {
        writeGbk(QStringLiteral("dili.ini"),
                 QStringLiteral("[北京市]\r\n北京=116:28*39:54\r\n东城区=116:25*39:56\r\n坏=116:22\r\n"));
        // shi=1 would select 东城区, which is read successfully before the bad third entry. Index 0
        // further down therefore shows that the failure also skips restoring the saved city, not
        // that the city was unavailable.
        writeGbk(QStringLiteral("cpinit.ini"), QStringLiteral("[winpos]\r\nsheng=1\r\nshi=1\r\n"));
        const auto w = openWindow();
        QVERIFY(w);
        QTRY_COMPARE(boxes().size(), 1);
        QVERIFY(w->isVisible());
        QCOMPARE(w->CboCity->count(), 2);
        QCOMPARE(w->CboCity->currentIndex(), 0);
        QCOMPARE(TFrmMainProbe::CityLon(*w).size(), size_t(2));
    }

    void missingCitiesFileLeavesAnEmptyList()
    {
        // Takes away the city file that init() wrote. A missing file is not an error to the user:
        // the region stays selected, the city list is empty with index -1, and no box appears even
        // on closing.
        QVERIFY(QFile::remove(appPath() + QStringLiteral("cpdat/dili.ini")));
        const auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->CboProv->currentIndex(), kFujian);
        QCOMPARE(w->CboCity->count(), 0);
        QCOMPARE(w->CboCity->currentIndex(), -1);
        QVERIFY(TFrmMainProbe::CityLon(*w).empty());
        QVERIFY(TFrmMainProbe::CityLat(*w).empty());
        QVERIFY(w->close());
        QVERIFY(boxes().isEmpty());
    }

    void citiesNotLoadedKeepTheSavedCity_data()
    {
        QTest::addColumn<QByteArray>("cities");  // empty: no file
        QTest::addColumn<int>("sheng");
        QTest::newRow("no city file") << QByteArray() << kBeijing;
        QTest::newRow("garbage") << QByteArray("\xff\x00\x12[[=\r\n=\x80\x81") << kBeijing;
        QTest::newRow("no section for the region") << platform::ToGbkBytes(kCities) << kHebei;
        // 99 lies beyond the 35 regions, so none gets selected. The region is then saved as -1,
        // while the city index is still kept.
        QTest::newRow("no region") << platform::ToGbkBytes(kCities) << 99;
    }

    void citiesNotLoadedKeepTheSavedCity()
    {
        QFETCH(QByteArray, cities);
        QFETCH(int, sheng);
        if (cities.isEmpty())
            QVERIFY(QFile::remove(appPath() + QStringLiteral("cpdat/dili.ini")));
        else
            writeBytes(appPath() + QStringLiteral("cpdat/dili.ini"), cities);
        writeGbk(QStringLiteral("cpinit.ini"), QStringLiteral("[winpos]\r\nsheng=%1\r\nshi=2\r\n").arg(sheng));
        const auto w = openWindow();
        QVERIFY(w);
        QVERIFY(w->close());
        QVERIFY(boxes().isEmpty());
        // With no cities loaded the list cannot represent index 2, yet the close must not
        // overwrite it. Otherwise one start without the city file would lose the user's choice for
        // good.
        QCOMPARE(savedInteger("winpos", "shi"), 2);
        QCOMPARE(savedInteger("winpos", "sheng"), sheng == 99 ? -1 : sheng);
    }

    void savedCityOutsideTheListSelectsTheFirst_data()
    {
        QTest::addColumn<int>("shi");
        QTest::newRow("-1, written for an empty list") << -1;
        // 北京市 has three cities in kCities, indexes 0 to 2, so 3 is the first value out of range.
        QTest::newRow("past the last city") << 3;
    }

    void savedCityOutsideTheListSelectsTheFirst()
    {
        QFETCH(int, shi);
        writeGbk(QStringLiteral("cpinit.ini"), QStringLiteral("[winpos]\r\nsheng=1\r\nshi=%1\r\n").arg(shi));
        const auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->CboProv->currentText(), QStringLiteral("北京市"));
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("北京"));
    }

    void savedIndexesOutsideTheirListsSelectNothing()
    {
        // max=85 and sheng=35 are each one past the end, as those lists end at 84 and 34. sel=x is
        // a different case: it is not a number, so it falls back to the default instead of
        // selecting nothing.
        writeGbk(QStringLiteral("cpinit.ini"),
                 QStringLiteral("[set]\r\ncaipiao=7\r\nmax=85\r\nsel=x\r\n[winpos]\r\nsheng=35\r\nstate=9\r\n"));
        const auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->CboCaiPiao->currentIndex(), -1);
        QVERIFY(w->GrpSel->isHidden());
        QCOMPARE(w->CboMax->currentIndex(), -1);
        QCOMPARE(w->CboSel->currentText(), QStringLiteral("1"));  // no integer: the default
        QCOMPARE(w->windowState() & ~Qt::WindowActive, Qt::WindowNoState);
        // No region: the start-up city stays.
        QCOMPARE(w->CboProv->currentIndex(), -1);
        QCOMPARE(w->CboCity->count(), 1);
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("未知地"));
        QCOMPARE(TFrmMainProbe::CityLon(*w), std::vector<float> {120.0f});
        QCOMPARE(TFrmMainProbe::CityLat(*w), std::vector<float> {30.0f});
    }

    void settingsRoundTrip()
    {
        QRect frame;
        {
            const auto w = openWindow();
            QVERIFY(w);
            w->move(30, 40);  // the frame's corner; the size is the client area's
            w->resize(520, 470);
            // The window system may apply a move later than the call, so the test waits for it
            // before it records the frame. The settings store the frame's size, which can exceed
            // the 520 by 470 client area by the borders.
            QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(30, 40));
            frame = w->frameGeometry();
            w->Omnuzishi->trigger();
            w->ChkSun->click();
            choose(w->CboCaiPiao, 2);
            // CboMax, CboSel and CboCity are set without activated() and are still saved, so the
            // close has to read their current indexes and not rely on handlers having noted a
            // change.
            w->CboMax->setCurrentIndex(5);
            w->CboSel->setCurrentIndex(3);
            choose(w->CboProv, kBeijing);
            w->CboCity->setCurrentIndex(2);
            w->Redt1->SetFontName(QStringLiteral("黑体"));
            w->Redt1->SetFontSize(15);
            w->Redt1->SetBackgroundColor(QColor(1, 2, 3));
            QVERIFY(w->close());
            // Closing releases the settings object, the engine and the coordinates while the
            // window object itself is still alive; after a close only the file can be consulted.
            QVERIFY(!TFrmMainProbe::SettingsIni(*w));
            QVERIFY(!TFrmMainProbe::BaZiEngine(*w));
            QVERIFY(TFrmMainProbe::CityLon(*w).empty());
        }
        // List settings are stored as indexes, not as the text shown. The colour is one integer
        // with red in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121.
        const struct {
            const char *section, *key;
            int value;
        } saved[] = {
            {"winpos", "left", 30},
            {"winpos", "top", 40},
            {"winpos", "width", frame.width()},
            {"winpos", "height", frame.height()},
            {"winpos", "state", 0},
            {"minggao", "fsize", 15},
            {"minggao", "bcolor", 1 + 2 * 256 + 3 * 65536},
            {"set", "zishi", 1},
            {"set", "sun", 1},
            {"set", "caipiao", 2},
            {"set", "max", 5},
            {"set", "sel", 3},
            {"winpos", "sheng", kBeijing},
            {"winpos", "shi", 2},
        };
        for (const auto& s : saved) QCOMPARE(savedInteger(s.section, s.key), s.value);
        // GBK on disk.
        const QByteArray written = readBytes(settingsPath());
        QVERIFY(written.contains(platform::ToGbkBytes(QStringLiteral("fname=黑体"))));
        // A first close writes every setting, each section's keys in their order.
        QCOMPARE(written, platform::ToGbkBytes(
                              QStringLiteral("[winpos]\r\nleft=30\r\ntop=40\r\nwidth=%1\r\nheight=%2\r\nstate=0\r\n"
                                             "sheng=1\r\nshi=2\r\n"
                                             "\r\n[minggao]\r\nfname=黑体\r\nfsize=15\r\nbcolor=197121\r\n"
                                             "\r\n[set]\r\nzishi=1\r\nsun=1\r\ncaipiao=2\r\nmax=5\r\nsel=3\r\n")
                                  .arg(frame.width())
                                  .arg(frame.height())));

        // A second window on the same folder must turn the stored indexes back into the same
        // choices: max 5 is 15 + 5 = 20, sel 3 is 4, and city 2 of 北京市 is 西城区.
        const auto w = openWindow();
        QVERIFY(w);
        // The frame must come back exactly. Mixing up frame and client size between saving and
        // restoring would make a decorated window grow or shrink at every start.
        QCOMPARE(w->frameGeometry(), frame);
        QCOMPARE(w->Redt1->FontName(), QStringLiteral("黑体"));
        QCOMPARE(w->Redt1->FontSize(), 15.0);
        QCOMPARE(w->Redt1->BackgroundColor(), QColor(1, 2, 3));
        QVERIFY(w->Omnuzishi->isChecked());
        QVERIFY(w->ChkSun->isChecked());
        QCOMPARE(w->CboCaiPiao->currentIndex(), 2);
        QVERIFY(w->GrpSel->isVisible());
        QCOMPARE(w->CboMax->currentText(), QStringLiteral("20"));
        QCOMPARE(w->CboSel->currentText(), QStringLiteral("4"));
        QCOMPARE(w->CboProv->currentText(), QStringLiteral("北京市"));
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("西城区"));
        QCOMPARE(TFrmMainProbe::CityLon(*w)[2], degrees(116, 22));
        QVERIFY(boxes().isEmpty());
    }

    // Every setting goes to disk in one replacement of the file, so that a
    // close cut short leaves the old settings or the new ones, never a mix.
    void aCloseReplacesTheSettingsFileOnce()
    {
        writeGbk(QStringLiteral("cpinit.ini"), QStringLiteral("; mine\r\n[winpos]\r\nleft=70\r\n"));
        // Non-blocking, so that the read loop below ends with -1 once the queue is empty instead
        // of waiting for another event.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // The directory is watched, not the file: replacing a file by rename gives it a new inode,
        // which a watch on the old one would not follow. The watch is set before the window opens,
        // so writes during start-up are counted too.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(appPath() + QStringLiteral("cpdat")).constData(),
                                  IN_MOVED_TO | IN_CLOSE_WRITE) >= 0);
        {
            const auto w = openWindow();
            QVERIFY(w);
            QVERIFY(w->close());
        }
        int replaced = 0;
        // The bytes are read as inotify_event structures, so the buffer needs that type's
        // alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Only a rename onto cpinit.ini counts as a replacement. len is 0 for an event
                // without a name, and otherwise includes padding zeros, so the name is taken up to
                // its first zero and not by len.
                if ((event->mask & IN_MOVED_TO) && event->len && QByteArray(event->name) == "cpinit.ini") ++replaced;
                // Events vary in size: the fixed header is followed by len bytes of name, and one
                // read() may return several of them.
                at += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QCOMPARE(replaced, 1);
        QCOMPARE(savedInteger("set", "max"), 0);
        // The comment and the existing key keep their place at the top: a close updates the file's
        // contents and does not rebuild them from the settings alone.
        QVERIFY(readBytes(settingsPath()).startsWith("; mine\r\n[winpos]\r\nleft=70\r\n"));
    }

    void windowClosedMaximizedOpensMaximized()
    {
        QRect frame;
        {
            const auto w = openWindow();
            QVERIFY(w);
            // The first close records normal bounds, so that the maximized close has something to
            // preserve.
            w->move(50, 60);
            w->resize(500, 450);
            QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(50, 60));
            frame = w->frameGeometry();
            QVERIFY(w->close());
        }
        {
            const auto w = openWindow();
            QVERIFY(w);
            w->setWindowState(Qt::WindowMaximized);
            // Maximizing can take effect later than the call. Closing before the size changes
            // could save a window that is still in its normal state.
            QTRY_VERIFY(w->size() != QSize(500, 450));
            QVERIFY(w->close());
        }
        // The last normal bounds stay in the file.
        QCOMPARE(savedInteger("winpos", "state"), 2);
        QCOMPARE(savedInteger("winpos", "left"), 50);
        QCOMPARE(savedInteger("winpos", "width"), frame.width());

        const auto w = openWindow();
        QVERIFY(w);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        // The reopened window is maximized but remembers the client size of the first one, so
        // restoring it returns to 500 by 450 and not to the size of the screen.
        QCOMPARE(w->normalGeometry().size(), QSize(500, 450));
    }

    void numberGroupFollowsTheLotteryType()
    {
        const auto w = openWindow();
        QVERIFY(w);
        // Type 2 alone shows the group. It comes before both 0 and 1, so each of those has to hide
        // a group that is visible at that moment.
        const struct {
            int type;
            bool shown;
        } steps[] = {{2, true}, {0, false}, {2, true}, {1, false}};
        for (const auto& s : steps) {
            choose(w->CboCaiPiao, s.type);
            QCOMPARE(w->GrpSel->isVisible(), s.shown);
        }
        // An index set from code raises no handler.
        w->CboCaiPiao->setCurrentIndex(2);
        // The last step left type 1 with the group hidden. Without activated() the change to 2
        // goes unnoticed, and in the same way the cities below still belong to 福建省.
        QVERIFY(w->GrpSel->isHidden());
        w->CboProv->setCurrentIndex(kBeijing);
        QCOMPARE(w->CboCity->currentText(), QStringLiteral("福州"));
        // The numeric game's inputs fit the default window.
        QVERIFY(w->minimumSizeHint().height() <= 400);
    }

    void zishiTwoClicksRestoreTheCheckMark()
    {
        const auto w = openWindow();
        QVERIFY(w);
        QVERIFY(w->Omnuzishi->isCheckable());
        QVERIFY(!w->Omnuzishi->isChecked());
        // The action is triggered as a menu click would do it. If a handler flipped the mark as
        // well as Qt, the two changes would cancel out and the first check would fail.
        w->Omnuzishi->trigger();
        QVERIFY(w->Omnuzishi->isChecked());
        w->Omnuzishi->trigger();
        QVERIFY(!w->Omnuzishi->isChecked());
    }

    void unwritableSettingsStillClose()
    {
        const QByteArray before("[winpos]\r\nleft=70\r\ntop=80\r\n[set]\r\nsun=1\r\n");
        writeBytes(settingsPath(), before);
        // Only the file is made read-only; its folder stays writable. A replacement by rename
        // needs rights on the folder alone and could still succeed, so the close has to respect
        // the mode of the file itself.
        QVERIFY(QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto w = openWindow();
        QVERIFY(w);
        QVERIFY(w->ChkSun->isChecked());
        // Makes the setting differ from the file, so the byte comparison at the end would notice a
        // write that got through.
        w->ChkSun->click();

        QVERIFY(w->close());
        // One box for the whole close, not one for each setting. The window still closes and
        // releases its data, so a failed save cannot trap the user.
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes()[0].caption, QStringLiteral("Tesmorav3.2"));
        QCOMPARE(boxes()[0].text, QStringLiteral("Unable to write to %1.").arg(settingsPath()));
        QVERIFY(!w->isVisible());
        QVERIFY(!TFrmMainProbe::SettingsIni(*w));
        QVERIFY(!TFrmMainProbe::BaZiEngine(*w));
        QVERIFY(TFrmMainProbe::CityLon(*w).empty());
        QCOMPARE(readBytes(settingsPath()), before);
    }

    // A damaged settings file leaves the whole window on the available area.
    void savedBoundsOutOfReachAreBroughtInside_data()
    {
        QTest::addColumn<QString>("winpos");
        // Bad sizes and bad positions are both covered. A width of 90000 cannot be cured by moving
        // the window, so the size has to be cut down too.
        QTest::newRow("huge height, negative width") << "left=10\r\ntop=10\r\nwidth=-5\r\nheight=99999";
        QTest::newRow("title bar above the screen") << "left=10\r\ntop=-500\r\nwidth=400\r\nheight=400";
        QTest::newRow("far right and below") << "left=30000\r\ntop=20000\r\nwidth=400\r\nheight=400";
        QTest::newRow("wider than the screen") << "left=0\r\ntop=0\r\nwidth=90000\r\nheight=300";
    }

    void savedBoundsOutOfReachAreBroughtInside()
    {
        QFETCH(QString, winpos);
        writeGbk(QStringLiteral("cpinit.ini"), QStringLiteral("[winpos]\r\n") + winpos + QStringLiteral("\r\n"));
        const auto w = openWindow();
        QVERIFY(w);
        const QRect area = w->screen()->availableGeometry();
        // The whole frame has to fit, title bar and borders included, and the available area
        // leaves out panels and docks. On failure the message gives the position and size that
        // were reached.
        QVERIFY2(area.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    }

    void savedBoundsInReachAreKept()
    {
        writeGbk(QStringLiteral("cpinit.ini"),
                 QStringLiteral("[winpos]\r\nleft=650\r\ntop=20\r\nwidth=300\r\nheight=450\r\n"));
        const auto w = openWindow();
        QVERIFY(w);
        // Partly off the screen, but the title bar can be grabbed.
        QCOMPARE(w->frameGeometry(), QRect(650, 20, 300, 450));
    }
};

// The tests run on the program's own application class instead of a plain QApplication. The moc
// file included below is needed because a Q_OBJECT class is defined in this source file and not in
// a header.
int main(int argc, char** argv) { return runWindowTest<MainWindowTest, platform::Application>(argc, argv); }

#include "MainWindowTest.moc"
