#include "platform/RichEdit.h"

namespace platform {

struct RichEdit::ByteMap {};

QFont TextAttributes::Font() const { return QFont(name); }
TextAttributes TextAttributes::FromFont(const QFont& font, const QColor& color)
{
    TextAttributes a;
    a.name = font.family();
    a.color = color;
    return a;
}

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {}
RichEdit::~RichEdit() = default;
QString RichEdit::FontName() const { return font().family(); }
double RichEdit::FontSize() const { return font().pointSizeF(); }
void RichEdit::SetFontName(const QString&) {}
void RichEdit::SetFontSize(double) {}
QColor RichEdit::BackgroundColor() const { return {}; }
void RichEdit::SetBackgroundColor(const QColor&) {}
TextAttributes RichEdit::DefAttributes() const { return defAttributes_; }
void RichEdit::SetDefAttributes(const TextAttributes& a) { defAttributes_ = a; }
void RichEdit::SetLinesText(const QString& text) { setPlainText(text); }
void RichEdit::SetLinesTextGbk(std::string_view) {}
QString RichEdit::LinesText() const { return toPlainText(); }
std::string RichEdit::LinesTextGbk() const { return {}; }
int RichEdit::TextLength() const { return 0; }
int RichEdit::FindText(const QString&, int, int, bool) const { return -1; }
int RichEdit::SelStart() const { return 0; }
int RichEdit::SelLength() const { return 0; }
void RichEdit::SetSelStart(int) {}
void RichEdit::SetSelLength(int) {}
TextAttributes RichEdit::SelAttributes() const { return {}; }
void RichEdit::SetSelAttributes(const TextAttributes&) {}
void RichEdit::SetSelColor(const QColor&) {}
void RichEdit::SetSelBold(bool) {}
void RichEdit::Undo() {}
void RichEdit::CopyToClipboard() {}
void RichEdit::CutToClipboard() {}
void RichEdit::PasteFromClipboard() {}
void RichEdit::ClearSelection() {}
void RichEdit::SelectAll() {}
void RichEdit::Print(QPrinter&, const QString&) {}
void RichEdit::changeEvent(QEvent* event) { QTextEdit::changeEvent(event); }

}  // namespace platform
