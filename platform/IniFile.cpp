#include "platform/IniFile.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Gbk.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <vector>

namespace platform {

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

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The line end that closes a line's bytes: "\r\n", "\n", or none.
QByteArrayView LineEndOf(const QByteArray& line)
{
    if (line.endsWith("\r\n")) return QByteArrayView(line).last(2);
    if (line.endsWith('\n')) return QByteArrayView(line).last(1);
    return {};
}

}  // namespace

struct IniFile::Content {
    // The file's lines as read, each with its own line end (only the last may
    // have none), and the same lines as text without their line ends.
    std::vector<QByteArray> lines;
    std::vector<QString> texts;
    // The line end of added lines: CR LF unless the file has LF only.
    QByteArray lineEnd = QByteArrayLiteral("\r\n");

    // The index: the first section of each folded name, and in it the first
    // key of each folded name.
    struct Key {
        int line;
        QString value;
    };
    struct Section {
        int header;     // the line of "[name]"
        int end;        // the line of the next section's header, or the line count
        QStringList keys;  // names as written, first occurrences in file order
        QHash<QString, Key> byName;
    };
    std::vector<Section> sections;
    QHash<QString, int> sectionByName;

    bool changed = false;  // a batch holds writes not yet on disk
    // What the file on disk looked like when read, to notice changes.
    bool exists = false;
    bool readable = true;  // false: a file that exists but could not be read
    qint64 size = -1;
    QDateTime modified;

    void Parse(const QByteArray& data);
    void Index();
    Section* Find(const QString& section);
    const Section* Find(const QString& section) const { return const_cast<Content*>(this)->Find(section); }
    void InsertLine(int at, const QString& text);
    void ReplaceLine(int at, const QString& text);
    void RemoveLine(int at);
    bool Write(const QString& section, const QString& key, const QString& value);
    bool Erase(const QString& section, const QString& key);
};

void IniFile::Content::Parse(const QByteArray& data)
{
    lineEnd = data.contains("\r\n") || !data.contains('\n') ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    for (qsizetype start = 0; start < data.size();) {
        const qsizetype newline = data.indexOf('\n', start);
        const qsizetype end = newline < 0 ? data.size() : newline + 1;
        lines.push_back(data.sliced(start, end - start));
        start = end;
    }
    // One decoding of the whole file; a line at a time only if a malformed
    // byte took a line end with it.
    QStringList decoded = FromGbk(data).split(u'\n');
    if (!decoded.isEmpty() && decoded.back().isEmpty() && data.endsWith('\n')) decoded.removeLast();
    const bool whole = decoded.size() == qsizetype(lines.size());
    texts.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QString text = whole ? decoded[qsizetype(i)] : FromGbk(lines[i]);
        if (!whole && text.endsWith(u'\n')) text.chop(1);
        if (text.endsWith(u'\r')) text.chop(1);
        texts.push_back(std::move(text));
    }
    Index();
}

void IniFile::Content::Index()
{
    sections.clear();
    sectionByName.clear();
    int open = -1;     // the section whose end is not yet known
    int current = -1;  // the section that the keys read now belong to
    for (int i = 0; i < int(texts.size()); ++i) {
        Line line = Classify(texts[size_t(i)]);
        if (line.kind == Line::Section) {
            if (open >= 0) sections[size_t(open)].end = i;
            open = current = -1;
            const QString folded = Folded(line.name);
            if (sectionByName.contains(folded)) continue;  // a later section of a known name
            current = open = int(sections.size());
            sectionByName.insert(folded, current);
            sections.push_back(Section{i, int(texts.size()), {}, {}});
        } else if (line.kind == Line::Key && current >= 0) {
            Section& section = sections[size_t(current)];
            const QString folded = Folded(line.name);
            if (section.byName.contains(folded)) continue;
            section.byName.insert(folded, Key{i, std::move(line.value)});
            section.keys << line.name;
        }
    }
}

IniFile::Content::Section* IniFile::Content::Find(const QString& section)
{
    const auto at = sectionByName.constFind(Folded(section));
    return at == sectionByName.constEnd() ? nullptr : &sections[size_t(*at)];
}

void IniFile::Content::InsertLine(int at, const QString& text)
{
    // A last line without a line end gets one before a line follows it.
    if (at > 0 && LineEndOf(lines[size_t(at - 1)]).isEmpty()) lines[size_t(at - 1)] += lineEnd;
    lines.insert(lines.begin() + at, ToGbkBytes(text) + lineEnd);
    texts.insert(texts.begin() + at, text);
}

void IniFile::Content::ReplaceLine(int at, const QString& text)
{
    QByteArray& line = lines[size_t(at)];
    line = ToGbkBytes(text) + LineEndOf(line).toByteArray();
    texts[size_t(at)] = text;
}

void IniFile::Content::RemoveLine(int at)
{
    lines.erase(lines.begin() + at);
    texts.erase(texts.begin() + at);
}

bool IniFile::Content::Write(const QString& section, const QString& key, const QString& value)
{
    if (Section* found = Find(section)) {
        const auto known = found->byName.find(Folded(key));
        if (known != found->byName.end()) {
            // In place; only the value changes, the index stays valid.
            ReplaceLine(known->line, Classify(texts[size_t(known->line)]).name + u'=' + value);
            known->value = value;
            return true;
        }
        // After the section's last non-blank line, so that a blank line
        // before the next section stays where it is.
        int last = found->end - 1;
        while (last > found->header && IsBlank(texts[size_t(last)])) --last;
        InsertLine(last + 1, key + u'=' + value);
    } else {
        const int end = int(lines.size());
        if (end > 0 && !IsBlank(texts.back())) InsertLine(end, QString());
        InsertLine(int(lines.size()), u'[' + section + u']');
        InsertLine(int(lines.size()), key + u'=' + value);
    }
    Index();
    return true;
}

bool IniFile::Content::Erase(const QString& section, const QString& key)
{
    const Section* found = Find(section);
    if (!found) return false;
    const auto known = found->byName.constFind(Folded(key));
    if (known == found->byName.constEnd()) return false;
    RemoveLine(known->line);
    Index();
    return true;
}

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
    if (file.open(QIODevice::ReadOnly))
        content->Parse(file.readAll());
    else
        content->readable = !content->exists;
    cache_ = std::move(content);
    return *cache_;
}

const IniFile::Content& IniFile::Current() const
{
    return batch_ ? *batch_ : Load();
}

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
    if (info.exists() && (!info.isWritable() || !(info.permissions() & kAnyWrite)))
        throw IniWriteError(fileName_);
    // Writing what could not be read would drop the rest of the file.
    if (!content.readable) throw IniWriteError(fileName_);

    QByteArray data;
    for (const QByteArray& line : content.lines) data += line;

    // Written to a new file that replaces the old one only when complete.
    // The explicit flush: commit() alone can report success for buffered
    // bytes that never reached the disk (a full disk) and then put the
    // incomplete file in place of the old one.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly)) throw IniWriteError(fileName_);
    const bool written = file.write(data) == data.size() && file.flush() &&
                         file.error() == QFileDevice::NoError && file.commit();
    if (!written) {
        file.cancelWriting();
        throw IniWriteError(fileName_);
    }

    auto saved = std::make_unique<Content>(content);
    const QFileInfo after(fileName_);
    saved->changed = false;
    saved->exists = after.exists();
    saved->size = after.size();
    saved->modified = after.lastModified();
    cache_ = std::move(saved);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    const Content::Section* found = Current().Find(section);
    return found ? found->keys : QStringList();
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

IniBatch::~IniBatch()
{
    ini_.batch_.reset();
}

void IniBatch::Commit()
{
    const std::unique_ptr<IniFile::Content> collected = std::move(ini_.batch_);
    if (collected && collected->changed) ini_.Save(*collected);
}

}  // namespace platform
