#pragma once

// What the window tests share beyond driving modal windows: the record of a
// message box, and the main() of a Qt Test program on the offscreen platform.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QtTest>

// What a message box showed.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool owned = false;  // has an owner window

    static ShownBox of(const QMessageBox& box)
    {
        return {box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.parentWidget() != nullptr};
    }
};

// Runs the Qt Test object Test under an application object App. Without a
// display the offscreen platform is used, and a test function that hangs is
// stopped after 30 s unless the environment says otherwise.
template <class Test, class App = QApplication>
int RunWindowTest(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "30000");
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
