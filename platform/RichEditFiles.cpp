// Loading and saving the report box through the rich-text library.
#include "platform/RichEdit.h"

#include "platform/Errors.h"
#include "platform/FileReplace.h"
#include "platform/richtext/RichText.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

namespace platform {

// The file's content, not its name, decides between rich and plain text. The box is left alone
// until the bytes are read completely.
void RichEdit::LoadFromFile(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(shown, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so the error has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString()));

    if (richtext::LooksLikeRtf(bytes)) {
        // The box keeps its own background colour: it is a setting.
        if (!richtext::ReadRtf(bytes, *document()))
            throw Error(QStringLiteral("Cannot read the rich text of \"%1\"").arg(shown));
        // Undo() must not step back into the loading; the plain-text branch gets this and the move
        // to the start from SetLinesText().
        document()->clearUndoRedoStacks();
        moveCursor(QTextCursor::Start);
    } else {
        SetLinesText(richtext::ReadPlainText(bytes));
    }
}

void RichEdit::SaveToFile(const QString& fileName) const
{
    QByteArray bytes;
    if (plainText_) {
        // Taken from LinesText(), so no-break spaces go out as plain spaces.
        QString lines = LinesText();
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        bytes = richtext::WritePlainText(lines);
    } else {
        bytes = richtext::WriteRtf(*document(), BackgroundColor());
    }

    QString reason;
    // All bytes are ready in memory before the file is touched.
    if (!ReplaceFile(fileName, bytes, reason)) {
        throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason));
    }
}

}  // namespace platform
