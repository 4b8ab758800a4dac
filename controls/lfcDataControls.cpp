/*
 * Converts between field values and display text, and reports the errors the data controls share.
 * Dates show as yyyy.MM.dd and parse leniently from one to three parts. Numbers parse with either
 * ',' or '.' and format with the locale's decimal point. Out-of-range values reach one language
 * message through ReportOutOfRange, whether they come from a control's own check or from a
 * database RangeError through ReportDataError.
 */
#include "controls/lfcDataControls.h"

#include "engine/db/RangeError.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QFontMetrics>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

QString FormatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QDate ParseDate(const QString& text, int epoch, const QDate& today) {
    static const QRegularExpression separators(QStringLiteral("[.\\-/ ]"));
    QStringList parts = text.trimmed().split(separators);
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast(); // "2024.03.15."
    // One part is a day, two are month and day, and three are year, month and day; missing parts
    // come from today.
    if (parts.isEmpty() || parts.size() > 3) return {};
    QList<int> numbers;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool isYear = parts.size() == 3 && i == 0;
        // A year may have 1, 2 or 4 digits, day and month 1 or 2; a three-digit part is rejected.
        if (part.isEmpty() || part.size() > (isYear ? 4 : 2) || part.size() == 3) return {};
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0) return {};
        numbers << n;
    }
    int year = today.year(), month = today.month();
    const int day = numbers.last();
    if (numbers.size() >= 2) month = numbers[numbers.size() - 2];
    if (numbers.size() == 3) {
        year = numbers[0];
        if (parts[0].size() <= 2) {
            // A short year goes into epoch's century, moved on 100 years if that falls before
            // epoch: with epoch 1950, '45' gives 1945, so 2045, while '72' gives 1972.
            year = epoch / 100 * 100 + numbers[0];
            if (year < epoch) year += 100;
        }
    }
    return QDate(year, month, day); // invalid when out of the calendar
}

QString FieldDisplayText(const QVariant& value, db::FieldType type) {
    // Null and invalid values show as empty text whatever the field type.
    if (value.isNull() || !value.isValid()) return {};
    switch (type) {
    case db::FieldType::Integer:
        return QString::number(db::Record::toInteger(value));
    case db::FieldType::Float:
        return FormatNumber(db::Record::toFloat(value), true);
    case db::FieldType::Date:
        return FormatDate(db::Record::toDate(value));
    case db::FieldType::Boolean:
    case db::FieldType::Blob:
        return {};
    case db::FieldType::Text:
        break;
    }
    return db::Record::toText(value);
}

double ParseNumber(const QString& text, bool* ok) {
    QString s = text.trimmed();
    // Accepts both separators, so '3,5' and '3.5' parse as 3.5.
    s.replace(',', '.');
    bool good = !s.isEmpty();
    double value = good ? s.toDouble(&good) : 0.0;
    // Non-finite results are rejected, and the function then returns 0 with ok false.
    if (good && !std::isfinite(value)) good = false;
    if (ok) *ok = good;
    return good ? value : 0.0;
}

QString FormatNumber(double value, bool decimal) {
    if (!decimal) return QString::number(std::llround(value));
    // Uses the C locale with the shortest round-trip digits, then swaps '.' for the current
    // locale's point; 2.5 shows as '2,5' in a comma locale.
    QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    return text.replace('.', QLocale().decimalPoint());
}

int CharsToPixels(const QFontMetrics& metrics, int chars) {
    // Width of that many '0' characters plus 10 pixels of padding.
    return chars * metrics.horizontalAdvance(QLatin1Char('0')) + 10;
}

void ApplyDisabledColors(QWidget* control, const TlfcColors& colors) {
    QPalette palette = control->palette();
    const QColor back = ToQColor(colors.ColorBackground), text = ToQColor(colors.ColorBorder);
    bool changed = false;
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        if (palette.color(QPalette::Disabled, role) != back) {
            palette.setColor(QPalette::Disabled, role, back);
            changed = true;
        }
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        if (palette.color(QPalette::Disabled, role) != text) {
            palette.setColor(QPalette::Disabled, role, text);
            changed = true;
        }
    // setPalette is called only when a role really differs, so unchanged colours do not cause
    // palette updates.
    if (changed) control->setPalette(palette);
}

namespace {
constexpr int kUzenetTartomany = 12110; // %1 takes %2 to %3, %4 was typed
} // namespace

void ReportDataError(const std::exception& error, const QString& caption) {
    if (const auto* range = dynamic_cast<const db::RangeError*>(&error)) {
        // A RangeError's limits are shown as integers. Without a caption, the field's title or
        // name names the input.
        ReportOutOfRange(caption.isEmpty() ? InputCaption(0, range->field()) : caption, range->value(),
                         double(range->minimum()), double(range->maximum()), false);
        return;
    }
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    // Other errors show a DbError's message, or else the what() text decoded from the local 8-bit
    // encoding.
    ShowMessageText(dbError ? dbError->message() : QString::fromLocal8Bit(error.what()),
                    TMessageKind::mkError);
}

void ReportOutOfRange(const QString& caption, const QString& typed, double minimum, double maximum,
                      bool decimal) {
    const QLocale locale;
    auto number = [&](double v) {
        // In integer mode the limits are rounded: 9.6 shows as 10.
        return decimal ? locale.toString(v, 'f', QLocale::FloatingPointShortest)
                       : locale.toString(qlonglong(std::llround(v)));
    };
    ShowMessageText(
        GetLanguageText(kUzenetTartomany).arg(caption, number(minimum), number(maximum), typed.trimmed()),
        TMessageKind::mkError);
}

QString InputCaption(int tag, const QString& field) {
    // Tag 0 means no language text. A trailing colon is dropped from the label text; failing that,
    // the field's title is used, and then the raw field name.
    QString caption = tag ? GetLanguageText(tag).trimmed() : QString();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    if (caption.isEmpty() && !field.isEmpty()) caption = Languages().GetFieldTitle(field).trimmed();
    return caption.isEmpty() ? field : caption;
}
