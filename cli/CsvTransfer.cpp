/*
 * Imports and exports five kinds of records as semicolon files. importCsv refuses a file with a
 * read fault and may rename header columns through a column map. It then calls the kind's import,
 * which reads the header, checks every data row into a list of values and records a Problem with
 * the line of each bad row. The values are written only when no problem was found. The trip,
 * settlement, distance and reading imports write inside one database transaction. Exports run an
 * SQL query, optionally filtered by a Selection, and write a header and one line per result row
 * through csv::Writer.
 */
#include "cli/CsvTransfer.h"

#include "cli/CliSession.h"
#include "cli/cli_texts.h"
#include "datastore/adatmodul.h"
#include "datastore/evek.h"
#include "datastore/kmorak.h"
#include "datastore/konstansok.h"
#include "datastore/rendszam.h"
#include "datastore/tankolasok.h"
#include "engine/db/Database.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace csv_transfer {

namespace {

// Both the header names an import accepts and the column order of the export; exportTrips' lambda
// builds its list in this same order.
const QStringList kTripFields{"n_c_adoszam",  "n_g_rendszam", "n_datum",  "n_honnan", "n_hova",      "n_cel",
                              "n_oda_vissza", "n_tavolsag",   "n_szorzo", "n_sofor",  "n_megjegyzes"};
const QStringList kSettlementFields{"t_telepules", "t_megye"};
const QStringList kDistanceFields{"t_telepules_a", "t_telepules_b", "v_tavolsag", "v_automatikus"};
const QStringList kReadingFields{"ko_c_adoszam", "ko_g_rendszam", "ko_ev", "ko_ho", "ko_zaro_km"};
const QStringList kRefuelFields{"ta_c_adoszam", "ta_g_rendszam", "ta_datum", "ta_liter",     "ta_osszeg",
                                "ta_uzemanyag", "ta_km",         "ta_hely",  "ta_bizonylat", "ta_megjegyzes"};
// The header name of a column that a column map leaves out (no name read from a file holds a NUL).
const QString kLeftOut = QString(QChar(0));
// The only values n_szorzo may take, although its range check allows 0 to 100.
constexpr int kSurcharges[] = {0, 10, 15, 25, 35, 90};

QString text(int number) {
    return CliText(number);
}

// A row's fields by header name; a problem found in it ends the row's check.
struct BadRow {
    // Thrown by Fields and by the row checks, and caught by checkRows. That records the reason
    // under the row's line, so the rest of the row goes unchecked.
    QString reason;
};

class Fields {
public:
    // Holds only references; the column hash and the row must outlive the Fields, as they do
    // inside a checkRows callback.
    Fields(const QHash<QString, int>& columns, const csv::Row& row) : columns_(columns), row_(row) {}
    bool has(const QString& name) const { return columns_.contains(name); }
    // A field as it stands in the file, trimmed (numbers, dates, yes/no values).
    QString str(const QString& name) const {
        const int i = columns_.value(name, -1);
        // A column the header lacks, or one past the row's end, reads as empty.
        return i >= 0 && i < row_.fields.size() ? row_.fields[i].trimmed() : QString();
    }
    // A text cell: the apostrophe of the export taken away; a control character is refused, except for line
    // ends and tabs in a multi-line text.
    QString textValue(const QString& name, bool multiLine = false) const {
        // The apostrophe is taken away before the control check, so a cell written by the export
        // as "'=..." reads back as "=...".
        const QString v = csv::fromTextCell(str(name));
        if (csv::hasControlCharacter(v, multiLine))
            throw BadRow{text(cli_texts::VEZERLO_KARAKTER).arg(name, csv::visible(v))};
        return v;
    }
    // A text column's value, empty included; none when the file has no such column.
    std::optional<QString> textField(const QString& name, bool multiLine = false) const {
        // An absent column gives none, so the field keeps its default; an empty cell gives "",
        // which importTrips stores as NULL.
        if (!has(name)) return std::nullopt;
        return textValue(name, multiLine);
    }
    QString required(const QString& name) const {
        const QString v = textValue(name);
        // Emptiness is judged after trimming and after the apostrophe is taken away.
        if (v.isEmpty()) throw BadRow{text(cli_texts::URES_MEZO).arg(name)};
        return v;
    }
    // A whole number, or a decimal one (a comma or a point), within lo to hi; none when the field is empty.
    std::optional<qint64> integer(const QString& name, qint64 lo, qint64 hi) const {
        // parseInteger also takes a zero fraction ("120,0"). Both bounds are inclusive.
        return number(name, lo, hi, csv::parseInteger);
    }
    std::optional<double> decimal(const QString& name, double lo, double hi) const {
        return number(name, lo, hi, csv::parseDecimal);
    }
    std::optional<bool> boolean(const QString& name) const {
        // An absent column gives none; a present but empty cell is false, because parseBoolean
        // takes "" as no.
        if (!has(name)) return std::nullopt;
        const QString v = str(name);
        const std::optional<bool> b = csv::parseBoolean(v);
        if (!b) throw BadRow{text(cli_texts::HIBAS_LOGIKAI).arg(name, csv::visible(v))};
        return b;
    }
    QDate date(const QString& name) const {
        const QString v = str(name);
        if (v.isEmpty()) throw BadRow{text(cli_texts::URES_MEZO).arg(name)};
        const std::optional<QDate> d = csv::parseDate(v);
        if (!d) throw BadRow{text(cli_texts::HIBAS_DATUM).arg(csv::visible(v))};
        // The year is checked after the date parses, so "1899.01.01." is a range problem rather
        // than a date problem.
        checkYear(name, d->year(), v);
        return *d;
    }
    // A year the programs can show (a row outside them could never be seen again).
    static void checkYear(const QString& name, int year, const QString& value) {
        // The message gives the field, the first and last allowed year, and the value as read.
        if (!evek::ErvenyesEv(year))
            throw BadRow{text(cli_texts::EV_TARTOMANY)
                             .arg(name)
                             .arg(evek::ELSO_EV)
                             .arg(evek::UtolsoEv())
                             .arg(csv::visible(value))};
    }

private:
    template <typename T>
    std::optional<T> number(const QString& name, T lo, T hi,
                            std::optional<T> (*parse)(const QString&)) const {
        const QString v = str(name);
        // An empty cell is none, not an error; callers that need a value call required first.
        if (v.isEmpty()) return std::nullopt;
        const std::optional<T> n = parse(v);
        if (!n) throw BadRow{text(cli_texts::HIBAS_SZAM).arg(name, csv::visible(v))};
        if (*n < lo || *n > hi) throw BadRow{text(cli_texts::TARTOMANYON_KIVUL).arg(name, v)};
        return n;
    }

    const QHash<QString, int>& columns_;
    const csv::Row& row_;
};

// The header's columns by name; unknown or missing names are problems of line 1.
QHash<QString, int> readHeader(const std::vector<csv::Row>& rows, const QStringList& known,
                               const QStringList& required, std::vector<Problem>& problems) {
    QHash<QString, int> columns;
    if (rows.empty()) {
        problems.push_back({1, text(cli_texts::URES_FAJL)});
        return columns;
    }
    const csv::Row& h = rows.front();
    for (int i = 0; i < h.fields.size(); ++i) {
        // Names are compared trimmed and in lower case: " N_Datum " is taken as n_datum.
        const QString name = h.fields[i].trimmed().toLower();
        // Only an empty name in the last place is let through; an empty name in between is an
        // unknown column.
        if (name.isEmpty() && i == h.fields.size() - 1) continue; // a trailing separator
        // Columns left out by the column map; only mappedColumns sets this exact value.
        if (h.fields[i] == kLeftOut) continue;
        // Unknown and repeated names are each a problem, and a repeated name keeps its first
        // column. Every header problem is gathered before returning.
        if (!known.contains(name))
            problems.push_back({h.line, text(cli_texts::ISMERETLEN_OSZLOP).arg(csv::visible(h.fields[i]))});
        else if (columns.contains(name))
            problems.push_back({h.line, text(cli_texts::KETSZER).arg(name)});
        else
            columns.insert(name, i);
    }
    for (const QString& name : required)
        if (!columns.contains(name)) problems.push_back({h.line, text(cli_texts::HIANYZO_OSZLOP).arg(name)});
    return columns;
}

// Runs the check of every data row; the row's values go to `store` when good.
template <typename Check>
void checkRows(const std::vector<csv::Row>& rows, int headerWidth, std::vector<Problem>& problems,
               Check check) {
    // Row 0 is the header.
    for (size_t r = 1; r < rows.size(); ++r) {
        const csv::Row& row = rows[r];
        qsizetype width = row.fields.size();
        // Empty fields past the header's width are trailing separators and are ignored, but a
        // short row is not. With 5 header columns, "a;b;c;d;e;;" counts as 5, while "a;b;c" is 3
        // against 5.
        while (width > headerWidth && row.fields[width - 1].trimmed().isEmpty())
            --width;
        if (width != headerWidth) { // a field too many, or too few: the row is not what the header says
            problems.push_back({row.line, text(cli_texts::OSZLOPSZAM).arg(width).arg(headerWidth)});
            continue;
        }
        try {
            // Every check pushes its values only as its last step, so a row yields either a value
            // or a problem, never both.
            check(row);
        } catch (const BadRow& bad) {
            problems.push_back({row.line, bad.reason});
        }
    }
}

int headerWidth(const std::vector<csv::Row>& rows) {
    if (rows.empty()) return 0;
    qsizetype w = rows.front().fields.size();
    // Trailing empty header names are not counted, matching the trailing separator readHeader lets
    // through.
    while (w > 0 && rows.front().fields[w - 1].trimmed().isEmpty())
        --w;
    return int(w);
}

// The vehicles of the data folder, as "company\nplate".
QSet<QString> vehicleKeys(T_adatmodul& dm) {
    QSet<QString> keys;
    // The keys are company and plate joined with "\n", as rowVehicle and importRefuels build them.
    db::Statement st(dm.adatok.handle(), QStringLiteral("SELECT g_c_adoszam, g_rendszam FROM gepjarmuvek"));
    while (st.step())
        keys.insert(st.column(0).toString() + QLatin1Char('\n') + st.column(1).toString());
    return keys;
}

QSet<QString> settlementNames(T_adatmodul& dm) {
    QSet<QString> names;
    db::Statement st(dm.adatok.handle(), QStringLiteral("SELECT t_telepules FROM telepulesek"));
    while (st.step())
        names.insert(st.column(0).toString());
    return names;
}

// The vehicle a row goes to: the options' one, or the row's own, which must exist.
void rowVehicle(const Fields& f, const ImportOptions& o, const QSet<QString>& vehicles,
                const char* companyField, const char* plateField, QString& company, QString& plate) {
    // An option overrides the file's column, and a column it overrides need not be filled. The
    // row's plate goes through PlateToFind before the lookup.
    company = o.company.isEmpty() ? f.required(QLatin1String(companyField)) : o.company;
    plate = o.plate.isEmpty() ? PlateToFind(f.required(QLatin1String(plateField))) : o.plate;
    if (!vehicles.contains(company + QLatin1Char('\n') + plate))
        throw BadRow{text(cli_texts::NINCS_GEPJARMU).arg(csv::visible(company + QLatin1Char(' ') + plate))};
}

// After a rolled-back transaction the cursors read the tables again.
void refreshCursors(T_adatmodul& dm) {
    // Every table is refreshed even when one fails. Errors are swallowed so that the exception
    // that caused the rollback is the one passed on.
    for (db::Table* t :
         {&dm.a_telepulesek, &dm.a_tavolsagok, &dm.a_cegek, &dm.a_gepjarmuvek, &dm.a_gepjarmuparameterek,
          &dm.a_soforok, &dm.a_uticelok, &dm.a_allomasok, &dm.a_nyilvantartas}) {
        try {
            if (t->isActive()) {
                // A record still in edit or insert is cancelled before the refresh.
                if (t->state() != db::State::Browse) t->cancel();
                t->refresh();
            }
        } catch (const std::exception&) {
        }
    }
}

// A database error of one row: the row's line goes in front of the engine's message.
[[noreturn]] void failAtLine(int line, const std::exception& e) {
    // `throw;` rethrows the exception being handled, so this must only be called from inside a
    // catch block. Busy errors and non-database exceptions go on unchanged.
    if (const auto* dbe = dynamic_cast<const db::DbError*>(&e); dbe && !dbe->isBusy())
        throw db::DbError(text(cli_texts::SOR_HIBA).arg(line).arg(dbe->message()), dbe->code(),
                          dbe->extendedCode());
    throw;
}

// --- trips ----------------------------------------------------------------------------------------------

struct Trip {
    int line;
    QString company, plate;
    QDate date;
    // Each optional is none when the file has no such column, so the field keeps its new-entry
    // value.
    std::optional<QString> honnan, hova, cel, sofor, megjegyzes;
    std::optional<bool> odaVissza;
    std::optional<qint64> tavolsag, szorzo;
};

// ?1 company, ?2 plate, ?3 year, ?4 month of a selection; an empty one matches every row.
void bindSelection(db::Statement& st, const Selection& s) {
    // A NULL parameter makes "?n IS NULL" true, which turns that filter off; a year or month of 0
    // also means any.
    st.bind(1, s.company.isEmpty() ? QVariant() : QVariant(s.company));
    st.bind(2, s.plate.isEmpty() ? QVariant() : QVariant(s.plate));
    st.bind(3, s.year ? QVariant(s.year) : QVariant());
    st.bind(4, s.month ? QVariant(s.month) : QVariant());
}

// A text column of a query's row as a cell of the file.
QString cell(const db::Statement& r, int column) {
    return csv::textCell(r.column(column).toString());
}

// Every row of a query as a CSV line under the header.
ExportResult exportRows(db::Statement& st, const QStringList& header,
                        const std::function<QStringList(const db::Statement&)>& fields) {
    // rows counts data lines only, not the header.
    ExportResult out;
    csv::Writer w;
    w.row(header);
    while (st.step()) {
        w.row(fields(st));
        ++out.rows;
    }
    out.bytes = w.bytes();
    return out;
}

ImportResult importTrips(CliSession& session, const std::vector<csv::Row>& rows, const ImportOptions& o,
                         const Progress& progress) {
    ImportResult result;
    // A company or plate given in the options makes its column optional.
    QStringList required{"n_datum"};
    if (o.company.isEmpty()) required << "n_c_adoszam";
    if (o.plate.isEmpty()) required << "n_g_rendszam";
    const QHash<QString, int> columns = readHeader(rows, kTripFields, required, result.problems);
    // Header problems stop the import before any row is checked.
    if (!result.problems.empty()) return result;
    T_adatmodul& dm = session.dm();
    const QSet<QString> vehicles = vehicleKeys(dm);
    std::vector<Trip> trips;
    trips.reserve(rows.size());
    checkRows(rows, headerWidth(rows), result.problems, [&](const csv::Row& row) {
        const Fields f(columns, row);
        Trip t;
        t.line = row.line;
        rowVehicle(f, o, vehicles, "n_c_adoszam", "n_g_rendszam", t.company, t.plate);
        t.date = f.date("n_datum");
        t.honnan = f.textField("n_honnan");
        t.hova = f.textField("n_hova");
        t.cel = f.textField("n_cel");
        t.sofor = f.textField("n_sofor");
        t.megjegyzes = f.textField("n_megjegyzes", true);
        t.odaVissza = f.boolean("n_oda_vissza");
        t.tavolsag = f.integer("n_tavolsag", 0, konstansok::MAX_TAVOLSAG);
        t.szorzo = f.integer("n_szorzo", 0, 100);
        // A value in range but not in kSurcharges is refused: 15 passes, 20 does not.
        if (t.szorzo &&
            std::find(std::begin(kSurcharges), std::end(kSurcharges), *t.szorzo) == std::end(kSurcharges))
            throw BadRow{text(cli_texts::HIBAS_SZORZO).arg(*t.szorzo)};
        trips.push_back(t);
    });
    if (!result.problems.empty()) return result;

    db::Table& ny = dm.a_nyilvantartas;
    QString company, plate;
    // The line of the trip in hand, for the message of a database error.
    int line = 0;
    try {
        db::Transaction tr(dm.adatok);
        int done = 0;
        for (const Trip& t : trips) {
            line = t.line;
            // The vehicle is selected again only when it changes from the trip before; trips keep
            // file order.
            if (t.company != company || t.plate != plate) {
                session.selectVehicle(t.company, t.plate);
                company = t.company;
                plate = t.plate;
            }
            // Only the day is set on the record below; the year and month are passed through
            // setPeriod.
            session.setPeriod(t.date.year(), t.date.month());
            ny.append();
            if (!o.rules) ny.disableControls(); // the values as they are: no field-change rules
            try {
                // As the register screen sets them, each change running its rules at once. A column of the
                // file sets its field as given; what the file leaves out (or a number left empty) comes from
                // the new-entry defaults and the rules.
                auto setText = [&ny](const char* field, const std::optional<QString>& v) {
                    // A value is set only when the column exists and differs from what the record
                    // holds, so an equal value does not run the field's rules. An empty text is
                    // stored as NULL.
                    if (v && ny.asString(field) != *v)
                        ny.setValue(field, v->isEmpty() ? QVariant() : QVariant(*v));
                };
                ny.setValue("n_nap", t.date.day());
                if (t.odaVissza) ny.setValue("n_oda_vissza", *t.odaVissza);
                setText("n_honnan", t.honnan);
                setText("n_hova", t.hova);
                setText("n_cel", t.cel);
                setText("n_hova", t.hova); // a destination of another settlement moved it
                if (t.tavolsag) ny.setValue("n_tavolsag", *t.tavolsag);
                if (t.szorzo) ny.setValue("n_szorzo", *t.szorzo);
                setText("n_sofor", t.sofor);
                setText("n_megjegyzes", t.megjegyzes);
                ny.post();
            } catch (...) {
                // Controls are turned back on before rethrowing, so the table is not left with
                // them off.
                if (!o.rules) ny.enableControls();
                throw;
            }
            if (!o.rules) ny.enableControls();
            ++done;
            if (progress) progress(done, int(trips.size()));
        }
        // Committed only after every trip is posted, so a failure on any row keeps none of the
        // file.
        tr.commit();
    } catch (const std::exception& e) {
        refreshCursors(dm);
        // A CliFailure goes on unchanged, without a line number.
        if (dynamic_cast<const CliFailure*>(&e)) throw;
        failAtLine(line, e);
    }
    result.imported = int(trips.size());
    return result;
}

ExportResult exportTrips(CliSession& session, const Selection& s) {
    db::Statement st(
        session.dm().adatok.handle(),
        QStringLiteral("SELECT n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_honnan, n_hova, n_cel, "
                       "n_oda_vissza, n_tavolsag, n_szorzo, n_sofor, n_megjegyzes FROM nyilvantartasok "
                       "WHERE (?1 IS NULL OR n_c_adoszam=?1) AND (?2 IS NULL OR n_g_rendszam=?2) AND "
                       "(?3 IS NULL OR n_ev=?3) AND (?4 IS NULL OR n_ho=?4) "
                       "ORDER BY n_c_adoszam, n_g_rendszam, n_ev, n_ho, rowid"));
    bindSelection(st, s);
    return exportRows(st, kTripFields, [](const db::Statement& r) -> QStringList {
        // The date is rebuilt from n_ev, n_ho and n_nap; an invalid one becomes an empty cell
        // through formatDate.
        const QDate day(int(r.columnInt64(2)), int(r.columnInt64(3)), int(r.columnInt64(4)));
        return {cell(r, 0),
                cell(r, 1),
                csv::formatDate(day),
                cell(r, 5),
                cell(r, 6),
                cell(r, 7),
                r.columnInt64(8) ? "1" : "0",
                r.columnIsNull(9) ? QString() : QString::number(r.columnInt64(9)),
                r.columnIsNull(10) ? QString() : QString::number(r.columnInt64(10)),
                cell(r, 11),
                cell(r, 12)};
    });
}

// --- settlements and distances --------------------------------------------------------------------------

// The country list delivered with the program (telepulesek.csv) is taken as it is: its telepules and megye
// are the settlement and its county; its other columns are not stored.
const QStringList kCountryListOnly{"ksh_kod", "jogallas", "iranyitoszamok"};

std::vector<csv::Row> countryListAsSettlements(const std::vector<csv::Row>& rows) {
    // Only the header is changed, on a copy. telepules and megye, matched trimmed and in any case,
    // become t_telepules and t_megye.
    std::vector<csv::Row> renamed = rows;
    if (renamed.empty()) return renamed;
    for (QString& name : renamed.front().fields) {
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("telepules") || n == QLatin1String("megye")) name = QStringLiteral("t_") + n;
    }
    return renamed;
}

bool isCountryList(const std::vector<csv::Row>& rows) {
    if (rows.empty()) return false;
    // A header column named telepules, in any case, marks the file as the country list.
    for (const QString& f : rows.front().fields)
        if (f.trimmed().compare(QLatin1String("telepules"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

ImportResult importSettlements(CliSession& session, const std::vector<csv::Row>& given) {
    ImportResult result;
    const bool countryList = isCountryList(given);
    const std::vector<csv::Row> rows = countryList ? countryListAsSettlements(given) : given;
    // The country list's extra columns are accepted in the header but never read.
    const QHash<QString, int> columns =
        readHeader(rows, countryList ? kSettlementFields + kCountryListOnly : kSettlementFields,
                   {"t_telepules"}, result.problems);
    if (!result.problems.empty()) return result;
    std::vector<std::pair<QString, QString>> items;
    QSet<QString> seen;
    checkRows(rows, headerWidth(rows), result.problems, [&](const csv::Row& row) {
        const Fields f(columns, row);
        const QString name = f.required("t_telepules");
        // Names are compared exactly, so the same name twice in the file is refused, while a
        // difference in case is not.
        if (seen.contains(name)) throw BadRow{text(cli_texts::KETSZER).arg(name)};
        seen.insert(name);
        items.emplace_back(name, f.textValue("t_megye"));
    });
    if (!result.problems.empty()) return result;
    T_adatmodul& dm = session.dm();
    db::Table& t = dm.a_telepulesek;
    try {
        db::Transaction tr(dm.adatok);
        for (const auto& [name, county] : items) {
            if (t.locate("t_telepules", name)) {
                // An existing settlement is changed only when the file gives a different,
                // non-empty county; an empty county never clears a stored one.
                if (county.isEmpty() || t.asString("t_megye") == county) continue;
                t.edit();
            } else {
                t.append();
                t.setValue("t_telepules", name);
            }
            if (!county.isEmpty()) t.setValue("t_megye", county);
            t.post();
        }
        tr.commit();
    } catch (...) {
        refreshCursors(dm);
        throw;
    }
    // Counts every row, unchanged ones included.
    result.imported = int(items.size());
    return result;
}

ExportResult exportSettlements(CliSession& session) {
    db::Statement st(
        session.dm().adatok.handle(),
        QStringLiteral("SELECT t_telepules, t_megye FROM telepulesek ORDER BY t_telepules, t_id"));
    return exportRows(st, kSettlementFields, [](const db::Statement& r) -> QStringList {
        return {cell(r, 0), cell(r, 1)};
    });
}

struct Distance {
    QString a, b;
    qint64 km;
    bool automatic;
};

ImportResult importDistances(CliSession& session, const std::vector<csv::Row>& rows) {
    ImportResult result;
    const QHash<QString, int> columns =
        readHeader(rows, kDistanceFields, {"t_telepules_a", "t_telepules_b", "v_tavolsag"}, result.problems);
    if (!result.problems.empty()) return result;
    T_adatmodul& dm = session.dm();
    const QSet<QString> names = settlementNames(dm);
    std::vector<Distance> items;
    checkRows(rows, headerWidth(rows), result.problems, [&](const csv::Row& row) {
        const Fields f(columns, row);
        Distance d;
        d.a = f.required("t_telepules_a");
        d.b = f.required("t_telepules_b");
        // Both settlements must already be stored, because names were read before the transaction;
        // a distance file cannot add settlements.
        for (const QString& n : {d.a, d.b})
            if (!names.contains(n)) throw BadRow{text(cli_texts::ISMERETLEN_TELEPULES).arg(n)};
        if (d.a == d.b) throw BadRow{text(cli_texts::SAJAT_TAVOLSAG).arg(d.a)};
        // The required check runs first, so an empty cell is an empty-field problem and integer
        // below never returns none.
        f.required("v_tavolsag");
        d.km = *f.integer("v_tavolsag", 1, konstansok::MAX_TAVOLSAG);
        // An absent column and an empty cell both give false.
        d.automatic = f.boolean("v_automatikus").value_or(false);
        items.push_back(d);
    });
    if (!result.problems.empty()) return result;
    db::Table& v = dm.a_tavolsagok;
    db::Table& t = dm.a_telepulesek;
    auto id = [&t](const QString& name) {
        // The locate result is not checked; the names were checked against the store during the
        // row checks.
        t.locate("t_telepules", name);
        return t.asInteger("t_id");
    };
    try {
        db::Transaction tr(dm.adatok);
        for (const Distance& d : items) {
            const qint64 a = id(d.a), b = id(d.b);
            // A pair matches a stored distance in either order: A–B updates an existing B–A record
            // and keeps its order.
            if (v.locate("v_t_id_a;v_t_id_b", QVariantList{a, b}) ||
                v.locate("v_t_id_a;v_t_id_b", QVariantList{b, a})) {
                v.edit();
            } else {
                v.append();
                v.setValue("v_t_id_a", a);
                v.setValue("v_t_id_b", b);
            }
            v.setValue("v_tavolsag", d.km);
            // Always written, so a file without v_automatikus clears the flag on the distances it
            // updates.
            v.setValue("v_automatikus", d.automatic);
            v.post();
        }
        tr.commit();
    } catch (...) {
        refreshCursors(dm);
        throw;
    }
    result.imported = int(items.size());
    return result;
}

ExportResult exportDistances(CliSession& session) {
    db::Statement st(
        session.dm().adatok.handle(),
        QStringLiteral("SELECT a.t_telepules, b.t_telepules, v.v_tavolsag, v.v_automatikus FROM tavolsagok v "
                       "JOIN telepulesek a ON a.t_id=v.v_t_id_a JOIN telepulesek b ON b.t_id=v.v_t_id_b "
                       "ORDER BY v.rowid"));
    return exportRows(st, kDistanceFields, [](const db::Statement& r) -> QStringList {
        return {cell(r, 0), cell(r, 1), QString::number(r.columnInt64(2)), r.columnInt64(3) ? "1" : "0"};
    });
}

// --- month-end odometer readings ------------------------------------------------------------------------

struct Reading {
    int line = 0;
    QString company, plate;
    int year, month;
    // None when ko_zaro_km is empty, and that none is stored as it is.
    std::optional<qint64> km;
};

QString monthKey(const QString& company, const QString& plate, int year, int month) {
    return QStringList{company, plate, QString::number(year), QString::number(month)}.join(QLatin1Char('\n'));
}

// The months whose end reading is lower than their start, each named once: by its own row of the file, or by
// the row of the month before, which moved its start.
std::vector<Problem> brokenReadingRules(T_adatmodul& dm, const std::vector<Reading>& items) {
    std::vector<Problem> problems;
    QSet<QString> checked;
    auto check = [&](const Reading& r, int year, int month) {
        // Skips a month past the last year, which the month after a December of that year can be.
        if (year > evek::UtolsoEv()) return;
        const QString key = monthKey(r.company, r.plate, year, month);
        // Each month is checked once. Since every row's own month is checked before any following
        // month, a broken month is named by its own row when the file has one.
        if (checked.contains(key)) return;
        checked.insert(key);
        const std::optional<qint64> end = MonthEndReading(dm, r.company, r.plate, year, month);
        if (const std::optional<qint64> start = ReadingBelowStart(dm, r.company, r.plate, year, month, end))
            problems.push_back({r.line, text(cli_texts::KMORA_KISEBB)
                                            .arg(r.company, r.plate)
                                            .arg(year)
                                            .arg(month)
                                            .arg(*end)
                                            .arg(*start)});
    };
    for (const Reading& r : items)
        check(r, r.year, r.month);
    // The month after each row: December 2025 gives January 2026.
    for (const Reading& r : items)
        check(r, r.month == 12 ? r.year + 1 : r.year, r.month == 12 ? 1 : r.month + 1);
    // Sorted by line so the problems follow the file's order.
    std::sort(problems.begin(), problems.end(),
              [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return problems;
}

ImportResult importReadings(CliSession& session, const std::vector<csv::Row>& rows, const ImportOptions& o) {
    ImportResult result;
    QStringList required{"ko_ev", "ko_ho", "ko_zaro_km"};
    if (o.company.isEmpty()) required << "ko_c_adoszam";
    if (o.plate.isEmpty()) required << "ko_g_rendszam";
    const QHash<QString, int> columns = readHeader(rows, kReadingFields, required, result.problems);
    if (!result.problems.empty()) return result;
    T_adatmodul& dm = session.dm();
    const QSet<QString> vehicles = vehicleKeys(dm);
    std::vector<Reading> items;
    QSet<QString> seen;
    checkRows(rows, headerWidth(rows), result.problems, [&](const csv::Row& row) {
        const Fields f(columns, row);
        Reading r;
        r.line = row.line;
        rowVehicle(f, o, vehicles, "ko_c_adoszam", "ko_g_rendszam", r.company, r.plate);
        // Run first so an empty year or month gets the empty-field message rather than a number
        // message.
        f.required("ko_ev");
        f.required("ko_ho");
        const QString ev = f.str("ko_ev");
        const std::optional<qint64> year = csv::parseInteger(ev);
        if (!year) throw BadRow{text(cli_texts::HIBAS_SZAM).arg(QStringLiteral("ko_ev"), csv::visible(ev))};
        // Clamped so a huge year cannot overflow int before the check; 1e12 becomes 99999, which
        // is still refused. The int cast below is reached only after the check passes.
        Fields::checkYear(QStringLiteral("ko_ev"), int(std::clamp<qint64>(*year, 0, 99999)), ev);
        r.year = int(*year);
        const QString ho = f.str("ko_ho");
        const std::optional<qint64> month = csv::parseInteger(ho);
        // Month must be 1 to 12.
        if (!month || *month < 1 || *month > 12)
            throw BadRow{text(cli_texts::HIBAS_HO).arg(csv::visible(ho))};
        r.month = int(*month);
        r.km = f.integer("ko_zaro_km", 0, Q_INT64_C(999999999));
        // One row per vehicle and month; a second one is refused.
        const QString key = monthKey(r.company, r.plate, r.year, r.month);
        if (seen.contains(key))
            throw BadRow{
                text(cli_texts::KETSZER)
                    .arg(QStringLiteral("%1 %2 %3.%4").arg(r.company, r.plate).arg(r.year).arg(r.month))};
        seen.insert(key);
        items.push_back(r);
    });
    if (!result.problems.empty()) return result;
    {
        // An early return leaves the transaction without a commit.
        db::Transaction tr(dm.adatok);
        for (const Reading& r : items)
            StoreMonthEndReading(dm, r.company, r.plate, r.year, r.month, r.km);
        // The register's rule, on the readings as they stand with the file's stored: every month of the file
        // and the month after each, whose start the file may have moved. Nothing is kept when one breaks it.
        result.problems = brokenReadingRules(dm, items);
        if (!result.problems.empty()) return result;
        tr.commit();
    }
    result.imported = int(items.size());
    return result;
}

ExportResult exportReadings(CliSession& session, const Selection& s) {
    db::Statement st(
        session.dm().adatok.handle(),
        QStringLiteral("SELECT ko_c_adoszam, ko_g_rendszam, ko_ev, ko_ho, ko_zaro_km FROM kmorak "
                       "WHERE (?1 IS NULL OR ko_c_adoszam=?1) AND (?2 IS NULL OR ko_g_rendszam=?2) AND "
                       "(?3 IS NULL OR ko_ev=?3) AND (?4 IS NULL OR ko_ho=?4) "
                       "ORDER BY ko_c_adoszam, ko_g_rendszam, ko_ev, ko_ho"));
    bindSelection(st, s);
    return exportRows(st, kReadingFields, [](const db::Statement& r) -> QStringList {
        return {cell(r, 0), cell(r, 1), QString::number(r.columnInt64(2)), QString::number(r.columnInt64(3)),
                r.columnIsNull(4) ? QString() : QString::number(r.columnInt64(4))};
    });
}

// --- refuellings ----------------------------------------------------------------------------------------

ImportResult importRefuels(CliSession& session, const std::vector<csv::Row>& rows, const ImportOptions& o,
                           const Progress& progress) {
    ImportResult result;
    // a statement without tax numbers names each vehicle by its plate alone
    QStringList required{"ta_datum", "ta_liter", "ta_osszeg"};
    if (o.plate.isEmpty()) required << "ta_g_rendszam";
    const QHash<QString, int> columns = readHeader(rows, kRefuelFields, required, result.problems);
    if (!result.problems.empty()) return result;
    T_adatmodul& dm = session.dm();
    const QSet<QString> vehicles = vehicleKeys(dm);
    // Each plate with every company that has a vehicle of that plate.
    QHash<QString, QStringList> companiesOfPlate;
    for (const QString& key : vehicles)
        companiesOfPlate[key.section(QLatin1Char('\n'), 1)] << key.section(QLatin1Char('\n'), 0, 0);
    // The plate alone names the vehicle only when neither the options nor the file give a company.
    const bool byPlate = o.company.isEmpty() && !columns.contains(QStringLiteral("ta_c_adoszam"));
    std::vector<RefuellingRow> items;
    std::vector<int> lines;
    items.reserve(rows.size());
    lines.reserve(rows.size());
    QSet<QString> receipts;
    checkRows(rows, headerWidth(rows), result.problems, [&](const csv::Row& row) {
        const Fields f(columns, row);
        RefuellingRow t;
        ImportOptions vehicle = o;
        if (byPlate) {
            const QString plate = o.plate.isEmpty() ? f.required(QStringLiteral("ta_g_rendszam")) : o.plate;
            const QStringList companies = companiesOfPlate.value(plate);
            if (companies.isEmpty()) throw BadRow{text(cli_texts::NINCS_GEPJARMU).arg(csv::visible(plate))};
            // A plate held by more than one company cannot be told apart.
            if (companies.size() > 1) throw BadRow{text(cli_texts::TOBB_CEG)};
            // The company found for the plate is passed on to rowVehicle as if given in the
            // options.
            vehicle.company = companies.front();
        }
        rowVehicle(f, vehicle, vehicles, "ta_c_adoszam", "ta_g_rendszam", t.company, t.plate);
        t.date = f.date("ta_datum");
        f.required("ta_liter");
        // The range allows 0, but 0 litres is then refused on its own; an amount of 0 is accepted.
        t.litres = *f.decimal("ta_liter", 0, RefuellingRow::kMaxLitres);
        if (t.litres <= 0)
            throw BadRow{
                text(cli_texts::TARTOMANYON_KIVUL).arg(QStringLiteral("ta_liter"), f.str("ta_liter"))};
        f.required("ta_osszeg");
        t.amount = *f.decimal("ta_osszeg", 0, 1e12);
        // Fuel must be 0 to 5; an empty cell leaves the field unset.
        if (const std::optional<qint64> fuel = f.integer("ta_uzemanyag", 0, 5)) t.fuel = int(*fuel);
        t.km = f.integer("ta_km", 0, Q_INT64_C(999999999));
        t.place = f.textValue("ta_hely");
        t.receipt = f.textValue("ta_bizonylat").trimmed();
        t.note = f.textValue("ta_megjegyzes", true);
        // Receipts are compared after trimming, per vehicle, within this file only.
        if (!t.receipt.isEmpty()) { // a statement names each receipt once
            const QString key = QStringList{t.company, t.plate, t.receipt}.join(QLatin1Char('\n'));
            if (receipts.contains(key)) throw BadRow{text(cli_texts::KETSZER).arg(t.receipt)};
            receipts.insert(key);
        }
        items.push_back(t);
        // lines runs parallel to items, so an index into items gives its file line.
        lines.push_back(row.line);
    });
    if (!result.problems.empty()) return result;
    int done = 0;
    try {
        const StoredRefuellings stored = StoreRefuellings(dm, items, [&](int n, int total) {
            done = n;
            if (progress) progress(n, total);
        });
        result.imported = stored.stored;
        result.skipped = stored.skipped;
    } catch (const std::exception& e) {
        // The row after the last one the progress callback reported done is blamed, using 0 when
        // every row was reported. With done at 3, the line of the fourth row is used.
        failAtLine(done < int(lines.size()) ? lines[size_t(done)] : 0, e);
    }
    return result;
}

ExportResult exportRefuels(CliSession& session, const Selection& s) {
    ExportResult out;
    csv::Writer w;
    w.row(kRefuelFields);
    for (const RefuellingRow& t : ListRefuellings(session.dm(), s.company, s.plate, s.year, s.month)) {
        w.row({csv::textCell(t.company), csv::textCell(t.plate), csv::formatDate(t.date),
               csv::formatDecimal(t.litres, 3), csv::formatDecimal(t.amount, 2),
               t.fuel ? QString::number(*t.fuel) : QString(), t.km ? QString::number(*t.km) : QString(),
               csv::textCell(t.place), csv::textCell(t.receipt), csv::textCell(t.note)});
        ++out.rows;
    }
    out.bytes = w.bytes();
    return out;
}

// The file with the map's names in its header: a mapped column takes its field's name, a column named like
// a field keeps it, every other column is left out. A mapped column the file lacks is a problem of line 1.
std::vector<csv::Row> mappedColumns(const std::vector<csv::Row>& rows, const QStringList& fields,
                                    const std::vector<std::pair<QString, QString>>& map,
                                    std::vector<Problem>& problems) {
    std::vector<csv::Row> renamed = rows;
    if (renamed.empty()) return renamed;
    QStringList& header = renamed.front().fields;
    for (const auto& [column, field] : map) {
        // Every column of the map must be in the header, matched trimmed and in any case. Each
        // missing one is reported.
        const auto it = std::find_if(header.begin(), header.end(), [&column](const QString& name) {
            return name.trimmed().compare(column.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (it == header.end())
            problems.push_back({renamed.front().line, text(cli_texts::HIANYZO_OSZLOP).arg(column)});
    }
    for (QString& name : header) {
        const QString own = name.trimmed();
        const auto mapped = std::find_if(map.begin(), map.end(), [&own](const auto& m) {
            return m.first.trimmed().compare(own, Qt::CaseInsensitive) == 0;
        });
        // With a map Date→n_datum, the header "Date;Note;n_cel" becomes "n_datum", the left-out
        // marker and "n_cel". A mapped field name that is not a field is reported by readHeader as
        // unknown.
        if (mapped != map.end())
            name = mapped->second.trimmed().toLower();
        else if (!fields.contains(own.toLower()))
            name = kLeftOut;
    }
    return renamed;
}

// Why a file could not be read as records.
QString faultText(const csv::Parsed& file) {
    switch (file.fault) {
    case csv::Fault::BadBytes:
        return text(cli_texts::KODOLAS).arg(file.encoding);
    case csv::Fault::MixedEncoding:
        return text(cli_texts::VEGYES_KODOLAS);
    case csv::Fault::UnclosedQuote:
        return text(cli_texts::NYITOTT_IDEZOJEL);
    case csv::Fault::TextAfterQuote:
        return text(cli_texts::IDEZOJEL_UTAN);
    case csv::Fault::NulCharacter:
        return text(cli_texts::NUL_KARAKTER);
    // None has no message.
    case csv::Fault::None:
        break;
    }
    return QString();
}

} // namespace

// The kind names as given by name; any other name gives none.
std::optional<Kind> kindByName(const QString& name) {
    if (name == QLatin1String("trips")) return Kind::Trips;
    if (name == QLatin1String("settlements")) return Kind::Settlements;
    if (name == QLatin1String("distances")) return Kind::Distances;
    if (name == QLatin1String("readings")) return Kind::Readings;
    if (name == QLatin1String("refuels")) return Kind::Refuels;
    return std::nullopt;
}

QStringList header(Kind kind) {
    switch (kind) {
    case Kind::Trips:
        return kTripFields;
    case Kind::Settlements:
        return kSettlementFields;
    case Kind::Distances:
        return kDistanceFields;
    case Kind::Readings:
        return kReadingFields;
    case Kind::Refuels:
        return kRefuelFields;
    }
    return {};
}

ExportResult exportCsv(CliSession& session, Kind kind, const Selection& selection) {
    switch (kind) {
    case Kind::Trips:
        return exportTrips(session, selection);
    case Kind::Settlements:
        return exportSettlements(session);
    case Kind::Distances:
        return exportDistances(session);
    case Kind::Readings:
        return exportReadings(session, selection);
    case Kind::Refuels:
        return exportRefuels(session, selection);
    }
    return {};
}

ImportResult importCsv(CliSession& session, Kind kind, const csv::Parsed& file, const ImportOptions& options,
                       const Progress& progress) {
    if (!file.ok()) {
        ImportResult result;
        // A read fault becomes one problem on the fault's line, and no row is looked at.
        result.problems.push_back({file.faultLine, faultText(file)});
        return result;
    }
    ImportResult mapProblems;
    const std::vector<csv::Row> mapped =
        options.columns.empty()
            ? std::vector<csv::Row>()
            : mappedColumns(file.rows, header(kind), options.columns, mapProblems.problems);
    // Map problems are returned before any kind's own checks run.
    if (!mapProblems.problems.empty()) return mapProblems;
    // Without a map, the file's rows are used directly, without the renamed copy.
    const std::vector<csv::Row>& rows = options.columns.empty() ? file.rows : mapped;
    switch (kind) {
    case Kind::Trips:
        return importTrips(session, rows, options, progress);
    case Kind::Settlements:
        return importSettlements(session, rows);
    case Kind::Distances:
        return importDistances(session, rows);
    case Kind::Readings:
        return importReadings(session, rows, options);
    case Kind::Refuels:
        return importRefuels(session, rows, options, progress);
    }
    return {};
}

} // namespace csv_transfer
