// The report box, the message boxes, the exception display and the dialogs,
// on the offscreen platform.
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/MessageBox.h"
#include "platform/Pictures.h"
#include "platform/RichEdit.h"

#include "tests/support/FullDisk.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProxyStyle>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <memory>

#include "tests/app/ModalDriver.h"

using namespace platform;

namespace {

// The driver of the modal widget that the test function expects next.
std::unique_ptr<ModalDriver>& PendingModal()
{
    // The driver is a function-local static, made empty on the first call. One slot serves the
    // whole program, so there is at most one pending driver at a time.
    static std::unique_ptr<ModalDriver> driver;
    return driver;
}

// Runs act on the next modal widget, so that a test that opens a modal
// dialog never blocks; one that stays open fails the test (ModalDriver).
void WhenModal(ModalDriver::Step act)
{
    // Assigning here destroys the driver of an earlier call, so each dialog must have been opened
    // and closed before WhenModal is called for the next one. It must also be called before the
    // dialog opens, because Execute and MessageBoxA don't return until the dialog has closed.
    PendingModal() = std::make_unique<ModalDriver>();
    PendingModal()->then(std::move(act));
}

// button() returns null for a button the box doesn't have, so name only a button that was asked
// for in its flags. The click closes the box and lets the blocked call return.
void Click(QMessageBox* box, QMessageBox::StandardButton which) { box->button(which)->click(); }

// The report text: GBK byte offsets a0 b1 甲2 乙4 CRLF6 c8 d9 丙10 CRLF12
// 【14 2'16 2'17 选18 5'20 】21 x23, 24 bytes in all.
const QString kReport = QStringLiteral("ab甲乙\r\ncd丙\n【22选5】x");

// Takes a QTextDocument position, which counts UTF-16 units and one for a paragraph break, not the
// GBK byte offsets used by the box's own methods. In kReport, c is at byte 8 but at position 5:
// two letters, two Chinese characters and one break come before it.
QTextCharFormat FormatOfChar(const RichEdit& box, int documentPosition)
{
    QTextCursor cursor(box.document());
    // charFormat() gives the format of the character before the cursor, so the cursor has to stand
    // just after the character asked about.
    cursor.setPosition(documentPosition + 1);
    return cursor.charFormat();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name. Adding a test means declaring it here as
// well as defining it below.
class WidgetTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row. The steps given to WhenModal capture locals
    // of the test function by reference, so a driver must not live on into the next test once
    // those locals are gone.
    void cleanup() { PendingModal().reset(); }
    void linesEndInCrLfWhenReadBack();
    void findTextCountsGbkBytes_data();
    void findTextCountsGbkBytes();
    void aMatchNeverStartsInsideACharacter();
    void selectionCountsGbkBytes();
    void aCharacterOutsideGbkCountsAsItsQuestionMark();
    void songTiShowsAsTheMingFace();
    void markedSpansTakeColourAndBold();
    void defaultAttributesGoToNewText();
    void editCommands();
    void savesAndLoadsPlainAndRichText();
    void aFullDiskRaisesAndKeepsTheOldReport();
    void printsToPdf();
    void messageBoxesShowFlagsAndReturnTheButton();
    void anErrorEscapingAHandlerIsShownAndTheProgramGoesOn();
    void saveDialogMapsFilterAndFileType();
    void colorDialogReportsTheChoice();
    void fontDialogHasAColourList_data();
    void fontDialogHasAColourList();
    void qtsOwnDialogsAndButtonsAreChinese();
    void theStyleDrawsTheOverflowButtonAsItsBaseStyle();
    void pngPicturesRead();
};

void WidgetTest::linesEndInCrLfWhenReadBack()
{
    RichEdit box;
    // Mixes the three kinds of line end and finishes with two of them. The five breaks make six
    // blocks, the last two empty, and none of the breaks may be lost or joined.
    box.SetLinesText(QStringLiteral("ab\r\n甲\n乙\r丙\n\n"));
    QCOMPARE(box.LinesText(), QStringLiteral("ab\r\n甲\r\n乙\r\n丙\r\n\r\n"));
    QCOMPARE(box.document()->blockCount(), 6);
    // One 2 for each piece in order: ab, CRLF, 甲, CRLF, 乙, CRLF, 丙, CRLF, CRLF. That is 18 bytes,
    // with a break counted as two though the document stores it as one separator.
    QCOMPARE(box.TextLength(), 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2);
    QCOMPARE(box.LinesTextGbk(), ToGbk(box.LinesText()));

    // The literal is split because a hex escape takes as many hex digits as follow it, and the a
    // would otherwise be read as part of \xD7.
    box.SetLinesTextGbk("\xBC\xD7"
                        "a");
    QCOMPARE(box.LinesText(), QStringLiteral("甲a"));
}

void WidgetTest::findTextCountsGbkBytes_data()
{
    // start, length and found are GBK byte offsets into kReport, and found is -1 when there is no
    // match. A length of -1 searches to the end of the text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("found");
    // A match has to lie wholly inside start to start + length. 乙 takes bytes 4 and 5, so a length
    // of 5 from 0 cuts it in half and finds nothing, while 6 just holds it. A start of 3 is the
    // second byte of 甲, so the search begins at 4.
    const struct {
        const char* name;
        const char16_t* text;
        int start, length;
        bool matchCase;
        int found;
    } cases[] = {
        {"after ASCII", u"甲", 0, -1, true, 2},
        {"after Chinese", u"乙", 0, -1, true, 4},
        {"after a line break", u"cd", 0, -1, true, 8},
        {"second line", u"丙", 0, -1, true, 10},
        {"opening bracket", u"【", 0, 24, true, 14},
        {"closing bracket from the opening one", u"】", 14, 10, true, 21},
        {"across a line break", u"乙\r\ncd", 0, -1, true, 4},
        {"last byte", u"x", 23, 1, true, 23},
        {"start inside a character is moved on", u"乙", 3, -1, true, 4},
        {"a match before start is not found", u"甲", 3, -1, true, -1},
        {"must end within the length", u"乙", 0, 5, true, -1},
        {"ends exactly at the length", u"乙", 0, 6, true, 4},
        {"case-sensitive", u"AB", 0, -1, true, -1},
        {"case-insensitive", u"AB", 0, -1, false, 0},
        {"start at the end", u"x", 24, 0, true, -1},
        {"negative start searches from 0", u"a", -5, -1, true, 0},
        {"empty text", u"", 0, -1, true, -1},
        {"absent", u"◎", 0, -1, true, -1},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << QString::fromUtf16(c.text) << c.start << c.length << c.matchCase << c.found;
}

void WidgetTest::findTextCountsGbkBytes()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, matchCase);
    QFETCH(int, found);
    RichEdit box;
    box.SetLinesText(kReport);
    // Checks the layout that the offsets in the table rest on. If kReport is edited, this fails in
    // each row before a misleading offset is reported.
    QCOMPARE(box.TextLength(), 24);
    QCOMPARE(box.FindText(text, start, length, matchCase), found);
}

void WidgetTest::aMatchNeverStartsInsideACharacter()
{
    // 偶 ends in BC and 作 begins with D7, the bytes of 甲; 丄 is 81 41 and so
    // ends in the byte of 'A'. A search over the bytes would find both.
    RichEdit box;
    // The bytes are C5 BC, D7 F7 and 81 41. The pair BC D7 therefore starts at byte 1, across the
    // first two characters, and the 41 of 'A' is byte 5.
    box.SetLinesText(QStringLiteral("偶作丄"));
    const std::string bytes = box.LinesTextGbk();
    // These two checks show that the byte patterns really are in the text. Without them the -1
    // results below could also come from a text that holds no such trap.
    QCOMPARE(bytes.find(ToGbk(QStringLiteral("甲"))), size_t(1));
    QCOMPARE(bytes.find('A'), size_t(5));

    QCOMPARE(box.FindText(QStringLiteral("甲"), 0, -1, true), -1);
    QCOMPARE(box.FindText(QStringLiteral("A"), 0, -1, true), -1);
    // Searching without case must not fold single bytes either, or a would match the trail byte 41
    // of 丄.
    QCOMPARE(box.FindText(QStringLiteral("a"), 0, -1, false), -1);
    // Start 1 is inside 偶 and moves on to 2. The match is then reported at 4, the lead byte of 丄.
    QCOMPARE(box.FindText(QStringLiteral("丄"), 1, -1, true), 4);
}

void WidgetTest::selectionCountsGbkBytes()
{
    RichEdit box;
    box.SetLinesText(kReport);

    // Bytes 4 to 10 are 乙, the CRLF and cd: 2 + 2 + 2. Qt's selectedText() gives the break as the
    // single character U+2029, while SelLength() still counts it as two bytes.
    box.SetSelStart(4);
    box.SetSelLength(6);
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("乙\u2029cd"));
    QCOMPARE(box.SelStart(), 4);
    QCOMPARE(box.SelLength(), 6);

    box.SetSelStart(14);
    // The distance from 【 at 14 to 】 at 21 leaves out the closing bracket itself, so its two bytes
    // are added, making 9.
    box.SetSelLength(21 - 14 + 2);
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("【22选5】"));

    // Inside a character: the start moves back, the end forward.
    box.SetSelStart(3);
    // Byte 3 is the second half of 甲, so the start falls back to 2. FindText treats the same
    // offset the other way and moves on to 4. Setting the start also drops the old selection,
    // hence the length of 0.
    QCOMPARE(box.SelStart(), 2);
    QCOMPARE(box.SelLength(), 0);
    // A length of 1 would end at byte 3, inside 甲, so the end is moved to 4 and the length reads
    // back as 2. A caller can't count on getting back the length it set.
    box.SetSelLength(1);
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("甲"));
    QCOMPARE(box.SelLength(), 2);

    // A start past the end is held at the end of the text, byte 24.
    box.SetSelStart(1000);
    QCOMPARE(box.SelStart(), 24);
    box.SetSelStart(0);
    box.SetSelLength(0);
    QVERIFY(!box.textCursor().hasSelection());
    QCOMPARE(box.textCursor().position(), 0);
}

void WidgetTest::aCharacterOutsideGbkCountsAsItsQuestionMark()
{
    // Saved as GBK, the emoji (two UTF-16 units) becomes one '?' byte.
    RichEdit box;
    box.SetLinesText(QStringLiteral("a\U0001F600甲"));
    // One byte for a, one for the emoji's question mark and two for 甲 make 4. The document itself
    // also holds 4 units, but split as 1 + 2 + 1, so 甲 is at byte 2 and at document position 3.
    QCOMPARE(box.TextLength(), 4);
    QCOMPARE(box.FindText(QStringLiteral("甲"), 0, -1), 2);
    box.SetSelStart(1);
    // One byte selects both UTF-16 units of the emoji, so a selection can't split the surrogate
    // pair.
    box.SetSelLength(1);
    QCOMPARE(box.textCursor().selectedText(), QStringLiteral("\U0001F600"));
    QCOMPARE(box.SelLength(), 1);
}

void WidgetTest::songTiShowsAsTheMingFace()
{
    // QFontInfo tells which font was really matched. QFont::family() would only repeat the name
    // that was asked for, and the check would prove nothing.
    QCOMPARE(QFontInfo(QFont(SongTiName())).family(), SongTiFace());
    QCOMPARE(QFontInfo(QFont(QStringLiteral("SimSun"))).family(), SongTiFace());
    // 㐂 (U+3402), which the Ming face lacks, is drawn by the fallback face.
    QTextLayout layout(QStringLiteral("中㐂"), QFont(SongTiName()));
    // glyphRuns() has nothing to return until a line has been created between beginLayout() and
    // endLayout().
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName().toLower();
    faces.sort();  // the runs come in no fixed order
    // One run is expected from each face: 中 from the Ming face and 㐂 from the fallback. Names are
    // compared in lower case on both sides, so their capitals don't matter.
    QStringList expected {SongTiFace().toLower(), SongTiFallbackFace().toLower()};
    expected.sort();
    QCOMPARE(faces, expected);
    // pixelSize() is -1 for a font whose size was set in points, so this also checks that the
    // window font is sized in pixels.
    QCOMPARE(WindowFont().pixelSize(), 12);
    // Red is in the lowest byte: 208 + 204 * 256 + 192 * 65536 = 12635344. That is the reverse of
    // the usual RRGGBB order, which is why 0xFF below is red and not blue.
    QCOMPARE(ColorFromNumber(12635344), QColor(208, 204, 192));
    QCOMPARE(ColorToNumber(QColor(208, 204, 192)), 12635344);
    QCOMPARE(ColorFromNumber(0xFF), QColor(Qt::red));
}

void WidgetTest::markedSpansTakeColourAndBold()
{
    RichEdit box;
    box.SetLinesText(kReport);
    const int open = box.FindText(QStringLiteral("【"), 0, box.TextLength());
    // The length counts from the start of the search, not from the start of the text, so the 14
    // bytes before the bracket are taken off: 24 - 14 = 10. The closing bracket is found at 21.
    const int close = box.FindText(QStringLiteral("】"), open, box.TextLength() - open);
    box.SetSelStart(open);
    box.SetSelLength(close - open + 2);
    box.SetSelColor(Qt::red);
    box.SetSelStart(8);
    box.SetSelLength(2);
    box.SetSelColor(Qt::blue);
    box.SetSelBold(true);

    // Document positions: c5 d6 丙7 【9 】14 x15.
    QCOMPARE(FormatOfChar(box, 9).foreground().color(), QColor(Qt::red));
    QCOMPARE(FormatOfChar(box, 14).foreground().color(), QColor(Qt::red));
    // The red span covers bytes 14 to 22. The x at byte 23 follows it directly and shows that the
    // end of the selection isn't coloured.
    QVERIFY(FormatOfChar(box, 15).foreground().color() != QColor(Qt::red));
    QCOMPARE(FormatOfChar(box, 6).fontWeight(), int(QFont::Bold));
    QVERIFY(FormatOfChar(box, 7).fontWeight() != int(QFont::Bold));

    // The selection is still cd, which was made blue and bold. No font name was ever set on it, so
    // the name read back is that of the box.
    const TextAttributes selected = box.SelAttributes();
    QVERIFY(selected.bold);
    QCOMPARE(selected.color, QColor(Qt::blue));
    QCOMPARE(selected.name, box.FontName());

    TextAttributes italic = selected;
    italic.bold = false;
    italic.italic = true;
    italic.size = 20;
    italic.color = Qt::green;
    // Applies the whole set of attributes to the selection, so a caller changes one by reading
    // SelAttributes(), editing the copy and writing it back.
    box.SetSelAttributes(italic);
    QVERIFY(FormatOfChar(box, 5).fontItalic());
    QCOMPARE(FormatOfChar(box, 5).fontPointSize(), 20.0);
    QCOMPARE(FormatOfChar(box, 5).foreground().color(), QColor(Qt::green));
    // Colouring and restyling must leave the text alone, since byte offsets found earlier are used
    // again after a format change.
    QCOMPARE(box.LinesText(), QStringLiteral("ab甲乙\r\ncd丙\r\n【22选5】x"));
}

void WidgetTest::defaultAttributesGoToNewText()
{
    RichEdit box;
    box.SetFontName(QStringLiteral("宋体"));
    box.SetFontSize(12);
    TextAttributes a = box.DefAttributes();
    QCOMPARE(a.name, QStringLiteral("宋体"));
    QCOMPARE(a.size, 12.0);
    a.color = Qt::black;
    a.bold = true;
    // Has to come before the text is set, because the default attributes are taken up by text that
    // is inserted afterwards. Position 2 is 乙, in the second paragraph, so the attributes reach
    // past the first break.
    box.SetDefAttributes(a);
    box.SetLinesText(QStringLiteral("甲\n乙"));
    QCOMPARE(FormatOfChar(box, 2).foreground().color(), QColor(Qt::black));
    QCOMPARE(FormatOfChar(box, 2).fontWeight(), int(QFont::Bold));

    // Name and size like the box's font follow the box's font.
    box.SetFontSize(20);
    // resolve() fills in from the document's default font whatever the character format leaves
    // unset. A size of 12 stored with the text would win here and the result would stay 12, so 20
    // shows that the text follows the box.
    QCOMPARE(FormatOfChar(box, 0).font().resolve(box.document()->defaultFont()).pointSizeF(), 20.0);
    QCOMPARE(box.DefAttributes().size, 20.0);

    box.SetBackgroundColor(QColor(208, 204, 192));
    QCOMPARE(box.BackgroundColor(), QColor(208, 204, 192));
}

void WidgetTest::editCommands()
{
    RichEdit box;
    box.SetLinesText(QStringLiteral("甲乙丙"));
    box.SetSelStart(2);
    box.SetSelLength(2);
    // Deletes the selected text, here 乙 at bytes 2 and 3, instead of just dropping the highlight.
    // It goes through the undo history, so Undo() brings the character back.
    box.ClearSelection();
    QCOMPARE(box.LinesText(), QStringLiteral("甲丙"));
    box.Undo();
    QCOMPARE(box.LinesText(), QStringLiteral("甲乙丙"));

    box.SelectAll();
    QCOMPARE(box.SelLength(), 6);
    box.CopyToClipboard();
    // Moving the start to the end drops the selection made by SelectAll(). Otherwise the paste
    // would replace the selected text and leave 甲乙丙 only once.
    box.SetSelStart(box.TextLength());
    box.PasteFromClipboard();
    QCOMPARE(box.LinesText(), QStringLiteral("甲乙丙甲乙丙"));
    box.SetSelStart(0);
    box.SetSelLength(2);
    box.CutToClipboard();
    QCOMPARE(box.LinesText(), QStringLiteral("乙丙甲乙丙"));
}

void WidgetTest::savesAndLoadsPlainAndRichText()
{
    QTemporaryDir dir;
    RichEdit box;
    box.SetLinesText(kReport);
    box.SetSelStart(14);
    box.SetSelLength(9);
    box.SetSelColor(Qt::red);

    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    // The switch, not the name of the file, picks plain text for the save. It is turned off again
    // so that the next save writes rich text.
    box.SetPlainTextSwitch(true);
    box.SaveToFile(txt);
    box.SetPlainTextSwitch(false);
    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The plain file holds the GBK bytes of LinesText(), CRLF line ends included, and nothing
    // else.
    QCOMPARE(file.readAll(), ToGbkBytes(box.LinesText()));

    const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
    box.SaveToFile(rtf);
    RichEdit loaded;
    loaded.LoadFromFile(rtf);
    QCOMPARE(loaded.LinesText(), box.LinesText());
    QCOMPARE(FormatOfChar(loaded, 9).foreground().color(), QColor(Qt::red));
    // Loading replaces the earlier content, and both kinds of file load without the plain text
    // switch being touched.
    loaded.LoadFromFile(txt);
    QCOMPARE(loaded.LinesText(), box.LinesText());

    // A file that can't be read and a folder that doesn't exist both raise Error. The save doesn't
    // create the missing folders.
    QVERIFY_THROWS_EXCEPTION(Error, loaded.LoadFromFile(dir.filePath(QStringLiteral("none.rtf"))));
    QVERIFY_THROWS_EXCEPTION(Error, box.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.rtf"))));
}

// Plain and rich, small enough to stay in the writer's buffer and larger:
// the save raises its error and the old file keeps its bytes.
void WidgetTest::aFullDiskRaisesAndKeepsTheOldReport()
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    RichEdit small;
    small.SetLinesText(kReport);
    RichEdit large;
    // 4000 copies of the 24 bytes make 96000 bytes of plain text.
    large.SetLinesText(kReport.repeated(4000));
    const QString path = mountPoint + QStringLiteral("/report.rtf");
    // The lambda gathers its failures in a string because QCOMPARE and QVERIFY leave a function
    // with a plain return, which a lambda that returns a value can't contain. It also lets the
    // four saves run even after one has gone wrong.
    const FullDiskRun run =
        RunWritesOnFullDisk(QFile::encodeName(mountPoint).toStdString(), "report.rtf", "old report\r\n", [&] {
            std::string failures;
            for (RichEdit* box : {&small, &large}) {
                for (const bool plain : {true, false}) {
                    box->SetPlainTextSwitch(plain);
                    try {
                        box->SaveToFile(path);
                        failures += "a save reported no error; ";
                    } catch (const Error& error) {
                        const QString expected = QStringLiteral("Cannot create file \"%1\".").arg(path);
                        // Only the start of the message is compared, so whatever text follows the
                        // file name may differ between systems.
                        if (!error.message().startsWith(expected)) failures += error.message().toStdString() + "; ";
                    }
                    box->SetPlainTextSwitch(false);
                }
            }
            return failures;
        });
    // A machine that can't provide the small file system skips the test instead of failing it.
    if (run.outcome == FullDiskRun::Unavailable) QSKIP(("no small file system: " + run.message).c_str());
    QVERIFY2(run.outcome == FullDiskRun::Passed, run.message.c_str());
}

void WidgetTest::printsToPdf()
{
    QTemporaryDir dir;
    RichEdit box;
    box.SetLinesText(kReport);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    box.Print(printer, QString());
    // size() is 0 for a missing file as well as for an empty one, so this one check covers both.
    // What is on the page isn't examined.
    QVERIFY(QFile(printer.outputFileName()).size() > 0);
}

void WidgetTest::messageBoxesShowFlagsAndReturnTheButton()
{
    // A short text under a long caption: the box is wide enough for the
    // caption in the bold title face, beside the title bar's icon and buttons.
    {
        const QString caption = QStringLiteral("Tesmorav3.2 长标题的消息框");
        int width = 0;
        int needed = 0;
        // A QVERIFY that fails in here leaves only the lambda, with the box still open. Values
        // needed by the test are therefore copied out to locals and checked once the call has
        // returned.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QFont bold = box->font();
            bold.setBold(true);
            // The need is the caption's width in bold plus four title bar heights, which stand for
            // the icon and the buttons.
            needed = QFontMetrics(bold).horizontalAdvance(caption) +
                     4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            width = box->width();
            Click(box, QMessageBox::Ok);
        });
        QCOMPARE(MessageBoxA(nullptr, QStringLiteral("好"), caption, MB_OK), IDOK);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    QWidget owner;
    owner.show();
    // Shows that the step ran as far as recognising the box, which the return value alone wouldn't
    // tell.
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->parentWidget(), &owner);
        QCOMPARE(box->text(), QStringLiteral("准备开始打印吗?"));
        QCOMPARE(box->windowTitle(), QStringLiteral("打印"));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        Click(box, QMessageBox::No);
    });
    QCOMPARE(
        MessageBoxA(&owner, QStringLiteral("准备开始打印吗?"), QStringLiteral("打印"), MB_YESNO | MB_ICONINFORMATION),
        IDNO);
    QVERIFY(seen);

    // The icon comes from the MB_ICON flag, and with no such flag the box has none. The null owner
    // in these calls must give a box without a parent.
    const struct {
        unsigned flags;
        QMessageBox::Icon icon;
    } icons[] = {{MB_OK | MB_ICONERROR, QMessageBox::Critical},
                 {MB_OK | MB_ICONWARNING, QMessageBox::Warning},
                 {MB_OK, QMessageBox::NoIcon}};
    for (const auto& c : icons) {
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QVERIFY(!box->parentWidget());
            QCOMPARE(box->icon(), c.icon);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            Click(box, QMessageBox::Ok);
        });
        QCOMPARE(MessageBoxA(nullptr, QStringLiteral("数据有误"), QStringLiteral("错误"), c.flags), IDOK);
    }

    WhenModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // ShowMessage takes no caption, so it uses the application title that main sets.
        QCOMPARE(box->windowTitle(), QStringLiteral("Tesmorav3.2"));
        QCOMPARE(box->text(), QStringLiteral("设置完成"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        box->reject();  // closing the box is fine too
    });
    ShowMessage(QStringLiteral("设置完成"));
}

void WidgetTest::anErrorEscapingAHandlerIsShownAndTheProgramGoesOn()
{
    QString shown;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        Click(box, QMessageBox::Ok);
    });
    // The throw has to happen inside a handler run by the event loop, since thrown here it would
    // just end the test function. The zero timer fires while QTRY_COMPARE keeps the loop turning,
    // and that also lets the box open and be answered.
    QTimer::singleShot(0, [] { throw IniWriteError(QStringLiteral("/nowhere/cpinit.ini")); });
    QTRY_COMPARE(shown, QStringLiteral("Unable to write to /nowhere/cpinit.ini."));
    QCOMPARE(caption, QStringLiteral("Tesmorav3.2"));
    QCOMPARE(icon, QMessageBox::Critical);

    // An exception of another kind shows an empty message.
    shown = QStringLiteral("-");
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = box->text();
        Click(box, QMessageBox::Ok);
    });
    QTimer::singleShot(0, [] { throw 42; });
    QTRY_COMPARE(shown, QString());
}

void WidgetTest::saveDialogMapsFilterAndFileType()
{
    QTemporaryDir dir;
    SaveDialog save;
    // The filter is a list of pairs, a label and then its pattern, separated by bars. FilterIndex
    // counts the pairs from 1, so 1 preselects the Rtf pair and choosing the second entry of the
    // Qt list gives 2.
    save.Filter = QStringLiteral("Rtf格式|*.rtf|Txt格式|*.txt");
    save.FilterIndex = 1;
    const QString chosen = dir.filePath(QStringLiteral("report"));
    QStringList filters;
    QString first;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        first = dialog->selectedNameFilter();
        dialog->selectNameFilter(filters.value(1));
        chooseFileName(dialog, chosen);
    });
    QVERIFY(save.Execute(nullptr));
    QCOMPARE(filters, (QStringList {QStringLiteral("Rtf格式 (*.rtf)"), QStringLiteral("Txt格式 (*.txt)")}));
    QCOMPARE(first, filters.value(0));
    QCOMPARE(save.FileName, chosen);  // no extension added
    QCOMPARE(save.FilterIndex, 2);

    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // After a cancel Execute returns false and FileName keeps the name from the run before.
    QVERIFY(!save.Execute(nullptr));
    QCOMPARE(save.FileName, chosen);
}

void WidgetTest::colorDialogReportsTheChoice()
{
    ColorDialog color;
    // The colour set before Execute is the one the dialog opens with, and the same member holds
    // the choice afterwards.
    color.Color = QColor(208, 204, 192);
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->currentColor(), QColor(208, 204, 192));
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    });
    QVERIFY(color.Execute(nullptr));
    QCOMPARE(color.Color, QColor(Qt::red));

    PrintDialog print;
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QVERIFY(!print.Execute(nullptr));
}

void WidgetTest::fontDialogHasAColourList_data()
{
    QTest::addColumn<QColor>("given");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");  // empty: left alone
    QTest::addColumn<QColor>("result");
    QTest::newRow("red, blue chosen") << QColor(Qt::red) << "红色"
                                      << "蓝色" << QColor(Qt::blue);
    QTest::newRow("red, left alone") << QColor(Qt::red) << "红色"
                                     << "" << QColor(Qt::red);
    // A colour that isn't in the list is shown as 自定义 and comes back unchanged if the user doesn't
    // touch the list.
    QTest::newRow("outside the list") << QColor(1, 2, 3) << "自定义"
                                      << "" << QColor(1, 2, 3);
    // An invalid colour is shown as 黑色 but must stay invalid when the dialog is accepted
    // untouched. Reading the colour back from the list alone would turn it into black.
    QTest::newRow("none, left alone") << QColor() << "黑色"
                                      << "" << QColor();
    QTest::newRow("none, white chosen") << QColor() << "黑色"
                                        << "白色" << QColor(Qt::white);
}

void WidgetTest::fontDialogHasAColourList()
{
    QFETCH(QColor, given);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QColor, result);
    FontDialog font;
    font.Font = QFont(SongTiName(), 12);
    font.Color = given;
    QString seen;
    WhenModal([&](QWidget* modal) {
        // The list is found by its object name, so renaming that widget breaks this test.
        auto* colors = modal->findChild<QComboBox*>(QStringLiteral("color"));
        QVERIFY(colors);
        seen = colors->currentText();
        if (!chosen.isEmpty()) colors->setCurrentIndex(colors->findText(chosen));
        qobject_cast<QDialog*>(modal)->accept();
    });
    QVERIFY(font.Execute(nullptr));
    QCOMPARE(seen, shown);
    QCOMPARE(font.Color, result);
    // The family must stay the name that was given, even though the text is drawn with another
    // face.
    QCOMPARE(font.Font.family(), SongTiName());
}

void WidgetTest::qtsOwnDialogsAndButtonsAreChinese()
{
    // The box is never opened, since its buttons get their texts as soon as they are created.
    QMessageBox box(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("正文"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    QString title;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    FontDialog font;
    QVERIFY(!font.Execute(nullptr));
    QCOMPARE(title, QStringLiteral("选择字体"));
}

void WidgetTest::theStyleDrawsTheOverflowButtonAsItsBaseStyle()
{
    // The application's style has to be a proxy around another style, whose own icons then serve
    // as the expected pictures.
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    const QStyle* base = style->baseStyle();
    for (const auto picture :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = QApplication::style()->standardIcon(picture);
        QVERIFY(!icon.isNull());
        for (const int side : {8, 16, 32}) {
            const QImage expected = base->standardIcon(picture).pixmap(side).toImage();
            // Two null images compare equal, so without this check a base style that drew nothing
            // would let the comparison pass.
            QVERIFY(!expected.isNull());
            QCOMPARE(icon.pixmap(side).toImage(), expected);
            QCOMPARE(icon.actualSize(QSize(side, side)), base->standardIcon(picture).actualSize(QSize(side, side)));
        }
    }
}

void WidgetTest::pngPicturesRead()
{
    QTemporaryDir folder;
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    const QString fileName = folder.filePath(QStringLiteral("p.png"));
    QVERIFY(picture.save(fileName, "PNG"));
    // A pixmap may keep its pixels in another format, and QImage's comparison is strict about
    // formats, so the result is converted back first. The fill is opaque, so no colour is lost on
    // the way.
    QCOMPARE(PngPicture(fileName).toImage().convertToFormat(QImage::Format_ARGB32), picture);
    // Another format is no PNG, whatever its name.
    const QString bmp = folder.filePath(QStringLiteral("b.png"));
    // The explicit format wins over the .png ending, which gives a readable picture that is not a
    // PNG.
    QVERIFY(picture.save(bmp, "BMP"));
    QVERIFY(PngPicture(bmp).isNull());
    QVERIFY(PngPicture(folder.filePath(QStringLiteral("missing.png"))).isNull());
}

int main(int argc, char** argv)
{
    // Without a display the offscreen platform is used. Qt reads this variable while the
    // application object is built, so it must be set before that.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // In milliseconds: a test function that hangs, for instance on a dialog nobody answers, is
    // ended after 30 seconds.
    qputenv("QTEST_FUNCTION_TIMEOUT", "30000");
    Application app(argc, argv);
    // The tests of ShowMessage and of the escaped exception expect exactly this caption.
    SetApplicationTitle(QStringLiteral("Tesmorav3.2"));
    WidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WidgetTest.moc"
