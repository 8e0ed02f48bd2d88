#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

namespace {

constexpr int kWindowFontPixels = 12;

}  // namespace

QString SongTiFace() { return QStringLiteral("AR PL UMing CN"); }

QString SongTiFallbackFace() { return QStringLiteral("Noto Serif CJK SC"); }

QString SongTiName() { return QStringLiteral("宋体"); }

void InstallFontSubstitutions()
{
    // fontconfig does not alias these names, and without a named face Qt falls
    // back to a Japanese one.
    const QStringList faces {SongTiFace(), SongTiFallbackFace()};
    QFont::insertSubstitutions(SongTiName(), faces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), faces);
}

QFont WindowFont()
{
    QFont font(SongTiName());
    font.setPixelSize(kWindowFontPixels);
    return font;
}

QColor ColorFromNumber(int number)
{
    const auto bits = unsigned(number);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

int ColorToNumber(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

}  // namespace platform
