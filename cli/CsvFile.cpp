/*
 * Reads and writes semicolon-separated spreadsheet text. parseBytes first settles the encoding,
 * from a byte-order mark or from a line-by-line scan of the bytes. It decodes the text and hands
 * it to parse, which splits it into rows and keeps line numbers so that each fault can name its
 * line. A fault from either stage comes back in Parsed with no rows. Writer puts the UTF-8
 * byte-order mark first and appends each row with CRLF, quoting a field only where it must. The
 * other free functions turn cell text, dates, decimals, whole numbers and yes/no values to and
 * from the file's spellings.
 */
#include "cli/CsvFile.h"

#include "engine/ini/TextCodec.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace csv {

Parsed parse(const QString& text) {
    Parsed out;
    Row current;
    QString field;
    // inQuotes holds inside a quoted field. afterQuote holds from its closing quote up to the next
    // separator or line end. fieldStarted is set once the field has any character, so a later
    // quote in the field is plain text. rowHasData is set by a separator, a quote or a non-blank
    // character, so a line of blanks yields no row.
    bool inQuotes = false, afterQuote = false, fieldStarted = false, rowHasData = false;
    // line also counts line breaks inside quoted fields, so each Row carries the line it starts
    // on. quoteLine is where the open quote stood.
    int line = 1, quoteLine = 0;
    current.line = 1;
    // Any rows gathered so far are dropped, so a faulty file gives only the fault and its line.
    auto fail = [&out](Fault fault, int at) {
        out.rows.clear();
        out.fault = fault;
        out.faultLine = at;
        return out;
    };
    auto endField = [&] {
        current.fields << field;
        field.clear();
        fieldStarted = afterQuote = false;
    };
    auto endRow = [&] {
        endField();
        // A line of only blanks is dropped here, while a line holding just ";" is kept as two
        // empty fields.
        if (rowHasData) out.rows.push_back(current);
        current = Row();
        rowHasData = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A NUL refuses the file even inside quotes.
        if (c.unicode() == 0) return fail(Fault::NulCharacter, line);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                // Inside quotes a CR directly before an LF is dropped, so CRLF is stored as "\n";
                // a lone CR is kept.
                if (!(c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))) field += c;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            endField();
            rowHasData = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF is one line end; a lone CR or LF also ends the row.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
            ++line;
            current.line = line;
        } else if (afterQuote) {
            // only blanks may follow a closing quote; anything else means a quote went astray, which
            // belongs to the line the quoted field started on
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                return fail(Fault::TextAfterQuote, quoteLine);
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            // A quote opens a quoted field only as the field's very first character. In ` "a"` the
            // blank has already started the field, so the quotes are kept as text.
            inQuotes = fieldStarted = rowHasData = true;
            quoteLine = line;
        } else {
            field += c;
            fieldStarted = true;
            // Blanks alone do not make a row count, but they do stay in the field.
            if (!c.isSpace()) rowHasData = true;
        }
    }
    // The fault is put on the line where the open quote stood, not on the last line.
    if (inQuotes) return fail(Fault::UnclosedQuote, quoteLine);
    // Flushes a last line that has no line end after it.
    if (rowHasData || !field.isEmpty()) endRow();
    return out;
}

namespace {

// The line (1-based) of a position of a text.
int lineOf(const QString& text, qsizetype position) {
    // A negative position means the end of the text, so a fault with no replacement character
    // found goes on the last line.
    if (position < 0) position = text.size();
    return int(QStringView(text).first(position).count(QLatin1Char('\n'))) + 1;
}

// Decodes a file's bytes as parseBytes describes; a fault goes into `out`.
QString decode(const QByteArray& bytes, Parsed& out) {
    using ini::TextCodec;
    const TextCodec::ByteOrderMark bom = TextCodec::byteOrderMark(bytes);
    auto badBytes = [&out](Fault fault, int line) {
        out.fault = fault;
        out.faultLine = line;
        return QString();
    };
    if (bom == TextCodec::ByteOrderMark::Utf16LittleEndian ||
        bom == TextCodec::ByteOrderMark::Utf16BigEndian) {
        out.encoding = QStringLiteral("UTF-16");
        QStringDecoder utf16(bom == TextCodec::ByteOrderMark::Utf16LittleEndian ? QStringDecoder::Utf16LE
                                                                                : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        // Skips the two bytes of the mark.
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        const QString text = utf16.decode(body);
        if (utf16.hasError())
            return badBytes(Fault::BadBytes, lineOf(text, text.indexOf(QChar::ReplacementCharacter)));
        if (body.size() % 2)
            return badBytes(Fault::BadBytes, lineOf(text, -1)); // half a character at the end
        return text;
    }
    // Skips the three-byte UTF-8 mark; without a mark the whole array is scanned.
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom == TextCodec::ByteOrderMark::Utf8 ? 3 : 0);
    // Each line is plain ASCII, valid UTF-8 with other characters, or neither (taken for Windows-1250).
    int firstUtf8 = 0, firstOther = 0, line = 1;
    // Runs while begin <= size, so a last line without "\n" is scanned too. A first-line counter
    // of 0 means no such line was seen.
    for (qsizetype begin = 0; begin <= body.size(); ++line) {
        qsizetype end = body.indexOf('\n', begin);
        if (end < 0) end = body.size();
        const QByteArrayView l = body.sliced(begin, end - begin);
        // Only lines with a byte of 0x80 or above are sorted into a kind; ASCII lines fit either
        // encoding.
        if (std::any_of(l.begin(), l.end(), [](char c) { return uchar(c) >= 0x80; })) {
            int& first = l.isValidUtf8() ? firstUtf8 : firstOther;
            if (!first) first = line;
        }
        begin = end + 1;
    }
    // Windows-1250 is chosen only when there is no UTF-8 mark, at least one line is invalid UTF-8
    // and no line is valid non-ASCII UTF-8.
    const bool windows1250 = bom != TextCodec::ByteOrderMark::Utf8 && firstOther && !firstUtf8;
    out.encoding = windows1250 ? QStringLiteral("Windows-1250") : QStringLiteral("UTF-8");
    // With a UTF-8 mark, an invalid line counts as bad bytes, not as a mix.
    if (bom == TextCodec::ByteOrderMark::Utf8 && firstOther) return badBytes(Fault::BadBytes, firstOther);
    if (firstUtf8 && firstOther) return badBytes(Fault::MixedEncoding, std::max(firstUtf8, firstOther));
    if (!windows1250) return QString::fromUtf8(body);
    // Qt's ICU backend provides the code page (Debian builds Qt with ICU); Latin-1 where it is missing.
    QStringDecoder cp1250("windows-1250", QStringDecoder::Flag::Stateless);
    if (!cp1250.isValid()) return QString::fromLatin1(body);
    const QString text = cp1250.decode(body);
    if (cp1250.hasError())
        return badBytes(Fault::BadBytes, lineOf(text, text.indexOf(QChar::ReplacementCharacter)));
    return text;
}

// The C0 controls, DEL and the C1 range 0x80–0x9F.
bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The characters a spreadsheet starts a formula with.
bool startsFormula(QStringView text) {
    // Leading apostrophes are skipped, so "'=x" also counts; textCell then adds one more and
    // fromTextCell takes exactly one away.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('\''))
        ++i;
    return i < text.size() && QStringView(u"=+-@\t\r").contains(text[i]);
}

} // namespace

Parsed parseBytes(const QByteArray& bytes) {
    Parsed decoded;
    const QString text = decode(bytes, decoded);
    // A decode fault returns with the encoding already filled in, so the message can name it.
    if (!decoded.ok()) return decoded;
    Parsed out = parse(text);
    out.encoding = decoded.encoding;
    return out;
}

QString textCell(const QString& text) {
    // "=SUM(A1)" becomes "'=SUM(A1)"; "-5" gets one too, so numbers meant as numbers must not go
    // through here.
    return startsFormula(text) ? QLatin1Char('\'') + text : text;
}

QString fromTextCell(const QString& field) {
    // Takes one apostrophe away only if a formula start still follows. "'abc" stays as it is, and
    // "''=x" becomes "'=x".
    return field.startsWith(QLatin1Char('\'')) && startsFormula(field) ? field.mid(1) : field;
}

bool hasControlCharacter(const QString& text, bool multiLine) {
    return std::any_of(text.begin(), text.end(), [multiLine](QChar c) {
        // With multiLine set, \n, \r and \t pass; every other control counts.
        return isControl(c.unicode()) && !(multiLine && QStringView(u"\n\r\t").contains(c));
    });
}

QString visible(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!isControl(c.unicode())) {
            shown += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        default:
            // Other controls become \x and two uppercase hex digits: 0x1B gives \x1B.
            shown +=
                QLatin1String("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        }
    }
    return shown;
}

Writer::Writer() {
    // The byte-order mark goes first; row only appends after it.
    out_ = QByteArray("\xEF\xBB\xBF");
}

QString quoted(const QString& field) {
    static const QRegularExpression special(QStringLiteral("[;\"\r\n]"));
    const bool edgeSpace = !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
    // A field is quoted when it holds a separator, a quote, a CR or an LF, or starts or ends with
    // whitespace.
    if (!field.contains(special) && !edgeSpace) return field;
    QString q = field;
    // Inner quotes are doubled, so a"b is written as "a""b", which parse reads back as a"b.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void Writer::row(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The separator goes only between fields. An empty list writes a bare CRLF, which parse
        // skips as an empty line.
        if (i) line += QLatin1Char(';');
        line += quoted(fields[i]);
    }
    line += QLatin1String("\r\n");
    out_ += line.toUtf8();
}

QString formatDate(const QDate& date) {
    // An invalid date gives an empty cell.
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\s*([.-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})\\s*\\.?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The dashed form must not end with a dot: "2026-11-05." is refused.
    if (m.captured(2) == QLatin1String("-") && text.trimmed().endsWith(QLatin1Char('.'))) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // QDate refuses impossible days such as 2026.02.30.
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString formatDecimal(double value, int decimals) {
    // The number is fixed to `decimals` places, then trailing zeros are trimmed: 12.5 with 3 gives
    // "12.500", then "12.5", then "12,5"; 3.0 gives "3".
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative such as -0.0001 with 2 decimals gives "-0.00", then "-0", which is written
    // as "0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

std::optional<double> parseDecimal(const QString& text) {
    QString s = text.trimmed();
    // Blanks are removed anywhere, so "1 234,5" reads as 1234.5.
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x00A0)); // no-break space between thousands
    s.remove(QChar(0x202F));
    // At most one comma or point in all, so "1.234,5" is refused; thousands may only be split by
    // spaces.
    if (s.isEmpty() || s.count(QLatin1Char(',')) + s.count(QLatin1Char('.')) > 1) return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Allows a sign, "5." and ".5", but no exponent.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(s).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString& text) {
    const std::optional<double> v = parseDecimal(text);
    // The 9.0e15 bound stays below 2^53, so every accepted whole number is exact. "120,0" gives
    // 120; "120,5" is refused.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 9.0e15) return std::nullopt;
    return qint64(*v);
}

std::optional<bool> parseBoolean(const QString& text) {
    // Compared trimmed and in lower case, so "X" is true and an empty cell is false.
    const QString s = text.trimmed().toLower();
    static const QStringList yes{"1", "igen", "i", "yes", "y", "true", "x"};
    static const QStringList no{"0", "nem", "n", "no", "false", ""};
    if (yes.contains(s)) return true;
    if (no.contains(s)) return false;
    return std::nullopt;
}

} // namespace csv
