// The report box's commands: its font and background, editing, import, save
// and print, and closing the window.
#include "app/Untmain.h"

#include <QPalette>

#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/RichEdit.h"

namespace {

const QString kImportFilter = QStringLiteral("All.rtf|*.rtf|All.txt|*.txt");
const QString kSaveFilter = QStringLiteral("Rtf格式|*.rtf|Txt格式|*.txt");
constexpr int kRtfFileType = 1;  // file type of kSaveFilter written as rich text

const QString kDone = QStringLiteral("设置完成");

QString SaveExtension(int fileType)
{
    return fileType == kRtfFileType ? QStringLiteral(".rtf") : QStringLiteral(".txt");
}

// The file that a save writes: the chosen name with the file type's
// extension, unless the name already ends in it (letter case ignored), so
// that a.rtf stays a.rtf and the dialog's question concerns that very file.
QString SavedFileName(const QString& chosen, int fileType)
{
    const QString extension = SaveExtension(fileType);
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

// Keeps the box's plain-text switch on for one write, off again afterwards
// whether the write succeeds or not.
class PlainTextWrite {
public:
    PlainTextWrite(platform::RichEdit& box, bool plain) : box_(box) { box_.SetPlainTextSwitch(plain); }
    ~PlainTextWrite() { box_.SetPlainTextSwitch(false); }
    PlainTextWrite(const PlainTextWrite&) = delete;
    PlainTextWrite& operator=(const PlainTextWrite&) = delete;

private:
    platform::RichEdit& box_;
};

}  // namespace

void TFrmMain::OsetmoClick()
{
    Redt1->SetFontName(platform::SongTiName());
    Redt1->SetBackgroundColor(platform::ColorFromNumber(ReportDefaultBackground));
    Redt1->SetFontSize(ReportDefaultFontSize);
    platform::ShowMessage(kDone);
}

void TFrmMain::OmnusetfontClick()
{
    dlgfont.Font = Redt1->font();
    dlgfont.Color = Redt1->palette().color(QPalette::Text);
    if (!dlgfont.Execute(this)) return;
    // Only the name and the size: style and colour stay the box's.
    Redt1->SetFontName(dlgfont.Font.family());
    Redt1->SetFontSize(dlgfont.Font.pointSizeF());
    platform::ShowMessage(kDone);
}

void TFrmMain::OmnusetcolorClick()
{
    dlgcolor.Color = Redt1->BackgroundColor();
    if (!dlgcolor.Execute(this)) return;
    Redt1->SetBackgroundColor(dlgcolor.Color);
    platform::ShowMessage(kDone);
}

void TFrmMain::MenuItem5Click() { Redt1->Undo(); }

void TFrmMain::MenuItem7Click() { Redt1->CopyToClipboard(); }

void TFrmMain::MenuItem8Click() { Redt1->PasteFromClipboard(); }

void TFrmMain::MenuItem9Click() { Redt1->CutToClipboard(); }

void TFrmMain::MenuItem10Click() { Redt1->ClearSelection(); }

void TFrmMain::MenuItem11Click() { Redt1->SelectAll(); }

void TFrmMain::RlySetFontClick()
{
    if (Redt1->SelLength() == 0) return;
    const platform::TextAttributes selected = Redt1->SelAttributes();
    dlgfont.Font = selected.Font();
    dlgfont.Color = selected.color;
    if (dlgfont.Execute(this)) Redt1->SetSelAttributes(platform::TextAttributes::FromFont(dlgfont.Font, dlgfont.Color));
}

void TFrmMain::RlyimportClick()
{
    dlgimport.Filter = kImportFilter;
    dlgimport.FilterIndex = 1;
    if (!dlgimport.Execute(this)) return;
    try {
        Redt1->Clear();
        platform::TextAttributes defaults = Redt1->DefAttributes();  // the name stays
        defaults.size = Redt1->FontSize();
        defaults.color = Qt::black;
        defaults.bold = defaults.italic = defaults.underline = defaults.strikeOut = false;
        Redt1->SetDefAttributes(defaults);
        Redt1->LoadFromFile(dlgimport.FileName);
    } catch (...) {
        platform::MessageBoxA(nullptr, QStringLiteral("导入文件出错,请重试一次"), QStringLiteral("重试一次"),
                              platform::MB_OK);
    }
}

void TFrmMain::RlysaveAsClick()
{
    dlgsave.Filter = kSaveFilter;
    dlgsave.DefaultExt = QString();  // the extension is added below
    dlgsave.FileToWrite = SavedFileName;
    if (!dlgsave.Execute(this)) return;
    const int fileType = dlgsave.FilterIndex;
    {
        const PlainTextWrite write(*Redt1, fileType != kRtfFileType);
        Redt1->SaveToFile(SavedFileName(dlgsave.FileName, fileType));  // raises on failure
    }
    platform::ShowMessage(QStringLiteral("已保存！"));
}

void TFrmMain::RlyprintClick()
{
    if (platform::MessageBoxA(this, QStringLiteral("准备开始打印吗?"), QStringLiteral("打印"),
                              platform::MB_YESNO | platform::MB_ICONINFORMATION) != platform::IDYES)
        return;
    try {
        if (!dlgprint.Execute(this)) return;
        Redt1->Print(dlgprint.Printer(), QString());
    } catch (...) {
        platform::MessageBoxA(this, QStringLiteral("打印错误，请检查打印设备！"), QStringLiteral("打印错误"),
                              platform::MB_ICONERROR | platform::MB_OK);
    }
}

void TFrmMain::fileprintClick() { RlyprintClick(); }

void TFrmMain::fnumcloseClick() { close(); }
