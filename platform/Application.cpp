#include "platform/Application.h"

#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Style.h"

#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(NewApplicationStyle());
    // The raster engine shares a fill of more than about a hundred lines
    // among the threads of Qt's global pool. For the program's small fills
    // (the first picture's scroll bar started six threads) starting and
    // waking them costs more than it saves; nothing else runs on the pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    InstallFontSubstitutions();
    setFont(WindowFont());
    // Qt's own dialogs and standard buttons in Chinese, like the program.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

QString ExceptionDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowException(const QString& message)
{
    MessageBoxA(QApplication::activeWindow(), ExceptionDisplayText(message), ApplicationTitle(), MB_OK | MB_ICONERROR);
}

void ShowException(const std::exception& error) { ShowException(ExceptionMessage(error)); }

void ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(QString());
    }
}

}  // namespace platform
