#pragma once
#include "engine/db/Table.h"

#include <QDate>
#include <QString>

class T_adatmodul;

// Opening of the data folder and the lookups and totals over a data module's cursors. Each routine takes
// the module it works on; the overloads without one work on the program's module (the global).

// True when the folder holds a database that opens with the table password and has the table cegek.
bool OpenDatabaseIn(T_adatmodul& dm, const QString& folder);
bool OpenDatabaseIn(const QString& folder);
// Tries the folder named by key adat of the settings, then the default data folder (DefaultDataFolder).
bool OpenDatabase(T_adatmodul& dm);
bool OpenDatabase();
void CloseDatabase(T_adatmodul& dm);
void CloseDatabase();
// The working folder given to the database engine (the system's temporary folder).
QString PrivateFolder();

// --- lookups and totals over the shared cursors ---------------------------------------------------------

// One-way road distance in km between two settlements by name, either direction; 0 when unknown.
int FindDistance(T_adatmodul& dm, const QString& from, const QString& to);
int FindDistance(const QString& from, const QString& to);
// Appends a learned distance (both settlements known; a distance of 0 is never stored).
void StoreLearnedDistance(T_adatmodul& dm, const QString& from, const QString& to, int km);
void StoreLearnedDistance(const QString& from, const QString& to, int km);

// Litres per 100 km of the official norm by fuel code (0-5) and engine capacity in cm3, in force on the
// given day: the flat-rate table from October 2010 on, the earlier table before.
double OfficialNorm(int fuelCode, int capacity, const QDate& day);
// The day whose official norm applies to a year's data: today in the current year, 1 January otherwise.
QDate OfficialNormDay(int year);

// The official price per litre of a fuel (code 0-5) in the period covering the date; 0 without one.
double FuelPriceOnDate(T_adatmodul& dm, int fuelCode, const QDate& date);
float FuelCostOnDate(T_adatmodul& dm, int fuelCode, float quantity, const QDate& date);
float FuelCostOnDay(T_adatmodul& dm, int fuelCode, int year, int month, int day, float quantity);

// The month's distance, fuel and cost of the current vehicle (or of the current round-trip template).
// Computed exactly from the stored values; the fuel is rounded half-up to hundredths of a litre and the
// cost half-up to whole forints, so that the figures agree with a calculation by hand.
void MonthlyTotals(T_adatmodul& dm, int year, int month, bool roundTrip, float& distance, float& fuel,
                   float& cost);
void MonthlyTotals(int year, int month, bool roundTrip, float& distance, float& fuel, float& cost);

// The calendar of non-working days of one year, kept in the module.
void LoadCalendarYear(T_adatmodul& dm, int year);
void LoadCalendarYear(int year);
bool IsNonWorkingDay(const T_adatmodul& dm, const QDate& date);
bool IsNonWorkingDay(const QDate& date);
// First day of the month that is not listed in the loaded calendar; 1 when every day is listed.
int FirstWorkingDay(const T_adatmodul& dm, int year, int month);
int FirstWorkingDay(int year, int month);

void CompanyLabel(const T_adatmodul& dm, bool withPrefix, QString& text);
void CompanyLabel(bool withPrefix, QString& text);
void VehicleLabel(const T_adatmodul& dm, bool withPrefix, QString& text);
void VehicleLabel(bool withPrefix, QString& text);

// Removes the current company with every row that belongs to it; shared tables stay. Each step is one
// transaction; when a step fails, its rows stay and the cursors are restored to show the tables as they are.
void DeleteCompanyCascade(T_adatmodul& dm);
void DeleteCompanyCascade();

// --- keys typed by the user -----------------------------------------------------------------------------

// True when the eighth digit of a tax number "########-#-##" is the check digit of the first seven
// (weights 9, 7, 3, 1, 9, 7, 3); false for anything that is not such a number.
bool TaxNumberCheckDigitValid(const QString& taxNumber);
// True when a tax number fills its whole mask "########-#-##": the digits and hyphens in place, nothing more.
bool TaxNumberComplete(const QString& taxNumber);
// True for a registration plate of either form in use: "ABC-123" or, since 2022, "AA AA-123" (upper case).
bool PlateFormValid(const QString& plate);

// Deletes the current vehicle after every yearly row of it; its trip entries stay. One transaction: on an
// error nothing is deleted and the cursors show the tables as they are.
void DeleteVehicleWithYearlyData(T_adatmodul& dm);

// Whether a cursor's current row is a stored one: a row still being entered (a new company, say) owns
// nothing yet, so what would add rows under it treats it as none.
inline bool StoredRow(const db::Table& t) {
    return t.isActive() && !t.isEmpty() && t.state() != db::State::Insert;
}

// The plate a new row of the current company records as its vehicle: the current vehicle's, when it is a
// stored vehicle of the current (stored) company; null otherwise.
QVariant VehicleOfCurrentCompany(const T_adatmodul& dm);

// Reopens the list of the current company's distinct trip notes (q_megjegyzesek).
void OpenNotesList(T_adatmodul& dm);
// True when the current vehicle has a yearly data row for the year (moves a_gepjarmuparameterek to it).
bool HasYearlyData(T_adatmodul& dm, int year);

// The first yearly row a new vehicle is stored with (the winter surcharge off, no closing odometer).
struct FirstYearValues {
    int ev = 0;
    int kezdoKm = 0;
    bool apehNorma = true;
    bool egyebKoltsegB = true;
    double egyebKoltseg = 0;
};
// Stores the vehicle being inserted and then its first yearly row, in one transaction. On an error nothing
// is stored: the vehicle is in insert state again with the values typed, and the error goes on.
void StoreVehicleWithFirstYear(T_adatmodul& dm, const FirstYearValues& values);

// --- round trips ----------------------------------------------------------------------------------------

// Copies the current round trip as "<name> MÁSOLAT" with the same legs and distances (the field-change
// rules do not run); the copy becomes current. One transaction.
void CopyRoundTrip(T_adatmodul& dm);
// Deletes the current round trip after all its legs. One transaction.
void DeleteRoundTripWithLegs(T_adatmodul& dm);
// Appends every leg of the current round trip to the register as entries of the given day: an entry being
// typed is stored first; then, with the register's notifications held back from before the first append
// (so no field-change rule runs, not even on the new-entry defaults), each entry gets its defaults and the
// leg's values and is saved. Returns how many entries were added.
int InsertRoundTripLegs(T_adatmodul& dm, int day);
