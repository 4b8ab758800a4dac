#pragma once
#include <QString>
#include <QStringList>

// The benchmark data set: 20 companies x 5 vehicles x 10 years of trips (about one million entries),
// 3,200 settlements and 200,000 distances, in a sealed data folder built from the delivered schema.
// Built once and kept in the temporary folder; work() hands out a fresh copy for benchmarks that write.
struct DataSet {
    static constexpr int kCompanies = 20;
    static constexpr int kVehiclesPerCompany = 5;
    static constexpr int kFirstYear = 2015;
    static constexpr int kYears = 10;
    static constexpr int kTripsPerMonth = 84;
    static constexpr int kSettlements = 3200;
    static constexpr int kDistances = 200000;
    static constexpr int kRefuellingsPerMonth = 8;

    static QString folder(); // the shared, read-mostly copy (built on first use)
    // The same with kRefuellingsPerMonth refuellings a month for every vehicle (odometer readings rising,
    // receipt numbers), kept beside it once built.
    static QString withRefuellings();
    static QString work(const QString& from = folder()); // a private copy of a data set to write into
    static QString password();
    static QString companyTaxNumber(int company);   // "10000001-1-01" ...
    static QString plate(int company, int vehicle); // "AAA-001" ...
    static QString settlement(int i);               // "Település 0001" ...
};
