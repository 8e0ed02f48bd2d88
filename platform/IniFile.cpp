#include "platform/IniFile.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/FileReplace.h"
#include "platform/Gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace platform {

namespace {

bool FoldsDifferently(QChar c)
{
    if (c.unicode() < 0x80) return c >= u'A' && c <= u'Z';
    return c.script() == QChar::Script_Latin && c.toCaseFolded() != c;
}

// Names match regardless of the case of Latin letters.
QString Folded(const QString& name)
{
    // Most names (Chinese, lower case) fold to themselves: no copy then.
    if (std::none_of(name.begin(), name.end(), FoldsDifferently)) return name;
    QString folded = name;
    for (QChar& c : folded)
        if (c.script() == QChar::Script_Latin) c = c.toCaseFolded();
    return folded;
}

struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    QStringView name;  // section or key name
    QStringView value;
};

Line Classify(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) return {};
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        const QStringView name = close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1);
        return {Line::Section, name.trimmed(), {}};
    }
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0) return {};
    return {Line::Key, trimmed.first(equals).trimmed(), trimmed.sliced(equals + 1).trimmed()};
}

// A line's text without its line end.
QString TextOf(const QByteArray& line)
{
    QString text = FromGbk(line);
    if (text.endsWith(u'\n')) text.chop(1);
    if (text.endsWith(u'\r')) text.chop(1);
    return text;
}

bool IsBlank(const QByteArray& line) { return TextOf(line).trimmed().isEmpty(); }

// The line end that closes a line's bytes: "\r\n", "\n", or none.
QByteArrayView LineEndOf(const QByteArray& line)
{
    if (line.endsWith("\r\n")) return QByteArrayView(line).last(2);
    if (line.endsWith('\n')) return QByteArrayView(line).last(1);
    return {};
}

// True when the line's first character after blanks is '['. Checked on the
// bytes: GBK's only blank outside ASCII is the ideographic space A1 A1, and a
// line starts on a character boundary.
bool StartsSection(const QByteArray& line)
{
    qsizetype i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r') {
            ++i;
        } else if (c == '\xA1' && i + 1 < line.size() && line[i + 1] == '\xA1') {
            i += 2;
        } else {
            return c == '[';
        }
    }
    return false;
}

}  // namespace

struct IniFile::Content {
    // The file's lines as read, each with its own line end (only the last may
    // have none). Lines not yet written refer into data, the file's bytes.
    QByteArray data;
    std::vector<QByteArray> lines;
    // The line end of added lines: CR LF unless the file has LF only.
    QByteArray lineEnd = QByteArrayLiteral("\r\n");

    // The index: the first section of each folded name, and in it the first
    // key of each folded name.
    struct Key {
        int line;
        QString value;
    };
    struct Section {
        int header;  // the line of "[name]"
        int end;     // the line of the next section's header, or the line count
        // The keys, read when the section is first looked up: a lookup then
        // costs what its own section costs, whatever the file's size.
        bool indexed = false;
        QStringList keys;  // names as written, first occurrences in file order
        QHash<QString, Key> byName;
    };
    mutable std::vector<Section> sections;
    QHash<QString, int> sectionByName;

    bool changed = false;  // a batch holds writes not yet on disk
    // What the file on disk looked like when read, to notice changes.
    bool exists = false;
    bool readable = true;  // false: a file that exists but could not be read
    qint64 size = -1;
    qint64 modified = 0;  // nanoseconds since the epoch

    void Parse(const QByteArray& bytes);
    void Reparse();
    void Index();
    void IndexKeys(Section& section) const;
    Section* Find(const QString& section);
    const Section* Find(const QString& section) const { return const_cast<Content*>(this)->Find(section); }
    void InsertLine(int at, const QString& text);
    void ReplaceLine(int at, const QString& text);
    void RemoveLine(int at);
    bool Write(const QString& section, const QString& key, const QString& value);
    bool Erase(const QString& section, const QString& key);
};

void IniFile::Content::Parse(const QByteArray& bytes)
{
    data = bytes;
    lines.clear();
    lineEnd = data.contains("\r\n") || !data.contains('\n') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype newline = data.indexOf('\n', start);
        const qsizetype end = newline < 0 ? data.size() : newline + 1;
        // data is never changed, so its bytes outlive these views of them.
        lines.push_back(QByteArray::fromRawData(data.constData() + start, end - start));
        start = end;
    }
    Index();
}

// After lines were added or removed: the lines joined and read again.
void IniFile::Content::Reparse()
{
    QByteArray joined;
    for (const QByteArray& line : lines) joined += line;
    Parse(joined);
}

void IniFile::Content::Index()
{
    sections.clear();
    sectionByName.clear();
    int open = -1;  // the section whose end is not yet known
    for (int i = 0; i < int(lines.size()); ++i) {
        if (!StartsSection(lines[size_t(i)])) continue;
        const QString text = TextOf(lines[size_t(i)]);
        const Line line = Classify(text);
        if (line.kind != Line::Section) continue;
        if (open >= 0) sections[size_t(open)].end = i;
        open = -1;
        const QString folded = Folded(line.name.toString());
        if (sectionByName.contains(folded)) continue;  // a later section of a known name
        open = int(sections.size());
        sectionByName.insert(folded, open);
        sections.push_back(Section {i, int(lines.size()), false, {}, {}});
    }
}

void IniFile::Content::IndexKeys(Section& section) const
{
    section.indexed = true;
    const int first = section.header + 1;
    QByteArray bytes;
    for (int i = first; i < section.end; ++i) bytes += lines[size_t(i)];
    // One decoding of the section serves every line, unless a malformed byte
    // took a line end with it; then each line is decoded alone.
    const QString text = FromGbk(bytes);
    const bool whole = text.count(u'\n') == bytes.count('\n');
    qsizetype start = 0;
    QString alone;
    for (int i = first; i < section.end; ++i) {
        QStringView lineText;
        if (whole) {
            const qsizetype newline = text.indexOf(u'\n', start);
            const qsizetype end = newline < 0 ? text.size() : newline;
            lineText = QStringView(text).sliced(start, end - start);
            start = end + 1;
        } else {
            alone = TextOf(lines[size_t(i)]);
            lineText = alone;
        }
        const Line line = Classify(lineText);
        if (line.kind != Line::Key) continue;
        const QString name = line.name.toString();
        const QString folded = Folded(name);
        if (section.byName.contains(folded)) continue;
        section.byName.insert(folded, Key {i, line.value.toString()});
        section.keys << name;
    }
}

IniFile::Content::Section* IniFile::Content::Find(const QString& section)
{
    const auto at = sectionByName.constFind(Folded(section));
    if (at == sectionByName.constEnd()) return nullptr;
    Section& found = sections[size_t(*at)];
    if (!found.indexed) IndexKeys(found);
    return &found;
}

void IniFile::Content::InsertLine(int at, const QString& text)
{
    // A last line without a line end gets one before a line follows it.
    if (at > 0 && LineEndOf(lines[size_t(at - 1)]).isEmpty()) lines[size_t(at - 1)] = lines[size_t(at - 1)] + lineEnd;
    lines.insert(lines.begin() + at, ToGbkBytes(text) + lineEnd);
}

void IniFile::Content::ReplaceLine(int at, const QString& text)
{
    QByteArray& line = lines[size_t(at)];
    line = ToGbkBytes(text) + LineEndOf(line).toByteArray();
}

void IniFile::Content::RemoveLine(int at) { lines.erase(lines.begin() + at); }

bool IniFile::Content::Write(const QString& section, const QString& key, const QString& value)
{
    if (Section* found = Find(section)) {
        const auto known = found->byName.find(Folded(key));
        if (known != found->byName.end()) {
            // In place; only the value changes, the index stays valid.
            const QString line = TextOf(lines[size_t(known->line)]);
            ReplaceLine(known->line, Classify(line).name.toString() + u'=' + value);
            known->value = value;
            return true;
        }
        // After the section's last non-blank line, so that a blank line
        // before the next section stays where it is.
        int last = found->end - 1;
        while (last > found->header && IsBlank(lines[size_t(last)])) --last;
        InsertLine(last + 1, key + u'=' + value);
    } else {
        const int end = int(lines.size());
        if (end > 0 && !IsBlank(lines.back())) InsertLine(end, QString());
        InsertLine(int(lines.size()), u'[' + section + u']');
        InsertLine(int(lines.size()), key + u'=' + value);
    }
    Reparse();
    return true;
}

bool IniFile::Content::Erase(const QString& section, const QString& key)
{
    const Section* found = Find(section);
    if (!found) return false;
    const auto known = found->byName.constFind(Folded(key));
    if (known == found->byName.constEnd()) return false;
    RemoveLine(known->line);
    Reparse();
    return true;
}

IniFile::IniFile(const QString& fileName) : fileName_(fileName) { }

IniFile::~IniFile() = default;

namespace {

struct DiskState {
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0;
};

// One stat() call: every lookup checks whether the file changed, so this is
// kept to the least the check needs.
DiskState StateOnDisk(const QByteArray& nativeName)
{
    struct stat info { };
    if (::stat(nativeName.constData(), &info) != 0) return {};
    return {true, qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

const IniFile::Content& IniFile::Load() const
{
    const DiskState disk = StateOnDisk(QFile::encodeName(fileName_));
    if (cache_ && cache_->exists == disk.exists && cache_->size == disk.size && cache_->modified == disk.modified)
        return *cache_;

    auto content = std::make_unique<Content>();
    content->exists = disk.exists;
    content->size = disk.size;
    content->modified = disk.modified;
    QFile file(fileName_);
    if (file.open(QIODevice::ReadOnly))
        content->Parse(file.readAll());
    else
        content->readable = !content->exists;
    cache_ = std::move(content);
    return *cache_;
}

const IniFile::Content& IniFile::Current() const { return batch_ ? *batch_ : Load(); }

void IniFile::Change(const std::function<bool(Content&)>& apply)
{
    if (batch_) {
        if (apply(*batch_)) batch_->changed = true;
        return;
    }
    Content content = Load();
    if (apply(content)) Save(content);
}

void IniFile::Save(const Content& content)
{
    const QFileInfo info(fileName_);
    // A file without any write permission bit is read-only, also for a user
    // whom the system would let write it anyway (root).
    constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & kAnyWrite))) throw IniWriteError(fileName_);
    // Writing what could not be read would drop the rest of the file.
    if (!content.readable) throw IniWriteError(fileName_);

    QByteArray data;
    for (const QByteArray& line : content.lines) data += line;

    QString reason;
    if (!ReplaceFile(fileName_, data, reason)) throw IniWriteError(fileName_);

    auto saved = std::make_unique<Content>(content);
    const DiskState after = StateOnDisk(QFile::encodeName(fileName_));
    saved->changed = false;
    saved->exists = after.exists;
    saved->size = after.size;
    saved->modified = after.modified;
    cache_ = std::move(saved);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    const Content::Section* found = Current().Find(section);
    return found ? found->keys : QStringList();
}

QList<std::pair<QString, QString>> IniFile::ReadSectionValues(const QString& section) const
{
    QList<std::pair<QString, QString>> values;
    const Content::Section* found = Current().Find(section);
    if (!found) return values;
    values.reserve(found->keys.size());
    for (const QString& key : found->keys) values.append({key, found->byName.value(Folded(key)).value});
    return values;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Content::Section* found = Current().Find(section);
    return found && found->byName.contains(Folded(key));
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const Content::Section* found = Current().Find(section);
    if (!found) return fallback;
    const auto known = found->byName.constFind(Folded(key));
    return known == found->byName.constEnd() ? fallback : known->value;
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
    Change([&](Content& content) { return content.Write(section, key, value); });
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
    Change([&](Content& content) { return content.Erase(section, key); });
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    try {
        EraseKey(section, key);
    } catch (const IniWriteError&) {
        // Deleting reports nothing.
    }
}

IniBatch::IniBatch(IniFile& ini) : ini_(ini)
{
    Q_ASSERT(!ini_.batch_);
    ini_.batch_ = std::make_unique<IniFile::Content>(ini_.Load());
    ini_.batch_->changed = false;
}

IniBatch::~IniBatch() { ini_.batch_.reset(); }

void IniBatch::Commit()
{
    const std::unique_ptr<IniFile::Content> collected = std::move(ini_.batch_);
    if (collected && collected->changed) ini_.Save(*collected);
}

}  // namespace platform
