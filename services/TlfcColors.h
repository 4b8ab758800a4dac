#pragma once
#include <QColor>
#include <QtGlobal>
#include <array>

// A colour in the program's encoding: red in bits 0-7, green in 8-15, blue in 16-23 (255 is red).
using ColorValue = quint32;

inline QColor ToQColor(ColorValue color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline ColorValue FromQColor(const QColor& color) {
    return ColorValue(color.red()) | ColorValue(color.green()) << 8 | ColorValue(color.blue()) << 16;
}

// The eighteen colours every themed control carries, filled from the colour scheme. The fields stand in
// the stored order with the values in force before any scheme is loaded; controls address them by index
// (TlfcColorSlots).
struct TlfcColors {
    ColorValue ColorArrow = 0;
    ColorValue ColorBackground = 10513980;
    ColorValue ColorBorder = 13148270;
    ColorValue ColorCaption = 0;
    ColorValue ColorCaptionActivate = 16777215;
    ColorValue ColorCaptionDeactivate = 8421504;
    ColorValue ColorCaptionCloseActivate = 255;
    ColorValue ColorCaptionCloseDeactivate = 128;
    ColorValue ColorCaptionHelpActivate = 8421376;
    ColorValue ColorCaptionHelpDeactivate = 8388608;
    ColorValue ColorCaptionMinimizeActivate = 65280;
    ColorValue ColorCaptionMinimizeDeactivate = 32768;
    ColorValue ColorCaptionStateActivate = 65535;
    ColorValue ColorCaptionStateDeactivate = 32896;
    ColorValue ColorFocused = 15127230;
    ColorValue ColorFrame = 0;
    ColorValue ColorHighlight = 7884840;
    ColorValue ColorSelected = 16777215;

    static constexpr int kCount = 18;

    ColorValue colorAt(int index) const;          // 0 outside 0-17
    void setColorAt(int index, ColorValue color); // outside 0-17 nothing changes
    bool operator==(const TlfcColors&) const = default;
};

// One colour of the record: its property name on the controls and its key in a colour scheme.
struct TlfcColorSlot {
    const char* property;
    const char* schemeKey;
    ColorValue TlfcColors::*field;
};

// The colours by index, the index every control's colour setter takes.
inline constexpr std::array<TlfcColorSlot, TlfcColors::kCount> TlfcColorSlots{{
    {"ColorBackground", "hatter", &TlfcColors::ColorBackground},
    {"ColorBorder", "keret", &TlfcColors::ColorBorder},
    {"ColorFocused", "fokuszalt", &TlfcColors::ColorFocused},
    {"ColorSelected", "kivalasztott", &TlfcColors::ColorSelected},
    {"ColorHighlight", "kiemelt", &TlfcColors::ColorHighlight},
    {"ColorArrow", "nyil", &TlfcColors::ColorArrow},
    {"ColorFrame", "ablak_keret", &TlfcColors::ColorFrame},
    {"ColorCaption", "fejlec", &TlfcColors::ColorCaption},
    {"ColorCaptionActivate", "fejlec_aktiv", &TlfcColors::ColorCaptionActivate},
    {"ColorCaptionDeactivate", "fejlec_nem_aktiv", &TlfcColors::ColorCaptionDeactivate},
    {"ColorCaptionCloseActivate", "fejlec_bezar_aktiv", &TlfcColors::ColorCaptionCloseActivate},
    {"ColorCaptionCloseDeactivate", "fejlec_bezar_nem_aktiv", &TlfcColors::ColorCaptionCloseDeactivate},
    {"ColorCaptionHelpActivate", "fejlec_segitseg_aktiv", &TlfcColors::ColorCaptionHelpActivate},
    {"ColorCaptionHelpDeactivate", "fejlec_segitseg_nem_aktiv", &TlfcColors::ColorCaptionHelpDeactivate},
    {"ColorCaptionMinimizeActivate", "fejlec_kicsinyites_aktiv", &TlfcColors::ColorCaptionMinimizeActivate},
    {"ColorCaptionMinimizeDeactivate", "fejlec_kicsinyites_nem_aktiv",
     &TlfcColors::ColorCaptionMinimizeDeactivate},
    {"ColorCaptionStateActivate", "fejlec_nagyitas_aktiv", &TlfcColors::ColorCaptionStateActivate},
    {"ColorCaptionStateDeactivate", "fejlec_nagyitas_nem_aktiv", &TlfcColors::ColorCaptionStateDeactivate},
}};

inline ColorValue TlfcColors::colorAt(int index) const {
    return index >= 0 && index < kCount ? this->*TlfcColorSlots[index].field : 0;
}

inline void TlfcColors::setColorAt(int index, ColorValue color) {
    if (index >= 0 && index < kCount) this->*TlfcColorSlots[index].field = color;
}
