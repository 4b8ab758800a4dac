/*
 * Drives the data-aware inputs with real key events against the fixture's company cursor. After
 * each step it checks the widget text, the stored field and the cursor state. Each control is
 * added to one window through add, which binds it only when a field is given. show then adds a
 * plain line edit last, so moving focus there ends editing, which is when out-of-range values are
 * refused and messages appear. The picture validator, the date reader and an unbound spin edit are
 * also tested on their own.
 */
#include "DataControlsFixture.h"
#include "controls/TlfcPictureValidator.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/TlfcwwIncrementalSearch.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "engine/db/Query.h"
#include "widget_helpers.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class BoundInputTest : public DataControlsFixture {
protected:
    // The control is parented to the window, which deletes it. Without a field it stays unbound,
    // as the incremental search needs its own data source.
    template <class Control> Control* add(const char* field = nullptr) {
        auto* control = new Control(&window);
        layout->addWidget(control);
        if (field) {
            control->SetDataSource(&cegSource);
            control->SetDataField(field);
        }
        return control;
    }
    bool show() {
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.resize(400, 300);
        return ShowActive(&window);
    }

    QWidget window;
    // Declared after window, so the layout is built on a widget that already exists.
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* other = nullptr;
};

TEST_F(BoundInputTest, AnEditShowsTheCurrentRowAndTypingEditsIt) {
    auto* name = add<TlfcwwDBEdit>("c_nev");
    ASSERT_TRUE(show());
    EXPECT_EQ(name->text(), "Alfa Kft.");
    ceg.moveTo(1);
    EXPECT_EQ(name->text(), "Béta Bt.");
    name->setFocus();
    // The caret moves to the end so the typed letters append. The first key alone switches the
    // cursor from browsing to editing, and every key is written to the field at once.
    name->end(false);
    QTest::keyClicks(name, "X");
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asString("c_nev"), "Béta Bt.X");
    QTest::keyClicks(name, "yz");
    EXPECT_EQ(ceg.asString("c_nev"), "Béta Bt.Xyz");
    EXPECT_EQ(name->text(), "Béta Bt.Xyz");
    // a change from elsewhere shows at once; cancelling brings the stored value back
    ceg.setValue("c_nev", "Más");
    EXPECT_EQ(name->text(), "Más");
    ceg.cancel();
    EXPECT_EQ(name->text(), "Béta Bt.");
    // nothing to edit: a closed cursor
    ceg.close();
    // A closed cursor empties the edit and makes it read-only; a key press there neither changes
    // it nor raises a message.
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(name->isReadOnly());
    QTest::keyClick(name, Qt::Key_Q);
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BoundInputTest, PictureMasksShapeWhatIsTyped) {
    struct Case {
        const char* mask;
        QString typed;
        QString shown;
        QValidator::State state;
    };
    // In these masks # takes a digit and & takes a letter, upper-casing it. A literal such as the
    // dash is filled in when the next placeholder is reached, so eleven digits become the
    // formatted tax number. A character its position does not take, or one more than the mask
    // holds, makes the whole text Invalid. A partial fill is Intermediate, and an empty text
    // against #### is Acceptable.
    const Case cases[] = {
        {"########-#-##", "12345678912", "12345678-9-12", QValidator::Acceptable},
        {"########-#-##", "12345678-9", "12345678-9", QValidator::Intermediate},
        {"########-#-##", "1234a", "", QValidator::Invalid},
        {"########-#-##", "123456789123", "", QValidator::Invalid},
        {"&&&-###", "abc123", "ABC-123", QValidator::Acceptable},
        {"&&&-###", "ab1", "", QValidator::Invalid},
        {"&&&-###", "ÁRV-1", "ÁRV-1", QValidator::Intermediate},
        {"####", "1234", "1234", QValidator::Acceptable},
        {"####", "12345", "", QValidator::Invalid},
        {"####", "", "", QValidator::Acceptable},
        {"!@?;#", "xy9#", "", QValidator::Invalid},
        {"!@?;#", "xyz#", "Xyz#", QValidator::Acceptable},
    };
    for (const Case& c : cases) {
        TlfcPictureValidator picture(c.mask);
        QString text = c.typed;
        int pos = int(text.size());
        const QValidator::State state = picture.validate(text, pos);
        EXPECT_EQ(state, c.state) << c.mask << " " << c.typed.toStdString();
        if (state != QValidator::Invalid) {
            EXPECT_EQ(text, c.shown) << c.mask;
            // The caret ends after the text even when literals were inserted, so typing can go on.
            EXPECT_EQ(pos, text.size()) << c.mask;
        }
    }
}

TEST_F(BoundInputTest, MaskedEditsTypeTaxNumbersAndUpperCasePlates) {
    auto* tax = add<TlfcwwDBEdit>("c_adoszam");
    auto* plate = add<TlfcwwDBEdit>("c_nev");
    tax->SetPicture("########-#-##");
    plate->SetPicture("&&&-###");
    ASSERT_TRUE(show());
    ceg.append();
    EXPECT_EQ(tax->text(), "");
    tax->setFocus();
    QTest::keyClicks(tax, "123456789123"); // the twelfth digit does not fit
    EXPECT_EQ(tax->text(), "12345678-9-12");
    EXPECT_EQ(ceg.asString("c_adoszam"), "12345678-9-12");
    plate->setFocus();
    // The keys go one at a time: the 1 at a letter place is dropped, c takes that place, and the
    // typed dash lands on the mask's own dash, giving ABC-123.
    QTest::keyClicks(plate, "ab1c-123");
    EXPECT_EQ(plate->text(), "ABC-123");
    EXPECT_EQ(ceg.asString("c_nev"), "ABC-123");
    // Appending put the cursor in Insert, and typing into the new row keeps it there rather than
    // switching to Edit.
    EXPECT_EQ(ceg.state(), db::State::Insert);
}

TEST_F(BoundInputTest, ADisabledEditStillShowsItsTextInTheBorderColour) {
    auto* name = add<TlfcwwDBEdit>("c_nev");
    ASSERT_TRUE(show());
    name->setEnabled(false);
    const QImage picture = Picture(name);
    // A disabled edit paints its text in its border colour. The test checks the palette, then a
    // background pixel near the bottom middle, then that more than ten pixels in the left half,
    // where the text lies, carry the border colour.
    EXPECT_EQ(name->palette().color(QPalette::Disabled, QPalette::Text), ToQColor(name->ColorBorder()));
    EXPECT_TRUE(IsColor(picture, name->width() / 2, name->height() - 4, name->ColorBackground()));
    int textPixels = 0;
    for (int x = 4; x < name->width() / 2; ++x)
        for (int y = 4; y < name->height() - 4; ++y)
            if (IsColor(picture, x, y, name->ColorBorder())) ++textPixels;
    EXPECT_GT(textPixels, 10);
}

TEST_F(BoundInputTest, SpinEditsStepWithinTheirLimitsAndFollowTheFieldType) {
    auto* postcode = add<TlfcwwDBSpinEdit>("c_irsz");
    auto* norm = add<TlfcwwDBSpinEdit>("c_norma");
    postcode->SetMinValue(1000);
    postcode->SetMaxValue(9999);
    postcode->SetMaxLength(4);
    norm->SetIncrement(0.5);
    ASSERT_TRUE(show());
    EXPECT_EQ(postcode->text(), "9021");
    // Whether the spin edit takes decimals follows the field type: the INTEGER postcode does not,
    // the REAL norm does.
    EXPECT_FALSE(postcode->Decimal());
    EXPECT_TRUE(norm->Decimal());
    postcode->setFocus();
    QTest::keyClick(postcode, Qt::Key_Up);
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asInteger("c_irsz"), 9022);
    postcode->selectAll();
    // With at most four characters and no decimal separator accepted, 99995, stops at 9999, and Up
    // at the maximum keeps it there.
    QTest::keyClicks(postcode, "99995,");
    EXPECT_EQ(postcode->text(), "9999"); // at most four digits, no decimals
    QTest::keyClick(postcode, Qt::Key_Up);
    EXPECT_EQ(ceg.asInteger("c_irsz"), 9999);
    postcode->selectAll();
    QTest::keyClicks(postcode, "12");
    EXPECT_EQ(ceg.asInteger("c_irsz"), 9999); // out of the limits: not stored
    other->setFocus();                        // editing finished: said, and back to the value before
    EXPECT_EQ(postcode->text(), "9999");
    EXPECT_EQ(ceg.asInteger("c_irsz"), 9999);
    // Leaving with an out-of-range text shows exactly one message. The list is then emptied so the
    // norm steps start from no messages.
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();
    norm->setFocus();
    norm->selectAll();
    // A comma is the decimal separator. Down steps by the set increment of 0.5, and an emptied
    // input stores NULL rather than zero.
    QTest::keyClicks(norm, "7,5");
    EXPECT_DOUBLE_EQ(ceg.asFloat("c_norma"), 7.5);
    QTest::keyClick(norm, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(ceg.asFloat("c_norma"), 7.0);
    norm->selectAll();
    QTest::keyClick(norm, Qt::Key_Backspace);
    EXPECT_TRUE(ceg.isNull("c_norma"));
}

// A number typed outside the input's range is held as typed while the user types, never stored; when
// editing ends message 12110 says so and the input, and its field, have the value from before the typing,
// also where part of the typing had been stored.
TEST_F(BoundInputTest, ANumberOutOfItsRangeIsSaidAndTheValueBeforeComesBack) {
    auto* fuel = add<TlfcwwDBSpinEdit>("c_uzemanyag");
    auto* norm = add<TlfcwwDBSpinEdit>("c_norma");
    fuel->SetMinValue(0);
    fuel->SetMaxValue(5);
    fuel->SetTag(4711);
    norm->SetMinValue(0.5);
    norm->SetMaxValue(20);
    ASSERT_TRUE(show());
    struct Case {
        TlfcwwDBSpinEdit* input;
        const char* field;
        const char* typed;
        double before;
        bool edits; // a part of the typing was in the range and was stored meanwhile
    };
    // Traced: fuel 9 is out of range from the first key, so nothing is stored and the cursor keeps
    // browsing. For 45 the 4 is stored and starts editing, yet leaving restores 2, the value
    // before the typing, not the stored 4. For 25,5 the 2 lies within 0.5 to 20 and is stored. No
    // prefix of 0,25 reaches 0.5.
    const Case cases[] = {
        {fuel, "c_uzemanyag", "9", 2, false},
        {fuel, "c_uzemanyag", "45", 2, true},
        {norm, "c_norma", "25,5", 8.5, true},
        {norm, "c_norma", "0,25", 8.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        c.input->setFocus();
        c.input->selectAll();
        QTest::keyClicks(c.input, c.typed);
        EXPECT_EQ(c.input->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(ceg.state(), c.edits ? db::State::Edit : db::State::Browse);
        other->setFocus();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, TMessageKind::mkError);
        // The restored text is the earlier value formatted the way this input formats numbers,
        // integer or decimal.
        EXPECT_EQ(c.input->text(), FormatNumber(c.before, c.input->Decimal()));
        EXPECT_DOUBLE_EQ(ceg.asFloat(QLatin1String(c.field)), c.before);
        // Cancelling returns the row to its stored values, so each case starts from the same value
        // and from browsing.
        if (ceg.state() != db::State::Browse) ceg.cancel();
    }
    // within the range nothing is said
    messages.shown.clear();
    fuel->setFocus();
    fuel->selectAll();
    QTest::keyClicks(fuel, "4");
    other->setFocus();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ceg.asInteger("c_uzemanyag"), 4);
    ceg.cancel();
}

TEST_F(BoundInputTest, AnUnboundSpinEditKeepsItsOwnValue) {
    TlfcwwDBSpinEdit year;
    year.SetMinValue(1990);
    year.SetMaxValue(2030);
    year.SetPicture("####");
    QList<double> seen;
    QObject::connect(&year, &TlfcwwDBSpinEdit::ValueChanged, [&](double v) { seen << v; });
    // Without a field the value lives in the control. 2035 is clamped to the maximum 2030, a step
    // up from there changes nothing and reports nothing, and three steps down give 2027.
    year.SetValue(2035);
    EXPECT_EQ(year.text(), "2030");
    year.stepBy(1);
    year.stepBy(-3);
    EXPECT_EQ(year.Value(), 2027);
    year.Clear();
    EXPECT_TRUE(year.IsEmpty());
    year.stepBy(1); // from empty to the minimum
    EXPECT_EQ(year.Value(), 1990);
    // Clear reports 0 while the input itself is left empty.
    EXPECT_EQ(seen, (QList<double>{2030, 2027, 0, 1990}));
}

TEST_F(BoundInputTest, TheMappedComboShowsAndStoresValues) {
    auto* fuel = add<TlfcwwDBComboBox>("c_uzemanyag");
    // Each item is a shown text, a tab and the stored value. Sorting orders by text, so the first
    // company's stored 2 shows as the ESZ-98 item.
    fuel->SetItems({"gázolaj\t4", "EN-91 ólmozatlan motorbenzin\t0", "ESZ-98 ólmozatlan motorbenzin\t2"});
    fuel->SetSorted(true);
    ASSERT_TRUE(show());
    EXPECT_EQ(fuel->itemText(0), "EN-91 ólmozatlan motorbenzin");
    EXPECT_EQ(fuel->currentText(), "ESZ-98 ólmozatlan motorbenzin");
    ceg.moveTo(2);
    EXPECT_EQ(fuel->currentIndex(), -1); // an empty field
    ceg.moveTo(1);
    fuel->setFocus();
    QTest::keyClick(fuel, Qt::Key_E); // typing opens the list at the first match
    EXPECT_TRUE(fuel->view()->isVisible());
    EXPECT_EQ(fuel->view()->currentIndex().row(), 0);
    // Taking the first sorted item stores its value 0 and starts editing; TextOfValue maps a
    // stored value back to its text.
    QTest::keyClick(fuel->view(), Qt::Key_Return);
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asInteger("c_uzemanyag"), 0);
    EXPECT_EQ(fuel->TextOfValue("4"), "gázolaj");
    // the language may replace the items
    fuel->setProperty("Items", QStringList{"Diesel\t4", "Petrol\t0"});
    EXPECT_EQ(fuel->currentText(), "Petrol");
}

class LookupTest : public BoundInputTest {
protected:
    void SetUp() override {
        BoundInputTest::SetUp();
        // The list shows name and county columns from the settlements table and stores the name
        // into c_telepules.
        place = add<TlfcwwDBLookupCombo>("c_telepules");
        place->SetLookupTable(&telepules);
        place->SetLookupColumns({"t_telepules\t20", "t_megye\t20"});
        place->SetLookupField("t_telepules");
        ASSERT_TRUE(show());
        ceg.moveTo(2); // no settlement yet
        place->setFocus();
    }
    TlfcwwDBLookupCombo* place = nullptr;
};

TEST_F(LookupTest, TypingOpensTheListAndShowsTheFirstMatch) {
    QTest::keyClick(place, Qt::Key_G);
    EXPECT_TRUE(place->PopupVisible());
    EXPECT_EQ(ceg.state(), db::State::Edit);
    // The first match is completed into the text with the untyped rest selected, so the next key
    // replaces that rest. Row 1 is Győr in the settlements' order. Each key narrows the match, but
    // the field is written only when Return takes it.
    EXPECT_EQ(place->text(), "Győr");
    EXPECT_EQ(place->selectedText(), "yőr");
    EXPECT_EQ(place->ListCurrentRow(), 1);
    QTest::keyClick(place, Qt::Key_Y);
    QTest::keyClick(place, Qt::Key_U);
    EXPECT_EQ(place->text(), "Gyula");
    EXPECT_TRUE(ceg.isNull("c_telepules")); // stored only when taken
    QTest::keyClick(place, Qt::Key_Return);
    EXPECT_FALSE(place->PopupVisible());
    EXPECT_EQ(ceg.asString("c_telepules"), "Gyula");
}

TEST_F(LookupTest, APickOnlyLookupRefusesTextThatIsNoItemAndHasNoClearingKey) {
    QTest::keyClicks(place, "bx");
    EXPECT_EQ(place->text(), "Budapest"); // "x" matched nothing
    other->setFocus();
    EXPECT_EQ(ceg.asString("c_telepules"), "Budapest");
    place->setFocus();
    place->selectAll();
    // In pick-only mode an emptied text is not taken. Leaving restores both the field and the text
    // to the item taken last, so typing cannot clear the field.
    QTest::keyClick(place, Qt::Key_Backspace);
    EXPECT_EQ(place->text(), "");
    other->setFocus();
    EXPECT_EQ(ceg.asString("c_telepules"), "Budapest");
    EXPECT_EQ(place->text(), "Budapest");
}

TEST_F(LookupTest, TheArrowKeysWalkTheListAndFreeTextIsStoredAsTyped) {
    QTest::keyClick(place, Qt::Key_Down);
    ASSERT_TRUE(place->PopupVisible());
    // Once the list is open, keys go to it through the popup's focus proxy. Moving in the list
    // already puts the row's name into the text, and Return stores it.
    QWidget* list = place->Popup()->focusProxy();
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(place->text(), "Győr");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(ceg.asString("c_telepules"), "Győr");
    // With free text allowed, a text matching no item is stored as typed when focus leaves, and
    // the list is closed.
    place->SetFreeText(true);
    place->selectAll();
    QTest::keyClicks(place, "Ujhely");
    other->setFocus();
    EXPECT_EQ(ceg.asString("c_telepules"), "Ujhely");
    EXPECT_FALSE(place->PopupVisible());
}

TEST_F(LookupTest, AQueryListIsReadWhenItOpens) {
    db::Query counties(database);
    // A query used as the source is read when the list opens. The five settlements share four
    // counties, so there are four rows, and P completes to Pest.
    counties.setSql("SELECT DISTINCT t_megye FROM telepules WHERE t_megye IS NOT NULL ORDER BY t_megye");
    counties.open();
    place->SetLookupQuery(&counties);
    place->SetLookupColumns({"t_megye\t30"});
    place->SetLookupField("t_megye");
    place->SetFreeText(true);
    QTest::keyClick(place, Qt::Key_P);
    EXPECT_EQ(place->ListRowCount(), 4);
    EXPECT_EQ(place->text(), "Pest");
    QTest::keyClick(place, Qt::Key_Return);
    EXPECT_EQ(ceg.asString("c_telepules"), "Pest");
}

TEST_F(BoundInputTest, DatesAreReadWithTheEpochAndFilledFromToday) {
    // Dates are parsed against a fixed today, so the parts left out are known.
    const QDate today(2024, 5, 20);
    struct Case {
        const char* text;
        QDate date;
    };
    // A two-digit year falls in the hundred years starting at the epoch: with 1950, 99 is 1999, 50
    // is 1950 and 49 is 2049. A missing year takes today's year, and a lone number is a day of
    // today's month. A three-digit year, a month past 12 or a February 29 outside a leap year
    // gives an invalid date.
    const Case cases[] = {
        {"2024.03.15", {2024, 3, 15}},
        {"2024.3.5.", {2024, 3, 5}},
        {"99.07.01", {1999, 7, 1}},
        {"50.01.01", {1950, 1, 1}},
        {"49.12.31", {2049, 12, 31}},
        {"00-02-29", {2000, 2, 29}},
        {"7/4", {2024, 7, 4}},
        {"9", {2024, 5, 9}},
        {"2023.02.29", {}},
        {"123.01.01", {}},
        {"abc", {}},
        {"2024.13.01", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDate(c.text, 1950, today), c.date) << c.text;
    // Moving the epoch to 1930 moves the boundary: 30 stays in that century and 29 goes to the
    // next.
    EXPECT_EQ(ParseDate("30.01.01", 1930, today), QDate(1930, 1, 1));
    EXPECT_EQ(ParseDate("29.01.01", 1930, today), QDate(2029, 1, 1));
}

TEST_F(BoundInputTest, TheDatePickerStoresDatesWithinItsRangeOnly) {
    auto* from = add<TlfcwwDBDateTimePicker>("c_tol");
    from->SetMinDate(QDate(1999, 1, 1));
    from->SetMaxDate(QDate(1999, 12, 31));
    ASSERT_TRUE(show());
    ceg.moveTo(2);
    EXPECT_EQ(from->text(), "1999.07.01");
    from->setFocus();
    from->selectAll();
    // A two-digit year is accepted here too, and a date within the range is stored while typing.
    QTest::keyClicks(from, "99.08.20");
    EXPECT_EQ(ceg.state(), db::State::Edit);
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 8, 20));
    from->selectAll();
    QTest::keyClicks(from, "2000.01.01"); // outside: refused when editing finishes
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 8, 20));
    other->setFocus();
    EXPECT_EQ(from->text(), "1999.08.20");
    // SetDate reports whether it took the date: one outside the range is refused, one inside is
    // stored.
    EXPECT_FALSE(from->SetDate(QDate(1998, 12, 31)));
    EXPECT_TRUE(from->SetDate(QDate(1999, 12, 31)));
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 12, 31));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Up); // a day on would leave the range
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 12, 31));
    QTest::keyClick(from, Qt::Key_Down);
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 12, 30));
    // the calendar offers the same range and takes a chosen day
    QTest::keyClick(from, Qt::Key_F4);
    ASSERT_TRUE(from->PopupVisible());
    EXPECT_EQ(from->Calendar()->minimumDate(), QDate(1999, 1, 1));
    EXPECT_EQ(from->Calendar()->maximumDate(), QDate(1999, 12, 31));
    // The signal is emitted directly, so no calendar geometry is involved. The chosen day is
    // stored and the popup closes.
    emit from->Calendar()->clicked(QDate(1999, 2, 3));
    EXPECT_FALSE(from->PopupVisible());
    EXPECT_EQ(ceg.asDate("c_tol"), QDate(1999, 2, 3));
    from->selectAll();
    // Emptying the text stores NULL.
    QTest::keyClick(from, Qt::Key_Backspace);
    EXPECT_TRUE(ceg.isNull("c_tol"));
}

TEST_F(BoundInputTest, IncrementalSearchMovesToTheFirstRowBeginningWithTheText) {
    auto* search = add<TlfcwwIncrementalSearch>();
    search->SetDataSource(&telepulesSource);
    search->SetSearchField("t_telepules");
    ASSERT_TRUE(show());
    search->setFocus();
    // The match ignores case and compares from the start of the field, moving the settlements
    // cursor to the first row that matches.
    QTest::keyClicks(search, "gy");
    EXPECT_EQ(telepules.asString("t_telepules"), "Győr");
    QTest::keyClicks(search, "u");
    EXPECT_EQ(telepules.asString("t_telepules"), "Gyula");
    QTest::keyClicks(search, "z"); // nothing begins with "gyuz": the cursor stays
    EXPECT_EQ(telepules.asString("t_telepules"), "Gyula");
    search->clear();
    QTest::keyClicks(search, "BUDA");
    EXPECT_EQ(telepules.asString("t_telepules"), "Budapest"); // the first in the cursor's order
    // Search with an empty text reports false.
    EXPECT_FALSE(search->Search(""));
}

} // namespace
