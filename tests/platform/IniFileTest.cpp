/*
 * Checks reading and writing of INI files that hold GBK text. The fixture puts a file with known
 * bytes into a temporary folder, an IniFile works on it, and the test then reads the file back
 * without IniFile to see what reached the disk. The tests pin three rules: a write changes just
 * the lines it concerns, it replaces the file as a whole, and when it fails the old content stays,
 * on disk and for later reads. Inside an IniBatch, writes stay in memory until Commit.
 */
#include "platform/IniFile.h"
#include "platform/Errors.h"
#include "platform/Gbk.h"

#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <sys/stat.h>

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so each has its own folder, removed with dir_,
// and file names such as c.ini can be used again without clashes.
class IniFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // Writes text as GBK bytes, exactly as given.
    QString WriteFile(const QString& name, const QString& text) const { return WriteBytes(name, ToGbkBytes(text)); }

    // The file is opened without the Text flag, so line ends reach the disk as given. It closes on
    // return, which flushes the bytes before an IniFile looks at them. The check is an EXPECT
    // because ASSERT can't be used in a function that returns a value.
    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Goes straight to the disk, so a value that IniFile merely holds in memory can't pass for a
    // written one.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Decoding makes failures readable but can hide differences in bytes that are not GBK; tests
    // about exact bytes use ReadBytes.
    static QString ReadFile(const QString& path) { return FromGbk(ReadBytes(path)); }

    QTemporaryDir dir_;
};

// Sections in any case, a comment, a key without value, a blank line, and a
// last line without a line end.
const QString kCities = QStringLiteral("; cities\n"
                                       "[福建省]\n"
                                       "福州=119:18*26:5\n"
                                       " 厦门 = 118:6*24:28 \n"
                                       "Quanzhou=118:36*24:54\n"
                                       "empty=\n"
                                       "\n"
                                       "[Set]\n"
                                       "zishi=1\n"
                                       "sun=x\n"
                                       "max=0x1F\n"
                                       "sel=-3");

}  // namespace

TEST_F(IniFileTest, ReadsKeysInFileOrderFromCrLfAndLfFilesAlike)
{
    // The same text is tried with both line ends. A carriage return left on a line would show up
    // at the end of the values.
    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        QString text = kCities;
        text.replace(u'\n', lineEnd);
        const IniFile ini(WriteFile(QStringLiteral("cities.ini"), text));

        // Blanks around a name are cut off, and the key without a value is listed like the others.
        // The blank line before the next section adds no entry.
        EXPECT_EQ(ini.ReadSection(QStringLiteral("福建省")),
                  (QStringList {QStringLiteral("福州"), QStringLiteral("厦门"), QStringLiteral("Quanzhou"),
                                QStringLiteral("empty")}));
        EXPECT_EQ(ini.ReadString(QStringLiteral("福建省"), QStringLiteral("厦门"), {}), QStringLiteral("118:6*24:28"));
        // An empty value is still a value, so the default "d" is not used; the next check shows
        // that a missing key does give the default.
        EXPECT_EQ(ini.ReadString(QStringLiteral("福建省"), QStringLiteral("empty"), QStringLiteral("d")), QString());
        EXPECT_EQ(ini.ReadString(QStringLiteral("福建省"), QStringLiteral("无"), QStringLiteral("120:0*30:0")),
                  QStringLiteral("120:0*30:0"));
        // The last line has no line end.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("set"), QStringLiteral("sel"), 0), -3);
        EXPECT_TRUE(ini.ReadSection(QStringLiteral("北京市")).isEmpty());
        EXPECT_TRUE(ini.ReadSectionValues(QStringLiteral("北京市")).isEmpty());
        // The comment stands before the first section and has no equals sign, so it must not turn
        // up as a key.
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("福建省"), QStringLiteral("; cities")));
        using Entry = std::pair<QString, QString>;
        // Values lose the blanks around them too: the line for 厦门 has one on each side of the
        // equals sign and one at its end.
        EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("福建省")),
                  (QList<Entry> {{QStringLiteral("福州"), QStringLiteral("119:18*26:5")},
                                 {QStringLiteral("厦门"), QStringLiteral("118:6*24:28")},
                                 {QStringLiteral("Quanzhou"), QStringLiteral("118:36*24:54")},
                                 {QStringLiteral("empty"), QString()}}));
    }
}

TEST_F(IniFileTest, NamesDifferingInLatinLetterCaseMatch)
{
    const IniFile ini(WriteFile(QStringLiteral("c.ini"), kCities));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("SET"), QStringLiteral("ZiShi")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("福建省"), QStringLiteral("QUANZHOU"), {}), QStringLiteral("118:36*24:54"));
    // The header is spelled [Set]; its four keys are zishi, sun, max and sel.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("set")).size(), 4);
    // Case folding touches Latin letters only: other names must match exactly.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("福建"), QStringLiteral("福州")));
}

TEST_F(IniFileTest, IntegersAndBooleansFallBackOnAnythingElse)
{
    const IniFile ini(WriteFile(QStringLiteral("c.ini"), kCities));
    const QString set = QStringLiteral("set");
    // Hexadecimal notation works in a file as well: 0x1F is 31.
    EXPECT_EQ(ini.ReadInteger(set, QStringLiteral("max"), 0), 31);
    // The key exists, but x is not a number, so the result is the default, just as for a missing
    // key.
    EXPECT_EQ(ini.ReadInteger(set, QStringLiteral("sun"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(set, QStringLiteral("missing"), 12635344), 12635344);
    EXPECT_TRUE(ini.ReadBool(set, QStringLiteral("zishi"), false));
    EXPECT_TRUE(ini.ReadBool(set, QStringLiteral("sel"), false));  // any value but 0
    // Asked with both defaults, the same unreadable value gives false and then true, which shows
    // that the default comes back and not a fixed false.
    EXPECT_FALSE(ini.ReadBool(set, QStringLiteral("sun"), false));
    EXPECT_TRUE(ini.ReadBool(set, QStringLiteral("sun"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("none"), QStringLiteral("none"), false));
    // A file that doesn't exist reads like an empty one and raises nothing.
    EXPECT_EQ(IniFile(PathOf(QStringLiteral("missing.ini"))).ReadInteger(set, QStringLiteral("max"), 5), 5);
}

TEST_F(IniFileTest, WritesReplaceInPlaceAppendToTheSectionAndKeepEverythingElse)
{
    const QString path = WriteFile(QStringLiteral("c.ini"), kCities);
    IniFile ini(path);
    // The Latin name doesn't match 厦门, so this adds a line. It goes after the last key of the
    // section and before the blank line that separates it from [Set].
    ini.WriteString(QStringLiteral("福建省"), QStringLiteral("xiamen"), QStringLiteral("1"));  // new key
    // A replaced line is written anew as name=value, so the blanks around the old name and value
    // disappear while its place in the section stays.
    ini.WriteString(QStringLiteral("福建省"), QStringLiteral("厦门"), QStringLiteral("118.10*24.47"));
    // SET finds the section [Set], whose header keeps its spelling in the file.
    ini.WriteInteger(QStringLiteral("SET"), QStringLiteral("max"), 40);
    ini.WriteBool(QStringLiteral("set"), QStringLiteral("new"), true);        // after the last line, which had no end
    ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("left"), -10);  // new section

    // The line sel=-3 had no line end and must get one before new=1 follows, or the two would run
    // together. The new section is set off by a blank line.
    EXPECT_EQ(ReadFile(path), QStringLiteral("; cities\n"
                                             "[福建省]\n"
                                             "福州=119:18*26:5\n"
                                             "厦门=118.10*24.47\n"
                                             "Quanzhou=118:36*24:54\n"
                                             "empty=\n"
                                             "xiamen=1\n"
                                             "\n"
                                             "[Set]\n"
                                             "zishi=1\n"
                                             "sun=x\n"
                                             "max=40\n"
                                             "sel=-3\n"
                                             "new=1\n"
                                             "\n"
                                             "[winpos]\n"
                                             "left=-10\n"));
    // The object that wrote the section finds it again without being opened anew.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("winpos"), QStringLiteral("left"), 0), -10);
}

TEST_F(IniFileTest, KeepsCrLfLineEndsAndWritesGbk)
{
    const QString path = WriteFile(QStringLiteral("c.ini"), QStringLiteral("[a]\r\nk=1\r\n"));
    // The added line takes over the CR LF of the file, and both name and value go out as two GBK
    // bytes.
    IniFile(path).WriteString(QStringLiteral("a"), QStringLiteral("城"), QStringLiteral("甲"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[a]\r\nk=1\r\n\xB3\xC7=\xBC\xD7\r\n"));
}

TEST_F(IniFileTest, CreatesAMissingFileAndSeesChangesMadeByOthers)
{
    const QString path = PathOf(QStringLiteral("new.ini"));
    IniFile ini(path);
    // Neither opening nor asking creates the file; the first write does.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("s"), QStringLiteral("k")));
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    // A file that starts out empty gets CR LF line ends, and no blank line goes before its first
    // section.
    EXPECT_EQ(ReadFile(path), QStringLiteral("[s]\r\nk=v\r\n"));

    // A second object changes the file behind the back of the first. The first must notice this
    // when it next reads, or k2 would be missing from its list.
    IniFile other(path);
    other.WriteString(QStringLiteral("s"), QStringLiteral("k2"), QStringLiteral("longer value"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("s")), (QStringList {QStringLiteral("k"), QStringLiteral("k2")}));
}

TEST_F(IniFileTest, DeleteKeyRemovesOnlyThatLine)
{
    const QString path = WriteFile(QStringLiteral("c.ini"), QStringLiteral("[a]\nx=1\ny=2\n[b]\nx=3\n"));
    IniFile ini(path);
    // Section and key are matched without regard to case, and the x in [b] stays because the
    // search ends with the section.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("X"));
    // A missing key or section is no error and leaves the file as it is.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("none"));
    ini.DeleteKey(QStringLiteral("none"), QStringLiteral("x"));
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\ny=2\n[b]\nx=3\n"));
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesAndStaysAsItWas)
{
    const QString path = WriteFile(QStringLiteral("ro.ini"), QStringLiteral("[a]\nx=1\n"));
    // Replacing a file by renaming needs write access to the folder, not to the file. A file
    // marked read-only must therefore be refused on its own account.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    IniFile ini(path);
    try {
        ini.WriteInteger(QStringLiteral("a"), QStringLiteral("x"), 2);
        // FAIL returns from the test at once, so the checks below don't run after a write that
        // wrongly succeeded.
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to ") + path);
    }
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n"));
    // The failed value must not linger in memory either: the object answers 1, as the disk does,
    // and not 2.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("x"), 0), 1);
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("x"));  // reports nothing
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n"));
    // EraseKey does the same job as DeleteKey but raises when the file can't be written. Callers
    // that need to know about a failure have to use this one.
    EXPECT_THROW(ini.EraseKey(QStringLiteral("a"), QStringLiteral("x")), IniWriteError);
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n"));

    // A missing folder is not created; the write fails with the same error.
    const QString noFolder = PathOf(QStringLiteral("missing/cpinit.ini"));
    EXPECT_THROW(IniFile(noFolder).WriteBool(QStringLiteral("set"), QStringLiteral("sun"), true), IniWriteError);
}

TEST_F(IniFileTest, AWriteReplacesTheFileWholeAndKeepsItsPermissions)
{
    const QString path = WriteFile(QStringLiteral("c.ini"), QStringLiteral("[a]\nx=1\n"));
    // Owner read and write plus group read is set on purpose, because a newly created file would
    // not necessarily get these permissions by itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // A reader that opened the old file keeps seeing it whole: the new content
    // went to a new file, not over the old bytes.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    IniFile(path).WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("2"));

    EXPECT_EQ(old.readAll(), QByteArray("[a]\nx=1\n"));
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=2\n"));
    struct stat after { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A different inode proves that the name now points to another file. As old is still open, its
    // inode stays in use and the number can't be given out again.
    EXPECT_NE(before.st_ino, after.st_ino);
    // QFile also reports what the current user may do, in separate flags. The mask drops those and
    // leaves the nine mode bits.
    constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & kModeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The new content is first written under another name, and that file must be gone once the
    // write is done.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList {QStringLiteral("c.ini")});  // no leftovers
}

TEST_F(IniFileTest, TheFirstSectionAndTheFirstKeyOfANameCount)
{
    // The text holds a repeated key that differs in case, k and K, and a repeated section, [a] and
    // [A]. The first of each wins, so K=2 and the whole second section are passed over.
    const IniFile ini(
        WriteFile(QStringLiteral("c.ini"), QStringLiteral("[a]\nk=1\nK=2\nj=3\n[b]\nk=4\n[A]\nk=5\nnew=6\n")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")), (QStringList {QStringLiteral("k"), QStringLiteral("j")}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("A")),
              (QList<std::pair<QString, QString>> {{QStringLiteral("k"), QStringLiteral("1")},
                                                   {QStringLiteral("j"), QStringLiteral("3")}}));
    // Asking for K finds k=1, not the line that is spelled K, because the earlier match counts.
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("K"), {}), QStringLiteral("1"));
    // The key new stands in the second section of that name and is therefore out of reach;
    // sections are not merged.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("a"), QStringLiteral("new")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("k"), {}), QStringLiteral("4"));
}

// Bytes that are not GBK, a mix of line ends and blanks around names: a write
// changes the lines of the keys it writes and nothing else.
TEST_F(IniFileTest, LinesThatAWriteDoesNotTouchKeepTheirBytes)
{
    // Decoding these bytes to a string and encoding them again would not give them back. A write
    // that sent untouched lines through that conversion would change this line.
    const QByteArray comment("; \x81\x20\x80\x20\xFF\x20\xFE\x20 kept\r\n");
    // The header [a] ends in LF, most other lines in CR LF, one line holds just a tab, and the
    // last has no line end.
    const QByteArray before = comment + QByteArray("[a]\n x = 1 \r\n\xB3\xC7=\xBC\xD7\r\n\t\n[b]\r\ny=2");
    struct Case {
        const char* what;
        std::function<void(IniFile&)> write;
        QByteArray after;
    };
    // A replaced line keeps its own CR LF although the header above it ends in LF. An appended key
    // goes before the line with the tab, which counts as blank. After y=2 the missing line end
    // comes first, and a new section needs a second CR LF for the blank line. Erasing takes the
    // line out together with its line end.
    const Case cases[] = {
        {"replace", [](IniFile& ini) { ini.WriteString("A", "X", "9"); },
         comment + QByteArray("[a]\nx=9\r\n\xB3\xC7=\xBC\xD7\r\n\t\n[b]\r\ny=2")},
        {"append to a section", [](IniFile& ini) { ini.WriteString("a", "z", "3"); },
         comment + QByteArray("[a]\n x = 1 \r\n\xB3\xC7=\xBC\xD7\r\nz=3\r\n\t\n[b]\r\ny=2")},
        {"append after a last line without a line end", [](IniFile& ini) { ini.WriteString("b", "z", "3"); },
         before + QByteArray("\r\nz=3\r\n")},
        {"new section", [](IniFile& ini) { ini.WriteString("c", "z", "3"); },
         before + QByteArray("\r\n\r\n[c]\r\nz=3\r\n")},
        {"erase", [](IniFile& ini) { ini.EraseKey("a", "x"); },
         comment + QByteArray("[a]\n\xB3\xC7=\xBC\xD7\r\n\t\n[b]\r\ny=2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written afresh for each case, so the edits don't build up on one another.
        const QString path = WriteBytes(QStringLiteral("c.ini"), before);
        IniFile ini(path);
        // Reading first makes sure that blanks around the name and value don't hide the key, and
        // that the write starts from content already loaded.
        EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("x"), {}), QStringLiteral("1"));
        c.write(ini);
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(IniFileTest, ABatchReplacesTheFileOnceWithAllItsWrites)
{
    const QString path = WriteFile(QStringLiteral("c.ini"), QStringLiteral("[a]\nx=1\n"));
    IniFile ini(path);
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        // The order matters: x is replaced, erased and added again, while [b] is created in
        // between. The new x goes back under the header [a], before the blank line that the new
        // section brought, so the file ends as x=1, a blank line, then [b] with y=3.
        IniBatch batch(ini);
        ini.WriteInteger(QStringLiteral("a"), QStringLiteral("x"), 2);
        ini.WriteString(QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("3"));
        ini.EraseKey(QStringLiteral("a"), QStringLiteral("x"));
        ini.WriteBool(QStringLiteral("a"), QStringLiteral("x"), true);
        // Reads see the batch; the disk does not yet.
        EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QStringLiteral("y"), {}), QStringLiteral("3"));
        // Three of the four writes have changed x by now, yet the old bytes are still on the disk.
        EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n"));
        batch.Commit();
    }
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n\n[b]\ny=3\n"));
    struct stat after { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The batch went into a new file that took the old one's place, as a single write does.
    EXPECT_NE(before.st_ino, after.st_ino);

    // Not committed: nothing reaches the disk, and reads see the file again.
    {
        // This batch ends without Commit, so its destructor has to drop the 7 and let the object
        // go back to the file.
        IniBatch batch(ini);
        ini.WriteInteger(QStringLiteral("a"), QStringLiteral("x"), 7);
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("x"), 0), 1);
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\n\n[b]\ny=3\n"));
}

TEST_F(IniFileTest, ABatchThatCannotBeWrittenLeavesEveryOldValue)
{
    const QString path = WriteFile(QStringLiteral("ro.ini"), QStringLiteral("[a]\nx=1\ny=1\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    IniFile ini(path);
    {
        IniBatch batch(ini);
        // On its own, this write would raise at once. Inside a batch it just changes the content
        // in memory, and the error comes from Commit.
        ini.WriteInteger(QStringLiteral("a"), QStringLiteral("x"), 2);
        ini.WriteInteger(QStringLiteral("a"), QStringLiteral("y"), 2);
        EXPECT_THROW(batch.Commit(), IniWriteError);
    }
    // Neither key may change: x=2 beside y=1 would be a half-written batch.
    EXPECT_EQ(ReadFile(path), QStringLiteral("[a]\nx=1\ny=1\n"));
    // The block above has closed the batch, so this read shows what the object holds after a
    // failed Commit.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("x"), 0), 1);
}

// On a full disk the new file cannot be completed: the write raises and the
// old file stays whole, for a single write and for a batch.
TEST_F(IniFileTest, AFullDiskRaisesAndKeepsTheOldFile)
{
    // The small file system gets a folder of its own below the temporary one, so the rest of the
    // test folder is not affected when it is full.
    const QString mountPoint = PathOf(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QString path = mountPoint + QStringLiteral("/cpinit.ini");
    // The callback gathers its findings in a string and returns it, empty when both writes failed
    // as they should. The helper turns this into an outcome and a message, which are checked
    // below.
    const FullDiskRun run = RunWritesOnFullDisk(
        QFile::encodeName(mountPoint).toStdString(), "cpinit.ini", "[winpos]\r\nleft=10\r\ntop=20\r\n", [&] {
            IniFile ini(path);
            const QString expected = QStringLiteral("Unable to write to ") + path;
            std::string failures;
            try {
                // The value 11 is as long as 10, so overwriting the old bytes would need no extra
                // room. The write must fail because a complete second copy of the file doesn't
                // fit.
                ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("left"), 11);
                failures += "a single write reported no error; ";
            } catch (const IniWriteError& error) {
                // The kind of error is not enough: its text must name the path of the file the
                // user knows, not that of the new file being written.
                if (error.message() != expected) failures += "single write: " + error.message().toStdString() + "; ";
            }
            // The same object goes on after the failed write, so this also shows that the first
            // error leaves it usable.
            try {
                IniBatch batch(ini);
                ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("left"), 11);
                ini.WriteInteger(QStringLiteral("winpos"), QStringLiteral("top"), 21);
                batch.Commit();
                failures += "a batch reported no error; ";
            } catch (const IniWriteError& error) {
                if (error.message() != expected) failures += "batch: " + error.message().toStdString() + "; ";
            }
            return failures;
        });
    // Where no small file system can be set up, nothing has been tested. The skip has to come
    // before the check, which would otherwise count this as a failure.
    if (run.outcome == FullDiskRun::Unavailable) GTEST_SKIP() << "no small file system: " << run.message;
    EXPECT_EQ(run.outcome, FullDiskRun::Passed) << run.message;
}
