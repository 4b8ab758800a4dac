/*
 * Builds the fuel price screen and keeps its inputs in step with the current row. The constructor
 * lays out the list grid, the standard buttons and a bottom strip: two date pickers and six price
 * spin edits, all bound to dm.s_uzemanyagarak. The button handlers act on dm.a_uzemanyagarak, each
 * change wrapped in Run. After each change, idozito_esemeny asks UzemanyagarakSzabalyok which
 * buttons and inputs are open. That answer depends on whether a row exists, the table's state,
 * whether both days are filled in, and the row's first day.
 */
#include "screens/uzemanyagarak.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "services/lfcDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Number of the language text asked as a question before a stored row is deleted.
constexpr int kKerdesTorles = 20214;
} // namespace

T_uzemanyagarak::T_uzemanyagarak(T_adatmodul& dm_, QWidget* parent)
    : T_torzs_kepernyo(dm_, QStringLiteral("_uzemanyagarak"), 20200, parent) {
    // Each column is given as a field name, a tab and a number, in the order the grid shows them.
    addGrid(QStringLiteral("uzemanyagarak"), 20201, &dm.s_uzemanyagarak,
            {QStringLiteral("ua_tol\t15"), QStringLiteral("ua_ig\t14"), QStringLiteral("ua_EN91\t10"),
             QStringLiteral("ua_ESZ95\t10"), QStringLiteral("ua_ESZ98\t10"), QStringLiteral("ua_AB98\t10"),
             QStringLiteral("ua_gazolaj\t10"), QStringLiteral("ua_keverek\t10")});
    addStandardButtons(20202, 20203, 20204, 20205);

    // The inputs: a bottom strip with an empty margin on the left, the two days on the upper line and the
    // six prices on the lower one, each under its label.
    auto* also_teljes = new TlfcPanel(hatter);
    also_teljes->setObjectName(QStringLiteral("also_teljes"));
    also_teljes->SetBorders(TlfcBorders(TlfcBorder::bTop));
    auto* row = new QHBoxLayout(also_teljes);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(0);
    auto* also_bal = new QWidget(also_teljes);
    also_bal->setObjectName(QStringLiteral("also_bal"));
    also_bal->setFixedWidth(30);
    row->addWidget(also_bal);
    auto* also_komponenes = new QWidget(also_teljes);
    also_komponenes->setObjectName(QStringLiteral("also_komponenes"));
    row->addWidget(also_komponenes, 1);
    // strip_ must exist before the date and price lambdas run, because addStripInput finds its
    // parent through strip_->parentWidget().
    strip_ = new QGridLayout(also_komponenes);
    strip_->setContentsMargins(0, 0, 0, 0);
    strip_->setHorizontalSpacing(6);
    strip_->setVerticalSpacing(1);
    Body()->addWidget(also_teljes);

    // The pickers are created without a parent and addStripInput reparents them; row 0 takes the
    // labels and row 1 the pickers, so ua_tol is at column 0 and ua_ig at column 1.
    auto date = [this](const char* name, int tag, int column) {
        auto* d = new TlfcwwDBDateTimePicker(nullptr);
        d->SetDataSource(&dm.s_uzemanyagarak);
        d->SetDataField(QLatin1String(name));
        d->SetEpoch(1950);
        addStripInput(d, QLatin1String(name), tag, 0, column);
        // the whole date and the drop-down arrow
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 34);
        return d;
    };
    ua_tol = date("ua_tol", 20206, 0);
    ua_ig = date("ua_ig", 20207, 1);
    // The prices take rows 2 (labels) and 3 (inputs), columns 0 to 5; for example ua_AB98 has its
    // label at (2,3) and its input at (3,3).
    auto price = [this](const char* name, int tag, int column) {
        auto* s = new TlfcwwDBSpinEdit(nullptr);
        s->SetDataSource(&dm.s_uzemanyagarak);
        s->SetDataField(QLatin1String(name));
        s->SetIncrement(1);
        addStripInput(s, QLatin1String(name), tag, 2, column);
        return s;
    };
    ua_EN91 = price("ua_EN91", 20208, 0);
    ua_ESZ95 = price("ua_ESZ95", 20209, 1);
    ua_ESZ98 = price("ua_ESZ98", 20210, 2);
    ua_AB98 = price("ua_AB98", 20211, 3);
    ua_gazolaj = price("ua_gazolaj", 20212, 4);
    ua_keverek = price("ua_keverek", 20213, 5);
    // Equal stretch on all six columns keeps the two date columns the same width as the first two
    // price columns.
    for (int c = 0; c < 6; ++c)
        strip_->setColumnStretch(c, 1);

    connect(uj, &TlfcButton::OnClick, this, &T_uzemanyagarak::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_uzemanyagarak::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_uzemanyagarak::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_uzemanyagarak::nyomtatClick);
    setFocusProxy(lista);
}

// The label shares the input's tag and is named after it with a trailing underscore, so ua_tol
// gets the label ua_tol_. The label goes in the given row and the input in the row below it.
void T_uzemanyagarak::addStripInput(QWidget* input, const QString& name, int tag, int row, int column) {
    QWidget* parent = strip_->parentWidget();
    input->setParent(parent);
    input->setObjectName(name);
    input->setProperty("Tag", tag);
    input->setMinimumHeight(21);
    input->setMinimumWidth(60);
    auto* label = new TlfcLabel(parent);
    label->setObjectName(name + QLatin1Char('_'));
    label->SetTag(tag);
    strip_->addWidget(label, row, column);
    strip_->addWidget(input, row + 1, column);
}

// The table is opened only when it is not already active, so showing the screen again does not
// reopen it; the base class handler runs afterwards.
void T_uzemanyagarak::ablak_megjelenese() {
    Run([this] {
        if (!dm.a_uzemanyagarak.isActive()) dm.a_uzemanyagarak.open();
    });
    T_torzs_kepernyo::ablak_megjelenese();
}

void T_uzemanyagarak::idozito_esemeny() {
    db::Table& t = dm.a_uzemanyagarak;
    ScreenFacts f;
    f.hasRow = HasRow(t);
    f.state = t.state();
    // Both dates count as given only when their shown text is not blank after trimming.
    f.requiredFilled = !ua_tol->text().trimmed().isEmpty() && !ua_ig->text().trimmed().isEmpty();
    // The first day is read only when a row exists; with no row the rules get an invalid QDate.
    const UzemanyagarakEngedelyek e = UzemanyagarakSzabalyok(f, f.hasRow ? t.asDate("ua_tol") : QDate());
    ApplyStandard(e.alap);
    ua_tol->setEnabled(e.napok);
    ua_ig->setEnabled(e.napok);
    ua_ESZ95->setEnabled(e.mindig);
    ua_ESZ98->setEnabled(e.mindig);
    ua_gazolaj->setEnabled(e.mindig);
    ua_EN91->setEnabled(e.en91Ab98);
    ua_AB98->setEnabled(e.en91Ab98);
    ua_keverek->setEnabled(e.keverek);
}

void T_uzemanyagarak::ujClick() {
    // If append fails, nothing else happens. Otherwise the enablement is applied at once, because
    // Qt does not give focus to a disabled widget and ua_tol must be enabled before setFocus.
    if (!Run([this] { dm.a_uzemanyagarak.append(); })) return;
    idozito_esemeny();
    ua_tol->setFocus();
}

void T_uzemanyagarak::mentClick() {
    db::Table& t = dm.a_uzemanyagarak;
    // Saving only makes sense while a row is being edited or inserted; in any other state, and
    // when RequiredDatesGiven refuses, nothing is posted.
    if (t.state() != db::State::Edit && t.state() != db::State::Insert) return;
    if (!RequiredDatesGiven({ua_tol, ua_ig})) return;
    // Only the six price inputs are asked to commit before post; the date pickers are not in this
    // list.
    for (TlfcDataControl* c :
         {static_cast<TlfcDataControl*>(ua_EN91), static_cast<TlfcDataControl*>(ua_ESZ95),
          static_cast<TlfcDataControl*>(ua_ESZ98), static_cast<TlfcDataControl*>(ua_AB98),
          static_cast<TlfcDataControl*>(ua_gazolaj), static_cast<TlfcDataControl*>(ua_keverek)})
        c->CommitPending();
    Run([&t] { t.post(); });
}

void T_uzemanyagarak::torolClick() {
    db::Table& t = dm.a_uzemanyagarak;
    // An inserted row that was never saved is simply cancelled, without asking.
    if (t.state() == db::State::Insert) {
        t.cancel();
        return;
    }
    // Deleting needs a row and a Yes answer. With no presenter installed, or a ScriptedMessages
    // with no queued answers, the answer is No and nothing is removed.
    if (!HasRow(t) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    Run([&t] {
        // A row being edited is cancelled first, so its pending changes are dropped before remove
        // runs.
        if (t.state() == db::State::Edit) t.cancel();
        t.remove();
    });
}

void T_uzemanyagarak::nyomtatClick() {
    PrintList(ListPrintout::FuelPrices);
}
