/*
 * Fills report templates for the printouts: the monthly register over a range of months, the
 * month's refuellings, the master data of one or every company, the fuel prices and a year's
 * calendar. Each section sets named values on a report::Report, mostly through mezok_atadasa,
 * which copies a row's fields by name and type, and then adds the template's bands that print
 * them. JelentesInditasa loads the template and sets the title, date format and print date before
 * any builder runs. Builders that step through company or vehicle cursors use CursorGuard, so the
 * screens find the same current rows afterwards.
 */
#include "datastore/nyomtatvanyok.h"

#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "datastore/szamformatum.h"
#include "datastore/tankolasok.h"
#include "engine/db/Query.h"
#include "engine/report/Report.h"
#include "services/datumformatum.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"

#include <QDir>
#include <QSet>
#include <cmath>

namespace {

constexpr int kHonapNevek = 69;     // + month: the month's name
constexpr int kUzemanyagNevek = 50; // + fuel code: the fuel's name

// Names values without regard to case: the row's own field names.
void SetField(report::Report& r, const QString& name, db::FieldType type, const QVariant& v) {
    if (type == db::FieldType::Boolean) {
        r.SetValue(name, db::Record::toBoolean(v) ? QStringLiteral("igen") : QStringLiteral("nem"));
        return;
    }
    // A null of any other type prints as empty text rather than as a zero, an empty date or an
    // empty image.
    if (v.isNull()) {
        r.SetValue(name, QString());
        return;
    }
    switch (type) {
    case db::FieldType::Text:
        r.SetValue(name, db::Record::toText(v));
        break;
    case db::FieldType::Integer:
        r.SetValue(name, int(db::Record::toInteger(v)));
        break;
    case db::FieldType::Float:
        r.SetValue(name, db::Record::toFloat(v));
        break;
    case db::FieldType::Date:
        r.SetValue(name, db::Record::toDate(v));
        break;
    case db::FieldType::Blob:
        // Blob fields are decoded as images from their stored bytes.
        r.SetValue(name, QImage::fromData(v.toByteArray()));
        break;
    case db::FieldType::Boolean:
        break;
    }
}

// "A - B", or "A - B - A" there and back.
QString Utvonal(const QString& from, const QString& to, bool thereAndBack) {
    // Example: from A to B there and back gives "A - B - A"; a one-way trip gives "A - B".
    QString text = from + QStringLiteral(" - ") + to;
    if (thereAndBack) text += QStringLiteral(" - ") + from;
    return text;
}

// Puts the company and the vehicle back where they were, however the printout ends.
class CursorGuard {
public:
    // The company's tax number and the vehicle's plate are saved as values, so the rows can be
    // found again even if the cursors have been moved or reopened.
    explicit CursorGuard(T_adatmodul& dm)
        : dm_(dm), company_(dm.a_cegek.value("c_adoszam")), vehicle_(dm.a_gepjarmuvek.value("g_rendszam")) {}
    // A row is searched for only when a value was saved and the cursor now shows a different one;
    // any exception is swallowed, because a destructor that throws during unwinding ends the
    // program.
    ~CursorGuard() {
        try {
            if (!company_.isNull() && dm_.a_cegek.value("c_adoszam") != company_)
                dm_.a_cegek.locate("c_adoszam", company_);
            if (!vehicle_.isNull() && dm_.a_gepjarmuvek.value("g_rendszam") != vehicle_)
                dm_.a_gepjarmuvek.locate("g_rendszam", vehicle_);
        } catch (...) {
        }
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    T_adatmodul& dm_;
    QVariant company_, vehicle_;
};

} // namespace

QString JelentesSablon(const QString& name) {
    // The template is the delivered file jelentes/<name>.zrj.
    return DeliveredFile(QStringLiteral("jelentes/") + name + QStringLiteral(".zrj"));
}

bool JelentesInditasa(report::Report& r, const QString& name, const QString& title, const QDate& today) {
    // A template that fails to load stops here, before the title or any value is set.
    if (!r.LoadTemplate(JelentesSablon(name))) return false;
    r.SetTitle(title);
    r.SetDateFormat(DateFormat()); // the language's dates, not the machine's
    // The print date comes from the caller, not from the clock.
    r.SetValue(QStringLiteral("nyomtatva"), today);
    return true;
}

void mezok_atadasa(const db::Record& row, report::Report& r) {
    const db::TableInfo* info = row.info();
    if (!info) return;
    // Stops at whichever is shorter, the row's values or the table's field list, so a mismatched
    // record sets no value beyond either.
    for (int i = 0; i < row.count() && i < info->fields.size(); ++i)
        SetField(r, info->fields[i].name, info->fields[i].type, row.at(i));
}

void mezok_atadasa(const db::Table& table, report::Report& r) {
    mezok_atadasa(table.record(), r);
}

// --- the monthly register -------------------------------------------------------------------------------

QString EvHoSzoveg(int year, int month) {
    // Month must lie in 1 to 12 for the language text lookup; for year Y and month 3 this gives
    // "Y. 3. (" plus month 3's name and ")".
    return QStringLiteral("%1. %2. (%3)").arg(year).arg(month).arg(GetLanguageText(kHonapNevek + month));
}

QString HonapElem(int month) {
    return QString::number(month) + QStringLiteral(". ") + GetLanguageText(kHonapNevek + month);
}

int HonapElemSzama(const QString& item) {
    // Reads the number before the first period, so "3. " plus a name gives 3; text without a
    // leading number gives 0.
    return item.section(QLatin1Char('.'), 0, 0).trimmed().toInt();
}

namespace {
QList<int> DistinctNumbers(T_adatmodul& dm, const QString& sql, int year, int from) {
    db::Query q(dm.adatok);
    q.setSql(sql);
    // The company and vehicle come from the cursors' current rows, so the lists follow whatever is
    // selected on screen.
    q.setParam("adoszam", dm.a_cegek.value("c_adoszam"));
    q.setParam("rendszam", dm.a_gepjarmuvek.value("g_rendszam"));
    q.setParam("ev", year);
    q.setParam("tol", from);
    q.open();
    QList<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << int(q.asInteger("szam"));
    return numbers;
}
} // namespace

QList<int> NyilvantartasEvei(T_adatmodul& dm, int fromYear) {
    // The year query has no :ev placeholder, so 0 is passed for the year; fromYear goes to :tol.
    return DistinctNumbers(
        dm,
        QStringLiteral("SELECT DISTINCT n_ev AS szam FROM nyilvantartasok WHERE "
                       "(n_c_adoszam=:adoszam) AND (n_g_rendszam=:rendszam) AND (n_ev>=:tol) "
                       "ORDER BY n_ev"),
        0, fromYear);
}

QList<int> NyilvantartasHonapjai(T_adatmodul& dm, int year, int fromMonth) {
    return DistinctNumbers(
        dm,
        QStringLiteral("SELECT DISTINCT n_ho AS szam FROM nyilvantartasok WHERE "
                       "(n_c_adoszam=:adoszam) AND (n_g_rendszam=:rendszam) AND (n_ev=:ev) "
                       "AND (n_ho>=:tol) ORDER BY n_ho"),
        year, fromMonth);
}

namespace {

// The month's heading, the current company and the current vehicle with the norm in force and the fuel's
// name: the bands "ceg" and "jarmu".
void CegEsJarmu(T_adatmodul& dm, report::Report& r, int year, int month) {
    db::Table& jarmu = dm.a_gepjarmuvek;
    r.SetValue(QStringLiteral("ev_ho"), EvHoSzoveg(year, month));
    mezok_atadasa(dm.a_cegek, r);
    r.AddBands(QStringLiteral("ceg"));

    mezok_atadasa(jarmu, r);
    const int fuelCode = int(jarmu.asInteger("g_uzemanyag"));
    // The && short circuit reads p_apeh_norma_b from the yearly data cursor only when
    // HasYearlyData holds for the year.
    const bool ownNorm = HasYearlyData(dm, year) && !dm.a_gepjarmuparameterek.asBoolean("p_apeh_norma_b");
    // Otherwise the official norm is used, looked up by fuel code, cylinder capacity and the first
    // day of the printed month.
    const double norm =
        ownNorm ? jarmu.asFloat("g_norma")
                : OfficialNorm(fuelCode, int(jarmu.asInteger("g_hengerurtartalom")), QDate(year, month, 1));
    r.SetNumber(QStringLiteral("g_norma"), norm, NormText(norm));
    r.SetValue(QStringLiteral("g_uzemanyag"), GetLanguageText(kUzemanyagNevek + fuelCode));
    r.AddBands(QStringLiteral("jarmu"));
}

// The month's totals: o_tavolsag, o_uzemanyag, o_koltseg.
void OsszesitesErtekek(T_adatmodul& dm, report::Report& r, int year, int month) {
    float distance = 0, fuel = 0, cost = 0;
    // The false flag is passed on unchanged to MonthlyTotals.
    MonthlyTotals(dm, year, month, false, distance, fuel, cost);
    const QLocale locale;
    // printed as the totals bar shows them, kept as the numbers shown for the spreadsheet
    r.SetNumber(QStringLiteral("o_tavolsag"), std::round(double(distance)), TotalText(distance, false, locale));
    r.SetNumber(QStringLiteral("o_uzemanyag"), std::round(double(fuel) * 100.0) / 100.0,
                TotalText(fuel, true, locale));
    r.SetNumber(QStringLiteral("o_koltseg"), std::round(double(cost)), TotalText(cost, false, locale));
}

// A figure as its text and, for the spreadsheet, its number; an empty text without one.
void Figure(report::Report& r, const QString& name, std::optional<double> value, const QString& text) {
    // With no value the field is set to empty text, so the template prints a blank cell instead of
    // a stale or zero figure.
    if (value)
        r.SetNumber(name, *value, text);
    else
        r.SetValue(name, QString());
}

void TankolasErtekek(const FuelReconciliation& f, report::Report& r) {
    const QLocale locale;
    // Month figures show only when the month has refuellings, and the year differences only when
    // the year has.
    const bool month = f.refuellings > 0, year = f.yearRefuellings > 0;
    auto figure = [&](const char* name, bool shown, double value, bool twoDecimals) {
        Figure(r, QLatin1String(name), shown ? std::optional<double>(value) : std::nullopt,
               TotalText(value, twoDecimals, locale));
    };
    auto difference = [&](const char* name, bool shown, double value, bool twoDecimals) {
        Figure(r, QLatin1String(name), shown ? std::optional<double>(value) : std::nullopt,
               DifferenceText(value, twoDecimals, locale));
    };
    figure("tankolasok_szama", month, f.refuellings, false);
    figure("tankolt_liter", month, f.boughtLitres, true);
    figure("tankolt_ft", month, f.boughtAmount, false);
    // The average price also needs a value of its own; value_or(0) only feeds the text when the
    // figure is hidden.
    figure("atlagar", month && f.averagePrice(), f.averagePrice().value_or(0), true);
    figure("hivatalos_ar", month, f.officialPrice, true);
    difference("elteres_liter", month, f.diffLitres(), true);
    difference("elteres_ft", month, f.diffForints(), false);
    difference("ev_elteres_liter", year, f.yearDiffLitres, true);
    difference("ev_elteres_ft", year, f.yearDiffForints, false);
    // Real consumption carries its own optional, so it shows whenever it is known, regardless of
    // refuellings.
    Figure(r, QStringLiteral("valos_fogyasztas"), f.realConsumption,
           f.realConsumption ? NormText(*f.realConsumption, locale) : QString());
}

} // namespace

void TankolasErtekek(T_adatmodul& dm, report::Report& r, int year, int month) {
    TankolasErtekek(MonthRefuelling(dm, year, month), r);
}

void TankolasokJelentes(T_adatmodul& dm, report::Report& r, int year, int month) {
    const QLocale locale;
    r.SetValue(QStringLiteral("ev_ho"), EvHoSzoveg(year, month));
    r.AddBands(QStringLiteral("header"));
    CegEsJarmu(dm, r, year, month);

    const int fuelCode = int(dm.a_gepjarmuvek.asInteger("g_uzemanyag"));
    const std::vector<RefuellingRow> rows = ListRefuellings(
        dm, dm.a_cegek.asString("c_adoszam"), dm.a_gepjarmuvek.asString("g_rendszam"), year, month);
    r.AddBands(QStringLiteral("tankolasok_fejlec"));
    bool otherFuel = false;
    for (const RefuellingRow& t : rows) {
        // A refuelling without its own fuel counts as the vehicle's fuel; any other fuel is marked
        // with " *" and sets otherFuel.
        const int fuel = t.fuel.value_or(fuelCode);
        const bool other = fuel != fuelCode;
        otherFuel = otherFuel || other;
        r.SetValue(QStringLiteral("ta_datum"), t.date);
        r.SetNumber(QStringLiteral("ta_liter"), t.litres, TotalText(t.litres, true, locale));
        r.SetNumber(QStringLiteral("ta_osszeg"), t.amount, TotalText(t.amount, true, locale));
        Figure(r, QStringLiteral("ta_egysegar"), t.unitPrice(),
               t.unitPrice() ? TotalText(*t.unitPrice(), true, locale) : QString());
        r.SetValue(QStringLiteral("ta_uzemanyag"),
                   GetLanguageText(kUzemanyagNevek + fuel) + (other ? QStringLiteral(" *") : QString()));
        Figure(r, QStringLiteral("ta_km"), t.km ? std::optional<double>(double(*t.km)) : std::nullopt,
               t.km ? TotalText(double(*t.km), false, locale) : QString());
        r.SetValue(QStringLiteral("ta_hely"), t.place);
        r.SetValue(QStringLiteral("ta_bizonylat"), t.receipt);
        r.SetValue(QStringLiteral("ta_megjegyzes"), t.note);
        r.AddBands(QStringLiteral("tankolasok"));
    }
    // An empty month still prints the list's header and footer, with the tankolasok_ures band
    // between them.
    if (rows.empty()) r.AddBands(QStringLiteral("tankolasok_ures"));
    r.AddBands(QStringLiteral("tankolasok_lablec"));
    // The note band for other fuels follows the footer, and only when at least one row was marked.
    if (otherFuel) r.AddBands(QStringLiteral("tankolasok_mas_uzemanyag"));

    OsszesitesErtekek(dm, r, year, month);
    TankolasErtekek(dm, r, year, month);
    r.AddBands(QStringLiteral("osszesites"));
}

void KmOraErtekek(T_adatmodul& dm, report::Report& r, int year, int month) {
    const OdometerSplit s = MonthOdometer(dm, year, month);
    const QLocale locale;
    auto km = [&](std::optional<qint64> v) { return v ? TotalText(double(*v), false, locale) : QString(); };
    // Start and end print on their own when known, even if the other reading is missing.
    r.SetValue(QStringLiteral("km_kezdo"), km(s.start));
    r.SetValue(QStringLiteral("km_zaro"), km(s.end));
    const bool known = s.known();
    // The derived figures need both readings, so a half-known month shows them all blank.
    r.SetValue(QStringLiteral("km_ora"), known ? km(s.odometerKm()) : QString());
    r.SetValue(QStringLiteral("km_uzleti"), known ? km(s.businessKm) : QString());
    r.SetValue(QStringLiteral("km_magan"), known ? km(s.privateKm()) : QString());
    const std::optional<double> share = known ? s.share() : std::nullopt;
    // The share prints with one decimal and the locale's separator, for example "24.7 %" in a
    // locale that uses a period.
    r.SetValue(QStringLiteral("km_arany"),
               share ? locale.toString(*share, 'f', 1) + QStringLiteral(" %") : QString());
}

void NyilvantartasJelentes(T_adatmodul& dm, report::Report& r, const NyilvantartasValasztas& v) {
    db::Table& ceg = dm.a_cegek;
    db::Table& jarmu = dm.a_gepjarmuvek;
    const auto rowInfo = dm.adatok.tableInfo(QStringLiteral("nyilvantartasok"));
    // Walks from tolEv/tolHo month by month, printing one block per month until the end check
    // below.
    int year = v.tolEv, month = v.tolHo;
    r.SetValue(QStringLiteral("ev_ho"), EvHoSzoveg(year, month));
    r.AddBands(QStringLiteral("header"));
    for (;;) {
        CegEsJarmu(dm, r, year, month);

        // AddBands returns how many title bands were added; that count sets where the page header
        // range starts.
        const int titles = r.AddBands(v.sofor ? QStringLiteral("nyilvantartas_sofor_fejlec")
                                              : QStringLiteral("nyilvantartas_fejlec"));
        // Without szorzo, the title band's cell 4 is blanked and cell 5 loses its left frame; each
        // row band below gets the same frame change, and n_szorzo is emptied.
        if (!v.szorzo) {
            r.Cell(r.BandCount() - 1, 4).SetText(QString());
            r.Cell(r.BandCount() - 1, 5).SetLeftFrameWidth(0);
        }
        // Every further page of the month starts with its line (company, plate, month) and these titles.
        r.SetPageHeader(r.BandCount() - titles, r.BandCount() - 1);

        db::Query q(dm.adatok);
        q.setSql(
            QStringLiteral("SELECT * FROM nyilvantartasok WHERE (n_c_adoszam=:adoszam) AND "
                           "(n_g_rendszam=:rendszam) AND (n_ev=:ev) AND (n_ho=:ho) ORDER BY n_nap, rowid"));
        q.setParam("adoszam", ceg.value("c_adoszam"));
        q.setParam("rendszam", jarmu.value("g_rendszam"));
        q.setParam("ev", year);
        q.setParam("ho", month);
        q.open();
        db::Record row(rowInfo);
        for (q.first(); !q.eof(); q.next()) {
            // Values are copied by field name into a record built from the table's info, so
            // mezok_atadasa sees each field's declared type.
            for (int i = 0; i < row.count(); ++i)
                row.setAt(i, q.value(rowInfo->fields[i].name));
            mezok_atadasa(row, r);
            r.SetValue(QStringLiteral("n_datum"), QStringLiteral(" ") + r.Value(QStringLiteral("n_datum")));
            r.SetValue(QStringLiteral("n_honnan"), Utvonal(row.asString("n_honnan"), row.asString("n_hova"),
                                                           row.asBoolean("n_oda_vissza")));
            if (!v.szorzo) r.SetValue(QStringLiteral("n_szorzo"), QString());
            r.AddBands(v.sofor ? QStringLiteral("nyilvantartas_sofor") : QStringLiteral("nyilvantartas"));
            if (!v.szorzo) r.Cell(r.BandCount() - 1, 5).SetLeftFrameWidth(0);
        }
        q.close();
        r.AddBands(QStringLiteral("nyilvantartas_lablec"));

        if (v.osszesites) {
            OsszesitesErtekek(dm, r, year, month);
            KmOraErtekek(dm, r, year, month);
            TankolasErtekek(dm, r, year, month);
            r.AddBands(QStringLiteral("osszesites"));
        }
        // The page header ends with the month, and the page break makes each month begin on a
        // fresh page.
        r.EndPageHeader();
        r.PageBreakBeforeNextBand();

        // December wraps to January of the next year: month 12 of Y is followed by month 1 of Y+1.
        if (++month > 12) {
            month = 1;
            ++year;
        }
        // The check comes after the month is printed, so the first month always prints, even when
        // the end lies before the start.
        if (year > v.igEv || (year == v.igEv && month > v.igHo)) break;
    }
}

// --- master data ----------------------------------------------------------------------------------------

TorzsadatokValasztas TorzsadatokElore(int bits, TorzsadatokValasztas v) {
    // Bit 2 is applied after bit 1 and wins when both are set; with neither, osszes keeps the
    // value passed in.
    if (bits & 1) v.osszes = true;
    if (bits & 2) v.osszes = false;
    // Example: bits 6 gives osszes false and gepjarmuvek true, with every other list off.
    v.gepjarmuvek = bits & 4;
    v.parameterek = bits & 8;
    v.soforok = bits & 16;
    v.uticelok = bits & 32;
    v.korutak = bits & 64;
    v.allomasok = bits & 128;
    return v;
}

namespace {

// Every row of a detail cursor, read without moving it: the header band first, none for no rows.
void Lista(report::Report& r, const db::Table& t, const QString& header, const QString& band) {
    // An empty cursor adds no header either, so the section vanishes from the printout.
    if (t.isEmpty()) return;
    r.AddBands(header);
    for (int i = 0; i < t.recordCount(); ++i) {
        mezok_atadasa(t.recordAt(i), r);
        r.AddBands(band);
    }
}

// The vehicle's own norm under the name, as the norm is shown everywhere; empty when it has none.
void ownNorm(const db::Table& jarmu, report::Report& r, const QString& name) {
    // A null norm prints empty instead of 0.
    if (jarmu.isNull("g_norma")) {
        r.SetValue(name, QString());
        return;
    }
    const double norm = jarmu.asFloat("g_norma");
    r.SetNumber(name, norm, NormText(norm));
}

void EvesAdatok(T_adatmodul& dm, report::Report& r) {
    const db::Table& p = dm.a_gepjarmuparameterek;
    const db::Table& jarmu = dm.a_gepjarmuvek;
    // The yearly rows read here belong to whatever vehicle the caller has made current.
    if (p.isEmpty()) return;
    r.AddBands(QStringLiteral("gepjarmu_eves_adatok_fejlec"));
    for (int i = 0; i < p.recordCount(); ++i) {
        const db::Record row = p.recordAt(i);
        mezok_atadasa(row, r);
        if (row.asBoolean("p_apeh_norma_b")) {
            // The official norm is taken at the day OfficialNormDay gives for the row's year and
            // is tagged " [NAV]" to set it apart from the vehicle's own norm.
            const double norm =
                OfficialNorm(int(jarmu.asInteger("g_uzemanyag")), int(jarmu.asInteger("g_hengerurtartalom")),
                             OfficialNormDay(int(row.asInteger("p_ev"))));
            r.SetValue(QStringLiteral("p_norma"), NormText(norm) + QStringLiteral(" [NAV]"));
        } else {
            ownNorm(jarmu, r, QStringLiteral("p_norma"));
        }
        // When a flag is off, its value is replaced by "N/A" instead of being printed.
        if (!row.asBoolean("p_egyeb_koltseg_b"))
            r.SetValue(QStringLiteral("p_egyeb_koltseg"), QStringLiteral("N/A"));
        if (!row.asBoolean("p_teli_szorzo_b"))
            r.SetValue(QStringLiteral("p_teli_szorzo"), QStringLiteral("N/A"));
        r.AddBands(QStringLiteral("gepjarmu_eves_adatok"));
    }
}

void CegResz(T_adatmodul& dm, report::Report& r, const TorzsadatokValasztas& v) {
    mezok_atadasa(dm.a_cegek, r);
    r.AddBands(QStringLiteral("cegek"));
    db::Table& jarmu = dm.a_gepjarmuvek;
    if (v.gepjarmuvek && !jarmu.isEmpty()) {
        r.AddBands(QStringLiteral("gepjarmuvek_fejlec"));
        for (int i = 0; i < jarmu.recordCount(); ++i) {
            // Moving the vehicle cursor changes the current vehicle on screen; TorzsadatokJelentes
            // holds a CursorGuard to restore it.
            jarmu.moveTo(i); // the yearly data follow the vehicle
            mezok_atadasa(jarmu, r);
            ownNorm(jarmu, r, QStringLiteral("g_norma"));
            r.SetValue(QStringLiteral("g_uzemanyag"),
                       GetLanguageText(kUzemanyagNevek + int(jarmu.asInteger("g_uzemanyag"))));
            r.AddBands(QStringLiteral("gepjarmuvek"));
            if (v.parameterek) EvesAdatok(dm, r);
        }
    }
    if (v.soforok) Lista(r, dm.a_soforok, QStringLiteral("soforok_fejlec"), QStringLiteral("soforok"));
    if (v.uticelok) Lista(r, dm.a_uticelok, QStringLiteral("uticelok_fejlec"), QStringLiteral("uticelok"));
    if (v.korutak) {
        // The header is added even when there are no routes.
        r.AddBands(QStringLiteral("korutak_fejlec"));
        const db::Table& nevek = dm.a_korutnevek;
        db::Query legs(dm.adatok);
        legs.setSql(QStringLiteral("SELECT * FROM korutak WHERE k_kn_id=:id ORDER BY rowid"));
        const auto legInfo = dm.adatok.tableInfo(QStringLiteral("korutak"));
        db::Record leg(legInfo);
        for (int i = 0; i < nevek.recordCount(); ++i) {
            const db::Record kor = nevek.recordAt(i);
            mezok_atadasa(kor, r);
            r.AddBands(QStringLiteral("korutak_alfejlec"));
            // The legs query is reopened for each route with that route's id and closed after it,
            // so each route lists only its own legs.
            legs.setParam("id", kor.value("kn_id"));
            legs.open();
            for (legs.first(); !legs.eof(); legs.next()) {
                for (int f = 0; f < leg.count(); ++f)
                    leg.setAt(f, legs.value(legInfo->fields[f].name));
                mezok_atadasa(leg, r);
                r.SetValue(
                    QStringLiteral("k_honnan"),
                    Utvonal(leg.asString("k_honnan"), leg.asString("k_hova"), leg.asBoolean("k_oda_vissza")));
                r.AddBands(QStringLiteral("korutak"));
            }
            legs.close();
        }
    }
    if (v.allomasok)
        Lista(r, dm.a_allomasok, QStringLiteral("allomasok_fejlec"), QStringLiteral("allomasok"));
}

} // namespace

void TorzsadatokJelentes(T_adatmodul& dm, report::Report& r, const TorzsadatokValasztas& v) {
    // The guard outlives every moveTo below and restores the company and vehicle when the function
    // returns or throws.
    CursorGuard guard(dm);
    r.AddBands(QStringLiteral("header"));
    db::Table& ceg = dm.a_cegek;
    // Without osszes only the current company prints, and nothing at all when there is none.
    if (!v.osszes) {
        if (!ceg.isEmpty()) CegResz(dm, r, v);
        return;
    }
    const bool lists = v.gepjarmuvek || v.soforok || v.uticelok || v.korutak || v.allomasok;
    for (int i = 0; i < ceg.recordCount(); ++i) {
        ceg.moveTo(i);
        CegResz(dm, r, v);
        // Between companies, a page break when lists follow, otherwise just a separator line;
        // nothing is added after the last company.
        if (i + 1 < ceg.recordCount()) {
            if (lists)
                r.PageBreakBeforeNextBand();
            else
                r.AddBands(QStringLiteral("vonal"));
        }
    }
}

void UzemanyagarakJelentes(report::Report& r, const db::Table& arak) {
    r.AddBands(QStringLiteral("header"));
    // Every price row is printed in the order of the given cursor, followed by the footer band.
    for (int i = 0; i < arak.recordCount(); ++i) {
        mezok_atadasa(arak.recordAt(i), r);
        r.AddBands(QStringLiteral("uzemanyagarak"));
    }
    r.AddBands(QStringLiteral("uzemanyagarak_lablec"));
}

void NaptarJelentes(T_adatmodul& dm, report::Report& r, int year) {
    r.SetValue(QStringLiteral("ev"), QString::number(year));
    r.AddBands(QStringLiteral("header"));
    r.AddBands(QStringLiteral("naptar"));
    db::Query q(dm.adatok);
    // DISTINCT and the set keep each stored day once; only the year's stored days are read.
    q.setSql(QStringLiteral("SELECT DISTINCT na_datum FROM naptar WHERE na_datum BETWEEN :tol AND :ig"));
    q.setParam("tol", QDate(year, 1, 1));
    q.setParam("ig", QDate(year, 12, 31));
    q.open();
    QSet<QDate> stored;
    for (q.first(); !q.eof(); q.next())
        stored.insert(q.asDate("na_datum"));
    q.close();
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday; this offset shifts the month's days
        // along the row.
        const int w = first.dayOfWeek();
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            // Month m uses row m+2 and day d column w+d: a month starting on a Wednesday (w 3)
            // puts day 1 in column 4, and January sits on row 3.
            report::ReportCell& cell = r.Cell(m + 2, w + d);
            cell.SetValue(d);
            // Days stored in naptar are printed in red; all other days keep the template's colour.
            if (stored.contains(QDate(year, m, d))) cell.SetFontColor(Qt::red);
        }
    }
}
