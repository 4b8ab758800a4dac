#pragma once
#include "datastore/kmorak.h"
#include "datastore/szamformatum.h"
#include "screens/engedelyezes.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <functional>

// The register screen's decisions, without widgets.

// The days of a month, "d. weekday" each (weekday text 59 + weekday, Monday = 1), with "<tab>d" after each
// when values are asked for.
inline QStringList DayList(int year, int month, bool withValues, const std::function<QString(int)>& text) {
    QStringList days;
    const QDate first(year, month, 1);
    if (!first.isValid()) return days;
    int weekday = first.dayOfWeek();
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        QString item = QString::number(d) + QStringLiteral(". ") + text(59 + weekday);
        if (withValues) item += QLatin1Char('\t') + QString::number(d);
        days << item;
        weekday = weekday % 7 + 1;
    }
    return days;
}

// A split in one line: "odometer: n km  business: n km  private: n km  share: n,n %" with the texts of
// 11300, 11306, 11301 and 11302; empty when the odometer readings do not give one.
inline QString SplitText(const OdometerSplit& s, const std::function<QString(int)>& text,
                         const QLocale& locale = QLocale()) {
    if (!s.known()) return {};
    auto km = [&](qint64 v) { return TotalText(double(v), false, locale) + QStringLiteral(" km"); };
    QStringList parts{text(11300) + QLatin1Char(' ') + km(s.odometerKm()),
                      text(11306) + QLatin1Char(' ') + km(s.businessKm),
                      text(11301) + QLatin1Char(' ') + km(s.privateKm())};
    if (const std::optional<double> share = s.share())
        parts << text(11302) + QLatin1Char(' ') + locale.toString(*share, 'f', 1) + QStringLiteral(" %");
    return parts.join(QStringLiteral("   "));
}

struct NyilvantartasEngedelyek {
    bool valasztok = false; // company, vehicle, year, month
    bool uj = false, lista = false, ment = false, torol = false, nyomtat = false, korut = false;
};

// hasRow: the month has an entry (a row being inserted counts); mastersExist: the company has a vehicle.
inline NyilvantartasEngedelyek NyilvantartasSzabalyok(bool companyExists, const ScreenFacts& f) {
    NyilvantartasEngedelyek e;
    const bool free = companyExists && !f.editing();
    e.valasztok = free;
    e.uj = free && f.mastersExist; // a company without vehicles takes no entries
    e.lista = f.hasRow;
    e.ment = f.editing();
    e.torol = f.hasRow;
    e.nyomtat = f.hasRow && !f.editing();
    e.korut = !f.editing() && f.mastersExist;
    return e;
}
