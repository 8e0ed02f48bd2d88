#include "platform/FileReplace.h"

#include <QSaveFile>

namespace platform {

bool ReplaceFile(const QString& fileName, const QByteArray& bytes, QString& reason)
{
    // The explicit flush: commit() alone can report success for buffered
    // bytes that never reached the disk (a full disk) and then put the
    // incomplete file in place of the old one.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.error() == QFileDevice::NoError && file.commit())
        return true;
    reason = file.errorString();
    file.cancelWriting();
    return false;
}

}  // namespace platform
