#pragma once

// The day-master dialog: the ten ten-god strengths and the day master's state
// of the chart on show, for the user to overrule. The caller writes DayStem,
// TenGodStrength and StateChoice, runs exec() and, on Accepted, reads
// TenGodStrength and StateChoice back.

#include <QDialog>

#include <array>
#include <cstdint>

#include "fourpillars/Bazicp.h"  // TenGodCount

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class TFrmSetRY : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSetRY(QWidget* owner = nullptr);

    // Stem (0-9) of the chart's day pillar.
    std::int16_t DayStem = 0;
    // Strength by ten god: 比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印.
    std::int16_t TenGodStrength[TenGodCount] {};
    // In: the chart's current state (0-6). Out: 0 lets the engine derive the
    // state, k = 1..7 forces state k - 1.
    std::uint8_t StateChoice = 0;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void BitBtn2Click();

private:
    void CreateControls();

    // Controls; each carries its name as objectName.
    std::array<QLineEdit*, TenGodCount> Ledt {};    // Ledt0 .. Ledt9, by ten god
    std::array<QLabel*, TenGodCount> LedtLabel {};  // Ledt0Label .. Ledt9Label
    QLabel* Label1 = nullptr;
    QComboBox* CboRiYuan = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // 设定
    QPushButton* BitBtn1 = nullptr;  // 取消
    bool shown_ = false;
};

// Points to the dialog while the day-master command runs.
extern TFrmSetRY* FrmSetRY;
