// zetu_cli through the real program, copied into a fresh program folder with its own data folder.
#include "LockHolder.h"
#include "ProgramFolder.h"
#include "cli/CliSession.h"
#include "cli/CsvFile.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "engine/db/FolderLock.h"
#include "engine/db/Statement.h"
#include "services/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The tax number of the single company SetUp inserts; tests compare listed and stored company
// fields with it and pass it to helpers such as StoreMonthEndReading together with a plate.
const QString kCompany = QStringLiteral("12345676-1-42");

// What one run of zetu_cli left behind: status is its exit code, or −1 when it did not exit
// normally, as run sets it, so a crash never passes for an expected status. out and err hold the
// raw bytes of standard output and error.
struct Outcome {
    int status = -1;
    QByteArray out, err;
    QString errText() const { return QString::fromUtf8(err); }
};

// Each test gets its own ProgramFolder with a fresh copy of the built zetu_cli, so commands given
// without --adat work on this folder's data folder, and a settings file written by useEnglish
// affects only this test. Data is seeded through an in-process data module, each command then runs
// as a child process, and results are read back through withDb.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        program = folder.file(QStringLiteral("zetu_cli"));
        ASSERT_TRUE(QFile::copy(ProgramFolder::builtProgramDir() + QStringLiteral("/zetu_cli"), program));
        // The copy is made executable for its owner so that QProcess can start it from the test's
        // folder.
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        withDb([](T_adatmodul& dm) {
            auto sql = [&dm](const char* text) { dm.adatok.execute(QString::fromUtf8(text)); };
            sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Teszt Kft')");
            // ABC-123 carries the test months' trips and readings; XYZ-999, of the same company
            // and capacity, starts with no entries and is the target of most imports, so its row
            // counts show exactly what an import added.
            sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_norma, g_uzemanyag) "
                "VALUES "
                "('12345676-1-42', 'ABC-123', 1600, 7.5, 1), ('12345676-1-42', 'XYZ-999', 1600, 7.5, 1)");
            // These 2026 parameters give ABC-123 a starting reading of 9000, which the readings
            // test uses as the year's lower bound: a January reading of 8000 is refused.
            sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev, p_kezdo_km, p_apeh_norma_b, "
                "p_egyeb_koltseg_b, "
                "p_egyeb_koltseg) VALUES ('ABC-123', 2026, 9000, 0, 1, 3.5)");
            sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('12345676-1-42', 'Kiss Péter')");
            sql("DELETE FROM telepulesek"); // the test's own settlements, with identifiers from 1
            // sqlite_sequence holds the AUTOINCREMENT counter of telepulesek; without removing its
            // row the new settlements would continue after the earlier identifiers, and queries by
            // v_t_id_a and v_t_id_b (1 Budapest, 2 Győr, 3 Tata, 4 Pápa) would miss.
            sql("DELETE FROM sqlite_sequence WHERE name = 'telepulesek'");
            sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', "
                "'Győr-Moson-Sopron'), "
                "('Tata', 'Komárom-Esztergom'), ('Pápa', 'Veszprém')");
            // Budapest–Győr is 120 km with v_automatikus 0 and Győr–Tata 45 km with v_automatikus
            // 1; the distance export prints them by name, and the rule-running import doubles the
            // first to 240 for a there-and-back trip.
            sql("INSERT INTO tavolsagok (v_t_id_a, v_t_id_b, v_tavolsag, v_automatikus) VALUES (1, 2, 120, "
                "0), (2, 3, 45, 1)");
            sql("INSERT INTO uticelok (u_c_adoszam, u_cel, u_telepules) VALUES ('12345676-1-42', 'Gyári "
                "telephely', 'Győr')");
            // Budapest, Győr and Tata are the company's stations; Pápa is not, so the rule-running
            // import must add it.
            sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('12345676-1-42', 'Budapest'), "
                "('12345676-1-42', 'Győr'), ('12345676-1-42', 'Tata')");
            sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2026-11-01', '2026-11-30', "
                "612.9)");
            // November's trips are inserted on days 3, 5 and 4, so storage order differs from date
            // order, and the round-trip test comparing by rowid shows the export keeps storage
            // order. One note holds the separator and double quotes, another a real line break
            // from the C++ escape, both of which the CSV export must quote. The December trip of
            // 120 km lies outside the November totals.
            sql("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_datum, "
                "n_honnan, n_hova, "
                "n_cel, n_oda_vissza, n_tavolsag, n_szorzo, n_sofor, n_megjegyzes) VALUES "
                "('12345676-1-42', 'ABC-123', 2026, 11, 3, '2026-11-03', 'Budapest', 'Győr', 'Gyári "
                "telephely', 1, 240, 0, "
                "'Kiss Péter', 'alkatrész; \"sürgős\"'), "
                "('12345676-1-42', 'ABC-123', 2026, 11, 5, '2026-11-05', 'Budapest', 'Tata', NULL, 0, 71, "
                "10, 'Kiss Péter', NULL), "
                "('12345676-1-42', 'ABC-123', 2026, 11, 4, '2026-11-04', 'Tata', 'Győr', NULL, 0, 45, 25, "
                "'Kiss Péter', 'két\nsor'), "
                "('12345676-1-42', 'ABC-123', 2026, 12, 1, '2026-12-01', 'Győr', 'Budapest', NULL, 0, 120, "
                "0, 'Kiss Péter', NULL)");
            // October ends at 10000 and November at 10500, so November's odometer runs from 10000
            // to 10500; the totals test expects kmora_kezdo 10000, and the readings export carries
            // these two rows, which sum to 20500.
            StoreMonthEndReading(dm, kCompany, "ABC-123", 2026, 10, 10000);
            StoreMonthEndReading(dm, kCompany, "ABC-123", 2026, 11, 10500);
        });
    }

    // The data folder in a data module of this process, for setting up and for checking.
    template <typename F> void withDb(F f) {
        // A data module of the test process, opened on the folder's data folder and closed before
        // returning, so no connection of the test stays open while a child runs. An ASSERT inside
        // f or here returns from withDb only: the calling test goes on after the failure is
        // recorded.
        T_adatmodul dm;
        ASSERT_TRUE(OpenDatabaseIn(dm, folder.dataDir()));
        f(dm);
        dm.adatok.close();
    }

    // `prepare` sets the process up further before it starts (its output, the child's limits).
    Outcome run(const QStringList& args, const QByteArray& input = QByteArray(),
                const std::function<void(QProcess&)>& prepare = {}) {
        // prepare is applied before the program and arguments are set, so it can redirect output,
        // change the environment or install a child modifier. Any input is written whole and the
        // write channel closed, so a command reading standard input sees its end; with no input it
        // sees end of file at once. Each run may take up to 60 seconds.
        QProcess p;
        if (prepare) prepare(p);
        p.setProgram(program);
        p.setArguments(args);
        p.start();
        if (!input.isEmpty()) p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        Outcome r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Creates or truncates the file under the program folder; the QFile closes when the function
    // returns, so the bytes are on disk before the caller starts a command that reads them.
    // Writing the same name again replaces the earlier content.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Every stored field of a vehicle's entries in storage order (the plate left out).
    std::vector<QVariantList> entries(const QString& plate) {
        // The indices tests use follow the SELECT list: 4 is n_datum, 5 n_honnan, 6 n_hova, 7
        // n_cel, 9 n_tavolsag, 11 n_sofor, 12 n_megjegyzes. Rows come in rowid order, which is
        // insertion order, not date order.
        std::vector<QVariantList> rows;
        withDb([&](T_adatmodul& dm) {
            db::Statement st(
                dm.adatok.handle(),
                "SELECT n_c_adoszam, n_ev, n_ho, n_nap, n_datum, n_honnan, n_hova, n_cel, n_oda_vissza, "
                "n_tavolsag, n_szorzo, n_sofor, n_megjegyzes FROM nyilvantartasok WHERE n_g_rendszam=?1 "
                "ORDER BY rowid");
            st.bind(1, plate);
            while (st.step()) {
                QVariantList row;
                for (int i = 0; i < st.columnCount(); ++i)
                    row << st.column(i);
                rows.push_back(row);
            }
        });
        return rows;
    }
    // Returns the first column of the first row as an integer, or −1 when the query gives no row;
    // so a missing distance pair reads as −1, and a boolean expression such as t_megye IS NOT NULL
    // reads as 1 or 0.
    qint64 count(const QString& sql) {
        qint64 n = -1;
        withDb([&](T_adatmodul& dm) {
            db::Statement st(dm.adatok.handle(), sql);
            if (st.step()) n = st.columnInt64(0);
        });
        return n;
    }
    void useEnglish() { write(QStringLiteral("zetu_prg.zrk"), "[ALAPERTELEZETT]\r\nnyelv=english\r\n"); }
    // A file in Windows-1250, as older spreadsheet programs save it.
    QString writeCp1250(const QString& name, const QString& text) {
        // Encodes the text with Qt's windows-1250 encoder and writes the bytes with no byte-order
        // mark, so the import has to recognise the encoding by itself.
        QStringEncoder cp1250("windows-1250");
        const QByteArray bytes = cp1250.encode(text);
        EXPECT_FALSE(bytes.contains("\xC5")); // not UTF-8
        return write(name, bytes);
    }
    // An import refused for one bad row (in English): its line and reason said, no other line named.
    static void expectRefusedAt(const Outcome& r, int line, const char* reason) {
        EXPECT_EQ(r.status, 1);
        const QString text = r.errText();
        EXPECT_TRUE(text.contains(QStringLiteral("line %1: ").arg(line))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(reason))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("line ")), 1) << text.toStdString();
    }

    ProgramFolder folder;
    QString program;
};

// The eleven trip columns in the order the export writes them, ending in CRLF; import tests
// prepend it to rows in the same order, whose plate field takes the place of --vehicle.
const QByteArray kHeader = "n_c_adoszam;n_g_rendszam;n_datum;n_honnan;n_hova;n_cel;n_oda_vissza;n_tavolsag;n_"
                           "szorzo;n_sofor;n_megjegyzes\r\n";

} // namespace

TEST_F(Cli, TotalsAreTheRegistersMonthlyTotalsAndOdometerSplit) {
    // --csv gives a header row and one value row; the value row is compared field by field with
    // the same totals computed in this process from the same data.
    const Outcome r = run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--csv"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const std::vector<csv::Row> rows = csv::parseBytes(r.out).rows;
    ASSERT_EQ(rows.size(), 2u);
    const QStringList v = rows[1].fields;
    withDb([&](T_adatmodul& dm) {
        dm.OpenCursors();
        // The company and vehicle cursors are positioned before MonthlyTotals and MonthOdometer
        // run in this process.
        ASSERT_TRUE(dm.a_cegek.locate("c_adoszam", kCompany));
        ASSERT_TRUE(dm.a_gepjarmuvek.locate("g_rendszam", "ABC-123"));
        float distance = 0, fuel = 0, cost = 0;
        MonthlyTotals(dm, 2026, 11, false, distance, fuel, cost);
        // Non-zero fuel and cost keep the comparisons below meaningful; equal zeros would also
        // match an empty month.
        ASSERT_GT(fuel, 0.f);
        ASSERT_GT(cost, 0.f);
        EXPECT_EQ(csv::parseDecimal(v.value(0)), double(distance));
        // Fuel prints with two decimals, so it is compared within 0.005: 28.076 litres prints as
        // 28,08, as the refuelling totals test shows.
        EXPECT_NEAR(*csv::parseDecimal(v.value(1)), fuel, 0.005);
        EXPECT_EQ(csv::parseDecimal(v.value(2)), double(cost));
        const OdometerSplit split = MonthOdometer(dm, 2026, 11);
        EXPECT_EQ(v.value(3), QString::number(*split.start));
        EXPECT_EQ(v.value(4), QString::number(*split.end));
        EXPECT_EQ(v.value(5), QString::number(split.odometerKm()));
        EXPECT_EQ(v.value(6), QString::number(split.privateKm()));
        EXPECT_EQ(csv::parseDecimal(v.value(7)), *split.share());
    });
    // 356 is November's 240 + 71 + 45 km; December's 120 km trip is outside the month.
    EXPECT_EQ(v.value(0), QStringLiteral("356"));
    EXPECT_EQ(v.value(3), QStringLiteral("10000"));

    // Without --csv the values print behind labels in the default Hungarian language.
    const Outcome human = run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"});
    ASSERT_EQ(human.status, 0);
    EXPECT_TRUE(QString::fromUtf8(human.out).contains(QStringLiteral("Távolság (km): 356")));
}

TEST_F(Cli, ListsCompaniesVehiclesAndMonths) {
    // Lists end lines with a bare \n and have no byte-order mark, unlike CSV exports. Vehicles
    // print two further fields, empty for these vehicles; months print year, month and the number
    // of entries: three in November, one in December.
    EXPECT_EQ(run({"list", "companies"}).out, "12345676-1-42;Teszt Kft\n");
    EXPECT_EQ(run({"list", "vehicles", "--adat", folder.dataDir()}).out,
              "12345676-1-42;ABC-123;;\n12345676-1-42;XYZ-999;;\n");
    EXPECT_EQ(run({"list", "months", "--vehicle", "ABC-123"}).out, "2026;11;3\n2026;12;1\n");
    // An unknown plate fails with a message naming it; here its status only has to be non-zero,
    // while the unique-plate test expects 1.
    const Outcome unknown = run({"list", "months", "--vehicle", "NOPE-1"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(unknown.errText().contains("NOPE-1"));
}

TEST_F(Cli, EveryCommandHasHelpAndBadUseFailsWithOneLine) {
    // Every command's help goes to standard output with status 0 and names both the --adat option
    // and the command itself.
    for (const char* command :
         {"list", "totals", "export", "import", "backup", "restore", "verify", "print"}) {
        SCOPED_TRACE(command);
        const Outcome r = run({command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.contains("--adat")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(command));
    }
    EXPECT_EQ(run({"--help"}).status, 0);
    struct Case {
        QStringList args;
        int status;
    };
    // Status 2 is wrong use: an unknown command, no command, a missing or out-of-range option, an
    // unknown export kind, a stray argument. Status 1 is correct use that fails at work, such as a
    // file or folder that does not exist. Both kinds write exactly one line to standard error and
    // nothing to standard output.
    const Case cases[] = {{{"frobnicate"}, 2},
                          {{}, 2},
                          {{"totals", "--year", "2026"}, 2},
                          {{"totals", "--year", "2026", "--month", "13"}, 2},
                          {{"export", "csv", "nothing"}, 2},
                          {{"import", "csv", "trips", "/no/such/file.csv"}, 1},
                          {{"list", "companies", "--adat", "/no/such/folder"}, 1},
                          {{"backup"}, 2},
                          {{"verify", "/no/such/archive.zra"}, 1},
                          // an argument too many is wrong use, not something to ignore
                          {{"list", "companies", "extra"}, 2},
                          {{"totals", "extra", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"}, 2},
                          {{"export", "csv", "trips", "extra"}, 2},
                          {{"import", "csv", "trips", "/no/such/file.csv", "extra"}, 2},
                          {{"print", "calendar", "extra", "--year", "2026"}, 2},
                          {{"verify", "/no/such/archive.zra", "extra"}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Exports ABC-123's entries, imports the file into XYZ-999 and compares all thirteen stored fields
// pair by pair in rowid order. Since the seeded days run 3, 5, 4, equality also shows the file
// keeps storage order, and that the import with rules keeps every value the file gives.
TEST_F(Cli, CsvRoundTripIntoAnEmptyVehicleReproducesEveryEntry) {
    const QString file = folder.file("trips.csv");
    Outcome r = run({"export", "csv", "trips", "--vehicle", "ABC-123", "-o", file});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte-order mark and the header; the stored ISO date goes out
    // with dots and a trailing dot, and the note with a semicolon and quotes is quoted with each
    // inner quote doubled.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" + kHeader));
    EXPECT_TRUE(
        bytes.contains("12345676-1-42;ABC-123;2026.11.03.;Budapest;Győr;Gyári telephely;1;240;0;Kiss Péter;"
                       "\"alkatrész; \"\"sürgős\"\"\"\r\n"));

    r = run({"import", "csv", "trips", file, "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const std::vector<QVariantList> original = entries("ABC-123"), copy = entries("XYZ-999");
    ASSERT_EQ(original.size(), 4u);
    ASSERT_EQ(copy.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i)
        for (int c = 0; c < original[i].size(); ++c)
            EXPECT_EQ(copy[i][c].toString(), original[i][c].toString()) << "entry " << i << " field " << c;

    // the month-end readings go the same way
    r = run({"export", "csv", "readings", "--vehicle", "ABC-123", "-o", folder.file("km.csv")});
    ASSERT_EQ(r.status, 0);
    r = run({"import", "csv", "readings", folder.file("km.csv"), "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    // 20500 is the two copied readings, 10000 + 10500.
    EXPECT_EQ(count("SELECT SUM(ko_zaro_km) FROM kmorak WHERE ko_g_rendszam='XYZ-999'"), 20500);
}

TEST_F(Cli, ImportRunsTheTripEntryRulesUnlessToldNot) {
    // The file has no company or plate columns, so --vehicle supplies both. Its first row,
    // Budapest to Győr there and back with no distance, destination or driver, is filled in by the
    // trip entry rules; its second row goes to Pápa, which is not yet a station.
    const QByteArray file = "\xEF\xBB\xBF"
                            "n_datum;n_honnan;n_hova;n_oda_vissza\r\n2026.11.20.;Budapest;Győr;1\r\n"
                            "2026.11.21.;Győr;Pápa;0\r\n";
    const QString path = write("rules.csv", file);
    Outcome r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    std::vector<QVariantList> rows = entries("XYZ-999");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][9].toInt(), 240);                              // the stored distance, there and back
    EXPECT_EQ(rows[0][7].toString(), "Gyári telephely");             // the destination of Győr
    EXPECT_EQ(rows[0][11].toString(), QStringLiteral("Kiss Péter")); // the company's only driver
    EXPECT_EQ(rows[0][4].toString(), "2026-11-20");
    // The second row made Pápa a station; before the import the company had only Budapest, Győr
    // and Tata.
    EXPECT_EQ(count("SELECT COUNT(*) FROM allomasok WHERE a_telepules='Pápa'"), 1); // a new station

    // The imported rows are removed so the same file can go in again, now with --no-rules.
    withDb([](T_adatmodul& dm) {
        dm.adatok.execute("DELETE FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'");
    });
    r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999", "--no-rules"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    rows = entries("XYZ-999");
    ASSERT_EQ(rows.size(), 2u);
    // Without the rules nothing is filled in: the distance stays 0 and the destination empty.
    EXPECT_EQ(rows[0][9].toInt(), 0);
    EXPECT_TRUE(rows[0][7].toString().isEmpty());
    EXPECT_EQ(rows[0][4].toString(), "2026-11-20"); // the date is always stored
}

TEST_F(Cli, OneBadRowImportsNothingAndNamesItsLine) {
    struct Case {
        const char* row;
        const char* reason;
    };
    // One bad row per case: month 13, a plate no company has, an n_szorzo of 12, a distance and a
    // there-and-back flag that are not numbers, a twelfth field, and an empty date. The reason
    // only has to contain the quoted fragment, which for the empty date is the column name.
    const Case cases[] = {{"12345676-1-42;XYZ-999;2026.13.01.;Budapest;Győr;;0;120;0;;", "2026.13.01."},
                          {"12345676-1-42;NOPE-1;2026.11.01.;Budapest;Győr;;0;120;0;;", "NOPE-1"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;120;12;;", "12"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;sok;0;;", "sok"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;talán;120;0;;", "talán"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;120;0;;;extra", "12"},
                          {"12345676-1-42;XYZ-999;;Budapest;Győr;;0;120;0;;", "n_datum"}};
    // Each file is header, good, good, bad, good, with the plate in the rows and no --vehicle; the
    // good rows before the bad one must not be stored either, so XYZ-999's entry count stays 0.
    useEnglish();
    const QByteArray good = "12345676-1-42;XYZ-999;2026.11.02.;Budapest;Győr;;0;120;0;;\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString path = write("bad.csv", kHeader + good + good + c.row + "\r\n" + good);
        expectRefusedAt(run({"import", "csv", "trips", path}), 4, c.reason);
        EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'"), 0);
    }
    const QString path = write("bad.csv", "n_datum;n_honnan;kilometer\r\n2026.11.02.;Budapest;1\r\n");
    const Outcome r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errText().contains(QStringLiteral("line 1: unknown column: kilometer")))
        << r.errText().toStdString();
}

TEST_F(Cli, ReadsWindows1250WithCrlfDecimalCommaAndIsoDates) {
    // Windows-1250 bytes with CRLF line ends, an ISO date in the first row and a dotted one in the
    // second, a quoted decimal comma "63,0" stored as 63, and an accented note that must come back
    // intact; the second row's there-and-back flag is given as nem and is accepted.
    const QString path = writeCp1250(
        "cp1250.csv", QStringLiteral("n_datum;n_honnan;n_hova;n_oda_vissza;n_tavolsag;n_megjegyzes\r\n"
                                     "2026-11-05;Győr;Pápa;0;\"63,0\";Árvíztűrő tükörfúrógép\r\n"
                                     "2026.11.06.;Pápa;Győr;nem;63;\r\n"));
    const Outcome r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const std::vector<QVariantList> rows = entries("XYZ-999");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4].toString(), "2026-11-05");
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("Győr"));
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("Pápa"));
    EXPECT_EQ(rows[0][9].toInt(), 63);
    EXPECT_EQ(rows[0][12].toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    // After SetUp Győr is identifier 2 and Pápa 4, so the 63 km typed in the file is stored as
    // that pair's distance.
    EXPECT_EQ(count("SELECT v_tavolsag FROM tavolsagok WHERE v_t_id_a=2 AND v_t_id_b=4"), 63); // learned
}

TEST_F(Cli, SettlementsAndDistancesTravelByName) {
    // Distances go out by settlement name rather than identifier, with their v_automatikus flag.
    Outcome r = run({"export", "csv", "distances"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBFt_telepules_a;t_telepules_b;v_tavolsag;v_automatikus\r\nBudapest;Győr;120;0\r\n"
              "Győr;Tata;45;1\r\n");
    const QString settlements =
        write("t.csv", "t_telepules;t_megye\r\nSopron;Győr-Moson-Sopron\r\nTata;\r\n");
    const QString distances =
        write("v.csv", "t_telepules_a;t_telepules_b;v_tavolsag\r\nGyőr;Sopron;87\r\nGyőr;Budapest;121\r\n");
    // A distance naming the unknown Sopron refuses the whole file with status 1 and names it; once
    // the settlements are imported the same file goes in.
    r = run({"import", "csv", "distances", distances});
    EXPECT_EQ(r.status, 1); // Sopron is not known yet
    EXPECT_TRUE(r.errText().contains("Sopron"));
    ASSERT_EQ(run({"import", "csv", "settlements", settlements}).status, 0);
    r = run({"import", "csv", "distances", distances});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    // Sopron is the fifth settlement; Tata's empty county in the file leaves its stored one;
    // Győr–Budapest, though written in the other order, updates the existing pair 1–2 to 121
    // instead of adding a row, so only Győr–Sopron is new and the count is 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek"), 5);
    EXPECT_EQ(count("SELECT t_megye IS NOT NULL FROM telepulesek WHERE t_telepules='Tata'"), 1); // kept
    EXPECT_EQ(count("SELECT v_tavolsag FROM tavolsagok WHERE v_t_id_a=1 AND v_t_id_b=2"),
              121); // updated in place
    EXPECT_EQ(count("SELECT COUNT(*) FROM tavolsagok"), 3);
}

// The country list delivered beside the program imports as it is: its names and counties, nothing else.
TEST_F(Cli, TheCountryListImportsAsSettlements) {
    // folder.file gives the program folder's telepulesek.csv. After the import there are 3178
    // settlements, each with a county; Tata keeps identifier 3 from SetUp, matched by name rather
    // than added again, and the existing Budapest–Győr distance stays 120.
    const Outcome r = run({"import", "csv", "settlements", folder.file("telepulesek.csv")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek"), 3178);
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek WHERE t_megye IS NULL"), 0);
    EXPECT_EQ(count("SELECT t_id FROM telepulesek WHERE t_telepules='Tata' AND t_megye='Komárom-Esztergom'"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek WHERE t_telepules='Zsurk' AND "
                    "t_megye='Szabolcs-Szatmár-Bereg'"),
              1);
    EXPECT_EQ(count("SELECT v_tavolsag FROM tavolsagok WHERE v_t_id_a=1 AND v_t_id_b=2"), 120);
    // Another file with the list's columns but a column of neither kind is refused as before.
    const QString odd = write("odd.csv", "telepules;megye;lakosok\r\nTata;K;1\r\n");
    // A header with a third column that is neither settlement nor county is refused with a
    // non-zero status.
    EXPECT_NE(run({"import", "csv", "settlements", odd}).status, 0);
}

TEST_F(Cli, DataLockedByAnotherProgramIsSaidClearly) {
    // A second SQLite connection opens a write transaction with BEGIN IMMEDIATE. The import with
    // --wait 0 must end with status 3, one line containing locked, and no row stored; the
    // transaction is rolled back and the connection closed only after the run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.dataDir() + "/adatok.zdb").constData(), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK); // a save under way
    useEnglish();
    const QString path =
        write("one.csv", kHeader + "12345676-1-42;XYZ-999;2026.11.02.;Budapest;Győr;;0;120;0;;\r\n");
    const Outcome r = run({"import", "csv", "trips", path, "--wait", "0"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.errText().contains(QStringLiteral("locked"))) << r.errText().toStdString();
    EXPECT_EQ(r.err.count('\n'), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'"), 0);
}

namespace {
// A missing or unreadable file gives an empty array, so two missing files compare equal; tests
// comparing the data file first check it is not empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ZIP archive written by Python: "name=path" stores a file, "name:text" a text.
void pythonZip(const QString& archive, const QStringList& entries) {
    // For adatok.zdb=/path the file at /path is stored under the name adatok.zdb; for
    // ../kivul.txt:x the text x is stored under ../kivul.txt. The '=' check comes first, so a name
    // holding '=' is read as a file. Needs python3 on the path, and a failing ASSERT returns from
    // this helper only.
    const QString script = "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                           "for a in sys.argv[2:]:\n"
                           "    if '=' in a:\n"
                           "        n, p = a.split('=', 1); z.write(p, n)\n"
                           "    else:\n"
                           "        n, t = a.split(':', 1); z.writestr(n, t)\n"
                           "z.close()\n";
    QProcess p;
    p.start("python3", QStringList{"-c", script, archive} + entries);
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
} // namespace

TEST_F(Cli, BackupVerifyRestoreRoundTrip) {
    const QString archive = folder.file("mentes.zra");
    // The archive lies beside the data folder; verify then reports on standard error, naming the
    // archive file.
    Outcome r = run({"backup", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    ASSERT_TRUE(QFile::exists(archive));
    r = run({"verify", archive});
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains(QStringLiteral("mentes.zra")));

    // All entries are deleted, so the four that come back can only come from the archive.
    withDb([](T_adatmodul& dm) { dm.adatok.execute("DELETE FROM nyilvantartasok"); });
    ASSERT_TRUE(entries("ABC-123").empty());
    r = run({"restore", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("ABC-123").size(), 4u);

    // a data file that no longer opens gets its data back too
    {
        // The data file is overwritten with 4096 bytes of 'x', so list can no longer open it, yet
        // restore must still replace it and bring back the four entries.
        QFile broken(folder.dataDir() + "/adatok.zdb");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
    }
    ASSERT_NE(run({"list", "companies"}).status, 0);
    r = run({"restore", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("ABC-123").size(), 4u);
}

// A database that is a link is backed up from the file it names and restored into it; a restore while
// another program saves into the database is refused with the status of a locked folder, nothing changed.
TEST_F(Cli, ArchiveCommandsFollowADatabaseLinkAndWaitForNoWriter) {
    const QString link = folder.dataDir() + "/adatok.zdb";
    const QString target = folder.file("valodi.zdb");
    // The database becomes a symbolic link to valodi.zdb in the program folder; backup must store
    // the target's bytes under the name adatok.zdb, which unzip -p prints for comparison with the
    // target.
    ASSERT_TRUE(QFile::rename(link, target));
    ASSERT_TRUE(QFile::link(target, link));
    const QString archive = folder.file("mentes.zra");
    Outcome r = run({"backup", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, "adatok.zdb"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.readAllStandardOutput(), fileBytes(target));

    // The delete goes through the link and changes the target, so a successful restore later shows
    // as four entries again.
    withDb([](T_adatmodul& dm) { dm.adatok.execute("DELETE FROM nyilvantartasok"); });
    // (The file is read only while no connection of this process holds a lock on it: closing any handle
    // of the file would drop the process's locks.)
    const QByteArray busy = fileBytes(target);
    // The writer holds an uncommitted delete under BEGIN IMMEDIATE; restore must give status 3 and
    // leave the target byte for byte as read before the connection opened. The rollback is checked
    // before closing, so the deleted drivers never reach the file.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(target).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; DELETE FROM soforok", nullptr, nullptr, nullptr),
              SQLITE_OK);
    r = run({"restore", archive});
    EXPECT_EQ(r.status, 3) << r.errText().toStdString();
    EXPECT_EQ(sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    EXPECT_EQ(fileBytes(target), busy);

    // With the writer gone, restore writes into the file the link names: the entries come back and
    // the link is still a link to valodi.zdb.
    r = run({"restore", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("ABC-123").size(), 4u);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
}

TEST_F(Cli, HostileOrBrokenArchivesAreRefusedAndTheDataStaysUntouched) {
    const QString data = folder.dataDir() + "/adatok.zdb";
    const QString garbage = folder.file("garbage.bin");
    {
        QFile g(garbage);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray(8192, 'z'));
    }
    struct Case {
        const char* name;
        QStringList entries; // empty: not a ZIP at all
    };
    // Entries with a parent path, an absolute path or a sub-folder name are refused even beside a
    // good database; so are a database entry of 8192 'z' bytes, an archive with no database, and a
    // file that only begins like a ZIP.
    const Case cases[] = {
        {"parent path", {"adatok.zdb=" + data, "../kivul.txt:x"}},
        {"absolute path", {"adatok.zdb=" + data, "/tmp/zetu-cli-kivul.txt:x"}},
        {"folder entry", {"adatok.zdb=" + data, "alma/korte.txt:x"}},
        {"damaged database", {"adatok.zdb=" + garbage}},
        {"no database", {"valami.txt:x"}},
        {"not a zip", {}},
    };
    const QByteArray before = fileBytes(data);
    ASSERT_FALSE(before.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = folder.file("rossz.zra");
        QFile::remove(archive);
        if (c.entries.isEmpty()) {
            QFile f(archive);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The bytes start with the ZIP local file header signature followed by text, so the
            // file looks like a ZIP from its first bytes but holds no archive.
            f.write("PK\x03\x04 this is not an archive");
        } else {
            pythonZip(archive, c.entries);
        }
        // Both commands give status 1 with one line; after each case the data file is unchanged,
        // nothing landed outside through the parent or absolute path, and the data folder holds
        // only the database and the lock file the restore left.
        for (const char* command : {"verify", "restore"}) {
            SCOPED_TRACE(command);
            const Outcome r = run({command, archive});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        }
        EXPECT_EQ(fileBytes(data), before);
        EXPECT_FALSE(QFile::exists(folder.file("kivul.txt")));
        EXPECT_FALSE(QFile::exists("/tmp/zetu-cli-kivul.txt"));
        // nothing of the archive's, only the database and the writer lock the restore held
        EXPECT_EQ(QDir(folder.dataDir()).entryList(QDir::Files),
                  (QStringList{"adatok.zdb", db::FolderLock::kFileName}));
    }
    // After every refused archive the four seeded entries are still there.
    EXPECT_EQ(entries("ABC-123").size(), 4u);
}

// JPEG gives a picture a page: every name printed is a file written, and every file written is printed.
TEST_F(Cli, PrintedJpegNamesAreTheFilesWritten) {
    const QString out = QDir(folder.path()).filePath(QStringLiteral("kepek"));
    struct Case {
        QStringList args;
        int pages;
    };
    const Case cases[] = {
        {{"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--to-month", "12"},
         2},
        {{"print", "fuelprices"}, 1},
    };
    for (const Case& c : cases) {
        // The output folder is removed before each case so files of the previous case are not
        // counted.
        QDir(out).removeRecursively();
        const Outcome r = run(c.args + QStringList{"--format", "jpeg", "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // Standard output lists one path per line; each is trimmed, cut to its file name and
        // sorted, and must match the folder's files exactly, one per page: two for the two-month
        // register range, one for the fuel prices. Each file must also load as an image.
        QStringList printed = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
        for (QString& name : printed)
            name = QFileInfo(name.trimmed()).fileName();
        printed.sort();
        const QStringList written = QDir(out).entryList({"*"}, QDir::Files, QDir::Name);
        EXPECT_EQ(printed, written) << c.args.join(' ').toStdString();
        EXPECT_EQ(written.size(), c.pages) << c.args.join(' ').toStdString();
        for (const QString& name : written)
            EXPECT_TRUE(QImage(QDir(out).filePath(name)).format() != QImage::Format_Invalid)
                << name.toStdString();
    }
}

// The printouts without a window: the fleet month gives a PDF per vehicle, with the register's rows and
// accents; the other formats and kinds write their files; a bad format is a usage error.
TEST_F(Cli, PrintsTheFleetMonthAndTheListsToFiles) {
    const QString out = QDir(folder.path()).filePath(QStringLiteral("nyomtatas"));
    // Without --vehicle the register prints one PDF per vehicle, named tax number, plate and
    // year-month, also for XYZ-999, which has no November trip. The first file, ABC-123's, must
    // show its plate, driver and an accented settlement; this test needs pdftotext installed.
    Outcome r = run({"print", "register", "--year", "2026", "--month", "11", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList pdfs = QDir(out).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs, QStringList({"12345676-1-42_ABC-123_2026-11.pdf", "12345676-1-42_XYZ-999_2026-11.pdf"}));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QDir(out).filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("ABC-123"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Kiss Péter")));
    EXPECT_TRUE(content.contains(QStringLiteral("Győr")));

    // A month range adds the end month to the file name; xlsx lists are named after their kind and
    // the calendar after itself; a format or kind the command does not know is wrong use, status
    // 2.
    r = run({"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--to-month",
             "12", "--format", "html", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out).filePath("12345676-1-42_ABC-123_2026-11_2026-12.html")));
    for (const char* kind : {"masterdata", "fuelprices"}) {
        r = run({"print", kind, "--format", "xlsx", "-o", out});
        EXPECT_EQ(r.status, 0) << kind << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(QLatin1String(kind) + ".xlsx"))) << kind;
    }
    r = run({"print", "calendar", "--year", "2026", "-o", out});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out).filePath("calendar.pdf")));
    EXPECT_EQ(run({"print", "register", "--year", "2026", "--month", "11", "--format", "doc"}).status, 2);
    EXPECT_EQ(run({"print", "poster"}).status, 2);
}

namespace {

// What a tool prints for a file (pdftotext, pdfinfo, unzip -p), for comparing two files by their content.
QByteArray toolOutput(const QString& tool, const QStringList& args) {
    // Runs a tool and returns its standard output, recording a failure when it does not finish
    // within 60 seconds or exits non-zero.
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << " " << args.join(' ').toStdString();
    return p.readAllStandardOutput();
}

// The page count from pdfinfo's "Pages:" line, as text; empty when no such line is printed, so a
// non-empty value shows the file opened as a PDF.
QByteArray pdfPages(const QString& pdf) {
    for (const QByteArray& line : toolOutput("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed();
    return QByteArray();
}

} // namespace

// The fleet month made by several workers at once gives the files one worker gives, listed in the same
// order: the same text and pages in each PDF, the same cells in each workbook, the same HTML.
TEST_F(Cli, ParallelPrintsGiveTheSameFilesAsSerialOnes) {
    // Two more vehicles each get a trip on every day of November, 91 to 120 km, so the four
    // vehicles' printouts differ in size. The day is padded to two digits for the ISO date: 5
    // gives 05.
    withDb([](T_adatmodul& dm) {
        dm.adatok.execute(
            "INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_uzemanyag) "
            "VALUES ('12345676-1-42', 'DEF-456', 2000, 2), ('12345676-1-42', 'GHI-789', 1400, 1)");
        for (const char* plate : {"DEF-456", "GHI-789"})
            for (int day = 1; day <= 30; ++day)
                dm.adatok.execute(
                    QStringLiteral("INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, "
                                   "n_nap, n_datum, n_honnan, n_hova, n_oda_vissza, n_tavolsag, "
                                   "n_szorzo, n_sofor) VALUES ('12345676-1-42', '%1', 2026, 11, %2, "
                                   "'2026-11-%3', 'Győr', 'Tata', 1, %4, 0, 'Kiss Péter')")
                        .arg(QLatin1String(plate))
                        .arg(day)
                        .arg(day, 2, 10, QLatin1Char('0'))
                        .arg(90 + day));
    });
    const QStringList month{"print", "register", "--year", "2026", "--month", "11"};
    for (const char* format : {"pdf", "xlsx", "html"}) {
        SCOPED_TRACE(format);
        QStringList names[2];
        QString outs[2];
        // The same month is printed with one worker into <format>_0 and with three into
        // <format>_1; the names each run lists must be four, equal and sorted, so the listing
        // order does not depend on the number of workers.
        for (int k = 0; k < 2; ++k) { // one worker, then three
            outs[k] = folder.file(QStringLiteral("%1_%2").arg(QLatin1String(format)).arg(k));
            const Outcome r =
                run(month + QStringList{"--format", format, "--jobs", k ? "3" : "1", "-o", outs[k]});
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts))
                names[k] << QFileInfo(line).fileName();
        }
        ASSERT_EQ(names[0].size(), 4);
        EXPECT_EQ(names[0], names[1]);
        EXPECT_TRUE(std::is_sorted(names[0].begin(), names[0].end()));
        for (const QString& name : names[0]) {
            SCOPED_TRACE(name.toStdString());
            const QString serial = QDir(outs[0]).filePath(name), parallel = QDir(outs[1]).filePath(name);
            // PDFs are compared by extracted text and page count, workbooks by their sheet and
            // shared-strings parts, HTML byte for byte.
            if (QLatin1String(format) == QLatin1String("pdf")) {
                const QByteArray text = toolOutput("pdftotext", {serial, "-"});
                // section('_', 1, 1) takes the second part of the name: for
                // 12345676-1-42_DEF-456_2026-11.pdf it is the plate DEF-456.
                EXPECT_TRUE(text.contains(name.section(u'_', 1, 1).toUtf8())); // the plate
                EXPECT_EQ(toolOutput("pdftotext", {parallel, "-"}), text);
                EXPECT_FALSE(pdfPages(serial).isEmpty());
                EXPECT_EQ(pdfPages(parallel), pdfPages(serial));
            } else if (QLatin1String(format) == QLatin1String("xlsx")) {
                for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"})
                    EXPECT_EQ(toolOutput("unzip", {"-p", parallel, part}),
                              toolOutput("unzip", {"-p", serial, part}))
                        << part;
            } else {
                EXPECT_EQ(fileBytes(parallel), fileBytes(serial));
            }
        }
    }
}

// One vehicle's printout that fails stops the fleet month: status 1, one line, no file listed, and nothing
// half-written: each file there is a whole PDF of a vehicle before or beside it.
TEST_F(Cli, AFailedVehicleStopsTheParallelPrintWithNoPartialFile) {
    withDb([](T_adatmodul& dm) {
        dm.adatok.execute(
            "INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_uzemanyag) "
            "VALUES ('12345676-1-42', 'DEF-456', 2000, 2), ('12345676-1-42', 'GHI-789', 1400, 1)");
    });
    const QString out = folder.file("flotta");
    // A folder stands where DEF-456's PDF would go, so that vehicle's printout fails under 2 and 4
    // workers. Each run must end with status 1, one line naming DEF-456 and nothing listed, and
    // every regular or hidden file left must be a month PDF that pdfinfo reads. Files from the
    // 2-worker run stay for the 4-worker check; zero workers is wrong use.
    const QString blocked = QDir(out).filePath("12345676-1-42_DEF-456_2026-11.pdf");
    ASSERT_TRUE(QDir().mkpath(blocked)); // a folder where that vehicle's file would go
    for (const char* jobs : {"2", "4"}) {
        SCOPED_TRACE(jobs);
        const Outcome r =
            run({"print", "register", "--year", "2026", "--month", "11", "--jobs", jobs, "-o", out});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.errText().contains("DEF-456")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(QFileInfo(blocked).isDir());
        for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            EXPECT_TRUE(f.fileName().startsWith("12345676-1-42_") && f.fileName().endsWith("_2026-11.pdf"))
                << f.fileName().toStdString();
            EXPECT_FALSE(pdfPages(f.filePath()).isEmpty()) << f.fileName().toStdString();
        }
    }
    EXPECT_EQ(run({"print", "register", "--year", "2026", "--month", "11", "--jobs", "0", "-o", out}).status,
              2);
}

// One writer per data folder: the writing commands (import, restore) wait for another program's writer lock
// as long as --wait says and then exit 3 naming it; the reading commands need no lock.
TEST_F(Cli, WritingCommandsWaitForTheFolderReadersDoNot) {
    const QString archive = folder.file("mentes.zra");
    ASSERT_EQ(run({"backup", archive}).status, 0);
    const QString trip =
        write("one.csv", kHeader + "12345676-1-42;XYZ-999;2026.11.02.;Budapest;Győr;;0;120;0;;\r\n");
    const QString dataFile = folder.dataDir() + "/adatok.zdb";
    const QByteArray before = fileBytes(dataFile);
    {
        // A LockHolder in another process holds the folder's writer lock under the name zetu_prg.
        // The writers, trip and refuel import and restore, give status 3 with --wait 0 and 1,
        // naming the holder with its pid; the readers, backup and verify among them, succeed with
        // --wait 0.
        LockHolder prg(folder.dataDir(), "zetu_prg");
        ASSERT_TRUE(prg.holds());
        const QString refuel = write("tank.csv", "ta_g_rendszam;ta_datum;ta_liter;ta_osszeg\r\n"
                                                 "XYZ-999;2026.11.02.;30;18000\r\n");
        const QStringList writers[] = {
            {"import", "csv", "trips", trip}, {"import", "csv", "refuels", refuel}, {"restore", archive}};
        for (const QStringList& args : writers) {
            for (const char* wait : {"0", "1"}) {
                SCOPED_TRACE((args.join(' ') + " --wait " + wait).toStdString());
                const Outcome r = run(args + QStringList{"--wait", wait});
                EXPECT_EQ(r.status, 3);
                EXPECT_TRUE(r.errText().contains(QStringLiteral("zetu_prg (%1)").arg(prg.pid())))
                    << r.errText().toStdString();
                EXPECT_EQ(r.err.count('\n'), 1);
            }
        }
        const QStringList readers[] = {{"list", "companies"},
                                       {"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"},
                                       {"export", "csv", "trips", "--vehicle", "ABC-123"},
                                       {"export", "csv", "refuels", "--vehicle", "ABC-123"},
                                       {"backup", folder.file("masodik.zra")},
                                       {"verify", archive}};
        for (const QStringList& args : readers) {
            const Outcome r = run(args + QStringList{"--wait", "0"});
            EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << ": " << r.errText().toStdString();
        }
        EXPECT_EQ(fileBytes(dataFile), before);

        // a folder that no longer opens is still another program's while it holds it
        QFile broken(dataFile);
        // The data file is destroyed; restore is still refused with 3 while the holder lives, and
        // the broken bytes stay as they are.
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        EXPECT_EQ(run({"restore", archive, "--wait", "0"}).status, 3);
        EXPECT_EQ(fileBytes(dataFile), QByteArray(4096, 'x'));
    }
    // a killed holder blocks nothing
    {
        // A killed holder blocks nothing: this restore succeeds and also replaces the broken data
        // file with the archive's.
        LockHolder killed(folder.dataDir(), "zetu_kar");
        ASSERT_TRUE(killed.holds());
        killed.kill();
        const Outcome r = run({"restore", archive, "--wait", "0"});
        EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    }
    // a holder that lets go within the wait
    {
        // The import waits up to 60 and succeeds once this holder lets go; its one trip is
        // XYZ-999's only entry at the end, since the archive restored before holds none for it.
        LockHolder prg(folder.dataDir(), "zetu_prg", 1000);
        ASSERT_TRUE(prg.holds());
        const Outcome r = run({"import", "csv", "trips", trip, "--wait", "60"});
        EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'"), 1);
}

// While a writing command runs, the folder is its own; a reading session takes no lock.
TEST_F(Cli, AWritingSessionHoldsTheFolderAReadingOneDoesNot) {
    // CliSession runs in this process, so SetProgramDir points it at the folder for its language.
    // A writing session holds the folder, so another holder fails and FolderLock names this
    // process; a reading one leaves it free. The reading iteration passes only if the writing
    // session let go when it was destroyed at the end of its iteration.
    SetProgramDir(folder.path());
    for (const bool writer : {true, false}) {
        CliSession s;
        ASSERT_TRUE(s.loadLanguage());
        s.openData(folder.dataDir(), 0, writer);
        LockHolder other(folder.dataDir(), "zetu_prg");
        EXPECT_EQ(other.holds(), !writer);
        if (writer) {
            EXPECT_EQ(db::FolderLock::holderOf(folder.dataDir()).pid, QCoreApplication::applicationPid());
        }
    }
    SetProgramDir(QString());
}

// --wait holds from the first access: a data file locked at the opening is waited for, and still locked at
// the end of the wait it gives status 3 (locked), not 1.
TEST_F(Cli, TheWaitCountsFromTheOpening) {
    const QString archive = folder.file("mentes.zra");
    ASSERT_EQ(run({"backup", archive}).status, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.dataDir() + "/adatok.zdb").constData(), &other),
              SQLITE_OK);
    // BEGIN EXCLUSIVE keeps even readers out, so list, backup and restore, with and without
    // --adat, all give status 3 after a wait of 1, not status 1.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList commands[] = {
        {"list", "companies"}, {"backup", folder.file("masik.zra")}, {"restore", archive}};
    for (const QStringList& args : commands) {
        for (const QStringList& where : {QStringList{}, QStringList{"--adat", folder.dataDir()}}) {
            const Outcome r = run(args + where + QStringList{"--wait", "1"});
            EXPECT_EQ(r.status, 3) << args.join(' ').toStdString() << ": " << r.errText().toStdString();
        }
    }
    // a lock let go after a few seconds, within the wait
    QProcess p;
    // waitForStarted makes sure the command runs before the four-second sleep, so the lock goes
    // within its wait of 60 and the list succeeds with the seeded company.
    p.start(program, {"list", "companies", "--wait", "60"});
    ASSERT_TRUE(p.waitForStarted());
    QThread::sleep(4);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), "12345676-1-42;Teszt Kft\n");
}

namespace {

// The child may write files of at most `bytes` bytes, as a disk that fills up stops it; a write past the
// limit fails (the signal it would raise is ignored).
std::function<void(QProcess&)> fileSizeLimit(rlim_t bytes) {
    // The modifier runs in the child before the program starts: it ignores SIGXFSZ and sets both
    // the soft and hard RLIMIT_FSIZE to bytes, so a write past the limit returns an error the
    // program must report, instead of a signal ending it, which run would show as −1.
    return [bytes](QProcess& p) {
        p.setChildProcessModifier([bytes] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    };
}

// Every line of a run's standard error is free of control characters.
bool printable(const QByteArray& err) {
    // Bytes below 0x20 other than newline, and 0x7F, count as control characters, so a carriage
    // return or tab fails too; bytes of 0x80 and above, as in UTF-8 text, pass.
    for (const char c : err)
        if ((uchar(c) < 0x20 && c != '\n') || uchar(c) == 0x7F) return false;
    return true;
}

// The month-end reading columns, ending in CRLF; rows give tax number, plate, year, month and
// reading.
const QByteArray kReadingsHeader = "ko_c_adoszam;ko_g_rendszam;ko_ev;ko_ho;ko_zaro_km\r\n";

} // namespace

// A write that stops short is a failure with one line and status 1; the target name keeps what it held before
// (or stays absent), and no temporary file is left beside it.
TEST_F(Cli, AWriteCutShortFailsAndLeavesNoPartialFile) {
    // utak.csv holds old content in the output folder. Every case must fail under a 300-byte file
    // size limit with status 1 and one line, report no rows exported, list no file, and leave the
    // folder holding only utak.csv, hidden files included, with its old content.
    const QString out = folder.file("ki");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString oldCsv = QDir(out).filePath("utak.csv");
    write("ki/utak.csv", "régi tartalom\n");
    struct Case {
        QStringList args;
        QString file;
    };
    const QStringList month{"--vehicle", "ABC-123", "--year", "2026", "--month", "11", "-o", out};
    const Case cases[] = {
        {{"export", "csv", "trips", "-o", oldCsv}, oldCsv},
        {QStringList{"print", "register"} + month, out + "/12345676-1-42_ABC-123_2026-11.pdf"},
        {QStringList{"print", "register", "--format", "html"} + month,
         out + "/12345676-1-42_ABC-123_2026-11.html"},
        {QStringList{"print", "register", "--format", "xlsx"} + month,
         out + "/12345676-1-42_ABC-123_2026-11.xlsx"},
        {QStringList{"print", "register", "--format", "jpeg"} + month,
         out + "/12345676-1-42_ABC-123_2026-111.jpg"},
        {{"print", "calendar", "--year", "2026", "-o", out}, out + "/calendar.pdf"},
    };
    useEnglish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args, {}, fileSizeLimit(300));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_FALSE(r.errText().contains("rows exported")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString(); // no file is listed as written
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"utak.csv"});
    }
    EXPECT_EQ(fileBytes(oldCsv), "régi tartalom\n");
}

// Results on standard output that do not get there are a failure, not a success.
TEST_F(Cli, AFullStandardOutputIsAFailure) {
    // Every write to /dev/full fails, so output that cannot be delivered must end in status 1 with
    // one line on standard error, help included; skipped where the device is absent.
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const QStringList commands[] = {{"list", "companies"},
                                    {"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"},
                                    {"export", "csv", "trips"},
                                    {"list", "--help"}};
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = run(args, {}, [](QProcess& p) { p.setStandardOutputFile("/dev/full"); });
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

// An export or printout only ever creates a file or replaces a regular one outside the data folders.
TEST_F(Cli, OutputIsNeverWrittenOverDataPipesSocketsOrLinks) {
    // Targets that must all be refused with status 1, one line and nothing on standard output: the
    // live database, a new file in the data folder by its own path or through its parent, a FIFO,
    // a socket, a symbolic link, a folder, the data folder as print folder, and a print folder
    // whose calendar.pdf is a link. Opening a FIFO for writing blocks until a reader comes, so
    // writing to it would stall the run.
    const QString database = folder.dataDir() + "/adatok.zdb";
    const QByteArray before = fileBytes(database);
    const QString regular = write("valodi.csv", "régi tartalom\n");
    const QString link = folder.file("link.csv"), fifo = folder.file("cso"),
                  socketPath = folder.file("aljzat");
    ASSERT_TRUE(QFile::link(regular, link));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // The check leaves room for the terminating zero the zero-initialised address keeps after
    // memcpy.
    ASSERT_LT(size_t(socketName.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketName.constData(), size_t(socketName.size()));
    // bind creates the socket file at socketPath, which lstat later must still find as a socket.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const QString printFolder = folder.file("nyomtatas");
    ASSERT_TRUE(QDir().mkpath(printFolder));
    const QString linkedPdf = printFolder + "/calendar.pdf";
    ASSERT_TRUE(QFile::link(regular, linkedPdf));
    ASSERT_TRUE(QDir().mkpath(folder.file("mappa")));

    const QStringList exportTrips{"export", "csv", "trips", "-o"};
    const QStringList cases[] = {
        exportTrips + QStringList{database},                            // the live database
        exportTrips + QStringList{folder.dataDir() + "/utak.csv"},      // a new file in a data folder
        exportTrips + QStringList{folder.dataDir() + "/../adat/x.csv"}, // the same, by another way
        exportTrips + QStringList{fifo},
        exportTrips + QStringList{socketPath},
        exportTrips + QStringList{link},
        exportTrips + QStringList{folder.file("mappa")},
        {"print", "calendar", "--year", "2026", "-o", folder.dataDir()},
        {"print", "fuelprices", "--format", "html", "-o", folder.dataDir()},
        {"print", "calendar", "--year", "2026", "-o", printFolder}, // calendar.pdf there is a link
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    ::close(sock);
    // Afterwards the database is unchanged, the data folder holds only adatok.zdb, the regular
    // file keeps its content, and the links, FIFO and socket are each still what they were.
    EXPECT_EQ(fileBytes(database), before);
    EXPECT_EQ(QDir(folder.dataDir()).entryList(QDir::Files), QStringList{"adatok.zdb"});
    EXPECT_EQ(fileBytes(regular), "régi tartalom\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(linkedPdf).isSymLink());
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(lstat(socketName.constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));

    // a regular file of the user's is written over
    EXPECT_EQ(run(exportTrips + QStringList{regular}).status, 0);
    // The regular file now holds a fresh export, byte-order mark and header first.
    EXPECT_TRUE(fileBytes(regular).startsWith("\xEF\xBB\xBF" + kHeader));
}

// A file that is not clean CSV in one encoding is refused whole, naming its first bad line; the database
// stays byte for byte as it was.
TEST_F(Cli, FilesThatAreNotCleanCsvAreRefusedNamingTheLine) {
    QStringEncoder cp1250("windows-1250");
    // good carries an accented note in UTF-8 and cpLine a similar row in Windows-1250, so a file
    // mixing them is in no single encoding.
    const QByteArray good = "12345676-1-42;XYZ-999;2026.11.02.;Budapest;Győr;;0;120;0;;Árvíztűrő\r\n";
    const QByteArray cpLine = cp1250.encode(
        QStringLiteral("12345676-1-42;XYZ-999;2026.11.03.;Budapest;Győr;;0;120;0;;tükörfúrógép\r\n"));
    // The length is given as 62 because the literal holds a NUL, where a plain char-pointer
    // constructor would stop; the endsWith check confirms 62 reaches the row's CRLF.
    const QByteArray nulLine("12345676-1-42;XYZ-999;2026.11.04.;Buda\0pest;Győr;;0;120;0;;\r\n", 62);
    ASSERT_TRUE(nulLine.endsWith("\r\n"));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* line;
    };
    // Mixed encodings with or without a byte-order mark, a quote left open, a row of 4 of 11
    // fields and a NUL byte: each refused, naming the line of its first bad row.
    const Case cases[] = {
        {"a Windows-1250 line behind a UTF-8 mark", "\xEF\xBB\xBF" + kHeader + good + good + cpLine,
         "line 4: "},
        {"a Windows-1250 line in a UTF-8 file", kHeader + good + cpLine + good, "line 3: "},
        {"a quote left open",
         kHeader + good + "12345676-1-42;XYZ-999;2026.11.04.;Budapest;Győr;\"Gyári;0;120;0;;\r\n" + good +
             good,
         "line 3: "},
        {"4 of 11 fields", kHeader + good + "12345676-1-42;XYZ-999;2026.11.04.;Budapest\r\n", "line 3: "},
        {"a NUL character", kHeader + good + good + nulLine, "line 4: "},
    };
    useEnglish();
    const QByteArray before = fileBytes(folder.dataDir() + "/adatok.zdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"import", "csv", "trips", write("rossz.csv", c.bytes)});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains(QLatin1String(c.line))) << r.err.toStdString();
        // The message must not pass the file's control characters on to the terminal, and the data
        // file stays byte for byte.
        EXPECT_TRUE(printable(r.err)) << r.err.toStdString();
        EXPECT_EQ(fileBytes(folder.dataDir() + "/adatok.zdb"), before);
    }
    // what held up still does: Latin-1 and UTF-16 files, quoted separators
    QStringEncoder utf16("UTF-16LE");
    // The first file is Latin-1 without a mark, the second UTF-16LE behind its byte-order mark
    // with a quoted separator in the county; both must import with status 0.
    const QByteArray settlements[] = {
        "t_telepules;t_megye\r\nP\xE9\x63s;Baranya\r\n",
        "\xFF\xFE" + QByteArray(utf16.encode(QStringLiteral("t_telepules;t_megye\r\nPécs;\"Bara;nya\"\r\n"))),
    };
    for (const QByteArray& bytes : settlements) {
        const Outcome r = run({"import", "csv", "settlements", write("t.csv", bytes)});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
    }
    // Pécs exists once with county Bara;nya, so the second import updated the row the first one
    // made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek WHERE t_telepules='Pécs' AND t_megye='Bara;nya'"), 1);
}

// Only years the programs can show are taken: from 1990 to this year, in files and in options alike.
TEST_F(Cli, YearsOutsideTheProgramsRangeAreRefused) {
    const int next = QDate::currentDate().year() + 1;
    QList<QByteArray> dates{"0001.01.01.", "1899.12.31.", "1989.12.31.", "2099.06.01.", "9999.12.31."};
    dates << QByteArray::number(next) + ".01.10.";
    useEnglish();
    for (const QByteArray& date : dates) {
        SCOPED_TRACE(date.toStdString());
        const Outcome r = run({"import", "csv", "trips",
                               write("ev.csv", "n_datum;n_honnan;n_hova\r\n2026.11.02.;Budapest;Győr\r\n" +
                                                   date + ";Budapest;Győr\r\n"),
                               "--vehicle", "XYZ-999"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains("line 3: n_datum")) << r.err.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'"), 0);
    }
    for (const char* year : {"1900", "1989", "2099"}) {
        SCOPED_TRACE(year);
        const Outcome r =
            run({"import", "csv", "readings",
                 write("km.csv", kReadingsHeader + "12345676-1-42;XYZ-999;" + year + ";5;1000\r\n")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains("line 2: ko_ev")) << r.err.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM kmorak WHERE ko_g_rendszam='XYZ-999'"), 0);
    const QStringList options[] = {
        {"totals", "--vehicle", "ABC-123", "--year", "1989", "--month", "1"},
        {"export", "csv", "trips", "--year", QString::number(next)},
        {"print", "calendar", "--year", "2099", "-o", folder.file("naptar")},
        {"print", "register", "--year", "2026", "--month", "1", "--to-year", QString::number(next)},
    };
    for (const QStringList& args : options) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(run(args).status, 2);
    }
    // the first and the last year are in
    const Outcome edges =
        run({"import", "csv", "trips",
             write("ev.csv", "n_datum;n_honnan;n_hova\r\n1990.01.15.;Budapest;Győr\r\n" +
                                 QByteArray::number(next - 1) + ".01.10.;Budapest;Győr\r\n"),
             "--vehicle", "XYZ-999"});
    EXPECT_EQ(edges.status, 0) << edges.err.toStdString();
}

// The readings import keeps the register's rule: a month ends no lower than it started, also where the file
// moves the start of the month after one of its rows.
TEST_F(Cli, ReadingsBelowTheMonthsStartAreRefused) {
    struct Case {
        const char* name;
        QByteArray rows;
        const char* line; // empty: taken
    };
    const Case cases[] = {
        {"below the month before", "12345676-1-42;ABC-123;2026;12;100\r\n", "line 2: "},
        {"above the month after", "12345676-1-42;ABC-123;2026;10;20000\r\n", "line 2: "},
        {"both in the file", "12345676-1-42;XYZ-999;2026;10;155000\r\n12345676-1-42;XYZ-999;2026;11;100\r\n",
         "line 3: "},
        {"both in the file, the later first",
         "12345676-1-42;XYZ-999;2026;11;100\r\n12345676-1-42;XYZ-999;2026;10;155000\r\n", "line 2: "},
        {"below the year's starting reading", "12345676-1-42;ABC-123;2026;1;8000\r\n", "line 2: "},
        {"in order", "12345676-1-42;ABC-123;2026;12;11000\r\n12345676-1-42;XYZ-999;2026;10;155000\r\n", ""},
    };
    useEnglish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data file is read before each run so a refused import is seen to change nothing.
        const QByteArray before = fileBytes(folder.dataDir() + "/adatok.zdb");
        const Outcome r = run({"import", "csv", "readings", write("km.csv", kReadingsHeader + c.rows)});
        // An empty line text marks an accepted case: its first character is the terminating zero.
        if (!*c.line) {
            EXPECT_EQ(r.status, 0) << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains(QLatin1String(c.line))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(folder.dataDir() + "/adatok.zdb"), before);
    }
    // Only the in-order case stored a December reading for ABC-123, 11000.
    EXPECT_EQ(count("SELECT ko_zaro_km FROM kmorak WHERE ko_g_rendszam='ABC-123' AND ko_ho=12"), 11000);
}

// Text cells a spreadsheet would run as formulas go out behind an apostrophe; numbers stay numbers; the file
// comes back unchanged through an import and a second export.
TEST_F(Cli, FormulaLikeTextsAreExportedInertAndComeBackUnchanged) {
    withDb([](T_adatmodul& dm) {
        // October entries whose texts start with -, +, =, @, a tab or an apostrophe, with the
        // numbers 12 and 7; no other October entries exist, so the --month 10 export holds just
        // these two.
        dm.adatok.execute(
            "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_datum, n_honnan, "
            "n_hova, "
            "n_cel, n_oda_vissza, n_tavolsag, n_szorzo, n_sofor, n_megjegyzes) VALUES "
            "('12345676-1-42', 'ABC-123', 2026, 10, 1, '2026-10-01', '-2+3', '+Győr', '=cmd|'' /C "
            "calc''!A0', 0, "
            "12, 0, '@SUM(A1)', '=HYPERLINK(\"http://x\")'), "
            "('12345676-1-42', 'ABC-123', 2026, 10, 2, '2026-10-02', 'Budapest', 'Tata', '''=x', 0, 7, 0, "
            "'''idézet''', char(9) || 'tab')");
    });
    const QString a = folder.file("a.csv"), b = folder.file("b.csv");
    Outcome r = run({"export", "csv", "trips", "--vehicle", "ABC-123", "--month", "10", "-o", a});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray exported = fileBytes(a);
    // Each such text goes out behind one apostrophe while 0, 12 and 7 stay bare; "'=x" goes out as
    // "''=x" while "'idézet'" goes out unchanged, and the tab-led note as an apostrophe then the
    // tab.
    EXPECT_TRUE(exported.contains(
        "'-2+3;'+Győr;'=cmd|' /C calc'!A0;0;12;0;'@SUM(A1);\"'=HYPERLINK(\"\"http://x\"\")\"\r\n"))
        << exported.toStdString();
    EXPECT_TRUE(exported.contains(";''=x;0;7;0;'idézet';'\ttab\r\n")) << exported.toStdString();
    // No parsed field may start with =, +, -, @, a tab or a carriage return.
    for (const csv::Row& row : csv::parseBytes(exported).rows)
        for (const QString& field : row.fields)
            EXPECT_FALSE(!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
                << field.toStdString();

    // Imported without rules into XYZ-999 and exported again, the file must equal the first byte
    // for byte apart from the plate, so the import removes exactly the apostrophes the export
    // added.
    r = run({"import", "csv", "trips", a, "--vehicle", "XYZ-999", "--no-rules"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    r = run({"export", "csv", "trips", "--vehicle", "XYZ-999", "-o", b});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(fileBytes(b), QByteArray(exported).replace("ABC-123", "XYZ-999"));
}

// Control characters of a file never reach the data or the terminal; a settlement has no distance to itself.
TEST_F(Cli, ControlCharactersAndSelfDistancesAreRefused) {
    // esc holds an escape character followed by more text and an accented letter.
    const QByteArray esc = "Rossz\x1B[2JN\xC3\xA9v";
    struct Case {
        const char* kind;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"settlements", "t_telepules;t_megye\r\nSopron;Vas\r\n" + esc + ";Pest\r\n"},
        {"settlements", "t_telepules;t_megye\r\nSopron;Vas\r\n\"K\xC3\xA9t\nsor\";Pest\r\n"},
        {"settlements", "t_telepules;t_megye\r\nSopron;Vas\r\nSz\xC3\xA9p;" + esc + "\r\n"},
        {"distances",
         "t_telepules_a;t_telepules_b;v_tavolsag\r\nGy\xC5\x91r;Tata;45\r\nGy\xC5\x91r;Gy\xC5\x91r;10\r\n"},
        {"distances",
         "t_telepules_a;t_telepules_b;v_tavolsag\r\nGy\xC5\x91r;Tata;45\r\nBudapest\a;Tata;10\r\n"},
        {"trips", "n_datum;n_honnan;n_hova;n_megjegyzes\r\n2026.11.02.;Budapest;Tata;ok\r\n2026.11.03.;" +
                      esc + ";Tata;\r\n"},
        {"trips",
         "n_datum;n_honnan;n_hova;n_megjegyzes\r\n2026.11.02.;Budapest;Tata;ok\r\n2026.11.03.;Budapest;"
         "Tata;" +
             esc + "\r\n"},
    };
    useEnglish();
    const QByteArray before = fileBytes(folder.dataDir() + "/adatok.zdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const Outcome r = run({"import", "csv", c.kind, write("v.csv", c.bytes), "--vehicle", "XYZ-999"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains("line 3: ")) << r.err.toStdString();
        EXPECT_TRUE(printable(r.err)) << r.err.toStdString();
        EXPECT_EQ(fileBytes(folder.dataDir() + "/adatok.zdb"), before);
    }
}

// A plate that only one company has needs no --company; one that two have does.
TEST_F(Cli, AUniquePlateNamesItsCompany) {
    // A second company now has QQQ-111 and its own XYZ-999, so ABC-123 still names one vehicle
    // while XYZ-999 names two. Commands on ABC-123 succeed without --company; XYZ-999 alone is
    // wrong use with one line, status 2; an unknown plate is status 1.
    withDb([](T_adatmodul& dm) {
        dm.adatok.execute("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-2-33', 'Másik Kft')");
        dm.adatok.execute("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_norma, "
                          "g_uzemanyag) VALUES ('11111111-2-33', 'QQQ-111', 1400, 6.5, 1), "
                          "('11111111-2-33', 'XYZ-999', 1400, 6.5, 1)");
    });
    const QString km = write("km.csv", kReadingsHeader + "12345676-1-42;ABC-123;2026;12;11000\r\n");
    const QStringList taken[] = {
        {"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--csv"},
        {"export", "csv", "trips", "--vehicle", "ABC-123"},
        {"import", "csv", "readings", km, "--vehicle", "ABC-123"},
        {"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "-o",
         folder.file("ny")},
    };
    for (const QStringList& args : taken) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
    }
    EXPECT_EQ(run({"list", "months", "--vehicle", "ABC-123"}).out, "2026;11;3\n2026;12;1\n");
    const Outcome both = run({"list", "months", "--vehicle", "XYZ-999"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err.count('\n'), 1);
    EXPECT_EQ(run({"list", "months", "--vehicle", "NOPE-1"}).status, 1);
}

// A plate in an import, in its rows or its option, is read as the vehicle screens read a typed one.
TEST_F(Cli, ImportedPlatesAreReadInTheirStoredForm) {
    // Lower-case and spaced plates, in rows and in --vehicle, are stored as XYZ-999 and ABC-123;
    // the last check shows no entry went in under another spelling. XYZ-999's count of 3 is the
    // file's two rows plus the one taken through the option.
    const QString trips =
        write("t.csv", kHeader + "12345676-1-42;xyz999;2026.11.02.;Budapest;Győr;;0;120;0;;\r\n"
                                 "12345676-1-42;xyz 999;2026.11.03.;Budapest;Győr;;0;120;0;;\r\n");
    Outcome r = run({"import", "csv", "trips", trips, "--no-rules"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("XYZ-999").size(), 2u);
    const QString km = write("km.csv", kReadingsHeader + "12345676-1-42;abc-123;2026;12;11000\r\n");
    r = run({"import", "csv", "readings", km});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const QString more = write("m.csv", "n_datum;n_tavolsag\r\n2026.11.04.;10\r\n");
    r = run({"import", "csv", "trips", more, "--vehicle", "xyz 999", "--no-rules"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("XYZ-999").size(), 3u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kmorak WHERE ko_g_rendszam='ABC-123' AND ko_ho=12"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam<>'ABC-123' AND "
                    "n_g_rendszam<>'XYZ-999'"),
              0);
}

// A printout's arguments are checked before anything is made: a reversed range or a wrong month leaves no
// output folder behind.
TEST_F(Cli, PrintChecksItsArgumentsBeforeMakingTheFolder) {
    const QString out = folder.file("nyomtatas");
    // A reversed month range, month 13, an end year before the start and a calendar with no year
    // are each status 2 with one line, and the -o folder is never created.
    const QStringList cases[] = {
        {"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "6", "--to-month", "2",
         "-o", out},
        {"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "13", "-o", out},
        {"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "6", "--to-year", "2025",
         "-o", out},
        {"print", "calendar", "-o", out},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// The option parser's messages and help speak the settings' language, as every other line does.
TEST_F(Cli, OptionErrorsAndHelpAreTranslated) {
    struct Case {
        QStringList args;
        const char* hungarian;
    };
    // An unknown option, a missing value and a value given to a flag print Hungarian texts under
    // the default language, with no English word option; the help header is Hungarian too, and an
    // empty data folder fails without the English text. With english settings the unknown option
    // reads "Unknown option: frobnicate".
    const Case cases[] = {
        {{"list", "companies", "--frobnicate"}, "Ismeretlen kapcsoló"},
        {{"totals", "--vehicle", "ABC-123", "--month", "1", "--year"}, "Hiányzó érték"},
        {{"totals", "--csv=igen"}, "Fölösleges érték"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.hungarian))) << r.err.toStdString();
        EXPECT_FALSE(r.errText().contains("option")) << r.err.toStdString();
    }
    const Outcome help = run({"export", "--help"});
    EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("Kapcsolók:"))) << help.out.toStdString();
    EXPECT_FALSE(help.out.contains("Options:"));
    ASSERT_TRUE(QDir().mkpath(folder.file("ures")));
    const Outcome noData = run({"list", "companies", "--adat", folder.file("ures")});
    EXPECT_EQ(noData.status, 1);
    EXPECT_FALSE(noData.errText().contains("No database")) << noData.err.toStdString();
    useEnglish();
    EXPECT_TRUE(run({"list", "companies", "--frobnicate"}).errText().contains("Unknown option: frobnicate"));
}

// --- refuellings ----------------------------------------------------------------------------------------

namespace {
// The refuelling columns in export order, without a line end; the export check adds CRLF.
const QByteArray kRefuelHeader = "ta_c_adoszam;ta_g_rendszam;ta_datum;ta_liter;ta_osszeg;ta_uzemanyag;ta_km;"
                                 "ta_hely;ta_bizonylat;ta_megjegyzes";

// A fuel-card statement with the issuer's own columns, the tax number left out.
const QByteArray kStatement =
    "\xEF\xBB\xBF"
    "Kártyaszám;Tranzakció dátuma;Rendszám;Termék;Mennyiség (l);Bruttó összeg (Ft);Bizonylat;Kút\r\n"
    "7001 1234;2026.11.05.;ABC-123;95 benzin;30,00;18 387,00;N-1001;MOL Győr\r\n"
    "7001 1234;2026.11.25.;ABC-123;95 benzin;25,5;15 629,95;N-1002;Shell Tata\r\n"
    "7001 9876;2026.11.19.;XYZ-999;95 benzin;41,25;25 282,13;N-1003;OMV Pápa\r\n";
// Pairs of file column and table field, separated by commas. The spaces in " Bizonylat =
// ta_bizonylat" and the lower-case "kút" for the file's "Kút" are accepted, so names are matched
// trimmed and without case. Kártyaszám and Termék stay unmapped, and the tax number is found from
// the plate.
const QString kStatementMap =
    QStringLiteral("Tranzakció dátuma=ta_datum,Rendszám=ta_g_rendszam,Mennyiség (l)=ta_liter,"
                   "Bruttó összeg (Ft)=ta_osszeg, Bizonylat = ta_bizonylat,kút=ta_hely");
} // namespace

TEST_F(Cli, AStatementImportsOnceUnderItsOwnColumnNames) {
    useEnglish();
    const QString path = write("kivonat.csv", kStatement);
    auto refuellings = [this] { return count("SELECT COUNT(*) FROM tankolasok"); };
    // The first import stores all three rows; the N-1002 row shows "15 629,95" read as 15629.95,
    // the date stored in ISO form, ta_uzemanyag 1 though no column gives it, and ta_km NULL.
    Outcome r = run({"import", "csv", "refuels", path, "--map", kStatementMap});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains("3 rows imported.")) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains("0 rows skipped")) << r.errText().toStdString();
    EXPECT_EQ(refuellings(), 3);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tankolasok WHERE ta_c_adoszam='12345676-1-42' AND "
              "ta_g_rendszam='ABC-123' AND ta_datum='2026-11-25' AND ta_liter=25.5 AND ta_osszeg=15629.95 "
              "AND ta_uzemanyag=1 AND ta_hely='Shell Tata' AND ta_bizonylat='N-1002' AND ta_km IS NULL"),
        1);

    // the same statement again adds nothing; the next one, overlapping it, adds only its new row
    r = run({"import", "csv", "refuels", path, "--map", kStatementMap});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    // The same statement again skips all three rows; a statement with one more row adds only that
    // one, so the total is 4.
    EXPECT_TRUE(r.errText().contains("0 rows imported.")) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains("3 rows skipped")) << r.errText().toStdString();
    EXPECT_EQ(refuellings(), 3);
    const QString next = write("kivonat2.csv", kStatement + "7001 1234;2026.12.02.;ABC-123;95 benzin;12;7200;"
                                                            "N-1004;MOL Győr\r\n");
    r = run({"import", "csv", "refuels", next, "--map", kStatementMap});
    EXPECT_TRUE(r.errText().contains("1 rows imported.")) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains("3 rows skipped")) << r.errText().toStdString();
    EXPECT_EQ(refuellings(), 4);

    // exported under the table's field names, and back into another vehicle
    r = run({"export", "csv", "refuels", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    // November's ABC-123 rows go out with 30,00 and 18 387,00 as 30 and 18387, fractions with a
    // decimal comma, dotted dates and an empty ta_km. Imported into XYZ-999 they add two rows to
    // the one from the statement: 3.
    EXPECT_EQ(r.out, "\xEF\xBB\xBF" + kRefuelHeader +
                         "\r\n12345676-1-42;ABC-123;2026.11.05.;30;18387;1;;MOL Győr;N-1001;\r\n"
                         "12345676-1-42;ABC-123;2026.11.25.;25,5;15629,95;1;;Shell Tata;N-1002;\r\n");
    r = run({"import", "csv", "refuels", write("abc.csv", r.out), "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tankolasok WHERE ta_g_rendszam='XYZ-999'"), 3);

    // a mapped column the file lacks, or a field that is none
    r = run({"import", "csv", "refuels", path, "--map", "Datum=ta_datum"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errText().contains("line 1: missing column: Datum")) << r.errText().toStdString();
    r = run({"import", "csv", "refuels", path, "--map", "Tranzakció dátuma=datum"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errText().contains("ta_datum")) << r.errText().toStdString();
    EXPECT_EQ(refuellings(), 6);
}

TEST_F(Cli, OneBadRefuellingImportsNothingAndNamesItsLine) {
    withDb([](T_adatmodul& dm) { // XYZ-999 also at another company: its plate alone names no vehicle
        dm.adatok.execute("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('11111111-2-33', 'Másik Kft')");
        dm.adatok.execute("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_uzemanyag) VALUES "
                          "('11111111-2-33', 'XYZ-999', 1)");
    });
    useEnglish();
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        {"ABC-123;2026.11.31.;30;18000;;", "2026.11.31."},
        {"ABC-123;2026.11.05.;0;0;;", "ta_liter"},
        {"ABC-123;2026.11.05.;2000,5;18000;;", "2000,5"},
        {"ABC-123;2026.11.05.;;18000;;", "ta_liter"},
        {"ABC-123;2026.11.05.;harminc;18000;;", "harminc"},
        {"ABC-123;2026.11.05.;30;-5;;", "-5"},
        {"ABC-123;2026.11.05.;30;18000;6;", "ta_uzemanyag"},
        {"ABC-123;2026.11.05.;30;18000;;R-7", "given twice: R-7"},
        {"NOPE-1;2026.11.05.;30;18000;;", "NOPE-1"},
        {"XYZ-999;2026.11.05.;30;18000;;", "more than one company"},
    };
    const QByteArray header = "ta_g_rendszam;ta_datum;ta_liter;ta_osszeg;ta_uzemanyag;ta_bizonylat\r\n";
    const QByteArray first = "ABC-123;2026.11.02.;30;18000;;R-7\r\n",
                     good = "ABC-123;2026.11.03.;30;18000;;\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString path = write("rossz.csv", header + first + good + c.row + "\r\n" + good);
        expectRefusedAt(run({"import", "csv", "refuels", path}), 4, c.reason);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tankolasok"), 0);
    }
    // Without a bad row the first two rows go in, with the company found from ABC-123.
    const Outcome r = run({"import", "csv", "refuels", write("jo.csv", header + first + good)});
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tankolasok WHERE ta_c_adoszam='12345676-1-42'"), 2);
}

TEST_F(Cli, AStatementInWindows1250WithDecimalCommas) {
    // Windows-1250 with decimal commas, a space as thousands separator ("24 150,50" is 24150.5),
    // an unquoted comma inside a place name, an ISO date in the second row and a quoted "12,5";
    // the empty note is stored NULL and the company comes from --vehicle.
    const QString path = writeCp1250("cp1250.csv", QStringLiteral("Dátum;Mennyiség;Összeg;Kút;Megjegyzés\r\n"
                                                                  "2026.11.05.;40,25;24 150,50;Győr, Fő út;"
                                                                  "Árvíztűrő tükörfúrógép\r\n"
                                                                  "2026-11-06;\"12,5\";7500;Pápa;\r\n"));
    const Outcome r = run({"import", "csv", "refuels", path, "--vehicle", "XYZ-999", "--map",
                           QStringLiteral("Dátum=ta_datum,Mennyiség=ta_liter,Összeg=ta_osszeg,Kút=ta_hely,"
                                          "Megjegyzés=ta_megjegyzes")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    QList<QVariantList> rows;
    withDb([&rows](T_adatmodul& dm) {
        db::Statement st(dm.adatok.handle(), "SELECT ta_c_adoszam, ta_datum, ta_liter, ta_osszeg, ta_hely, "
                                             "ta_megjegyzes FROM tankolasok WHERE ta_g_rendszam='XYZ-999' "
                                             "ORDER BY ta_datum");
        while (st.step())
            rows << QVariantList{st.column(0), st.column(1), st.column(2),
                                 st.column(3), st.column(4), st.column(5)};
    });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), kCompany);
    EXPECT_EQ(rows[0][1].toString(), "2026-11-05");
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 40.25);
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 24150.5);
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("Győr, Fő út"));
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    EXPECT_DOUBLE_EQ(rows[1][2].toDouble(), 12.5);
    EXPECT_TRUE(rows[1][5].isNull());
}

namespace {
// November 2026 of ABC-123: its own norm of 7.5 l on 374.35 weighted km allows 28.08 l at 612.9 Ft; it bought
// 30 + 25.5 l between readings 300 km apart. In October, with no trips, it bought 10 l.
void addRefuellings(T_adatmodul& dm) {
    // October's 10 l has no reading; November's two refuellings sit at readings 10100 and 10400,
    // 300 km apart.
    dm.adatok.execute(
        "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, ta_uzemanyag, "
        "ta_km, "
        "ta_hely, ta_bizonylat) VALUES "
        "('12345676-1-42', 'ABC-123', '2026-10-15', 10, 6000, 1, NULL, 'Tata', 'N-0900'), "
        "('12345676-1-42', 'ABC-123', '2026-11-05', 30, 18387, 1, 10100, 'MOL Győr', 'N-1001'), "
        "('12345676-1-42', 'ABC-123', '2026-11-25', 25.5, 15629.95, 1, 10400, 'Shell Tata', 'N-1002')");
}
} // namespace

TEST_F(Cli, TotalsSetTheMonthsRefuellingsAgainstTheNorm) {
    auto totals = [this](const char* month) {
        const Outcome r =
            run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", month, "--csv"});
        EXPECT_EQ(r.status, 0) << r.errText().toStdString();
        return csv::parseBytes(r.out).rows;
    };
    // Fourteen columns; before any refuelling the last six, from tankolt_liter on, are empty
    // rather than zeros.
    std::vector<csv::Row> rows = totals("11");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields,
              QStringList({"tavolsag", "uzemanyag", "koltseg", "kmora_kezdo", "kmora_zaro", "kmora_km",
                           "magan_km", "uzleti_arany", "tankolt_liter", "tankolt_ft", "elteres_liter",
                           "elteres_ft", "ev_elteres_liter", "valos_fogyasztas"}));
    EXPECT_EQ(rows[1].fields.mid(8), QStringList(6, QString())); // nothing bought yet: empty, not zeros

    withDb(addRefuellings);
    rows = totals("11");
    ASSERT_EQ(rows.size(), 2u);
    // November's weighted km are each n_tavolsag raised by its n_szorzo percent: 240 + 71×1.10 +
    // 45×1.25 = 374.35; at 7.5 l per 100 km that is 28.076, printed 28,08.
    EXPECT_EQ(rows[1].fields.value(1), "28,08");
    // 55,5 = 30 + 25.5 l; 34017 is 18387 + 15629.95 rounded; 27,42 = 55.5 − 28.08; 16806 is 27.42
    // × 612.9 = 16805.7 rounded; 37,42 adds October's 10 l, bought with no trips; 8,5 equals 25.5
    // l over the 300 km between the readings, per 100 km.
    EXPECT_EQ(rows[1].fields.mid(8), QStringList({"55,5", "34017", "27,42", "16806", "37,42", "8,5"}));
    rows = totals("12"); // nothing bought in December: only the year's difference, less December's 9 l
    ASSERT_EQ(rows.size(), 2u);
    // December's 120 km at 7.5 l per 100 km is 9 l, so the year's difference falls from 37,42 to
    // 28,42.
    EXPECT_EQ(rows[1].fields.mid(8), QStringList({"", "", "", "", "28,42", ""}));

    useEnglish();
    const Outcome human = run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"});
    ASSERT_EQ(human.status, 0);
    const QString text = QString::fromUtf8(human.out);
    EXPECT_TRUE(text.contains("Bought fuel (litres): 55,5")) << text.toStdString();
    EXPECT_TRUE(text.contains("Difference from the norm (litres): 27,42")) << text.toStdString();
    EXPECT_TRUE(text.contains("Real consumption (l/100 km): 8,5")) << text.toStdString();
}

TEST_F(Cli, PrintsAMonthsRefuellings) {
    withDb(addRefuellings);
    const QString out = QDir(folder.path()).filePath(QStringLiteral("nyomtatas"));
    Outcome r =
        run({"print", "refuels", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "-o", out});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    // The name puts tankolasok before the register's pattern, and standard output is exactly its
    // path. The text must show the receipts, place and totals, the difference with its sign, and
    // not October's receipt N-0900.
    const QString pdf = QDir(out).filePath("tankolasok_12345676-1-42_ABC-123_2026-11.pdf");
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), pdf);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* shown : {"TANKOLÁSOK", "ABC-123", "N-1001", "Shell Tata", "55,5", "+27,42", "8,5"})
            EXPECT_TRUE(content.contains(QString::fromUtf8(shown))) << shown << "\n" << content.toStdString();
        EXPECT_FALSE(content.contains("N-0900")); // October's
    }
    // the fleet month: a file per vehicle; a month is needed
    r = run({"print", "refuels", "--year", "2026", "--month", "11", "--format", "html", "-o", out});
    // Without --vehicle each vehicle gets its own HTML file; without --month the single-vehicle
    // print is wrong use.
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(QDir(out).entryList({"tankolasok_*.html"}, QDir::Files, QDir::Name),
              QStringList({"tankolasok_12345676-1-42_ABC-123_2026-11.html",
                           "tankolasok_12345676-1-42_XYZ-999_2026-11.html"}));
    EXPECT_EQ(run({"print", "refuels", "--vehicle", "ABC-123", "--year", "2026", "-o", out}).status, 2);
}

namespace {
// The text of a printed PDF, as poppler reads it.
QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // FAILED is returned when pdftotext cannot start, runs over 30 seconds or exits non-zero, so
    // callers can tell a failure from an empty text.
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return QStringLiteral("FAILED");
    return QString::fromUtf8(text.readAllStandardOutput());
}
// The machine's locale is C whatever the test runner's is.
void InTheCLocale(QProcess& p) {
    // LANG and LC_ALL become C and LANGUAGE is removed in the child's environment, whatever the
    // runner's locale is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.remove(QStringLiteral("LANGUAGE"));
    p.setProcessEnvironment(env);
}
} // namespace

// The register printed under a C locale writes its dates as the program's language does: the rows' dates
// and the footer's date of printing, never the machine's "3 Nov 2026".
TEST_F(Cli, PrintedDatesFollowTheProgramsLanguageNotTheMachinesLocale) {
    const QDate today = QDate::currentDate();
    struct Case {
        const char* language;
        const char* rowDate;
        const char* todayPattern;
    };
    const Case cases[] = {{"magyar", "2026.11.03.", "yyyy.MM.dd."}, {"english", "03/11/2026", "dd/MM/yyyy"}};
    for (const Case& c : cases) {
        // Each case writes the settings file choosing its language; row dates must follow that
        // language, the footer "Nyomtatva: " must carry today's date in the case's pattern, and
        // neither "Nov 2026" nor the C locale's short form of today may appear.
        write(QStringLiteral("zetu_prg.zrk"), QByteArray("[ALAPERTELEZETT]\r\nnyelv=") + c.language + "\r\n");
        const QString out = QDir(folder.path()).filePath(QLatin1String(c.language));
        const Outcome r =
            run({"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "-o", out},
                {}, InTheCLocale);
        ASSERT_EQ(r.status, 0) << c.language << r.err.toStdString();
        const QString text = PdfText(QDir(out).filePath(QStringLiteral("12345676-1-42_ABC-123_2026-11.pdf")));
        EXPECT_TRUE(text.contains(QLatin1String(c.rowDate))) << c.language << "\n" << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Nyomtatva: ") + today.toString(QLatin1String(c.todayPattern))))
            << c.language << "\n"
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Nov 2026"))) << c.language;
        EXPECT_FALSE(text.contains(QLocale::c().toString(today, QLocale::ShortFormat))) << c.language;
    }
}

// A month whose every route runs between the longest names of the delivered settlement list, there and
// back: every name prints whole, as often as the rows name it, none cut at its cell's edge. The company has
// no address and the vehicle no make, type or kind: nothing prints for them, no lone "," and no "()".
TEST_F(Cli, TheLongestSettlementNamesPrintWhole) {
    QFile list(ProgramFolder::builtProgramDir() + QStringLiteral("/telepulesek.csv"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList names;
    // The name is the first field of each line after the header; blank lines are skipped.
    for (const QByteArray& line : list.readAll().split('\n').mid(1))
        if (!line.trimmed().isEmpty()) names << QString::fromUtf8(line.split(';').first());
    // The stable sort, longest first, keeps file order among equal lengths, so the same six names
    // are chosen on every run.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    names = names.mid(0, 6);
    ASSERT_EQ(names.size(), 6);
    ASSERT_GE(names.first().size(), 20); // Jászfelsőszentgyörgy
    withDb([&](T_adatmodul& dm) {
        // Row i runs from names[i] to names[i+1] and back with destination names[i+2], so a name
        // prints twice in its own row, once in the row before and once two rows before: 4 times.
        for (int i = 0; i < 6; ++i) {
            db::Statement st(
                dm.adatok.handle(),
                "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_datum, "
                "n_honnan, n_hova, n_cel, n_oda_vissza, n_tavolsag, n_szorzo, n_sofor) VALUES "
                "('12345676-1-42', 'XYZ-999', 2026, 10, ?1, ?2, ?3, ?4, ?5, 1, 300, 0, 'Kiss Péter')");
            st.bind(1, i + 1);
            st.bind(2, QDate(2026, 10, i + 1).toString(Qt::ISODate));
            st.bind(3, names[i]);
            st.bind(4, names[(i + 1) % 6]);
            st.bind(5, names[(i + 2) % 6]);
            st.step();
        }
    });
    const QString out = QDir(folder.path()).filePath(QStringLiteral("hosszu"));
    const Outcome r =
        run({"print", "register", "--vehicle", "XYZ-999", "--year", "2026", "--month", "10", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = PdfText(QDir(out).filePath(QStringLiteral("12345676-1-42_XYZ-999_2026-10.pdf")));
    ASSERT_NE(text, QStringLiteral("FAILED"));
    for (const QString& name : names) // from and back in its own row, to in the row before, destination
        EXPECT_EQ(text.count(name), 4) << name.toStdString() << "\n" << text.toStdString();
    // Every word of a name stands inside one column of the template (left margin 12 mm; date, route,
    // destination, distance, surcharge, driver, note): a clipped name would run past its cell's edge.
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                 QDir(out).filePath(QStringLiteral("12345676-1-42_XYZ-999_2026-10.pdf")),
                 QStringLiteral("-")});
    ASSERT_TRUE(boxes.waitForFinished(30000));
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    const double edges[] = {12, 36, 126, 176, 196, 216, 250, 285}; // millimetres
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    int checked = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only words equal to a whole name are checked, so the count of 24 holds only if each of
        // the six names prints as one word, four times.
        if (!names.contains(m.captured(3))) continue;
        // pdftotext -bbox gives points; × 25.4 / 72 turns them into millimetres, so 72 pt is 25.4
        // mm. A word is inside when it lies between two neighbouring edges.
        const double left = m.captured(1).toDouble() * 25.4 / 72,
                     right = m.captured(2).toDouble() * 25.4 / 72;
        bool inside = false;
        for (size_t c = 0; c + 1 < std::size(edges); ++c)
            inside = inside || (left >= edges[c] && right <= edges[c + 1]);
        EXPECT_TRUE(inside) << m.captured(3).toStdString() << " from " << left << " to " << right << " mm";
        ++checked;
    }
    EXPECT_EQ(checked, 6 * 4);
    // The company has no address and XYZ-999 only a capacity, so no "()" and no line holding only
    // a comma or full stop may appear.
    EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*[,.]\\s*(\\n|$)"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1600 cm³"))); // a capacity it has prints with its unit
}
