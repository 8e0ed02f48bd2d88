// The rich-text files of the report box: RTF written and read back, RTF as
// word processors write it, bad input, and plain text in GBK.

#include "platform/richtext/RichText.h"
#include "tests/richtext/SampleReport.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using richtext_test::DumpRuns;

namespace {

QByteArray ReadFixture(const char* name)
{
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    // A missing fixture stops the whole program, because qFatal doesn't return. The callers can
    // then use the bytes without a check of their own.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", name);
    return file.readAll();
}

// The text of an RTF snippet with paragraphs ended by '\n', or "<refused>".
QString TextOf(const QByteArray& rtf)
{
    QTextDocument doc;
    if (!richtext::ReadRtf(rtf, doc)) return QStringLiteral("<refused>");
    // toRawText() is used because toPlainText() would turn a line separator into '\n' and a
    // no-break space into a plain one. The rows below could then not tell \line from \par, or \~
    // from a space.
    return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The format of the character at a position of the plain text.
QTextCharFormat FormatAt(QTextDocument& doc, const QString& text)
{
    // Finds the first occurrence only, and the format returned is that of its first character. The
    // index can serve as a document position because a paragraph break is one character in both.
    const int at = int(doc.toPlainText().indexOf(text));
    if (at < 0) qWarning("text not found: %s", qPrintable(text));
    QTextCursor cursor(&doc);
    cursor.setPosition(at + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

QColor ColourAt(QTextDocument& doc, const QString& text)
{
    const QTextCharFormat format = FormatAt(doc, text);
    // An unset foreground still reports black as its colour. Returning an invalid colour instead
    // keeps text without a colour apart from text that was explicitly made black.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

// Heavier weights than bold count too, and text with no weight set reads as normal.
bool BoldAt(QTextDocument& doc, const QString& text) { return FormatAt(doc, text).fontWeight() >= QFont::Bold; }

}  // namespace

class RichTextTest : public QObject {
    Q_OBJECT

private slots:
    void writtenReportReadsBackWhole();
    void writtenFileHoldsGbkFallbackForOldReaders();
    void libreOfficeStyleFixtureLoadsFormatted();
    void realLibreOfficeFileLoadsFormatted();
    void reportResavedByLibreOfficeReadsAsWritten();
    void libreOfficeTableFootnoteAndLinkLoadWhole();
    void syntax_data();
    void syntax();
    void badInputIsReadOrRefusedCleanly_data();
    void badInputIsReadOrRefusedCleanly();
    void refusedInputLeavesDocumentAlone();
    void plainTextReads_data();
    void plainTextReads();
    void plainTextWritesGbkWithCrLf();
};

void RichTextTest::writtenReportReadsBackWhole()
{
    QTextDocument original;
    richtext_test::FillSampleReport(original);
    const QByteArray rtf = richtext::WriteRtf(original, richtext_test::kReportBackground);

    QTextDocument read;
    // Text without a font of its own falls back on the document's default font, so both documents
    // need the same one before their runs are compared.
    read.setDefaultFont(original.defaultFont());
    QColor background;
    QVERIFY(richtext::LooksLikeRtf(rtf));
    QVERIFY(richtext::ReadRtf(rtf, read, &background));
    QCOMPARE(read.toPlainText(), original.toPlainText());
    QCOMPARE(read.blockCount(), original.blockCount());
    QCOMPARE(DumpRuns(read), DumpRuns(original));  // runs, bold, colours, fonts, sizes
    QCOMPARE(background, richtext_test::kReportBackground);
    QCOMPARE(ColourAt(read, QStringLiteral("四柱预测法:")), QColor(Qt::blue));
    QVERIFY(BoldAt(read, QStringLiteral("四柱预测法:")));
    QCOMPARE(ColourAt(read, QStringLiteral("【超级大乐透】")), QColor(Qt::red));
    QVERIFY(!BoldAt(read, QStringLiteral("【超级大乐透】")));
    QVERIFY(FormatAt(read, QStringLiteral("喜用神")).fontItalic());
    QVERIFY(FormatAt(read, QStringLiteral("喜用神")).fontUnderline());

    QTextDocument noBackground;
    // Starts out valid so that the check below shows the reader really clears it. A reader that
    // ignored a file without a background would leave it green.
    QColor none = Qt::green;
    QVERIFY(richtext::ReadRtf(richtext::WriteRtf(original, QColor()), noBackground, &none));
    QVERIFY(!none.isValid());
}

void RichTextTest::writtenFileHoldsGbkFallbackForOldReaders()
{
    QTextDocument doc;
    richtext_test::FillSampleReport(doc);
    const QByteArray rtf = richtext::WriteRtf(doc, QColor());
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the test.
    for (char c : rtf) QVERIFY2(uchar(c) < 0x80, "RTF is 7-bit text");
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
    QVERIFY(rtf.contains("\\uc2"));
    QVERIFY(rtf.contains("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"));  // 宋体 in GBK
    QVERIFY(rtf.contains("\\u22235\\'cb\\'c4"));                   // 四 and its GBK bytes

    // A reader without \uN sees the GBK bytes: drop every \uN and the text of
    // the Chinese paragraphs stays.
    QByteArray withoutUnicode = rtf;
    withoutUnicode.replace("\\uc2", "\\uc0");
    withoutUnicode =
        QString::fromLatin1(withoutUnicode).remove(QRegularExpression(QStringLiteral(R"(\\u-?\d+)"))).toLatin1();
    const QStringList expected = TextOf(rtf).split(u'\n');
    const QStringList seen = TextOf(withoutUnicode).split(u'\n');
    QCOMPARE(seen.size(), expected.size());
    for (int i = 0; i < 4; ++i) QCOMPARE(seen[i], expected[i]);
}

void RichTextTest::libreOfficeStyleFixtureLoadsFormatted()
{
    QTextDocument doc;
    QVERIFY(richtext::ReadRtf(ReadFixture("libreoffice-style.rtf"), doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("彩票2024\n四柱预测法:甲辰\n【超级大乐透】前区\t3Latin é"));
    QCOMPARE(FormatAt(doc, QStringLiteral("彩票")).fontFamilies().toStringList(), QStringList {QStringLiteral("宋体")});
    QCOMPARE(FormatAt(doc, QStringLiteral("彩票")).fontPointSize(), 14.0);
    QCOMPARE(ColourAt(doc, QStringLiteral("四柱")), QColor(Qt::blue));
    QVERIFY(BoldAt(doc, QStringLiteral("四柱")));  // \dbch\ab: bold of the Chinese text
    QVERIFY(BoldAt(doc, QStringLiteral(":")));
    QVERIFY(!BoldAt(doc, QStringLiteral("甲辰")));
    // 甲辰 has no colour at all, while Latin below is explicitly black. The reader has to keep the
    // two cases apart.
    QVERIFY(!ColourAt(doc, QStringLiteral("甲辰")).isValid());
    QCOMPARE(ColourAt(doc, QStringLiteral("【超级大乐透】")), QColor(Qt::red));
    QCOMPARE(ColourAt(doc, QStringLiteral("Latin")), QColor(Qt::black));
    QVERIFY(FormatAt(doc, QStringLiteral("Latin")).fontItalic());
    QVERIFY(FormatAt(doc, QStringLiteral("Latin")).fontUnderline());
    QCOMPARE(FormatAt(doc, QStringLiteral("Latin")).fontFamilies().toStringList(),
             QStringList {QStringLiteral("Liberation Sans")});
}

// Saved by LibreOffice Writer from tools/rtf-interchange/coloured.html.
void RichTextTest::realLibreOfficeFileLoadsFormatted()
{
    QTextDocument doc;
    QVERIFY(richtext::ReadRtf(ReadFixture("libreoffice-written.rtf"), doc));
    const QStringList lines = doc.toPlainText().split(u'\n');
    // Four lines and no empty fifth one: the end of the last paragraph must not open another.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("彩票预测"));
    QCOMPARE(lines[1], QStringLiteral("四柱预测法: 甲辰 丙寅"));
    QCOMPARE(lines[2], QStringLiteral("【超级大乐透】前区：3、8、12。"));
    QCOMPARE(lines[3], QStringLiteral("斜体 下划线 Latin é"));
    QCOMPARE(FormatAt(doc, QStringLiteral("彩票")).fontFamilies().toStringList(), QStringList {QStringLiteral("宋体")});
    QCOMPARE(ColourAt(doc, QStringLiteral("四柱预测法:")), QColor(Qt::blue));
    QVERIFY(BoldAt(doc, QStringLiteral("四柱预测法:")));
    QVERIFY(!BoldAt(doc, QStringLiteral("甲辰")));
    QCOMPARE(ColourAt(doc, QStringLiteral("【超级大乐透】")), QColor(Qt::red));
    QVERIFY(FormatAt(doc, QStringLiteral("斜体")).fontItalic());
    QVERIFY(FormatAt(doc, QStringLiteral("下划线")).fontUnderline());
}

// Our sample report, opened in LibreOffice Writer and saved again as RTF.
void RichTextTest::reportResavedByLibreOfficeReadsAsWritten()
{
    QTextDocument original;
    richtext_test::FillSampleReport(original);
    QTextDocument resaved;
    resaved.setDefaultFont(original.defaultFont());
    QColor background;
    QVERIFY(richtext::ReadRtf(ReadFixture("libreoffice-resaved.rtf"), resaved, &background));
    // After a trip through another program the runs must still match the sample exactly, so a
    // change to FillSampleReport also calls for a new fixture.
    QCOMPARE(DumpRuns(resaved), DumpRuns(original));
    QCOMPARE(background, richtext_test::kReportBackground);
}

// Written by LibreOffice from tools/rtf-interchange/table-footnote-link.fodt.
void RichTextTest::libreOfficeTableFootnoteAndLinkLoadWhole()
{
    QTextDocument doc;
    QVERIFY(richtext::ReadRtf(ReadFixture("libreoffice-table-footnote-link.rtf"), doc));
    // Footnote text follows the paragraph that cites it, with its number repeated in front. Each
    // table cell ends with a tab and each row with a paragraph end, which is why the rows have a
    // trailing tab.
    QCOMPARE(doc.toRawText().replace(QChar::ParagraphSeparator, u'\n'), QStringLiteral("开奖结果如下1。\n"
                                                                                       "1\t数据来自官方公告\n"
                                                                                       "期号\t红球\t蓝球\t\n"
                                                                                       "2024015\t03 11 19\t07\t\n"
                                                                                       "详见开奖公告页面。"));
    // The text searched for must be this long, because 开奖 alone would be found in the first
    // paragraph, outside the link.
    QVERIFY(FormatAt(doc, QStringLiteral("开奖公告页")).fontUnderline());
}

void RichTextTest::syntax_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // QByteArray(rtf) stops at the first NUL, so input that contains one can't be given through
    // this helper.
    const auto row = [](const char* name, const char* rtf, const QString& text) {
        QTest::newRow(name) << QByteArray(rtf) << text;
    };
    row("paragraphs, line, tab", R"({\rtf1 a\par b\line c\tab d\par})",
        QStringLiteral("a\nb") + QChar(QChar::LineSeparator) + QStringLiteral("c\td"));
    row("escaped symbols", R"({\rtf1 \\ \{x\} a\~b\_c})", QStringLiteral("\\ {x} a\u00a0b\u2011c"));
    row("\\uN with \\uc1 and a negative N", R"({\rtf1\uc1 \u20320?\u-26492?x})", QStringLiteral("你预x"));
    row("\\uN with \\uc2 skips \\'hh pairs", R"({\rtf1\uc2 \u20320\'c4\'e3y})", QStringLiteral("你y"));
    row("\\uc0 and \\uc per group", R"({\rtf1\uc0 \u20320{\uc2\u22909\'ba\'c3}\u22909 z})", QStringLiteral("你好好z"));
    // Four fallback characters are announced, but a brace ends the skipping, so a and b are both
    // kept.
    row("fallback ends at a group", R"({\rtf1\uc4 \u20320{a}b})", QStringLiteral("你ab"));
    row("\\'hh in \\ansicpg936", R"({\rtf1\ansi\ansicpg936 \'c4\'e3\'ba\'c3})", QStringLiteral("你好"));
    // The bytes are decoded by the charset of the current font: C4 E3 is 你 in font 1, and E9 is é
    // in font 0. Switching fonts therefore changes the decoding as well.
    row("\\'hh by \\fcharset134 in an \\ansi file",
        R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset134 SimSun;}}\f1\'c4\'e3\f0\'e9})",
        QStringLiteral("你é"));
    row("\\'hh by \\fcharset204", R"({\rtf1\ansi{\fonttbl{\f0\fcharset204 X;}}\f0\'cf\'f0})", QStringLiteral("Пр"));
    // The second byte of a GBK pair may be an ASCII character. The lead byte B0 has to wait for
    // the plain @, 0x40, and B0 40 together are 癅.
    row("GBK trail byte written plain", R"({\rtf1\ansi\ansicpg936 \'b0@})", QStringLiteral("癅"));
    row("raw GBK bytes", "{\\rtf1\\ansicpg936 \xc4\xe3}", QStringLiteral("你"));
    row("ignorable destination", R"({\rtf1 a{\*\unknown b{c}\par d}e})", QStringLiteral("ae"));
    row("field result shown, instruction not", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
        QStringLiteral("link"));
    row("field result in an ignorable group", R"({\rtf1 a{\field{\*\fldinst HYPERLINK "x"}{\*\fldrslt link}}b})",
        QStringLiteral("alinkb"));
    // \chftn becomes the number of the note, both in the text and in the note. The note waits
    // until the paragraph that cites it has ended, so it comes between b and c.
    row("footnote after the citing paragraph", R"({\rtf1 a{\super\chftn}{\*\footnote\chftn\tab note}b\par c\par})",
        QStringLiteral("a1b\n1\tnote\nc"));
    // The body has no \chftn here, so no numbers appear in ab, but the notes are still numbered 1
    // and 2. They must also come out when the document ends without a \par.
    row("two footnotes, unmarked group, in the last paragraph",
        R"({\rtf1 a{\footnote\chftn x\par y}b{\footnote\chftn z}})", QStringLiteral("ab\n1x\ny\n2z"));
    row("footnote in a skipped header stays out", R"({\rtf1{\header h{\footnote n}}a})", QStringLiteral("a"));
    row("cells end with a tab, rows with a line end",
        R"({\rtf1\trowd\cellx100\cellx200 \intbl 2024015\cell 03 11 19\cell\row\trowd \intbl 07\cell\row x})",
        QStringLiteral("2024015\t03 11 19\t\n07\t\nx"));
    row("unknown control words", R"({\rtf1\foo\bar-12 a\baz9999 b})", QStringLiteral("ab"));
    row("tables not shown", R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\pict ffd8}x})", QStringLiteral("x"));
    // The three bytes after the space are data, although they look like closing braces. The fourth
    // brace closes the group, b is text, and the brace after it ends the document before c.
    row("\\bin data skipped", "{\\rtf1 a{\\*\\blip\\bin3 }}}}b}c", QStringLiteral("ab"));
    row("the last \\par opens no paragraph", R"({\rtf1 a\par\par})", QStringLiteral("a\n"));
    row("text after the document ignored", R"({\rtf1 a}b)", QStringLiteral("a"));
    row("\\<line end> is \\par", "{\\rtf1 a\\\nb}", QStringLiteral("a\nb"));
}

void RichTextTest::syntax()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(TextOf(rtf), text);
}

void RichTextTest::badInputIsReadOrRefusedCleanly_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The opening braces are never closed. Refusing the input at a fixed depth keeps the work and
    // the stack bounded, and the limit has to lie above the 201 levels of the nested row.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x";
    const QByteArray nested = "{\\rtf1 " + QByteArray(200, '{') + "x" + QByteArray(201, '}');
    QTest::newRow("truncated in a group") << QByteArray(R"({\rtf1 a{\b b)") << QStringLiteral("ab");
    QTest::newRow("truncated in a control word") << QByteArray(R"({\rtf1 a\u2)") << QStringLiteral("a");
    QTest::newRow("truncated in \\'hh") << QByteArray(R"({\rtf1\ansicpg936 a\'c4\')") << QStringLiteral("a");
    QTest::newRow("deep nesting refused") << deep << QStringLiteral("<refused>");
    QTest::newRow("nesting of 200 read") << nested << QStringLiteral("x");
    QTest::newRow("huge numbers clamped")
        << QByteArray(
               R"({\rtf1{\uc99999999999999999999\u20320 abcdefghijklmnopq}\fs-99999999999999999999\cf99999999999 a\u99999999999999999999 ?b\f-2147483649 c})")
        << QStringLiteral("你qabc");
    // The count runs past the end of the input, so the rest is taken as data and the text stays a.
    QTest::newRow("huge \\bin") << QByteArray(R"({\rtf1 a\bin99999999999 xyz})") << QStringLiteral("a");
    QTest::newRow("invalid GBK") << QByteArray(R"({\rtf1\ansicpg936 \'ff\'80\'c4}z)") << QStringLiteral("\uf8f5€");
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\\'00c\\u0 ?d}", 22) << QStringLiteral("abcd");
    // -10179 is 0xD83D, the first half of a surrogate pair. With no second half after it, U+FFFD
    // takes its place.
    QTest::newRow("lone surrogate") << QByteArray(R"({\rtf1\uc0 \u-10179 a})") << QStringLiteral("\ufffda");
    QTest::newRow("long control word") << "{\\rtf1\\" + QByteArray(100000, 'a') + " b}" << QStringLiteral("b");
    QByteArray manyRuns;
    // Bold is switched for each letter, which makes 100000 separate runs.
    for (int i = 0; i < 100000; ++i) manyRuns += i % 2 ? "\\b0 a" : "\\b a";
    // Handling the name of 1 MiB anew for each of the 100000 runs would mean about 100 GB of work,
    // so this row shows whether the cost per run grows with the name.
    QTest::newRow("huge font name, many runs")
        << "{\\rtf1{\\fonttbl{\\f0  " + QByteArray(1 << 20, 'n') + " ;}}" + manyRuns + "}" << QString(100000, u'a');
    QTest::newRow("huge shape value, many groups")
        << "{\\rtf1{\\*\\background{\\sn fillColor}{\\sv " + QByteArray(1 << 20, '1') +
               QByteArray(400000, '{').replace("{", "{}") + "}}x}"
        << QStringLiteral("x");
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString();
    QTest::newRow("not RTF") << QByteArray("plain {\\rtf1 text}") << QStringLiteral("<refused>");
}

void RichTextTest::badInputIsReadOrRefusedCleanly()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(TextOf(rtf), text);
}

void RichTextTest::refusedInputLeavesDocumentAlone()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("原有内容"));
    QColor background = Qt::green;
    // This input has a proper header and is refused only later, at its depth. The document must
    // therefore still hold its old text after reading has begun, and the second call covers a
    // refusal at the start.
    QVERIFY(!richtext::ReadRtf("{\\rtf1 " + QByteArray(100000, '{'), doc, &background));
    QVERIFY(!richtext::ReadRtf("not rtf", doc, &background));
    QCOMPARE(doc.toPlainText(), QStringLiteral("原有内容"));
    QCOMPARE(background, QColor(Qt::green));
}

void RichTextTest::plainTextReads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("GBK, CR LF") << QByteArray("\xcb\xc4\xd6\xf9\r\nab\r\n") << QStringLiteral("四柱\nab\n");
    QTest::newRow("GBK, lone CR and LF") << QByteArray("a\rb\nc") << QStringLiteral("a\nb\nc");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf\xe5\x9b\x9b\xe6\x9f\xb1") << QStringLiteral("四柱");
    QTest::newRow("UTF-8 without BOM is GBK")
        << QByteArray("\xe5\x9b\x9b") << QStringLiteral("鍥");  // the lone last byte is dropped
    // CB C4 can't be UTF-8, so the mark in front is not believed and the bytes are read as GBK
    // pairs: EF BB is 锘, BF CB is 克, and the lone C4 is dropped.
    QTest::newRow("BOM but not UTF-8 is GBK") << QByteArray("\xef\xbb\xbf\xcb\xc4") << QStringLiteral("锘克");
    QTest::newRow("empty") << QByteArray() << QString();
}

void RichTextTest::plainTextReads()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QCOMPARE(richtext::ReadPlainText(data), text);
}

void RichTextTest::plainTextWritesGbkWithCrLf()
{
    QTextDocument doc;
    richtext_test::FillSampleReport(doc);
    const QString text = doc.toPlainText();
    const QByteArray gbk = richtext::WritePlainText(text);
    QVERIFY(gbk.startsWith("\xb2\xca\xc6\xb1"));  // 彩票
    QCOMPARE(gbk.count("\r\n"), 5);               // four paragraph ends and a line break
    // The same count as for CRLF, which shows that no line feed stands alone.
    QCOMPARE(gbk.count('\n'), 5);
    QVERIFY(gbk.endsWith("\xa8\xa6 ? ?"));  // é in GBK; ₂ and the emoji are not GBK
    QString expected = text;
    // Writing loses just these two characters, and each becomes one question mark, the emoji too
    // although it is two UTF-16 units.
    expected.replace(QStringLiteral("₂"), QStringLiteral("?")).replace(QStringLiteral("😀"), QStringLiteral("?"));
    QCOMPARE(richtext::ReadPlainText(gbk), expected);
    // Each kind of line end becomes one CRLF, and one that is CRLF already isn't doubled.
    QCOMPARE(richtext::WritePlainText(QStringLiteral("a\r\nb\rc\nd")), QByteArray("a\r\nb\r\nc\r\nd"));
}

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform as it is built.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QTextDocument needs a QGuiApplication for its fonts, but no widgets are used here, so a
    // QApplication isn't needed.
    QGuiApplication app(argc, argv);
    RichTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RichTextTest.moc"
