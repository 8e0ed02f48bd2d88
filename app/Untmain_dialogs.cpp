// The commands that open the day-master and place-coordinates dialogs.
#include "Untmain.h"

void TFrmMain::Mnu_T_SetRyClick()
{
}

void TFrmMain::Mnu_T_diliClick()
{
}
