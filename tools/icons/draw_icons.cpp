// Draws the main window's pictures into resources/app/:
//   emblem.png   64 x 64   the programme's emblem (a taiji in a ring of eight
//                          trigrams), also the window icon
//   pick.png     24 x 24   the picture of the pick button (three coins)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kEmblemSide = 64;  // pixels
constexpr int kPickSide = 24;    // pixels
constexpr double kPi = 3.14159265358979323846;

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 246, 232);
const QColor kRed(178, 34, 34);
const QColor kCopper(184, 132, 52);
const QColor kCopperDark(120, 80, 28);

// One trigram: three bars, top line first, '1' yang (whole), '2' yin (broken).
void drawTrigram(QPainter& p, const char* lines, double barWidth, double barHeight, double gap)
{
    for (int i = 0; i < 3; ++i) {
        const double y = i * (barHeight + gap);
        if (lines[i] == '1') {
            p.drawRect(QRectF(-barWidth / 2, y, barWidth, barHeight));
        } else {
            const double half = barWidth * 0.42;
            p.drawRect(QRectF(-barWidth / 2, y, half, barHeight));
            p.drawRect(QRectF(barWidth / 2 - half, y, half, barHeight));
        }
    }
}

QImage emblem()
{
    QImage image(kEmblemSide, kEmblemSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kEmblemSide / 2.0, kEmblemSide / 2.0);
    p.setPen(QPen(kRed, 2));
    p.setBrush(kPaper);
    p.drawEllipse(c, 30.5, 30.5);

    // Eight trigrams around the centre, 乾 at the top, in the order of the
    // later-heaven ring read clockwise.
    static const char* const ring[8] = {"111", "221", "212", "122", "222", "211", "121", "112"};
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int k = 0; k < 8; ++k) {
        p.save();
        p.translate(c);
        p.rotate(k * 45.0);
        p.translate(0, -27.5);
        drawTrigram(p, ring[k], 10.0, 1.6, 1.1);
        p.restore();
    }

    // The taiji in the middle.
    const double r = 13.0;
    QPainterPath dark;
    dark.moveTo(c.x(), c.y() - r);
    dark.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, 180);
    dark.arcTo(QRectF(c.x() - r / 2, c.y(), r, r), 270, -180);
    dark.arcTo(QRectF(c.x() - r / 2, c.y() - r, r, r), 270, 180);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(dark);
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    return image;
}

void drawCoin(QPainter& p, QPointF centre, double radius)
{
    p.setPen(QPen(kCopperDark, 1));
    p.setBrush(kCopper);
    p.drawEllipse(centre, radius, radius);
    const double hole = radius * 0.55;
    p.setBrush(Qt::white);
    p.drawRect(QRectF(centre.x() - hole / 2, centre.y() - hole / 2, hole, hole));
}

QImage pick()
{
    QImage image(kPickSide, kPickSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = 6.0;
    for (int k = 0; k < 3; ++k) {
        const double angle = kPi / 2 + k * 2 * kPi / 3;
        drawCoin(p, QPointF(12 + 5.5 * std::cos(angle), 12.5 + 5.5 * std::sin(angle)), radius);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icons <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + '/';
    const bool ok = emblem().save(folder + "emblem.png") && pick().save(folder + "pick.png");
    if (!ok) std::fprintf(stderr, "draw_icons: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
