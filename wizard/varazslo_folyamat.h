#pragma once
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

// The order of the setup wizard's pages as plain data: the page that closed, how it closed and the facts
// about the tables then, in; the page that comes next, out.
enum class VarazsloLap { P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, Vege };
enum class LapEredmeny { Elore, Vissza, Megsem }; // Next, Back, Cancel (or anything else)

struct VarazsloTenyek {
    bool igen = true;    // a question page: Yes chosen
    int cegek = 0;       // companies stored
    bool jarmu = false;  // the current company has a vehicle
    bool sofor = false;  // ... a driver
    bool uticel = false; // ... a destination
};

inline VarazsloLap KovetkezoLap(VarazsloLap lap, LapEredmeny eredmeny, const VarazsloTenyek& t) {
    using L = VarazsloLap;
    if (eredmeny == LapEredmeny::Megsem) return L::Vege;
    const bool elore = eredmeny == LapEredmeny::Elore;
    switch (lap) {
    case L::P0:
        return elore ? (t.cegek == 0 ? L::P1 : L::P2) : L::Vege;
    case L::P1:
        return elore ? L::P4 : L::P0;
    case L::P2:
        if (!elore) return L::Vege;
        if (t.igen) return L::P1;
        if (!t.jarmu) return L::P4;
        return t.cegek < 2 ? L::P5 : L::P3;
    case L::P3:
        return elore ? (t.jarmu ? L::P5 : L::P4) : L::Vege;
    case L::P4:
        return elore ? L::P5 : (t.jarmu ? L::P5 : L::P2);
    case L::P5:
        return elore ? (t.igen ? L::P4 : (t.sofor ? L::P7 : L::P6)) : L::Vege;
    case L::P6:
        return elore ? L::P7 : (t.sofor ? L::P7 : L::P5);
    case L::P7:
        return elore ? (t.igen ? L::P6 : (t.uticel ? L::P9 : L::P8)) : L::Vege;
    case L::P8:
        return elore ? L::P9 : (t.uticel ? L::P9 : L::P7);
    case L::P9:
        return elore && t.igen ? L::P8 : L::Vege;
    case L::Vege:
        return L::Vege;
    }
    return L::Vege;
}

// The status line of an entry page: what Next still waits for. Each required input in the page's order is
// done, empty, 0 (the start odometer) or not complete yet (a tax number typed in part).
enum class Kitoltes { Kesz, Ures, Nulla, Hianyos };
struct KotelezoBevitel {
    QString felirat; // the input's caption, as its label shows it
    Kitoltes allapot = Kitoltes::Kesz;
};

inline constexpr int kSzovegUres = 12000;       // "Still empty: %1"
inline constexpr int kSzovegNulla = 12001;      // "%1: must not be 0"
inline constexpr int kSzovegHianyos = 12002;    // "%1: not complete yet"
inline constexpr int kSzovegMindenKesz = 12003; // every input done: Enter goes on
inline constexpr int kSzovegEsMeg = 12004;      // "(and %1 more)"

// Names the first input that is not done and how many more are not; with every input done, says that Enter
// goes on.
inline QString KitoltesSzoveg(const std::vector<KotelezoBevitel>& bevitelek,
                              const std::function<QString(int)>& text) {
    const auto first = std::find_if(bevitelek.begin(), bevitelek.end(),
                                    [](const KotelezoBevitel& b) { return b.allapot != Kitoltes::Kesz; });
    if (first == bevitelek.end()) return text(kSzovegMindenKesz);
    const int number = first->allapot == Kitoltes::Ures    ? kSzovegUres
                       : first->allapot == Kitoltes::Nulla ? kSzovegNulla
                                                           : kSzovegHianyos;
    QString line = text(number).arg(first->felirat);
    const auto more = std::count_if(first + 1, bevitelek.end(),
                                    [](const KotelezoBevitel& b) { return b.allapot != Kitoltes::Kesz; });
    if (more > 0) line += QLatin1Char(' ') + text(kSzovegEsMeg).arg(more);
    return line;
}
