// The commands that open the day-master and place-coordinates dialogs.
#include "app/Untjwei.h"
#include "app/Untmain.h"
#include "app/Untsetry.h"
#include "platform/MessageBox.h"

namespace {

const QString kCoordFile = QStringLiteral("cpdat/dilipos.ini");

}  // namespace

void TFrmMain::Mnu_T_SetRyClick()
{
    // ChartValid turns true only at the very end of ComputeChart, so this stops the command before
    // the first pick and after a rejected one.
    if (!ChartValid) {
        platform::ShowMessage(QStringLiteral("请先排一个正确的盘"));
        return;
    }

    TFrmSetRY dialog;
    FrmSetRY = &dialog;
    std::uint8_t state = 0;
    BaZiEngine->GetTenGodStrengths(dialog.TenGodStrength, dialog.DayStem, state);
    dialog.StateChoice = state;
    if (dialog.exec() == QDialog::Accepted) {
        BaZiEngine->SetTenGodStrengths(dialog.TenGodStrength, dialog.StateChoice);
        // Renders again from the engine's report and the ChartInput of the last pick; lists
        // changed since then have no effect until the next pick.
        ShowReport();
    }
    FrmSetRY = nullptr;
}

void TFrmMain::Mnu_T_diliClick()
{
    TFrmJwei dialog;
    FrmJwei = &dialog;
    dialog.CoordFileName = AppPath + kCoordFile;
    dialog.exec();
    FrmJwei = nullptr;
}
