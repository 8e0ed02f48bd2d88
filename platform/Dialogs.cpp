#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// "description|pattern|description|pattern" as Qt's name filters,
// "description (pattern pattern)".
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters;
}

// Runs a file dialog over the fields shared by the open and save dialogs.
bool RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                   int& filterIndex, QString& fileName, const QString& defaultExt)
{
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A save dialog's questions are asked by SaveDialog, about the file that
    // will really be written.
    if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = NameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(1, filterIndex, int(filters.size())) - 1));
    }
    dialog.setDefaultSuffix(defaultExt);
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    if (!filters.isEmpty()) filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (filterIndex < 1) filterIndex = 1;
    return true;
}

// The save dialog's question about the file to write; true for Yes.
bool AskYesNo(QWidget* owner, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, QStringLiteral("确认另存为"), text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(byDefault);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool FontDialog::Execute(QWidget* owner)
{
    QFontDialog dialog(Font, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    Font = dialog.selectedFont();
    return true;
}

bool ColorDialog::Execute(QWidget* owner)
{
    QColorDialog dialog(Color, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    Color = dialog.selectedColor();
    return true;
}

bool OpenDialog::Execute(QWidget* owner)
{
    return RunFileDialog(owner, QFileDialog::AcceptOpen, Title, Filter, FilterIndex, FileName, DefaultExt);
}

bool SaveDialog::Execute(QWidget* owner)
{
    const int shownIndex = FilterIndex;
    const QString shownName = FileName;
    while (RunFileDialog(owner, QFileDialog::AcceptSave, Title, Filter, FilterIndex, FileName, DefaultExt)) {
        const QString target = FileToWrite ? FileToWrite(FileName, FilterIndex) : FileName;
        const QString shown = QDir::toNativeSeparators(target);
        if (QFileInfo::exists(target)) {
            if (!OverwritePrompt ||
                AskYesNo(owner, QMessageBox::Warning, QStringLiteral("%1 已存在。\n要替换它吗？").arg(shown),
                         QMessageBox::No))
                return true;
        } else {
            if (!CreatePrompt ||
                AskYesNo(owner, QMessageBox::Question, QStringLiteral("%1 不存在。\n要创建该文件吗？").arg(shown),
                         QMessageBox::Yes))
                return true;
        }
        // No: back to the dialog, with the name and file type just chosen.
    }
    FilterIndex = shownIndex;
    FileName = shownName;
    return false;
}

PrintDialog::PrintDialog() : printer_(std::make_unique<QPrinter>()) {}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::Execute(QWidget* owner)
{
    QPrintDialog dialog(printer_.get(), owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
