#pragma once

// The three-coin casting window: six line values chosen by hand, six animated
// tosses of three coins, or a cast from the draw time. The caller writes
// DrawTime, runs exec() and then reads castResult().

#include <QDialog>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "calendar/Vodate.h"
#include "sixlines/CastRules.h"
#include "sixlines/LineCode.h"

class QLabel;
class QPushButton;
class QTimer;
class QShowEvent;
class RadioGroup;

class TFrmGua : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGua(QWidget* owner = nullptr);

    // The draw's clock time, as the main window's lists give it.
    CalendarTime DrawTime {1900, 1, 1, 0, 0};

    const CastResult& castResult() const { return CastResult_; }
    std::int16_t tossCount() const { return TossCount; }

    // The source of each coin's side (0 face, 1 back); the runtime's
    // generator by default.
    void setCoinSide(std::function<int()> source) { coinSide_ = std::move(source); }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BtnsokClick();
    void BtosatClick();
    void Timer1Timer();
    void BtostopClick();
    void BtnrestureClick();
    void BitBtn2Click();
    void BitBtn1Click();

private:
    void FormCreate();
    QWidget* createManualPanel();
    QWidget* createTossPanel();
    QWidget* createDrawTimePanel();
    void showCoin(std::size_t coin, int side);

    CastResult CastResult_;
    std::int16_t TossCount = 0;
    std::array<int, 3> coinSides_ {};  // 0 face, 1 back
    std::function<int()> coinSide_;

    std::array<RadioGroup*, 6> RdoBox {};  // RdoBox[0] the top line
    std::array<QLabel*, 3> imgtu {};
    QPushButton* Btnsok = nullptr;
    QPushButton* Btosat = nullptr;
    QPushButton* Btostop = nullptr;
    QPushButton* Btnresture = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTimer* Timer1 = nullptr;
};
