#pragma once

// Fonts and colours of the windows.

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {

// The Ming face that stands for 宋体 (and SimSun): like 宋体 it draws every
// ASCII character half as wide as a Chinese one, which the report's columns
// rely on.
QString SongTiFace();
// The face that draws what SongTiFace() lacks.
QString SongTiFallbackFace();
// The name "宋体" itself, as the settings store it.
QString SongTiName();

// Maps 宋体 and SimSun to SongTiFace(), then SongTiFallbackFace(), for every
// QFont of the process.
void InstallFontSubstitutions();

// 宋体 at 12 pixels: the window font.
QFont WindowFont();

// Colour numbers as the settings store them: red + 256 * green + 65536 * blue.
// Only the low 24 bits count on reading.
QColor ColorFromNumber(int number);
int ColorToNumber(const QColor& color);

}  // namespace platform
