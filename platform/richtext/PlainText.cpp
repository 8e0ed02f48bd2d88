/*
 * Converts between file bytes and strings. Reading tries marked UTF-8, then GBK, and unifies line
 * ends last; writing goes character by character and adds no BOM, so text read as UTF-8 goes out
 * as GBK.
 */
#include "platform/richtext/RichText.h"

#include "platform/richtext/CodePage.h"

#include <QStringDecoder>

namespace richtext {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr int kUtf8BomBytes = 3;

// Lone CR and CR LF end a line as LF does.
QString UnifyLineEnds(QString text)
{
    // Pairs go first: replacing CR first would turn "\r\n" into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

QString ReadPlainText(const QByteArray& data)
{
    if (data.startsWith(kUtf8Bom)) {
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = utf8.decode(data.sliced(kUtf8BomBytes));
        // After a decoding error the whole data, BOM bytes included, is decoded again as GBK.
        if (!utf8.hasError()) return UnifyLineEnds(text);
    }
    return UnifyLineEnds(detail::Decode(data, detail::kCodePageGbk));
}

QByteArray WritePlainText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            out += "\r\n";
        } else if (ch == u'\n' || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) {
            out += "\r\n";
        } else if (ch.unicode() < 0x80) {
            out += char(ch.unicode());
        } else {
            // A surrogate pair is encoded whole, so an emoji becomes one '?', not two.
            const qsizetype units =
                ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            const QByteArray gbk = detail::EncodeGbkChar(QStringView(text).sliced(i, units));
            out += gbk.isEmpty() ? QByteArray("?") : gbk;
            i += units - 1;
        }
    }
    return out;
}

}  // namespace richtext
