#pragma once

// Fixed values of the trip register shared by the data store and the screens.
namespace konstansok {

inline constexpr char PROGRAM_CIM[] = "zetu - [ útnyilvántartó ]";
inline constexpr char ADATBAZIS_NEV[] = "adatok";
inline constexpr char ADAT_MAPPA[] = "adat";

// The first screen: the register, or the about screen when the first company has no vehicle.
inline constexpr int KOD_NYILVANTARTAS = 1;
inline constexpr int KOD_NEVJEGY = 34;

// The longest distance a trip, a leg or a stored distance may have, km.
inline constexpr int MAX_TAVOLSAG = 100000;

// Message shown when no data folder opens.
inline constexpr int UZENET_NINCS_ADATBAZIS = 100;

// Shown (in Hungarian, whatever the language) when no language file can be loaded.
inline constexpr char NYELVI_HIBA[] = "A nyelvi fájl nem érhető el!\n\nKérem, telepítse újra a programot "
                                      "(valószínűleg a jelenlegi változat nem teljes).";

} // namespace konstansok
