#include "app/Untmain.h"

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
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string_view>
#include <utility>

#include "app/LabelColor.h"
#include "app/ListSelection.h"
#include "calendar/Vodate.h"
#include "enginebase/DrawTime.h"
#include "platform/Application.h"
#include "platform/Convert.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/Pictures.h"
#include "platform/RichEdit.h"

QString AppPath;
TFrmMain* FrmMain = nullptr;

namespace {

constexpr int kFirstYear = FirstDrawYear;  // the years the engines cast
constexpr int kLastYear = LastDrawYear;
constexpr int kLastPick = 20;                     // numeric game: most numbers per ticket
constexpr int kUnknownPlace = ProvinceCount - 1;  // 未知地: no section in dili.ini

// Sizes in pixels, small enough for the whole panel to fit a 400-pixel window.
constexpr int kPanelWidth = 150;
constexpr int kEmblemSide = 32;
constexpr int kListHeight = 20;
constexpr int kButtonHeight = 24;
constexpr int kMonthRows = 12;  // rows shown when a list drops down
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
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return user + QLatin1Char('/');
}

// An engine's GBK name as text.
QString FromGbkName(const char* gbk) { return platform::FromGbk(std::string_view(gbk)); }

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
template <typename Handler> void RunHandler(Handler handler)
{
    try {
        handler();
    } catch (...) {
        platform::ShowCurrentException();
    }
}

// A drop-down list of the panel, whose width the panel sets: its size hints
// are those of a list that shows no text, so they measure no item (years,
// minutes, cities) and need no drop-down part before the list first opens.
class PanelList : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, fontMetrics().height()), this);
    }
};

QComboBox* NewList(QWidget* parent, int rows)
{
    auto* list = new PanelList(parent);
    list->setMaxVisibleItems(rows);
    list->setFixedHeight(kListHeight);
    return list;
}

}  // namespace

TFrmMain::TFrmMain(QWidget* parent, const QString& appPath, Clock clock)
    : QMainWindow(parent), appPathOverride_(appPath), clock_(std::move(clock))
{
    Q_INIT_RESOURCE(app);
    setWindowTitle(ProgramTitle);
    // Icons made from pictures read once: a QIcon given a file name first
    // opens it to probe its format, then reads it again when drawn.
    setWindowIcon(QIcon(platform::PngPicture(QStringLiteral(":/app/emblem.png"))));
    setFont(platform::WindowFont());

    CreateControls();
    CreateMenus();
    CreateDialogs();
    ConnectControls();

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
    Redt1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The box starts in the report's default font, which the settings
    // restore in most cases, so that its first layout is already in it.
    Redt1->SetFontName(platform::SongTiName());
    Redt1->SetFontSize(ReportDefaultFontSize);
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
    Image1->setPixmap(windowIcon().pixmap(kEmblemSide, kEmblemSide));  // the emblem, read once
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
    CboCaiPiao = NewList(Panel2, kListRows);
    CboCaiPiao->addItems({QStringLiteral("体育彩票"), QStringLiteral("福利彩票"), QStringLiteral("xx选x型")});
    CboCaiPiao->setCurrentIndex(LotteryNumeric);  // until the settings are restored
    panel->addWidget(CboCaiPiao);

    // Reads "total 选 pick".
    GrpSel = new QGroupBox(Panel2);
    auto* sel = new QHBoxLayout(GrpSel);
    sel->setContentsMargins(2, 2, 2, 2);
    CboMax = NewList(GrpSel, kListRows);
    Label5 = new QLabel(QStringLiteral("选"), GrpSel);
    SetTextColor(Label5, Qt::red);
    CboSel = NewList(GrpSel, kListRows);
    sel->addWidget(CboMax, 1);
    sel->addWidget(Label5);
    sel->addWidget(CboSel, 1);
    panel->addWidget(GrpSel);

    Label1 = new QLabel(QStringLiteral("开奖时间"), Panel2);
    panel->addWidget(Label1);
    // The draw time's lists, in bold: they take the font of the box that
    // holds them (a list given a font of its own makes its drop-down part
    // at once).
    auto* drawTime = new QWidget(Panel2);
    {
        QFont font = drawTime->font();
        font.setBold(true);
        drawTime->setFont(font);
    }
    auto* drawTimeLists = new QVBoxLayout(drawTime);
    drawTimeLists->setContentsMargins(0, 0, 0, 0);
    drawTimeLists->setSpacing(panel->spacing());
    cboy = NewList(drawTime, kListRows);
    cbom = NewList(drawTime, kMonthRows);
    cbod = NewList(drawTime, kListRows);
    cbos = NewList(drawTime, kListRows);
    cbomin = NewList(drawTime, kListRows);
    for (QComboBox* list : {cboy, cbom, cbod, cbos, cbomin}) drawTimeLists->addWidget(list);
    panel->addWidget(drawTime);

    auto* place = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("开奖地"), Panel2);
    ChkSun = new QCheckBox(QStringLiteral("○"), Panel2);
    ChkSun->setToolTip(QStringLiteral("使用真太阳时"));
    place->addWidget(Label2);
    place->addWidget(ChkSun);
    place->addStretch(1);
    panel->addLayout(place);
    CboProv = NewList(Panel2, kListRows);
    CboCity = NewList(Panel2, kListRows);
    CboCity->setToolTip(QStringLiteral("选择邻近城市"));
    panel->addWidget(CboProv);
    panel->addWidget(CboCity);

    BtnPai =
        new QPushButton(QIcon(platform::PngPicture(QStringLiteral(":/app/pick.png"))), QStringLiteral("选号"), Panel2);
    BtnPai->setFixedHeight(kButtonHeight);
    panel->addWidget(BtnPai);
    panel->addStretch(1);
}

void TFrmMain::CreateMenus()
{
    // Each item runs its handler; an error it lets out is shown and the
    // program goes on.
    const auto command = [this](QMenu* menu, const QString& text, void (TFrmMain::*handler)()) {
        return menu->addAction(text, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    MainMenu1 = menuBar();

    Mfile = MainMenu1->addMenu(QStringLiteral("文件(&F)"));
    fileprint = command(Mfile, QStringLiteral("打印预测文本"), &TFrmMain::fileprintClick);
    N4 = Mfile->addSeparator();
    fnumclose = command(Mfile, QStringLiteral("退出"), &TFrmMain::fnumcloseClick);

    Tmnu = MainMenu1->addMenu(QStringLiteral("功能(&T)"));
    Mnu_T_dili = command(Tmnu, QStringLiteral("经纬度设置"), &TFrmMain::Mnu_T_diliClick);
    Mnu_T_SetRy = command(Tmnu, QStringLiteral("设定日元"), &TFrmMain::Mnu_T_SetRyClick);

    Omnu = MainMenu1->addMenu(QStringLiteral("选项(&O)"));
    Omnuset = Omnu->addMenu(QStringLiteral("命稿设置"));
    Osetmo = command(Omnuset, QStringLiteral("默认"), &TFrmMain::OsetmoClick);
    Omnusetfont = command(Omnuset, QStringLiteral("字体设置"), &TFrmMain::OmnusetfontClick);
    Omnusetcolor = command(Omnuset, QStringLiteral("背景色设置"), &TFrmMain::OmnusetcolorClick);
    Omnuzishi = command(Omnu, QStringLiteral("区分夜、早子时"), &TFrmMain::OmnuzishiClick);
    Omnuzishi->setCheckable(true);

    PopRedt1 = new QMenu(this);
    MenuItem5 = command(PopRedt1, QStringLiteral("撤销"), &TFrmMain::MenuItem5Click);
    MenuItem6 = PopRedt1->addSeparator();
    MenuItem7 = command(PopRedt1, QStringLiteral("复制"), &TFrmMain::MenuItem7Click);
    MenuItem8 = command(PopRedt1, QStringLiteral("粘贴"), &TFrmMain::MenuItem8Click);
    MenuItem9 = command(PopRedt1, QStringLiteral("剪切"), &TFrmMain::MenuItem9Click);
    MenuItem10 = command(PopRedt1, QStringLiteral("删除"), &TFrmMain::MenuItem10Click);
    MenuItem11 = command(PopRedt1, QStringLiteral("全选"), &TFrmMain::MenuItem11Click);
    MenuItem12 = PopRedt1->addSeparator();
    RlySetFont = command(PopRedt1, QStringLiteral("设置选中文字"), &TFrmMain::RlySetFontClick);
    Rly = PopRedt1->addSeparator();
    Rlyimport = command(PopRedt1, QStringLiteral("导入彩票文件"), &TFrmMain::RlyimportClick);
    RlysaveAs = command(PopRedt1, QStringLiteral("另存为"), &TFrmMain::RlysaveAsClick);
    Rlyprint = command(PopRedt1, QStringLiteral("打印预测文本"), &TFrmMain::RlyprintClick);
}

void TFrmMain::CreateDialogs()
{
    dlgsave.Filter = QStringLiteral("Rtf格式|*.rtf|Txt格式|*.txt");
    dlgsave.OverwritePrompt = true;
    dlgsave.CreatePrompt = true;
}

void TFrmMain::ConnectControls()
{
    connect(BtnPai, &QPushButton::clicked, this, [this] { RunHandler([this] { BtnPaiClick(); }); });
    // activated: only the user's choice, never an index set from code.
    connect(CboProv, &QComboBox::activated, this, [this] { RunHandler([this] { CboProvClick(); }); });
    connect(CboCaiPiao, &QComboBox::activated, this, [this] { CboCaiPiaoChange(); });

    connect(Redt1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopRedt1->popup(Redt1->viewport()->mapToGlobal(at)); });
}

void TFrmMain::FormCreate()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QString path = appPathOverride_.isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride_;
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
    // Each list filled in one go: one update of the list, not one per item.
    const auto numbered = [](int first, int last, const QString& format) {
        QStringList items;
        for (int n = first; n <= last; ++n) items << format.arg(n);
        return items;
    };
    cboy->addItems(numbered(kFirstYear, kLastYear, QStringLiteral("%1年")));
    cbom->addItems(numbered(1, 12, QStringLiteral("%1月")));
    cbod->addItems(numbered(1, 31, QStringLiteral("%1日")));
    QStringList hours = numbered(0, 23, QStringLiteral("%1时"));
    for (int h = 0; h <= 23; ++h) hours[h] += FromGbkName(BranchNames[DoubleHourBranch(h)]);
    cbos->addItems(hours);
    cbomin->addItems(numbered(0, 59, QStringLiteral("%1分")));
    QStringList regions;
    for (const auto& name : ProvinceNames) regions << FromGbkName(name);
    CboProv->addItems(regions);
    CboMax->addItems(numbered(NumericLeastTotal, NumericMostTotal, QStringLiteral("%1")));
    CboSel->addItems(numbered(1, kLastPick, QStringLiteral("%1")));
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
    const QList<std::pair<QString, QString>> entries = cities.ReadSectionValues(section);
    CityLon.reserve(static_cast<std::size_t>(entries.size()));
    CityLat.reserve(static_cast<std::size_t>(entries.size()));
    // Listed in one go, which costs the list one update instead of one per
    // city; a malformed value lists the cities before it, whole entries only.
    QStringList listed;
    listed.reserve(entries.size());
    try {
        for (const auto& [city, value] : entries) {
            const CityPosition position = ParseCityPosition(value);
            listed.append(city);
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

void TFrmMain::CboCaiPiaoChange() { GrpSel->setVisible(CboCaiPiao->currentIndex() == LotteryNumeric); }
