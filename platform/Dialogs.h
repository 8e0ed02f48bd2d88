#pragma once

// The common dialogs, each run modally by Execute(), which returns true when
// the user confirmed. The caller sets the fields before and reads them after.

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace platform {

// Qt's font dialog with a colour list. It shows the face that draws Font;
// what the user leaves unchanged in it stays as it was in Font and Color
// (a name such as 宋体, a style the face lacks, an invalid colour).
class FontDialog {
public:
    QFont Font;
    QColor Color;
    bool Execute(QWidget* owner);
};

class ColorDialog {
public:
    QColor Color;
    bool Execute(QWidget* owner);
};

// Filter: "description|pattern|description|pattern..." (patterns separated by
// ';' as in "*.txt;*.log"). FilterIndex: 1-based, the file type shown first;
// after Execute, the one the user chose. FileName: the file shown first and
// the one chosen. DefaultExt (without the dot) is appended to a chosen name
// without extension; empty appends nothing.
struct FileDialogFields {
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString DefaultExt;
    QString Title;
};

class OpenDialog : public FileDialogFields {
public:
    bool Execute(QWidget* owner);  // the file must exist
};

class SaveDialog : public FileDialogFields {
public:
    // Ask before replacing an existing file, and before creating a new one.
    // Answering No returns to the dialog.
    bool OverwritePrompt = true;
    bool CreatePrompt = false;
    // The file that the caller will write for a chosen name and file type,
    // when it is not the chosen name itself: the questions concern that file.
    std::function<QString(const QString& fileName, int filterIndex)> FileToWrite;
    bool Execute(QWidget* owner);
};

// Owns its printer; Execute lets the user choose printer and copies. The
// printer is made on first use: making one loads the print system.
class PrintDialog {
public:
    PrintDialog();
    ~PrintDialog();
    QPrinter& Printer();
    bool Execute(QWidget* owner);

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
