/*
 * Turns RTF bytes into the content of a QTextDocument in one forward scan. run() reads byte by
 * byte: braces push or pop a copy of State, a backslash leads to a control symbol or word that
 * apply() turns into state changes, and any other byte goes through the code page table into
 * character(). Characters gather in text_ in the format of the first one, and any change of
 * format, group end or paragraph end flushes them through the cursor. Paragraph properties go onto
 * a block when \par closes it, and lastParagraph_ supplies them for the final block that no \par
 * closes.
 */
#include "RtfReader.h"

#include <QColor>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <array>

namespace {

constexpr int kDefaultCodePage = 1250;
constexpr qsizetype kMaxDepth = 256; // deeper groups share the innermost state

// Where characters go: Text adds them to the document, Skip drops them, and ColorTable only counts
// each ';' as the end of an entry.
enum class Destination { Text, Skip, ColorTable };

// Paragraph properties; spacing and indent in twips.
struct Paragraph {
    Qt::Alignment alignment = Qt::AlignLeft;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int leftIndent = 0;

    // Takes 1440 twips and 96 pixels to the inch, so \sb240 becomes 240 * 96 / 1440 = 16 pixels of
    // top margin.
    QTextBlockFormat blockFormat() const {
        constexpr double pixelsPerTwip = 96.0 / 1440.0;
        QTextBlockFormat format;
        format.setAlignment(alignment);
        format.setTopMargin(spaceBefore * pixelsPerTwip);
        format.setBottomMargin(spaceAfter * pixelsPerTwip);
        format.setLeftMargin(leftIndent * pixelsPerTwip);
        return format;
    }
};

// Copied whole on '{' and restored on '}', so any formatting a group sets ends with that group.
struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the document's default size
    int color = 0;      // index into the colour table, 0: automatic
    Paragraph paragraph;
    int unicodeSkip = 1; // characters that stand in for each \uN
};

// One byte to text in a single-byte Windows code page.
class CodePage {
public:
    explicit CodePage(int number) { select(number); }

    // Fills a 256-entry table once per code page, so each byte later converts by lookup. An
    // unknown number such as 99999 falls back to windows-1250. A byte that decodes to anything but
    // one UTF-16 unit maps to itself below 0x80 and to U+FFFD above it.
    void select(int number) {
        QStringDecoder decoder(QStringLiteral("windows-%1").arg(number).toLatin1().constData());
        if (!decoder.isValid()) decoder = QStringDecoder("windows-1250");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString text = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString();
            table_[byte] = text.size() == 1 ? text[0] : QChar(byte < 0x80 ? byte : 0xFFFD);
        }
    }
    QChar operator()(unsigned char byte) const { return table_[byte]; }

private:
    std::array<QChar, 256> table_;
};

class Parser {
public:
    // in_ is a reference, so the byte array must outlive the parser.
    Parser(const QByteArray& rtf, QTextDocument* document) : in_(rtf), cursor_(document) {}

    void run() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            // Past kMaxDepth a '{' is only counted in overflow_, so its matching '}' restores
            // nothing and the outer state stays as it is.
            case '{':
                if (stack_.size() < kMaxDepth)
                    stack_.append(state_);
                else
                    ++overflow_;
                break;
            case '}':
                // Flushing before restoring keeps any run of text from spanning a group boundary;
                // otherwise text after the group would be written in the format of the run begun
                // inside it.
                flush();
                if (overflow_ > 0)
                    --overflow_;
                else if (!stack_.isEmpty())
                    state_ = stack_.takeLast(); // a stray "}" is ignored
                pendingSkip_ = 0;
                break;
            case '\\':
                controlSymbolOrWord();
                break;
            // Raw line breaks are not text in RTF; only \par or a backslash before a newline ends
            // a paragraph.
            case '\r':
            case '\n':
                break;
            default:
                character(codePage_(static_cast<unsigned char>(c)));
            }
        }
        flush();
        cursor_.setBlockFormat(lastParagraph_.blockFormat()); // its own state went with its group
    }

private:
    // Entered with pos_ just past the backslash. A backslash at the very end of the input is
    // dropped. A letter starts a control word, and anything else is a one-character control
    // symbol.
    void controlSymbolOrWord() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c) {
        // \'e8 reads the two hex digits as 14 * 16 + 8 = 232 and looks that byte up in the current
        // code page. If the first character is not hex, only the quote has been consumed.
        case '\'': {
            const int high = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            const int low = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (high < 0) return;
            pos_ += low < 0 ? 1 : 2; // half an escape is dropped
            if (low < 0) return;
            character(codePage_(static_cast<unsigned char>(high * 16 + low)));
            break;
        }
        case '\\':
        case '{':
        case '}':
            character(QChar::fromLatin1(c));
            break;
        case '~':
            character(QChar::Nbsp);
            break;
        case '_':
            character(QChar(0x2011));
            break;
        // Marks the whole group as ignorable whatever word follows; the restore at '}' ends the
        // skipping.
        case '*':
            state_.destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        default: // optional hyphen and unknown symbols
            break;
        }
    }

    // Reads up to 32 letters as the word, then an optional parameter. The '-' counts only when a
    // digit follows it. Digits past the tenth are read but ignored, so the long long cannot
    // overflow, and the result is clamped to int. One space after the word is its delimiter and is
    // consumed, so "\fs24 Hello" gives word "fs", value 24 and text "Hello".
    void controlWord() {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]) && pos_ - start < 32)
            ++pos_;
        const QByteArray word = in_.mid(start, pos_ - start);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        for (int digits = 0; pos_ < in_.size() && isDigit(in_[pos_]); ++pos_, ++digits) {
            hasParam = true;
            if (digits < 10) param = param * 10 + (in_[pos_] - '0');
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        const int value = int(qBound<long long>(-2147483647LL, negative ? -param : param, 2147483647LL));
        apply(word, hasParam, value);
    }

    // on is true for \b and \b1 and false for \b0, the RTF toggle convention.
    void apply(const QByteArray& word, bool hasParam, int value) {
        const bool on = !hasParam || value != 0;
        if (word == "u") {
            pendingSkip_ = 0;
            if (hasParam && value >= -32768 && value <= 65535)
                character(QChar(char16_t(value < 0 ? value + 65536 : value)));
            pendingSkip_ = state_.unicodeSkip;
        } else if (word == "bin") {
            // Jumps over the binary payload and clamps the jump to the end of the input; a
            // negative count skips nothing.
            pos_ = qMin(in_.size(), pos_ + qMax(0, value)); // raw binary data is never text
        } else if (word == "uc") {
            state_.unicodeSkip = qBound(0, value, 16);
        } else if (word == "ansicpg") {
            // codePage_ is not part of State, so the code page holds for the rest of the document,
            // not just the group.
            codePage_.select(value);
        } else if (word == "par") {
            paragraph();
        } else if (word == "line") {
            character(QChar::LineSeparator);
        } else if (word == "tab") {
            character(QChar('\t'));
        } else if (word == "b") {
            setFormat(state_.bold, on);
        } else if (word == "i") {
            setFormat(state_.italic, on);
        } else if (word == "ul") {
            setFormat(state_.underline, on);
        } else if (word == "ulnone") {
            setFormat(state_.underline, false);
        } else if (word == "fs") {
            // Flushes first so text already read keeps its old size. \fs without a number returns
            // to the default size, and values are clamped to 2000 half points, which is 1000
            // points.
            flush();
            state_.halfPoints = hasParam ? qBound(0, value, 2000) : 0;
        } else if (word == "cf") {
            flush();
            state_.color = qMax(0, value);
        } else if (word == "plain") {
            flush();
            state_.bold = state_.italic = state_.underline = false;
            state_.halfPoints = 0;
            state_.color = 0;
        } else if (word == "pard") {
            setParagraph([](Paragraph& p) { p = Paragraph(); });
        } else if (word == "ql") {
            setParagraph([](Paragraph& p) { p.alignment = Qt::AlignLeft; });
        } else if (word == "qc") {
            setParagraph([](Paragraph& p) { p.alignment = Qt::AlignHCenter; });
        } else if (word == "qr") {
            setParagraph([](Paragraph& p) { p.alignment = Qt::AlignRight; });
        } else if (word == "qj") {
            setParagraph([](Paragraph& p) { p.alignment = Qt::AlignJustify; });
        } else if (word == "sb") {
            setParagraph([value](Paragraph& p) { p.spaceBefore = qBound(0, value, 14400); });
        } else if (word == "sa") {
            setParagraph([value](Paragraph& p) { p.spaceAfter = qBound(0, value, 14400); });
        } else if (word == "li") {
            setParagraph([value](Paragraph& p) { p.leftIndent = qBound(0, value, 14400); });
        } else if (word == "colortbl") {
            state_.destination = Destination::ColorTable;
            colors_.clear();
            red_ = green_ = blue_ = -1;
        } else if (state_.destination == Destination::ColorTable) {
            if (word == "red") red_ = qBound(0, value, 255);
            if (word == "green") green_ = qBound(0, value, 255);
            if (word == "blue") blue_ = qBound(0, value, 255);
        } else if (isSkippedDestination(word)) {
            state_.destination = Destination::Skip;
        }
        if (word != "u") pendingSkip_ = 0;
    }

    static bool isSkippedDestination(const QByteArray& word) {
        static const QList<QByteArray> skipped = {"fonttbl",
                                                  "stylesheet",
                                                  "info",
                                                  "pict",
                                                  "object",
                                                  "header",
                                                  "headerl",
                                                  "headerr",
                                                  "headerf",
                                                  "footer",
                                                  "footerl",
                                                  "footerr",
                                                  "footerf",
                                                  "footnote",
                                                  "fldinst",
                                                  "listtable",
                                                  "listoverridetable",
                                                  "rsidtbl",
                                                  "filetbl",
                                                  "revtbl",
                                                  "themedata",
                                                  "datastore",
                                                  "latentstyles",
                                                  "xmlnstbl",
                                                  "generator",
                                                  "colorschememapping"};
        return skipped.contains(word);
    }

    void character(QChar c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (state_.destination) {
        case Destination::Text:
            // The run takes its format from its first character; setFormat and the \fs, \cf and
            // \plain branches flush before any change, so all of text_ shares that format.
            if (text_.isEmpty()) textState_ = state_;
            text_ += c;
            lastParagraph_ = state_.paragraph;
            break;
        case Destination::ColorTable:
            // Each ';' ends one entry. An entry with no component becomes an invalid colour
            // meaning automatic, as index 0 usually is, and missing components become 0, so
            // "\red255;" gives (255, 0, 0).
            if (c == ';') {
                colors_.append(red_ < 0 && green_ < 0 && blue_ < 0
                                   ? QColor()
                                   : QColor(qMax(0, red_), qMax(0, green_), qMax(0, blue_)));
                red_ = green_ = blue_ = -1;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // Paragraph changes do not flush, because they reach the document only when the block is
    // closed. lastParagraph_ follows them only while text is being read.
    template <typename Change> void setParagraph(Change change) {
        change(state_.paragraph);
        if (state_.destination == Destination::Text) lastParagraph_ = state_.paragraph;
    }

    // A repeated \b\b does not split the run, because the flush happens only on a real change.
    void setFormat(bool& flag, bool on) {
        if (flag == on) return;
        flush();
        flag = on;
    }

    // Sets the format on the block being closed, then opens the next one. lastParagraph_ is reset
    // so that a trailing empty block gets default properties unless later text sets them.
    void paragraph() {
        if (state_.destination != Destination::Text) return;
        flush();
        cursor_.setBlockFormat(state_.paragraph.blockFormat());
        cursor_.insertBlock();
        lastParagraph_ = Paragraph();
    }

    // A halfPoints of 0 leaves the document's default size, so \fs24 gives 12 points. A colour
    // index of 0, one outside the table, or an empty entry leaves the default colour.
    void flush() {
        if (text_.isEmpty()) return;
        QTextCharFormat format;
        format.setFontWeight(textState_.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(textState_.italic);
        format.setFontUnderline(textState_.underline);
        if (textState_.halfPoints > 0) format.setFontPointSize(textState_.halfPoints / 2.0);
        if (textState_.color > 0 && textState_.color < colors_.size() && colors_[textState_.color].isValid())
            format.setForeground(colors_[textState_.color]);
        cursor_.insertText(text_, format);
        text_.clear();
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    CodePage codePage_{kDefaultCodePage};
    State state_;
    QList<State> stack_;
    // The number of groups opened past kMaxDepth that are still open.
    qsizetype overflow_ = 0;
    int pendingSkip_ = 0;
    QString text_; // text not yet inserted, all in textState_'s format
    State textState_;
    QList<QColor> colors_;
    // Components of the colour table entry being read; -1 means not yet given.
    int red_ = -1, green_ = -1, blue_ = -1;
    Paragraph lastParagraph_; // of the paragraph being read
};

} // namespace

// A null document makes this a no-op. Otherwise the old content is replaced even when the input
// holds nothing readable.
void RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
    if (!document) return;
    document->clear();
    Parser(rtf, document).run();
}

// The document is cleared before the file is opened, so a failed open leaves it empty. Once the
// file opens, the result is true whatever its bytes hold, since read() never fails.
bool RtfReader::readFile(const QString& path, QTextDocument* document) {
    if (document) document->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    read(file.readAll(), document);
    return true;
}
