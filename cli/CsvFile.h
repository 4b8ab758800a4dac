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

// Splits decoded text into records; a quoted field may hold separators, quotes ("") and line breaks.
// Empty lines are skipped.
std::vector<Row> parse(const QString& text);
// Decodes a file's bytes (UTF-8 with or without a byte-order mark, otherwise Windows-1250) and parses it.
std::vector<Row> parseBytes(const QByteArray& bytes);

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
