#pragma once
#include <QString>
#include <optional>

class T_adatmodul;

// Monthly odometer readings of a vehicle and the split of what it drove into business and private km.

// What the odometer and the register say of one month or one year.
struct OdometerSplit {
    std::optional<qint64> start, end; // the readings at the start and at the end
    qint64 businessKm = 0;            // the register's km

    bool known() const { return start.has_value() && end.has_value(); }
    qint64 odometerKm() const { return known() ? *end - *start : 0; }
    qint64 privateKm() const { return odometerKm() - businessKm; }
    // The business share in per cent, rounded to one decimal; none when the odometer shows no km.
    std::optional<double> share() const;
    // The register records more business km than the car drove.
    bool overrun() const { return known() && businessKm > odometerKm(); }
};

// The vehicle's reading at the end of a month, if stored.
std::optional<qint64> MonthEndReading(T_adatmodul& dm, const QString& company, const QString& plate, int year,
                                      int month);
// The reading at the start of a month: the month before's end reading (December's for January); where there
// is none, the year's starting reading for the first month of the year that has a reading of its own.
std::optional<qint64> MonthStartReading(T_adatmodul& dm, const QString& company, const QString& plate, int year,
                                        int month);
// The rule for a month-end reading, on the register screen and in every import: it is not lower than the
// month's start reading. Returns the start it falls below; none when the reading is allowed (no reading, or
// no start to compare with, always is).
std::optional<qint64> ReadingBelowStart(T_adatmodul& dm, const QString& company, const QString& plate,
                                        int year, int month, std::optional<qint64> reading);
// Stores the month's end reading, or removes it when there is none.
void StoreMonthEndReading(T_adatmodul& dm, const QString& company, const QString& plate, int year, int month,
                          std::optional<qint64> reading);
// Removes the readings of a company's vehicle, or of all its vehicles when plate is empty.
void DeleteReadings(T_adatmodul& dm, const QString& company, const QString& plate);
// The register's business km of the months firstMonth to lastMonth of a year.
qint64 BusinessKm(T_adatmodul& dm, const QString& company, const QString& plate, int year, int firstMonth,
                  int lastMonth);

// The month's split for the current company and vehicle.
OdometerSplit MonthOdometer(T_adatmodul& dm, int year, int month);
// The year's split for the current company and vehicle: from the yearly data's starting and closing
// readings, or, while the closing reading is empty, to the last monthly reading of the year.
OdometerSplit YearOdometer(T_adatmodul& dm, int year);
