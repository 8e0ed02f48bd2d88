// Loading and saving while the rich-text library is not part of the build.
#include "platform/RichEdit.h"

#include "platform/Errors.h"

namespace platform {

void RichEdit::LoadFromFile(const QString& fileName)
{
    throw Error(QStringLiteral("Cannot open file \"%1\"").arg(fileName));
}

void RichEdit::SaveToFile(const QString& fileName) const
{
    throw Error(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
}

}  // namespace platform
