/*
 * Holds the program's screen table and menu table, and answers lookups on them by screen code and
 * by Alt digit key. Both tables are function-local statics, built on first use and never changed
 * afterwards, so pointers and references into them stay valid for the whole run. The main window
 * walks ScreenTable row by row to build its menus, so a row's position sets where its item
 * appears. FindScreen serves ShowScreen, and ShortcutCode serves the keyboard filter.
 */
#include "mainwindow/kepernyok.h"

#include "archive/arhivalas.h"
#include "screens/cegek.h"
#include "screens/cegfuggo_listak.h"
#include "screens/gepjarmuvek.h"
#include "screens/korutak.h"
#include "screens/nyilvantartas.h"
#include "screens/tankolasok.h"
#include "preferences/beallitasok.h"
#include "preferences/nevjegy.h"
#include "preferences/nyelvek.h"
#include "preferences/szinsemak.h"
#include "screens/naptar.h"
#include "screens/uzemanyagarak.h"
#include "screens/tavolsagok.h"
#include "screens/telepulesek.h"

#include <Qt>

namespace {
// A short alias that keeps the table's kind column narrow and aligned.
constexpr auto H = ScreenKind::Hosted;
}

// Rows are in menu order, not code order: code 26 comes before 25, so the calendar item sits above
// the archiving item. Every menuItem name ends in the row's two-digit code, because the main
// window reads the code back from the clicked item's name. The Action row has an empty create, and
// the last three factories ignore the data module.
const std::vector<ScreenEntry>& ScreenTable() {
    // clang-format off
    static const std::vector<ScreenEntry> table{
        // code menu item                     tag   separator     kind                company vehicle alt
        {1,  0, "menu_zetu_01",          1000, nullptr,      H,                  true,  true,  0,  [](T_adatmodul& dm) -> QWidget* { return new T_nyilvantartas(dm); }},
        {2,  0, "menu_tankolasok_02",    1023, nullptr,      H,                  true,  true,  7,  [](T_adatmodul& dm) -> QWidget* { return new T_tankolasok(dm); }},
        {11, 1, "menu_cegek_11",         1003, nullptr,      H,                  false, false, 1,  [](T_adatmodul& dm) -> QWidget* { return new T_cegek(dm); }},
        {12, 1, "menu_gepjarmuvek_12",   1004, nullptr,      H,                  true,  false, 2,  [](T_adatmodul& dm) -> QWidget* { return new T_gepjarmuvek(dm); }},
        {13, 1, "menu_soforok_13",       1005, nullptr,      H,                  true,  false, 3,  [](T_adatmodul& dm) -> QWidget* { return new T_cegfuggo_lista(dm, SoforokLeiras()); }},
        {14, 1, "menu_uticelok_14",      1006, nullptr,      H,                  true,  false, 4,  [](T_adatmodul& dm) -> QWidget* { return new T_cegfuggo_lista(dm, UticelokLeiras()); }},
        {15, 1, "menu_korutak_15",       1001, nullptr,      H,                  true,  false, 5,  [](T_adatmodul& dm) -> QWidget* { return new T_korutak(dm); }},
        {16, 1, "menu_allomasok_16",     1007, nullptr,      H,                  true,  false, 6,  [](T_adatmodul& dm) -> QWidget* { return new T_cegfuggo_lista(dm, AllomasokLeiras()); }},
        {21, 2, "menu_telepulesek_21",   1009, nullptr,      H,                  false, false, -1, [](T_adatmodul& dm) -> QWidget* { return new T_telepulesek(dm); }},
        {22, 2, "menu_tavolsagok_22",    1010, nullptr,      H,                  false, false, -1, [](T_adatmodul& dm) -> QWidget* { return new T_tavolsagok(dm); }},
        {23, 2, "menu_uzemanyagarak_23", 1011, nullptr,      H,                  false, false, -1, [](T_adatmodul& dm) -> QWidget* { return new T_uzemanyagarak(dm); }},
        {26, 2, "menu_naptar_26",        1022, nullptr,      H,                  false, false, -1, [](T_adatmodul& dm) -> QWidget* { return new T_naptar(dm); }},
        {25, 2, "menu_arhivalas_25",     1019, "menu_v3",    ScreenKind::Modal,  false, false, 8,  [](T_adatmodul& dm) -> QWidget* { return new T_arhivalas(dm); }},
        {36, 3, "menu_varazslo_36",      1021, nullptr,      ScreenKind::Action, false, false, -1, {}},
        {31, 3, "menu_beallitasok_31",   1014, "lfcPanel1",  H,                  false, false, -1, [](T_adatmodul& dm) -> QWidget* { return new T_beallitasok(dm); }},
        {32, 3, "menu_nyelvek_32",       1015, nullptr,      H,                  false, false, -1, [](T_adatmodul&) -> QWidget* { return new T_nyelvek(); }},
        {33, 3, "menu_szinsemak_33",     1016, nullptr,      H,                  false, false, -1, [](T_adatmodul&) -> QWidget* { return new T_szinsemak(); }},
        {34, 3, "menu_nevjegy_34",       1017, "menu_v2",    H,                  false, false, -1, [](T_adatmodul&) -> QWidget* { return new T_nevjegy(); }},
    };
    // clang-format on
    return table;
}

// A row's index is the menu number that ScreenEntry::menu refers to, numbered left to right. The
// main window keeps exactly four menu slots, so this table must not grow beyond four rows.
const std::vector<MenuEntry>& MenuTable() {
    static const std::vector<MenuEntry> table{
        {"nyilvantartas_menu", 20, 65, "menu_nyilvantartas", 1002},
        {"cegek_menu", 155, 145, "menu_cegadatok", 1008},
        {"karbantartas_menu", 290, 130, "menu_karbantartas", 1013},
        {"egyeb_menu", 425, 160, "menu_egyeb", 1018},
    };
    return table;
}

// Linear search; with duplicate codes the first row wins. The returned pointer points into the
// static table.
const ScreenEntry* FindScreen(int code) {
    for (const ScreenEntry& e : ScreenTable())
        if (e.code == code) return &e;
    return nullptr;
}

int ShortcutCode(int key) {
    // Qt::Key_0 to Qt::Key_9 are consecutive key values, so subtracting Key_0 gives the digit.
    // Keypad and other keys return 0 here.
    if (key < Qt::Key_0 || key > Qt::Key_9) return 0;
    const int digit = key - Qt::Key_0;
    // Because digit is 0-9, rows with altDigit -1 never match. For example, Key_2 gives digit 2,
    // which is the drivers row, code 13; Key_9 matches no row and returns 0.
    for (const ScreenEntry& e : ScreenTable())
        if (e.altDigit == digit) return e.code;
    return 0;
}
