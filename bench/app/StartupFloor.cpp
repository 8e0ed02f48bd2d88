// The floor of the start-up: the least a Qt program does to show one window,
// here one label of Chinese text in the report font (宋体, through the same
// substitution as the program), on the same platform
// as the program. Exits once the window has been shown and painted.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::InstallFontSubstitutions();
    QLabel label(QStringLiteral("四柱预测彩票"));
    label.setFont(QFont(platform::SongTiName(), 12));
    label.show();
    QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
    application.exec();
    return label.isVisible() ? 0 : 1;
}
