#pragma once

// The sections and keys of the settings file, each with the value its reader falls back to.
namespace konf_kulcsok {

template <typename T> struct SettingKey {
    const char* section;
    const char* key;
    T defaultValue;
};

inline constexpr char ALAPERTELEZETT[] = "ALAPERTELEZETT";
inline constexpr char BEALLITASOK[] = "BEALLITASOK";

inline constexpr SettingKey<const char*> adat{ALAPERTELEZETT, "adat", ""}; // empty: "adat" beside the program
inline constexpr SettingKey<const char*> nyelv{ALAPERTELEZETT, "nyelv", ""}; // empty: "magyar"
inline constexpr SettingKey<const char*> szin{ALAPERTELEZETT, "szin", ""};   // empty: "szürke"
inline constexpr SettingKey<bool> zetu_oda_vissza{BEALLITASOK, "zetu_oda_vissza", true};
inline constexpr SettingKey<bool> zetu_allomasok{BEALLITASOK, "zetu_allomasok", true};
inline constexpr SettingKey<bool> zetu_celok{BEALLITASOK, "zetu_celok", true};
inline constexpr SettingKey<int> egyeb_menu{BEALLITASOK, "egyeb_menu", 4}; // index 0-8 of the speed list

} // namespace konf_kulcsok
