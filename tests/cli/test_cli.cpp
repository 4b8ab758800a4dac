// zetu_cli through the real program, copied into a fresh program folder with its own data folder.
#include "ProgramFolder.h"
#include "cli/CsvFile.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "engine/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kCompany = QStringLiteral("12345676-1-42");

struct Outcome {
    int status = -1;
    QByteArray out, err;
    QString errText() const { return QString::fromUtf8(err); }
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        program = folder.file(QStringLiteral("zetu_cli"));
        ASSERT_TRUE(QFile::copy(ProgramFolder::builtProgramDir() + QStringLiteral("/zetu_cli"), program));
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        withDb([](T_adatmodul& dm) {
            auto sql = [&dm](const char* text) { dm.adatok.execute(QString::fromUtf8(text)); };
            sql("INSERT INTO cegek (c_adoszam, c_nev) VALUES ('12345676-1-42', 'Teszt Kft')");
            sql("INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_hengerurtartalom, g_norma, g_uzemanyag) "
                "VALUES "
                "('12345676-1-42', 'ABC-123', 1600, 7.5, 1), ('12345676-1-42', 'XYZ-999', 1600, 7.5, 1)");
            sql("INSERT INTO gepjarmuparameterek (p_g_rendszam, p_ev, p_kezdo_km, p_apeh_norma_b, "
                "p_egyeb_koltseg_b, "
                "p_egyeb_koltseg) VALUES ('ABC-123', 2026, 9000, 0, 1, 3.5)");
            sql("INSERT INTO soforok (s_c_adoszam, s_nev) VALUES ('12345676-1-42', 'Kiss Péter')");
            sql("INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'), ('Győr', "
                "'Győr-Moson-Sopron'), "
                "('Tata', 'Komárom-Esztergom'), ('Pápa', 'Veszprém')");
            sql("INSERT INTO tavolsagok (v_t_id_a, v_t_id_b, v_tavolsag, v_automatikus) VALUES (1, 2, 120, "
                "0), (2, 3, 45, 1)");
            sql("INSERT INTO uticelok (u_c_adoszam, u_cel, u_telepules) VALUES ('12345676-1-42', 'Gyári "
                "telephely', 'Győr')");
            sql("INSERT INTO allomasok (a_c_adoszam, a_telepules) VALUES ('12345676-1-42', 'Budapest'), "
                "('12345676-1-42', 'Győr'), ('12345676-1-42', 'Tata')");
            sql("INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95) VALUES ('2026-11-01', '2026-11-30', "
                "612.9)");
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
            StoreMonthEndReading(dm, kCompany, "ABC-123", 2026, 10, 10000);
            StoreMonthEndReading(dm, kCompany, "ABC-123", 2026, 11, 10500);
        });
    }

    // The data folder in a data module of this process, for setting up and for checking.
    template <typename F> void withDb(F f) {
        T_adatmodul dm;
        ASSERT_TRUE(OpenDatabaseIn(dm, folder.dataDir()));
        f(dm);
        dm.adatok.close();
    }

    Outcome run(const QStringList& args, const QByteArray& input = QByteArray()) {
        QProcess p;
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

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Every stored field of a vehicle's entries in storage order (the plate left out).
    std::vector<QVariantList> entries(const QString& plate) {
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
    qint64 count(const QString& sql) {
        qint64 n = -1;
        withDb([&](T_adatmodul& dm) {
            db::Statement st(dm.adatok.handle(), sql);
            if (st.step()) n = st.columnInt64(0);
        });
        return n;
    }
    void useEnglish() { write(QStringLiteral("zetu_prg.zrk"), "[ALAPERTELEZETT]\r\nnyelv=english\r\n"); }

    ProgramFolder folder;
    QString program;
};

const QByteArray kHeader = "n_c_adoszam;n_g_rendszam;n_datum;n_honnan;n_hova;n_cel;n_oda_vissza;n_tavolsag;n_"
                           "szorzo;n_sofor;n_megjegyzes\r\n";

} // namespace

TEST_F(Cli, TotalsAreTheRegistersMonthlyTotalsAndOdometerSplit) {
    const Outcome r = run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--csv"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const std::vector<csv::Row> rows = csv::parseBytes(r.out);
    ASSERT_EQ(rows.size(), 2u);
    const QStringList v = rows[1].fields;
    withDb([&](T_adatmodul& dm) {
        dm.OpenCursors();
        ASSERT_TRUE(dm.a_cegek.locate("c_adoszam", kCompany));
        ASSERT_TRUE(dm.a_gepjarmuvek.locate("g_rendszam", "ABC-123"));
        float distance = 0, fuel = 0, cost = 0;
        MonthlyTotals(dm, 2026, 11, false, distance, fuel, cost);
        ASSERT_GT(fuel, 0.f);
        ASSERT_GT(cost, 0.f);
        EXPECT_EQ(csv::parseDecimal(v.value(0)), double(distance));
        EXPECT_NEAR(*csv::parseDecimal(v.value(1)), fuel, 0.005);
        EXPECT_EQ(csv::parseDecimal(v.value(2)), double(cost));
        const OdometerSplit split = MonthOdometer(dm, 2026, 11);
        EXPECT_EQ(v.value(3), QString::number(*split.start));
        EXPECT_EQ(v.value(4), QString::number(*split.end));
        EXPECT_EQ(v.value(5), QString::number(split.odometerKm()));
        EXPECT_EQ(v.value(6), QString::number(split.privateKm()));
        EXPECT_EQ(csv::parseDecimal(v.value(7)), *split.share());
    });
    EXPECT_EQ(v.value(0), QStringLiteral("356"));
    EXPECT_EQ(v.value(3), QStringLiteral("10000"));

    const Outcome human = run({"totals", "--vehicle", "ABC-123", "--year", "2026", "--month", "11"});
    ASSERT_EQ(human.status, 0);
    EXPECT_TRUE(QString::fromUtf8(human.out).contains(QStringLiteral("Távolság (km): 356")));
}

TEST_F(Cli, ListsCompaniesVehiclesAndMonths) {
    EXPECT_EQ(run({"list", "companies"}).out, "12345676-1-42;Teszt Kft\n");
    EXPECT_EQ(run({"list", "vehicles", "--adat", folder.dataDir()}).out,
              "12345676-1-42;ABC-123;;\n12345676-1-42;XYZ-999;;\n");
    EXPECT_EQ(run({"list", "months", "--vehicle", "ABC-123"}).out, "2026;11;3\n2026;12;1\n");
    const Outcome unknown = run({"list", "months", "--vehicle", "NOPE-1"});
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(unknown.errText().contains("NOPE-1"));
}

TEST_F(Cli, EveryCommandHasHelpAndBadUseFailsWithOneLine) {
    for (const char* command : {"list", "totals", "export", "import", "backup", "restore", "verify", "print"}) {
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
    const Case cases[] = {{{"frobnicate"}, 2},
                          {{}, 2},
                          {{"totals", "--year", "2026"}, 2},
                          {{"totals", "--year", "2026", "--month", "13"}, 2},
                          {{"export", "csv", "nothing"}, 2},
                          {{"import", "csv", "trips", "/no/such/file.csv"}, 1},
                          {{"list", "companies", "--adat", "/no/such/folder"}, 1},
                          {{"backup"}, 2},
                          {{"verify", "/no/such/archive.zra"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(Cli, CsvRoundTripIntoAnEmptyVehicleReproducesEveryEntry) {
    const QString file = folder.file("trips.csv");
    Outcome r = run({"export", "csv", "trips", "--vehicle", "ABC-123", "-o", file});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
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
    EXPECT_EQ(count("SELECT SUM(ko_zaro_km) FROM kmorak WHERE ko_g_rendszam='XYZ-999'"), 20500);
}

TEST_F(Cli, ImportRunsTheTripEntryRulesUnlessToldNot) {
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM allomasok WHERE a_telepules='Pápa'"), 1); // a new station

    withDb([](T_adatmodul& dm) {
        dm.adatok.execute("DELETE FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'");
    });
    r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999", "--no-rules"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    rows = entries("XYZ-999");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][9].toInt(), 0);
    EXPECT_TRUE(rows[0][7].toString().isEmpty());
    EXPECT_EQ(rows[0][4].toString(), "2026-11-20"); // the date is always stored
}

TEST_F(Cli, OneBadRowImportsNothingAndNamesItsLine) {
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {{"12345676-1-42;XYZ-999;2026.13.01.;Budapest;Győr;;0;120;0;;", "2026.13.01."},
                          {"12345676-1-42;NOPE-1;2026.11.01.;Budapest;Győr;;0;120;0;;", "NOPE-1"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;120;12;;", "12"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;sok;0;;", "sok"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;talán;120;0;;", "talán"},
                          {"12345676-1-42;XYZ-999;2026.11.01.;Budapest;Győr;;0;120;0;;;extra", "12"},
                          {"12345676-1-42;XYZ-999;;Budapest;Győr;;0;120;0;;", "n_datum"}};
    useEnglish();
    const QByteArray good = "12345676-1-42;XYZ-999;2026.11.02.;Budapest;Győr;;0;120;0;;\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString path = write("bad.csv", kHeader + good + good + c.row + "\r\n" + good);
        const Outcome r = run({"import", "csv", "trips", path});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.errText().contains(QStringLiteral("line 4: "))) << r.errText().toStdString();
        EXPECT_TRUE(r.errText().contains(QString::fromUtf8(c.reason))) << r.errText().toStdString();
        EXPECT_FALSE(r.errText().contains(QStringLiteral("line 2"))) << r.errText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM nyilvantartasok WHERE n_g_rendszam='XYZ-999'"), 0);
    }
    const QString path = write("bad.csv", "n_datum;n_honnan;kilometer\r\n2026.11.02.;Budapest;1\r\n");
    const Outcome r = run({"import", "csv", "trips", path, "--vehicle", "XYZ-999"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errText().contains(QStringLiteral("line 1: unknown column: kilometer")))
        << r.errText().toStdString();
}

TEST_F(Cli, ReadsWindows1250WithCrlfDecimalCommaAndIsoDates) {
    QStringEncoder cp1250("windows-1250");
    const QByteArray bytes =
        cp1250.encode(QStringLiteral("n_datum;n_honnan;n_hova;n_oda_vissza;n_tavolsag;n_megjegyzes\r\n"
                                     "2026-11-05;Győr;Pápa;0;\"63,0\";Árvíztűrő tükörfúrógép\r\n"
                                     "2026.11.06.;Pápa;Győr;nem;63;\r\n"));
    ASSERT_FALSE(bytes.contains("\xC5")); // not UTF-8
    const Outcome r = run({"import", "csv", "trips", write("cp1250.csv", bytes), "--vehicle", "XYZ-999"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const std::vector<QVariantList> rows = entries("XYZ-999");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4].toString(), "2026-11-05");
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("Győr"));
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("Pápa"));
    EXPECT_EQ(rows[0][9].toInt(), 63);
    EXPECT_EQ(rows[0][12].toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    EXPECT_EQ(count("SELECT v_tavolsag FROM tavolsagok WHERE v_t_id_a=2 AND v_t_id_b=4"), 63); // learned
}

TEST_F(Cli, SettlementsAndDistancesTravelByName) {
    Outcome r = run({"export", "csv", "distances"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBFt_telepules_a;t_telepules_b;v_tavolsag;v_automatikus\r\nBudapest;Győr;120;0\r\n"
              "Győr;Tata;45;1\r\n");
    const QString settlements =
        write("t.csv", "t_telepules;t_megye\r\nSopron;Győr-Moson-Sopron\r\nTata;\r\n");
    const QString distances =
        write("v.csv", "t_telepules_a;t_telepules_b;v_tavolsag\r\nGyőr;Sopron;87\r\nGyőr;Budapest;121\r\n");
    r = run({"import", "csv", "distances", distances});
    EXPECT_EQ(r.status, 1); // Sopron is not known yet
    EXPECT_TRUE(r.errText().contains("Sopron"));
    ASSERT_EQ(run({"import", "csv", "settlements", settlements}).status, 0);
    r = run({"import", "csv", "distances", distances});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM telepulesek"), 5);
    EXPECT_EQ(count("SELECT t_megye IS NOT NULL FROM telepulesek WHERE t_telepules='Tata'"), 1); // kept
    EXPECT_EQ(count("SELECT v_tavolsag FROM tavolsagok WHERE v_t_id_a=1 AND v_t_id_b=2"),
              121); // updated in place
    EXPECT_EQ(count("SELECT COUNT(*) FROM tavolsagok"), 3);
}

TEST_F(Cli, DataLockedByAnotherProgramIsSaidClearly) {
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
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ZIP archive written by Python: "name=path" stores a file, "name:text" a text.
void pythonZip(const QString& archive, const QStringList& entries) {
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
    Outcome r = run({"backup", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    ASSERT_TRUE(QFile::exists(archive));
    r = run({"verify", archive});
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains(QStringLiteral("mentes.zra")));

    withDb([](T_adatmodul& dm) { dm.adatok.execute("DELETE FROM nyilvantartasok"); });
    ASSERT_TRUE(entries("ABC-123").empty());
    r = run({"restore", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("ABC-123").size(), 4u);

    // a data file that no longer opens gets its data back too
    {
        QFile broken(folder.dataDir() + "/adatok.zdb");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
    }
    ASSERT_NE(run({"list", "companies"}).status, 0);
    r = run({"restore", archive});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries("ABC-123").size(), 4u);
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
            f.write("PK\x03\x04 this is not an archive");
        } else {
            pythonZip(archive, c.entries);
        }
        for (const char* command : {"verify", "restore"}) {
            SCOPED_TRACE(command);
            const Outcome r = run({command, archive});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        }
        EXPECT_EQ(fileBytes(data), before);
        EXPECT_FALSE(QFile::exists(folder.file("kivul.txt")));
        EXPECT_FALSE(QFile::exists("/tmp/zetu-cli-kivul.txt"));
        EXPECT_EQ(QDir(folder.dataDir()).entryList(QDir::Files), QStringList{"adatok.zdb"});
    }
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
        QDir(out).removeRecursively();
        const Outcome r = run(c.args + QStringList{"--format", "jpeg", "-o", out});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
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

    r = run({"print", "register", "--vehicle", "ABC-123", "--year", "2026", "--month", "11", "--to-month", "12",
             "--format", "html", "-o", out});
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
