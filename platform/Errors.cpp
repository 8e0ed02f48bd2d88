/*
 * Stores each error's text once, as UTF-8 in the runtime_error base, and decodes it when a handler
 * asks.
 */
#include "platform/Errors.h"

namespace platform {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) { }

// what() is a C string, so text after an embedded null is lost.
QString Error::message() const { return QString::fromUtf8(what()); }

ConversionError::ConversionError(const QString& text)
    : Error(QStringLiteral("'%1' is not a valid integer value").arg(text))
{
}

IniWriteError::IniWriteError(const QString& path)
    : Error(QStringLiteral("Unable to write to %1").arg(path)), path_(path)
{
}

QString ExceptionMessage(const std::exception& error)
{
    // Derived classes match too: ConversionError("x1") gives "'x1' is not a valid integer value".
    if (const auto* own = dynamic_cast<const Error*>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

}  // namespace platform
