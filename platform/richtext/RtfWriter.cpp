// RTF writer: the whole document as one RTF 1.9 file that word processors
// read. Text outside ASCII is written as \uN with its GBK bytes after it as
// the fallback for readers without Unicode (\uc2), so every reader sees the
// Chinese text; all fonts are declared GBK (\fcharset134) because the
// fallback bytes are GBK whatever the font.

#include "platform/richtext/RichText.h"

#include "platform/richtext/CodePage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace richtext {

namespace {

constexpr int kGbkCharset = 134;
constexpr int kFallbackBytes = 2;         // \uc2: a GBK character is two bytes
constexpr double kPointsPerPixel = 0.75;  // 96 dpi screen pixels
constexpr int kDefaultHalfPoints = 24;    // 12 pt, RTF's own default

// One run's character formatting, resolved against the document's font.
struct RunFormat {
    int font = 0;  // index into the font table
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;  // index into the colour table, 0 = automatic
};

class Writer {
public:
    Writer(const QTextDocument& doc, const QColor& background) : doc_(doc), background_(background) { }

    QByteArray Write()
    {
        fonts_.append(doc_.defaultFont().family());
        QByteArray body;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid()) WriteRun(fragment, body);
            }
            body += "\\par\r\n";  // every paragraph ends with \par, the last one too
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc2";
        WriteFontTable(out);
        WriteColourTable(out);
        WriteBackground(out);
        out += "\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    RunFormat FormatOf(const QTextCharFormat& format)
    {
        const QFont font = format.font().resolve(doc_.defaultFont());
        RunFormat run;
        run.font = IndexOf(fonts_, font.family());
        double points = font.pointSizeF();
        if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * kPointsPerPixel;
        if (points > 0) run.halfPoints = std::max(1, int(std::lround(points * 2)));
        run.bold = font.weight() >= QFont::DemiBold;
        run.italic = font.italic();
        run.underline = font.underline();
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor colour = format.foreground().color();
            if (colour.isValid() && format.foreground().style() != Qt::NoBrush)
                run.colour = IndexOf(colours_, colour.toRgb()) + 1;
        }
        return run;
    }

    template <typename T> static int IndexOf(QList<T>& list, const T& value)
    {
        qsizetype index = list.indexOf(value);
        if (index < 0) {
            list.append(value);
            index = list.size() - 1;
        }
        return int(index);
    }

    void WriteRun(const QTextFragment& fragment, QByteArray& out)
    {
        const RunFormat run = FormatOf(fragment.charFormat());
        // The font goes to the double-byte text too (\\dbch\\af): word processors
        // keep a font for Chinese apart from the Latin one.
        const QByteArray font = QByteArray::number(run.font);
        out += "{\\dbch\\af" + font + "\\loch\\f" + font + "\\fs" + QByteArray::number(run.halfPoints);
        if (run.bold) out += "\\b";
        if (run.italic) out += "\\i";
        if (run.underline) out += "\\ul";
        if (run.colour > 0) out += "\\cf" + QByteArray::number(run.colour);
        out += ' ';
        WriteText(fragment.text(), out);
        out += '}';
    }

    static void WriteText(const QString& text, QByteArray& out)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            const char16_t code = ch.unicode();
            if (code == u'\\' || code == u'{' || code == u'}') {
                out += '\\';
                out += char(code);
            } else if (code == u'\t') {
                out += "\\tab ";
            } else if (ch == QChar::LineSeparator || code == u'\n' || code == u'\r') {
                out += "\\line ";
            } else if (ch == QChar::Nbsp) {
                out += "\\~";
            } else if (code >= 0x20 && code < 0x80) {
                out += char(code);
            } else if (code < 0x20) {
                // other control characters have no place in the text
            } else {
                const qsizetype units =
                    ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
                WriteUnicode(QStringView(text).sliced(i, units), out);
                i += units - 1;
            }
        }
    }

    // \'hh: one byte of a GBK character.
    static QByteArray HexByte(char byte)
    {
        return "\\'" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
    }

    // \uN takes a signed 16-bit number; its fallback must be kFallbackBytes
    // long, or the count is changed for this character in a group of its own.
    static void WriteUnicode(QStringView ch, QByteArray& out)
    {
        const QByteArray gbk = detail::EncodeGbkChar(ch);
        QByteArray units;
        for (QChar unit : ch) units += "\\u" + QByteArray::number(qint16(unit.unicode()));
        if (gbk.size() == kFallbackBytes && ch.size() == 1) {
            out += units;
            for (char byte : gbk) out += HexByte(byte);
        } else {
            // one fallback '?' after each unit when GBK lacks the character
            out += "{\\uc1";
            for (QChar unit : ch) out += "\\u" + QByteArray::number(qint16(unit.unicode())) + '?';
            out += '}';
        }
    }

    // Font names are written in GBK bytes, as Windows word processors write
    // them; a name GBK cannot hold goes as \uN.
    void WriteFontTable(QByteArray& out) const
    {
        out += "{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + QByteArray::number(kGbkCharset) + ' ';
            WriteFontName(fonts_[i], out);
            out += ";}";
        }
        out += '}';
    }

    static void WriteFontName(const QString& name, QByteArray& out)
    {
        QByteArray gbk;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar ch = name.at(i);
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x80 && ch != u';' && ch != u'\\' && ch != u'{' && ch != u'}') {
                gbk += char(ch.unicode());
                continue;
            }
            const QByteArray bytes =
                ch.isSurrogate() ? QByteArray() : detail::EncodeGbkChar(QStringView(name).sliced(i, 1));
            if (bytes.size() != kFallbackBytes) return WriteText(name, out);
            for (char byte : bytes) gbk += HexByte(byte);
        }
        out += gbk;
    }

    void WriteColourTable(QByteArray& out) const
    {
        out += "{\\colortbl;";
        for (const QColor& colour : colours_)
            out += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green()) +
                   "\\blue" + QByteArray::number(colour.blue()) + ';';
        out += '}';
    }

    // The page background as Word stores it: a background shape whose fill
    // colour is a Windows colour value (red in the low byte).
    void WriteBackground(QByteArray& out) const
    {
        if (!background_.isValid()) return;
        const QColor c = background_.toRgb();
        const int colourRef = c.red() | (c.green() << 8) | (c.blue() << 16);
        out += "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst"
               "{\\sp{\\sn fillColor}{\\sv " +
               QByteArray::number(colourRef) +
               "}}"
               "{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fBackground}{\\sv 1}}}}}";
    }

    const QTextDocument& doc_;
    const QColor background_;
    QList<QString> fonts_;
    QList<QColor> colours_;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& doc, const QColor& background) { return Writer(doc, background).Write(); }

}  // namespace richtext
