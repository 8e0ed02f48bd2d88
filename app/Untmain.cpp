#include "Untmain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string_view>
#include <utility>

#include "Vodate.h"
#include "platform/Application.h"
#include "platform/Convert.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/Placement.h"
#include "platform/RichEdit.h"

QString AppPath;
TFrmMain* FrmMain = nullptr;

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2050;  // the calendar engine's last year
constexpr int kFirstTotal = 15;  // numeric game: smallest largest number
constexpr int kLastTotal = 99;
constexpr int kLastPick = 20;    // numeric game: most numbers per ticket
constexpr int kNumericGame = 2;  // CboCaiPiao index of "xx选x型"
constexpr int kUnknownPlace = ProvinceCount - 1;  // 未知地: no section in dili.ini

// Where there is no city data: 120 degrees east, 30 degrees north.
constexpr float kNoCityLongitude = 120.0f;
constexpr float kNoCityLatitude = 30.0f;
const QString kNoCityValue = QStringLiteral("120:0*30:0");

// Settings defaults.
constexpr int kDefaultLeft = 10;
constexpr int kDefaultTop = 10;
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 400;

// Window state numbers of the settings file.
constexpr int kStateNormal = 0;
constexpr int kStateMinimized = 1;
constexpr int kStateMaximized = 2;

// Sizes in pixels, small enough for the whole panel to fit a 400-pixel window.
constexpr int kPanelWidth = 150;
constexpr int kEmblemSide = 32;
constexpr int kListHeight = 20;
constexpr int kButtonHeight = 24;
constexpr int kMonthRows = 12;     // rows shown when a list drops down
constexpr int kListRows = 20;

const QString kSettingsFile = QStringLiteral("cpdat/cpinit.ini");
const QString kCitiesFile = QStringLiteral("cpdat/dili.ini");

// The folder that holds cpdat/, ending with '/': the program's own while its
// cpdat/ can be written there (portable use, the build tree); otherwise, for
// an installed program, the user's data folder, whose cpdat/ receives copies
// of the installed tables that it lacks.
QString DataFolder(const QString& programFolder)
{
    const QDir installed(programFolder + QStringLiteral("cpdat"));
    const QFileInfo folder(installed.path());
    if (folder.isDir() && folder.isWritable()) return programFolder;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (user.isEmpty() || !QDir().mkpath(user + QStringLiteral("/cpdat"))) return programFolder;
    const QString settingsName = QFileInfo(kSettingsFile).fileName();
    for (const QString& name : installed.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        if (name == settingsName) continue;
        const QString copy = user + QStringLiteral("/cpdat/") + name;
        // The installed file may be read-only; the user's copy is the user's to edit.
        if (!QFileInfo::exists(copy) && QFile::copy(installed.filePath(name), copy))
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
    }
    return user + QLatin1Char('/');
}

// An engine's GBK name as text.
QString FromGbkName(const char* gbk)
{
    return platform::FromGbk(std::string_view(gbk));
}

// Sets a list's current item from code (which raises no handler); an index
// that names no item leaves the list without a current item.
void SelectItem(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The branch of the double hour that holds hour h: 子 covers 23 and 0, every
// later branch an odd hour and the even hour after it.
Branch DoubleHourBranch(int h)
{
    const int a = h % 2 == 0 ? h : (h + 1) % 24;  // 0-22, even
    return static_cast<Branch>((a / 2 + 1) % 12);
}

// text split at the first sep; without sep, before is empty and after the whole.
std::pair<QString, QString> SplitAtFirst(const QString& text, QChar sep)
{
    const qsizetype at = text.indexOf(sep);
    if (at < 0) return {QString(), text};
    return {text.left(at), text.mid(at + 1)};
}

// "D:M", degrees and minutes; the minutes add whatever their size and sign of
// the degrees. Raises platform::ConversionError on a part that is no integer.
float DegreesAndMinutes(const QString& text)
{
    const auto [degrees, minutes] = SplitAtFirst(text, QLatin1Char(':'));
    const int d = platform::StrToInt(degrees);
    const int m = platform::StrToInt(minutes);
    return static_cast<float>(d + m / 60.0);
}

struct CityPosition {
    float longitude;
    float latitude;
};

// A dili.ini value "D:M*D:M": longitude, '*', latitude.
CityPosition ParseCityPosition(const QString& value)
{
    const auto [longitude, latitude] = SplitAtFirst(value, QLatin1Char('*'));
    const float lon = DegreesAndMinutes(longitude);
    const float lat = DegreesAndMinutes(latitude);
    return {lon, lat};
}

// Runs a handler for a user's action; an error it does not catch goes to the
// standard exception display and the program goes on.
template <typename Handler>
void RunHandler(Handler handler)
{
    try {
        handler();
    } catch (...) {
        platform::ShowCurrentException();
    }
}

QComboBox* NewList(QWidget* parent, int rows, bool bold)
{
    auto* list = new QComboBox(parent);
    list->setMaxVisibleItems(rows);
    platform::DropListBelow(list);
    list->setFixedHeight(kListHeight);
    // The panel's width is fixed, so a list's width never follows its items:
    // its size hint need not measure every item (years, minutes, cities).
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (bold) {
        QFont font = list->font();
        font.setBold(true);
        list->setFont(font);
    }
    return list;
}

void SetTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent, const QString& appPath, Clock clock)
    : QMainWindow(parent), appPathOverride_(appPath), clock_(std::move(clock))
{
    Q_INIT_RESOURCE(app);
    setWindowTitle(QStringLiteral("Tesmorav3.2"));
    setWindowIcon(QIcon(QStringLiteral(":/app/emblem.png")));
    setFont(platform::WindowFont());

    CreateControls();
    CreateMenus();
    CreateDialogs();
    ConnectHandlers();

    ChartValid = false;
    FormCreate();
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::CreateControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    Redt1 = new platform::RichEdit(central);
    Redt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Redt1->setTabChangesFocus(false);  // Tab types a tab
    Redt1->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        // The selection stays visible while the box has no focus.
        QPalette palette = Redt1->palette();
        for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        Redt1->setPalette(palette);
    }
    layout->addWidget(Redt1, 1);

    Panel2 = new QWidget(central);
    Panel2->setFixedWidth(kPanelWidth);
    layout->addWidget(Panel2);
    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->setSpacing(2);

    Panel1 = new QFrame(Panel2);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* title = new QHBoxLayout(Panel1);
    title->setContentsMargins(2, 2, 2, 2);
    Image1 = new QLabel(Panel1);
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/emblem.png"))
                          .scaled(kEmblemSide, kEmblemSide, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
    Label3 = new QLabel(QStringLiteral("Tesmora"), Panel1);
    {
        QFont font = Label3->font();
        font.setBold(true);
        font.setPixelSize(16);
        Label3->setFont(font);
    }
    title->addWidget(Image1);
    title->addWidget(Label3, 1);
    panel->addWidget(Panel1);

    Label4 = new QLabel(QStringLiteral("彩票类型"), Panel2);
    SetTextColor(Label4, Qt::blue);
    panel->addWidget(Label4);
    CboCaiPiao = NewList(Panel2, kListRows, false);
    CboCaiPiao->addItems({QStringLiteral("体育彩票"), QStringLiteral("福利彩票"),
                          QStringLiteral("xx选x型")});
    CboCaiPiao->setCurrentIndex(kNumericGame);  // until the settings are restored
    panel->addWidget(CboCaiPiao);

    // Reads "total 选 pick".
    GrpSel = new QGroupBox(Panel2);
    auto* sel = new QHBoxLayout(GrpSel);
    sel->setContentsMargins(2, 2, 2, 2);
    CboMax = NewList(GrpSel, kListRows, false);
    Label5 = new QLabel(QStringLiteral("选"), GrpSel);
    SetTextColor(Label5, Qt::red);
    CboSel = NewList(GrpSel, kListRows, false);
    sel->addWidget(CboMax, 1);
    sel->addWidget(Label5);
    sel->addWidget(CboSel, 1);
    panel->addWidget(GrpSel);

    Label1 = new QLabel(QStringLiteral("开奖时间"), Panel2);
    panel->addWidget(Label1);
    cboy = NewList(Panel2, kListRows, true);
    cbom = NewList(Panel2, kMonthRows, true);
    cbod = NewList(Panel2, kListRows, true);
    cbos = NewList(Panel2, kListRows, true);
    cbomin = NewList(Panel2, kListRows, true);
    for (QComboBox* list : {cboy, cbom, cbod, cbos, cbomin}) panel->addWidget(list);

    auto* place = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("开奖地"), Panel2);
    ChkSun = new QCheckBox(QStringLiteral("○"), Panel2);
    ChkSun->setToolTip(QStringLiteral("使用真太阳时"));
    place->addWidget(Label2);
    place->addWidget(ChkSun);
    place->addStretch(1);
    panel->addLayout(place);
    CboProv = NewList(Panel2, kListRows, false);
    CboCity = NewList(Panel2, kListRows, false);
    CboCity->setToolTip(QStringLiteral("选择邻近城市"));
    panel->addWidget(CboProv);
    panel->addWidget(CboCity);

    BtnPai = new QPushButton(QIcon(QStringLiteral(":/app/pick.png")), QStringLiteral("选号"),
                             Panel2);
    BtnPai->setFixedHeight(kButtonHeight);
    panel->addWidget(BtnPai);
    panel->addStretch(1);
}

void TFrmMain::CreateMenus()
{
    MainMenu1 = menuBar();

    Mfile = MainMenu1->addMenu(QStringLiteral("文件(&F)"));
    fileprint = Mfile->addAction(QStringLiteral("打印预测文本"));
    N4 = Mfile->addSeparator();
    fnumclose = Mfile->addAction(QStringLiteral("退出"));

    Tmnu = MainMenu1->addMenu(QStringLiteral("功能(&T)"));
    Mnu_T_dili = Tmnu->addAction(QStringLiteral("经纬度设置"));
    Mnu_T_SetRy = Tmnu->addAction(QStringLiteral("设定日元"));

    Omnu = MainMenu1->addMenu(QStringLiteral("选项(&O)"));
    Omnuset = Omnu->addMenu(QStringLiteral("命稿设置"));
    Osetmo = Omnuset->addAction(QStringLiteral("默认"));
    Omnusetfont = Omnuset->addAction(QStringLiteral("字体设置"));
    Omnusetcolor = Omnuset->addAction(QStringLiteral("背景色设置"));
    Omnuzishi = Omnu->addAction(QStringLiteral("区分夜、早子时"));
    Omnuzishi->setCheckable(true);

    PopRedt1 = new QMenu(this);
    MenuItem5 = PopRedt1->addAction(QStringLiteral("撤销"));
    MenuItem6 = PopRedt1->addSeparator();
    MenuItem7 = PopRedt1->addAction(QStringLiteral("复制"));
    MenuItem8 = PopRedt1->addAction(QStringLiteral("粘贴"));
    MenuItem9 = PopRedt1->addAction(QStringLiteral("剪切"));
    MenuItem10 = PopRedt1->addAction(QStringLiteral("删除"));
    MenuItem11 = PopRedt1->addAction(QStringLiteral("全选"));
    MenuItem12 = PopRedt1->addSeparator();
    RlySetFont = PopRedt1->addAction(QStringLiteral("设置选中文字"));
    Rly = PopRedt1->addSeparator();
    Rlyimport = PopRedt1->addAction(QStringLiteral("导入彩票文件"));
    RlysaveAs = PopRedt1->addAction(QStringLiteral("另存为"));
    Rlyprint = PopRedt1->addAction(QStringLiteral("打印预测文本"));
}

void TFrmMain::CreateDialogs()
{
    dlgsave.Filter = QStringLiteral("Rtf格式|*.rtf|Txt格式|*.txt");
    dlgsave.OverwritePrompt = true;
    dlgsave.CreatePrompt = true;
}

void TFrmMain::ConnectHandlers()
{
    // Each menu item runs its handler; an error it lets out is shown and the
    // program goes on.
    const auto onTrigger = [this](QAction* item, void (TFrmMain::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] {
            RunHandler([this, handler] { (this->*handler)(); });
        });
    };
    onTrigger(fileprint, &TFrmMain::fileprintClick);
    onTrigger(fnumclose, &TFrmMain::fnumcloseClick);
    onTrigger(Mnu_T_dili, &TFrmMain::Mnu_T_diliClick);
    onTrigger(Mnu_T_SetRy, &TFrmMain::Mnu_T_SetRyClick);
    onTrigger(Osetmo, &TFrmMain::OsetmoClick);
    onTrigger(Omnusetfont, &TFrmMain::OmnusetfontClick);
    onTrigger(Omnusetcolor, &TFrmMain::OmnusetcolorClick);
    onTrigger(Omnuzishi, &TFrmMain::OmnuzishiClick);
    onTrigger(MenuItem5, &TFrmMain::MenuItem5Click);
    onTrigger(MenuItem7, &TFrmMain::MenuItem7Click);
    onTrigger(MenuItem8, &TFrmMain::MenuItem8Click);
    onTrigger(MenuItem9, &TFrmMain::MenuItem9Click);
    onTrigger(MenuItem10, &TFrmMain::MenuItem10Click);
    onTrigger(MenuItem11, &TFrmMain::MenuItem11Click);
    onTrigger(RlySetFont, &TFrmMain::RlySetFontClick);
    onTrigger(Rlyimport, &TFrmMain::RlyimportClick);
    onTrigger(RlysaveAs, &TFrmMain::RlysaveAsClick);
    onTrigger(Rlyprint, &TFrmMain::RlyprintClick);

    connect(BtnPai, &QPushButton::clicked, this, [this] { RunHandler([this] { BtnPaiClick(); }); });
    // activated: only the user's choice, never an index set from code.
    connect(CboProv, &QComboBox::activated, this, [this] { RunHandler([this] { CboProvClick(); }); });
    connect(CboCaiPiao, &QComboBox::activated, this, [this] { CboCaiPiaoChange(); });

    connect(Redt1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopRedt1->popup(Redt1->viewport()->mapToGlobal(at));
    });
}

void TFrmMain::FormCreate()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QString path = appPathOverride_.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : appPathOverride_;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    AppPath = appPathOverride_.isEmpty() ? DataFolder(path) : path;
}

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (formShown_) return;  // FormShow runs once: nothing hides the window again
    formShown_ = true;
    try {
        FormShow();
    } catch (...) {
        // The window is still shown; the error follows once it is on screen.
        QMetaObject::invokeMethod(
            this,
            [error = std::current_exception()] {
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    platform::ShowCurrentException();
                }
            },
            Qt::QueuedConnection);
    }
}

void TFrmMain::FormShow()
{
    FillInputLists();
    SelectCurrentDateTime();

    // The start-up city, until the saved region is loaded.
    SelectItem(CboProv, kUnknownPlace);
    CboCity->clear();
    CboCity->addItem(FromGbkName(ProvinceNames[kUnknownPlace]));
    SelectItem(CboCity, 0);
    CityLon.assign(1, kNoCityLongitude);
    CityLat.assign(1, kNoCityLatitude);

    BaZiEngine = std::make_unique<CBaZicp>();
    SettingsIni = std::make_unique<platform::IniFile>(AppPath + kSettingsFile);
    RestoreSettings();
}

void TFrmMain::FillInputLists()
{
    for (int y = kFirstYear; y <= kLastYear; ++y) cboy->addItem(QStringLiteral("%1年").arg(y));
    for (int m = 1; m <= 12; ++m) cbom->addItem(QStringLiteral("%1月").arg(m));
    for (int d = 1; d <= 31; ++d) cbod->addItem(QStringLiteral("%1日").arg(d));
    for (int h = 0; h <= 23; ++h)
        cbos->addItem(QStringLiteral("%1时").arg(h) +
                      FromGbkName(BranchNames[DoubleHourBranch(h)]));
    for (int m = 0; m <= 59; ++m) cbomin->addItem(QStringLiteral("%1分").arg(m));
    for (const auto& name : ProvinceNames) CboProv->addItem(FromGbkName(name));
    for (int n = kFirstTotal; n <= kLastTotal; ++n) CboMax->addItem(QString::number(n));
    for (int n = 1; n <= kLastPick; ++n) CboSel->addItem(QString::number(n));
}

void TFrmMain::SelectCurrentDateTime()
{
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    SelectItem(cboy, std::min(date.year(), kLastYear) - kFirstYear);
    SelectItem(cbom, date.month() - 1);
    SelectItem(cbod, date.day() - 1);
    SelectItem(cbos, time.hour());
    SelectItem(cbomin, time.minute());
}

void TFrmMain::RestoreSettings()
{
    platform::IniFile& ini = *SettingsIni;
    const int left = ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("left"), kDefaultLeft);
    const int top = ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("top"), kDefaultTop);
    const int width = ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("width"), kDefaultWidth);
    const int height =
        ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("height"), kDefaultHeight);
    // The saved bounds are the frame's; a damaged file must not leave the
    // window out of reach.
    const QSize size = QSize(width, height).expandedTo(minimumSizeHint());
    platform::PlaceFrame(this, platform::ReachableFrame(QRect(QPoint(left, top), size),
                                                        platform::AvailableAreas()));
    switch (ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("state"), kStateNormal)) {
    case kStateMinimized: setWindowState(Qt::WindowMinimized); break;
    case kStateMaximized: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;  // normal, and any unknown state
    }

    Redt1->SetFontName(
        ini.ReadString(QStringLiteral("minggao"), QStringLiteral("fname"), platform::SongTiName()));
    Redt1->SetFontSize(
        ini.ReadInteger(QStringLiteral("minggao"), QStringLiteral("fsize"), ReportDefaultFontSize));
    Redt1->SetBackgroundColor(platform::ColorFromNumber(
        ini.ReadInteger(QStringLiteral("minggao"), QStringLiteral("bcolor"), ReportDefaultBackground)));

    Omnuzishi->setChecked(ini.ReadBool(QStringLiteral("set"), QStringLiteral("zishi"), false));
    ChkSun->setChecked(ini.ReadBool(QStringLiteral("set"), QStringLiteral("sun"), false));
    SelectItem(CboCaiPiao, ini.ReadInteger(QStringLiteral("set"), QStringLiteral("caipiao"), 0));
    CboCaiPiaoChange();
    SelectItem(CboMax, ini.ReadInteger(QStringLiteral("set"), QStringLiteral("max"), 0));
    SelectItem(CboSel, ini.ReadInteger(QStringLiteral("set"), QStringLiteral("sel"), 0));

    SelectItem(CboProv, ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("sheng"), 0));
    CboProvClick();  // a malformed city value ends the restoring here
    const int shi = ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("shi"), 0);
    SelectItem(CboCity, shi >= 0 && shi < CboCity->count() ? shi : 0);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Closing always closes: settings that cannot be written are reported,
    // and a user who cannot write the folder still has a way out.
    try {
        FormClose();
    } catch (...) {
        platform::ShowCurrentException();
    }
    event->accept();
}

void TFrmMain::FormClose()
{
    if (!SettingsIni) return;  // never shown, or already closed
    // Released whether or not the settings could be written.
    const auto release = qScopeGuard([this] {
        CityLon.clear();
        CityLat.clear();
        BaZiEngine.reset();
        SettingsIni.reset();
    });
    SaveSettings();
}

void TFrmMain::SaveSettings()
{
    platform::IniFile& ini = *SettingsIni;
    platform::IniBatch batch(ini);  // the file is replaced once, with every setting or none
    const Qt::WindowStates state = windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect frame = frameGeometry();
        ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("left"), frame.x());
        ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("top"), frame.y());
        ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("width"), frame.width());
        ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("height"), frame.height());
    }
    const int stateNumber = state & Qt::WindowMinimized   ? kStateMinimized
                            : state & Qt::WindowMaximized ? kStateMaximized
                                                          : kStateNormal;
    ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("state"), stateNumber);
    ini.WriteString(QStringLiteral("minggao"), QStringLiteral("fname"), Redt1->FontName());
    ini.WriteInteger(QStringLiteral("minggao"), QStringLiteral("fsize"), qRound(Redt1->FontSize()));
    ini.WriteInteger(QStringLiteral("minggao"), QStringLiteral("bcolor"),
                     platform::ColorToNumber(Redt1->BackgroundColor()));
    ini.WriteBool(QStringLiteral("set"), QStringLiteral("zishi"), Omnuzishi->isChecked());
    ini.WriteBool(QStringLiteral("set"), QStringLiteral("sun"), ChkSun->isChecked());
    ini.WriteInteger(QStringLiteral("set"), QStringLiteral("caipiao"), CboCaiPiao->currentIndex());
    ini.WriteInteger(QStringLiteral("set"), QStringLiteral("max"), CboMax->currentIndex());
    ini.WriteInteger(QStringLiteral("set"), QStringLiteral("sel"), CboSel->currentIndex());
    ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("sheng"), CboProv->currentIndex());
    if (CitiesLoaded) ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("shi"), CboCity->currentIndex());
    batch.Commit();
}

void TFrmMain::OmnuzishiClick()
{
    // The item is checkable: choosing it has already toggled its check mark.
}

void TFrmMain::CboProvClick()
{
    const int region = CboProv->currentIndex();
    if (region < 0) return;
    CitiesLoaded = false;
    CityLon.clear();
    CityLat.clear();
    CboCity->clear();

    if (region == kUnknownPlace) {
        CboCity->addItem(FromGbkName(ProvinceNames[kUnknownPlace]));
        SelectItem(CboCity, 0);
        CityLon.assign(1, kNoCityLongitude);
        CityLat.assign(1, kNoCityLatitude);
        CitiesLoaded = true;
        return;
    }

    const platform::IniFile cities(AppPath + kCitiesFile);
    const QString section = FromGbkName(ProvinceNames[region]);
    const QStringList keys = cities.ReadSection(section);
    CityLon.reserve(keys.size());
    CityLat.reserve(keys.size());
    // Listed in one go, which costs the list one update instead of one per
    // city; a malformed value lists the cities before it, whole entries only.
    QStringList listed;
    listed.reserve(keys.size());
    try {
        for (const QString& key : keys) {
            const CityPosition position =
                ParseCityPosition(cities.ReadString(section, key, kNoCityValue));
            listed.append(key);
            CityLon.push_back(position.longitude);
            CityLat.push_back(position.latitude);
        }
    } catch (...) {
        CboCity->addItems(listed);
        SelectItem(CboCity, 0);
        throw;
    }
    CboCity->addItems(listed);
    SelectItem(CboCity, 0);
    CitiesLoaded = CboCity->count() > 0;
}

void TFrmMain::CboCaiPiaoChange()
{
    GrpSel->setVisible(CboCaiPiao->currentIndex() == kNumericGame);
}
