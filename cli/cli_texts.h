#pragma once

// Numbers of the command-line program's texts in the language files (blocks 11400-11519 and 11740-11759).
namespace cli_texts {
inline constexpr int LEIRAS = 11400; // what the program is, and its commands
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
inline constexpr int SOR_HIBA = 11439; // line %1: %2
inline constexpr int ISMERETLEN_OSZLOP = 11440;
inline constexpr int HIANYZO_OSZLOP = 11441;
inline constexpr int HIBAS_DATUM = 11442;
inline constexpr int HIBAS_SZAM = 11443; // %1: not a number: %2
inline constexpr int OSZLOPSZAM = 11444; // %1 fields, the header has %2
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
inline constexpr int MENTES_KESZ = 11469;
inline constexpr int ARCHIVUM_RENDBEN = 11470;
inline constexpr int VISSZATOLTES_KESZ = 11471;
inline constexpr int KAPCSOLO_FORMATUM = 11473;
inline constexpr int KAPCSOLO_IG_EV = 11474;
inline constexpr int KAPCSOLO_IG_HO = 11475;
inline constexpr int SABLON_HIBA = 11476;    // %1 template file, %2 why
inline constexpr int NYOMTATAS_HIBA = 11477; // %1 file, %2 why
inline constexpr int ARG_NYOMTATVANY = 11478;
inline constexpr int ARG_ARCHIVUM = 11423;

// The option parser's own texts (the toolkit's English ones, looked up here by their wording).
inline constexpr int OPC_ISMERETLEN = 11424;       // unknown option(s): %1
inline constexpr int OPC_HIANYZO_ERTEK = 11425;    // missing value after %1
inline constexpr int OPC_FOLOSLEGES_ERTEK = 11426; // unexpected value after %1
inline constexpr int OPC_SUGO = 11427;
inline constexpr int OPC_SUGO_MIND = 11428;
inline constexpr int OPC_HASZNALAT = 11429; // Usage: %1
inline constexpr int OPC_KAPCSOLOK = 11409; // Options:
inline constexpr int OPC_ARGUMENTUMOK = 11472;
inline constexpr int OPC_KAPCSOLOK_HELYE = 11490; // [options]

inline constexpr int KIMENET_HIBA = 11491;  // standard output not written: %1 why
inline constexpr int CEL_LINK = 11492;      // %1 output file
inline constexpr int CEL_NEM_FAJL = 11493;  // %1 output file
inline constexpr int CEL_ADATMAPPA = 11494; // %1 output file
inline constexpr int KODOLAS = 11495;       // %1 encoding
inline constexpr int VEGYES_KODOLAS = 11496;
inline constexpr int NYITOTT_IDEZOJEL = 11497;
inline constexpr int IDEZOJEL_UTAN = 11498;
inline constexpr int NUL_KARAKTER = 11499;
inline constexpr int VEZERLO_KARAKTER = 11500;      // %1 column, %2 the value shown
inline constexpr int EV_TARTOMANY = 11501;          // %1 column, %2-%3 the years, %4 the value
inline constexpr int KMORA_KISEBB = 11502;          // %1 company %2 plate %3.%4 month: %5 end below %6 start
inline constexpr int SAJAT_TAVOLSAG = 11503;        // %1 settlement
inline constexpr int FORDITOTT_IDOSZAK = 11504;     // %1.%2 last month, %3.%4 first month
inline constexpr int FOLOSLEGES_ARGUMENTUM = 11505; // %1
inline constexpr int NINCS_ADATBAZIS = 11506;       // %1 folder
inline constexpr int KAPCSOLO_SZALAK = 11507;

// Refuellings (block 11740-11759)
inline constexpr int KAPCSOLO_MAP = 11740;
inline constexpr int KIHAGYVA = 11741; // %1 rows whose receipt number is stored
inline constexpr int TANKOLT_LITER = 11742;
inline constexpr int TANKOLT_FT = 11743;
inline constexpr int ELTERES_LITER = 11744;
inline constexpr int ELTERES_FT = 11745;
inline constexpr int EV_ELTERES_LITER = 11746;
inline constexpr int VALOS_FOGYASZTAS = 11747;
inline constexpr int HIBAS_MAP = 11748; // %1 the wrong part, %2 the kind's fields
} // namespace cli_texts
