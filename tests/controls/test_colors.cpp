/*
 * Checks the colour records behind the controls: indexed access and SetColorByIndex bounds,
 * ApplyColors walking a whole widget tree, and SetCurrentColors recolouring live controls and
 * seeding new ones. It also checks ApplyPopupColors' fixed values and the TlfcInputLook fill rules
 * every input control follows under mouse and focus. Each control publishes only some indexes of
 * the record, and the tests compare the rest against a default record. The Colours fixture resets
 * the global current record after each test because SetCurrentColors changes what later controls
 * start from.
 */
#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcListBox.h"
#include "controls/TlfcMemo.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "controls/TlfcSecretPanel.h"
#include "controls/TlfcTreeView.h"
#include "controls/lfcControls.h"
#include "widget_helpers.h"

#include <QEnterEvent>
#include <gtest/gtest.h>
#include <set>

namespace {

// A record whose every colour differs from the defaults and from each other.
TlfcColors distinctColors() {
    // Index i gets 0x010203 times (i + 7): index 0 gives 0x070E15 and index 17 gives 0x183048. No
    // byte carries, so every index gets a different value.
    TlfcColors colors;
    for (int i = 0; i < TlfcColors::kCount; ++i)
        colors.setColorAt(i, ColorValue(0x010203 * (i + 7)));
    return colors;
}

// Restores the record in force after each test.
class Colours : public ::testing::Test {
protected:
    // Resets to a default-constructed record, so later tests see defaults whatever was current
    // before.
    void TearDown() override { SetCurrentColors(TlfcColors{}); }
};

TEST_F(Colours, SetColorByIndexChangesOnlyValidIndexes) {
    for (int index = 0; index < TlfcColors::kCount; ++index) {
        TlfcColors colors;
        // Each valid index must change exactly its own slot, checked by comparing with a default
        // record given the same single change.
        SetColorByIndex(colors, index, 4242);
        EXPECT_EQ(colors.colorAt(index), 4242u) << index;
        TlfcColors expected;
        expected.setColorAt(index, 4242);
        EXPECT_EQ(colors, expected) << index;
    }
    // Out-of-range indexes, including one just past the top, must leave the record equal to a
    // default one.
    for (int index : {-1, 18, 100}) {
        TlfcColors colors;
        SetColorByIndex(colors, index, 4242);
        EXPECT_EQ(colors, TlfcColors{}) << index;
    }
}

TEST_F(Colours, ApplyColorsSetsThePublishedColoursOfTheWholeTree) {
    QWidget screen;
    auto* frame = new TlfcFormPanel(&screen);
    auto* panel = new TlfcPanel(frame);
    auto* button = new TlfcButton(panel);
    auto* label = new TlfcLabel(panel);
    auto* bar = new TlfcProgressBar(frame);
    auto* edit = new TlfcEdit(frame);
    auto* menu = new TlfcSecretPanel(frame);
    const std::set<int> captionColours{0, 1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // The controls are nested up to three levels, so ApplyColors must recurse. Listed indexes must
    // take the scheme's value and every other index must keep the default.
    const std::vector<std::pair<const TlfcComponent*, std::set<int>>> published{
        {frame, captionColours}, {panel, {0, 1}},  {button, {0, 1, 2, 4, 5}},
        {label, {0, 1}},         {bar, {0, 1, 2}}, {edit, {0, 1, 2, 3, 4}},
        {menu, {0, 1}},
    };
    const TlfcColors scheme = distinctColors();
    ApplyColors(&screen, scheme);
    for (const auto& [control, indexes] : published)
        for (int i = 0; i < TlfcColors::kCount; ++i)
            EXPECT_EQ(control->Colors().colorAt(i),
                      indexes.count(i) ? scheme.colorAt(i) : TlfcColors{}.colorAt(i))
                << dynamic_cast<const QObject*>(control)->metaObject()->className() << " index " << i;
}

TEST_F(Colours, SetCurrentColorsRecoloursEveryWindowAndNewControlsStartFromIt) {
    TlfcButton existing;
    const TlfcColors scheme = distinctColors();
    SetCurrentColors(scheme);
    EXPECT_EQ(CurrentColors(), scheme);
    EXPECT_EQ(existing.ColorBackground(), scheme.ColorBackground);
    // An existing button takes the new values only for the indexes it publishes.
    EXPECT_EQ(existing.ColorSelected(), TlfcColors{}.ColorSelected); // not published by a button
    TlfcLabel created;
    EXPECT_EQ(created.Colors(), scheme); // the whole record, unpublished colours included
}

TEST_F(Colours, ApplyPopupColorsGivesEachKindItsFixedColours) {
    constexpr ColorValue white = 16777215, navy = 8388608, light = 15127230;
    SetCurrentColors(distinctColors());
    QWidget form;
    auto* frame = new TlfcFormPanel(&form);
    auto* button = new TlfcButton(frame);
    auto* bar = new TlfcProgressBar(frame);
    auto* label = new TlfcLabel(frame);
    auto* panel = new TlfcPanel(frame);
    auto* menu = new TlfcSecretPanel(frame);
    auto* edit = new TlfcEdit(frame);
    // Captured after SetCurrentColors, so the controls start from the distinct record. Unchanged
    // indexes are compared against it.
    const TlfcColors before = CurrentColors();
    ApplyPopupColors(&form);
    auto expect = [&](const TlfcComponent* c, std::map<int, ColorValue> changed, const char* name) {
        for (int i = 0; i < TlfcColors::kCount; ++i)
            EXPECT_EQ(c->Colors().colorAt(i), changed.count(i) ? changed[i] : before.colorAt(i))
                << name << " " << i;
    };
    expect(frame, {{0, white}}, "frame");
    expect(button, {{0, white}, {1, navy}, {2, light}, {4, light}}, "button");
    expect(bar, {{0, white}, {1, navy}, {2, light}}, "progress bar");
    expect(label, {{0, white}, {1, navy}}, "label");
    expect(panel, {{0, white}, {1, navy}}, "panel");
    expect(menu, {{0, white}, {1, navy}}, "sliding menu");
    // The edit is expected to keep every colour it started with.
    expect(edit, {}, "edit");
}

TEST(InputLook, FillFollowsFocusThenMouse) {
    const TlfcColors colors = distinctColors();
    // The first flag wins: when set the fill is ColorSelected. Otherwise the second flag picks
    // ColorFocused over ColorBackground.
    EXPECT_EQ(TlfcInputLook::FillColor(colors, false, false), colors.ColorBackground);
    EXPECT_EQ(TlfcInputLook::FillColor(colors, false, true), colors.ColorFocused);
    EXPECT_EQ(TlfcInputLook::FillColor(colors, true, false), colors.ColorSelected);
    EXPECT_EQ(TlfcInputLook::FillColor(colors, true, true), colors.ColorSelected);
}

void enter(QWidget* w) {
    // A synthetic event makes the state independent of where the real pointer is.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &event);
}

void leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

template <typename Control> void checkStates(const char* name) {
    const TlfcColors colors = distinctColors();
    QWidget window;
    // A second edit holds focus so the control can be moved in and out of focus.
    auto* other = new TlfcEdit(&window);
    auto* control = new Control(&window);
    control->move(0, 40);
    ApplyColors(&window, colors);
    ASSERT_TRUE(ShowActive(&window));
    other->setFocus();
    auto base = [&] { return FromQColor(control->palette().color(QPalette::Base)); };
    EXPECT_EQ(base(), colors.ColorBackground) << name;
    enter(control);
    EXPECT_EQ(base(), colors.ColorFocused) << name;
    control->setFocus();
    // Focus outranks the mouse: with the pointer still inside, focus gives ColorSelected.
    EXPECT_EQ(base(), colors.ColorSelected) << name;
    other->setFocus();
    // Losing focus with the pointer still inside falls back to the mouse colour, not the
    // background.
    EXPECT_EQ(base(), colors.ColorFocused) << name;
    leave(control);
    EXPECT_EQ(base(), colors.ColorBackground) << name;
    // Changing the background in the plain state must update the palette at once.
    control->SetColorBackground(255);
    EXPECT_EQ(base(), 255u) << name;
    // on pure red black reads at 5.3:1, white only at 4:1
    EXPECT_EQ(control->palette().color(QPalette::Text), QColor(Qt::black)) << name << ": text reads on red";

    const QImage image = Picture(control);
    // The border is two pixels wide at the left and the right, and it also runs along the bottom
    // row.
    EXPECT_TRUE(IsColor(image, 0, 5, colors.ColorBorder)) << name;
    EXPECT_TRUE(IsColor(image, 1, 5, colors.ColorBorder)) << name;
    EXPECT_TRUE(IsColor(image, control->width() - 2, 5, colors.ColorBorder)) << name;
    EXPECT_TRUE(IsColor(image, 5, control->height() - 1, colors.ColorBorder)) << name;
}

TEST(InputLook, EveryInputControlFollowsMouseAndFocus) {
    checkStates<TlfcEdit>("edit");
    checkStates<TlfcListBox>("list box");
    checkStates<TlfcComboBox>("combo box");
    checkStates<TlfcTreeView>("tree view");
    checkStates<TlfcMemo>("memo");
}

TEST(InputLook, ComboBoxKeepsItsFillWhileItsListIsOpen) {
    QWidget window;
    auto* other = new TlfcEdit(&window);
    auto* combo = new TlfcComboBox(&window);
    combo->move(0, 40);
    combo->addItems({QStringLiteral("Győr"), QStringLiteral("Pécs")});
    ASSERT_TRUE(ShowActive(&window));
    other->setFocus();
    enter(combo);
    // While the list is open, losing focus and the pointer leaving must not change the fill. Only
    // closing the list brings back the background.
    combo->showPopup();
    other->setFocus();
    leave(combo);
    EXPECT_EQ(combo->Look().Fill(), combo->ColorFocused());
    combo->hidePopup();
    EXPECT_EQ(combo->Look().Fill(), combo->ColorBackground());
}

} // namespace
