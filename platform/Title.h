#pragma once

// The application's title: the caption of the plain message and of the
// exception display. Empty until the program sets it.

#include <QString>

namespace platform {

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace platform
