#include "platform/IniFile.h"

namespace platform {

struct IniFile::Content {};

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {}
IniFile::~IniFile() = default;
QStringList IniFile::ReadSection(const QString&) const { return {}; }
bool IniFile::ValueExists(const QString&, const QString&) const { return false; }
QString IniFile::ReadString(const QString&, const QString&, const QString& fallback) const { return fallback; }
int IniFile::ReadInteger(const QString&, const QString&, int fallback) const { return fallback; }
bool IniFile::ReadBool(const QString&, const QString&, bool fallback) const { return fallback; }
void IniFile::WriteString(const QString&, const QString&, const QString&) {}
void IniFile::WriteInteger(const QString&, const QString&, int) {}
void IniFile::WriteBool(const QString&, const QString&, bool) {}
void IniFile::DeleteKey(const QString&, const QString&) {}

}  // namespace platform
