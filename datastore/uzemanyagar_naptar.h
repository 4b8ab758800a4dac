#pragma once
#include <QDate>
#include <QString>
#include <vector>

class T_adatmodul;

// --- fuel prices ----------------------------------------------------------------------------------------

// Which prices a fuel price period takes, by its first day (an empty date counts as the earliest): EN-91
// and AB-98 were sold until 30 June 1999, the two-stroke mixture is priced from 1 January 1999; ESZ-95,
// ESZ-98 and diesel always.
struct FuelPriceInputs {
    bool en91Ab98 = false;
    bool keverek = false;
};
FuelPriceInputs FuelPriceInputsFor(const QDate& firstDay);

// --- calendar of non-working days -----------------------------------------------------------------------

// The kinds of a calendar day as stored in na_tipus.
enum CalendarDayKind { kWeekend = 0, kHoliday = 1, kOtherDay = 2 };

// One day of a year's fill: the date, its kind and the number of its remark's language text (0: none).
struct CalendarFillDay {
    QDate date;
    int kind = kWeekend;
    int textNumber = 0;
};

// Easter Sunday of a year of the Gregorian calendar.
QDate EasterSunday(int year);
// The days a year without rows is filled with: every Saturday and Sunday of the year, then the public
// holidays (the fixed ones, Easter Monday and Whit Monday, and Good Friday from 2017 on). A holiday on a
// weekend has a row of its own beside the weekend row.
std::vector<CalendarFillDay> CalendarFillDays(int year);

// Shows the year's rows in a_naptar (opening it when closed).
void OpenCalendarYear(T_adatmodul& dm, int year);
// Fills the year shown in a_naptar when it has no row, all rows in one transaction (on an error none is
// stored and the cursor reads the table again before the error goes on). The number of rows added.
int FillCalendarYear(T_adatmodul& dm, int year);
