#include "platform/Dialogs.h"

#include <QPrinter>

namespace platform {

bool FontDialog::Execute(QWidget*) { return false; }
bool ColorDialog::Execute(QWidget*) { return false; }
bool OpenDialog::Execute(QWidget*) { return false; }
bool SaveDialog::Execute(QWidget*) { return false; }
PrintDialog::PrintDialog() : printer_(std::make_unique<QPrinter>()) {}
PrintDialog::~PrintDialog() = default;
bool PrintDialog::Execute(QWidget*) { return false; }

}  // namespace platform
