/*
 * Builds the distances screen on a panel with a three-column grid: a settlement list and its
 * search box on each side, and the distance edit in the middle column. Each search box shares its
 * data source with the list below it, so a search moves that list. Showing the screen opens the
 * data and enables the distance only when there is a pair; hiding it runs the leave step and
 * cancels a pending distance if that fails. An event filter on the two search boxes empties both
 * when either loses the focus for an ordinary reason.
 */
#include "screens/tavolsagok.h"

#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/TlfcwwIncrementalSearch.h"
#include "datastore/adatmodul.h"
#include "datastore/konstansok.h"
#include "datastore/telepules_adatok.h"
#include "screens/torzs_kepernyo.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
// Tag shared by both list labels and, through lista, both grids.
constexpr int kTelepulesek = 20101;

// Makes a named, tagged label; the parent widget owns it and deletes it with itself.
TlfcLabel* label(const QString& name, int tag, QWidget* parent) {
    auto* l = new TlfcLabel(parent);
    l->setObjectName(name);
    l->SetTag(tag);
    return l;
}
} // namespace

T_tavolsagok::T_tavolsagok(T_adatmodul& dm_, QWidget* parent)
    : QWidget(parent), dm(dm_), adatok(std::make_unique<T_tavolsag_adatok>(dm_)) {
    setObjectName(QStringLiteral("_tavolsagok"));
    setProperty("Tag", 20100);
    setWindowState(Qt::WindowMaximized);
    // Store errors raised inside the data object get the same translated message as the screen's
    // own errors.
    adatok->onStoreError = [](const std::exception& error) { ShowSaveError(error); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    hatter = new TlfcPanel(this);
    hatter->setObjectName(QStringLiteral("hatter"));
    hatter->SetBorders({});
    outer->addWidget(hatter);
    auto* grid = new QGridLayout(hatter);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Columns 0 and 2 share the spare width equally, and the middle column keeps its natural
    // width. Row 3 takes the spare height, so the lists, which span rows 2 and 3, grow with the
    // window.
    grid->setRowStretch(3, 1);

    grid->addWidget(label(QStringLiteral("telepulesek_a_"), kTelepulesek, hatter), 0, 0);
    grid->addWidget(label(QStringLiteral("telepulesek_b_"), kTelepulesek, hatter), 0, 2);

    // Builds a search box that looks up t_telepules in the given list's data source. It is placed
    // in row 1 of the given column behind a label named after it plus "_". Its focus events are
    // routed through this screen's eventFilter.
    auto search = [this, grid](const QString& name, int tag, db::DataSource* source, int column) {
        auto* box = new TlfcwwIncrementalSearch(hatter);
        box->setObjectName(name);
        box->SetTag(tag);
        box->SetDataSource(source);
        box->SetSearchField(QStringLiteral("t_telepules"));
        box->setMinimumHeight(21);
        box->installEventFilter(this);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(label(name + QLatin1Char('_'), tag, hatter));
        row->addWidget(box, 1);
        grid->addLayout(row, 1, column);
        return box;
    };
    v_telepules_a = search(QStringLiteral("v_telepules_a"), 20102, &adatok->s_telepulesek_a, 0);
    v_telepules_b = search(QStringLiteral("v_telepules_b"), 20103, &adatok->s_telepulesek_b, 2);

    telepulesek_a = lista(QStringLiteral("telepulesek_a"), hatter);
    telepulesek_a->SetDataSource(&adatok->s_telepulesek_a);
    telepulesek_b = lista(QStringLiteral("telepulesek_b"), hatter);
    telepulesek_b->SetDataSource(&adatok->s_telepulesek_b);
    // Each list spans rows 2 and 3 so that it takes the height row 3 stretches into.
    grid->addWidget(telepulesek_a, 2, 0, 2, 1);
    grid->addWidget(telepulesek_b, 2, 2, 2, 1);

    // The distance between the lists, level with their tops.
    auto* kozep = new QVBoxLayout;
    kozep->setSpacing(3);
    auto* tavolsag_ = label(QStringLiteral("v_tavolsag_"), 20104, hatter);
    tavolsag_->setAlignment(Qt::AlignHCenter);
    kozep->addWidget(tavolsag_);
    v_tavolsag = new TlfcwwDBSpinEdit(hatter);
    v_tavolsag->setObjectName(QStringLiteral("v_tavolsag"));
    v_tavolsag->SetTag(20104);
    v_tavolsag->SetDataSource(&adatok->s_tavolsagok);
    v_tavolsag->SetDataField(QStringLiteral("v_tavolsag"));
    v_tavolsag->SetIncrement(1);
    v_tavolsag->SetMinValue(0);
    // The distance can be any whole number from 0 to MAX_TAVOLSAG, in steps of 1.
    v_tavolsag->SetMaxValue(konstansok::MAX_TAVOLSAG);
    v_tavolsag->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v_tavolsag->setMinimumHeight(21);
    v_tavolsag->setFixedWidth(90);
    v_tavolsag->setEnabled(false); // until the lists show a pair
    kozep->addWidget(v_tavolsag, 0, Qt::AlignHCenter);
    kozep->addStretch(1);
    grid->addLayout(kozep, 2, 1, 2, 1);

    megjegyzes = label(QStringLiteral("megjegyzes"), 20105, hatter);
    megjegyzes->setAlignment(Qt::AlignCenter);
    megjegyzes->setWordWrap(true);
    grid->addWidget(megjegyzes, 4, 0, 1, 3);

    // The Tab cycle is left search box, distance, right search box. The grids use click focus
    // only, so they are not in the cycle.
    setTabOrder(v_telepules_a, v_tavolsag);
    setTabOrder(v_tavolsag, v_telepules_b);
    // Giving the screen the focus puts it in the left search box.
    setFocusProxy(v_telepules_a);
}

T_tavolsagok::~T_tavolsagok() = default;

// Builds a side list: one read-only column, t_telepules, with no titles or row indicator. A click
// selects the whole row, and the selection stays visible when the list lacks the focus.
TlfcwwDBGrid* T_tavolsagok::lista(const QString& name, QWidget* parent) {
    auto* g = new TlfcwwDBGrid(parent);
    g->setObjectName(name);
    g->SetTag(kTelepulesek);
    g->SetSelected({QStringLiteral("t_telepules\t39")});
    g->SetReadOnly(true);
    g->SetShowTitles(false);
    g->SetShowIndicator(false);
    g->SetRowSelect(true);
    g->SetAlwaysShowSelection(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch); // the one column fills the list
    g->setFocusPolicy(Qt::ClickFocus);                                 // not a tab stop
    g->setMinimumHeight(90);
    return g;
}

void T_tavolsagok::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ablak_megjelenese();
}

void T_tavolsagok::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ablak_eltunese();
}

// An opening error is shown, but the enabling below still runs.
void T_tavolsagok::ablak_megjelenese() {
    try {
        adatok->Megnyitas();
    } catch (const std::exception& error) {
        ShowSaveError(error);
    }
    // without settlements there is no pair to give a distance to (the lists change only on another screen)
    v_tavolsag->setEnabled(adatok->ParVan());
}

// A distance still pending when the screen goes follows the rule of a move.
void T_tavolsagok::ablak_eltunese() {
    try {
        adatok->Elhagyas();
    } catch (const std::exception& error) {
        // The pending distance edit is cancelled so the table does not stay in edit state after a
        // failed leave, then the error is shown.
        adatok->a_tavolsagok.cancel();
        ShowSaveError(error);
    }
}

void T_tavolsagok::keresesekExit() {
    v_telepules_a->clear();
    v_telepules_b->clear();
}

bool T_tavolsagok::eventFilter(QObject* watched, QEvent* event) {
    // Only focus loss from the two search boxes matters. The window losing activation or a popup
    // opening keeps the typed text; any other loss, such as Tab or a click elsewhere, empties both
    // boxes.
    if (event->type() == QEvent::FocusOut && (watched == v_telepules_a || watched == v_telepules_b)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) keresesekExit();
    }
    // Forwards to the base filter so the box still receives the event.
    return QWidget::eventFilter(watched, event);
}
