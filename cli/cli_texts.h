#pragma once

// Numbers of the command-line program's texts in the language files (block 11400-11499).
namespace cli_texts {
inline constexpr int LEIRAS = 11400;        // what the program is, and its commands
inline constexpr int SUGO_LIST = 11401;
inline constexpr int SUGO_TOTALS = 11402;
inline constexpr int SUGO_EXPORT = 11403;
inline constexpr int SUGO_IMPORT = 11404;
inline constexpr int SUGO_BACKUP = 11405;
inline constexpr int SUGO_RESTORE = 11406;
inline constexpr int SUGO_VERIFY = 11407;
inline constexpr int SUGO_PRINT = 11408;
inline constexpr int KAPCSOLO_ADAT = 11410;
inline constexpr int KAPCSOLO_CEG = 11411;
inline constexpr int KAPCSOLO_GEPJARMU = 11412;
inline constexpr int KAPCSOLO_EV = 11413;
inline constexpr int KAPCSOLO_HO = 11414;
inline constexpr int KAPCSOLO_KIMENET = 11415;
inline constexpr int KAPCSOLO_SZABALYOK_NELKUL = 11416;
inline constexpr int KAPCSOLO_CSV = 11417;
inline constexpr int KAPCSOLO_VARAKOZAS = 11418;
inline constexpr int ARG_PARANCS = 11419;
inline constexpr int ARG_MIT = 11420;
inline constexpr int ARG_FAJTA = 11421;
inline constexpr int ARG_FAJL = 11422;

inline constexpr int ISMERETLEN_PARANCS = 11430;
inline constexpr int HIBAS_ARGUMENTUM = 11431;
inline constexpr int ZAROLVA = 11432;
inline constexpr int NINCS_CEG = 11433;
inline constexpr int NINCS_GEPJARMU = 11434;
inline constexpr int TOBB_CEG = 11435;
inline constexpr int TOBB_GEPJARMU = 11436;
inline constexpr int NEM_OLVASHATO = 11437;
inline constexpr int NEM_IRHATO = 11438;
inline constexpr int SOR_HIBA = 11439;          // line %1: %2
inline constexpr int ISMERETLEN_OSZLOP = 11440;
inline constexpr int HIANYZO_OSZLOP = 11441;
inline constexpr int HIBAS_DATUM = 11442;
inline constexpr int HIBAS_SZAM = 11443;        // %1: not a number: %2
inline constexpr int OSZLOPSZAM = 11444;        // %1 fields, the header has %2
inline constexpr int HIBAS_SZORZO = 11445;
inline constexpr int HIBAS_LOGIKAI = 11446;
inline constexpr int URES_MEZO = 11447;
inline constexpr int ISMERETLEN_TELEPULES = 11448;
inline constexpr int KETSZER = 11449;
inline constexpr int IMPORTALVA = 11450;
inline constexpr int SEMMI_NEM_IMPORTALVA = 11451;
inline constexpr int ADATBAZIS_HIBA = 11452;
inline constexpr int EXPORTALVA = 11453;
inline constexpr int HIBAS_HO = 11454;
inline constexpr int URES_FAJL = 11455;
inline constexpr int ISMERETLEN_FAJTA = 11456;
inline constexpr int TAVOLSAG = 11457;
inline constexpr int UZEMANYAG = 11458;
inline constexpr int KOLTSEG = 11459;
inline constexpr int KMORA_KEZDO = 11460;
inline constexpr int KMORA_ZARO = 11461;
inline constexpr int KMORA_KM = 11462;
inline constexpr int MAGAN_KM = 11463;
inline constexpr int UZLETI_ARANY = 11464;
inline constexpr int NINCS_ADAT = 11465;
inline constexpr int TARTOMANYON_KIVUL = 11466; // %1: out of range: %2
inline constexpr int NINCS_MEG_CEG = 11467;
inline constexpr int NINCS_MEG_GEPJARMU = 11468;
} // namespace cli_texts
