// Draws a square-holed copper coin, face and back, as 74 x 75 pixel
// 24-bit bitmaps: coin_face.bmp (four characters around the hole) and
// coin_back.bmp (a plain back with a rim and two crescents).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

constexpr int kWidth = 74;    // pixels
constexpr int kHeight = 75;   // pixels
constexpr double kHole = 16;  // side of the square hole, pixels

const QColor kBackground(236, 233, 216);  // the dialog's face colour
const QColor kCopper(184, 132, 52);
const QColor kCopperDark(120, 80, 28);
const QColor kCopperLight(222, 178, 96);

QImage blankCoin()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(kBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2.5, kWidth - 4, kHeight - 5);
    QRadialGradient shine(disc.center() - QPointF(10, 10), disc.width() * 0.7);
    shine.setColorAt(0, kCopperLight);
    shine.setColorAt(1, kCopper);
    p.setPen(QPen(kCopperDark, 2));
    p.setBrush(shine);
    p.drawEllipse(disc);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCopperDark, 1.2));
    p.drawEllipse(disc.adjusted(5, 5, -5, -5));  // inner rim
    const QPointF c = disc.center();
    const QRectF hole(c.x() - kHole / 2, c.y() - kHole / 2, kHole, kHole);
    p.setPen(QPen(kCopperDark, 1.2));
    p.drawRect(hole.adjusted(-3, -3, 3, 3));  // raised border of the hole
    p.setPen(Qt::NoPen);
    p.setBrush(kBackground);
    p.drawRect(hole);
    return image;
}

QImage face()
{
    QImage image = blankCoin();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kCopperDark);
    const QPointF c(kWidth / 2.0, kHeight / 2.0);
    const double d = 19;  // distance of a character's centre from the hole's centre, pixels
    // Read top, bottom, right, left, as on old cash coins.
    const struct {
        QString text;
        QPointF at;
    } glyphs[] = {
        {QStringLiteral("乾"), c + QPointF(0, -d)},
        {QStringLiteral("坤"), c + QPointF(0, d)},
        {QStringLiteral("通"), c + QPointF(d, 0)},
        {QStringLiteral("宝"), c + QPointF(-d, 0)},
    };
    for (const auto& g : glyphs) {
        QRectF box(g.at.x() - 8, g.at.y() - 8, 16, 16);
        p.drawText(box, Qt::AlignCenter, g.text);
    }
    return image;
}

QImage back()
{
    QImage image = blankCoin();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kCopperDark, 2));
    p.setBrush(Qt::NoBrush);
    const QPointF c(kWidth / 2.0, kHeight / 2.0);
    p.drawArc(QRectF(c.x() - 22, c.y() - 24, 44, 14), 200 * 16, 140 * 16);  // crescent above
    p.drawArc(QRectF(c.x() - 22, c.y() + 10, 44, 14), 20 * 16, 140 * 16);   // crescent below
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_coins <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = face().save(folder + "/coin_face.bmp", "BMP") && back().save(folder + "/coin_back.bmp", "BMP");
    return ok ? 0 : 1;
}
