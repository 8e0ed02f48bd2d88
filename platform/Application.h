#pragma once

// The application object: its title and the standard exception display.

#include <QApplication>
#include <QString>

#include <exception>

#include "platform/Title.h"  // the caption of the exception display

namespace platform {

// Shows every std::exception that escapes an event handler with
// ShowException, and goes on. The constructor also installs the style
// (Style.h), the font substitutions (Fonts.h), the window font and Qt's
// Chinese translation.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The message as the exception display shows it: a full stop is appended when
// the last character sorts after the full stop ('.').
QString ExceptionDisplayText(const QString& message);

// The standard exception display: an error box (error icon, OK) with
// ExceptionDisplayText of the message, captioned with the application title,
// owned by the active window.
void ShowException(const QString& message);
void ShowException(const std::exception& error);

// For a catch (...) block: shows the exception being handled; one that is no
// std::exception is shown with an empty message.
void ShowCurrentException();

}  // namespace platform
