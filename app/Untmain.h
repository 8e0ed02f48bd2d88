#pragma once

// The main window: the inputs of a pick (draw date and time, place, lottery
// kind and the two time options), the report box and the menus. It owns the
// four-pillars engine, the settings file cpdat/cpinit.ini and the coordinates
// of the current city list for the whole run.
//
// Handlers live in one file per concern:
//   Untmain.cpp          construction, start-up, closing, city list, options
//   Untmain_settings.cpp the settings file: restoring and saving
//   Untmain_pick.cpp     the pick and the report rendering
//   Untmain_report.cpp   the report-box commands
//   Untmain_dialogs.cpp  the day-master and place-coordinates commands

#include <QDateTime>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "fourpillars/Bazicp.h"
#include "platform/Dialogs.h"
#include "sixlines/Liuyaocp.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QShowEvent;

namespace platform {
class IniFile;
class RichEdit;
}  // namespace platform

// The folder that holds cpdat/, always ending with '/'; data files are
// opened relative to it. The program's folder while its cpdat/ can be
// written, else the user's data folder. Empty until the main window is created.
extern QString AppPath;

// The program's name: the main window's title and the caption of its
// message boxes.
inline constexpr QLatin1String ProgramTitle("Tesmorav3.2");

// The report box's defaults: those of the settings fname (宋体), fsize and
// bcolor, and what 默认 sets.
inline constexpr int ReportDefaultFontSize = 12;          // points
inline constexpr int ReportDefaultBackground = 12635344;  // red 208, green 204, blue 192

class TFrmMain;
// The main window; only the program entry uses it.
extern TFrmMain* FrmMain;

class TFrmMain : public QMainWindow {
    Q_OBJECT

public:
    // The local date and time that FormShow selects.
    using Clock = std::function<QDateTime()>;

    // appPath: the folder that holds cpdat/, ending with '/'; empty for the
    // program's own folder. clock: empty for the system clock.
    explicit TFrmMain(QWidget* parent = nullptr, const QString& appPath = QString(), Clock clock = Clock());
    ~TFrmMain() override;

    // The place of a pick where the window has no city data.
    static constexpr float kNoCityLongitude = 120.0f;  // degrees east
    static constexpr float kNoCityLatitude = 30.0f;    // degrees north

    // --- Controls, as they stand on Panel2 from top to bottom -------------
    QWidget* Panel2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CboCaiPiao = nullptr;
    QGroupBox* GrpSel = nullptr;
    QComboBox* CboMax = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* CboSel = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboy = nullptr;
    QComboBox* cbom = nullptr;
    QComboBox* cbod = nullptr;
    QComboBox* cbos = nullptr;
    QComboBox* cbomin = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* ChkSun = nullptr;
    QComboBox* CboProv = nullptr;
    QComboBox* CboCity = nullptr;
    QPushButton* BtnPai = nullptr;
    // The report box, filling the rest of the window.
    platform::RichEdit* Redt1 = nullptr;

    // --- Main menu ----------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Mfile = nullptr;
    QAction* fileprint = nullptr;
    QAction* N4 = nullptr;
    QAction* fnumclose = nullptr;
    QMenu* Tmnu = nullptr;
    QAction* Mnu_T_dili = nullptr;
    QAction* Mnu_T_SetRy = nullptr;
    QMenu* Omnu = nullptr;
    QMenu* Omnuset = nullptr;
    QAction* Osetmo = nullptr;
    QAction* Omnusetfont = nullptr;
    QAction* Omnusetcolor = nullptr;
    QAction* Omnuzishi = nullptr;

    // --- Pop-up menu of the report box --------------------------------------
    QMenu* PopRedt1 = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem8 = nullptr;
    QAction* MenuItem9 = nullptr;
    QAction* MenuItem10 = nullptr;
    QAction* MenuItem11 = nullptr;
    QAction* MenuItem12 = nullptr;
    QAction* RlySetFont = nullptr;
    QAction* Rly = nullptr;
    QAction* Rlyimport = nullptr;
    QAction* RlysaveAs = nullptr;
    QAction* Rlyprint = nullptr;

    // --- Common dialogs -----------------------------------------------------
    platform::ColorDialog dlgcolor;
    platform::PrintDialog dlgprint;
    platform::SaveDialog dlgsave;
    platform::OpenDialog dlgimport;
    platform::FontDialog dlgfont;

public slots:
    // Untmain.cpp
    void FormCreate();
    void FormShow();
    void OmnuzishiClick();
    void CboProvClick();
    void CboCaiPiaoChange();

    // Untmain_pick.cpp
    void BtnPaiClick();

    // Untmain_report.cpp
    void OsetmoClick();
    void OmnusetfontClick();
    void OmnusetcolorClick();
    void MenuItem5Click();
    void MenuItem7Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void RlySetFontClick();
    void RlyimportClick();
    void RlysaveAsClick();
    void RlyprintClick();
    void fileprintClick();
    void fnumcloseClick();

    // Untmain_dialogs.cpp
    void Mnu_T_SetRyClick();
    void Mnu_T_diliClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Untmain.cpp
    void CreateControls();
    void CreateMenus();  // each item with its handler
    void CreateDialogs();
    void ConnectControls();
    void FormClose();  // raises platform::IniWriteError, having released what the window owns
    void FillInputLists();
    void SelectCurrentDateTime();

    // Untmain_settings.cpp
    void RestoreSettings();
    void SaveSettings();

    // Untmain_pick.cpp
    void ComputeChart();
    void ShowReport();

    // Fields, in declaration order. CityLon and CityLat hold exactly one
    // entry per CboCity item, in item order.
    std::vector<float> CityLon;  // degrees east
    std::vector<float> CityLat;  // degrees north
    bool GuaCast = false;
    bool ChartValid = false;
    // CboCity holds the whole city list of the current region. Only then is
    // its index saved: a list that could not be loaded keeps the saved city.
    bool CitiesLoaded = false;
    std::unique_ptr<platform::IniFile> SettingsIni;  // cpdat/cpinit.ini, FormShow to FormClose
    std::unique_ptr<CBaZicp> BaZiEngine;             // FormShow to FormClose
    BaZiInput ChartInput {};
    LiuYaoInput GuaInput {};

    // Start-up environment.
    QString appPathOverride_;
    Clock clock_;
    bool formShown_ = false;

    friend struct TFrmMainProbe;  // tests read the fields through it
};
