// The floor of the start-up: the least a Qt program does to show one window,
// here one label of Chinese text in the report's face, on the same platform
// as the program. Exits once the window has been shown and painted.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("四柱预测彩票"));
    label.setFont(QFont(platform::SongTiFace(), 12));
    label.show();
    QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
    application.exec();
    return label.isVisible() ? 0 : 1;
}
