/*
 * Decodes image files with one fixed format, leaving Qt no detection step to run.
 */
#include "platform/Pictures.h"

#include <QImageReader>

namespace platform {

QPixmap PngPicture(const QString& fileName)
{
    QImageReader reader(fileName, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace platform
