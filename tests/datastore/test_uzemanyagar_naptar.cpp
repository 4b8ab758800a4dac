#include "DataModuleFixture.h"
#include "datastore/uzemanyagar_naptar.h"
#include "engine/db/Query.h"

#include <algorithm>
#include <set>

// Which prices a period takes by its first day.
TEST(FuelPriceInputs, FollowTheFirstDay) {
    struct Case {
        QDate firstDay;
        bool en91Ab98, keverek;
    } cases[] = {
        {QDate(), true, false},           // no first day yet: the earliest date
        {QDate(1995, 3, 1), true, false}, // before both thresholds
        {QDate(1998, 12, 31), true, false},
        {QDate(1999, 1, 1), true, true}, // the mixture from its first day
        {QDate(1999, 6, 30), true, true},
        {QDate(1999, 7, 1), false, true}, // leaded petrol gone
        {QDate(2024, 5, 1), false, true},
    };
    for (const Case& c : cases) {
        const FuelPriceInputs in = FuelPriceInputsFor(c.firstDay);
        EXPECT_EQ(in.en91Ab98, c.en91Ab98) << c.firstDay.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(in.keverek, c.keverek) << c.firstDay.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalendarFill, EasterSundays) {
    const std::pair<int, QDate> cases[] = {
        {1990, {1990, 4, 15}}, {2002, {2002, 3, 31}}, {2008, {2008, 3, 23}}, {2011, {2011, 4, 24}},
        {2019, {2019, 4, 21}}, {2024, {2024, 3, 31}}, {2038, {2038, 4, 25}}};
    for (const auto& [year, easter] : cases)
        EXPECT_EQ(EasterSunday(year), easter) << year;
}

namespace {
std::vector<CalendarFillDay> ofKind(const std::vector<CalendarFillDay>& days, int kind) {
    std::vector<CalendarFillDay> out;
    std::copy_if(days.begin(), days.end(), std::back_inserter(out),
                 [kind](const CalendarFillDay& d) { return d.kind == kind; });
    return out;
}
} // namespace

// Every Saturday and Sunday of the year and nothing of the next one, whatever weekday the year ends on.
TEST(CalendarFill, WeekendsOfTheYearOnly) {
    struct Case {
        int year;
        int weekendDays;
        QDate last;
    } cases[] = {
        {2022, 105, {2022, 12, 31}}, // 1 January a Saturday, 31 December a Saturday
        {2023, 104, {2023, 12, 31}}, // starts on a Sunday: from the first Saturday (1 January is a holiday)
        {2024, 104, {2024, 12, 29}}, // a leap year starting on Monday
        {2020, 104, {2020, 12, 27}}, // a leap year starting on Wednesday
        {2005, 105, {2005, 12, 31}}, // 31 December a Saturday: its Sunday is next year's
    };
    for (const Case& c : cases) {
        const auto weekends = ofKind(CalendarFillDays(c.year), kWeekend);
        EXPECT_EQ(int(weekends.size()), c.weekendDays) << c.year;
        for (const CalendarFillDay& d : weekends) {
            EXPECT_EQ(d.date.year(), c.year);
            EXPECT_GE(d.date.dayOfWeek(), 6) << d.date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(d.textNumber, 0);
        }
        ASSERT_FALSE(weekends.empty());
        EXPECT_EQ(weekends.back().date, c.last) << c.year;
    }
}

// The fixed holidays every year; Easter Monday and Whit Monday every year; Good Friday from 2017 on. 2002
// keeps exactly the days of 1 April and 20 May.
TEST(CalendarFill, PublicHolidays) {
    struct Case {
        int year;
        std::vector<std::pair<QDate, int>> moveable;
    } cases[] = {
        {2002, {{{2002, 4, 1}, 90}, {{2002, 5, 20}, 91}}},
        {2016, {{{2016, 3, 28}, 90}, {{2016, 5, 16}, 91}}},
        {2017, {{{2017, 4, 14}, 92}, {{2017, 4, 17}, 90}, {{2017, 6, 5}, 91}}},
        {2026, {{{2026, 4, 3}, 92}, {{2026, 4, 6}, 90}, {{2026, 5, 25}, 91}}},
    };
    for (const Case& c : cases) {
        const auto holidays = ofKind(CalendarFillDays(c.year), kHoliday);
        std::set<std::pair<QDate, int>> got;
        for (const CalendarFillDay& d : holidays)
            got.insert({d.date, d.textNumber});
        std::set<std::pair<QDate, int>> want{
            {{c.year, 1, 1}, 83},   {{c.year, 3, 15}, 84}, {{c.year, 5, 1}, 85},   {{c.year, 8, 20}, 86},
            {{c.year, 10, 23}, 87}, {{c.year, 11, 1}, 88}, {{c.year, 12, 25}, 89}, {{c.year, 12, 26}, 89}};
        want.insert(c.moveable.begin(), c.moveable.end());
        EXPECT_EQ(got, want) << c.year;
        EXPECT_EQ(holidays.size(), want.size()) << c.year; // no day twice
    }
}

class CalendarYear : public DataModuleFixture {
protected:
    qint64 rows(int year) {
        db::Query q(dm->adatok);
        q.setSql(
            QStringLiteral("SELECT COUNT(*) AS n FROM naptar WHERE na_datum >= :tol AND na_datum <= :ig"));
        q.setParam("tol", QDate(year, 1, 1));
        q.setParam("ig", QDate(year, 12, 31));
        q.open();
        return q.asInteger("n");
    }
};

// A year without rows is filled once, with the holidays' names; choosing it again adds nothing.
TEST_F(CalendarYear, AYearWithoutRowsIsFilledOnce) {
    open();
    OpenCalendarYear(*dm, 2002);
    EXPECT_EQ(FillCalendarYear(*dm, 2002), 104 + 10);
    EXPECT_EQ(rows(2002), 114);
    EXPECT_EQ(dm->a_naptar.recordCount(), 114);
    EXPECT_EQ(rows(2003), 0);
    ASSERT_TRUE(dm->a_naptar.locate("na_datum", QDate(2002, 5, 20)));
    EXPECT_EQ(dm->a_naptar.asInteger("na_tipus"), kHoliday);
    EXPECT_EQ(dm->a_naptar.asString("na_megjegyzes"), GetLanguageText(91));
    OpenCalendarYear(*dm, 2002);
    EXPECT_EQ(FillCalendarYear(*dm, 2002), 0);
    EXPECT_EQ(rows(2002), 114);
    // The rows are shown by date.
    dm->a_naptar.first();
    EXPECT_EQ(dm->a_naptar.asDate("na_datum"), QDate(2002, 1, 1));
}

TEST_F(CalendarYear, AYearWithOneHandMadeRowIsLeftAlone) {
    sql("INSERT INTO naptar VALUES ('2010-12-24', 2, 'Szenteste')");
    open();
    OpenCalendarYear(*dm, 2010);
    EXPECT_EQ(FillCalendarYear(*dm, 2010), 0);
    EXPECT_EQ(rows(2010), 1);
    OpenCalendarYear(*dm, 2011); // the next year is filled when chosen
    EXPECT_GT(FillCalendarYear(*dm, 2011), 100);
    EXPECT_EQ(rows(2010), 1);
}
