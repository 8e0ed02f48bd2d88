// The report box's commands as the user runs them from the menus: font and
// background, editing, import, save and print, and 退出. Every dialog and box
// is answered by a ModalDriver.
#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/Untmain.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "tests/app/MainWindowFolder.h"
#include "tests/app/ModalDriver.h"
#include "tests/app/WindowTestSupport.h"

namespace {

// Set as the application title in initTestCase and expected as the caption of the boxes that have
// no caption of their own.
const QString kTitle = QStringLiteral("Tesmorav3.2");
const QString kDone = QStringLiteral("设置完成");

// Finds the fixtures next to this source file through __FILE__, so the source tree must still be
// in place when the test runs.
QString fixture(const QString& name)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/fixtures-report/") + name;
}

// Chooses path with the file type fileType (1-based) in a file dialog and
// accepts it; records the dialog's file types and the one shown first.
ModalDriver::Step chooseFile(const QString& path, int fileType, QStringList* filters = nullptr,
                             QString* shownFirst = nullptr)
{
    // Captures by value: the step owns its copy of path, but the two output pointers are copied as
    // pointers, so what they point to must live until the step has run. A failed check inside
    // leaves only the step, not the test.
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        // Both outputs are read before a filter is selected, so they show the dialog as the
        // program opened it.
        if (filters) *filters = dialog->nameFilters();
        if (shownFirst) *shownFirst = dialog->selectedNameFilter();
        // Type 1 is entry 0 of the list. The filter is set before the name, because chooseFileName
        // also accepts the dialog.
        dialog->selectNameFilter(dialog->nameFilters().value(fileType - 1));
        chooseFileName(dialog, path);
    };
}

// Prints to the PDF file pdf from the print dialog.
ModalDriver::Step printToFile(const QString& pdf)
{
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        // Qt's own dialog: the printer list ends with the PDF file entry.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        // The two widgets are looked up by the object names in Qt's own print dialog; a dialog
        // built otherwise fails here instead of being driven blindly.
        QVERIFY(printers && fileName);
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(pdf);
        dialog->accept();
    };
}

// Cancels the dialog, noting its class name first if asked. The window must be a QDialog, as the
// cast is used unchecked.
ModalDriver::Step rejectDialog(QString* className = nullptr)
{
    return [=](QWidget* w) {
        if (className) *className = QString::fromLatin1(w->metaObject()->className());
        qobject_cast<QDialog*>(w)->reject();
    };
}

// A font dialog step: records the font and colour shown, lets change act
// on the dialog as the user would, and confirms it.
ModalDriver::Step confirmFont(std::function<void(QFontDialog*)> change = {}, QFont* shown = nullptr,
                              QString* shownColor = nullptr)
{
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        auto* colors = dialog->findChild<QComboBox*>(QStringLiteral("color"));
        QVERIFY(colors);
        // Font and colour are recorded before change runs, so the caller sees what the program
        // seeded the dialog with and not what the test chose.
        if (shown) *shown = dialog->currentFont();
        if (shownColor) *shownColor = colors->currentText();
        // An empty change, the default, confirms the dialog untouched.
        if (change) change(dialog);
        dialog->accept();
    };
}

// The dialog's font with one attribute changed; the style keeps the face's
// own name, as when the user picks it from the dialog's list.
void changeFont(QFontDialog* dialog, const std::function<void(QFont&)>& change)
{
    // Starts from the font the dialog holds and writes it back whole, so the attributes that
    // change leaves alone keep the dialog's values.
    QFont font = dialog->currentFont();
    change(font);
    dialog->setCurrentFont(font);
}

// The character format at document position p (of the character after p).
QTextCharFormat formatAt(const QTextDocument& doc, int p)
{
    // QTextCursor takes only a non-const document. The cast is sound because the cursor is moved
    // and read but never edits.
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    // charFormat looks at the character before the cursor: for p = 2 the cursor goes to 3 and the
    // third character is described.
    cursor.setPosition(p + 1);
    return cursor.charFormat();
}

}  // namespace

class ReportCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFolder> folder;
    // Declared after folder so that it is destroyed before it; a window must not outlive the
    // folder it was opened from.
    std::unique_ptr<TFrmMain> window;
    // Points at the window's own Redt1 and owns nothing. It is valid from init until cleanup
    // destroys the window.
    platform::RichEdit* box = nullptr;

    QString path(const QString& name) const { return folder->filePath(name); }

    // Runs a menu item, answering what it opens with the steps given, and
    // returns how many modal windows it opened.
    int run(QAction* item, std::initializer_list<ModalDriver::Step> steps = {})
    {
        // A new driver for each command, so its count starts at 0 and steps left over from one
        // command cannot answer the windows of the next.
        ModalDriver driver;
        for (const auto& step : steps) driver.then(step);
        // Anything opened beyond the steps is recorded and closed.
        driver.then([](QWidget* w) {
            // This extra step runs only if a window appears after the given steps are used up, and
            // it raises the count. With two steps, two windows return 2; a third is logged,
            // rejected and returns 3, so the caller's QCOMPARE fails instead of the test hanging.
            if (auto* message = qobject_cast<QMessageBox*>(w))
                qWarning() << "unexpected box:" << message->text();
            else
                qWarning() << "unexpected window:" << w->metaObject()->className();
            qobject_cast<QDialog*>(w)->reject();
        });
        item->trigger();  // returns once every modal window has closed
        return driver.handled();
    }

    // Saves the box through 另存为 as chosen with fileType, a new file.
    void saveAs(const QString& chosen, int fileType, ShownBox* question = nullptr, ShownBox* done = nullptr)
    {
        // The count of 3 stands for the file dialog, the question about the file and the closing
        // box. A save that fails still shows three windows, so callers who care pass done and
        // check its text.
        QCOMPARE(run(window->RlysaveAs,
                     {chooseFile(chosen, fileType), answering(question, QMessageBox::Yes), answering(done)}),
                 3);
    }

private slots:
    // The title belongs to the application and not to a window, so setting it once serves all
    // tests.
    void initTestCase() { platform::SetApplicationTitle(kTitle); }
    // Each test gets a new folder and window, so files and settings of one cannot reach another.
    // The two-line text set at the end is the starting point that later tests index into.
    void init()
    {
        folder = std::make_unique<MainWindowFolder>();
        QVERIFY(folder->isValid());
        window = folder->openWindow();
        QVERIFY(window);
        box = window->Redt1;
        box->SetLinesText(QStringLiteral("彩票预测 2024\n四柱预测法: 12、25、33"));
    }
    void cleanup()
    {
        // The window goes first, while its folder still exists.
        window.reset();
        folder.reset();
    }

    void defaultSettingAlwaysEndsWithDone()
    {
        // Font, size and background are moved away from the defaults first, so the first round
        // proves that the command really sets them.
        box->SetFontName(QStringLiteral("Noto Sans CJK SC"));
        box->SetFontSize(20);
        box->SetBackgroundColor(Qt::white);
        for (int round = 0; round < 2; ++round) {  // the second time nothing changes
            ShownBox done;
            QCOMPARE(run(window->Osetmo, {answering(&done)}), 1);
            QCOMPARE(done.text, kDone);
            QCOMPARE(done.caption, kTitle);
            QCOMPARE(done.icon, QMessageBox::NoIcon);
            QCOMPARE(box->FontName(), QStringLiteral("宋体"));
            QCOMPARE(box->FontSize(), 12.0);
            QCOMPARE(box->BackgroundColor(), QColor(208, 204, 192));
        }
    }

    void fontSettingTakesOnlyNameAndSize()
    {
        const QColor textColor = box->palette().color(QPalette::Text);
        // Receives the font the dialog opened with, before choose changes it.
        QFont seeded;
        ShownBox done;
        const auto choose = [](QFontDialog* dialog) {
            QFont chosen(QStringLiteral("Noto Sans CJK SC"));
            chosen.setPointSize(20);
            chosen.setBold(true);
            chosen.setStyleName(QStringLiteral("Bold"));  // as listed
            chosen.setUnderline(true);
            dialog->setCurrentFont(chosen);
            // Confirms that the dialog really holds bold and underline. Otherwise their absence
            // from the box below would prove nothing.
            QVERIFY(dialog->currentFont().bold());
            QVERIFY(dialog->currentFont().underline());
        };
        QCOMPARE(run(window->Omnusetfont, {confirmFont(choose, &seeded), answering(&done)}), 2);
        QCOMPARE(seeded.pointSizeF(), 12.0);  // the box's font
        QCOMPARE(done.text, kDone);
        QCOMPARE(box->FontName(), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(box->FontSize(), 20.0);
        QVERIFY(!box->font().bold());
        QVERIFY(!box->font().underline());
        QCOMPARE(box->palette().color(QPalette::Text), textColor);

        // Cancelled: nothing changes and nothing is said.
        QCOMPARE(run(window->Omnusetfont, {rejectDialog()}), 1);
        QCOMPARE(box->FontSize(), 20.0);
    }

    void backgroundFromTheColourDialog()
    {
        QColor seeded;
        ShownBox done;
        // The step may capture locals by reference, because run() returns only after the steps
        // that ran have finished with them.
        QCOMPARE(run(window->Omnusetcolor, {[&](QWidget* w) {
                                                auto* dialog = qobject_cast<QColorDialog*>(w);
                                                QVERIFY(dialog);
                                                seeded = dialog->currentColor();
                                                dialog->setCurrentColor(QColor(10, 20, 30));
                                                dialog->accept();
                                            },
                                            answering(&done)}),
                 2);
        // The window opened on a new folder, so the dialog must start from the default background.
        QCOMPARE(seeded, QColor(208, 204, 192));
        QCOMPARE(done.text, kDone);
        QCOMPARE(box->BackgroundColor(), QColor(10, 20, 30));

        QCOMPARE(run(window->Omnusetcolor, {rejectDialog()}), 1);
        QCOMPARE(box->BackgroundColor(), QColor(10, 20, 30));
    }

    void editCommandsWorkOnTheSelection()
    {
        box->SetLinesText(QStringLiteral("Hello world"));
        // A count of 0 shows that the command opened no window. The steps below build on one
        // another: each relies on the text, selection and clipboard left by the one before.
        QCOMPARE(run(window->MenuItem11), 0);  // 全选
        QCOMPARE(box->SelLength(), 11);
        run(window->MenuItem7);  // 复制
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hello world"));

        // Selects "world", characters 6 to 10. After the cut the caret stays at the end of "Hello
        // ", so the paste puts the word back where it was.
        box->SetSelStart(6);
        box->SetSelLength(5);
        run(window->MenuItem9);  // 剪切
        QCOMPARE(box->LinesText(), QStringLiteral("Hello "));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("world"));
        run(window->MenuItem8);  // 粘贴
        QCOMPARE(box->LinesText(), QStringLiteral("Hello world"));

        box->SetSelStart(0);
        box->SetSelLength(6);
        // Deleting "Hello " must not go through the clipboard, which still holds the word that was
        // cut. One undo then brings the whole deletion back.
        run(window->MenuItem10);  // 删除
        QCOMPARE(box->LinesText(), QStringLiteral("world"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("world"));  // untouched
        run(window->MenuItem5);                                                // 撤销
        QCOMPARE(box->LinesText(), QStringLiteral("Hello world"));
    }

    void selectedTextFontNeedsASelection()
    {
        // Setting the start collapses the selection. With nothing selected the command must do
        // nothing at all, which the unchanged HTML shows down to the formatting.
        box->SetSelStart(0);
        QCOMPARE(box->SelLength(), 0);
        const QString before = box->document()->toHtml();
        QCOMPARE(run(window->RlySetFont), 0);  // no dialog
        QCOMPARE(box->document()->toHtml(), before);

        // 预测 of the first line: seeded with its attributes, given the whole
        // font chosen, and no message.
        box->SetSelStart(4);
        // Start and length count GBK bytes, two for each Chinese character, while formatAt counts
        // characters. Start 4 with length 4 therefore covers characters 2 and 3, and 1 and 4 are
        // the neighbours checked below.
        box->SetSelLength(4);
        box->SetSelBold(true);
        QFont seeded;
        const auto choose = [](QFontDialog* dialog) {
            QFont chosen(QStringLiteral("Noto Sans CJK SC"));
            chosen.setPointSize(20);
            chosen.setUnderline(true);
            dialog->setCurrentFont(chosen);
        };
        QCOMPARE(run(window->RlySetFont, {confirmFont(choose, &seeded)}), 1);
        QCOMPARE(seeded.family(), QStringLiteral("AR PL UMing CN"));  // the face that draws 宋体
        QCOMPARE(seeded.pointSizeF(), 12.0);
        const QTextDocument& doc = *box->document();
        const QTextCharFormat chosen = formatAt(doc, 2);
        // The format holds a list of families; the first is the one asked for.
        QCOMPARE(chosen.fontFamilies().toStringList().value(0), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(chosen.fontPointSize(), 20.0);
        QVERIFY(chosen.fontUnderline());
        // The dialog could not show the bold of a face without a bold style;
        // the regular style chosen is no change of it.
        QVERIFY(chosen.fontWeight() >= QFont::Bold);
        QVERIFY(!formatAt(doc, 1).fontUnderline());  // before the selection
        QVERIFY(!formatAt(doc, 4).fontUnderline());  // after it

        // A face with a bold style shows it, and the regular style takes it away.
        QFont shown;
        // The second dialog works on the same selection, now in a face that has a bold style. The
        // bold that survived the first dialog is therefore visible in it and can be taken away.
        QCOMPARE(run(window->RlySetFont, {confirmFont(
                                             [](QFontDialog* dialog) {
                                                 changeFont(dialog, [](QFont& f) {
                                                     f.setBold(false);
                                                     f.setStyleName(QStringLiteral("Regular"));
                                                 });
                                             },
                                             &shown)}),
                 1);
        QVERIFY(shown.bold());
        QVERIFY(formatAt(doc, 2).fontWeight() < QFont::Bold);
        // The underline was not touched in the second dialog, so it must outlast the change of
        // weight.
        QVERIFY(formatAt(doc, 2).fontUnderline());
    }

    // A bold, red 预测 in 宋体; both font dialogs confirmed untouched leave the
    // text, the box's font and what is saved of them exactly as they were.
    void fontDialogsConfirmedUnchangedChangeNothing_data()
    {
        // Both font commands run through the same body: the first row formats the selection, the
        // second the whole box.
        QTest::addColumn<bool>("wholeBox");
        QTest::newRow("设置选中文字") << false;
        QTest::newRow("字体设置") << true;
    }
    void fontDialogsConfirmedUnchangedChangeNothing()
    {
        QFETCH(bool, wholeBox);
        box->SetSelStart(4);
        box->SetSelLength(4);
        box->SetSelBold(true);
        box->SetSelColor(Qt::red);
        // Taken after the selection is bold and red, so the comparison after the dialog covers
        // these attributes too.
        const QString before = box->document()->toHtml();

        QFont shown;
        QString shownColor;
        if (wholeBox) {
            ShownBox done;
            QCOMPARE(run(window->Omnusetfont, {confirmFont({}, &shown, &shownColor), answering(&done)}), 2);
            QCOMPARE(done.text, kDone);
        } else {
            QCOMPARE(run(window->RlySetFont, {confirmFont({}, &shown, &shownColor)}), 1);
            // Checked for the selection only: that dialog has to start with the selection's red.
            QCOMPARE(shownColor, QStringLiteral("红色"));
        }
        // The dialog shows the substitute face, yet the name kept by the box must remain 宋体.
        // Writing the dialog's family back unconditionally would break the checks below.
        QCOMPARE(shown.family(), QStringLiteral("AR PL UMing CN"));
        QCOMPARE(shown.pointSizeF(), 12.0);
        QCOMPARE(box->document()->toHtml(), before);
        QCOMPARE(box->FontName(), QStringLiteral("宋体"));
        QCOMPARE(box->FontSize(), 12.0);
        const platform::TextAttributes selected = box->SelAttributes();
        QCOMPARE(selected.name, QStringLiteral("宋体"));
        QVERIFY(selected.bold);
        QCOMPARE(selected.color, QColor(Qt::red));

        // The RTF names 宋体 (GBK) and the settings keep it.
        saveAs(path(QStringLiteral("report")), 1);
        // RTF writes each byte outside ASCII as \'xx, so the two characters of the name become
        // four escapes; the backslashes are doubled for C++.
        QVERIFY(readBytes(path(QStringLiteral("report.rtf"))).contains("\\'cb\\'ce\\'cc\\'e5"));
        // Closing the window writes the settings, so the file is opened for reading only after
        // this.
        QCOMPARE(run(window->fnumclose), 0);
        const platform::IniFile ini(path(QStringLiteral("cpdat/cpinit.ini")));
        QCOMPARE(ini.ReadString(QStringLiteral("minggao"), QStringLiteral("fname"), QString()), QStringLiteral("宋体"));
    }

    // One attribute changed in 设置选中文字 changes only that one of the bold,
    // red 预测 in 宋体 at 12 points.
    void fontDialogChangesOnlyTheAttributeChanged_data()
    {
        QTest::addColumn<QString>("attribute");
        // One row for each attribute. The row's name is also its data, and both the change and the
        // expectations below depend on it.
        for (const char* attribute : {"size", "underline", "strike-out", "colour", "face"})
            QTest::newRow(attribute) << QString::fromLatin1(attribute);
    }
    void fontDialogChangesOnlyTheAttributeChanged()
    {
        QFETCH(QString, attribute);
        box->SetSelStart(4);
        box->SetSelLength(4);
        box->SetSelBold(true);
        box->SetSelColor(Qt::red);

        // Exactly one of these conditions holds in a row, so the other attributes reach the
        // program as the dialog was seeded.
        const auto change = [&](QFontDialog* dialog) {
            if (attribute == "size") changeFont(dialog, [](QFont& f) { f.setPointSize(20); });
            if (attribute == "underline") changeFont(dialog, [](QFont& f) { f.setUnderline(true); });
            if (attribute == "strike-out") changeFont(dialog, [](QFont& f) { f.setStrikeOut(true); });
            if (attribute == "face")
                changeFont(dialog, [](QFont& f) {
                    // The style name is set along with the family, because the one taken from the
                    // old face need not exist in the new one.
                    f.setFamily(QStringLiteral("Noto Sans CJK SC"));
                    f.setStyleName(QStringLiteral("Regular"));
                });
            if (attribute == "colour") {
                // A QFont carries no colour, so this row works the dialog's colour list instead of
                // going through changeFont.
                auto* colors = dialog->findChild<QComboBox*>(QStringLiteral("color"));
                colors->setCurrentIndex(colors->findText(QStringLiteral("蓝色")));
            }
        };
        QCOMPARE(run(window->RlySetFont, {confirmFont(change)}), 1);

        const platform::TextAttributes a = box->SelAttributes();
        // Each expectation names the new value for its own row and the original for the others. In
        // the "size" row, for example, size is 20 while name, colour and both lines stay as they
        // were.
        QCOMPARE(a.name, attribute == "face" ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("宋体"));
        QCOMPARE(a.size, attribute == "size" ? 20.0 : 12.0);
        QCOMPARE(a.underline, attribute == "underline");
        QCOMPARE(a.strikeOut, attribute == "strike-out");
        QCOMPARE(a.color, attribute == "colour" ? QColor(Qt::blue) : QColor(Qt::red));
        // Holds in the "face" row too, although Regular was chosen there: the old face could not
        // show bold, so its style was no evidence of a change.
        QVERIFY(a.bold);
        QVERIFY(!a.italic);
        // Formatting a selection must leave the font of the box itself alone.
        QCOMPARE(box->FontName(), QStringLiteral("宋体"));
    }

    void saveWritesTheNameWithItsExtensionOnce_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("written");
        // The extension of the file type is added unless the name already ends in it, whatever its
        // case. So report.RTF is kept as typed, but report.rtf saved as text ends in another
        // type's extension and becomes report.rtf.txt.
        QTest::newRow("report, Rtf") << "report" << 1 << "report.rtf";
        QTest::newRow("report, Txt") << "report" << 2 << "report.txt";
        QTest::newRow("report.rtf, Rtf") << "report.rtf" << 1 << "report.rtf";
        QTest::newRow("report.RTF, Rtf") << "report.RTF" << 1 << "report.RTF";
        QTest::newRow("report.txt, Txt") << "report.txt" << 2 << "report.txt";
        QTest::newRow("report.rtf, Txt") << "report.rtf" << 2 << "report.rtf.txt";
        QTest::newRow("report.txt, Rtf") << "report.txt" << 1 << "report.txt.rtf";
    }
    void saveWritesTheNameWithItsExtensionOnce()
    {
        QFETCH(QString, chosen);
        QFETCH(int, fileType);
        QFETCH(QString, written);
        ShownBox question, done;
        saveAs(path(chosen), fileType, &question, &done);
        // A new file: the question before creating it names the file written.
        QCOMPARE(question.text, QStringLiteral("%1 不存在。\n要创建该文件吗？").arg(path(written)));
        QCOMPARE(done.text, QStringLiteral("已保存！"));
        QCOMPARE(done.caption, kTitle);
        // Only plain files directly in the folder are listed, so the cpdat subfolder does not
        // count. A second file, such as one under the name without its extension, would fail here.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList {written});

        const QByteArray data = readBytes(path(written));
        if (fileType == 1) {
            QVERIFY(data.startsWith("{\\rtf"));
        } else {
            // The text file is in GBK with CR LF line ends, although the box was filled with a
            // bare LF. Comparing only the first line is enough to show both.
            const QByteArray gbk = QByteArray("\xB2\xCA\xC6\xB1\xD4\xA4\xB2\xE2 2024\r\n");  // 彩票预测 2024
            QVERIFY2(data.startsWith(gbk), data.constData());
        }
        // The plain text switch must be off again after a save of either type, or the next load or
        // save would take rich text as plain.
        QVERIFY(!box->PlainTextSwitch());
        // The dialog keeps the name chosen and its file type for the next use.
        QCOMPARE(window->dlgsave.FileName, path(chosen));
        QCOMPARE(window->dlgsave.FilterIndex, fileType);
    }

    void saveAsksBeforeReplacingTheFileItWrites()
    {
        // The second file is there to catch an extension added twice: such a save would ask about
        // report.rtf.rtf or overwrite it.
        writeBytes(path(QStringLiteral("report.rtf")), "old");
        writeBytes(path(QStringLiteral("report.rtf.rtf")), "other");

        // No returns to the dialog; cancelling it then writes nothing.
        ShownBox question;
        QStringList filters;
        // The driver skips only the window it answered last. After the question has been answered,
        // the file dialog counts as a new window again, so the third step can cancel it and the
        // count is 3.
        QCOMPARE(run(window->RlysaveAs, {chooseFile(path(QStringLiteral("report.rtf")), 1, &filters),
                                         answering(&question, QMessageBox::No), rejectDialog()}),
                 3);
        QCOMPARE(filters, (QStringList {QStringLiteral("Rtf格式 (*.rtf)"), QStringLiteral("Txt格式 (*.txt)")}));
        QCOMPARE(question.text, QStringLiteral("%1 已存在。\n要替换它吗？").arg(path(QStringLiteral("report.rtf"))));
        QCOMPARE(question.icon, QMessageBox::Warning);
        QCOMPARE(readBytes(path(QStringLiteral("report.rtf"))), QByteArray("old"));

        // Yes replaces exactly report.rtf; report.rtf.rtf is left alone.
        ShownBox done;
        // The same choice with Yes: the third window is now the box that reports success instead
        // of the dialog coming back.
        QCOMPARE(run(window->RlysaveAs, {chooseFile(path(QStringLiteral("report.rtf")), 1),
                                         answering(&question, QMessageBox::Yes), answering(&done)}),
                 3);
        QCOMPARE(done.text, QStringLiteral("已保存！"));
        QVERIFY(readBytes(path(QStringLiteral("report.rtf"))).startsWith("{\\rtf"));
        QCOMPARE(readBytes(path(QStringLiteral("report.rtf.rtf"))), QByteArray("other"));
    }

    void aFailedSaveShowsTheErrorAndTurnsPlainTextOff()
    {
        // With type 2 the name report becomes report.txt, which is now a directory and cannot be
        // opened for writing, so the save fails after the question has been answered.
        QDir(folder->path()).mkdir(QStringLiteral("report.txt"));  // a folder where the file would go
        ShownBox question, error;
        QCOMPARE(run(window->RlysaveAs, {chooseFile(path(QStringLiteral("report")), 2),
                                         answering(&question, QMessageBox::Yes), answering(&error)}),
                 3);
        QCOMPARE(error.icon, QMessageBox::Critical);  // the standard exception display
        QCOMPARE(error.caption, kTitle);
        QVERIFY2(error.text.contains(QStringLiteral("report.txt")), qPrintable(error.text));
        // The switch is turned off on the error path as well, so a failed text save does not
        // affect what the box does next.
        QVERIFY(!box->PlainTextSwitch());
    }

    void importAfterAPlainTextSaveShowsRichTextFormatted()
    {
        // The text save comes first because it uses the plain text switch. Were that left on, the
        // import below would show the RTF source instead of formatted text.
        saveAs(path(QStringLiteral("report")), 2);
        QVERIFY(QFile::exists(path(QStringLiteral("report.txt"))));

        // The first file type is shown first every time, whatever was chosen last.
        window->dlgimport.FilterIndex = 2;
        QStringList filters;
        QString first;
        QCOMPARE(run(window->Rlyimport, {chooseFile(fixture(QStringLiteral("formatted.rtf")), 1, &filters, &first)}),
                 1);
        QCOMPARE(filters, (QStringList {QStringLiteral("All.rtf (*.rtf)"), QStringLiteral("All.txt (*.txt)")}));
        QCOMPARE(first, filters.value(0));

        const QString text = box->LinesText();
        QCOMPARE(text, QStringLiteral("彩票预测 2024\r\n四柱预测法: 12 25 33"));
        const QTextDocument& doc = *box->document();
        const int heading = static_cast<int>(doc.toPlainText().indexOf(QStringLiteral("四柱预测法:")));
        const QTextCharFormat marked = formatAt(doc, heading);
        QVERIFY(marked.fontWeight() >= QFont::Bold);
        QCOMPARE(marked.foreground().color(), QColor(255, 0, 0));
        // The heading is six characters long and a space follows it, so offset 7 is the first
        // digit, where the bold must have ended.
        QVERIFY(formatAt(doc, heading + 7).fontWeight() < QFont::Bold);  // " 12"
    }

    void theDayMasterCommandStillWorksAfterAnImport()
    {
        // A pick (casting window cancelled) leaves a valid chart on show.
        ModalDriver caster;
        // The pick starts from a button and not from a menu item, so run() cannot be used and a
        // driver is set up by hand. It must be ready before the click, which blocks until the
        // casting window is closed.
        caster.then([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton); });
        QTest::mouseClick(window->BtnPai, Qt::LeftButton);
        QVERIFY(caster.finished());
        const QString picked = box->LinesText();
        QVERIFY(picked.contains(QStringLiteral("四柱预测法:")));

        QCOMPARE(run(window->Rlyimport, {chooseFile(fixture(QStringLiteral("formatted.rtf")), 1)}), 1);
        // Shows that the import really replaced the report, so the equality at the end can only
        // come from rendering it again.
        QVERIFY(box->LinesText() != picked);

        // 设定 with the values shown renders the chart's report again.
        QCOMPARE(run(window->Mnu_T_SetRy,
                     {[](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton); }}),
                 1);
        // The whole text must match, which shows that the import replaced what the box displays
        // but left the chart behind it intact.
        QCOMPARE(box->LinesText(), picked);
    }

    void importOfPlainTextTakesTheBoxSizeInBlack()
    {
        // The file is written before the box is turned red, bold and 15 points, so it holds just
        // the text and the attributes checked later must come from the import.
        saveAs(path(QStringLiteral("report")), 2);
        box->SelectAll();
        box->SetSelColor(Qt::red);
        box->SetSelBold(true);
        box->SetFontSize(15);

        QCOMPARE(run(window->Rlyimport, {chooseFile(path(QStringLiteral("report.txt")), 2)}), 1);
        QCOMPARE(box->LinesText(), QStringLiteral("彩票预测 2024\r\n四柱预测法: 12、25、33"));
        box->SetSelStart(0);
        // Two GBK bytes, which is the first character.
        box->SetSelLength(2);
        const platform::TextAttributes a = box->SelAttributes();
        QCOMPARE(a.color, QColor(Qt::black));
        QVERIFY(!a.bold);
        // Of the formatting set above, only the size of the box carries over to imported text; red
        // and bold must not.
        QCOMPARE(a.size, 15.0);
    }

    void anUnreadableImportShowsTheErrorAndLeavesTheBoxCleared()
    {
        // Opens, but reading it fails at once.
        const QString unreadable = QStringLiteral("/proc/self/mem");
        ShownBox error;
        QCOMPARE(run(window->Rlyimport, {chooseFile(unreadable, 1), answering(&error)}), 2);
        QCOMPARE(error.text, QStringLiteral("导入文件出错,请重试一次"));
        QCOMPARE(error.caption, QStringLiteral("重试一次"));
        QCOMPARE(error.icon, QMessageBox::NoIcon);
        QCOMPARE(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // This box has no owner window, unlike the print boxes tested below.
        QVERIFY(!error.owned);
        // The box is emptied before the file is read, so the old text is gone even though the
        // import failed.
        QCOMPARE(box->TextLength(), 0);

        // Cancelling leaves the box as it is.
        box->SetLinesText(QStringLiteral("kept"));
        QCOMPARE(run(window->Rlyimport, {rejectDialog()}), 1);
        QCOMPARE(box->LinesText(), QStringLiteral("kept"));
    }

    void noToThePrintQuestionOpensNoDialog()
    {
        // The pop-up menu and the file menu each have their own action, and both must ask the same
        // question. A count of 1 shows that No ends the command there.
        for (QAction* item : {window->Rlyprint, window->fileprint}) {
            ShownBox question;
            QCOMPARE(run(item, {answering(&question, QMessageBox::No)}), 1);
            QCOMPARE(question.text, QStringLiteral("准备开始打印吗?"));
            QCOMPARE(question.caption, QStringLiteral("打印"));
            QCOMPARE(question.icon, QMessageBox::Information);
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            QVERIFY(question.owned);
        }
        // Cancelling the print dialog is no failure.
        QString dialog;
        // Passing nullptr means that the question is answered but not recorded, as its text was
        // checked above. A count of 2 shows that no error box follows the cancelled dialog.
        QCOMPARE(run(window->Rlyprint, {answering(nullptr, QMessageBox::Yes), rejectDialog(&dialog)}), 2);
        QCOMPARE(dialog, QStringLiteral("QPrintDialog"));
    }

    void printsTheReportToAPdfFile_data()
    {
        QTest::addColumn<bool>("fromFileMenu");
        QTest::newRow("pop-up menu") << false;
        QTest::newRow("文件 menu") << true;
    }
    void printsTheReportToAPdfFile()
    {
        QFETCH(bool, fromFileMenu);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The printed text can only be read back with this outside tool, so without it the test is
        // skipped and not failed.
        if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");

        // A report with a number line that pdftotext reads back exactly.
        box->SetLinesText(QStringLiteral("彩票预测 2024\n四柱预测法:\n【29选7】 03、07、12、19、25、28、29。"));
        const QString pdf = path(QStringLiteral("report.pdf"));
        QCOMPARE(run(fromFileMenu ? window->fileprint : window->Rlyprint,
                     {answering(nullptr, QMessageBox::Yes), printToFile(pdf)}),
                 2);
        QVERIFY(QFile::exists(pdf));

        QProcess text;
        // The final "-" sends the text to standard output, and the encoding is fixed so that the
        // result does not depend on the locale.
        text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("2024")), qPrintable(printed));
        // The numbers are looked for as one unbroken string, so a line broken or reordered in
        // print would fail.
        QVERIFY2(printed.contains(QStringLiteral("03、07、12、19、25、28、29")), qPrintable(printed));

        // No document title.
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        // The title check is an extra: where pdfinfo is missing it is left out and the test still
        // passes on the text.
        if (!pdfinfo.isEmpty()) {
            QProcess info;
            info.start(pdfinfo, {pdf});
            QVERIFY(info.waitForFinished(20000));
            const QString fields = QString::fromUtf8(info.readAllStandardOutput());
            // Multiline mode lets ^ and $ match at each line. Only spaces and tabs are skipped
            // after the colon, since \s would run over the line end of an empty title and capture
            // the next field instead.
            const QRegularExpression title(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption);
            const QRegularExpressionMatch found = title.match(fields);
            // The Title line has to be there and be empty; a missing line fails with the whole
            // output as the message.
            QVERIFY2(found.hasMatch(), qPrintable(fields));
            QCOMPARE(found.captured(1).trimmed(), QString());
        }
    }

    void aFailedPrintShowsThePrintErrorBox()
    {
        // Printing creates no folders, so the PDF file cannot be opened and the job fails after
        // the dialog has been accepted. The third window is then the error box.
        const QString unwritable = path(QStringLiteral("missing/report.pdf"));  // its folder does not exist
        ShownBox error;
        QCOMPARE(
            run(window->Rlyprint, {answering(nullptr, QMessageBox::Yes), printToFile(unwritable), answering(&error)}),
            3);
        QCOMPARE(error.text, QStringLiteral("打印错误，请检查打印设备！"));
        QCOMPARE(error.caption, QStringLiteral("打印错误"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The print error belongs to the main window, as the print question does.
        QVERIFY(error.owned);
    }

    void exitClosesTheWindowAndSavesTheBoxSettings()
    {
        // Brings font and background to known defaults; the box that confirms it is answered
        // without being recorded.
        run(window->Osetmo, {answering(nullptr)});
        // Differs from the default of 12, so reading 14 back shows that the size in use at closing
        // is what gets saved.
        box->SetFontSize(14);
        QCOMPARE(run(window->fnumclose), 0);
        // Closing only hides the window here; the object lives on until cleanup, so it can still
        // be asked.
        QVERIFY(!window->isVisible());
        const platform::IniFile ini(path(QStringLiteral("cpdat/cpinit.ini")));
        QCOMPARE(ini.ReadString(QStringLiteral("minggao"), QStringLiteral("fname"), QString()), QStringLiteral("宋体"));
        // The fallback 0 differs from the value expected, so a key that was never written fails
        // the test. The empty fallback for the name above does the same.
        QCOMPARE(ini.ReadInteger(QStringLiteral("minggao"), QStringLiteral("fsize"), 0), 14);
        // The colour is stored as one number with blue in the high byte and red in the low one:
        // 192 × 65536 + 204 × 256 + 208 = 12635344, the default background (208, 204, 192).
        QCOMPARE(ini.ReadInteger(QStringLiteral("minggao"), QStringLiteral("bcolor"), 0), 12635344);
    }
};

int main(int argc, char** argv) { return runWindowTest<ReportCommandsTest, platform::Application>(argc, argv); }

#include "ReportCommandsTest.moc"
