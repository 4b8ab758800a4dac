/*
 * Checks the colour record the controls use. TlfcColorSlots maps each index to a property name and
 * a scheme key, and a default-built TlfcColors holds a value for each slot. colorAt and setColorAt
 * reach those values by index, and ToQColor and FromQColor convert a stored value to and from a
 * QColor.
 */
#include "services/TlfcColors.h"

#include <gtest/gtest.h>

namespace {

// Index, property, scheme key and value before any scheme, as the controls address them.
const struct {
    int index;
    const char* property;
    const char* key;
    ColorValue defaultValue;
} kSlots[] = {
    {0, "ColorBackground", "hatter", 10513980},
    {1, "ColorBorder", "keret", 13148270},
    {2, "ColorFocused", "fokuszalt", 15127230},
    {3, "ColorSelected", "kivalasztott", 16777215},
    {4, "ColorHighlight", "kiemelt", 7884840},
    {5, "ColorArrow", "nyil", 0},
    {6, "ColorFrame", "ablak_keret", 0},
    {7, "ColorCaption", "fejlec", 0},
    {8, "ColorCaptionActivate", "fejlec_aktiv", 16777215},
    {9, "ColorCaptionDeactivate", "fejlec_nem_aktiv", 8421504},
    {10, "ColorCaptionCloseActivate", "fejlec_bezar_aktiv", 255},
    {11, "ColorCaptionCloseDeactivate", "fejlec_bezar_nem_aktiv", 128},
    {12, "ColorCaptionHelpActivate", "fejlec_segitseg_aktiv", 8421376},
    {13, "ColorCaptionHelpDeactivate", "fejlec_segitseg_nem_aktiv", 8388608},
    {14, "ColorCaptionMinimizeActivate", "fejlec_kicsinyites_aktiv", 65280},
    {15, "ColorCaptionMinimizeDeactivate", "fejlec_kicsinyites_nem_aktiv", 32768},
    {16, "ColorCaptionStateActivate", "fejlec_nagyitas_aktiv", 65535},
    {17, "ColorCaptionStateDeactivate", "fejlec_nagyitas_nem_aktiv", 32896},
};

TEST(TlfcColors, SlotsByIndexCarryNameKeyAndDefault) {
    const TlfcColors defaults;
    for (const auto& s : kSlots) {
        SCOPED_TRACE(s.property);
        EXPECT_STREQ(TlfcColorSlots[s.index].property, s.property);
        EXPECT_STREQ(TlfcColorSlots[s.index].schemeKey, s.key);
        EXPECT_EQ(defaults.colorAt(s.index), s.defaultValue);
    }
}

TEST(TlfcColors, SetColorAtChangesOnlyThatIndex) {
    for (const auto& s : kSlots) {
        SCOPED_TRACE(s.property);
        TlfcColors colors;
        colors.setColorAt(s.index, 0x123456u);
        // The inner loop reads kSlots[i] for every index below TlfcColors::kCount, so the table
        // must list the slots in index order and cover each of them.
        for (int i = 0; i < TlfcColors::kCount; ++i)
            EXPECT_EQ(colors.colorAt(i), i == s.index ? 0x123456u : kSlots[i].defaultValue);
    }
    TlfcColors colors;
    // setColorAt ignores an index outside the slots, so the record stays equal to a default one,
    // and colorAt answers 0 for such an index.
    colors.setColorAt(-1, 1);
    colors.setColorAt(18, 1);
    EXPECT_EQ(colors, TlfcColors());
    EXPECT_EQ(colors.colorAt(18), 0u);
}

TEST(TlfcColors, ConvertsToQColorRedInTheLowByte) {
    // A value is laid out as 0xBBGGRR, with red in the low byte. 255 is pure red, 16711680
    // (0xFF0000) is pure blue, and 10513980 (0xA06E3C) gives red 0x3C, green 0x6E and blue 0xA0.
    // FromQColor packs that colour back into the same number.
    EXPECT_EQ(ToQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(16711680), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(10513980), QColor(0x3C, 0x6E, 0xA0));
    EXPECT_EQ(FromQColor(QColor(0x3C, 0x6E, 0xA0)), 10513980u);
}

} // namespace
