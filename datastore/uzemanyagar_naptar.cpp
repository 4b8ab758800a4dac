/*
 * Holds the fuel-price period rules and the calendar of non-working days. CalendarFillDays builds
 * a year's weekend and holiday rows, using EasterSunday for the movable holidays. FillCalendarYear
 * appends those rows to whatever year OpenCalendarYear last put into a_naptar's filter.
 */
#include "datastore/uzemanyagar_naptar.h"

#include "datastore/adatmodul.h"
#include "engine/db/Database.h"
#include "services/nyelv_rutinok.h"

FuelPriceInputs FuelPriceInputsFor(const QDate& firstDay) {
    static const QDate kEndOfLeaded(1999, 7, 1);
    static const QDate kMixtureFrom(1999, 1, 1);
    FuelPriceInputs inputs;
    // An invalid date takes EN-91/AB-98 but not the mixture; 1999-03-01 takes both, 1999-07-01
    // only the mixture.
    inputs.en91Ab98 = !firstDay.isValid() || firstDay < kEndOfLeaded;
    inputs.keverek = firstDay.isValid() && firstDay >= kMixtureFrom;
    return inputs;
}

QDate EasterSunday(int year) {
    // The anonymous Gregorian algorithm.
    const int a = year % 19, b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024: a=10, b=20, c=24, h=4, l=5, m=0, so the sum is 123, giving month 123/31=3 and day
    // 123%31+1=31.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

std::vector<CalendarFillDay> CalendarFillDays(int year) {
    std::vector<CalendarFillDay> days;
    days.reserve(120);
    const QDate first(year, 1, 1), next(year + 1, 1, 1);
    // dayOfWeek runs from Monday 1 to Sunday 7; 2024 starts on a Monday, so (6-1+7)%7=5 gives 6
    // January.
    for (QDate saturday = first.addDays((6 - first.dayOfWeek() + 7) % 7); saturday < next;
         saturday = saturday.addDays(7)) {
        days.push_back({saturday, kWeekend, 0});
        const QDate sunday = saturday.addDays(1);
        // A Saturday on 31 December has its Sunday in the next year, which is left out.
        if (sunday < next) days.push_back({sunday, kWeekend, 0});
    }
    struct Fixed {
        int month, day, text;
    };
    static const Fixed fixed[] = {{1, 1, 83},   {3, 15, 84}, {5, 1, 85},   {8, 20, 86},
                                  {10, 23, 87}, {11, 1, 88}, {12, 25, 89}, {12, 26, 89}};
    for (const Fixed& h : fixed)
        days.push_back({QDate(year, h.month, h.day), kHoliday, h.text});
    const QDate easter = EasterSunday(year);
    if (year >= 2017) days.push_back({easter.addDays(-2), kHoliday, 92});
    days.push_back({easter.addDays(1), kHoliday, 90});
    days.push_back({easter.addDays(50), kHoliday, 91});
    return days;
}

void OpenCalendarYear(T_adatmodul& dm, int year) {
    db::Table& t = dm.a_naptar;
    t.setFilterParam(QStringLiteral("tol"), QDate(year, 1, 1));
    t.setFilterParam(QStringLiteral("ig"), QDate(year, 12, 31));
    if (t.isActive())
        t.refresh();
    else
        t.open();
}

int FillCalendarYear(T_adatmodul& dm, int year) {
    db::Table& t = dm.a_naptar;
    // A year already holding rows, or a cursor in an insert, gets nothing and 0 is returned.
    if (!t.isEmpty() || t.state() == db::State::Insert) return 0;
    const std::vector<CalendarFillDay> days = CalendarFillDays(year);
    t.disableControls();
    try {
        db::Transaction tr(dm.adatok);
        for (const CalendarFillDay& d : days)
            t.appendRecord(
                {d.date, d.kind, d.textNumber ? QVariant(GetLanguageText(d.textNumber)) : QVariant()});
        tr.commit();
    } catch (...) {
        // A failing refresh is swallowed so that the original error is what gets rethrown.
        try {
            t.refresh(); // the rolled-back rows are gone again
        } catch (const std::exception&) {
        }
        t.enableControls();
        throw;
    }
    t.first();
    t.enableControls();
    return int(days.size());
}
