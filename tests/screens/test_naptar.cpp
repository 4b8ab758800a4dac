#include "ScreenFixture.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcYearCalendar.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "engine/db/Query.h"
#include "screens/engedelyezes.h"
#include "screens/naptar.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QApplication>
#include <QTest>

// Print only while no row is pending; the rest as the common rules.
TEST(Enabling, CalendarScreenRules) {
    using S = db::State;
    struct Case {
        bool hasRow;
        S state;
        bool filled;
        bool grid, uj, ment, nyomtat;
    };
    const Case cases[] = {
        {false, S::Browse, false, false, true, false, false},
        {true, S::Browse, true, true, true, false, true},
        {true, S::Insert, false, true, false, false, false}, // a new day without its date
        {true, S::Insert, true, true, false, true, false},
        {true, S::Edit, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        ScreenFacts f;
        f.hasRow = c.hasRow;
        f.state = c.state;
        f.requiredFilled = c.filled;
        const StandardEnabling e = NaptarSzabalyok(f);
        const int at = int(&c - cases);
        EXPECT_EQ(e.grid, c.grid) << at;
        EXPECT_EQ(e.torol, c.grid) << at;
        EXPECT_EQ(e.uj, c.uj) << at;
        EXPECT_EQ(e.ment, c.ment) << at;
        EXPECT_EQ(e.nyomtat, c.nyomtat) << at;
    }
}

class CalendarScreen : public ScreenFixture<T_naptar> {
protected:
    void TearDown() override {
        SetListPrintHandler({});
        ScreenFixture::TearDown();
    }
    // Types a year into the year box as the user does: all selected, then the digits.
    void chooseYear(int year) {
        auto* box = w<TlfcwwDBSpinEdit>("na_ev");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(year));
    }
    qint64 rows(int year) {
        db::Query q(dm->adatok);
        q.setSql("SELECT COUNT(*) AS n FROM naptar WHERE na_datum >= :tol AND na_datum <= :ig");
        q.setParam("tol", QDate(year, 1, 1));
        q.setParam("ig", QDate(year, 12, 31));
        q.open();
        return q.asInteger("n");
    }
    TlfcYearCalendar* calendar() { return w<TlfcYearCalendar>("naptar"); }
    // The first key opens the cell's editor, which takes the rest and Enter.
    void typeIntoDateCell(TlfcwwDBGrid* grid, const QString& text) {
        QTest::keyClick(grid, text.at(0).toLatin1());
        auto* editor = w<TlfcwwDBDateTimePicker>("na_datum");
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the view closes its editor after the key
    }
    void clickDay(const QDate& d) {
        TlfcYearCalendar* c = calendar();
        const int column = d.day() + TlfcYearCalendar::MonthOffset(d.year(), d.month());
        c->SetLeftColumn(std::max(1, column - 5));
        const QRect cell = c->CellRect(d.month(), column);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, cell.center());
    }

};

// Created, the screen chooses the current year and fills it; a chosen year without rows is filled with
// its weekends and holidays and marked at once; choosing it again adds nothing.
TEST_F(CalendarScreen, AYearWithoutRowsIsFilledWhenChosen) {
    start();
    const int thisYear = QDate::currentDate().year();
    EXPECT_EQ(screen->Ev(), thisYear);
    EXPECT_GT(rows(thisYear), 100);

    chooseYear(2002);
    EXPECT_EQ(screen->Ev(), 2002);
    EXPECT_EQ(rows(2002), 104 + 10);
    EXPECT_EQ(dm->a_naptar.recordCount(), 114);
    EXPECT_EQ(calendar()->Year(), 2002);
    for (const QDate& d : {QDate(2002, 1, 1), QDate(2002, 4, 1), QDate(2002, 5, 20), QDate(2002, 1, 5),
                           QDate(2002, 12, 29), QDate(2002, 12, 26)})
        EXPECT_GE(calendar()->IndexOfMark(d), 0) << d.toString(Qt::ISODate).toStdString();
    EXPECT_LT(calendar()->IndexOfMark(QDate(2002, 1, 2)), 0);

    chooseYear(thisYear);
    chooseYear(2002);
    EXPECT_EQ(rows(2002), 114);
    EXPECT_TRUE(messages.shown.empty());
}

// 2022 ends on a Saturday: no row for 1 January 2023, which is filled only when 2023 is chosen.
TEST_F(CalendarScreen, AYearEndingOnSaturdayLeavesTheNextYearAlone) {
    start();
    chooseYear(2022);
    EXPECT_EQ(rows(2023), 0);
    dm->a_naptar.last();
    EXPECT_EQ(dm->a_naptar.asDate("na_datum"), QDate(2022, 12, 31));
    chooseYear(2023);
    EXPECT_EQ(rows(2023), 104 + 11); // with Good Friday
}

TEST_F(CalendarScreen, AYearWithAHandMadeRowIsNotFilledAndPartYearsDoNothing) {
    sql("INSERT INTO naptar VALUES ('2010-12-24', 2, 'Szenteste')");
    start();
    auto* box = w<TlfcwwDBSpinEdit>("na_ev");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "201");
    EXPECT_EQ(screen->Ev(), QDate::currentDate().year()); // not yet a year
    QTest::keyClicks(box, "0");
    EXPECT_EQ(screen->Ev(), 2010);
    EXPECT_EQ(rows(2010), 1);
    EXPECT_EQ(dm->a_naptar.recordCount(), 1);
    EXPECT_EQ(rows(201), 0);
    EXPECT_EQ(rows(2001), 0);
}

// Clicking a marked day moves the list to its row; an unmarked day leaves the list where it was. Moving in
// the list selects the row's day.
TEST_F(CalendarScreen, ClickADayAndMoveARow) {
    start();
    chooseYear(2002);
    db::Table& t = dm->a_naptar;
    clickDay(QDate(2002, 8, 20));
    EXPECT_EQ(t.asDate("na_datum"), QDate(2002, 8, 20));
    EXPECT_EQ(t.asInteger("na_tipus"), 1);
    clickDay(QDate(2002, 8, 21)); // a Wednesday, not listed
    EXPECT_EQ(t.asDate("na_datum"), QDate(2002, 8, 20));
    EXPECT_EQ(calendar()->SelectedDate(), QDate(2002, 8, 21));
    t.next();
    EXPECT_EQ(calendar()->SelectedDate(), t.asDate("na_datum"));
}

// A stored new day is marked and selected; deleting a row unmarks its day at once, a day with a second row
// stays marked; the date editor takes only days of the chosen year.
TEST_F(CalendarScreen, NewSaveAndDelete) {
    start();
    chooseYear(2002);
    db::Table& t = dm->a_naptar;
    click("uj");
    EXPECT_EQ(t.state(), db::State::Insert);
    EXPECT_EQ(t.asInteger("na_tipus"), 2);
    EXPECT_EQ(w<TlfcwwDBGrid>("lista")->SelectedField(), "na_datum");
    EXPECT_FALSE(enabled("ment"));
    EXPECT_FALSE(enabled("nyomtat"));
    auto* editor = w<TlfcwwDBDateTimePicker>("na_datum");
    EXPECT_FALSE(editor->SetDate(QDate(2003, 1, 2)));
    EXPECT_FALSE(editor->SetDate(QDate(2001, 12, 31)));
    ASSERT_TRUE(editor->SetDate(QDate(2002, 12, 24)));
    ASSERT_TRUE(enabled("ment"));
    click("ment");
    EXPECT_EQ(t.state(), db::State::Browse);
    EXPECT_EQ(rows(2002), 115);
    EXPECT_GE(calendar()->IndexOfMark(QDate(2002, 12, 24)), 0);
    EXPECT_EQ(calendar()->SelectedDate(), QDate(2002, 12, 24));

    messages.setNextAnswer(true);
    click("torol");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 40014);
    EXPECT_EQ(rows(2002), 114);
    EXPECT_LT(calendar()->IndexOfMark(QDate(2002, 12, 24)), 0);

    // 1 May 2004 is a Saturday: its holiday row stands beside its weekend row.
    chooseYear(2004);
    ASSERT_TRUE(t.locate("na_datum", QDate(2004, 5, 1)));
    messages.setNextAnswer(true);
    click("torol");
    EXPECT_GE(calendar()->IndexOfMark(QDate(2004, 5, 1)), 0);
    messages.setNextAnswer(true);
    ASSERT_TRUE(t.locate("na_datum", QDate(2004, 5, 1)));
    click("torol");
    EXPECT_LT(calendar()->IndexOfMark(QDate(2004, 5, 1)), 0);

    // New then Delete drops the new row without a question.
    const size_t asked = messages.shown.size();
    click("uj");
    click("torol");
    EXPECT_EQ(messages.shown.size(), asked);
    EXPECT_EQ(t.state(), db::State::Browse);

    int printedYear = 0;
    SetListPrintHandler([&](ListPrintout list, int year) {
        if (list == ListPrintout::CalendarYear) printedYear = year;
    });
    click("nyomtat");
    EXPECT_EQ(printedYear, 2004);
}

// The kind column shows the kinds' texts.
TEST_F(CalendarScreen, TheKindColumnShowsItsTexts) {
    start();
    chooseYear(2002);
    const auto* model = w<TlfcwwDBGrid>("lista")->Model();
    ASSERT_TRUE(dm->a_naptar.locate("na_datum", QDate(2002, 3, 15)));
    const int row = dm->a_naptar.recNo();
    EXPECT_EQ(model->data(model->index(row, 1)).toString(), "Munkaszüneti nap");
    EXPECT_EQ(model->data(model->index(row, 2)).toString(), GetLanguageText(84));
    // in another language the kinds are that language's
    ASSERT_TRUE(Languages().ChangeLanguage("english"));
    TranslateForm(screen.get());
    EXPECT_EQ(model->data(model->index(row, 1)).toString(), "Public holiday");
}

// New puts the focus on the date cell; the date is typed into the list (a two-digit year with epoch 1950),
// a date of another year is refused, and Save stores and marks it.
TEST_F(CalendarScreen, ANewDayIsTypedIntoTheList) {
    start();
    chooseYear(1999);
    db::Table& t = dm->a_naptar;
    click("uj");
    auto* grid = w<TlfcwwDBGrid>("lista");
    EXPECT_EQ(screen->focusWidget(), grid);
    typeIntoDateCell(grid, "98.12.24"); // 1998: not of the chosen year
    EXPECT_TRUE(t.isNull("na_datum"));
    EXPECT_FALSE(enabled("ment"));
    grid->setFocus();
    grid->SetSelectedField("na_datum");
    typeIntoDateCell(grid, "99.12.24");
    EXPECT_EQ(t.asDate("na_datum"), QDate(1999, 12, 24));
    ASSERT_TRUE(enabled("ment"));
    click("ment");
    EXPECT_EQ(t.state(), db::State::Browse);
    EXPECT_EQ(rows(1999), 104 + 10 + 1);
    EXPECT_GE(calendar()->IndexOfMark(QDate(1999, 12, 24)), 0);
}

// A day typed only in part is no day: Save (from its accelerator, the cell still open) says so and stores
// nothing; the row stays new for the day to be finished.
TEST_F(CalendarScreen, AHalfTypedDayRefusesSave) {
    start();
    chooseYear(1999);
    const qint64 before = rows(1999);
    db::Table& t = dm->a_naptar;
    click("uj");
    auto* grid = w<TlfcwwDBGrid>("lista");
    QTest::keyClick(grid, '9');
    auto* editor = w<TlfcwwDBDateTimePicker>("na_datum");
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, "9.12");
    click("ment");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().number, 122);
    EXPECT_EQ(t.state(), db::State::Insert);
    EXPECT_EQ(rows(1999), before);
    EXPECT_EQ(count("naptar WHERE na_datum IS NULL"), 0);
    QTest::keyClicks(editor, ".24");
    click("ment");
    EXPECT_EQ(t.state(), db::State::Browse);
    EXPECT_EQ(count("naptar WHERE na_datum = '1999-12-24'"), 1);
}
