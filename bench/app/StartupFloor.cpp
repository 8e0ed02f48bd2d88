// The floor of the start-up: the least a Qt program does to show one window,
// here one label of Chinese text in the report font (宋体, through the same
// substitution as the program), on the same platform as the program. Writes
// when the window was shown and painted (ShownClock.h), then exits.
#include <QApplication>
#include <QLabel>

#include "bench/app/ShownClock.h"
#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallFontSubstitutions();
    QLabel label(QStringLiteral("四柱预测彩票"));
    label.setFont(QFont(platform::SongTiName(), 12));
    ShownClock shown([&label] { return label.isVisible() ? 0 : 1; });
    label.show();
    return application.exec();
}
