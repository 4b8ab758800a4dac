#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class T_adatmodul;
namespace db {
class Record;
class Table;
} // namespace db
namespace report {
class Report;
} // namespace report

// The printouts of the trip register built without a window: each routine fills a report whose template
// is already loaded, from the data module's cursors and tables. The print windows gather the choices and
// call these; a command-line tool can build and export the same reports.

// The template file of a report: jelentes/{name}.zrj in the program folder.
QString JelentesSablon(const QString& name);
// Creates the report's content from scratch: loads the template, sets the title and "nyomtatva" (today).
// False when the template could not be loaded (the report's Error() says why).
bool JelentesInditasa(report::Report& r, const QString& name, const QString& title,
                      const QDate& today = QDate::currentDate());

// Every field of the row as a value named like the field: text as it is, whole numbers, booleans as
// "igen"/"nem", floats with two decimals, dates in the language's date form (DateText), pictures; an empty field sets an empty text.
void mezok_atadasa(const db::Record& row, report::Report& r);
void mezok_atadasa(const db::Table& table, report::Report& r);

// --- the monthly register -------------------------------------------------------------------------------

// "2002. 5. (május)": year, month number and the month's name (language text 69 + month).
QString EvHoSzoveg(int year, int month);
// A month item of the register print window: "5. május".
QString HonapElem(int month);
// The month number before the first "." of a month item (0 when none).
int HonapElemSzama(const QString& item);
// The distinct years of the current vehicle's entries from the given year on, and the distinct months of a
// year from the given month on, ascending.
QList<int> NyilvantartasEvei(T_adatmodul& dm, int fromYear);
QList<int> NyilvantartasHonapjai(T_adatmodul& dm, int year, int fromMonth);

struct NyilvantartasValasztas {
    int tolEv = 0, tolHo = 1; // first month printed
    int igEv = 0, igHo = 1;   // last month printed (one before the first prints the first only)
    bool sofor = false;       // driver variant of the row bands
    bool osszesites = false;  // the month's totals band
    bool szorzo = false;      // the surcharge column
};

// The register of the current company's current vehicle, month by month, each after the first on a new
// page. The rows of a month in the register's order (by day, then as entered). The vehicle's yearly data
// cursor is moved by the totals; nothing else moves.
void NyilvantartasJelentes(T_adatmodul& dm, report::Report& r, const NyilvantartasValasztas& v);
// The month's odometer split as values: km_kezdo, km_zaro, km_ora, km_uzleti, km_magan, km_arany (empty
// texts when the readings give no split).
void KmOraErtekek(T_adatmodul& dm, report::Report& r, int year, int month);
// The month's fuel reconciliation as values: tankolasok_szama, tankolt_liter, tankolt_ft, atlagar (Ft per
// litre paid), hivatalos_ar (the official price the norm's cost takes), elteres_liter and elteres_ft (bought
// less the norm, signed), ev_elteres_liter and ev_elteres_ft (the same from January to the month),
// valos_fogyasztas (l/100 km between odometer readings). Empty texts, not zeros, for a month without
// refuellings; the year's difference only while the year has refuellings up to the month; the real
// consumption only with two readings.
void TankolasErtekek(T_adatmodul& dm, report::Report& r, int year, int month);

// The month's refuellings of the current company's current vehicle, with the month's totals and the
// reconciliation. The vehicle's yearly data cursor is moved by the totals; nothing else moves.
void TankolasokJelentes(T_adatmodul& dm, report::Report& r, int year, int month);

// --- master data ----------------------------------------------------------------------------------------

struct TorzsadatokValasztas {
    bool osszes = true; // all companies, else the current one
    bool gepjarmuvek = false, parameterek = false, soforok = false, uticelok = false, korutak = false,
         allomasok = false;
};
// A print button's preset: bit 0 all companies, bit 1 the current one (neither: unchanged), bits 2-7 the
// lists vehicles, yearly data, drivers, destinations, round trips, stations on or off.
TorzsadatokValasztas TorzsadatokElore(int bits, TorzsadatokValasztas current);

// The master data: the companies and the chosen lists of each; every vehicle followed by its yearly data.
// The current company and vehicle are the same afterwards as before.
void TorzsadatokJelentes(T_adatmodul& dm, report::Report& r, const TorzsadatokValasztas& v);

// The fuel price periods of the table, first to last (the table does not move).
void UzemanyagarakJelentes(report::Report& r, const db::Table& arak);
// One year's calendar: January to December in bands 3 to 14, a day in the cell of weekday + day; the
// non-working days stored for the year in red.
void NaptarJelentes(T_adatmodul& dm, report::Report& r, int year);
