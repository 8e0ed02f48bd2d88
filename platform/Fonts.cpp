#include "platform/Fonts.h"

namespace platform {

namespace {

constexpr int kWindowFontPixels = 12;

}  // namespace

QString SongTiFace()
{
    return QStringLiteral("Noto Serif CJK SC");
}

QString SongTiName()
{
    return QStringLiteral("宋体");
}

void InstallFontSubstitutions()
{
    // fontconfig does not alias these names, and without a named face Qt falls
    // back to a Japanese one; the serif CJK face shows the report as intended.
    QFont::insertSubstitution(SongTiName(), SongTiFace());
    QFont::insertSubstitution(QStringLiteral("SimSun"), SongTiFace());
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
