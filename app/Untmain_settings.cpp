// The main window's settings in cpdat/cpinit.ini: restored when it is first
// shown, saved when it closes.
#include "app/Untmain.h"

#include <QCheckBox>
#include <QComboBox>

#include "app/ListSelection.h"
#include "platform/Convert.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/Placement.h"
#include "platform/RichEdit.h"

namespace {

// One setting of the file: where it stands and the value it has while the
// file lacks it.
template <typename Value> struct Setting {
    const char* section;
    const char* key;
    Value fallback;
};

// The report font's name falls back to the 宋体 face, known only at run time.
using FontNameFallback = QString (*)();

// Window state numbers of the state setting.
constexpr int kStateNormal = 0;
constexpr int kStateMinimized = 1;
constexpr int kStateMaximized = 2;

// Every setting, each declared once, in the order the file holds them.
constexpr Setting<int> kLeft {"winpos", "left", 10};  // the frame's bounds
constexpr Setting<int> kTop {"winpos", "top", 10};
constexpr Setting<int> kWidth {"winpos", "width", 400};
constexpr Setting<int> kHeight {"winpos", "height", 400};
constexpr Setting<int> kState {"winpos", "state", kStateNormal};
constexpr Setting<FontNameFallback> kFontName {"minggao", "fname", platform::SongTiName};
constexpr Setting<int> kFontSize {"minggao", "fsize", ReportDefaultFontSize};
constexpr Setting<int> kBackground {"minggao", "bcolor", ReportDefaultBackground};
constexpr Setting<bool> kSplitZiHour {"set", "zishi", false};
constexpr Setting<bool> kTrueSolarTime {"set", "sun", false};
constexpr Setting<int> kLottery {"set", "caipiao", 0};
constexpr Setting<int> kTotal {"set", "max", 0};
constexpr Setting<int> kPick {"set", "sel", 0};
constexpr Setting<int> kRegion {"winpos", "sheng", 0};
constexpr Setting<int> kCity {"winpos", "shi", 0};

template <typename Value> QString SectionOf(const Setting<Value>& setting)
{
    return QString::fromLatin1(setting.section);
}

template <typename Value> QString KeyOf(const Setting<Value>& setting) { return QString::fromLatin1(setting.key); }

int Read(const platform::IniFile& ini, const Setting<int>& setting)
{
    return ini.ReadInteger(SectionOf(setting), KeyOf(setting), setting.fallback);
}

bool Read(const platform::IniFile& ini, const Setting<bool>& setting)
{
    return ini.ReadBool(SectionOf(setting), KeyOf(setting), setting.fallback);
}

QString Read(const platform::IniFile& ini, const Setting<FontNameFallback>& setting)
{
    return ini.ReadString(SectionOf(setting), KeyOf(setting), setting.fallback());
}

void Write(platform::IniFile& ini, const Setting<int>& setting, int value)
{
    ini.WriteInteger(SectionOf(setting), KeyOf(setting), value);
}

void Write(platform::IniFile& ini, const Setting<bool>& setting, bool value)
{
    ini.WriteBool(SectionOf(setting), KeyOf(setting), value);
}

void Write(platform::IniFile& ini, const Setting<FontNameFallback>& setting, const QString& value)
{
    ini.WriteString(SectionOf(setting), KeyOf(setting), value);
}

}  // namespace

void TFrmMain::RestoreSettings()
{
    const platform::IniFile& ini = *SettingsIni;
    // The saved bounds are the frame's; a damaged file must not leave the
    // window out of reach.
    const QSize size = QSize(Read(ini, kWidth), Read(ini, kHeight)).expandedTo(minimumSizeHint());
    const int savedState = Read(ini, kState);
    const Qt::WindowStates state = savedState == kStateMinimized   ? Qt::WindowMinimized
                                   : savedState == kStateMaximized ? Qt::WindowMaximized
                                                                   : Qt::WindowNoState;  // and any unknown state
    platform::PlaceFrame(
        this,
        platform::ReachableFrame(QRect(QPoint(Read(ini, kLeft), Read(ini, kTop)), size), platform::AvailableAreas()),
        state);

    Redt1->SetFontName(Read(ini, kFontName));
    Redt1->SetFontSize(Read(ini, kFontSize));
    Redt1->SetBackgroundColor(platform::ColorFromNumber(Read(ini, kBackground)));

    Omnuzishi->setChecked(Read(ini, kSplitZiHour));
    ChkSun->setChecked(Read(ini, kTrueSolarTime));
    SelectItem(CboCaiPiao, Read(ini, kLottery));
    CboCaiPiaoChange();
    SelectItem(CboMax, Read(ini, kTotal));
    SelectItem(CboSel, Read(ini, kPick));

    SelectItem(CboProv, Read(ini, kRegion));
    CboProvClick();  // a malformed city value ends the restoring here
    const int city = Read(ini, kCity);
    SelectItem(CboCity, city >= 0 && city < CboCity->count() ? city : 0);
}

void TFrmMain::SaveSettings()
{
    platform::IniFile& ini = *SettingsIni;
    platform::IniBatch batch(ini);  // the file is replaced once, with every setting or none
    const Qt::WindowStates state = windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect frame = frameGeometry();
        Write(ini, kLeft, frame.x());
        Write(ini, kTop, frame.y());
        Write(ini, kWidth, frame.width());
        Write(ini, kHeight, frame.height());
    }
    const int stateNumber = state & Qt::WindowMinimized   ? kStateMinimized
                            : state & Qt::WindowMaximized ? kStateMaximized
                                                          : kStateNormal;
    Write(ini, kState, stateNumber);
    Write(ini, kFontName, Redt1->FontName());
    Write(ini, kFontSize, qRound(Redt1->FontSize()));
    Write(ini, kBackground, platform::ColorToNumber(Redt1->BackgroundColor()));
    Write(ini, kSplitZiHour, Omnuzishi->isChecked());
    Write(ini, kTrueSolarTime, ChkSun->isChecked());
    Write(ini, kLottery, CboCaiPiao->currentIndex());
    Write(ini, kTotal, CboMax->currentIndex());
    Write(ini, kPick, CboSel->currentIndex());
    Write(ini, kRegion, CboProv->currentIndex());
    if (CitiesLoaded) Write(ini, kCity, CboCity->currentIndex());  // else the saved city stays
    batch.Commit();
}
