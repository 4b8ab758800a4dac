/*
 * Runs the command-line program's commands: list, totals, export, import, backup, restore, verify
 * and print. RunCli parses the arguments twice, first only to find the command's name and then
 * with that command's own options, and calls the command's run function with the shared
 * CliSession. Run functions check their arguments first, then open the data folder through the
 * session and select a company or vehicle, and finally write results to standard output and
 * messages to standard error. Any failure is thrown as a CliFailure carrying the exit status and
 * the one line to print, and RunCli catches it. Errors writing to standard output are collected in
 * stdoutErrno and reported once, by finishOutput, after the command ends.
 */
#include "cli/CliCommands.h"

#include "cli/CliSession.h"
#include "cli/CsvFile.h"
#include "cli/CsvTransfer.h"
#include "cli/PerVehiclePrint.h"
#include "cli/cli_texts.h"
#include "datastore/adat_rutinok.h"
#include "datastore/arhivum.h"
#include "datastore/evek.h"
#include "datastore/kimeneti_fajl.h"
#include "datastore/kmorak.h"
#include "datastore/konstansok.h"
#include "datastore/nyomtatvanyok.h"
#include "datastore/tankolasok.h"
#include "engine/db/DbError.h"
#include "engine/db/Statement.h"
#include "engine/ini/FileWrite.h"
#include "engine/report/Report.h"
#include "engine/report/ReportExport.h"
#include "engine/report/ReportTemplate.h"
#include "services/program_dir.h"
#include "services/konf_kulcsok.h"
#include "services/konf_rutinok.h"
#include "zetu_config.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

using namespace cli_texts;

// The first reason a write to standard output failed (0: none yet).
int stdoutErrno = 0;

// errno is cleared first so a stale value from an earlier call is not blamed. Each write is
// flushed at once, so a full disk or closed pipe shows up here. Later writes are still attempted,
// but only the first reason is kept; EIO stands in when the failing call set no errno.
void writeOut(const QByteArray& bytes) {
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        if (!stdoutErrno) stdoutErrno = errno ? errno : EIO;
    }
}
void writeLine(const QString& line) {
    writeOut((line + QLatin1Char('\n')).toUtf8());
}
// Empty lines are dropped. simplified() folds newlines and runs of spaces, so every message stays
// one line on stderr.
void writeError(const QString& line) {
    if (line.isEmpty()) return;
    std::fprintf(stderr, "%s\n", csv::visible(line.simplified()).toUtf8().constData());
}

// Whether everything meant for standard output got there; a failure is the run's one line.
int finishOutput(int status) {
    // The last flush and the stream's error flag catch failures that the individual writes did not
    // see.
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && !stdoutErrno) stdoutErrno = errno ? errno : EIO;
    // A command that already failed keeps its own status and message; the output error is reported
    // only when the command itself succeeded. For example, listing into a full disk: the flush
    // fails with ENOSPC, the command returns Ok, and this turns it into Failed with KIMENET_HIBA
    // and the system's text for ENOSPC.
    if (!stdoutErrno || status != cli_exit::Ok) return status;
    writeError(CliText(KIMENET_HIBA).arg(QString::fromLocal8Bit(std::strerror(stdoutErrno))));
    return cli_exit::Failed;
}

// The option parser speaks through the language file: its texts are found by their English wording.
class ParserTexts : public QTranslator {
public:
    // Reporting itself as not empty makes the application consult this translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // Only the option parser's texts are translated; an empty result lets other contexts keep
        // their own wording.
        if (qstrcmp(context, "QCommandLineParser") != 0) return QString();
        static const std::map<QByteArray, int> kTexts{
            {"Unknown option '%1'.", OPC_ISMERETLEN},
            {"Unknown options: %1.", OPC_ISMERETLEN},
            {"Missing value after '%1'.", OPC_HIANYZO_ERTEK},
            {"Unexpected value after '%1'.", OPC_FOLOSLEGES_ERTEK},
            {"Displays help on commandline options.", OPC_SUGO},
            {"Displays help including Qt specific options.", OPC_SUGO_MIND},
            {"Usage: %1", OPC_HASZNALAT},
            {"Options:", OPC_KAPCSOLOK},
            {"Arguments:", OPC_ARGUMENTUMOK},
            {"[options]", OPC_KAPCSOLOK_HELYE},
        };
        // The lookup is by the exact English source text. A text missing from the table returns
        // empty and stays in Qt's English.
        const auto it = kTexts.find(QByteArray(source));
        return it == kTexts.end() ? QString() : CliText(it->second);
    }
};

// Never returns: every argument error leaves through a CliFailure with the usage exit status.
[[noreturn]] void usageError(const QString& what) {
    throw CliFailure(cli_exit::Usage, CliText(HIBAS_ARGUMENTUM).arg(what));
}

// A file the user named for writing: refused where it would replace what is not an ordinary file of theirs.
void checkOutputFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    // Each kind of problem has its own message, and all of them fail the command before anything
    // is written.
    switch (CheckOutputFile(path)) {
    case OutputProblem::None:
        return;
    case OutputProblem::Link:
        throw CliFailure(cli_exit::Failed, CliText(CEL_LINK).arg(shown));
    case OutputProblem::NotRegular:
        throw CliFailure(cli_exit::Failed, CliText(CEL_NEM_FAJL).arg(shown));
    case OutputProblem::DataFolder:
        throw CliFailure(cli_exit::Failed, CliText(CEL_ADATMAPPA).arg(shown));
    }
}

// One command: its help text, positional arguments, options and the work.
struct Command {
    // Text number of the command's description in the help.
    int help;
    QStringList positional; // "name:text number"
    QStringList options;    // names of the options below
    // Does the command's work and returns its exit status; failures are thrown as CliFailure.
    std::function<int(QCommandLineParser&, CliSession&)> run;
};

QCommandLineOption option(const QString& name) {
    // Each option's help text number and the name of its value; an empty value name makes the
    // option a flag without a value.
    static const std::map<QString, std::pair<int, QString>> kOptions{
        {"adat", {KAPCSOLO_ADAT, "DIR"}},
        {"company", {KAPCSOLO_CEG, "TAX"}},
        {"vehicle", {KAPCSOLO_GEPJARMU, "PLATE"}},
        {"year", {KAPCSOLO_EV, "YEAR"}},
        {"month", {KAPCSOLO_HO, "MONTH"}},
        {"output", {KAPCSOLO_KIMENET, "FILE"}},
        {"no-rules", {KAPCSOLO_SZABALYOK_NELKUL, ""}},
        {"csv", {KAPCSOLO_CSV, ""}},
        {"wait", {KAPCSOLO_VARAKOZAS, "SECONDS"}},
        {"format", {KAPCSOLO_FORMATUM, "FORMAT"}},
        {"to-year", {KAPCSOLO_IG_EV, "YEAR"}},
        {"to-month", {KAPCSOLO_IG_HO, "MONTH"}},
        {"map", {KAPCSOLO_MAP, "COLUMN=FIELD,..."}},
        {"jobs", {KAPCSOLO_SZALAK, "N"}},
    };
    // at() throws for a name not in the table, so every name used by a command's option list must
    // appear above.
    const auto& [text, value] = kOptions.at(name);
    QStringList names{name};
    // output alone also answers to the short -o.
    if (name == QLatin1String("output")) names.prepend(QStringLiteral("o"));
    return value.isEmpty() ? QCommandLineOption(names, CliText(text))
                           : QCommandLineOption(names, CliText(text), value);
}

// Declared ahead because yearOption below calls it.
int intOption(const QCommandLineParser& p, const QString& name, int lo, int hi, bool required);

// A year option: within the years the programs work with.
int yearOption(const QCommandLineParser& p, const QString& name, bool required, int from = evek::ELSO_EV) {
    // The lower bound is the first year the programs know, or the caller's: print passes the
    // starting year for --to-year, so the end of a period cannot come before its start year.
    return intOption(p, name, from, evek::UtolsoEv(), required);
}

int intOption(const QCommandLineParser& p, const QString& name, int lo, int hi, bool required) {
    // An option not given is a usage error when required; otherwise 0 comes back, and callers
    // treat 0 as not given.
    if (!p.isSet(name)) {
        if (required) usageError(QStringLiteral("--") + name);
        return 0;
    }
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    // A value that is not a whole number or lies outside lo..hi is reported as typed; for example
    // "--month 13" gives the usage error quoting "--month 13".
    if (!ok || v < lo || v > hi) usageError(QStringLiteral("--%1 %2").arg(name, p.value(name)));
    return v;
}

int waitSeconds(const QCommandLineParser& p) {
    // Without --wait the lock is waited for 10 seconds; a given value may range from 0 to 86400,
    // one day.
    return p.isSet(QStringLiteral("wait")) ? intOption(p, "wait", 0, 86400, false) : 10;
}

// Opens the data folder; a command that writes also holds the folder's writer lock until it ends.
void openData(const QCommandLineParser& p, CliSession& s, bool writer = false) {
    s.openData(p.value(QStringLiteral("adat")), waitSeconds(p), writer);
}

// Every field goes through csv::quoted and the fields are joined with ';', so each output line is
// one CSV record.
QString joined(const QStringList& fields) {
    QStringList q;
    for (const QString& f : fields)
        q << csv::quoted(f);
    return q.join(QLatin1Char(';'));
}

// --- list -----------------------------------------------------------------------------------------------

int runList(QCommandLineParser& p, CliSession& s) {
    // Positional argument 0 is the command's name, so WHAT is at index 1.
    const QStringList args = p.positionalArguments();
    const QString what = args.value(1);
    if (what != QLatin1String("companies") && what != QLatin1String("vehicles") &&
        what != QLatin1String("months"))
        usageError(CliText(ARG_MIT));
    openData(p, s);
    T_adatmodul& dm = s.dm();
    const QString company = p.value(QStringLiteral("company"));
    if (what == QLatin1String("companies")) {
        db::Statement st(dm.adatok.handle(),
                         QStringLiteral("SELECT c_adoszam, c_nev FROM cegek ORDER BY c_adoszam"));
        while (st.step())
            writeLine(joined({st.column(0).toString(), st.column(1).toString()}));
    } else if (what == QLatin1String("vehicles")) {
        if (!company.isEmpty()) s.selectCompany(company);
        db::Statement st(
            dm.adatok.handle(),
            QStringLiteral("SELECT g_c_adoszam, g_rendszam, g_gyartmany, g_tipus FROM gepjarmuvek "
                           "WHERE (?1 IS NULL OR g_c_adoszam=?1) ORDER BY g_c_adoszam, g_rendszam"));
        // A null binding makes "?1 IS NULL" true, so without --company every company's vehicles
        // are listed.
        st.bind(1, company.isEmpty() ? QVariant() : QVariant(company));
        while (st.step())
            writeLine(joined({st.column(0).toString(), st.column(1).toString(), st.column(2).toString(),
                              st.column(3).toString()}));
    } else {
        // The months are counted for the vehicle the session selected, and the query reads the tax
        // number and plate back from the selected cursors rather than from the typed options.
        s.selectVehicle(company, p.value(QStringLiteral("vehicle")));
        db::Statement st(
            dm.adatok.handle(),
            QStringLiteral("SELECT n_ev, n_ho, COUNT(*) FROM nyilvantartasok WHERE n_c_adoszam=?1 AND "
                           "n_g_rendszam=?2 GROUP BY n_ev, n_ho ORDER BY n_ev, n_ho"));
        st.bind(1, dm.a_cegek.value("c_adoszam"));
        st.bind(2, dm.a_gepjarmuvek.value("g_rendszam"));
        while (st.step())
            writeLine(QStringLiteral("%1;%2;%3")
                          .arg(st.columnInt64(0))
                          .arg(st.columnInt64(1))
                          .arg(st.columnInt64(2)));
    }
    return cli_exit::Ok;
}

// --- totals ---------------------------------------------------------------------------------------------

int runTotals(QCommandLineParser& p, CliSession& s) {
    // Both options are required and checked before the data folder is opened, so a usage error
    // opens nothing.
    const int year = yearOption(p, "year", true);
    const int month = intOption(p, "month", 1, 12, true);
    openData(p, s);
    s.selectVehicle(p.value(QStringLiteral("company")), p.value(QStringLiteral("vehicle")));
    T_adatmodul& dm = s.dm();
    float distance = 0, fuel = 0, cost = 0;
    MonthlyTotals(dm, year, month, false, distance, fuel, cost);
    const OdometerSplit split = MonthOdometer(dm, year, month);
    const FuelReconciliation bought = MonthRefuelling(dm, year, month);
    // An odometer reading that is not known prints as an empty field.
    auto reading = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    // the month's purchases only with refuellings in it, the year's difference with some up to it
    auto ifAny = [](bool any, double value, int decimals) {
        return any ? csv::formatDecimal(value, decimals) : QString();
    };
    // With no refuelling in the month, the month's purchase and difference fields stay empty
    // instead of printing zeros.
    const bool boughtThisMonth = bought.refuellings > 0;
    // Fourteen values in a fixed order. The CSV header below and the labels array must list the
    // same columns in the same order; an empty value means no data.
    const QStringList values{csv::formatDecimal(distance, 0),
                             csv::formatDecimal(fuel, 2),
                             csv::formatDecimal(cost, 0),
                             reading(split.start),
                             reading(split.end),
                             split.known() ? QString::number(split.odometerKm()) : QString(),
                             split.known() ? QString::number(split.privateKm()) : QString(),
                             split.share() ? csv::formatDecimal(*split.share(), 1) : QString(),
                             ifAny(boughtThisMonth, bought.boughtLitres, 2),
                             ifAny(boughtThisMonth, bought.boughtAmount, 0),
                             ifAny(boughtThisMonth, bought.diffLitres(), 2),
                             ifAny(boughtThisMonth, bought.diffForints(), 0),
                             ifAny(bought.yearRefuellings > 0, bought.yearDiffLitres, 2),
                             ifAny(bool(bought.realConsumption), bought.realConsumption.value_or(0), 2)};
    // With --csv the output is one header row and one value row.
    if (p.isSet(QStringLiteral("csv"))) {
        csv::Writer w;
        w.row({"tavolsag", "uzemanyag", "koltseg", "kmora_kezdo", "kmora_zaro", "kmora_km", "magan_km",
               "uzleti_arany", "tankolt_liter", "tankolt_ft", "elteres_liter", "elteres_ft",
               "ev_elteres_liter", "valos_fogyasztas"});
        w.row(values);
        writeOut(w.bytes());
        return cli_exit::Ok;
    }
    const int labels[] = {TAVOLSAG,      UZEMANYAG,  KOLTSEG,          KMORA_KEZDO,     KMORA_ZARO,
                          KMORA_KM,      MAGAN_KM,   UZLETI_ARANY,     TANKOLT_LITER,   TANKOLT_FT,
                          ELTERES_LITER, ELTERES_FT, EV_ELTERES_LITER, VALOS_FOGYASZTAS};
    // Keeps the labels at fourteen, the count of values and header columns.
    static_assert(std::size(labels) == 14);
    // Each label and value go on one line; empty values print as the language file's no-data text.
    for (int i = 0; i < values.size(); ++i)
        writeLine(CliText(labels[i]) + QStringLiteral(": ") +
                  (values[i].isEmpty() ? CliText(NINCS_ADAT) : values[i]));
    return cli_exit::Ok;
}

// --- export and import ----------------------------------------------------------------------------------

csv_transfer::Kind csvKind(const QCommandLineParser& p) {
    const QStringList args = p.positionalArguments();
    // The second positional argument must be the literal word csv.
    if (args.value(1) != QLatin1String("csv")) usageError(QStringLiteral("csv"));
    const std::optional<csv_transfer::Kind> kind =
        csv_transfer::kindByName(args.value(2, QStringLiteral("trips")));
    if (!kind) throw CliFailure(cli_exit::Usage, CliText(ISMERETLEN_FAJTA).arg(args.value(2)));
    return *kind;
}

int runExport(QCommandLineParser& p, CliSession& s) {
    const csv_transfer::Kind kind = csvKind(p);
    csv_transfer::Selection sel;
    // Year and month are optional here; 0 leaves that part of the selection open.
    sel.year = yearOption(p, "year", false);
    sel.month = intOption(p, "month", 1, 12, false);
    sel.company = p.value(QStringLiteral("company"));
    sel.plate = p.value(QStringLiteral("vehicle"));
    const QString path = p.value(QStringLiteral("output"));
    // An empty --output or "-" sends the data to standard output.
    const bool toStdout = path.isEmpty() || path == QLatin1String("-");
    // The target is checked before the data folder opens.
    if (!toStdout) checkOutputFile(path);
    openData(p, s);
    if (!sel.company.isEmpty()) s.selectCompany(sel.company);
    if (!sel.plate.isEmpty()) {
        s.selectVehicle(sel.company, sel.plate);
        // A plate given without a company is resolved by the session, and the selected vehicle's
        // company replaces the typed one.
        sel.company = s.dm().a_cegek.asString("c_adoszam");
    }
    const csv_transfer::ExportResult out = csv_transfer::exportCsv(s, kind, sel);
    if (toStdout) {
        writeOut(out.bytes);
        return cli_exit::Ok;
    }
    // writeWholeFile returns an empty string on success and the reason otherwise.
    if (const QString why = ini::writeWholeFile(path, out.bytes); !why.isEmpty())
        throw CliFailure(cli_exit::Failed, CliText(NEM_IRHATO).arg(QDir::toNativeSeparators(path)) +
                                               QStringLiteral(" (") + why + QLatin1Char(')'));
    // The row count goes to stderr, so standard output carries only data.
    writeError(CliText(EXPORTALVA).arg(out.rows));
    return cli_exit::Ok;
}

// --map "Dátum=ta_datum,Mennyiség=ta_liter": a file's own column names and the kind's fields they stand for.
std::vector<std::pair<QString, QString>> columnMap(const QCommandLineParser& p, csv_transfer::Kind kind) {
    std::vector<std::pair<QString, QString>> map;
    // Without --map the file's header is used as it stands.
    if (!p.isSet(QStringLiteral("map"))) return map;
    const QStringList fields = csv_transfer::header(kind);
    for (const QString& part : p.value(QStringLiteral("map")).split(QLatin1Char(','))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // With no '=' eq is -1, left(-1) returns the whole part and mid(0) the same, hence the eq
        // < 0 test below. The field is lowercased, so "Dátum=TA_DATUM" maps to ta_datum.
        const QString column = part.left(eq).trimmed(), field = part.mid(eq + 1).trimmed().toLower();
        // The error names the bad part and lists the kind's field names.
        if (eq < 0 || column.isEmpty() || !fields.contains(field))
            throw CliFailure(cli_exit::Usage,
                             CliText(HIBAS_MAP).arg(part.trimmed(), fields.join(QLatin1Char(' '))));
        map.emplace_back(column, field);
    }
    return map;
}

int runImport(QCommandLineParser& p, CliSession& s) {
    const csv_transfer::Kind kind = csvKind(p);
    // Positional arguments are "import csv KIND FILE", so the file is the fourth.
    const QString path = p.positionalArguments().value(3);
    if (path.isEmpty()) usageError(CliText(ARG_FAJL));
    csv_transfer::ImportOptions o;
    o.columns = columnMap(p, kind);
    QByteArray bytes;
    // "-" reads standard input; if it does not open, the bytes stay empty and go on to the parser
    // as they are.
    if (path == QLatin1String("-")) {
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly)) bytes = in.readAll();
    } else {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            throw CliFailure(cli_exit::Failed, CliText(NEM_OLVASHATO).arg(path));
        bytes = in.readAll();
    }
    const csv::Parsed file = csv::parseBytes(bytes);
    o.company = p.value(QStringLiteral("company"));
    o.plate = p.value(QStringLiteral("vehicle"));
    // The import's rules are on unless --no-rules is given.
    o.rules = !p.isSet(QStringLiteral("no-rules"));
    // Import writes, so it takes the data folder's writer lock, held until the command ends.
    openData(p, s, true);
    // The session fills in the company where only the plate was given, and the import options get
    // the stored spellings of tax number and plate.
    if (!o.plate.isEmpty()) { // the company may be left out where it is the only one
        s.selectVehicle(o.company, o.plate);
        o.company = s.dm().a_cegek.asString("c_adoszam");
        o.plate = s.dm().a_gepjarmuvek.asString("g_rendszam");
    } else if (!o.company.isEmpty()) {
        s.selectCompany(o.company);
    }
    // Progress is shown only when stderr is a terminal, so redirected logs stay free of it.
    const bool terminal = isatty(fileno(stderr));
    csv_transfer::Progress progress;
    if (terminal)
        progress = [](int done, int total) {
            // Every 500th row and the last one; the carriage return rewrites the same line, and
            // the newline comes only at the end.
            if (done % 500 == 0 || done == total)
                std::fprintf(stderr, "\r%d/%d%s", done, total, done == total ? "\n" : "");
        };
    csv_transfer::ImportResult result;
    try {
        result = csv_transfer::importCsv(s, kind, file, o, progress);
    } catch (const db::DbError& e) {
        // A busy database goes to FailOnDbError; any other database error becomes ADATBAZIS_HIBA
        // with its message on one line.
        if (e.isBusy()) FailOnDbError(e);
        throw CliFailure(cli_exit::Failed, CliText(ADATBAZIS_HIBA).arg(e.message().simplified()));
    }
    // Every refused row is listed with its line number and reason, and the command fails with the
    // number of problems.
    if (!result.problems.empty()) {
        for (const csv_transfer::Problem& problem : result.problems)
            writeError(CliText(SOR_HIBA).arg(problem.line).arg(problem.reason));
        throw CliFailure(cli_exit::Failed, CliText(SEMMI_NEM_IMPORTALVA).arg(result.problems.size()));
    }
    writeError(CliText(IMPORTALVA).arg(result.imported));
    // Only refuellings report skipped rows; importing the same statement again skips every row, as
    // the benchmark checks.
    if (kind == csv_transfer::Kind::Refuels) writeError(CliText(KIHAGYVA).arg(result.skipped));
    return cli_exit::Ok;
}

// --- backup, restore, verify ----------------------------------------------------------------------------

// Progress in per cent on stderr, where a person watches it.
T_arhivum::Progress percentProgress() {
    // Not a terminal: an empty progress, so nothing is printed.
    if (!isatty(fileno(stderr))) return {};
    // The carriage return rewrites the percentage in place; from 100 on, the line is ended.
    return [](int percent) { std::fprintf(stderr, "\r%3d%%%s", percent, percent >= 100 ? "\n" : ""); };
}

QString archiveArgument(const QCommandLineParser& p) {
    const QString file = p.positionalArguments().value(1);
    if (file.isEmpty()) usageError(CliText(ARG_ARCHIVUM));
    // A relative archive name is resolved against the current directory and cleaned, so messages
    // show the full path.
    return QDir::cleanPath(QDir::current().absoluteFilePath(file));
}

// The folder a command works on without opening it: the one given, the settings' one, or adat beside.
QString dataFolderPath(const QCommandLineParser& p) {
    // Order: --adat, then the settings' adat entry, then the default folder.
    if (p.isSet(QStringLiteral("adat"))) return p.value(QStringLiteral("adat"));
    const QString configured = ReadString(konf_kulcsok::adat);
    return configured.isEmpty() ? DefaultDataFolder() : configured;
}

// A busy folder exits with the locked status and any other failure with the failed status; the
// detail, when there is one, follows in parentheses.
int archiveOutcome(const T_arhivum_eredmeny& r, int doneText, const QString& file) {
    if (!r.ok) {
        const QString detail = r.reszlet.simplified();
        throw CliFailure(r.uzenet == T_arhivum::InUse ? cli_exit::Locked : cli_exit::Failed,
                         CliText(r.uzenet) + (detail.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral(" (") + detail + QLatin1Char(')')));
    }
    // The done text gets the archive's path and the number of files.
    writeError(CliText(doneText).arg(QDir::toNativeSeparators(file)).arg(r.fajlok));
    return cli_exit::Ok;
}

int runBackup(QCommandLineParser& p, CliSession& s) {
    const QString file = archiveArgument(p);
    openData(p, s);
    // Backup reads through the opened data module and does not ask for the writer lock.
    return archiveOutcome(ArchiveBackup(s.dm(), file, percentProgress()), MENTES_KESZ, file);
}

int runVerify(QCommandLineParser& p, CliSession&) {
    const QString file = archiveArgument(p);
    // Verify needs no session and no open data: it works on the folder path and the archive alone.
    T_arhivum job(dataFolderPath(p), QStringLiteral(ZETU_TABLE_PASSWORD));
    return archiveOutcome(job.Verify(file, percentProgress()), ARCHIVUM_RENDBEN, file);
}

// Through the data module where the folder opens, so the restored data must open as the program opens it;
// a folder that does not open (damaged, emptied) can still get its data back from an archive.
int runRestore(QCommandLineParser& p, CliSession& s) {
    const QString file = archiveArgument(p);
    bool opened = true;
    try {
        openData(p, s, true);
    } catch (const CliFailure& f) {
        // A folder locked by another program is not restored over; only other opening failures
        // fall back to the raw restore below.
        if (f.status == cli_exit::Locked) throw;
        opened = false;
    }
    if (opened)
        return archiveOutcome(ArchiveRestore(s.dm(), file, percentProgress()), VISSZATOLTES_KESZ, file);
    const QString folder = dataFolderPath(p);
    // The fallback takes the folder lock itself, since no session holds it.
    s.lockFolder(folder, waitSeconds(p));
    T_arhivum job(folder, QStringLiteral(ZETU_TABLE_PASSWORD));
    return archiveOutcome(job.Restore(file, percentProgress()), VISSZATOLTES_KESZ, file);
}

// --- print ----------------------------------------------------------------------------------------------

// One printout into a file of the chosen format: the report is built, laid out and exported; no window.
// Every file it will write (a JPEG file a page) is checked before the first is written. Returns the files
// written: JPEG writes one a page, named after the file with the page number.
QStringList exportReport(report::Report& r, const QString& format, const QString& file) {
    // Layout comes first, so PageCount is known when the JPEG page files are checked.
    r.Layout();
    if (format == QLatin1String("jpeg")) {
        // Each page's file is checked before any is written, so a refused page leaves no partial
        // set.
        for (int page = 1; page <= r.PageCount(); ++page)
            checkOutputFile(report::JpegPageFileName(file, page));
    } else {
        checkOutputFile(file);
    }
    // Any format not named here is exported as PDF; runPrint allows only these four.
    const report::ExportResult result = format == QLatin1String("html")   ? report::ExportHtml(r, file)
                                        : format == QLatin1String("xlsx") ? report::ExportXlsx(r, file)
                                        : format == QLatin1String("jpeg") ? report::ExportJpeg(r, file)
                                                                          : report::ExportPdf(r, file);
    if (!result.ok) throw CliFailure(cli_exit::Failed, CliText(NYOMTATAS_HIBA).arg(file, result.error));
    // An export that lists no files wrote just the one file named.
    return result.files.isEmpty() ? QStringList{file} : result.files;
}

void startReport(report::Report& r, const QString& name, const QString& title) {
    // A report that does not start fails with its template's name and the report's error.
    if (!JelentesInditasa(r, name, title))
        throw CliFailure(cli_exit::Failed,
                         CliText(SABLON_HIBA).arg(JelentesSablon(name), r.Error().Describe()));
}

int runPrint(QCommandLineParser& p, CliSession& s) {
    // every argument is checked before anything is opened or made
    const QString what = p.positionalArguments().value(1);
    const QStringList kinds{"register", "masterdata", "fuelprices", "calendar", "refuels"};
    if (!kinds.contains(what)) usageError(CliText(ARG_NYOMTATVANY));
    // The format is lowercased, so "PDF" is accepted, and defaults to pdf.
    const QString format = p.isSet(QStringLiteral("format")) ? p.value(QStringLiteral("format")).toLower()
                                                             : QStringLiteral("pdf");
    if (!QStringList{"pdf", "html", "xlsx", "jpeg"}.contains(format))
        usageError(QStringLiteral("--format ") + format);
    NyilvantartasValasztas v;
    int calendarYear = 0;
    if (what == QLatin1String("register")) {
        v.tolEv = yearOption(p, "year", true);
        v.tolHo = intOption(p, "month", 1, 12, true);
        v.igEv = p.isSet(QStringLiteral("to-year")) ? yearOption(p, "to-year", false, v.tolEv) : v.tolEv;
        v.igHo = p.isSet(QStringLiteral("to-month")) ? intOption(p, "to-month", 1, 12, false) : v.tolHo;
        // Months are compared as year*12+month. For example, from 2020-11 to 2020-02 gives 24242 <
        // 24251, and the reversed period is refused.
        if (v.igEv * 12 + v.igHo < v.tolEv * 12 + v.tolHo)
            throw CliFailure(cli_exit::Usage,
                             CliText(FORDITOTT_IDOSZAK).arg(v.igEv).arg(v.igHo).arg(v.tolEv).arg(v.tolHo));
        // The register printout includes drivers, totals and the multiplier.
        v.sofor = true;
        v.osszesites = true;
        v.szorzo = true;
    } else if (what == QLatin1String("refuels")) { // one month
        v.tolEv = v.igEv = yearOption(p, "year", true);
        v.tolHo = v.igHo = intOption(p, "month", 1, 12, true);
    } else if (what == QLatin1String("calendar")) {
        calendarYear = yearOption(p, "year", true);
    }
    // Register and refuels make one printout per vehicle; the other kinds make one printout for
    // the whole data set.
    const bool perVehicle = what == QLatin1String("register") || what == QLatin1String("refuels");
    // Up to 256 workers with --jobs, otherwise the default count.
    const int workers =
        p.isSet(QStringLiteral("jobs")) ? intOption(p, "jobs", 1, 256, false) : DefaultPrintWorkers();
    // The output folder defaults to the current directory and is resolved to an absolute, cleaned
    // path.
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(
        p.isSet(QStringLiteral("output")) ? p.value(QStringLiteral("output")) : QStringLiteral(".")));
    // a JPEG picture a page: "_1", "_2" ... after the name ("?" is where the page number goes)
    const QString ext =
        format == QLatin1String("jpeg") ? QStringLiteral("_?.jpg") : QLatin1Char('.') + format;
    // For example, stem "calendar" with PDF gives "calendar.pdf" in the folder, and with JPEG
    // "calendar_?.jpg".
    auto fileOf = [&](const QString& stem) { return QDir(folder).filePath(stem + ext); };
    openData(p, s);
    T_adatmodul& dm = s.dm();
    // one vehicle and its months, or the fleet month: every vehicle of the company, or of every company
    const QString company = p.value(QStringLiteral("company")), plate = p.value(QStringLiteral("vehicle"));
    QList<std::pair<QString, QString>> vehicles;
    if (perVehicle) {
        // One vehicle: its company is taken from the session's selection, so --company may be left
        // out.
        if (!plate.isEmpty()) {
            s.selectVehicle(company, plate);
            vehicles.append({dm.a_cegek.asString("c_adoszam"), plate});
        } else {
            db::Statement st(
                dm.adatok.handle(),
                QStringLiteral("SELECT g_c_adoszam, g_rendszam FROM gepjarmuvek WHERE (?1 IS NULL OR "
                               "g_c_adoszam=?1) ORDER BY g_c_adoszam, g_rendszam"));
            // A null binding lists every company's vehicles, in tax number and plate order.
            st.bind(1, company.isEmpty() ? QVariant() : QVariant(company));
            while (st.step())
                vehicles.append({st.column(0).toString(), st.column(1).toString()});
            // A fleet with no vehicles fails instead of printing nothing.
            if (vehicles.isEmpty()) throw CliFailure(cli_exit::Failed, CliText(NINCS_MEG_GEPJARMU));
        }
    }
    // The folder is made only after every argument and the vehicle list have been checked.
    if (!QDir().mkpath(folder))
        throw CliFailure(cli_exit::Failed,
                         CliText(NYOMTATAS_HIBA).arg(QDir::toNativeSeparators(folder), QString()));
    QStringList written;
    if (perVehicle) {
        const bool refuels = what == QLatin1String("refuels");
        // one vehicle's printout, from the cursors of the session it is given
        auto print = [&](CliSession& session, int index) {
            const auto& [tax, vehicle] = vehicles.at(index);
            session.selectVehicle(tax, vehicle);
            T_adatmodul& data = session.dm();
            report::Report r;
            if (refuels) {
                startReport(r, QStringLiteral("tankolasok"), QStringLiteral("ZETU -> TANKOLÁSOK"));
                TankolasokJelentes(data, r, v.tolEv, v.tolHo);
            } else {
                startReport(r, QStringLiteral("nyilvantartas"), QStringLiteral("ZETU -> NYILVÁNTARTÁS"));
                NyilvantartasJelentes(data, r, v);
            }
            // For example, a register from 2020-06 gives "<tax>_<plate>_2020-06", the month padded
            // to two digits; refuellings get the "tankolasok_" prefix.
            QString stem =
                QStringLiteral("%1%2_%3_%4-%5")
                    .arg(refuels ? QStringLiteral("tankolasok_") : QString())
                    .arg(data.a_cegek.asString("c_adoszam"), data.a_gepjarmuvek.asString("g_rendszam"))
                    .arg(v.tolEv)
                    .arg(v.tolHo, 2, 10, QLatin1Char('0'));
            // A period longer than one month adds its end, for example "_2020-08".
            if (v.igEv != v.tolEv || v.igHo != v.tolHo)
                stem += QStringLiteral("_%1-%2").arg(v.igEv).arg(v.igHo, 2, 10, QLatin1Char('0'));
            // Spaces, such as those in plates, become underscores in the file name.
            stem.replace(QLatin1Char(' '), QLatin1Char('_'));
            return exportReport(r, format, fileOf(stem));
        };
        // PrintPerVehicle spreads the vehicles over the workers and gathers the written files.
        written = PrintPerVehicle(s, int(vehicles.size()), workers, print);
    } else {
        report::Report r;
        if (what == QLatin1String("masterdata")) {
            startReport(r, QStringLiteral("torzsadatok"), QStringLiteral("ZETU -> TÖRZSADATOK"));
            TorzsadatokValasztas t;
            t.osszes = true;
            t.gepjarmuvek = t.parameterek = t.soforok = t.uticelok = t.korutak = t.allomasok = true;
            TorzsadatokJelentes(dm, r, t);
        } else if (what == QLatin1String("fuelprices")) {
            startReport(r, QStringLiteral("uzemanyagarak"), QStringLiteral("ZETU -> ÜZEMANYAGÁRAK"));
            UzemanyagarakJelentes(r, dm.a_uzemanyagarak);
        } else {
            startReport(r, QStringLiteral("naptar"), QStringLiteral("ZETU -> NAPTÁR"));
            NaptarJelentes(dm, r, calendarYear);
        }
        // The single printout is named after its kind, for example "fuelprices.pdf".
        written << exportReport(r, format, fileOf(what));
    }
    // Each written file goes on its own line of standard output.
    for (const QString& f : written)
        writeLine(QDir::toNativeSeparators(f));
    return cli_exit::Ok;
}

const std::map<QString, Command>& commands() {
    // Each command's positional names start with the command's own name; "csv" is a fixed word,
    // and the capitalised ones are placeholders.
    static const std::map<QString, Command> kCommands{
        {"list", {SUGO_LIST, {"list", "WHAT"}, {"company", "vehicle"}, runList}},
        {"totals", {SUGO_TOTALS, {"totals"}, {"company", "vehicle", "year", "month", "csv"}, runTotals}},
        {"export",
         {SUGO_EXPORT,
          {"export", "csv", "KIND"},
          {"company", "vehicle", "year", "month", "output"},
          runExport}},
        {"import",
         {SUGO_IMPORT,
          {"import", "csv", "KIND", "FILE"},
          {"company", "vehicle", "no-rules", "map"},
          runImport}},
        {"backup", {SUGO_BACKUP, {"backup", "ARCHIVE"}, {}, runBackup}},
        {"restore", {SUGO_RESTORE, {"restore", "ARCHIVE"}, {}, runRestore}},
        {"verify", {SUGO_VERIFY, {"verify", "ARCHIVE"}, {}, runVerify}},
        {"print",
         {SUGO_PRINT,
          {"print", "WHAT"},
          {"company", "vehicle", "year", "month", "to-year", "to-month", "format", "output", "jobs"},
          runPrint}},
    };
    return kCommands;
}

void setUp(QCommandLineParser& p, const Command* c) {
    // Without a command, the general description is used and the general option set is added, so
    // the first pass accepts the options typed after any command.
    p.setApplicationDescription(CliText(c ? c->help : LEIRAS));
    p.addHelpOption();
    p.addOption(option(QStringLiteral("adat")));
    p.addOption(option(QStringLiteral("wait")));
    if (!c) {
        p.addPositionalArgument(QStringLiteral("command"), CliText(ARG_PARANCS), QStringLiteral("<command>"));
        for (const char* o : {"company", "vehicle", "year", "month", "output", "no-rules", "csv", "format",
                              "to-year", "to-month", "map"})
            p.addOption(option(QLatin1String(o)));
        return;
    }
    for (const QString& o : c->options)
        p.addOption(option(o));
    for (int i = 0; i < c->positional.size(); ++i) {
        const QString& arg = c->positional[i];
        // The command's name and the fixed word csv get no description in the help.
        if (i == 0 || arg == QLatin1String("csv")) {
            p.addPositionalArgument(arg, QString());
            continue;
        }
        // Each placeholder takes its help text; any other, KIND, takes the kind's text.
        const int t = arg == QLatin1String("FILE")      ? ARG_FAJL
                      : arg == QLatin1String("ARCHIVE") ? ARG_ARCHIVUM
                      : arg == QLatin1String("WHAT")    ? ARG_MIT
                                                        : ARG_FAJTA;
        p.addPositionalArgument(arg, CliText(t));
    }
}

} // namespace

int RunCli(const QStringList& arguments) {
    CliSession session;
    if (!session.loadLanguage()) {
        writeError(QString::fromUtf8(konstansok::NYELVI_HIBA));
        return cli_exit::Failed;
    }
    ParserTexts parserTexts;
    // The translator is installed only when an application object exists; Uninstall removes it on
    // every way out of this function, exceptions included.
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(&parserTexts);
    const struct Uninstall {
        QTranslator* t;
        ~Uninstall() {
            if (QCoreApplication::instance()) QCoreApplication::removeTranslator(t);
        }
    } uninstall{&parserTexts};
    try {
        // First the command, then its own options.
        QCommandLineParser any;
        setUp(any, nullptr);
        // Options after positional arguments are still read as options, as in "print register
        // --year 2020".
        any.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        // The result of this first parse is not checked: only the command's name is taken from it,
        // and the second parse below reports any argument errors.
        any.parse(arguments);
        const QString name = any.positionalArguments().value(0);
        const auto it = commands().find(name);
        // No command: --help prints the general help, and anything else prints the description
        // with the usage status.
        if (name.isEmpty()) {
            if (any.isSet(QStringLiteral("help"))) {
                writeOut(any.helpText().toUtf8());
                return finishOutput(cli_exit::Ok);
            }
            writeError(CliText(LEIRAS));
            return cli_exit::Usage;
        }
        if (it == commands().end()) throw CliFailure(cli_exit::Usage, CliText(ISMERETLEN_PARANCS).arg(name));
        QCommandLineParser p;
        // The second parser knows only this command's options, so an option that belongs to
        // another command is refused here.
        setUp(p, &it->second);
        if (!p.parse(arguments)) throw CliFailure(cli_exit::Usage, p.errorText());
        if (p.isSet(QStringLiteral("help"))) {
            writeOut(p.helpText().toUtf8());
            return finishOutput(cli_exit::Ok);
        }
        const QStringList given = p.positionalArguments();
        // Extra positional arguments are refused by naming the first one; for example, "backup
        // a.zip b.zip" names b.zip.
        if (given.size() > it->second.positional.size())
            throw CliFailure(cli_exit::Usage,
                             CliText(FOLOSLEGES_ARGUMENTUM).arg(given[it->second.positional.size()]));
        // The command's status passes through finishOutput, so a failed write to standard output
        // still fails the run.
        return finishOutput(it->second.run(p, session));
    } catch (const CliFailure& f) {
        writeError(f.line);
        return f.status;
    } catch (const std::exception& e) {
        try {
            FailOnDbError(e);
        } catch (const CliFailure& f) {
            writeError(f.line);
            return f.status;
        }
    }
    return cli_exit::Failed;
}
