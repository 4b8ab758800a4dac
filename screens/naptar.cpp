/*
 * Maintains one year of calendar rows (s_naptar) in an editable grid and marks each row's date on
 * a year calendar below it. A year spin box selects ev_. Each accepted year change reopens that
 * year, fills it when it has no rows, and rebuilds the marks. Table hooks (afterScroll, afterPost)
 * and the calendar's change signal all share rebuilding_, which stops one update from setting off
 * another. The hooks are installed in the constructor and cleared in the destructor, so the table
 * never calls a destroyed screen.
 */
#include "screens/naptar.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcYearCalendar.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adatmodul.h"
#include "datastore/evek.h"
#include "datastore/uzemanyagar_naptar.h"
#include "screens/bevitelek.h"
#include "services/lfcDialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Message number asked as a question before a row is deleted.
constexpr int kKerdesTorles = 40014;
} // namespace

T_naptar::T_naptar(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_naptar"), 20400, parent) {
    addGrid(QStringLiteral("lista"), 20201, &dm.s_naptar,
            {QStringLiteral("na_datum\t13"), QStringLiteral("na_tipus\t15"),
             QStringLiteral("na_megjegyzes\t66")});
    lista_->setObjectName(QStringLiteral("uzemanyagarak_"));
    lista_->SetTag(20401);
    lista->SetReadOnly(false);

    // The list's label with the year box at the right.
    Body()->removeWidget(lista_);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(lista_, 1, Qt::AlignBottom);
    auto* na_ev_ = new TlfcLabel(hatter);
    na_ev_->setObjectName(QStringLiteral("na_ev_"));
    na_ev_->SetTag(40003);
    top->addWidget(na_ev_, 0, Qt::AlignVCenter);
    na_ev = new TlfcwwDBSpinEdit(hatter);
    na_ev->setObjectName(QStringLiteral("na_ev"));
    na_ev->SetTag(40003);
    na_ev->SetIncrement(1);
    na_ev->SetPicture(QStringLiteral("####"));
    na_ev->SetMaxLength(4);
    na_ev->setFixedSize(70, 21);
    top->addWidget(na_ev);
    Body()->insertLayout(0, top);

    // The cell editors of the date and the kind.
    na_datum = new TlfcwwDBDateTimePicker(nullptr);
    na_datum->setObjectName(QStringLiteral("na_datum"));
    na_datum->SetDataSource(&dm.s_naptar);
    na_datum->SetDataField(QStringLiteral("na_datum"));
    na_datum->SetEpoch(1950);
    lista->SetColumnControl(QStringLiteral("na_datum"), na_datum);
    na_tipus = new TlfcwwDBComboBox(nullptr);
    na_tipus->setObjectName(QStringLiteral("na_tipus"));
    na_tipus->SetTag(20406); // only its items are translated
    na_tipus->SetItems(
        {QStringLiteral("Hétvége\t0"), QStringLiteral("Munkaszüneti nap\t1"), QStringLiteral("Egyéb\t2")});
    na_tipus->SetDataSource(&dm.s_naptar);
    na_tipus->SetDataField(QStringLiteral("na_tipus"));
    lista->SetColumnControl(QStringLiteral("na_tipus"), na_tipus);

    addStandardButtons(20402, 20403, 20405, 20404);
    addSeparator(QStringLiteral("v1"));
    naptar = new TlfcYearCalendar(hatter);
    naptar->setObjectName(QStringLiteral("naptar"));
    naptar->SetWeekend(false);
    naptar->setFixedHeight(naptar->sizeHint().height());
    Body()->addWidget(naptar);

    dm.a_naptar.afterScroll = [this](db::Table&) { a_naptarAfterScroll(); };
    dm.a_naptar.afterPost = [this](db::Table&) {
        if (!rebuilding_) rebuildMarks();
    };
    connect(uj, &TlfcButton::OnClick, this, &T_naptar::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_naptar::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_naptar::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_naptar::nyomtatClick);
    connect(naptar, &TlfcYearCalendar::OnChange, this,
            [this](TlfcYearCalendar*, const QDate& d) { naptarChange(d); });
    connect(na_ev, &TlfcwwDBSpinEdit::ValueChanged, this, &T_naptar::na_evChange);
    setFocusProxy(lista);

    // The current year is chosen at once, which fills it when it has no rows.
    const int year = evek::UtolsoEv();
    na_ev->SetMinValue(evek::ELSO_EV);
    na_ev->SetMaxValue(year);
    na_ev->SetValue(year);
    // If SetValue fired ValueChanged, na_evChange has already set ev_ to year, so this runs only
    // when no signal came.
    if (ev_ != year) na_evChange(); // the box held that value already
}

T_naptar::~T_naptar() {
    dm.a_naptar.afterScroll = nullptr;
    dm.a_naptar.afterPost = nullptr;
}

// Reopens the chosen year on each showing; ev_ stays 0 until a year has been accepted.
void T_naptar::ablak_megjelenese() {
    T_torzs_kepernyo::ablak_megjelenese();
    if (ev_) reopenYear();
}

void T_naptar::reopenYear() {
    // The minimum is lowered first so the new maximum never lies below an older minimum when
    // moving to an earlier year.
    na_datum->SetMinDate(QDate(1900, 1, 1));
    na_datum->SetMaxDate(QDate(ev_, 12, 31));
    na_datum->SetMinDate(QDate(ev_, 1, 1));
    Run([this] { OpenCalendarYear(dm, ev_); });
    rebuildMarks();
}

// Clears and redraws every mark from the open rows, keeping the selected date only if it lies in
// ev_. The flag keeps the table hooks from reacting while it runs.
void T_naptar::rebuildMarks() {
    db::Table& t = dm.a_naptar;
    rebuilding_ = true;
    const QDate selected = naptar->SelectedDate();
    naptar->ClearMarks();
    naptar->SetYear(quint16(ev_));
    if (t.isActive()) {
        for (int i = 0; i < t.recordCount(); ++i) {
            const QDate d = t.recordAt(i).asDate(QStringLiteral("na_datum"));
            if (d.isValid()) naptar->MarkDate(d);
        }
    }
    if (selected.isValid() && selected.year() == ev_) naptar->GoToDate(selected);
    rebuilding_ = false;
}

// For example, typing 2024 passes through 2, 20 and 202, which are rejected by length or range;
// only the final 2024 reopens the year.
void T_naptar::na_evChange() {
    // Only a whole year within the range counts; the digits typed on the way to it do not.
    const QString text = na_ev->text().trimmed();
    const int year = int(na_ev->Value());
    if (na_ev->IsEmpty() || text.size() != 4 || year < evek::ELSO_EV || year > int(na_ev->MaxValue()) ||
        year == ev_)
        return;
    ev_ = year;
    reopenYear();
    // The fill runs with rebuilding_ set so each posted row does not redraw the marks; one rebuild
    // follows if it succeeded.
    if (dm.a_naptar.isActive() && dm.a_naptar.isEmpty()) {
        rebuilding_ = true;
        const bool filled = Run([this] { FillCalendarYear(dm, ev_); });
        rebuilding_ = false;
        if (filled) rebuildMarks();
    }
    a_naptarAfterScroll();
}

void T_naptar::idozito_esemeny() {
    db::Table& t = dm.a_naptar;
    ScreenFacts f;
    f.hasRow = HasRow(t);
    f.state = t.state();
    // The date counts as given if the editor holds text, or if a stored row already has a date.
    f.requiredFilled = !na_datum->text().trimmed().isEmpty() || (f.hasRow && !t.isNull("na_datum"));
    ApplyStandard(NaptarSzabalyok(f));
}

void T_naptar::ujClick() {
    if (!Run([this] { dm.a_naptar.append(); })) return;
    idozito_esemeny();
    lista->SetSelectedField(QStringLiteral("na_datum"));
    lista->setFocus();
}

void T_naptar::mentClick() {
    db::Table& t = dm.a_naptar;
    // Saving is done only while a row is being edited or inserted.
    if (t.state() != db::State::Edit && t.state() != db::State::Insert) return;
    if (!RequiredDatesGiven({na_datum})) return;
    // The kind combo's pending choice is committed to the row before posting.
    na_tipus->CommitPending();
    if (!Run([&t] { t.post(); })) return;
    const QDate d = t.asDate("na_datum");
    if (d.isValid()) {
        naptar->MarkDate(d);
        naptar->GoToDate(d);
    }
    idozito_esemeny();
    uj->setFocus();
}

// A new unsaved row is just cancelled. Otherwise, after a yes answer, the mark is removed, any
// edit is cancelled, and the row is deleted.
void T_naptar::torolClick() {
    db::Table& t = dm.a_naptar;
    if (t.state() == db::State::Insert) {
        t.cancel();
        return;
    }
    if (!HasRow(t) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    const QDate d = t.asDate("na_datum");
    naptar->UnmarkDate(d);
    Run([&t] {
        if (t.state() == db::State::Edit) t.cancel();
        t.remove();
    });
    rebuildMarks(); // a second row of the same day keeps it marked
    a_naptarAfterScroll();
}

void T_naptar::nyomtatClick() {
    PrintList(ListPrintout::CalendarYear, ev_);
}

// Moves the calendar to the current row's date, but not during a rebuild, on an empty or closed
// table, or for a new row, which has no date yet.
void T_naptar::a_naptarAfterScroll() {
    db::Table& t = dm.a_naptar;
    if (rebuilding_ || !t.isActive() || t.isEmpty() || t.state() == db::State::Insert) return;
    const QDate d = t.asDate("na_datum");
    if (d.isValid()) naptar->GoToDate(d);
}

// With the flag set, the scroll caused by locate does not send the calendar back to the date it
// came from.
void T_naptar::naptarChange(const QDate& date) {
    rebuilding_ = true;
    Run([this, &date] { dm.a_naptar.locate(QStringLiteral("na_datum"), date); });
    rebuilding_ = false;
}
