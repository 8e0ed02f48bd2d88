#include "platform/IniFile.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Gbk.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace platform {

struct IniFile::Content {
    QStringList lines;  // without line ends
    bool crlf = true;   // line ends to write: CR LF unless the file has LF only
    // What the file on disk looked like when read, to notice changes.
    bool exists = false;
    bool readable = true;  // false: a file that exists but could not be read
    qint64 size = -1;
    QDateTime modified;
};

namespace {

// Names match regardless of the case of Latin letters.
QString Folded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        if (c.script() == QChar::Script_Latin) c = c.toCaseFolded();
    return folded;
}

struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;  // section or key name
    QString value;
};

Line Classify(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) return {};
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        const QString name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
        return {Line::Section, name.trimmed(), {}};
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0) return {};
    return {Line::Key, trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

// Lines [first, end) of the first section of that name, first being the line
// after its header; nullopt when the file has no such section.
struct Range {
    int header;
    int end;
};

std::optional<Range> FindSection(const QStringList& lines, const QString& section)
{
    const QString wanted = Folded(section);
    for (int i = 0; i < lines.size(); ++i) {
        const Line line = Classify(lines[i]);
        if (line.kind != Line::Section || Folded(line.name) != wanted) continue;
        int end = i + 1;
        while (end < lines.size() && Classify(lines[end]).kind != Line::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

// Index of the key's first line in the section, or -1.
int FindKey(const QStringList& lines, const Range& range, const QString& key)
{
    const QString wanted = Folded(key);
    for (int i = range.header + 1; i < range.end; ++i) {
        const Line line = Classify(lines[i]);
        if (line.kind == Line::Key && Folded(line.name) == wanted) return i;
    }
    return -1;
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {}

IniFile::~IniFile() = default;

const IniFile::Content& IniFile::Load() const
{
    const QFileInfo info(fileName_);
    if (cache_ && cache_->exists == info.exists() && cache_->size == info.size() &&
        cache_->modified == info.lastModified())
        return *cache_;

    auto content = std::make_unique<Content>();
    content->exists = info.exists();
    content->size = info.size();
    content->modified = info.lastModified();
    QFile file(fileName_);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        content->crlf = data.contains("\r\n") || !data.contains('\n');
        content->lines = FromGbk(data).split(u'\n');
        // A final line end leaves one empty piece behind it.
        if (!content->lines.isEmpty() && content->lines.back().isEmpty()) content->lines.removeLast();
        for (QString& line : content->lines)
            if (line.endsWith(u'\r')) line.chop(1);
    } else {
        content->readable = !content->exists;
    }
    cache_ = std::move(content);
    return *cache_;
}

void IniFile::Save(const Content& content)
{
    const QFileInfo info(fileName_);
    // A file without any write permission bit is read-only, also for a user
    // whom the system would let write it anyway (root).
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & kAnyWrite)))
        throw IniWriteError(fileName_);
    // Writing what could not be read would drop the rest of the file.
    if (!content.readable) throw IniWriteError(fileName_);

    const QString lineEnd = content.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : content.lines) text += line + lineEnd;

    // Written to a new file that replaces the old one only when complete.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) throw IniWriteError(fileName_);
    const QByteArray data = ToGbkBytes(text);
    if (file.write(data) != data.size() || !file.commit()) {
        file.cancelWriting();
        throw IniWriteError(fileName_);
    }

    auto saved = std::make_unique<Content>(content);
    const QFileInfo written(fileName_);
    saved->exists = written.exists();
    saved->size = written.size();
    saved->modified = written.lastModified();
    cache_ = std::move(saved);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    const Content& content = Load();
    QStringList keys;
    const auto range = FindSection(content.lines, section);
    if (!range) return keys;
    QStringList seen;  // folded names, so that a repeated key is listed once
    for (int i = range->header + 1; i < range->end; ++i) {
        const Line line = Classify(content.lines[i]);
        if (line.kind != Line::Key) continue;
        const QString folded = Folded(line.name);
        if (seen.contains(folded)) continue;
        seen << folded;
        keys << line.name;
    }
    return keys;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Content& content = Load();
    const auto range = FindSection(content.lines, section);
    return range && FindKey(content.lines, *range, key) >= 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const Content& content = Load();
    const auto range = FindSection(content.lines, section);
    if (!range) return fallback;
    const int at = FindKey(content.lines, *range, key);
    return at < 0 ? fallback : Classify(content.lines[at]).value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const
{
    const QString text = ReadString(section, key, QString());
    return StrToIntDef(text, fallback);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Content content = Load();
    QStringList& lines = content.lines;
    if (const auto range = FindSection(lines, section)) {
        const int at = FindKey(lines, *range, key);
        if (at >= 0) {
            lines[at] = Classify(lines[at]).name + u'=' + value;
        } else {
            // After the section's last non-blank line, so that a blank line
            // before the next section stays where it is.
            int last = range->end - 1;
            while (last > range->header && IsBlank(lines[last])) --last;
            lines.insert(last + 1, key + u'=' + value);
        }
    } else {
        if (!lines.isEmpty() && !IsBlank(lines.back())) lines << QString();
        lines << u'[' + section + u']' << key + u'=' + value;
    }
    Save(content);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseKey(const QString& section, const QString& key)
{
    Content content = Load();
    const auto range = FindSection(content.lines, section);
    if (!range) return;
    const int at = FindKey(content.lines, *range, key);
    if (at < 0) return;
    content.lines.removeAt(at);
    Save(content);
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    try {
        EraseKey(section, key);
    } catch (const IniWriteError&) {
        // Deleting reports nothing.
    }
}

}  // namespace platform
