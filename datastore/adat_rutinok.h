#pragma once
#include <QDate>
#include <QString>

// Opening of the data folder, over the data module's database component.

// True when the folder holds a database that opens with the table password and has the table cegek.
bool OpenDatabaseIn(const QString& folder);
// Tries the folder named by key adat of the settings, then the folder adat beside the program.
bool OpenDatabase();
void CloseDatabase();
// The working folder given to the database engine (the system's temporary folder).
QString PrivateFolder();

// --- lookups and totals over the shared cursors ---------------------------------------------------------

// One-way road distance in km between two settlements by name, either direction; 0 when unknown.
int FindDistance(const QString& from, const QString& to);
// Appends a learned distance (both settlements known; a distance of 0 is never stored).
void StoreLearnedDistance(const QString& from, const QString& to, int km);
// Litres per 100 km of the official norm by fuel code (0-5) and engine capacity in cm3.
int OfficialNorm(int fuelCode, int capacity);
float FuelCostOnDate(int fuelCode, float quantity, const QDate& date);
float FuelCostOnDay(int fuelCode, int year, int month, int day, float quantity);
// The month's distance, fuel and cost of the current vehicle (or of the current round-trip template).
void MonthlyTotals(int year, int month, bool roundTrip, float& distance, float& fuel, float& cost);
void LoadCalendarYear(int year);
bool IsNonWorkingDay(const QDate& date);
// First day of the month that is not listed in the loaded calendar; 1 when every day is listed.
int FirstWorkingDay(int year, int month);
void CompanyLabel(bool withPrefix, QString& text);
void VehicleLabel(bool withPrefix, QString& text);
// Removes the current company with every row that belongs to it; shared tables stay.
void DeleteCompanyCascade();
