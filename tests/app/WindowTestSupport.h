#pragma once

// What the window tests share beyond driving modal windows: the record of a
// message box, files read and written whole, a file chosen in a file dialog,
// and the main() of a Qt Test program on the offscreen platform.

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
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

// The whole file; empty when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents with data.
inline void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

// Types fileName into a file dialog's name box and accepts it. selectFile()
// leaves the box alone while it has the focus, which the dialog takes when it
// is activated, at a moment of its own.
inline void chooseFileName(QFileDialog* dialog, const QString& fileName)
{
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    nameBox->setText(fileName);
    static_cast<QDialog*>(dialog)->accept();
}

// The number of rows a drop-down list shows when it is dropped down, its
// window moved to the top of the screen so that the screen's edge does not
// cut the list short.
inline int droppedRows(QComboBox* list)
{
    list->window()->move(list->screen()->availableGeometry().topLeft());
    list->showPopup();
    QAbstractItemView* view = list->view();
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    list->hidePopup();
    return rows;
}

// A fixed-size window whose frame is centred on its screen's available area
// (to a pixel: halves round either way).
inline bool fixedAndCentredOnScreen(const QWidget* window)
{
    const QPoint offset = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return window->minimumSize() == window->maximumSize() && qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}

// Runs the Qt Test object Test under an application object App. Without a
// display the offscreen platform is used, and a test function that hangs is
// stopped after 30 s unless the environment says otherwise.
template <class Test, class App = QApplication> int runWindowTest(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "30000");
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
