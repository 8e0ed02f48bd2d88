/*
 * Makes a QTextEdit addressable by GBK byte offsets. Map() walks the document and records the
 * offset of each flat character and document position; LinesText(), TextLength(), FindText() and
 * the selection calls read that cached map. A contentsChanged signal drops it and the next query
 * builds it again, so a reference from Map() must not be kept across an edit. For the selection,
 * byte offsets come in through DocPositionAtOrBefore() or DocPositionAtOrAfter() and go out
 * through ByteOfDocPosition().
 */
#include "platform/RichEdit.h"

#include "platform/Errors.h"
#include "platform/Gbk.h"

#include <QEvent>
#include <QPalette>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// The box's text as LinesText() gives it, with the GBK byte offset of every
// character of it and of every document position.
struct RichEdit::ByteMap {
    QString flat;
    std::vector<int> flatByte;  // byte offset of flat[i]; one more entry for the end
    // For the letter a, a Chinese character, a line break and the letter b, flatByte is 0, 1, 3,
    // 4, 5, 6 and docByte is 0, 1, 3, 5, 6: the break is one document position but two flat
    // characters.
    std::vector<int> docByte;   // byte offset of document position p, 0 <= p < characterCount()
};

namespace {

// GBK bytes of one BMP character, remembered per character: the same bytes
// that ToGbk gives for the text as a whole, since GBK has no shift state.
int GbkWidth(char16_t c)
{
    if (c < 0x80) return 1;
    static std::array<std::uint8_t, 0x10000> widths {};
    std::uint8_t& width = widths[c];
    if (width == 0) width = std::uint8_t(ToGbkBytes(QString(QChar(c))).size());
    return width;
}

int GbkWidth(char16_t high, char16_t low)
{
    const QChar pair[2] = {QChar(high), QChar(low)};
    return int(ToGbkBytes(QString(pair, 2)).size());
}

const QString kLineEnd = QStringLiteral("\r\n");

// An empty name, zero size or invalid colour is not set at all, so merging the format keeps what
// the text already has for it.
QTextCharFormat FormatOf(const TextAttributes& a, bool withStyle)
{
    QTextCharFormat format;
    if (!a.name.isEmpty()) format.setFontFamilies({a.name});
    if (a.size > 0) format.setFontPointSize(a.size);
    if (a.color.isValid()) format.setForeground(a.color);
    if (withStyle) {
        format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(a.italic);
        format.setFontUnderline(a.underline);
        format.setFontStrikeOut(a.strikeOut);
    }
    return format;
}

}  // namespace

QFont TextAttributes::Font() const
{
    QFont font(name);
    if (size > 0) font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

TextAttributes TextAttributes::FromFont(const QFont& font, const QColor& color)
{
    TextAttributes a;
    a.name = font.family();
    // pointSizeF() is -1 for a font sized in pixels; 0 stands for that here, and SelAttributes()
    // replaces it with FontSize().
    a.size = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    a.color = color;
    a.bold = font.bold();
    a.italic = font.italic();
    a.underline = font.underline();
    a.strikeOut = font.strikeOut();
    return a;
}

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);  // Tab types a tab
    // The selection stays visible while another control has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // Unhinted advances, whatever the machine's font settings: a report laid
    // out in columns relies on ASCII characters being exactly half as wide as
    // Chinese ones, which full hinting rounds away at many sizes.
    QFont f = font();
    f.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(f);
    defAttributes_.name = FontName();
    defAttributes_.size = FontSize();
    // Offsets hold for one state of the text only, so a change drops the map and Map() rebuilds it
    // on the next query.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { map_.reset(); });
}

RichEdit::~RichEdit() = default;

QString RichEdit::FontName() const { return font().family(); }

double RichEdit::FontSize() const
{
    const QFont f = font();
    if (f.pointSizeF() > 0) return f.pointSizeF();
    constexpr double kPointsPerInch = 72.0;
    // A font of 16 pixels at 96 dots per inch gives 16 * 72 / 96 = 12 points.
    return f.pixelSize() * kPointsPerInch / logicalDpiY();
}

void RichEdit::SetFontName(const QString& name)
{
    QFont f = font();
    f.setFamilies({name});
    setFont(f);
}

void RichEdit::SetFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void RichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);  // also gives the document the new default font
    if (event->type() == QEvent::FontChange) {
        // Overwrites a name or size given through SetDefAttributes(); colour and style flags stay.
        defAttributes_.name = FontName();
        defAttributes_.size = FontSize();
    }
}

QColor RichEdit::BackgroundColor() const { return palette().color(QPalette::Base); }

void RichEdit::SetBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);  // every colour group
    setPalette(p);
}

TextAttributes RichEdit::DefAttributes() const { return defAttributes_; }

void RichEdit::SetDefAttributes(const TextAttributes& attributes)
{
    defAttributes_ = attributes;
    // Only an empty box takes the new attributes at once; existing text keeps its format, and the
    // next SetLinesText() uses them.
    if (document()->isEmpty()) setCurrentCharFormat(FormatOf(defAttributes_, true));
}

void RichEdit::SetLinesText(const QString& text)
{
    QString lines = text;
    // CR LF has to go first: replacing the lone CR before it would turn one line end into two.
    lines.replace(kLineEnd, QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');

    // Name and size equal to the box's font are left to the font, so that
    // the text follows later changes of the box's font.
    TextAttributes a = defAttributes_;
    const QFont boxFont = document()->defaultFont();
    if (a.name == boxFont.family()) a.name.clear();
    if (a.size == FontSize()) a.size = 0;
    const QTextCharFormat format = FormatOf(a, true);

    document()->clear();
    QTextCursor cursor(document());
    cursor.setCharFormat(format);
    cursor.insertText(lines, format);
    // Without this, Undo() would take the inserted text out again.
    document()->clearUndoRedoStacks();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    setCurrentCharFormat(format);
}

void RichEdit::SetLinesTextGbk(std::string_view gbk) { SetLinesText(FromGbk(gbk)); }

const RichEdit::ByteMap& RichEdit::Map() const
{
    if (map_) return *map_;
    auto map = std::make_unique<ByteMap>();
    const QTextDocument& doc = *document();
    map->docByte.assign(size_t(doc.characterCount()), -1);
    int bytes = 0;
    auto addFlat = [&](QChar c, int width) {
        map->flat += c;
        map->flatByte.push_back(bytes);
        bytes += width;
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int base = block.position();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            map->docByte[size_t(base + i)] = bytes;
            // A line separator inside a block is one document position yet reads back as CR LF, so
            // two flat characters share one docByte entry.
            if (c == QChar::LineSeparator) {
                addFlat(u'\r', 1);
                addFlat(u'\n', 1);
            } else if (c == QChar::Nbsp) {
                // No-break spaces read back as plain spaces of one byte.
                addFlat(u' ', 1);
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // The pair's bytes go to its second half, so that a position
                // found by bytes lands before the pair, never inside it.
                addFlat(text[i], 0);
                ++i;
                // The first half added no bytes, so both halves hold the same offset; that is why
                // DocPositionAtOrBefore() may have to step back from the second.
                map->docByte[size_t(base + i)] = bytes;
                addFlat(text[i], GbkWidth(c, text[i].unicode()));
            } else {
                addFlat(text[i], GbkWidth(c));
            }
        }
        const int separator = base + int(text.size());
        // The position after a block's last character is its separator; for the last block this is
        // the end of the text.
        if (size_t(separator) < map->docByte.size()) map->docByte[size_t(separator)] = bytes;
        if (block.next().isValid()) {
            addFlat(u'\r', 1);
            addFlat(u'\n', 1);
        }
    }
    // This end entry is the total length, which TextLength() returns, and lets FindText() look up
    // the end of a match that closes the text.
    map->flatByte.push_back(bytes);
    // Positions that no block's text covers (frame boundaries) take the
    // offset of the position before them.
    int last = 0;
    for (int& b : map->docByte) {
        if (b < 0) b = last;
        last = b;
    }
    map_ = std::move(map);
    return *map_;
}

QString RichEdit::LinesText() const { return Map().flat; }

std::string RichEdit::LinesTextGbk() const { return ToGbk(LinesText()); }

int RichEdit::TextLength() const { return Map().flatByte.back(); }

int RichEdit::ByteOfDocPosition(int position) const
{
    const ByteMap& m = Map();
    position = std::clamp(position, 0, int(m.docByte.size()) - 1);
    return m.docByte[size_t(position)];
}

int RichEdit::DocPositionAtOrBefore(int byte) const
{
    const ByteMap& m = Map();
    // Takes the last position whose offset is not above byte. With a letter at byte 0 and a
    // Chinese character at bytes 1 and 2, byte 2 gives upper_bound at position 2, hence position
    // 1, the character's start.
    auto it = std::upper_bound(m.docByte.begin(), m.docByte.end(), byte);
    int position = it == m.docByte.begin() ? 0 : int(it - m.docByte.begin()) - 1;
    if (position > 0 && document()->characterAt(position).isLowSurrogate()) --position;
    return position;
}

// Finds the first position whose offset reaches byte: for a letter and a Chinese character, byte 2
// gives position 2 at offset 3. A byte beyond the text gives the document's last position.
int RichEdit::DocPositionAtOrAfter(int byte) const
{
    const ByteMap& m = Map();
    auto it = std::lower_bound(m.docByte.begin(), m.docByte.end(), byte);
    if (it == m.docByte.end()) return int(m.docByte.size()) - 1;
    return int(it - m.docByte.begin());
}

int RichEdit::FindText(const QString& text, int start, int length, bool matchCase) const
{
    const ByteMap& m = Map();
    const int total = m.flatByte.back();
    if (text.isEmpty() || start > total) return -1;
    start = std::max(start, 0);
    // The sum is made in 64 bits because start plus a large length could overflow an int.
    const std::int64_t limit = length < 0 ? total : std::min<std::int64_t>(total, std::int64_t(start) + length);

    // The first character that starts at or after start.
    const auto first = std::lower_bound(m.flatByte.begin(), m.flatByte.end(), start);
    const qsizetype from = first - m.flatByte.begin();
    const qsizetype at = m.flat.indexOf(text, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Checking the first match is enough: a later one would end no earlier. The index at +
    // text.size() is at most flat.size(), which the end entry covers.
    if (at < 0 || m.flatByte[size_t(at + text.size())] > limit) return -1;
    return m.flatByte[size_t(at)];
}

int RichEdit::SelStart() const { return ByteOfDocPosition(textCursor().selectionStart()); }

int RichEdit::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return ByteOfDocPosition(cursor.selectionEnd()) - ByteOfDocPosition(cursor.selectionStart());
}

void RichEdit::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(DocPositionAtOrBefore(std::max(start, 0)));
    setTextCursor(cursor);
}

void RichEdit::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // Drops the old anchor first, so a length of zero or less leaves an empty selection at start.
    cursor.setPosition(start);
    if (length > 0) {
        const int end = DocPositionAtOrAfter(ByteOfDocPosition(start) + length);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

TextAttributes RichEdit::SelAttributes() const
{
    const QTextCursor selection = textCursor();
    QTextCharFormat format;
    if (selection.hasSelection()) {
        // The format of the selection's first character.
        QTextCursor first(document());
        // charFormat() describes the character before the cursor, so the cursor has to stand one
        // past the first selected one.
        first.setPosition(selection.selectionStart() + 1);
        format = first.charFormat();
    } else {
        format = currentCharFormat();
    }
    // Properties that the format does not set come from the document's default font, so text that
    // follows the box's font still reports a name and size.
    const QFont font = format.font().resolve(document()->defaultFont());
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                          : palette().color(QPalette::Text);
    TextAttributes a = TextAttributes::FromFont(font, color);
    if (a.size == 0) a.size = FontSize();
    return a;
}

void RichEdit::SetSelAttributes(const TextAttributes& attributes)
{
    QTextCharFormat format = FormatOf(attributes, true);
    // FormatOf() leaves an invalid colour out, and the merge would then keep the old one, so the
    // text colour is set explicitly.
    if (!attributes.color.isValid()) format.setForeground(palette().color(QPalette::Text));
    mergeCurrentCharFormat(format);
}

void RichEdit::SetSelColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeCurrentCharFormat(format);
}

void RichEdit::SetSelBold(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(format);
}

void RichEdit::Undo() { undo(); }

void RichEdit::CopyToClipboard() { copy(); }

void RichEdit::CutToClipboard() { cut(); }

void RichEdit::PasteFromClipboard() { paste(); }

void RichEdit::ClearSelection()
{
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void RichEdit::SelectAll() { selectAll(); }

void RichEdit::Print(QPrinter& printer, const QString& documentTitle)
{
    printer.setDocName(documentTitle);
    if (!printer.isValid()) throw Error(QStringLiteral("Printing failed: no printer"));
    print(&printer);
    // print() returns nothing, so a failure shows only in the printer's state afterwards.
    if (printer.printerState() == QPrinter::Error) throw Error(QStringLiteral("Printing failed"));
}

}  // namespace platform
