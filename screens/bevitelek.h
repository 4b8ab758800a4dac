#pragma once
#include <QColor>
#include <initializer_list>
#include <vector>

class QString;
class QWidget;
class T_adatmodul;
class QHBoxLayout;
class TlfcButton;
class TlfcLabel;
class TlfcPanel;
class TlfcwwDBImage;
class TlfcwwDBEdit;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;
class TlfcwwDBDateTimePicker;
namespace db {
class Table;
}

// The inputs and key rules that the master-data screens and the setup wizard's pages share.

// An input named and tagged under its caption: the caption label (name + "_") and the cell that holds the input,
// with its unit (name + "_egyseg") beside it when there is one. Both are children of parent.
struct InputCell {
    TlfcLabel* caption;
    QWidget* cell;
};
InputCell MakeInputCell(QWidget* parent, QWidget* input, const QString& name, int tag, const QString& unit);

// The company logo's input: its caption, the framed picture bound to c_logo and the load and delete buttons
// in a row (row), all children of parent.
struct LogoInput {
    TlfcLabel* caption;
    TlfcPanel* keret;
    TlfcwwDBImage* kep;
    TlfcButton* betolt;
    TlfcButton* torol;
    QHBoxLayout* row;
};
LogoInput MakeLogoInput(QWidget* parent, T_adatmodul& dm);

// A four-digit postcode: 1000-9999, step 1, mask "####".
void SetPostcodeInput(TlfcwwDBSpinEdit* irsz);
// A settlement drop-down over the settlements: name and county in columns of the given width, the name stored.
void SetSettlementInput(TlfcwwDBLookupCombo* telepules, T_adatmodul& dm, int columnWidth = 30);
// The postcode and settlement inputs of one address fill each other from the country list beside the
// program (cim_szabalyok.h): a typed postcode of one stored settlement chooses it, one of several offers them
// in the settlement list, and a settlement with one postcode fills an empty postcode. Both inputs are bound
// to the same data source.
void PairPostcodeAndSettlement(TlfcwwDBSpinEdit* irsz, TlfcwwDBLookupCombo* telepules);
// A plate: either form ("ABC-123", "AA AA-123"), upper case; the form is checked before storing.
void SetPlateInput(TlfcwwDBEdit* rendszam);

inline constexpr int kUzenetAdoszamLetezik = 10016;  // a company with this tax number is stored already
inline constexpr int kUzenetRendszamLetezik = 10119; // the company has a vehicle with this plate already

// Appends a new vehicle to the current company: the first kind of vehicle of the language, fuel code 2.
void AppendNewVehicle(T_adatmodul& dm);

// A new company's tax number (a whole one, TaxNumberComplete): true when storing may go on; a check digit
// that does not match asks first (Yes stores, No or Esc does not).
bool NewTaxNumberAccepted(const QString& adoszam);
// Save of a row whose dates are required: each input's text must be a whole date it can take (a half-typed
// or impossible one is not), and once committed every date must be there. Otherwise message 122 names the
// text, the cursor goes to that input and false is returned: nothing is to be stored.
bool RequiredDatesGiven(std::initializer_list<TlfcwwDBDateTimePicker*> inputs);
// Writes what each data-aware input still holds as typed into its field, before the row is stored.
void CommitInputs(const std::vector<QWidget*>& inputs);

// A new vehicle's plate (g_rendszam of the row being inserted) as typed: brought to its stored form
// (CanonicalPlate) and true; when it cannot become either form the error is shown and false returned.
bool NewPlateAccepted(db::Table& gepjarmuvek);

// The text of a non-working day (the register's day cells and day lists): red, made readable on the fill it
// is drawn on under the colour scheme in force.
QColor NemMunkanapSzin(const QColor& fill);
