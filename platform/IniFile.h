#pragma once

// An INI file on disk, read and written through names and values as text.
//
// The file is GBK; CR LF and LF line ends read alike, and a last line without
// a line end is read as well. "[name]" opens a section, "key=value" is a key
// (blanks around key and value are dropped), lines starting with ';' or '#'
// are comments. Section and key names that differ only in the case of Latin
// letters are the same name; the first section and the first key of a name
// count.
//
// Reads see the file as it is on disk: it is read and indexed once, and again
// only when its size or modification time changed, so a lookup costs the same
// in a small file as in a large one.
// Every write goes to disk at once, unless an IniBatch is open: the whole file
// is written to a new file beside it that then replaces the old one, so the
// file is never left half written. A write changes only the lines of the keys
// it writes (and a section line it adds); every other line keeps its bytes,
// line end included, whether or not they are GBK.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace platform {

class IniFile {
public:
    explicit IniFile(const QString& fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& FileName() const { return fileName_; }

    // The keys of a section in file order; empty for a missing section or file.
    QStringList ReadSection(const QString& section) const;
    // The keys of a section in file order, each with its value: what
    // ReadSection and ReadString give, from one look at the file.
    QList<std::pair<QString, QString>> ReadSectionValues(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after 0x; anything else gives fallback.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    // Read as an integer: any value but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;

    // Replace the key's value where it stands, or append the key to its
    // section, creating section and file as needed. Raise IniWriteError
    // ("Unable to write to <path>") when the file cannot be written; the file
    // on disk is then unchanged.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // Remove the key from the file; raises IniWriteError when the file cannot
    // be written.
    void EraseKey(const QString& section, const QString& key);
    // As EraseKey, but reports nothing, a failed write included.
    void DeleteKey(const QString& section, const QString& key);

private:
    friend class IniBatch;
    struct Content;
    // The file as last read, read again when it changed on disk.
    const Content& Load() const;
    // What reads see: the open batch's content, or the file's.
    const Content& Current() const;
    // Applies a write (apply returns whether it changed anything) to the open
    // batch, or to the file at once.
    void Change(const std::function<bool(Content&)>& apply);
    void Save(const Content& content);

    QString fileName_;
    mutable std::unique_ptr<Content> cache_;
    std::unique_ptr<Content> batch_;  // writes of the open batch, not yet on disk
};

// Collects the writes made to an IniFile while it lives and puts them on disk
// as one replacement of the file: all new values or, when the file cannot be
// written, none. Reads through the IniFile see the collected writes. Writes
// not committed are dropped when the batch ends. Batches do not nest.
class IniBatch {
public:
    explicit IniBatch(IniFile& ini);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Raises IniWriteError when the file cannot be written; the file on disk
    // is then unchanged and the collected writes are dropped.
    void Commit();

private:
    IniFile& ini_;
};

}  // namespace platform
