#pragma once
#include "cli/CsvFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CliSession;

// Moving trip entries, settlements, distances, month-end odometer readings and refuellings between the data
// folder and CSV files. Widget-free jobs: they take their inputs, report progress through a callback and return a
// result; the command-line program prints it.
namespace csv_transfer {

enum class Kind { Trips, Settlements, Distances, Readings, Refuels };
std::optional<Kind> kindByName(const QString& name); // trips, settlements, distances, readings, refuels
// The header row of a kind: the field names.
QStringList header(Kind kind);

// Which rows to export (an empty key or 0: all).
struct Selection {
    QString company, plate;
    int year = 0, month = 0;
};
// The file's bytes and how many rows it holds.
struct ExportResult {
    QByteArray bytes;
    int rows = 0;
};
ExportResult exportCsv(CliSession& session, Kind kind, const Selection& selection);

struct ImportOptions {
    QString company, plate; // when given, every trip, reading or refuelling goes to this vehicle
    bool rules = true;      // trips: the trip-entry rules, as when typing
    // The file's own column names and the field each stands for. With a map, a column neither mapped nor
    // named like a field is left out (a statement's other columns); a mapped column the file lacks is a
    // problem of its header.
    std::vector<std::pair<QString, QString>> columns;
};
struct Problem {
    int line = 0;
    QString reason;
};
struct ImportResult {
    int imported = 0;
    int skipped = 0;               // refuellings whose receipt number the vehicle already holds
    std::vector<Problem> problems; // bad rows: nothing was imported
};
using Progress = std::function<void(int done, int total)>;
// Checks the file and every row; when all are good, stores them in one transaction. A file that could not be
// read as records is one problem at its line. Throws what the database throws (nothing is stored then),
// with the failing row's line in the message where there is one.
ImportResult importCsv(CliSession& session, Kind kind, const csv::Parsed& file, const ImportOptions& options,
                       const Progress& progress = {});

} // namespace csv_transfer
