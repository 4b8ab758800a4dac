#pragma once
#include "controls/TlfcPanel.h"

#include <array>
#include <vector>

class TlfcLabel;
struct OdometerSplit;

// The totals bar of the register, round-trip and refuelling screens: lines of three captioned values with
// their units, white bold on the scheme's title colour. The standard first line is distance (km), fuel (l)
// and cost (Ft); a value in the warning colour carries a tooltip that says why.
class T_osszegzes : public TlfcPanel {
    Q_OBJECT
public:
    // With the standard line of distance, fuel and cost, or without it (a screen adds its own lines).
    explicit T_osszegzes(QWidget* parent = nullptr, bool standardLine = true);
    void SetTotals(double distance, double fuel, double cost);
    void ApplyColours();
    // The value shown at the position: on the register 0 distance, 1 fuel, 2 cost, 3 odometer km, 4 private
    // km, 5 share, 6 bought litres, 7 difference litres, 8 difference Ft.
    QString Text(int which) const;

    // A line of three values (object names, caption texts, units); returns the position of its first value.
    int AddLine(const std::array<const char*, 3>& names, const std::array<int, 3>& tags,
                const std::array<const char*, 3>& units, int valueWidth);
    // Shows a value (an empty text shows a dash and hides the unit); a warning paints it in the warning
    // colour with the hint as its tooltip.
    void SetValue(int which, const QString& text, bool warning = false, const QString& hint = QString());
    bool Warning(int which) const;
    void SetLineVisible(int first, bool visible);

    // A second line with what the odometer shows for the month, the private km and the business share;
    // empty while the month has no split. More business km than the odometer's show in the warning colour.
    void EnableOdometer();
    void SetOdometer(const OdometerSplit& split);
    bool OdometerWarning() const { return Warning(4); }

    // A line with the month's bought litres and their difference from the norm, in litres and Ft; shown
    // only while the month has refuellings.
    void EnableRefuelling();
    void SetRefuelling(int refuellings, double litres, double diffLitres, double diffForints, bool overNorm);

private:
    void fitHeight();
    void paint(int which);
    struct Value {
        TlfcLabel* value = nullptr;
        TlfcLabel* unit = nullptr;
        TlfcLabel* caption = nullptr;
        bool warning = false;
    };
    std::vector<Value> values_;
    int refuellingLine_ = -1;
};
