// The report box's commands: its font and background, editing, import, save
// and print, and closing the window.
#include "Untmain.h"

void TFrmMain::OsetmoClick()
{
}

void TFrmMain::OmnusetfontClick()
{
}

void TFrmMain::OmnusetcolorClick()
{
}

void TFrmMain::MenuItem5Click()
{
}

void TFrmMain::MenuItem7Click()
{
}

void TFrmMain::MenuItem8Click()
{
}

void TFrmMain::MenuItem9Click()
{
}

void TFrmMain::MenuItem10Click()
{
}

void TFrmMain::MenuItem11Click()
{
}

void TFrmMain::RlySetFontClick()
{
}

void TFrmMain::RlyimportClick()
{
}

void TFrmMain::RlysaveAsClick()
{
}

void TFrmMain::RlyprintClick()
{
}

void TFrmMain::fileprintClick()
{
}

void TFrmMain::fnumcloseClick()
{
}
