#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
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
    return RunFileDialog(owner, QFileDialog::AcceptSave, Title, Filter, FilterIndex, FileName, DefaultExt);
}

PrintDialog::PrintDialog() : printer_(std::make_unique<QPrinter>()) {}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::Execute(QWidget* owner)
{
    QPrintDialog dialog(printer_.get(), owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
