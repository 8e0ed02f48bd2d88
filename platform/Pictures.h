#pragma once

// Pictures of the program's own resources.

#include <QPixmap>
#include <QString>

namespace platform {

// The PNG picture in fileName, read as PNG: a picture read without its
// format named first asks every image plugin whether it reads the file,
// which loads them all. Null when the file holds no PNG picture.
QPixmap PngPicture(const QString& fileName);

}  // namespace platform
