#include "platform/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {

// ICU's name for the code page of the engines and of the files on disk.
constexpr const char* kCodePage = "GBK";

}  // namespace

QString FromGbk(std::string_view gbk)
{
    QStringDecoder decoder(kCodePage);
    return decoder(QByteArrayView(gbk.data(), qsizetype(gbk.size())));
}

QString FromGbk(const QByteArray& gbk) { return FromGbk(std::string_view(gbk.constData(), size_t(gbk.size()))); }

QString FromGbk(const char* gbk) { return FromGbk(std::string_view(gbk)); }

QByteArray ToGbkBytes(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    return encoder(text);
}

std::string ToGbk(const QString& text)
{
    const QByteArray bytes = ToGbkBytes(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

int GbkLength(const QString& text) { return int(ToGbkBytes(text).size()); }

}  // namespace platform
