#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcYearCalendar.h"
#include "controls/lfcControls.h"
#include "engine/ini/IniFile.h"
#include "services/lfcContrast.h"
#include "widget_helpers.h"
#include "zetu_config.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(Contrast, RatiosFollowTheRelativeLuminance) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, // the grey that just fails for text
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x6E, 0xA0, 0xC8), QColor(0x3C, 0x6E, 0xA0), 1.91}, // the labels of the old grey scheme
        {Qt::red, Qt::white, 4.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01);
    }
    // black or white: whichever is further, so never below 4.58 on any fill
    for (int grey = 0; grey < 256; grey += 5) {
        const QColor fill(grey, grey, grey);
        EXPECT_GE(ContrastRatio(ContrastText(fill), fill), 4.58) << grey;
    }
    EXPECT_EQ(ContrastText(QColor(0x3C, 0x6E, 0xA0)), QColor(Qt::white));
    EXPECT_EQ(ContrastText(QColor(0xE6, 0xD2, 0xBE)), QColor(Qt::black));
}

TEST(Contrast, AFixedColourIsMadeReadableKeepingItsHue) {
    const struct {
        QColor wanted, fill;
        double minimum;
    } cases[] = {
        {Qt::red, Qt::white, 4.5},
        {Qt::red, Qt::white, 7.0},
        {Qt::red, QColor(0x30, 0x58, 0x80), 4.5},
        {Qt::red, Qt::black, 4.5},
        {QColor(0x80, 0, 0), Qt::black, 3.0},
        {Qt::yellow, Qt::white, 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.name().toStdString() + " on " + c.fill.name().toStdString());
        const QColor got = ReadableOn(c.wanted, c.fill, c.minimum);
        EXPECT_GE(ContrastRatio(got, c.fill), c.minimum);
        if (ContrastRatio(c.wanted, c.fill) < c.minimum) {
            EXPECT_LT(ContrastRatio(got, c.fill), c.minimum + 0.5) << "no further than needed";
        } else {
            EXPECT_EQ(got, c.wanted) << "already reads: unchanged";
        }
        if (c.wanted.hsvSaturation() > 0 && got.hsvSaturation() > 0) {
            EXPECT_NEAR(got.hsvHue(), c.wanted.hsvHue(), 3);
        }
    }
}

TEST(Contrast, AFadedTextIsFainterButStillReads) {
    const struct {
        QColor text, fill;
        double minimum, expected;
    } cases[] = {
        {Qt::black, Qt::white, 7.0, 8.4},                // 21 / 2.5
        {QColor(0, 0, 0x80), Qt::white, 4.5, 6.4},       // navy: 16 / 2.5
        {QColor(0, 0, 0x80), Qt::white, 7.0, 7.0},       // never below the floor
        {Qt::white, QColor(0x30, 0x58, 0x80), 4.5, 4.5}, // 7.4 / 2.5 is below the floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.name().toStdString() + " on " + c.fill.name().toStdString());
        const QColor faded = FadedOn(c.text, c.fill, c.minimum);
        EXPECT_NEAR(ContrastRatio(faded, c.fill), c.expected, 0.1);
        EXPECT_GE(ContrastRatio(faded, c.fill), c.minimum);
    }
    // a text that only just reads cannot fade
    const QColor weak(0x76, 0x76, 0x76);
    EXPECT_EQ(FadedOn(weak, Qt::white, 4.5), weak);
}

// --- the delivered colour schemes ---------------------------------------------------------------------

// A scheme file as the program reads it: the record of the controls and the screens' own keys.
struct Scheme {
    QString name;
    TlfcColors record;
    QHash<QString, QColor> keys;
    QColor key(const char* k) const { return keys.value(QLatin1String(k)); }
    QColor at(int index) const { return ToQColor(record.colorAt(index)); }
};

std::vector<Scheme> deliveredSchemes() {
    std::vector<Scheme> schemes;
    const QDir folder(QStringLiteral(ZETU_SOURCE_DIR "/data/szin"));
    for (const QString& file : folder.entryList({QStringLiteral("*.zrs")}, QDir::Files, QDir::Name)) {
        const ini::IniFile ini(folder.filePath(file));
        Scheme s;
        s.name = file.chopped(4);
        for (const auto& [key, value] : ini.readSection(QStringLiteral("SZINEK")))
            s.keys.insert(key, ToQColor(ColorValue(ini::IniFile::parseInteger(value).value_or(0))));
        for (int i = 0; i < TlfcColors::kCount; ++i)
            s.record.setColorAt(i, FromQColor(s.keys.value(QLatin1String(TlfcColorSlots[i].schemeKey))));
        schemes.push_back(s);
    }
    return schemes;
}

struct Pair {
    std::string what;
    QColor front, back;
};

// Every text a scheme puts on a background, by the colour roles of the controls and the screens: labels,
// panel captions, grid titles and disabled inputs in ColorBorder on ColorBackground; inputs, grid cells and
// buttons black or white on each fill they take; the caption bar, the title bands, the totals bar, the main
// window's menus and footer by their screen keys; and the colours the program computes (red days, warnings,
// faded captions of disabled buttons) on the fills they are drawn on.
std::vector<Pair> textPairs(const Scheme& s) {
    const QColor hatter = s.at(0), keret = s.at(1), fokuszalt = s.at(2), kivalasztott = s.at(3),
                 kiemelt = s.at(4);
    const double floor = TextContrastFloor(s.record);
    std::vector<Pair> pairs{
        {"label", keret, hatter},
        {"caption bar, active", s.at(8), s.at(7)},
        {"caption bar, inactive", s.at(9), s.at(7)},
        {"title band", s.key("cimsor_szoveg"), s.key("cimsor_hatter")},
        {"totals", Qt::white, s.key("cimsor_hatter")},
        {"totals warning", ReadableOn(s.at(10), s.key("cimsor_hatter"), floor), s.key("cimsor_hatter")},
        {"yearly data warning", ReadableOn(s.at(10), hatter, floor), hatter},
        {"menu", s.key("menu_szoveg"), s.key("menu_hatter")},
        {"menu under the mouse", s.key("menu_szoveg"), s.key("menu_fokuszalt")},
        {"menu item disabled", FadedOn(s.key("menu_szoveg"), s.key("menu_hatter"), floor),
         s.key("menu_hatter")},
        {"footer", s.key("megjegyzes_szoveg"), hatter},
        {"button disabled", FadedOn(ContrastText(hatter), hatter, floor), hatter},
    };
    for (const auto& [role, fill] : std::map<std::string, QColor>{{"background", hatter},
                                                                  {"focused", fokuszalt},
                                                                  {"selected", kivalasztott},
                                                                  {"highlight", kiemelt}}) {
        pairs.push_back({"text on " + role, ContrastText(fill), fill});
        if (role != "highlight")
            pairs.push_back({"red day on " + role, ReadableOn(Qt::red, fill, floor), fill});
    }
    return pairs;
}

// Borders and the marks of focus and state: 3:1 against what they are drawn on.
std::vector<Pair> markPairs(const Scheme& s) {
    const QColor hatter = s.at(0), keret = s.at(1), fokuszalt = s.at(2), kiemelt = s.at(4);
    std::vector<Pair> pairs{
        {"border", keret, hatter},
        {"focus frame", ReadableOn(kiemelt, hatter, kMarkContrast), hatter},
        {"focus frame under the mouse", ReadableOn(kiemelt, fokuszalt, kMarkContrast), fokuszalt},
        {"focus frame in a menu", ReadableOn(kiemelt, s.key("menu_hatter"), kMarkContrast),
         s.key("menu_hatter")},
        {"arrow", ReadableOn(s.at(5), hatter, kMarkContrast), hatter},
    };
    for (int i = 10; i <= 17; ++i) // the caption buttons, active and inactive
        pairs.push_back({TlfcColorSlots[i].schemeKey, s.at(i), s.at(7)});
    return pairs;
}

TEST(DeliveredSchemes, EveryTextReadsAndEveryMarkShows) {
    const std::vector<Scheme> schemes = deliveredSchemes();
    ASSERT_GE(schemes.size(), 4u);
    for (const Scheme& s : schemes) {
        SCOPED_TRACE(s.name.toStdString());
        ASSERT_EQ(s.keys.size(), 24); // every key given
        const double text = s.name == QLatin1String("kontraszt") ? kHighTextContrast : kTextContrast;
        for (const Pair& p : textPairs(s))
            EXPECT_GE(ContrastRatio(p.front, p.back), text)
                << p.what << ": " << p.front.name().toStdString() << " on " << p.back.name().toStdString();
        for (const Pair& p : markPairs(s))
            EXPECT_GE(ContrastRatio(p.front, p.back), kMarkContrast)
                << p.what << ": " << p.front.name().toStdString() << " on " << p.back.name().toStdString();
    }
}

// What the controls draw is what the pairs above say: a label, an enabled and a disabled button and every
// cell of the year calendar, under each scheme.
TEST(DeliveredSchemes, TheControlsDrawThePairsThatRead) {
    const TlfcColors before = CurrentColors();
    for (const Scheme& s : deliveredSchemes()) {
        SCOPED_TRACE(s.name.toStdString());
        const double text = s.name == QLatin1String("kontraszt") ? kHighTextContrast : kTextContrast;
        SetCurrentColors(s.record);
        QWidget window;
        auto* label = new TlfcLabel(QStringLiteral("Rendszám"), &window);
        auto* button = new TlfcButton(&window);
        button->SetCaption(QStringLiteral("Tovább"));
        auto* calendar = new TlfcYearCalendar(&window);
        ApplyColors(&window, s.record);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), s.at(1));
        EXPECT_EQ(label->palette().color(QPalette::Window), s.at(0));
        EXPECT_GE(ContrastRatio(button->CaptionColor(), button->FillColor()), text);
        button->setEnabled(false);
        EXPECT_GE(ContrastRatio(button->CaptionColor(), button->FillColor()), text);
        for (int year : {2023, QDate::currentDate().year()}) {
            calendar->SetYear(quint16(year));
            for (int row = 0; row < 13; ++row)
                for (int column = 0; column < 38; ++column) {
                    const TlfcYearCalendar::CellLook look = calendar->LookOf(row, column);
                    if (look.text.isEmpty()) continue;
                    ASSERT_GE(ContrastRatio(look.text_color, look.background), text)
                        << year << " row " << row << " column " << column;
                }
        }
    }
    SetCurrentColors(before);
}

// --- the disabled look ---------------------------------------------------------------------------------

// The colour the caption is painted in: the commonest colour inside the button's frame other than its fill.
QColor paintedCaption(TlfcButton& button) {
    const QImage picture = Picture(&button);
    const QColor fill = button.FillColor();
    QHash<QRgb, int> counts;
    for (int y = 5; y < picture.height() - 5; ++y)
        for (int x = 5; x < picture.width() - 5; ++x)
            if (QColor(picture.pixel(x, y)) != fill) ++counts[picture.pixel(x, y) & RGB_MASK];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// A disabled Next in every colour set: the delivered schemes, the fixed pop-up colours and the wizard's own
// navy button text over them. Its caption is clearly fainter than the enabled one yet still reads, and it
// shows no focus frame although it is the default button.
TEST(DisabledButtons, LookDisabledInEveryColourSet) {
    struct ColourSet {
        std::string name;
        std::function<void(TlfcButton&)> apply;
    };
    std::vector<ColourSet> sets;
    for (const Scheme& s : deliveredSchemes())
        sets.push_back({s.name.toStdString(), [s](TlfcButton& b) { ApplyColors(&b, s.record); }});
    sets.push_back({"pop-up", [](TlfcButton& b) { ApplyPopupColors(b.parentWidget()); }});
    sets.push_back({"wizard", [](TlfcButton& b) {
                        ApplyPopupColors(b.parentWidget());
                        QPalette p = b.palette();
                        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
                        b.setPalette(p);
                    }});
    for (const ColourSet& set : sets) {
        SCOPED_TRACE(set.name);
        QWidget window;
        window.resize(300, 100);
        auto* next = new TlfcButton(&window);
        next->setGeometry(10, 10, 110, 25);
        QFont bold = next->font();
        bold.setBold(true);
        bold.setPixelSize(13);
        next->setFont(bold);
        next->SetCaption(QStringLiteral("Tovább"));
        next->SetAlignment(Qt::AlignHCenter);
        next->SetDefault(true);
        set.apply(*next);
        const QColor fill = next->FillColor();
        const QImage enabledPicture = Picture(next);
        const QColor enabled = paintedCaption(*next);
        next->setEnabled(false);
        const QImage disabledPicture = Picture(next);
        const QColor disabled = paintedCaption(*next);
        EXPECT_EQ(disabled, next->CaptionColor());
        const double was = ContrastRatio(enabled, fill), is = ContrastRatio(disabled, fill);
        EXPECT_GE(was / is, 1.5) << "enabled " << enabled.name().toStdString() << " (" << was
                                 << "), disabled " << disabled.name().toStdString() << " (" << is << ")";
        EXPECT_GE(is, kTextContrast);
        // the default button's frame (2 pixels inside the border) shows only while it can be pressed
        EXPECT_NE(QColor(enabledPicture.pixel(3, 12)), fill);
        EXPECT_EQ(QColor(disabledPicture.pixel(3, 12)), fill);
    }
}

} // namespace
