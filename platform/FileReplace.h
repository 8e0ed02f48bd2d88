#pragma once

// Writing a file whole, so that it is never left half written.

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to a new file beside fileName that replaces it only once every
// byte has reached the disk. Returns false with the reason in reason when the
// file could not be written; the old file is then unchanged.
bool ReplaceFile(const QString& fileName, const QByteArray& bytes, QString& reason);

}  // namespace platform
