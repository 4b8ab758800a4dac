#pragma once
class T_adatmodul;
class TlfcwwDBComboBox;
class TlfcwwDBLookupCombo;

// The cell editors the register and round-trip grids share.
// Pick-only list of the settlements (name and county); stores the name.
TlfcwwDBLookupCombo* SettlementLookup(T_adatmodul& dm);
// The company's destinations (name, postcode, settlement, street); stores the name; free text allowed.
TlfcwwDBLookupCombo* DestinationLookup(T_adatmodul& dm);
// The surcharge list: shows the text, stores the percentage.
TlfcwwDBComboBox* SurchargeCombo();
