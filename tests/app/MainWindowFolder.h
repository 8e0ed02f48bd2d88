#pragma once

// The main window of a window test on a temporary folder of its own. The
// folder holds an empty cpdat/, where a test puts the data files it needs
// before it opens a window; the folder and all in it go with the object.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include <memory>

#include "app/Untmain.h"

// The clock of the tests' main windows: their lists show 2024-02-10 10:30.
inline const QDateTime kWindowTestNow(QDate(2024, 2, 10), QTime(10, 30));

class MainWindowFolder {
public:
    MainWindowFolder() : valid_(dir_.isValid() && QDir(dir_.path()).mkdir(QStringLiteral("cpdat"))) { }

    // The folder exists and holds cpdat/.
    bool isValid() const { return valid_; }
    // The folder, without a trailing '/'.
    QString path() const { return dir_.path(); }
    // The folder as the window takes it: ending with '/'.
    QString appPath() const { return dir_.path() + QLatin1Char('/'); }
    // A file of the folder, e.g. "cpdat/cpinit.ini".
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // A main window on the folder with its clock at now, shown and exposed;
    // null when it could not be shown.
    std::unique_ptr<TFrmMain> openWindow(const QDateTime& now = kWindowTestNow) const
    {
        auto window = std::make_unique<TFrmMain>(nullptr, appPath(), [now] { return now; });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

private:
    QTemporaryDir dir_;
    bool valid_;
};
