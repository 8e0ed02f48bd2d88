#pragma once

// Message boxes on QMessageBox, with the flags and answers of the classic API.

#include <QString>

class QWidget;

namespace platform {

// Buttons (one of).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNO = 0x04;
// Icons (one of, or none).
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal box owned by owner (nullptr: no owner window). Returns the button
// the user pressed; closing the box counts as Cancel, No or OK, whichever the
// box has.
int MessageBoxA(QWidget* owner, const QString& text, const QString& caption, unsigned flags);

// The plain message: OK, no icon, the application title as caption, owned by
// the active window.
void ShowMessage(const QString& text);

}  // namespace platform
