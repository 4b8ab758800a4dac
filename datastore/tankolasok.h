#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class T_adatmodul;
namespace db {
class Record;
}

// Refuellings of a vehicle set against what the norm allows: the month's bought fuel, the norm's fuel and
// cost (the register's own monthly totals), and the difference for the month and for the year up to it.

struct FuelReconciliation {
    int refuellings = 0;        // the month's refuellings
    int yearRefuellings = 0;    // the refuellings from January to the month
    int otherFuel = 0;          // of them, refuellings of another fuel than the vehicle's
    double boughtLitres = 0;    // every refuelling of the month, whatever its fuel
    double boughtAmount = 0;    // Ft, gross
    double normLitres = 0;      // the register's monthly totals: fuel
    double normCost = 0;        // and cost, Ft
    double normDistance = 0;    // km of the month's trips, the norm's base
    double officialPrice = 0;   // Ft per litre of the vehicle's fuel, as the norm's cost takes it
    double yearDiffLitres = 0;  // bought - norm from January to the month
    double yearDiffForints = 0; // each month's difference at its official price
    // l/100 km between the first and the last refuelling of the month that carry an odometer reading
    // (the litres of every refuelling after the first reading, up to the last); none with fewer than two
    // readings or no km between them.
    std::optional<double> realConsumption;

    // Ft per litre paid on average; none without litres.
    std::optional<double> averagePrice() const;
    double diffLitres() const { return boughtLitres - normLitres; }
    double diffForints() const { return diffLitres() * officialPrice; }
    // The norm's l/100 km over the month's trips; none without km.
    std::optional<double> normConsumption() const;
    // The purchases exceed the norm by more than the tolerance (5 %); never without a norm.
    bool overNorm() const { return normLitres > 0 && boughtLitres > normLitres * 1.05; }
};

// The reconciliation of a month of the current company and vehicle.
FuelReconciliation MonthRefuelling(T_adatmodul& dm, int year, int month);

// The bought litres and amount of one month of a vehicle, and how many refuellings.
struct BoughtFuel {
    int refuellings = 0;
    double litres = 0;
    double amount = 0;
};
BoughtFuel MonthBought(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month);

// Removes the refuellings of a company's vehicle, or of all its vehicles when plate is empty.
void DeleteRefuellings(T_adatmodul& dm, const QString& company, const QString& plate);

// The refuelling screen's month: the refuelling cursor shows the current vehicle's refuellings of it (re-read
// at once when it is open).
void ShowRefuellingMonth(T_adatmodul& dm, int year, int month);
// The day a new refuelling of the month starts with: today within the month, else the month's first day.
QDate DefaultRefuellingDate(int year, int month, const QDate& today);

// Why a refuelling cannot be stored for the month shown (None when it can).
enum class RefuellingProblem { None, NoDate, OutsideMonth, Litres, Amount };
RefuellingProblem CheckRefuelling(const db::Record& row, int year, int month);
// An odometer reading at the pump outside the month's start and end readings, where they are known: stored,
// but worth a warning.
bool ReadingOutsideMonth(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month,
                         qint64 km);
// Opens the drop-down list of places: the current company's stations first, then every settlement.
void OpenRefuellingPlaces(T_adatmodul& dm);

// One refuelling as the table holds it; an empty text is stored as NULL.
struct RefuellingRow {
    qint64 id = 0; // assigned when stored
    QString company, plate;
    QDate date;
    double litres = 0;        // more than 0, at most kMaxLitres
    double amount = 0;        // Ft, gross, not negative
    std::optional<int> fuel;  // fuel code 0-5; none: the vehicle's fuel when stored
    std::optional<qint64> km; // the odometer at the pump
    QString place, receipt, note;

    static constexpr double kMaxLitres = 2000;
    // Ft per litre paid; none without litres.
    std::optional<double> unitPrice() const;
};

// The refuellings of a vehicle, in the order the month's reconciliation reads them: by date, odometer
// reading (none first), then as entered. An empty company or plate, or a year or month of 0, means any.
std::vector<RefuellingRow> ListRefuellings(T_adatmodul& dm, const QString& company, const QString& plate,
                                           int year, int month);

// What storing a batch did: the rows stored, and the rows left out because their vehicle already holds
// their receipt number (stored before, or earlier in the same batch).
struct StoredRefuellings {
    int stored = 0;
    int skipped = 0;
};
// Stores refuellings in one transaction, each with the vehicle's fuel where it names none. Throws what the
// database throws (a value the table refuses, a full disk), and then nothing is stored; `progress` hears
// after each row, so the caller knows the row that failed.
StoredRefuellings StoreRefuellings(T_adatmodul& dm, const std::vector<RefuellingRow>& rows,
                                   const std::function<void(int done, int total)>& progress = {});
