#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Spreadsheet text files as Hungarian office programs write them: semicolon between fields, decimal comma,
// UTF-8 with a byte-order mark, dates as 2026.11.05., one header row of field names. Reading also takes
// Windows-1250 text, ISO dates, a decimal point and either line end.
namespace csv {

// One record of a file and the line it starts on (1 is the header).
struct Row {
    int line = 0;
    QStringList fields;
};

// Why a file cannot be read as records; reading stops at the first one.
enum class Fault {
    None,
    BadBytes,       // bytes that do not belong to the file's encoding (encoding says which)
    MixedEncoding,  // a UTF-8 file with a Windows-1250 line, or the other way round
    UnclosedQuote,  // a quoted field runs to the end of the file
    TextAfterQuote, // a quoted field's closing quote is followed by more text
    NulCharacter,
};
struct Parsed {
    std::vector<Row> rows;
    Fault fault = Fault::None;
    int faultLine = 0; // the line of the fault; for a quote, the line the quoted field starts on
    QString encoding;  // the encoding the file was read in: UTF-8, Windows-1250, UTF-16
    bool ok() const { return fault == Fault::None; }
};

// Splits decoded text into records; a quoted field may hold separators, quotes ("") and line breaks.
// Empty lines are skipped.
Parsed parse(const QString& text);
// Decodes a file's bytes and parses it. A byte-order mark settles the encoding (UTF-8, UTF-16); without one
// the file is UTF-8 when every line is, and Windows-1250 when no line is; a file that mixes the two is
// refused at the first line that does not fit the lines before it.
Parsed parseBytes(const QByteArray& bytes);

// A text cell as written: one that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab
// or a carriage return, also behind apostrophes) gets an apostrophe in front.
QString textCell(const QString& text);
// A text cell as read: the apostrophe textCell puts in front is taken away again, so a file written by
// textCell reads back unchanged.
QString fromTextCell(const QString& field);
// Whether a text holds a control character; a multi-line text may hold line ends and tabs.
bool hasControlCharacter(const QString& text, bool multiLine);
// A value from a file as a message may show it: control characters written as \n, \t, \r or \xHH.
QString visible(const QString& text);

// Writes records with CRLF line ends; the byte-order mark comes first.
class Writer {
public:
    Writer();
    void row(const QStringList& fields);
    const QByteArray& bytes() const { return out_; }

private:
    QByteArray out_;
};
QString quoted(const QString& field); // quotes a field only where it must be

QString formatDate(const QDate& date);                   // 2026.11.05.
std::optional<QDate> parseDate(const QString& text);     // 2026.11.05. / 2026. 11. 05. / 2026-11-05
QString formatDecimal(double value, int decimals);       // decimal comma, trailing zeros dropped
std::optional<double> parseDecimal(const QString& text); // decimal comma or point, spaces between thousands
// A whole number, also written with a zero fraction (120,0).
std::optional<qint64> parseInteger(const QString& text);
std::optional<bool> parseBoolean(const QString& text); // 1/0, igen/nem, i/n, yes/no, true/false, x/empty

} // namespace csv
