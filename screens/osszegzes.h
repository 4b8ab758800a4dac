#pragma once
#include "controls/TlfcPanel.h"

class TlfcLabel;

// The totals bar of the register and round-trip screens: distance (km), fuel (l) and cost (Ft), white
// bold on the scheme's title colour.
class T_osszegzes : public TlfcPanel {
    Q_OBJECT
public:
    explicit T_osszegzes(QWidget* parent = nullptr);
    void SetTotals(double distance, double fuel, double cost);
    void ApplyColours();
    QString Text(int which) const; // 0 distance, 1 fuel, 2 cost, as shown

private:
    TlfcLabel* ossz[3] = {};
};
