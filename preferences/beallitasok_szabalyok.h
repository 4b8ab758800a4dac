#pragma once

// The settings screen's decisions, without widgets.

// Pixels per tick of the sliding menus for the index of the chosen speed (0-8); 25 for none or another.
inline int MenuStep(int index) { return index >= 0 && index <= 8 ? 5 * (index + 1) : 25; }

// The page a node of the options tree shows, by its position 0-14.
enum class BeallitasLap { Nincs, Zetu, Egyeb };
inline BeallitasLap LapOfNode(int position) {
    return position == 1 ? BeallitasLap::Zetu : position == 14 ? BeallitasLap::Egyeb : BeallitasLap::Nincs;
}
