#pragma once
#include "controls/TlfcPanel.h"

#include <array>

class TlfcLabel;
struct OdometerSplit;

// The totals bar of the register and round-trip screens: distance (km), fuel (l) and cost (Ft), white
// bold on the scheme's title colour.
class T_osszegzes : public TlfcPanel {
    Q_OBJECT
public:
    explicit T_osszegzes(QWidget* parent = nullptr);
    void SetTotals(double distance, double fuel, double cost);
    void ApplyColours();
    QString Text(int which) const; // 0 distance, 1 fuel, 2 cost, 3 odometer km, 4 private km, 5 share

    // A second line with what the odometer shows for the month, the private km and the business share;
    // empty while the month has no split. More business km than the odometer's show in the warning colour.
    void EnableOdometer();
    void SetOdometer(const OdometerSplit& split);
    bool OdometerWarning() const { return warning_; }

private:
    void addLine(const std::array<const char*, 3>& names, const std::array<int, 3>& tags,
                 const std::array<const char*, 3>& units, int first, int valueWidth);
    void paintOdometer();
    TlfcLabel* ossz[6] = {};
    TlfcLabel* mertekegyseg[6] = {}; // the units
    bool warning_ = false;
};
