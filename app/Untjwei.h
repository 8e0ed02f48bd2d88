#pragma once

// The place-coordinates dialog: a table of cities with their longitude and
// latitude by region, kept in an INI file (cpdat/dilipos.ini). Every change
// is written to the file at once; the caller writes CoordFileName and runs
// exec(), and reads nothing back.

#include <QDialog>
#include <QString>

#include <memory>

class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace platform {
class IniFile;
}

class TFrmJwei : public QDialog {
    Q_OBJECT

public:
    explicit TFrmJwei(QWidget* owner = nullptr);
    ~TFrmJwei() override;

    // The coordinate table, AppPath + "cpdat/dilipos.ini" for the program.
    QString CoordFileName;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void FormShow();
    void cbodiZClick();
    void cbodiCClick();
    void BtochangClick();
    void BtodelClick();
    void BtoaddClick();
    void FormClose();
    void cbodiCEdited();

private:
    void CreateControls();
    // The index of the chosen city entry, -1 when none is chosen (also after
    // the user typed into the city box).
    int SelectedCity() const;
    // The coordinates typed, when both lie in the table's range; the range
    // warning otherwise.
    bool ReadCoordinates(float& longitude, float& latitude) const;
    // False, after a warning, when the INI file cannot hold city as a key.
    bool CityNameStorable(const QString& city) const;
    // What 修改 and 增加 write: coordinates in range and a city name that the
    // file can hold; false, after its warning, when there is none.
    bool ReadEntry(QString& region, QString& city, float& longitude, float& latitude);
    // Writes the city's coordinates at once; a failed write is shown and gives false.
    bool WriteCity(const QString& region, const QString& city, float longitude, float latitude);
    // Whether the file holds the city; warns and gives false when it does not.
    bool CityInFile(const QString& region, const QString& city);

    std::unique_ptr<platform::IniFile> CoordIni;  // FormShow to FormClose

    // Controls; each carries its name as objectName.
    QLabel* Label1 = nullptr;
    QComboBox* cbodiZ = nullptr;  // regions
    QLabel* Label2 = nullptr;
    QComboBox* cbodiC = nullptr;  // cities, with a text box for new names
    QLabel* ledtjinLabel = nullptr;
    QLineEdit* ledtjin = nullptr;  // longitude
    QLabel* ledtweiLabel = nullptr;
    QLineEdit* ledtwei = nullptr;  // latitude
    QPushButton* Btochang = nullptr;
    QPushButton* Btodel = nullptr;
    QPushButton* Btoadd = nullptr;
    bool shown_ = false;
};

// Points to the dialog while the place-coordinates command runs.
extern TFrmJwei* FrmJwei;
