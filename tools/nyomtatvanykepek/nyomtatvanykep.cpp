// Builds the four printouts from a few sample rows without a window and writes their pages:
//   nyomtatvanykep OUTDIR [dpi] [language]
// gives OUTDIR/{nyilvantartas,torzsadatok,uzemanyagarak,naptar}.pdf and -N.png per page, the dates and
// numbers in the language's forms (magyar by default; english). The sample month holds a few trips between
// the longest settlement names, so wrapped routes show. It works on a copy of
// the built program folder in a temporary directory; the delivered data are never touched.
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/kmorak.h"
#include "datastore/nyomtatvanyok.h"
#include "datastore/uzemanyagar_naptar.h"
#include "engine/db/Query.h"
#include "engine/report/Report.h"
#include "engine/report/ReportExport.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Statements run in this order before the trips are stored, and their results are not checked, so
// a statement that fails only leaves its rows out. Each statement without a column list depends on
// the table's column order. The trips below assume that company '12345676-1-42' and vehicle
// 'ABC-123' exist here. The fuel-price periods run back to back from 1999-01-01 to 2030-12-31,
// with NULL in some columns.
const char* const kSample[] = {
    "INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES "
    "('12345676-1-42', 'Példa Szállítmányozó Kft.', 1117, 'Budapest', 'Bogdánfy utca 3.'), "
    "('23456789-2-13', 'Győri Szerviz Bt.', 9027, 'Győr', 'Kandó Kálmán utca 12.')",
    "INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', 'személygépkocsi', 'Škoda', 'Octavia 1.6 "
    "TDI', "
    "1598, 5.5, 4), ('12345676-1-42', 'AA BB-123', 'kisteherautó', 'Ford', 'Transit Custom', 1995, 8.5, 4), "
    "('23456789-2-13', 'XYZ-987', 'személygépkocsi', 'Opel', 'Astra 1.4', 1398, 6.5, 1)",
    "INSERT INTO gepjarmuparameterek VALUES ('ABC-123', 2025, 98500, 120500, 1, 1, 12.5, 0, 0), "
    "('ABC-123', 2026, 120500, NULL, 0, 1, 15, 1, 10), ('AA BB-123', 2026, 40200, NULL, 1, 0, 0, 1, 5), "
    "('XYZ-987', 2026, 5100, NULL, 1, 0, 0, 0, 0)",
    "INSERT INTO soforok VALUES ('12345676-1-42', 'ABC-123', 'Kovács János', 1117, 'Budapest', 'Bogdánfy "
    "utca 3.'), "
    "('12345676-1-42', NULL, 'Szabó Éva', 2040, 'Budaörs', 'Szivárvány utca 8.'), "
    "('23456789-2-13', NULL, 'Tóth Ödön', 9028, 'Győr', 'Fehérvári út 75.')",
    "INSERT INTO uticelok VALUES ('12345676-1-42', NULL, 'Audi Hungaria Zrt.', 9027, 'Győr', 'Audi Hungária "
    "út 1.'), "
    "('12345676-1-42', NULL, 'Mercedes-Benz Manufacturing', 6000, 'Kecskemét', 'Mercedes út 1.'), "
    "('12345676-1-42', NULL, 'Megyei Kormányhivatal', 2000, 'Szentendre', 'Dunakanyar körút 48.')",
    "INSERT INTO allomasok VALUES ('12345676-1-42', NULL, 'Budapest'), ('12345676-1-42', NULL, 'Budaörs'), "
    "('23456789-2-13', NULL, 'Győr')",
    "INSERT INTO korutnevek (kn_c_adoszam, kn_g_rendszam, kn_nev) VALUES ('12345676-1-42', 'ABC-123', "
    "'Heti beszállítói kör')",
    "INSERT INTO korutak VALUES (1, 'Budapest', 'Győr', 'Audi Hungaria Zrt.', 121, 0, 0, ''), "
    "(1, 'Győr', 'Kecskemét', 'Mercedes-Benz Manufacturing', 245, 10, 0, 'autópálya'), "
    "(1, 'Kecskemét', 'Budapest', '', 86, 0, 0, '')",
    "INSERT INTO uzemanyagarak VALUES ('1999-01-01', '1999-06-30', 218, 223, 232, 228, 214, 231), "
    "('1999-07-01', '2019-12-31', NULL, 410.5, 430, NULL, 420.9, 440), "
    "('2020-01-01', '2026-05-31', NULL, 598, 641, NULL, 612.9, 655), "
    "('2026-06-01', '2030-12-31', NULL, 602, 646, NULL, 618, 660)",
};

// One row of nyilvantartasok in November 2026; day gives both the day column and the date, back is
// stored as 1 or 0, and km and pct are stored unchanged.
struct Trip {
    int day;
    const char *from, *to, *goal;
    bool back;
    int km, pct;
    const char *driver, *note;
};
// The rows are not kept in day order: the last three, on days 11 and 12, come after day 30. Each
// day must be valid in November (1 to 30), because QDate(2026, 11, day) builds the stored date.
const Trip kTrips[] = {
    {2, "Budapest", "Győr", "Audi Hungaria Zrt.", true, 242, 0, "Kovács János", "alkatrész-egyeztetés"},
    {3, "Budapest", "Kecskemét", "Mercedes-Benz Manufacturing", false, 86, 0, "Kovács János", ""},
    {3, "Kecskemét", "Budapest", "", false, 86, 0, "Kovács János", ""},
    {6, "Budapest", "Szentendre", "Megyei Kormányhivatal", true, 40, 10, "Szabó Éva", "hóban"},
    {9, "Budapest", "Budaörs", "", true, 28, 0, "Szabó Éva", ""},
    {10, "Budapest", "Győr", "Audi Hungaria Zrt.", false, 121, 0, "Kovács János", "ajánlat átadása"},
    {10, "Győr", "Budapest", "", false, 121, 0, "Kovács János", ""},
    {13, "Budapest", "Kecskemét", "Mercedes-Benz Manufacturing", true, 172, 0, "Kovács János", ""},
    {16, "Budapest", "Szentendre", "Megyei Kormányhivatal", true, 40, 0, "Szabó Éva", ""},
    {17, "Budapest", "Budaörs", "", true, 28, 0, "Szabó Éva", "bank"},
    {20, "Budapest", "Győr", "Audi Hungaria Zrt.", true, 242, 0, "Kovács János", "szerződéskötés"},
    {23, "Budapest", "Kecskemét", "Mercedes-Benz Manufacturing", true, 172, 25, "Kovács János",
     "földút, terelés"},
    {24, "Budapest", "Budaörs", "", true, 28, 0, "Szabó Éva", ""},
    {27, "Budapest", "Szentendre", "Megyei Kormányhivatal", true, 40, 0, "Szabó Éva", ""},
    {30, "Budapest", "Győr", "Audi Hungaria Zrt.", true, 242, 0, "Kovács János", "év végi leltár"},
    {11, "Jászfelsőszentgyörgy", "Hódmezővásárhely", "Csongrád-Csanád Megyei Kormányhivatal Földhivatala",
     true, 312, 0, "Kovács-Szentgyörgyi Erzsébet", "átvétel, a raktár zárva volt, másnap újra"},
    {12, "Nyugotszenterzsébet", "Szentkirályszabadja", "Balatonszentgyörgyi Mezőgazdasági Szövetkezet", false,
     188, 0, "Szabó Éva", ""},
    {12, "Szentkirályszabadja", "Balatonszentgyörgy", "", false, 52, 0, "Szabó Éva",
     "Gépjárműhitelbiztosítási-szerződésmódosítás"},
};

// Draws a 240×160 white image with a circle and centred text, then encodes it as BMP into a byte
// array through a write-only QBuffer. The bytes are returned rather than written to a file, so
// they can be bound as a database parameter.
QByteArray SampleLogo() {
    QImage logo(240, 160, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 8));
    p.drawEllipse(QRectF(20, 10, 140, 140));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    p.drawText(QRectF(20, 10, 140, 140), Qt::AlignCenter, QStringLiteral("PSz"));
    p.end();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    return bmp;
}

// The PDF is exported first; if that fails, the error goes to stderr and no PNGs are written. The
// result of each PNG save is ignored, so only a PDF failure makes the function return false.
bool Write(report::Report& r, const QString& dir, const QString& name, int dpi) {
    const report::ExportResult pdf = report::ExportPdf(r, QDir(dir).filePath(name + QStringLiteral(".pdf")));
    if (!pdf.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(pdf.error));
        return false;
    }
    // Pages count from 0 but files from 1: a three-page report gives name-1.png, name-2.png and
    // name-3.png.
    for (int page = 0; page < r.PageCount(); ++page)
        report::RenderPageImage(r, page, dpi)
            .save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name).arg(page + 1)));
    std::printf("%s: %d page(s)\n", qPrintable(name), r.PageCount());
    return true;
}

} // namespace

// Each step needs the one before it: the program folder is copied, then the program dir is set,
// then the language is loaded, then the database is opened and filled, and only then are the
// cursors, readings and calendar set up and the reports built.
int main(int argc, char** argv) {
    // The application object exists before any QImage or QPainter work, including the logo drawing
    // and the page rendering.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nyomtatvanykep OUTDIR [dpi] [language]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int dpi = argc > 2 ? std::atoi(argv[2]) : 100;
    QDir().mkpath(out);
    // QTemporaryDir removes the copy when main returns. "folder/." makes cp copy the folder's
    // contents, including hidden files, into the temp path, and any non-zero result from
    // QProcess::execute ends the run with 1.
    QTemporaryDir temp;
    if (!temp.isValid() ||
        QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-r"), QStringLiteral(ZETU_PROGRAM_FOLDER "/."), temp.path()}) != 0)
        return 1;
    // Every later path lookup (language file, data folder) resolves inside the copy.
    SetProgramDir(temp.path());
    // Picks the file nyelv/<language>.zrn in the copy; an unknown name fails the load and the run
    // ends with 1.
    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("magyar");
    if (!Languages().LoadLanguageFile(
            temp.filePath(QStringLiteral("nyelv/") + language + QStringLiteral(".zrn"))))
        return 1;
    SetNumberFormat();
    T_adatmodul dm;
    if (!OpenDatabaseIn(dm, temp.filePath(QStringLiteral("adat")))) return 1;
    for (const char* sql : kSample)
        dm.adatok.execute(QString::fromUtf8(sql));
    // The logo's bytes are bound as a parameter rather than written into the SQL text, and only
    // the first company gets one.
    db::Query logo(dm.adatok);
    logo.setSql(QStringLiteral("UPDATE cegek SET c_logo=:logo WHERE c_adoszam='12345676-1-42'"));
    logo.setParam("logo", SampleLogo());
    logo.execSql();
    // Each trip uses a fresh query, with company, vehicle, year 2026 and month 11 fixed in the
    // SQL; only the per-trip fields are bound.
    for (const Trip& t : kTrips) {
        db::Query q(dm.adatok);
        q.setSql(QStringLiteral(
            "INSERT INTO nyilvantartasok VALUES ('12345676-1-42', 'ABC-123', 2026, 11, :nap, :datum, "
            ":honnan, :hova, :cel, :ov, :km, :pct, :sofor, :megj)"));
        q.setParam("nap", t.day);
        q.setParam("datum", QDate(2026, 11, t.day));
        q.setParam("honnan", QString::fromUtf8(t.from));
        q.setParam("hova", QString::fromUtf8(t.to));
        q.setParam("cel", QString::fromUtf8(t.goal));
        q.setParam("ov", t.back ? 1 : 0);
        q.setParam("km", t.km);
        q.setParam("pct", t.pct);
        q.setParam("sofor", QString::fromUtf8(t.driver));
        q.setParam("megj", QString::fromUtf8(t.note));
        q.execSql();
    }
    // The cursors open only after all rows are inserted, and are then positioned on the sample
    // company and vehicle.
    dm.OpenCursors();
    dm.a_cegek.locate("c_adoszam", QStringLiteral("12345676-1-42"));
    dm.a_gepjarmuvek.locate("g_rendszam", QStringLiteral("ABC-123"));
    // The October and November 2026 readings are 131200 and 133650, 2450 km apart.
    StoreMonthEndReading(dm, QStringLiteral("12345676-1-42"), QStringLiteral("ABC-123"), 2026, 10, 131200);
    StoreMonthEndReading(dm, QStringLiteral("12345676-1-42"), QStringLiteral("ABC-123"), 2026, 11, 133650);
    // The calendar year is opened before it is filled.
    OpenCalendarYear(dm, 2026);
    FillCalendarYear(dm, 2026);

    // The run date goes into every report, so the output changes from one day to the next.
    const QDate today = QDate::currentDate();
    // If the report cannot be started, the error is printed and fill is never called; otherwise
    // the report is filled and then written through Write.
    auto build = [&](const char* name, const char* title, const std::function<void(report::Report&)>& fill) {
        report::Report r;
        if (!JelentesInditasa(r, QLatin1String(name), QString::fromUtf8(title), today)) {
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(r.Error().Describe()));
            return false;
        }
        fill(r);
        return Write(r, out, QLatin1String(name), dpi);
    };
    // Each later line calls build before it tests ok, so every report is still tried after one
    // fails. For example, if torzsadatok fails, uzemanyagarak and naptar are still written, and
    // main then returns 1.
    bool ok = build("nyilvantartas", "ZETU -> NYILVÁNTARTÁS", [&](report::Report& r) {
        NyilvantartasJelentes(dm, r, NyilvantartasValasztas{2026, 11, 2026, 11, false, true, true});
    });
    ok = build("torzsadatok", "ZETU -> TÖRZSADATOK",
               [&](report::Report& r) {
                   // The mask adds up to 253, that is bits 0 and 2 through 7 set and bit 1 (value
                   // 2) clear.
                   TorzsadatokJelentes(dm, r, TorzsadatokElore(1 + 4 + 8 + 16 + 32 + 64 + 128, {}));
               }) &&
         ok;
    ok = build("uzemanyagarak", "ZETU -> ÜZEMANYAGÁRAK",
               [&](report::Report& r) { UzemanyagarakJelentes(r, dm.a_uzemanyagarak); }) &&
         ok;
    ok = build("naptar", "ZETU -> NAPTÁR", [&](report::Report& r) { NaptarJelentes(dm, r, 2026); }) && ok;
    // The language file is released before the exit code is returned, whatever the reports'
    // outcome.
    Languages().FreeLanguageFile();
    return ok ? 0 : 1;
}
