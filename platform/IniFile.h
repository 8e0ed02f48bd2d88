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
// Reads see the file as it is on disk (it is read again when it changed).
// Every write goes to disk at once: the whole file is written to a new file
// beside it that then replaces the old one, so the file is never left half
// written. Comments, blank lines, unknown keys and the file's line-end style
// are kept.

#include <QString>
#include <QStringList>

#include <memory>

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
    struct Content;
    const Content& Load() const;
    void Save(const Content& content);

    QString fileName_;
    mutable std::unique_ptr<Content> cache_;
};

}  // namespace platform
