/*
 * Runs the dialog that edits the city coordinates of an INI file. The first show opens the file
 * and fills the region list; choosing a region fills the city list, and choosing a city fills the
 * two coordinate boxes. 修改 and 增加 share ReadEntry for their checks and WriteCity for the write,
 * while 删除 works on the chosen list entry. CoordIni is the state they share: it exists from
 * FormShow until done(), and without it the handlers leave the file alone. Since shown_ is never
 * reset, one dialog object serves one run, and CoordFileName must be set before exec().
 */
#include "app/Untjwei.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>

#include <cmath>
#include <limits>

#include "calendar/Vodate.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Placement.h"

TFrmJwei* FrmJwei = nullptr;

namespace {

// The regions of the table: every region name but the last, the unknown place.
constexpr int kRegions = ProvinceCount - 1;
constexpr int kVisibleItems = 25;

// The range of coordinates that the table holds, in degrees east and north.
constexpr float kMinLongitude = 70.0f;
constexpr float kMaxLongitude = 140.0f;
constexpr float kMinLatitude = 15.0f;
constexpr float kMaxLatitude = 60.0f;
// What a text that is no number counts as: outside the range either way.
constexpr float kNoLongitude = -90.0f;
constexpr float kNoLatitude = 0.0f;

// A value is "longitude*latitude".
constexpr QChar kSeparator = u'*';

// Decimal text as a float; fallback when it is no number or no float can hold it.
float ReadFloat(const QString& text, float fallback)
{
    bool ok = false;
    // The C locale makes the decimal separator a point, whatever the user's own settings.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The negated comparison also rejects NaN, which compares false with everything. A text such
    // as 1e39 parses as a double but exceeds the float range, so it gives the fallback too.
    if (!ok || !(std::fabs(value) <= std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(value);
}

QString CoordinateValue(float longitude, float latitude)
{
    // Rounds to two decimals and writes a point in every locale: 116.4 and 39.9 become
    // "116.40*39.90", the form that cbodiCClick splits again.
    return QString::asprintf("%0.2f*%0.2f", double(longitude), double(latitude));
}

void Warn(const QString& text, const QString& caption)
{
    platform::MessageBoxA(nullptr, text, caption, platform::MB_ICONWARNING | platform::MB_OK);
}

}  // namespace

TFrmJwei::TFrmJwei(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("经纬度设置"));
    setFont(platform::WindowFont());
    CreateControls();
    // activated reports the user's choices only, so code that sets an index has to call the
    // matching handler itself, as FormShow and cbodiZClick do.
    connect(cbodiZ, &QComboBox::activated, this, &TFrmJwei::cbodiZClick);
    connect(cbodiC, &QComboBox::activated, this, &TFrmJwei::cbodiCClick);
    // The line edit exists because CreateControls made the box editable, so this must follow that
    // call. textEdited ignores setText, which lets cbodiCEdited restore the text without calling
    // itself.
    connect(cbodiC->lineEdit(), &QLineEdit::textEdited, this, &TFrmJwei::cbodiCEdited);
    connect(Btochang, &QPushButton::clicked, this, &TFrmJwei::BtochangClick);
    connect(Btodel, &QPushButton::clicked, this, &TFrmJwei::BtodelClick);
    connect(Btoadd, &QPushButton::clicked, this, &TFrmJwei::BtoaddClick);
}

// Defined here, where IniFile is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TFrmJwei::~TFrmJwei() = default;

void TFrmJwei::CreateControls()
{
    auto* layout = new QGridLayout(this);

    Label1 = new QLabel(QStringLiteral("省份"), this);
    cbodiZ = new QComboBox(this);
    cbodiZ->setMaxVisibleItems(kVisibleItems);
    Label2 = new QLabel(QStringLiteral("市县"), this);
    cbodiC = new QComboBox(this);
    cbodiC->setEditable(true);
    // A typed name becomes an entry only through 增加.
    cbodiC->setInsertPolicy(QComboBox::NoInsert);
    cbodiC->setMaxVisibleItems(kVisibleItems);
    cbodiC->setToolTip(QStringLiteral("可增加新的市县"));
    cbodiC->setMinimumContentsLength(8);

    ledtjinLabel = new QLabel(QStringLiteral("经度"), this);
    ledtjin = new QLineEdit(this);
    ledtweiLabel = new QLabel(QStringLiteral("纬度"), this);
    ledtwei = new QLineEdit(this);

    Btochang = new QPushButton(QStringLiteral("修改"), this);
    Btodel = new QPushButton(QStringLiteral("删除"), this);
    Btoadd = new QPushButton(QStringLiteral("增加"), this);
    // No button is pressed by Enter: Enter in the city box only ends the typing.
    for (QPushButton* button : {Btochang, Btodel, Btoadd}) button->setAutoDefault(false);

    Label1->setBuddy(cbodiZ);
    Label2->setBuddy(cbodiC);
    ledtjinLabel->setBuddy(ledtjin);
    ledtweiLabel->setBuddy(ledtwei);

    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cbodiZ, 0, 1);
    layout->addWidget(Label2, 0, 2);
    layout->addWidget(cbodiC, 0, 3);
    layout->addWidget(ledtjinLabel, 1, 0);
    layout->addWidget(ledtjin, 1, 1);
    layout->addWidget(ledtweiLabel, 1, 2);
    layout->addWidget(ledtwei, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btochang);
    buttons->addWidget(Btodel);
    buttons->addWidget(Btoadd);
    layout->addLayout(buttons, 2, 0, 1, 4);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const std::pair<QObject*, const char*> names[] = {{Label1, "Label1"},
                                                      {cbodiZ, "cbodiZ"},
                                                      {Label2, "Label2"},
                                                      {cbodiC, "cbodiC"},
                                                      {ledtjinLabel, "ledtjinLabel"},
                                                      {ledtjin, "ledtjin"},
                                                      {ledtweiLabel, "ledtweiLabel"},
                                                      {ledtwei, "ledtwei"},
                                                      {Btochang, "Btochang"},
                                                      {Btodel, "Btodel"},
                                                      {Btoadd, "Btoadd"}};
    for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));
}

void TFrmJwei::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filling happens on the first show by the program; a later show would otherwise add the
    // regions a second time.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    FormShow();
    platform::CentreOnScreen(this);
}

void TFrmJwei::keyPressEvent(QKeyEvent* event)
{
    // The dialog closes only by its close control: Escape does not reject it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmJwei::done(int result)
{
    // accept, reject and closing the visible window all pass through done(), so the file object is
    // released here whichever way the dialog ends.
    FormClose();
    QDialog::done(result);
}

void TFrmJwei::FormShow()
{
    for (int i = 0; i < kRegions; ++i) cbodiZ->addItem(platform::FromGbk(ProvinceNames[i]));
    // Must be open before cbodiZClick below, which returns at once without it.
    CoordIni = std::make_unique<platform::IniFile>(CoordFileName);
    cbodiZ->setCurrentIndex(0);
    // Setting the index from code doesn't emit activated, so the first region's cities are loaded
    // by a direct call.
    cbodiZClick();
}

void TFrmJwei::FormClose() { CoordIni.reset(); }

int TFrmJwei::SelectedCity() const { return cbodiC->currentIndex(); }

void TFrmJwei::cbodiCEdited()
{
    // Typing leaves no entry chosen, as a city box does; the typed text stays.
    if (cbodiC->currentIndex() < 0) return;
    // Setting the index to -1 also empties an editable box's text, so the text and cursor are
    // saved first and put back afterwards. Without this the user's typing would vanish at the
    // first keystroke after choosing a city.
    QLineEdit* edit = cbodiC->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker blocker(cbodiC);
    cbodiC->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void TFrmJwei::cbodiZClick()
{
    if (cbodiZ->currentIndex() < 0 || !CoordIni) return;
    cbodiC->clear();
    cbodiC->clearEditText();
    cbodiC->addItems(CoordIni->ReadSection(cbodiZ->currentText()));
    if (cbodiC->count() > 0) cbodiC->setCurrentIndex(0);
    // Shows the first city's coordinates. For a region without cities the index is -1 and the call
    // returns without a warning.
    cbodiCClick();
}

bool TFrmJwei::CityInFile(const QString& region, const QString& city)
{
    // Needs an open CoordIni; the callers have checked it before they get here.
    if (CoordIni->ValueExists(region, city)) return true;
    Warn(QStringLiteral("没有这个县市，请用增加加入"), QStringLiteral("错误"));
    cbodiC->setFocus();
    return false;
}

void TFrmJwei::cbodiCClick()
{
    if (SelectedCity() < 0 || !CoordIni) return;
    const QString region = cbodiZ->currentText();
    const QString city = cbodiC->currentText();
    if (city.isEmpty()) return;
    if (!CityInFile(region, city)) return;
    // The default, a lone separator, splits into two empty texts.
    const QString value = CoordIni->ReadString(region, city, QString(kSeparator));
    const qsizetype star = value.indexOf(kSeparator);
    // "116.40*39.90" has its star at 6 and gives "116.40" and "39.90". A value without a star goes
    // whole into the latitude box and leaves the longitude empty.
    ledtjin->setText(star < 0 ? QString() : value.left(star));
    ledtwei->setText(star < 0 ? value : value.mid(star + 1));
}

bool TFrmJwei::ReadCoordinates(float& longitude, float& latitude) const
{
    // Text that is no number becomes -90 or 0, both below their minimum, so a typing error and an
    // out-of-range value end in the same warning. The outputs are set even when the result is
    // false.
    longitude = ReadFloat(ledtjin->text(), kNoLongitude);
    latitude = ReadFloat(ledtwei->text(), kNoLatitude);
    // Written as "inside" so that a NaN is outside.
    const bool inside = longitude >= kMinLongitude && longitude <= kMaxLongitude && latitude >= kMinLatitude &&
                        latitude <= kMaxLatitude;
    // The message spells out the limits, so it has to change together with the four constants. The
    // limits themselves are accepted: 70 and 140 pass, 140.5 does not.
    if (!inside) Warn(QStringLiteral("经度在:70-140,纬度在:15-60"), QStringLiteral("数据有误"));
    return inside;
}

bool TFrmJwei::CityNameStorable(const QString& city) const
{
    // An INI line is "key=value": a key ends at its first '=' and at the line
    // end, loses its outer blanks, and a line starting with a bracket, ';' or
    // '#' is no key at all. Such a name would not read back as typed.
    static const QString kBadStart = QStringLiteral("[];#");
    // city must not be empty, because front() needs a character; ReadEntry tests that first.
    const bool syntaxOk = !city.contains(u'=') && !city.contains(u'\n') && !city.contains(u'\r') &&
                          city == city.trimmed() && !kBadStart.contains(city.front());
    if (!syntaxOk) {
        Warn(QStringLiteral("县市名不能含=或换行，首尾不能有空格，不能以[、]、;、#开头"), QStringLiteral("错误"));
        cbodiC->setFocus();
        return false;
    }
    // The file is GBK: a character that GBK lacks would be stored as '?'.
    if (platform::FromGbk(platform::ToGbk(city)) != city) {
        Warn(QStringLiteral("县市名含有不能保存的字符"), QStringLiteral("错误"));
        cbodiC->setFocus();
        return false;
    }
    return true;
}

bool TFrmJwei::WriteCity(const QString& region, const QString& city, float longitude, float latitude)
{
    // Turns a failed write into false, so callers skip their success message and leave the city
    // list as it was. Other exceptions pass through.
    try {
        CoordIni->WriteString(region, city, CoordinateValue(longitude, latitude));
        return true;
    } catch (const platform::IniWriteError& error) {
        platform::ShowException(error);
        return false;
    }
}

bool TFrmJwei::ReadEntry(QString& region, QString& city, float& longitude, float& latitude)
{
    // Coordinates are checked first, so with several mistakes the range warning is the one shown.
    if (!ReadCoordinates(longitude, latitude) || !CoordIni) return false;
    region = cbodiZ->currentText();
    city = cbodiC->currentText();
    // An empty name gives false without a warning, and the test also guards the call after it. The
    // name comes from the text box, so a typed name works as well as a chosen one.
    return !city.isEmpty() && CityNameStorable(city);
}

void TFrmJwei::BtochangClick()
{
    float longitude = 0, latitude = 0;
    QString region, city;
    if (!ReadEntry(region, city, longitude, latitude)) return;
    // 修改 needs a city that the file already holds and 增加 one that it lacks, so neither does the
    // other's work by accident.
    if (!CityInFile(region, city)) return;
    if (!WriteCity(region, city, longitude, latitude)) return;
    platform::ShowMessage(QStringLiteral("修改完成"));
}

void TFrmJwei::BtoaddClick()
{
    float longitude = 0, latitude = 0;
    QString region, city;
    if (!ReadEntry(region, city, longitude, latitude)) return;
    if (CoordIni->ValueExists(region, city)) {
        Warn(QStringLiteral("已有这个县市，可用修改该变数据"), QStringLiteral("错误"));
        cbodiC->setFocus();
        return;
    }
    if (!WriteCity(region, city, longitude, latitude)) return;
    // Listed only after the write succeeded, so the list doesn't show a city that the file lacks.
    cbodiC->addItem(city);
    // Selects the new last entry: with five cities before, the new one gets index 5. That makes it
    // a chosen entry, which 删除 requires.
    cbodiC->setCurrentIndex(cbodiC->count() - 1);
    platform::ShowMessage(QStringLiteral("完成加入"));
}

void TFrmJwei::BtodelClick()
{
    const int selected = SelectedCity();
    // A typed name has no chosen entry, so nothing is deleted and no question is asked, even if
    // the file holds a city of that name.
    if (selected < 0 || !CoordIni) return;
    if (platform::MessageBoxA(nullptr, QStringLiteral("确定要删除吗？"), QStringLiteral("注意"),
                              platform::MB_ICONINFORMATION | platform::MB_YESNO) != platform::IDYES)
        return;
    const QString region = cbodiZ->currentText();
    const QString city = cbodiC->currentText();
    if (city.isEmpty()) return;
    // The file may no longer hold a listed city; the warning then replaces the deletion and the
    // entry stays in the list.
    if (!CityInFile(region, city)) return;
    try {
        CoordIni->EraseKey(region, city);  // unlike DeleteKey, a failed write is not hidden
    } catch (const platform::IniWriteError& error) {
        platform::ShowException(error);
        return;
    }
    {
        // The entry goes; no other entry is chosen in its place.
        const QSignalBlocker blocker(cbodiC);
        // Runs after the erase succeeded. Removing the current entry would make a neighbour
        // current, so the choice is cleared next; a second press of 删除 then can't remove another
        // city.
        cbodiC->removeItem(selected);
        cbodiC->setCurrentIndex(-1);
        // Clearing the index emptied the text, so the name is put back. With the coordinate boxes
        // unchanged, 增加 can restore the deleted city right away.
        cbodiC->setEditText(city);
    }
    platform::ShowMessage(QStringLiteral("完成删除"));
}
