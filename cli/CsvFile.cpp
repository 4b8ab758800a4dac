#include "cli/CsvFile.h"

#include "engine/ini/TextCodec.h"

#include <QRegularExpression>
#include <cmath>

namespace csv {

std::vector<Row> parse(const QString& text) {
    std::vector<Row> rows;
    Row current;
    QString field;
    bool inQuotes = false, fieldStarted = false, rowHasData = false;
    int line = 1;
    current.line = 1;
    auto endField = [&] {
        current.fields << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        if (rowHasData) rows.push_back(current);
        current = Row();
        rowHasData = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                if (!(c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))) field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            inQuotes = fieldStarted = rowHasData = true;
        } else if (c == QLatin1Char(';')) {
            endField();
            rowHasData = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
            ++line;
            current.line = line;
        } else {
            field += c;
            fieldStarted = true;
            if (!c.isSpace()) rowHasData = true;
        }
    }
    if (rowHasData || !field.isEmpty()) endRow();
    return rows;
}

std::vector<Row> parseBytes(const QByteArray& bytes) {
    return parse(ini::TextCodec::decodeSystemText(bytes));
}

Writer::Writer() {
    out_ = QByteArray("\xEF\xBB\xBF");
}

QString quoted(const QString& field) {
    static const QRegularExpression special(QStringLiteral("[;\"\r\n]"));
    const bool edgeSpace = !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
    if (!field.contains(special) && !edgeSpace) return field;
    QString q = field;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void Writer::row(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) line += QLatin1Char(';');
        line += quoted(fields[i]);
    }
    line += QLatin1String("\r\n");
    out_ += line.toUtf8();
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\s*([.-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})\\s*\\.?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    if (m.captured(2) == QLatin1String("-") && text.trimmed().endsWith(QLatin1Char('.'))) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString formatDecimal(double value, int decimals) {
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

std::optional<double> parseDecimal(const QString& text) {
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x00A0)); // no-break space between thousands
    s.remove(QChar(0x202F));
    if (s.isEmpty() || s.count(QLatin1Char(',')) + s.count(QLatin1Char('.')) > 1) return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(s).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString& text) {
    const std::optional<double> v = parseDecimal(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 9.0e15) return std::nullopt;
    return qint64(*v);
}

std::optional<bool> parseBoolean(const QString& text) {
    const QString s = text.trimmed().toLower();
    static const QStringList yes{"1", "igen", "i", "yes", "y", "true", "x"};
    static const QStringList no{"0", "nem", "n", "no", "false", ""};
    if (yes.contains(s)) return true;
    if (no.contains(s)) return false;
    return std::nullopt;
}

} // namespace csv
