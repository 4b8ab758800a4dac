/*
 * Builds the benchmark databases on demand in the temporary folder and gives their rows
 * predictable names. folder() generates the base set only when its database file is missing. The
 * schema from the source tree is created in a temporary file and renamed into place. The rows go
 * in inside one transaction from fixed-seed generators, so every build holds the same rows.
 * withRefuellings() adds refuelling rows to a copy and writes a marker file at the end; work()
 * copies a database into its own folder for benchmarks that write. The naming helpers let
 * benchmarks build the same keys the generator inserted.
 */
#include "DataSet.h"

#include "engine/db/Database.h"
#include "engine/db/Statement.h"
#include "zetu_config.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

QString buildFolder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("zetu_bench_v2")); }

void generate(const QString& dir) {
    QFile schema(QStringLiteral(ZETU_SOURCE_DIR "/data/schema.sql"));
    // Thrown before any folder or file is made, so a missing schema leaves nothing behind.
    if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("schema.sql not found");
    QDir().mkpath(dir);
    const QString tmp = QDir(dir).filePath(QStringLiteral("building.zdb"));
    QFile::remove(tmp); // left by an interrupted run
    db::Database::create(tmp, QString::fromUtf8(schema.readAll()), DataSet::password());
    std::fprintf(stderr, "building the benchmark data set in %s ...\n", qPrintable(dir));
    {
        db::Database d;
        d.setDirectory(dir);
        d.setPassword(DataSet::password());
        // The database's real path comes from the Database object once its directory is set, so
        // the temporary file is moved there before opening.
        QFile::rename(tmp, d.filePath());
        d.open();
        // With synchronous writes off and a single transaction, the roughly one million inserts
        // are committed once, at the COMMIT below.
        d.execute(QStringLiteral("PRAGMA synchronous=OFF; BEGIN"));
        // The fixed seed gives the same random distances, endpoints and figures on every build.
        QRandomGenerator rnd(12345);
        {
            db::Statement st(d.handle(), QStringLiteral("INSERT INTO telepulesek (t_telepules, t_megye) VALUES (?1, ?2)"));
            for (int i = 0; i < DataSet::kSettlements; ++i) {
                st.bind(1, DataSet::settlement(i));
                // Counties cycle through 19 names: settlement 19 gets "Megye 0" and settlement 20
                // gets "Megye 1".
                st.bind(2, QStringLiteral("Megye %1").arg(i % 19));
                st.exec();
            }
        }
        {
            db::Statement st(d.handle(), QStringLiteral("INSERT INTO tavolsagok VALUES (?1, ?2, ?3, 0)"));
            for (int i = 0; i < DataSet::kDistances; ++i) {
                // bounded(n) yields 0…n−1, so the +1 gives ids 1…kSettlements. Both ends may be
                // the same settlement, and the same pair may appear more than once.
                st.bind(1, int(rnd.bounded(DataSet::kSettlements)) + 1);
                st.bind(2, int(rnd.bounded(DataSet::kSettlements)) + 1);
                // A distance from 1 to 599 km, since the upper bound of bounded is exclusive.
                st.bind(3, int(rnd.bounded(1, 600)));
                st.exec();
            }
        }
        db::Statement ceg(d.handle(), QStringLiteral("INSERT INTO cegek (c_adoszam, c_nev) VALUES (?1, ?2)"));
        db::Statement gj(d.handle(), QStringLiteral("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, "
                                                    "g_uzemanyag, g_norma) VALUES (?1, ?2, 1600, 1, 7.5)"));
        db::Statement par(d.handle(), QStringLiteral("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev, p_apeh_norma_b, "
                                                     "p_egyeb_koltseg_b, p_egyeb_koltseg) VALUES (?1, ?2, 1, 1, 3)"));
        db::Statement sof(d.handle(), QStringLiteral("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES (?1, ?2)"));
        db::Statement ny(d.handle(), QStringLiteral(
            "INSERT INTO nyilvantartasok VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, NULL)"));
        static const int szorzok[] = {0, 10, 15, 25, 35, 90};
        for (int c = 0; c < DataSet::kCompanies; ++c) {
            const QString adoszam = DataSet::companyTaxNumber(c);
            ceg.bind(1, adoszam);
            ceg.bind(2, QStringLiteral("Cég %1 Kft").arg(c + 1));
            ceg.exec();
            sof.bind(1, adoszam);
            sof.bind(2, QStringLiteral("Sofőr %1").arg(c + 1));
            sof.exec();
            for (int v = 0; v < DataSet::kVehiclesPerCompany; ++v) {
                const QString rsz = DataSet::plate(c, v);
                gj.bind(1, adoszam);
                gj.bind(2, rsz);
                gj.exec();
                for (int y = 0; y < DataSet::kYears; ++y) {
                    const int ev = DataSet::kFirstYear + y;
                    par.bind(1, rsz);
                    par.bind(2, ev);
                    par.exec();
                    for (int ho = 1; ho <= 12; ++ho)
                        for (int t = 0; t < DataSet::kTripsPerMonth; ++t) {
                            // Spreads the trips over days 1…28. With 84 trips, t = 0…2 fall on day
                            // 1, t = 3 on day 2, and t = 83 on day 1 + 2324/84 = 28.
                            const int nap = 1 + t * 28 / DataSet::kTripsPerMonth;
                            ny.bind(1, adoszam);
                            ny.bind(2, rsz);
                            ny.bind(3, ev);
                            ny.bind(4, ho);
                            ny.bind(5, nap);
                            // The date as yyyy-mm-dd with zero-padded month and day, for example
                            // 2015-03-07.
                            ny.bind(6, QStringLiteral("%1-%2-%3").arg(ev).arg(ho, 2, 10, QChar('0')).arg(nap, 2, 10, QChar('0')));
                            ny.bind(7, DataSet::settlement(int(rnd.bounded(DataSet::kSettlements))));
                            ny.bind(8, DataSet::settlement(int(rnd.bounded(DataSet::kSettlements))));
                            ny.bind(9, QStringLiteral("Cél %1").arg(rnd.bounded(50)));
                            ny.bind(10, int(rnd.bounded(2)));
                            ny.bind(11, int(rnd.bounded(1, 400)));
                            // An index from 0 to 5 into the six values of szorzok.
                            ny.bind(12, szorzok[rnd.bounded(6)]);
                            ny.bind(13, QStringLiteral("Sofőr %1").arg(c + 1));
                            ny.exec();
                        }
                }
            }
        }
        d.execute(QStringLiteral("COMMIT"));
        // Run after the commit, so the query planner's statistics describe the finished tables.
        d.execute(QStringLiteral("ANALYZE"));
    }
    std::fprintf(stderr, "done\n");
}

} // namespace

QString DataSet::password() { return QStringLiteral(ZETU_TABLE_PASSWORD); }

// "1" followed by company+1 padded to seven digits: company 0 gives "10000001-1-01" and company 19
// gives "10000020-1-01".
QString DataSet::companyTaxNumber(int company) { return QStringLiteral("1%1-1-01").arg(company + 1, 7, 10, QChar('0')); }

QString DataSet::plate(int company, int vehicle) {
    // The letter cycles every 26 companies and the number rises by 10 per cycle, so plates stay
    // unique. Company 2, vehicle 4 gives "CCC-005"; company 27, vehicle 0 gives "BBB-011". All
    // three %1 markers take the letter.
    const QChar l(char16_t(u'A' + company % 26));
    return QStringLiteral("%1%1%1-%2").arg(l).arg(vehicle + 1 + 10 * (company / 26), 3, 10, QChar('0'));
}

// The index is used as given: settlement(0) is "Település 0000" and settlement(3199) is "Település
// 3199", the same names the generator inserts.
QString DataSet::settlement(int i) { return QStringLiteral("Település %1").arg(i, 4, 10, QChar('0')); }

QString DataSet::folder() {
    const QString dir = buildFolder();
    // Only the database file's existence is checked before reusing the folder.
    if (!QFile::exists(QDir(dir).filePath(QString::fromLatin1(db::Database::kFileName)))) generate(dir);
    return dir;
}

QString DataSet::work(const QString& from) {
    const QString src = QDir(from).filePath(QString::fromLatin1(db::Database::kFileName));
    const QString dir = buildFolder() + QStringLiteral("_work");
    QDir().mkpath(dir);
    const QString dst = QDir(dir).filePath(QString::fromLatin1(db::Database::kFileName));
    // QFile::copy does not overwrite, so the previous copy is removed first.
    QFile::remove(dst);
    QFile::copy(src, dst);
    return dir;
}

QString DataSet::withRefuellings() {
    const QString dir = buildFolder() + QStringLiteral("_tankolasok");
    const QString file = QDir(dir).filePath(QString::fromLatin1(db::Database::kFileName));
    const QString built = QDir(dir).filePath(QStringLiteral("kesz")); // written once every row is in
    // The marker appears only after the commit, so an interrupted run lacks it and the set is
    // rebuilt from scratch on the next call.
    if (QFile::exists(built)) return dir;
    QFile::remove(file);
    const QString source = QDir(folder()).filePath(QString::fromLatin1(db::Database::kFileName));
    QDir().mkpath(dir);
    const QString tmp = QDir(dir).filePath(QStringLiteral("building.zdb"));
    QFile::remove(tmp); // left by an interrupted run
    if (!QFile::copy(source, tmp)) throw std::runtime_error("the data set could not be copied");
    std::fprintf(stderr, "adding refuellings to the benchmark data set in %s ...\n", qPrintable(dir));
    {
        db::Database d;
        d.setDirectory(dir);
        d.setPassword(password());
        QFile::rename(tmp, file);
        d.open();
        d.execute(QStringLiteral("PRAGMA synchronous=OFF; BEGIN"));
        db::Statement st(d.handle(),
                         QStringLiteral("INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, "
                                        "ta_osszeg, ta_uzemanyag, ta_km, ta_hely, ta_bizonylat) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?8)"));
        QRandomGenerator rnd(54321);
        for (int c = 0; c < kCompanies; ++c)
            for (int v = 0; v < kVehiclesPerCompany; ++v) {
                // Each vehicle's odometer starts at 10,000 km and rises 300…699 km per refuelling,
                // so its readings grow steadily across all ten years.
                qint64 km = 10000;
                for (int y = 0; y < kYears; ++y)
                    for (int m = 1; m <= 12; ++m)
                        for (int i = 0; i < kRefuellingsPerMonth; ++i) {
                            // bounded(30.0) yields [0, 30), so a refuelling is between 25 and 55
                            // litres.
                            const double litres = 25 + rnd.bounded(30.0);
                            km += 300 + rnd.bounded(400);
                            // Eight refuellings fall on days 1, 4, 7, 11, 14, 17, 21 and 24 (1 +
                            // i·27/8).
                            const int day = 1 + i * 27 / kRefuellingsPerMonth;
                            st.bind(1, companyTaxNumber(c));
                            st.bind(2, plate(c, v));
                            st.bind(3, QStringLiteral("%1-%2-%3")
                                           .arg(kFirstYear + y)
                                           .arg(m, 2, 10, QChar('0'))
                                           .arg(day, 2, 10, QChar('0')));
                            st.bind(4, litres);
                            // The amount is the litres times 600, rounded to a whole number.
                            st.bind(5, std::round(litres * 600));
                            st.bind(6, km);
                            st.bind(7, settlement(int(rnd.bounded(kSettlements))));
                            // The receipt numbers are unpadded year-month-index, for example
                            // "B-2015-3-0". The same numbers repeat for every vehicle.
                            st.bind(8, QStringLiteral("B-%1-%2-%3").arg(kFirstYear + y).arg(m).arg(i));
                            st.exec();
                        }
            }
        d.execute(QStringLiteral("COMMIT"));
        d.execute(QStringLiteral("ANALYZE"));
    }
    QFile mark(built);
    if (!mark.open(QIODevice::WriteOnly)) throw std::runtime_error("the data set could not be marked built");
    std::fprintf(stderr, "done\n");
    return dir;
}
