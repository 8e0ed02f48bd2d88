/*
 * Setter and getter share one function-local string, created on first use by either.
 */
#include "platform/Title.h"

namespace platform {

namespace {

QString& Title()
{
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title(); }

}  // namespace platform
