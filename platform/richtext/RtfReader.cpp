// RTF reader: the RTF that this program and common word processors write.
// One pass over the bytes with a stack of group states; text is collected as
// runs of one character format and put into the document at the end, so a
// file that is refused leaves the document as it was. Every loop advances
// through the input, groups nest at most kMaxGroupDepth deep and numbers
// after control words are clamped, so no input can hang the reader or make
// it keep more than a small multiple of the input's size.

#include "platform/richtext/RichText.h"

#include "platform/richtext/CodePage.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace richtext {

namespace {

constexpr int kMaxGroupDepth = 256;         // word processors nest some tens deep
constexpr int kMaxControlWordLetters = 32;  // longer names are no RTF words
constexpr int kMaxParameterDigits = 10;     // further digits are read and dropped
constexpr int kParameterLimit = 1'000'000'000;
constexpr int kMaxFallbackChars = 16;   // \ucN
constexpr int kMaxHalfPoints = 3276;    // 1638 pt, the largest size RTF names
constexpr int kDefaultHalfPoints = 24;  // 12 pt when the file names none
constexpr int kMaxColourComponent = 255;
constexpr int kMaxNameChars = 256;                                   // font and shape property names and values
constexpr int kFontNameProperty = QTextFormat::UserProperty + 0x52;  // see ToQt

enum class Destination {
    Text,         // the document's text
    Footnote,     // \footnote: text put into the flow after the citing paragraph
    FontTable,    // \fonttbl
    ColourTable,  // \colortbl
    Background,   // \*\background and its shape
    ShapeName,    // \sn inside the background
    ShapeValue,   // \sv inside the background
    Skip,         // anything whose text is not the document's
};

// The character formatting of a run of text.
struct CharFormat {
    int font = -1;  // font number, -1 = the default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;  // colour table index, 0 = automatic

    bool operator==(const CharFormat&) const = default;
};

// The associated properties (\af, \afs, \ab, \ai) of double-byte text,
// which word processors set apart from the Latin ones; unset ones follow
// the Latin properties.
struct AsianFormat {
    static constexpr int kUnset = -2;
    int font = kUnset;
    int halfPoints = kUnset;
    int bold = kUnset;
    int italic = kUnset;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharFormat format;
    AsianFormat asian;
    bool doubleByteText = false;     // after \dbch, until \loch or \hich
    bool associatedIsAsian = false;  // \a... words set the double-byte ones
    int fallbackChars = 1;           // \ucN

    // The formatting that the text read now gets.
    CharFormat Effective() const
    {
        if (!doubleByteText) return format;
        CharFormat f = format;
        if (asian.font != AsianFormat::kUnset) f.font = asian.font;
        if (asian.halfPoints != AsianFormat::kUnset) f.halfPoints = asian.halfPoints;
        if (asian.bold != AsianFormat::kUnset) f.bold = asian.bold != 0;
        if (asian.italic != AsianFormat::kUnset) f.italic = asian.italic != 0;
        return f;
    }
};

struct Font {
    int charset = 1;   // \fcharsetN, 1 = the document's code page
    int codePage = 0;  // \cpgN, 0 = none given
    QString name;
};

struct Run {
    CharFormat format;
    QString text;
};

// Text for the document: control characters other than the tab dropped
// (RTF's line ends are control words), and the characters QTextDocument
// keeps for frames and objects; unpaired surrogates become U+FFFD, so that
// the document never holds broken UTF-16.
QString CleanText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t code = ch.unicode();
        if ((code < 0x20 && code != u'\t') || code == 0x7F || code == 0xFDD0 || code == 0xFDD1 ||
            ch == QChar::ObjectReplacementCharacter)
            continue;
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
        } else if (ch.isSurrogate()) {
            out += QChar::ReplacementCharacter;
        } else {
            out += ch;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) { }

    bool Read()
    {
        states_.reserve(kMaxGroupDepth);
        while (pos_ < data_.size()) {
            const char c = data_[pos_];
            if (c == '{') {
                ++pos_;
                if (!OpenGroup()) return false;
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
                if (states_.empty()) break;  // the end of the document
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                ++pos_;  // line ends in the file are no text
            } else {
                ++pos_;
                if (states_.empty()) continue;  // before the first group
                if (SkipFallback()) continue;
                TextByte(c);
            }
        }
        FlushBytes();
        PlaceFootnotes();
        return true;
    }

    // The \par that ends the last paragraph opens no new one.
    void Fill(QTextDocument& doc)
    {
        if (!runs_.empty() && runs_.back().text.endsWith(QChar::ParagraphSeparator)) runs_.back().text.chop(1);
        doc.clear();
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        for (const Run& run : runs_) cursor.insertText(CleanText(run.text), ToQt(run.format));
        cursor.endEditBlock();
    }

    QColor background() const { return background_; }

private:
    GroupState& state() { return states_.back(); }

    bool OpenGroup()
    {
        FlushBytes();
        pendingFallback_ = 0;
        if (states_.size() >= kMaxGroupDepth) return false;
        states_.push_back(states_.empty() ? GroupState {} : states_.back());
        ignorableNext_ = false;
        return true;
    }

    void CloseGroup()
    {
        FlushBytes();
        pendingFallback_ = 0;
        if (states_.empty()) return;
        const Destination closing = state().destination;
        if (closing == Destination::ShapeValue && shapeName_ == u"fillColor") {
            bool ok = false;
            const qlonglong value = shapeValue_.trimmed().toLongLong(&ok);
            if (ok && value >= 0 && value <= 0xFFFFFF)
                background_ = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        }
        states_.pop_back();
        const bool leftDestination = states_.empty() || state().destination != closing;
        if (closing == Destination::Footnote && leftDestination) EndParagraph(footnoteRuns_);  // a footnote's own
        if (closing == Destination::FontTable && leftDestination) definingFont_ = -1;
    }

    // A control word or symbol after a backslash.
    void ReadControl()
    {
        ++pos_;
        if (pos_ >= data_.size()) return;
        const char c = data_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ReadSymbol(c);
            return;
        }
        QByteArray word;
        while (pos_ < data_.size() && IsLetter(data_[pos_])) {
            if (word.size() < kMaxControlWordLetters) word += data_[pos_];
            ++pos_;
        }
        bool hasParameter = false;
        int parameter = 0;
        bool negative = false;
        if (pos_ < data_.size() && data_[pos_] == '-' && pos_ + 1 < data_.size() && IsDigit(data_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < data_.size() && IsDigit(data_[pos_])) {
            hasParameter = true;
            if (digits++ < kMaxParameterDigits)
                parameter = int(std::min<qint64>(qint64(parameter) * 10 + (data_[pos_] - '0'), kParameterLimit));
            ++pos_;
        }
        if (negative) parameter = -parameter;
        if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;  // the delimiter
        if (states_.empty()) return;
        if (SkipFallback()) return;
        ControlWord(word, hasParameter, parameter);
    }

    void ReadSymbol(char c)
    {
        if (states_.empty()) return;
        if (c == '\'') {
            int byte = 0;
            int digitsRead = 0;
            while (digitsRead < 2 && pos_ < data_.size() && HexValue(data_[pos_]) >= 0) {
                byte = byte * 16 + HexValue(data_[pos_]);
                ++pos_;
                ++digitsRead;
            }
            if (SkipFallback()) return;
            if (digitsRead > 0) TextByte(char(byte));
            return;
        }
        if (c == '*') {
            ignorableNext_ = true;
            return;
        }
        if (SkipFallback()) return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextByte(c);
            break;
        case '~':
            Text(QString(QChar::Nbsp));
            break;
        case '_':
            Text(QString(QChar(0x2011)));
            break;  // non-breaking hyphen
        case '\r':
        case '\n':
            Paragraph();
            break;  // "\<line end>" is \par
        case '\t':
            Text(QStringLiteral("\t"));
            break;
        default:
            break;  // \- optional hyphen, \| \: and the like: nothing to show
        }
    }

    void ControlWord(const QByteArray& word, bool hasParameter, int parameter)
    {
        const bool ignorable = ignorableNext_;
        ignorableNext_ = false;
        GroupState& s = state();
        const bool on = !hasParameter || parameter != 0;

        // Destinations first: they decide where the group's text goes.
        // A field's result is its text, whether or not its group is marked
        // ignorable; a footnote's text goes into the flow.
        if (word == "fldrslt") return;
        if (word == "footnote") {
            if (s.destination != Destination::Text) return SetDestination(Destination::Skip);
            ++footnotes_;
            return SetDestination(Destination::Footnote);
        }
        if (word == "fonttbl") return SetDestination(Destination::FontTable);
        if (word == "colortbl") return SetDestination(Destination::ColourTable);
        if (word == "background" && ignorable) return SetDestination(Destination::Background);
        if (s.destination == Destination::Background || s.destination == Destination::ShapeName ||
            s.destination == Destination::ShapeValue) {
            if (word == "sn") {
                shapeName_.clear();
                return SetDestination(Destination::ShapeName);
            }
            if (word == "sv") {
                shapeValue_.clear();
                return SetDestination(Destination::ShapeValue);
            }
            if (word == "shp" || word == "shpinst" || word == "sp") return;
            if (ignorable || IsSkippedDestination(word)) return SetDestination(Destination::Skip);
            return;
        }
        if (ignorable || IsSkippedDestination(word)) return SetDestination(Destination::Skip);
        if (word == "bin") return SkipBinary(hasParameter ? parameter : 0);

        if (word == "ansicpg") {
            if (hasParameter && parameter > 0) documentCodePage_ = parameter;
            return;
        }
        if (word == "ansi") {
            documentCodePage_ = detail::kCodePageWesternEurope;
            return;
        }
        if (word == "mac") {
            documentCodePage_ = 10000;
            return;
        }
        if (word == "pc") {
            documentCodePage_ = 437;
            return;
        }
        if (word == "pca") {
            documentCodePage_ = 850;
            return;
        }
        if (word == "deff") {
            defaultFont_ = parameter;
            return;
        }
        if (word == "uc") {
            s.fallbackChars = std::clamp(parameter, 0, kMaxFallbackChars);
            return;
        }
        if (word == "u") return UnicodeChar(parameter);

        if (s.destination == Destination::FontTable) return FontTableWord(word, parameter);
        if (s.destination == Destination::ColourTable) return ColourTableWord(word, parameter);

        FlushBytes();  // the bytes read so far keep the format they were read in
        CharFormat& f = s.format;
        AsianFormat& a = s.asian;
        const int halfPoints = hasParameter && parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
        if (word == "plain") {
            f = CharFormat {};
            a = AsianFormat {};
            return;
        }
        if (word == "f") {
            f.font = parameter;
            return;
        }
        if (word == "fs") {
            f.halfPoints = halfPoints;
            return;
        }
        if (word == "b") {
            f.bold = on;
            return;
        }
        if (word == "i") {
            f.italic = on;
            return;
        }
        if (word == "loch" || word == "hich") {
            s.doubleByteText = false;
            s.associatedIsAsian = false;
            return;
        }
        if (word == "dbch") {
            s.doubleByteText = true;
            s.associatedIsAsian = true;
            return;
        }
        if (word == "rtlch" || word == "ltrch") {
            s.associatedIsAsian = false;
            return;
        }
        if (s.associatedIsAsian) {
            if (word == "af") {
                a.font = parameter;
                return;
            }
            if (word == "afs") {
                a.halfPoints = halfPoints;
                return;
            }
            if (word == "ab") {
                a.bold = on;
                return;
            }
            if (word == "ai") {
                a.italic = on;
                return;
            }
        }
        if (word == "ulnone") {
            f.underline = false;
            return;
        }
        if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" || word == "uldashdd" ||
            word == "uldb" || word == "ulhwave" || word == "ulth" || word == "ulw" || word == "ulwave") {
            f.underline = on;
            return;
        }
        if (word == "cf") {
            f.colour = std::max(parameter, 0);
            return;
        }
        if (word == "par" || word == "sect" || word == "page") return Paragraph();
        // Table cells end with a tab and rows with a line end, so that the text
        // of neighbouring cells stays apart.
        if (word == "cell" || word == "nestcell") return Text(QStringLiteral("\t"));
        if (word == "row" || word == "nestrow") return Paragraph();
        // The footnote mark: the number of the footnote that follows, or inside
        // a footnote its own number.
        if (word == "chftn")
            return Text(QString::number(s.destination == Destination::Footnote ? footnotes_ : footnotes_ + 1));
        if (word == "line") return Text(QString(QChar::LineSeparator));
        if (word == "tab") return Text(QStringLiteral("\t"));
        if (const QChar special = SpecialChar(word); !special.isNull()) return Text(QString(special));
        // Anything else (paragraph layout, page setup, unknown words) is skipped.
    }

    static bool IsSkippedDestination(const QByteArray& word)
    {
        static const QByteArray kSkipped[] = {
            "stylesheet",   "info",
            "pict",         "object",
            "fldinst",      "header",
            "headerl",      "headerr",
            "headerf",      "footer",
            "footerl",      "footerr",
            "footerf",      "filetbl",
            "nonesttables", "revtbl",
            "listtable",    "listoverridetable",
            "rsidtbl",      "xe",
            "tc",           "txe",
            "shpinst",      "nonshppict",
            "themedata",    "colorschememapping",
            "datastore",    "latentstyles",
            "xmlnstbl",     "generator",
            "pgdsctbl",     "mmathPr",
            "fchars",       "lchars",
        };
        return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
    }

    static QChar SpecialChar(const QByteArray& word)
    {
        struct Special {
            const char* word;
            char16_t ch;
        };
        static constexpr Special kSpecials[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        };
        for (const Special& s : kSpecials)
            if (word == s.word) return QChar(s.ch);
        return {};
    }

    void SetDestination(Destination destination)
    {
        FlushBytes();
        state().destination = destination;
    }

    void FontTableWord(const QByteArray& word, int parameter)
    {
        if (word == "f") {
            FlushBytes();
            definingFont_ = parameter;
            fonts_[definingFont_] = Font {};
        } else if (definingFont_ >= 0 && word == "fcharset") {
            FlushBytes();
            fonts_[definingFont_].charset = parameter;
        } else if (definingFont_ >= 0 && word == "cpg") {
            FlushBytes();
            fonts_[definingFont_].codePage = parameter;
        }
    }

    void ColourTableWord(const QByteArray& word, int parameter)
    {
        const int component = std::clamp(parameter, 0, kMaxColourComponent);
        if (word == "red")
            colourEntry_.setRed(component);
        else if (word == "green")
            colourEntry_.setGreen(component);
        else if (word == "blue")
            colourEntry_.setBlue(component);
        else
            return;
        colourEntryUsed_ = true;
    }

    // \uN: a signed 16-bit UTF-16 unit; the next \ucN characters are the
    // fallback for readers without Unicode and are dropped.
    void UnicodeChar(int parameter)
    {
        if (parameter < 0) parameter += 0x10000;
        if (parameter >= 0 && parameter <= 0xFFFF) Text(QString(QChar(char16_t(parameter))));
        pendingFallback_ = state().fallbackChars;
    }

    // True when the character just read is part of a \uN fallback.
    bool SkipFallback()
    {
        if (pendingFallback_ == 0) return false;
        --pendingFallback_;
        return true;
    }

    void SkipBinary(int length) { pos_ += std::clamp<qsizetype>(length, 0, data_.size() - pos_); }

    void Paragraph()
    {
        const Destination d = state().destination;
        if (d != Destination::Text && d != Destination::Footnote) return;
        Text(QString(QChar::ParagraphSeparator));
        if (d == Destination::Text) PlaceFootnotes();
    }

    // The footnotes cited in the paragraph that just ended, each as a
    // paragraph of its own after it.
    void PlaceFootnotes()
    {
        if (footnoteRuns_.empty()) return;
        EndParagraph(runs_);
        for (const Run& run : footnoteRuns_) AppendRun(runs_, run.format, run.text);
        footnoteRuns_.clear();
    }

    // Ends the last run's paragraph, unless it ends one already.
    static void EndParagraph(std::vector<Run>& runs)
    {
        if (!runs.empty() && !runs.back().text.endsWith(QChar::ParagraphSeparator))
            runs.back().text += QChar::ParagraphSeparator;
    }

    static void AppendRun(std::vector<Run>& runs, const CharFormat& format, const QString& text)
    {
        if (!runs.empty() && runs.back().format == format)
            runs.back().text += text;
        else
            runs.push_back(Run {format, text});
    }

    // A byte of text in the current code page; runs of them are decoded
    // together so that double-byte characters come out whole.
    void TextByte(char byte)
    {
        const Destination d = state().destination;
        if (d == Destination::Skip || d == Destination::Background) return;
        if (d == Destination::ColourTable || (d == Destination::FontTable && byte == ';')) {
            if (byte == ';') EndTableEntry(d);
            return;
        }
        if (bytes_.isEmpty() && uchar(byte) < 0x80) {
            Text(QString(QLatin1Char(byte)));
            return;
        }
        bytesCodePage_ = CurrentCodePage();
        bytes_ += byte;
    }

    void EndTableEntry(Destination d)
    {
        FlushBytes();
        if (d == Destination::ColourTable) {
            colours_.push_back(colourEntryUsed_ ? colourEntry_ : QColor());
            colourEntry_ = QColor(0, 0, 0);
            colourEntryUsed_ = false;
        } else {
            if (definingFont_ >= 0) fonts_[definingFont_].name = fonts_[definingFont_].name.trimmed();
            definingFont_ = -1;
        }
    }

    int CurrentCodePage() const
    {
        const GroupState& s = states_.back();
        const int textFont = s.Effective().font;
        const int fontNumber = s.destination == Destination::FontTable ? definingFont_
                               : textFont >= 0                         ? textFont
                                                                       : defaultFont_;
        const auto font = fonts_.constFind(fontNumber);
        if (font != fonts_.constEnd()) {
            if (font->codePage > 0) return font->codePage;
            if (const int cp = detail::CodePageOfCharset(font->charset); cp > 0) return cp;
        }
        return documentCodePage_;
    }

    void FlushBytes()
    {
        if (bytes_.isEmpty()) return;
        const QByteArray bytes = std::exchange(bytes_, {});
        Text(detail::Decode(bytes, bytesCodePage_));
    }

    void Text(const QString& text)
    {
        if (states_.empty()) return;
        const GroupState& s = state();
        switch (s.destination) {
        case Destination::Text:
            AppendRun(runs_, s.Effective(), text);
            break;
        case Destination::Footnote:
            AppendRun(footnoteRuns_, s.Effective(), text);
            break;
        case Destination::FontTable:
            if (definingFont_ >= 0) AppendName(fonts_[definingFont_].name, text);
            break;
        case Destination::ShapeName:
            AppendName(shapeName_, text);
            break;
        case Destination::ShapeValue:
            AppendName(shapeValue_, text);
            break;
        default:
            break;
        }
    }

    // Names are short; a longer one is cut, so that no name costs more than
    // a few hundred characters wherever it is used.
    static void AppendName(QString& name, const QString& text)
    {
        if (name.size() < kMaxNameChars) name += text.left(kMaxNameChars - name.size());
    }

    QTextCharFormat ToQt(const CharFormat& f) const
    {
        QTextCharFormat format;
        const auto font = fonts_.constFind(f.font >= 0 ? f.font : defaultFont_);
        if (font != fonts_.constEnd() && !font->name.isEmpty()) {
            const QString name = font->name.trimmed();
            format.setFontFamilies({name});
            // The document finds a run's format by its hash, and Qt hashes a list
            // of families by its type alone: formats that differ only in their
            // family would all share one hash, and each new one be compared with
            // all of them. The name as text makes the hash tell them apart.
            format.setProperty(kFontNameProperty, name);
        }
        format.setFontPointSize(f.halfPoints / 2.0);
        format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(f.italic);
        format.setFontUnderline(f.underline);
        const auto colour = static_cast<std::size_t>(f.colour);
        if (f.colour > 0 && colour < colours_.size() && colours_[colour].isValid())
            format.setForeground(colours_[colour]);
        return format;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    std::vector<GroupState> states_;
    bool ignorableNext_ = false;
    int pendingFallback_ = 0;

    int documentCodePage_ = detail::kCodePageWesternEurope;
    int defaultFont_ = 0;
    QHash<int, Font> fonts_;
    int definingFont_ = -1;
    std::vector<QColor> colours_;
    QColor colourEntry_ {0, 0, 0};
    bool colourEntryUsed_ = false;

    QString shapeName_;
    QString shapeValue_;
    QColor background_;

    QByteArray bytes_;
    int bytesCodePage_ = detail::kCodePageWesternEurope;
    std::vector<Run> runs_;
    std::vector<Run> footnoteRuns_;  // footnotes waiting for their paragraph's end
    int footnotes_ = 0;              // footnotes met so far
};

}  // namespace

bool LooksLikeRtf(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

bool ReadRtf(const QByteArray& data, QTextDocument& doc, QColor* background)
{
    if (!LooksLikeRtf(data)) return false;
    Reader reader(data);
    if (!reader.Read()) return false;
    reader.Fill(doc);
    if (background) *background = reader.background();
    return true;
}

}  // namespace richtext
