/*
 * Builds a fixed five-paragraph rich text and prints documents as plain lines, so that what went
 * in can be compared with what was read back. FillSampleReport empties the document, sets its
 * default font and appends runs through one cursor, each run with its own character format.
 * DumpRuns walks the paragraphs and their fragments and resolves each format against the
 * document's default font.
 */
#include "tests/richtext/SampleReport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace richtext_test {

void FillSampleReport(QTextDocument& doc)
{
    doc.clear();
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 12));
    QTextCursor cursor(&doc);
    // Holds no properties, so plain runs take family and size from the default font and dump as
    // auto, 宋体 and 12.
    QTextCharFormat plain;
    QTextCharFormat blueBold;
    blueBold.setForeground(QColor(Qt::blue));
    blueBold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    QTextCharFormat redBold = red;
    redBold.setFontWeight(QFont::Bold);
    QTextCharFormat italicUnderlined;
    italicUnderlined.setFontItalic(true);
    italicUnderlined.setFontUnderline(true);
    italicUnderlined.setFontFamilies({QStringLiteral("Noto Sans CJK SC")});
    italicUnderlined.setFontPointSize(10.5);

    cursor.insertText(QStringLiteral("彩票号码预测 2024年2月10日 10:00"), plain);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("四柱预测法:"), blueBold);
    cursor.insertText(QStringLiteral(" 甲辰 丙寅 甲辰 己巳\t日元：甲木"), plain);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("【超级大乐透】"), red);
    cursor.insertText(QStringLiteral("前区：3、8、12、25、33。"), plain);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("◎◎"), redBold);
    cursor.insertText(QStringLiteral("筛选后的号码："), plain);
    cursor.insertText(QStringLiteral("喜用神"), italicUnderlined);
    // The line separator breaks the line without opening a new paragraph: both halves stay in
    // paragraph 3.
    cursor.insertText(QStringLiteral("第一行") + QChar(QChar::LineSeparator) + QStringLiteral("第二行"), plain);
    cursor.insertBlock();
    // Braces and backslash are RTF syntax, and the emoji takes two UTF-16 units.
    cursor.insertText(QStringLiteral("ASCII {braces} \\ back-slash, é ₂ 😀"), plain);
}

QString DumpRuns(const QTextDocument& doc)
{
    QString out;
    int paragraph = 0;
    // The number advances for an empty paragraph too, though that one has no fragments and prints
    // nothing.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++paragraph) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QFont font = format.font().resolve(doc.defaultFont());
            const QString colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name()
                                                                                    : QStringLiteral("auto");
            QString text = fragment.text();
            text.replace(QChar(QChar::LineSeparator), QStringLiteral("<br>"));
            // The text goes in last, so a %1 inside it is not taken for a placeholder.
            out += QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                       .arg(paragraph)
                       .arg(font.bold() ? u"b" : u"-")
                       .arg(colour, font.family())
                       .arg(font.pointSizeF())
                       .arg(text);
        }
    }
    return out;
}

}  // namespace richtext_test
