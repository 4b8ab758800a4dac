#pragma once

class QString;
class T_adatmodul;
class TlfcwwDBEdit;
class TlfcwwDBLookupCombo;
class TlfcwwDBSpinEdit;

// The inputs and key rules that the master-data screens and the setup wizard's pages share.

// A four-digit postcode: 1000-9999, step 1, mask "####".
void SetPostcodeInput(TlfcwwDBSpinEdit* irsz);
// A settlement drop-down over the settlements: name and county in columns of the given width, the name stored.
void SetSettlementInput(TlfcwwDBLookupCombo* telepules, T_adatmodul& dm, int columnWidth = 30);
// A plate: either form ("ABC-123", "AA AA-123"), upper case; the form is checked before storing.
void SetPlateInput(TlfcwwDBEdit* rendszam);

inline constexpr int kUzenetAdoszamLetezik = 10016;  // a company with this tax number is stored already
inline constexpr int kUzenetRendszamLetezik = 10119; // the company has a vehicle with this plate already

// Appends a new vehicle to the current company: the first kind of vehicle of the language, fuel code 2.
void AppendNewVehicle(T_adatmodul& dm);

// A new company's tax number: true when storing may go on; a check digit that does not match asks first.
bool NewTaxNumberAccepted(const QString& adoszam);
// A new vehicle's plate: true when it has one of the two forms; otherwise the error is shown.
bool NewPlateAccepted(const QString& rendszam);
