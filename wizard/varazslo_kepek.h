#pragma once
#include <QPixmap>

// The 50 x 50 pictures of the setup wizard's pages, drawn in code: a wand on the welcome page, a building
// for the company pages, a car for the vehicle pages, a person for the drivers and a pin for the
// destinations; a question page adds a question mark, the company choice a tick.
enum class VarazsloKep {
    Udvozles,
    Ceg,
    CegKerdes,
    CegValasztas,
    Jarmu,
    JarmuKerdes,
    Sofor,
    SoforKerdes,
    Uticel,
    UticelKerdes
};

QPixmap VarazsloKepe(VarazsloKep kep);
