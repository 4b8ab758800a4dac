#pragma once

// Fixed values of the trip register shared by the data store and the screens.
namespace konstansok {

inline constexpr char PROGRAM_CIM[] = "zetu - [ útnyilvántartó ]";
inline constexpr char ADATBAZIS_NEV[] = "adatok";
inline constexpr char ADAT_MAPPA[] = "adat";

// The first screen: the register, or the about screen when the first company has no vehicle.
inline constexpr int KOD_NYILVANTARTAS = 1;
inline constexpr int KOD_TANKOLASOK = 2;
inline constexpr int KOD_NEVJEGY = 34;

// The longest distance a trip, a leg or a stored distance may have, km.
inline constexpr int MAX_TAVOLSAG = 100000;

// Message shown when no data folder opens.
inline constexpr int UZENET_NINCS_ADATBAZIS = 100;
// Messages that say why the data folder does not open, or what to know about the one that does.
inline constexpr int UZENET_ADAT_HASZNALATBAN = 101;  // another program holds the data file
inline constexpr int UZENET_ADAT_SERULT = 102;        // damaged: the maintenance tool (%1) or a backup
inline constexpr int UZENET_ADAT_IDEGEN = 103;        // another installation's data (password seal)
inline constexpr int UZENET_TABLA_HIANYZIK = 104;     // table %1 missing
inline constexpr int UZENET_MEZO_HIANYZIK = 105;      // column %1 missing
inline constexpr int UZENET_CSAK_OLVASHATO = 106;     // warning: the folder is read-only
inline constexpr int UZENET_TARTALEK_MAPPA = 107;     // warning: folder %1 did not open, adat beside is used
inline constexpr int UZENET_UJABB_VALTOZAT = 108;     // written by a newer program (schema version %1)
inline constexpr int UZENET_FELBEMARADT_IRAS = 109;   // unfinished save in a read-only folder
inline constexpr int UZENET_ADAT_OLVASHATATLAN = 110; // the file cannot be read (permissions, disk)
inline constexpr int UZENET_MAPPA_FOGLALT = 111;      // program %1 works on data folder %2
inline constexpr int UZENET_ISMERETLEN_PROGRAM = 112; // %1 of 111 when the lock file does not say
inline constexpr int UZENET_MAPPA_NEM_ZAROLHATO = 113; // data folder %1 cannot be locked
inline constexpr int UZENET_FELHASZNALOI_MAPPA = 114;  // the user's settings or data folder %1 cannot be made

// Shown (in Hungarian, whatever the language) when no language file can be loaded.
inline constexpr char NYELVI_HIBA[] = "A nyelvi fájl nem érhető el!\n\nKérem, telepítse újra a programot "
                                      "(valószínűleg a jelenlegi változat nem teljes).";

} // namespace konstansok
