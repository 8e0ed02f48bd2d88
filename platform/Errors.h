#pragma once

// Errors raised by the platform layer. Each carries its message as text;
// what() holds the same message in UTF-8.

#include <QString>

#include <stdexcept>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const;
};

// "'%s' is not a valid integer value"
class ConversionError : public Error {
public:
    explicit ConversionError(const QString& text);
};

// "Unable to write to %s"
class IniWriteError : public Error {
public:
    explicit IniWriteError(const QString& path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// The text of any exception, as the exception display shows it: the message of
// a platform::Error, what() (as UTF-8) of any other std::exception.
QString ExceptionMessage(const std::exception& error);

}  // namespace platform
