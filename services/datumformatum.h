#pragma once
#include <QDate>
#include <QString>

// The program's dates as text: every printout, export and message shows a date this way, never in the
// machine's own locale (the date inputs and grids keep the year.month.day form their reader takes). The pattern (QDate::toString: "yyyy.MM.dd.") comes from the loaded language (its
// text 18, read with the numbers' locale by SetNumberFormat); without one, the default locale's short date.

// Sets the pattern; one without a year, a month and a day is no date form and leaves the locale's short date.
void SetDateFormat(const QString& pattern);
// The pattern in force.
QString DateFormat();
// The date in that form, its month and day names (when the pattern has any) in the default locale's words;
// empty for an invalid date.
QString DateText(const QDate& date);
