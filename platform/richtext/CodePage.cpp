#include "platform/richtext/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <map>
#include <memory>

namespace richtext::detail {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

// RTF \fcharset values and the Windows code pages they stand for.
constexpr std::array<CharsetCodePage, 18> kCharsetCodePages {{
    {0, 1252},    // ANSI
    {1, 0},       // default: the document's code page
    {2, 1252},    // symbol: glyph codes, read as Western
    {77, 10000},  // Mac Roman
    {128, 932},   // Shift JIS
    {129, 949},   // Hangul
    {134, 936},   // GB2312 / GBK
    {136, 950},   // Big5
    {161, 1253},  // Greek
    {162, 1254},  // Turkish
    {163, 1258},  // Vietnamese
    {177, 1255},  // Hebrew
    {178, 1256},  // Arabic
    {186, 1257},  // Baltic
    {204, 1251},  // Cyrillic
    {222, 874},   // Thai
    {238, 1250},  // Eastern Europe
    {255, 437},   // OEM
}};

// The code pages read; any other reads as Western European.
int KnownCodePage(int codePage)
{
    switch (codePage) {
    case 936:
    case 950:
    case 932:
    case 949:
    case 10000:
    case 437:
    case 850:
    case 874:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
        return codePage;
    default:
        return kCodePageWesternEurope;
    }
}

QByteArray CodecName(int codePage)
{
    switch (codePage) {
    case 936:
        return "GBK";
    case 950:
        return "Big5";
    case 932:
        return "Shift_JIS";
    case 949:
        return "windows-949";
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

// Decoders are costly to open; one per known code page is kept for the thread.
QStringDecoder& DecoderFor(int codePage)
{
    thread_local std::map<int, std::unique_ptr<QStringDecoder>> decoders;
    codePage = KnownCodePage(codePage);
    auto& slot = decoders[codePage];
    if (!slot) {
        slot = std::make_unique<QStringDecoder>(CodecName(codePage).constData(), QStringConverter::Flag::Stateless);
        if (!slot->isValid())
            slot = std::make_unique<QStringDecoder>(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    }
    return *slot;
}

}  // namespace

int CodePageOfCharset(int charset)
{
    for (const auto& entry : kCharsetCodePages)
        if (entry.charset == charset) return entry.codePage;
    return kCodePageWesternEurope;
}

QString Decode(const QByteArray& bytes, int codePage)
{
    QStringDecoder& decoder = DecoderFor(codePage);
    decoder.resetState();
    return decoder.decode(bytes);
}

QByteArray EncodeGbkChar(QStringView ch)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    encoder.resetState();
    QByteArray bytes = encoder.encode(ch);
    // The encoder writes '?' for what GBK lacks; no other character encodes so.
    if (bytes.isEmpty() || (bytes == "?" && ch != u"?")) return {};
    return bytes;
}

}  // namespace richtext::detail
