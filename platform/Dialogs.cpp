#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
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

// The colours of the font dialog's colour list.
struct NamedColor {
    const char16_t* name;
    QRgb rgb;
};
constexpr NamedColor kFontColors[] = {
    {u"黑色", 0x000000},   {u"褐红色", 0x800000}, {u"绿色", 0x008000},   {u"橄榄色", 0x808000},
    {u"藏青色", 0x000080}, {u"紫色", 0x800080},   {u"深青色", 0x008080}, {u"灰色", 0x808080},
    {u"银色", 0xC0C0C0},   {u"红色", 0xFF0000},   {u"酸橙色", 0x00FF00}, {u"黄色", 0xFFFF00},
    {u"蓝色", 0x0000FF},   {u"紫红色", 0xFF00FF}, {u"水绿色", 0x00FFFF}, {u"白色", 0xFFFFFF},
};

QIcon Swatch(const QColor& color)
{
    QPixmap swatch(16, 12);
    swatch.fill(color);
    return QIcon(swatch);
}

// Adds a colour list to Qt's font dialog, below its effects, seeded with
// color (black when invalid); the sample shows the colour chosen.
QComboBox* AddColorList(QFontDialog& dialog, const QColor& color)
{
    QGroupBox* effects = nullptr;
    for (auto* box : dialog.findChildren<QCheckBox*>())
        if ((effects = qobject_cast<QGroupBox*>(box->parentWidget()))) break;
    QLineEdit* sample = nullptr;
    for (auto* edit : dialog.findChildren<QLineEdit*>())
        if (qobject_cast<QGroupBox*>(edit->parentWidget())) sample = edit;

    auto* list = new QComboBox(effects ? static_cast<QWidget*>(effects) : &dialog);
    list->setObjectName(QStringLiteral("color"));
    const QColor shown = color.isValid() ? color.toRgb() : QColor(Qt::black);
    for (const NamedColor& named : kFontColors)
        list->addItem(Swatch(QColor(named.rgb)), QString::fromUtf16(named.name), QColor(named.rgb));
    int index = list->findData(shown);
    if (index < 0) {
        list->addItem(Swatch(shown), QStringLiteral("自定义"), shown);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
    auto showInSample = [list, sample] {
        if (!sample) return;
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, list->currentData().value<QColor>());
        sample->setPalette(palette);
    };
    showInSample();
    QObject::connect(list, &QComboBox::currentIndexChanged, list, showInSample);
    if (effects && effects->layout()) {
        effects->layout()->addWidget(new QLabel(QStringLiteral("颜色:"), effects));
        effects->layout()->addWidget(list);
    } else if (dialog.layout()) {
        dialog.layout()->addWidget(list);
    }
    return list;
}

// original with every attribute in which chosen differs from seeded taken
// from chosen: what the user left alone stays as it was, also where the
// dialog could show it only approximately (a name that is a substitution, a
// style the face lacks).
QFont ChangedAttributes(const QFont& original, const QFont& seeded, const QFont& chosen)
{
    QFont font = original;
    if (chosen.family() != seeded.family()) font.setFamilies({chosen.family()});
    if (chosen.pointSizeF() != seeded.pointSizeF()) font.setPointSizeF(chosen.pointSizeF());
    // Bold and italic as the text knows them: a change between two weights
    // that are both bold or both not (a face's Light for another's Regular)
    // is no change of style.
    if (chosen.bold() != seeded.bold()) font.setBold(chosen.bold());
    if (chosen.italic() != seeded.italic()) font.setItalic(chosen.italic());
    if (chosen.underline() != seeded.underline()) font.setUnderline(chosen.underline());
    if (chosen.strikeOut() != seeded.strikeOut()) font.setStrikeOut(chosen.strikeOut());
    return font;
}

}  // namespace

bool FontDialog::Execute(QWidget* owner)
{
    // Qt's dialog finds a family only among the installed faces (宋体 is a
    // substitution) and a style only by the face's own name of it (the
    // font's style is named in the program's language): it is shown the
    // face and the style that draw the font.
    const QFontInfo drawn(Font);
    QFont shown = Font;
    shown.setFamilies({drawn.family()});
    shown.setStyleName(drawn.styleName());
    QFontDialog dialog(shown, owner);
    QComboBox* colors = AddColorList(dialog, Color);
    const QFont seeded = dialog.currentFont();
    const int seededColor = colors->currentIndex();
    if (dialog.exec() != QDialog::Accepted) return false;
    Font = ChangedAttributes(Font, seeded, dialog.selectedFont());
    if (colors->currentIndex() != seededColor) Color = colors->currentData().value<QColor>();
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
            if (!OverwritePrompt || AskYesNo(owner, QMessageBox::Warning,
                                             QStringLiteral("%1 已存在。\n要替换它吗？").arg(shown), QMessageBox::No))
                return true;
        } else {
            if (!CreatePrompt || AskYesNo(owner, QMessageBox::Question,
                                          QStringLiteral("%1 不存在。\n要创建该文件吗？").arg(shown), QMessageBox::Yes))
                return true;
        }
        // No: back to the dialog, with the name and file type just chosen.
    }
    FilterIndex = shownIndex;
    FileName = shownName;
    return false;
}

PrintDialog::PrintDialog() = default;

PrintDialog::~PrintDialog() = default;

QPrinter& PrintDialog::Printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool PrintDialog::Execute(QWidget* owner)
{
    QPrintDialog dialog(&Printer(), owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
