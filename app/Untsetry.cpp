/*
 * Lets the user overrule the ten strengths and the state held in the dialog's public fields. The
 * constructor only builds the controls; the first show fills them from DayStem, TenGodStrength and
 * StateChoice, so those must be set before exec(). The OK button copies the controls back into the
 * same fields and accepts once each strength and their sum pass the checks. Until the dialog is
 * accepted, the fields may hold a partly copied answer.
 */
#include "app/Untsetry.h"

#include <cstddef>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "app/LabelColor.h"
#include "calendar/Vodate.h"
#include "fourpillars/Bazicp.h"
#include "platform/Convert.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"

TFrmSetRY* FrmSetRY = nullptr;

namespace {

constexpr std::size_t kTenGods = TenGodCount;
constexpr int kEditMaxLength = 3;   // strengths 0..999
constexpr int kMinimumSum = 36;     // the chart report divides by the strength total
constexpr std::size_t kGroups = 5;  // columns: 比劫 食伤 财星 官星 印星

}  // namespace

TFrmSetRY::TFrmSetRY(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("设定日元"));
    // Set before CreateControls, which measures the width of the edits in the font they inherit
    // from here.
    setFont(platform::WindowFont());
    CreateControls();
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmSetRY::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSetRY::CreateControls()
{
    auto* layout = new QVBoxLayout(this);

    // Two rows of five: the yang ten god of each group above its yin partner.
    auto* edits = new QGridLayout;
    for (std::size_t n = 0; n < kTenGods; ++n) {
        Ledt[n] = new QLineEdit(this);
        Ledt[n]->setObjectName(QStringLiteral("Ledt%1").arg(n));
        Ledt[n]->setMaxLength(kEditMaxLength);
        // One digit wider than the longest entry of three.
        Ledt[n]->setFixedWidth(Ledt[n]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        // Left without text: FormShow writes it, because it depends on DayStem.
        LedtLabel[n] = new QLabel(this);
        LedtLabel[n]->setObjectName(QStringLiteral("Ledt%1Label").arg(n));
        LedtLabel[n]->setBuddy(Ledt[n]);
        SetTextColor(LedtLabel[n], Qt::blue);
        // For n = 5 this gives row 1, column 2, so the label goes to grid column 4 and its edit to
        // grid column 5.
        const int row = static_cast<int>(n % 2);
        const int column = static_cast<int>(n / 2);
        edits->addWidget(LedtLabel[n], row, 2 * column);
        edits->addWidget(Ledt[n], row, 2 * column + 1);
    }
    static_assert(kTenGods == 2 * kGroups);
    layout->addLayout(edits);

    Label2 = new QLabel(QStringLiteral("重设十神力量、日元状态将改变软件的判断。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    layout->addWidget(Label2);

    Label1 = new QLabel(QStringLiteral("日元状态"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetTextColor(Label1, Qt::red);
    CboRiYuan = new QComboBox(this);
    CboRiYuan->setObjectName(QStringLiteral("CboRiYuan"));
    Label1->setBuddy(CboRiYuan);
    auto* state = new QHBoxLayout;
    state->addWidget(Label1);
    state->addWidget(CboRiYuan);
    state->addStretch();
    layout->addLayout(state);

    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("设定"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    // The dialog follows its layout's size hint, so it grows when FormShow fills in the label
    // texts and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmSetRY::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimizing. FormShow
    // must run once only, since it appends to the combo box and would overwrite what the user has
    // typed.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    FormShow();
    platform::CentreOnScreen(this);  // at its final size
}

void TFrmSetRY::FormShow()
{
    CboRiYuan->addItem(QStringLiteral("不设定"));
    for (const char* name : StateNames) CboRiYuan->addItem(platform::FromGbk(name));
    // Entry 0 is the "not set" choice, so state s stands at s + 1. The way back has no such shift:
    // opened with state 3, the box shows entry 4, and an unchanged OK returns StateChoice 4, which
    // forces state 3.
    CboRiYuan->setCurrentIndex(StateChoice + 1);

    for (std::size_t n = 0; n < kTenGods; ++n) {
        // The stem that stands in ten-god relation n to the day stem; the label joins the names of
        // the relation, the stem and the stem's element. Halving the stem's code makes codes 2k
        // and 2k + 1 share element k.
        const int s = StemOfTenGod(DayStem, static_cast<int>(n));
        LedtLabel[n]->setText(platform::FromGbk(TenGodNames[n]) + platform::FromGbk(StemNames[s]) +
                              platform::FromGbk(ElementNames[StemCodes[s] / 2]));
        Ledt[n]->setText(QString::number(TenGodStrength[n]));
    }
}

// Stores while it checks: when field n fails, StateChoice and the strengths before n are already
// overwritten. The dialog then stays open, and the next press writes them all again.
void TFrmSetRY::BitBtn2Click()
{
    StateChoice = static_cast<std::uint8_t>(CboRiYuan->currentIndex());

    // Ten entries of at most 999 make 9990, which fits 16 bits.
    std::int16_t sum = 0;
    for (std::size_t n = 0; n < kTenGods; ++n) {
        // Text that is not a number becomes -1 and is refused together with typed negatives; 0 is
        // allowed.
        const int v = platform::StrToIntDef(Ledt[n]->text(), -1);
        if (v <= -1) {
            platform::MessageBoxA(nullptr, QStringLiteral("请输入0至999之间的数"), QStringLiteral("分数无效"),
                                  platform::MB_ICONERROR | platform::MB_OK);
            Ledt[n]->setFocus();
            return;
        }
        TenGodStrength[n] = static_cast<std::int16_t>(v);
        sum = static_cast<std::int16_t>(sum + v);
    }
    // Ten strengths of 3 make 30 and are refused; ten of 4 make 40 and pass.
    if (sum < kMinimumSum) {
        platform::MessageBoxA(nullptr, QStringLiteral("十神之和不能小于36"), QStringLiteral("分数无效"),
                              platform::MB_ICONERROR | platform::MB_OK);
        return;
    }
    accept();
}
