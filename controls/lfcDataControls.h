#pragma once
#include "engine/db/Record.h"
#include "services/TlfcColors.h"

#include <QDate>
#include <QString>
#include <exception>

class QFontMetrics;
class QWidget;

// Routines shared by the data-aware controls: how a field value reads as text, the date format and the
// reading of typed dates, column widths in characters, the disabled look and the report of a database
// error raised while a control wrote to its cursor.

// The date as the controls show it: "yyyy.MM.dd".
QString FormatDate(const QDate& date);
// Reads a typed date in year, month, day order. Separators are any of ". - / " (a trailing one is allowed).
// One or two year digits are read with the epoch: the year falls into epoch .. epoch + 99 (epoch 1950:
// 50-99 are 1950-1999, 00-49 are 2000-2049); four digits are taken as they stand. Left-out parts are
// filled from today: "m.d" is in today's year, "d" in today's month. An invalid date when unreadable.
QDate ParseDate(const QString& text, int epoch = 1950, const QDate& today = QDate::currentDate());

// A field value as a control or grid cell shows it (booleans and pictures show no text).
QString FieldDisplayText(const QVariant& value, db::FieldType type);
// Reads a number typed with either "," or "." as the decimal separator; ok is false when unreadable.
double ParseNumber(const QString& text, bool* ok);
// A number as the spin edit shows it: integers without decimals, others with the shortest exact decimals.
QString FormatNumber(double value, bool decimal);

// The pixel width of a column `chars` characters wide in this font.
int CharsToPixels(const QFontMetrics& metrics, int chars);

// A disabled data edit shows its text in ColorBorder on ColorBackground: puts these colours into the
// disabled group of the control's palette (after the input look has set the enabled ones).
void ApplyDisabledColors(QWidget* control, const TlfcColors& colors);

// Shows an error raised while a control wrote to its cursor as the program's error message; a value out of
// its field's range (db::RangeError) as message 12110, the input named by the caption (the field's column
// title or name when none is given).
void ReportDataError(const std::exception& error, const QString& caption = QString());
// Message 12110: the input named by its caption takes numbers from minimum to maximum (in the numbers of
// the language), the typed one is outside them, the input shows its stored value again.
void ReportOutOfRange(const QString& caption, const QString& typed, double minimum, double maximum,
                      bool decimal);
// How messages name an input: the caption of its Tag's language entry, else the column title of its
// field, else the field's name.
QString InputCaption(int tag, const QString& field);
