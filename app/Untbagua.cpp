/*
 * Builds the casting dialog and turns one of three inputs into CastResult_: the six radio groups,
 * simulated coin tosses, or DrawTime. A toss runs on Timer1, which keeps redrawing the coins until
 * the stop button turns the sides last shown into a radio choice. After six tosses the start
 * button casts from the radio groups, just as the manual button does. TossCount ties these clicks
 * together and decides that button's caption and action. A successful cast and a cancel both end
 * in close(), so exec() returns the same code for both and the caller has to look at castResult().
 */
#include "app/Untbagua.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "app/LabelColor.h"
#include "app/RadioGroup.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"

// The coin pictures are compiled into a static library: register them.
static void loadCoinPictures() { Q_INIT_RESOURCE(coins); }

namespace {

constexpr int kTimerIntervalMs = 16;  // coin animation

// Indexed by coin side, so the order must match coinSides_: 0 face, 1 back.
const QString kCoinPicture[2] = {QStringLiteral(":/coins/101"),   // face
                                 QStringLiteral(":/coins/102")};  // back

QLabel* panelLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    SetTextColor(label, Qt::red);
    return label;
}

QString tossCaption(int nextToss) { return QStringLiteral("第%1次摇").arg(nextToss); }

}  // namespace

TFrmGua::TFrmGua(QWidget* owner) : QDialog(owner)
{
    // Must come before FormCreate, whose showCoin calls load the pictures by resource path.
    loadCoinPictures();
    setWindowTitle(QStringLiteral("铜钱摇卦法"));
    setFont(platform::WindowFont());

    auto* layout = new QVBoxLayout(this);
    // The panel builders also create the buttons, coin labels and radio groups, so they have to
    // run before the connections and the name table below, which use those pointers.
    layout->addWidget(createManualPanel());
    layout->addWidget(createTossPanel());
    layout->addWidget(createDrawTimePanel());

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);
    BitBtn1->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    layout->addLayout(bottom);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerIntervalMs);

    connect(Btnsok, &QPushButton::clicked, this, &TFrmGua::BtnsokClick);
    connect(Btosat, &QPushButton::clicked, this, &TFrmGua::BtosatClick);
    connect(Btostop, &QPushButton::clicked, this, &TFrmGua::BtostopClick);
    connect(Btnresture, &QPushButton::clicked, this, &TFrmGua::BtnrestureClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmGua::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmGua::BitBtn1Click);
    connect(Timer1, &QTimer::timeout, this, &TFrmGua::Timer1Timer);

    const std::pair<QObject*, const char*> names[] = {
        {Btnsok, "Btnsok"},   {Btosat, "Btosat"},   {Btostop, "Btostop"}, {Btnresture, "Btnresture"},
        {BitBtn1, "BitBtn1"}, {BitBtn2, "BitBtn2"}, {imgtu[0], "imgtu0"}, {imgtu[1], "imgtu1"},
        {imgtu[2], "imgtu2"}, {Timer1, "Timer1"}};
    for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));

    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it draws on the coin labels and sets the caption of Btosat, which is
    // created without text.
    FormCreate();
}

QWidget* TFrmGua::createManualPanel()
{
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(panelLabel(QStringLiteral("手工选定"), Panel1), 0, 0, 1, 2);
    const QString captions[6] = {QStringLiteral("上爻"), QStringLiteral("五爻"), QStringLiteral("四爻"),
                                 QStringLiteral("三爻"), QStringLiteral("二爻"), QStringLiteral("初爻")};
    // The position in this list is the index that CastFromRadioIndexes receives and that
    // TossRadioIndex supplies, so reordering the texts changes what a choice means.
    const QStringList items = {QStringLiteral("一个背"), QStringLiteral("两个背"), QStringLiteral("三个背"),
                               QStringLiteral("三个面")};
    for (std::size_t i = 0; i < RdoBox.size(); ++i) {
        RdoBox[i] = new RadioGroup(captions[i], items, 4, Panel1);
        RdoBox[i]->setObjectName(QStringLiteral("RdoBox%1").arg(i));
        // Row 0 holds the heading, so group i sits in row i + 1: the top line in row 1, the bottom
        // line in row 6 beside the button.
        grid->addWidget(RdoBox[i], 1 + static_cast<int>(i), 0);
    }
    Btnsok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("布卦"), Panel1);
    Btnsok->setDefault(true);
    grid->addWidget(Btnsok, 6, 1, Qt::AlignBottom);
    return Panel1;
}

QWidget* TFrmGua::createTossPanel()
{
    auto* Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(Panel2);
    grid->addWidget(panelLabel(QStringLiteral("电脑模拟"), Panel2), 0, 0, 1, 3);
    for (std::size_t i = 0; i < imgtu.size(); ++i) {
        imgtu[i] = new QLabel(Panel2);
        imgtu[i]->setFixedSize(74, 75);
        imgtu[i]->setScaledContents(true);  // picture stretched to the image
        grid->addWidget(imgtu[i], 1, static_cast<int>(i));
    }
    Btosat = new QPushButton(Panel2);
    Btostop = new QPushButton(QStringLiteral("停止"), Panel2);
    Btnresture = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("重来"), Panel2);
    // Push buttons in a dialog are auto-default and would take Enter when focused; switching that
    // off leaves Enter to the default button, Btnsok.
    for (QPushButton* b : {Btosat, Btostop, Btnresture}) b->setAutoDefault(false);
    grid->addWidget(Btosat, 2, 0);
    grid->addWidget(Btostop, 2, 1);
    grid->addWidget(Btnresture, 2, 2);
    return Panel2;
}

QWidget* TFrmGua::createDrawTimePanel()
{
    auto* Panel3 = new QFrame(this);
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(Panel3);
    row->addWidget(panelLabel(QStringLiteral("开奖时间起卦"), Panel3));
    row->addStretch();
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("布卦"), Panel3);
    BitBtn2->setAutoDefault(false);
    row->addWidget(BitBtn2);
    return Panel3;
}

void TFrmGua::FormCreate()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Set during construction, so a source given later through setCoinSide replaces it. An odd
    // number from rand() gives 1, a back.
    coinSide_ = [] { return std::rand() % 2; };
    for (std::size_t coin = 0; coin < imgtu.size(); ++coin) showCoin(coin, 0);
    TossCount = 0;
    Btosat->setText(tossCaption(1));
}

void TFrmGua::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; the dialog then stays where the user put it.
    if (!event->spontaneous()) platform::CentreOnScreen(this);
}

// Stores the side together with its picture, so that BtostopClick evaluates exactly the coins on
// display. side must be 0 or 1, since it indexes kCoinPicture.
void TFrmGua::showCoin(std::size_t coin, int side)
{
    coinSides_[coin] = side;
    imgtu[coin]->setPixmap(QPixmap(kCoinPicture[side]));
}

void TFrmGua::BtnsokClick()
{
    std::array<int, 6> indexes {};
    // Keeps the order of RdoBox, top line first. Tossed lines arrive the same way, because
    // BtostopClick writes them into these groups.
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = RdoBox[i]->ItemIndex();
    CastResult_ = CastFromRadioIndexes(indexes);
    close();
}

void TFrmGua::BtosatClick()
{
    // Counts the toss when it starts, so TossCount is the number of the running toss until it is
    // stopped. The press after the sixth toss makes it 7 and casts instead of tossing.
    ++TossCount;
    if (TossCount == 7) {
        BtnsokClick();
        return;
    }
    // While the coins turn only the stop button of this panel works, so a toss can't be counted
    // twice or reset halfway.
    Btosat->setEnabled(false);
    Btnresture->setEnabled(false);
    Btostop->setEnabled(true);
    Timer1->start();
}

void TFrmGua::Timer1Timer()
{
    // Any nonzero value from the source counts as a back, which keeps the side within the two
    // pictures.
    for (std::size_t coin = 0; coin < imgtu.size(); ++coin) showCoin(coin, coinSide_() ? 1 : 0);
}

void TFrmGua::BtostopClick()
{
    Timer1->stop();
    // The stop button can be pressed before the first toss, when TossCount is 0 and there is no
    // line to fill in.
    if (TossCount >= 1 && TossCount <= 6)
        RdoBox[static_cast<std::size_t>(RadioGroupOfToss(TossCount))]->SetItemIndex(
            TossRadioIndex(coinSides_[0], coinSides_[1], coinSides_[2]));
    // After toss 5 the caption announces toss 6; after toss 6 it offers the cast that the next
    // press performs.
    Btosat->setText(TossCount < 6 ? tossCaption(TossCount + 1) : QStringLiteral("布卦"));
    Btostop->setEnabled(false);
    Btosat->setEnabled(true);
    Btnresture->setEnabled(true);
}

void TFrmGua::BtnrestureClick()
{
    // Restarts the count but leaves the radio groups as they are; the new tosses overwrite them
    // one by one.
    TossCount = 0;
    Btosat->setText(tossCaption(1));
    Btosat->setEnabled(true);
    Btostop->setEnabled(false);
}

void TFrmGua::BitBtn2Click()
{
    const TimeCast cast = CastFromDrawTime(DrawTime);
    // A refused time is explained and the dialog stays open with CastResult_ unchanged, so another
    // way of casting can still be used.
    if (cast.Refusal != CastRefusal::None) {
        platform::MessageBoxA(nullptr, platform::FromGbk(std::string_view(CastRefusalText(cast.Refusal))),
                              QStringLiteral("时间错误"), platform::MB_ICONERROR | platform::MB_OK);
        return;
    }
    CastResult_ = cast.Result;
    close();
}

// Leaves CastResult_ untouched, so the caller reads whatever it held before.
void TFrmGua::BitBtn1Click() { close(); }
