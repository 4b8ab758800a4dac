/*
 * Exercises TlfcButton by its visible behaviour: grouped down state and AllowAllUp, SetDown, modal
 * results, mouse and keyboard activation (default, cancel and accelerator letters), ampersand
 * handling in captions, and painting. Each test puts heap-allocated buttons under a stack parent
 * that deletes them, and a QSignalSpy on OnClick counts the clicks. Keyboard and mouse tests need
 * ShowActive to succeed first, because focus and input only reach an active window. The pixel
 * checks go through Picture and IsColor from widget_helpers.
 */
#include "controls/TlfcButton.h"
#include "controls/TlfcEdit.h"
#include "controls/lfcControls.h"
#include "widget_helpers.h"

#include <QDialog>
#include <QKeySequence>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Used both as the fill given to buttons and as the one colour inkColumns treats as empty.
constexpr ColorValue kWhite = 16777215;

TEST(TlfcButton, GroupKeepsOneDownAndAllowAllUpLetsItRise) {
    QWidget parent;
    auto* first = new TlfcButton(&parent);
    auto* second = new TlfcButton(&parent);
    auto* otherGroup = new TlfcButton(&parent);
    for (TlfcButton* b : {first, second})
        b->SetGroupIndex(1);
    otherGroup->SetGroupIndex(2);
    // Only the second button is spied on, so clicks on the first or on the other group never add
    // to this count.
    QSignalSpy clicks(second, &TlfcButton::OnClick);

    // Putting the group-2 button down first lets the later check show that clicks in group 1 do
    // not lift it.
    otherGroup->Click();
    first->Click();
    EXPECT_TRUE(first->Down());
    second->Click();
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down()) << "the sibling of the same group rises";
    EXPECT_TRUE(otherGroup->Down()) << "another group is left alone";
    // One click: the second button's first click. The first button's own click is not counted by
    // this spy.
    EXPECT_EQ(clicks.count(), 1);

    // A click on a button that is already down changes nothing and emits nothing while AllowAllUp
    // is off.
    second->Click();
    EXPECT_TRUE(second->Down()) << "a down button ignores clicks without AllowAllUp";
    EXPECT_EQ(clicks.count(), 1);

    second->SetAllowAllUp(true);
    second->Click();
    EXPECT_FALSE(second->Down());
    EXPECT_EQ(clicks.count(), 2) << "rising with AllowAllUp clicks";
}

// SetDown goes through a click. A grouped button stays down, a repeated value is ignored, and an
// ungrouped button emits the click but does not stay down.
TEST(TlfcButton, SettingDownPerformsAClick) {
    QWidget parent;
    auto* grouped = new TlfcButton(&parent);
    grouped->SetGroupIndex(3);
    QSignalSpy clicks(grouped, &TlfcButton::OnClick);
    grouped->SetDown(true);
    EXPECT_TRUE(grouped->Down());
    grouped->SetDown(true);
    EXPECT_EQ(clicks.count(), 1) << "the same value is no click";

    auto* plain = new TlfcButton(&parent);
    QSignalSpy plainClicks(plain, &TlfcButton::OnClick);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down()) << "without a group a click does not keep it down";
    EXPECT_EQ(plainClicks.count(), 1);
}

// With a modal result set, Click gives that result to the enclosing dialog and hides it, and
// OnClick is never emitted.
TEST(TlfcButton, ModalResultClosesTheDialogInsteadOfOnClick) {
    QDialog dialog;
    auto* button = new TlfcButton(&dialog);
    button->SetModalResult(mrYes);
    QSignalSpy clicks(button, &TlfcButton::OnClick);
    // The dialog is shown first so that isVisible turning false proves the click closed it.
    dialog.show();
    button->Click();
    EXPECT_EQ(dialog.result(), int(mrYes));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(clicks.count(), 0);
}

TEST(TlfcButton, MouseClickFocusesAndClicksOnRelease) {
    QWidget window;
    auto* button = new TlfcButton(&window);
    QSignalSpy clicks(button, &TlfcButton::OnClick);
    ASSERT_TRUE(ShowActive(&window));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(clicks.count(), 1);
    // The right button neither clicks nor changes the count.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
}

// A window with an edit, a default button "&Save" and a cancel button "&Close".
struct KeyWindow {
    QWidget window;
    // Members are initialised in declaration order, so the window exists before the controls that
    // use it as parent, and deleting the window deletes them.
    TlfcEdit* edit = new TlfcEdit(&window);
    TlfcButton* save = new TlfcButton(&window);
    TlfcButton* close = new TlfcButton(&window);
    KeyWindow() {
        save->SetCaption(QStringLiteral("&Save"));
        save->SetDefault(true);
        // Moving the buttons keeps the three controls from overlapping at the origin.
        save->move(0, 30);
        close->SetCaption(QStringLiteral("&Close"));
        close->SetCancel(true);
        close->move(0, 60);
    }
};

TEST(TlfcButton, EnterPressesTheActiveDefaultButton) {
    KeyWindow w;
    QSignalSpy saves(w.save, &TlfcButton::OnClick), closes(w.close, &TlfcButton::OnClick);
    ASSERT_TRUE(ShowActive(&w.window));
    w.edit->setFocus();
    EXPECT_TRUE(w.save->IsActiveDefault());
    // Return in the edit goes to the active default button, which is Save.
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(saves.count(), 1);

    // A focused button becomes the active default itself, so the keypad Enter on Close clicks
    // Close and not Save.
    w.close->setFocus();
    EXPECT_FALSE(w.save->IsActiveDefault()) << "a focused button takes over";
    EXPECT_TRUE(w.close->IsActiveDefault());
    QTest::keyClick(w.close, Qt::Key_Enter);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(saves.count(), 1);

    w.edit->setFocus();
    EXPECT_TRUE(w.save->IsActiveDefault()) << "another kind of control gives the flags back";
    EXPECT_FALSE(w.close->IsActiveDefault());
    QTest::keyClick(w.edit, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(saves.count(), 1) << "not with Alt held";

    w.save->setEnabled(false);
    QTest::keyClick(w.edit, Qt::Key_Return);
    EXPECT_EQ(saves.count(), 1) << "a disabled button takes no keys";
}

// Close's accelerator is C and Save's is S. Escape reaches the cancel button from the edit, a
// plain letter stays in the edit as text, and Alt plus a letter clicks the button with that
// accelerator.
TEST(TlfcButton, EscapePressesTheCancelButtonAndLettersTheirButtons) {
    KeyWindow w;
    QSignalSpy saves(w.save, &TlfcButton::OnClick), closes(w.close, &TlfcButton::OnClick);
    ASSERT_TRUE(ShowActive(&w.window));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Escape);
    EXPECT_EQ(closes.count(), 1);

    QTest::keyClick(w.edit, Qt::Key_S);
    EXPECT_EQ(saves.count(), 0) << "an edit keeps its letters";
    EXPECT_EQ(w.edit->text(), QStringLiteral("s"));
    QTest::keyClick(w.edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saves.count(), 1);

    w.close->setFocus();
    QTest::keyClick(w.close, Qt::Key_S);
    EXPECT_EQ(saves.count(), 2) << "on a button the letter alone is enough";
    // X matches neither accelerator, so the combined count stays at the three clicks so far.
    QTest::keyClick(w.close, Qt::Key_X);
    EXPECT_EQ(saves.count() + closes.count(), 3);
    w.save->hide();
    QTest::keyClick(w.edit, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(w.close, Qt::Key_S);
    EXPECT_EQ(saves.count(), 2) << "a hidden button takes no letters";
}

// Only a single ampersand marks the accelerator. "&&" is a literal ampersand, a trailing one marks
// nothing, and the letter is returned in upper case, as with 'o' and 'ő'.
TEST(TlfcButton, AcceleratorIsTheLetterAfterASingleAmpersand) {
    const std::pair<const char*, QChar> cases[] = {
        {"&Yes", u'Y'},    {"N&o", u'O'},          {"Save && &quit", u'Q'},
        {"None", QChar()}, {"Trailing&", QChar()}, {"&ő", u'Ő'},
    };
    TlfcButton button;
    for (const auto& [caption, letter] : cases) {
        button.SetCaption(QString::fromUtf8(caption));
        EXPECT_EQ(button.Accelerator(), letter) << caption;
    }
}

// A user's text as a caption (a company name, a plate) keeps every ampersand and gives the button no
// accelerator letter; the caption escapes it so that it reads back as typed.
TEST(TlfcButton, UserTextCaptionsKeepTheirAmpersands) {
    // Covers a lone ampersand, a doubled one, a trailing one and one before a letter, each of
    // which LiteralCaption must neutralise.
    const char* texts[] = {"Kovács & Társa", "A&&B", "&", "Tail&", "&Első", "Nincs benne"};
    TlfcButton button;
    for (const char* text : texts) {
        const QString typed = QString::fromUtf8(text);
        button.SetCaption(LiteralCaption(typed));
        EXPECT_TRUE(button.Accelerator().isNull()) << text;
        EXPECT_TRUE(QKeySequence::mnemonic(button.Caption()).isEmpty()) << text;
        QString shown = button.Caption();
        // replace changes its operand, hence the copy. Collapsing every "&&" must give back the
        // typed text, so LiteralCaption doubles each ampersand.
        EXPECT_EQ(shown.replace(QStringLiteral("&&"), QStringLiteral("&")), typed) << text;
    }
}

// Columns of the inner area that hold text pixels (anything but the fill).
std::vector<bool> inkColumns(TlfcButton& button) {
    // A 4-pixel margin on every side is skipped to leave out the border and frame. Those columns
    // stay false, and a column is marked when any inner pixel is not kWhite.
    const QImage image = Picture(&button);
    std::vector<bool> ink(image.width(), false);
    for (int x = 4; x < image.width() - 4; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (!IsColor(image, x, y, kWhite)) ink[x] = true;
    return ink;
}

TEST(TlfcButton, LeftAlignedCaptionShowsTheBracketPartAtTheRightEdge) {
    TlfcButton button;
    button.resize(200, 25);
    button.SetColorBackground(kWhite);
    // The text before the bracket is drawn at the left and the bracketed part at the right edge of
    // the 200-pixel button.
    button.SetCaption(QStringLiteral("Cégek [F2]"));
    const std::vector<bool> ink = inkColumns(button);
    auto any = [&](int from, int to) {
        return std::any_of(ink.begin() + from, ink.begin() + to, [](bool b) { return b; });
    };
    EXPECT_TRUE(any(4, 12)) << "name at the left";
    EXPECT_TRUE(any(185, 196)) << "shortcut at the right";
    EXPECT_FALSE(any(80, 150)) << "nothing between";

    // Centred, the first 30 columns are empty and ink appears around the middle (columns 90 to
    // 109).
    button.SetAlignment(Qt::AlignHCenter);
    const std::vector<bool> centred = inkColumns(button);
    EXPECT_FALSE(std::any_of(centred.begin() + 4, centred.begin() + 30, [](bool b) { return b; }));
    EXPECT_TRUE(std::any_of(centred.begin() + 90, centred.begin() + 110, [](bool b) { return b; }));
}

TEST(TlfcButton, ArrowWinsOverGlyph) {
    QPixmap glyph(12, 12);
    glyph.fill(Qt::green);
    // The blue corner pixel makes the glyph's picture differ from a plain green square, so a drawn
    // glyph would be detected.
    QImage withDot = glyph.toImage();
    withDot.setPixel(11, 0, qRgb(0, 0, 255));
    TlfcButton arrowOnly, both;
    for (TlfcButton* b : {&arrowOnly, &both}) {
        b->SetCaption(QStringLiteral("Tovább"));
        b->SetArrow(TlfcArrows::aRight);
    }
    both.SetGlyph(QPixmap::fromImage(withDot));
    // Equal pictures show that the glyph is not drawn while an arrow is set. Removing the arrow
    // from one button makes them differ.
    EXPECT_EQ(Picture(&both), Picture(&arrowOnly));
    arrowOnly.SetArrow(TlfcArrows::aNone);
    EXPECT_NE(Picture(&both), Picture(&arrowOnly));
}

TEST(TlfcButton, FocusFrameInHighlightAndFillUnderTheMouse) {
    QWidget window;
    auto* button = new TlfcButton(&window);
    button->SetColorBackground(kWhite);
    button->SetColorFocused(255);
    button->SetColorHighlight(16711680);
    button->SetColorBorder(0);
    ASSERT_TRUE(ShowActive(&window));
    // Focus goes to the window so the button starts unfocused.
    window.setFocus();
    QEvent leave(QEvent::Leave); // wherever the pointer stands
    QApplication::sendEvent(button, &leave);
    QImage image = Picture(button);
    // Unfocused, column 1 is the border and column 2 already shows the fill, so no frame is drawn.
    EXPECT_TRUE(IsColor(image, 1, 10, 0));      // border
    EXPECT_TRUE(IsColor(image, 2, 10, kWhite)); // frame in the fill colour
    EXPECT_TRUE(IsColor(image, 60, 12, kWhite));
    button->setFocus();
    image = Picture(button);
    // Focused, columns 2 and 3 take the highlight colour, a two-pixel frame, and column 4 is fill
    // again.
    EXPECT_TRUE(IsColor(image, 2, 10, 16711680));
    EXPECT_TRUE(IsColor(image, 3, 10, 16711680));
    EXPECT_TRUE(IsColor(image, 4, 10, kWhite));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(button, &enter);
    // With the pointer over the button, the fill inside the frame becomes the focused colour.
    EXPECT_TRUE(IsColor(Picture(button), 4, 10, 255));
}

} // namespace
