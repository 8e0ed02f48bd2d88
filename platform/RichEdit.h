#pragma once

// The report box: a rich-text edit box whose positions and lengths count the
// GBK bytes of its text as read back by LinesText(), where every line ends in
// CR LF (2 bytes), an ASCII character is 1 byte and a Chinese character 2.
// Positions always fall on character boundaries: a byte position inside a
// character is moved to a boundary (see each function).

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextEdit>

#include <memory>
#include <string>
#include <string_view>

class QPrinter;

namespace platform {

// Character attributes of the default text or of the selection.
struct TextAttributes {
    QString name;     // font family
    double size = 0;  // points; 0 leaves the size alone when applied
    QColor color;     // invalid: the box's text colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    QFont Font() const;  // name, size and style as a QFont
    static TextAttributes FromFont(const QFont& font, const QColor& color = QColor());
};

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    // The box's font (QWidget::font()): changing it also sets the default
    // attributes' name and size, and text without a font of its own follows it.
    QString FontName() const;
    double FontSize() const;  // points
    void SetFontName(const QString& name);
    void SetFontSize(double points);

    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);

    // Attributes given to the text that SetLinesText and LoadFromFile (plain
    // text) insert, and to text typed into an empty box.
    TextAttributes DefAttributes() const;
    void SetDefAttributes(const TextAttributes& attributes);

    void Clear() { clear(); }

    // Replaces the text; CR LF, a lone CR and a lone LF each end a line.
    void SetLinesText(const QString& text);
    void SetLinesTextGbk(std::string_view gbk);
    // The whole text, each line ended by CR LF except the last.
    QString LinesText() const;
    std::string LinesTextGbk() const;
    // GBK bytes of LinesText().
    int TextLength() const;

    // Position of the first match of text that starts at or after start and
    // ends at or before start + length, or -1. A match never starts inside a
    // character. A negative length searches to the end.
    int FindText(const QString& text, int start, int length, bool matchCase = true) const;

    int SelStart() const;
    int SelLength() const;
    // Collapses the selection at start (moved back to the start of a
    // character it falls into).
    void SetSelStart(int start);
    // Selects length bytes from the selection's start (extended to the end of
    // a character it falls into) and scrolls the selection into view.
    void SetSelLength(int length);

    // Attributes of the selection (of its first character).
    TextAttributes SelAttributes() const;
    void SetSelAttributes(const TextAttributes& attributes);
    void SetSelColor(const QColor& color);
    void SetSelBold(bool bold);

    void Undo();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void ClearSelection();  // deletes the selected text
    void SelectAll();

    // While on, SaveToFile writes plain text.
    bool PlainTextSwitch() const { return plainText_; }
    void SetPlainTextSwitch(bool on) { plainText_ = on; }

    // Loads rich text when the file holds RTF, else plain text (GBK, or UTF-8
    // with a BOM). Raises Error when the file cannot be read or its RTF
    // cannot be read.
    void LoadFromFile(const QString& fileName);
    // Writes RTF, or GBK plain text with CR LF while PlainTextSwitch() is on.
    // The file is replaced whole or not at all; raises Error on failure.
    void SaveToFile(const QString& fileName) const;

    // Prints the whole content; raises Error when printing fails.
    void Print(QPrinter& printer, const QString& documentTitle);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct ByteMap;
    const ByteMap& Map() const;
    int DocPositionAtOrBefore(int byte) const;
    int DocPositionAtOrAfter(int byte) const;
    int ByteOfDocPosition(int position) const;

    TextAttributes defAttributes_;
    bool plainText_ = false;
    mutable std::unique_ptr<ByteMap> map_;
};

}  // namespace platform
