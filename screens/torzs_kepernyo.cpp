/*
 * Holds the shared master-data screen base, the print hooks and the save-error messages. Each
 * printout kind has one process-wide handler slot; Set stores a function there, and Print calls it
 * if one is set and otherwise does nothing. The base screen appends widgets to a vertical body in
 * the order its builders are called, and creates a two-sided input grid at the first separator. A
 * 25 ms timer reruns the derived enabling handler, and show and hide call the virtual open and
 * leave steps.
 */
#include "screens/torzs_kepernyo.h"

#include "screens/bevitelek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "controls/lfcDataControls.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "engine/db/DbError.h"
#include "screens/ceglista.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kUzenetMarLetezik = 120;  // a row with this key is stored already
constexpr int kUzenetNemMentheto = 121; // the row could not be written
} // namespace

namespace {
// The one handler of each print call point, told apart by its tag.
template <typename Tag, typename... Args> std::function<void(Args...)>& hook() {
    // Each instantiation has its own static, so the tag together with the argument types selects
    // the slot. Two hooks with the same signature stay separate through their tags.
    static std::function<void(Args...)> h;
    return h;
}
template <typename Tag, typename... Args> void callHook(Args... args) {
    // An empty slot makes the call a no-op, so printing before any handler is set shows nothing.
    if (const auto& h = hook<Tag, Args...>()) h(args...);
}
struct MasterDataTag;
struct ListTag;
struct RegisterTag;
struct RefuellingTag;
} // namespace

void SetListPrintHandler(std::function<void(ListPrintout list, int year)> handler) {
    // A later Set replaces the earlier handler.
    hook<ListTag, ListPrintout, int>() = std::move(handler);
}

void PrintList(ListPrintout list, int year) {
    callHook<ListTag, ListPrintout, int>(list, year);
}

void SetMasterDataPrintHandler(std::function<void(int preset)> handler) {
    hook<MasterDataTag, int>() = std::move(handler);
}

void PrintMasterData(int preset) {
    callHook<MasterDataTag, int>(preset);
}

void SetRefuellingPrintHandler(std::function<void(int year, int month)> handler) {
    hook<RefuellingTag, int, int>() = std::move(handler);
}

void PrintRefuellings(int year, int month) {
    callHook<RefuellingTag, int, int>(year, month);
}

void SetRegisterPrintHandler(std::function<void()> handler) {
    hook<RegisterTag>() = std::move(handler);
}

void PrintRegister() {
    callHook<RegisterTag>();
}

void ShowSaveError(const std::exception& error, int uniqueKeyMessage) {
    // The cast gives null for any exception that is not a database error, which then goes to
    // ReportDataError.
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    if (dbError && dbError->isUniqueViolation()) {
        // A uniqueKeyMessage of 0 falls back to the generic "already exists" message.
        ShowMessageNumber(uniqueKeyMessage ? uniqueKeyMessage : kUzenetMarLetezik, TMessageKind::mkError);
    } else if (dbError && (dbError->isDiskError() || dbError->isReadOnly() || dbError->isBusy())) {
        // Disk, read-only and busy errors show the "could not be written" text, then a blank line
        // and the engine's message.
        ShowMessageText(GetLanguageText(kUzenetNemMentheto) + QStringLiteral("\n\n") + dbError->message(),
                        TMessageKind::mkError);
    } else {
        ReportDataError(error);
    }
}

T_torzs_kepernyo::T_torzs_kepernyo(T_adatmodul& dm_, const QString& name, int tag, QWidget* parent)
    : QWidget(parent), dm(dm_) {
    setObjectName(name);
    setProperty("Tag", tag);
    setWindowState(Qt::WindowMaximized); // fills the main window's host panel
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    hatter = new TlfcPanel(this);
    hatter->setObjectName(QStringLiteral("hatter"));
    hatter->SetBorders({});
    outer->addWidget(hatter);
    body_ = new QVBoxLayout(hatter);
    body_->setContentsMargins(8, 6, 8, 8);
    body_->setSpacing(4);

    idozito.setObjectName(QStringLiteral("idozito"));
    // The timer calls the pure virtual only from its timeout, after construction has finished, so
    // the derived screen's override runs.
    idozito.setInterval(25);
    connect(&idozito, &QTimer::timeout, this, [this] { idozito_esemeny(); });
    idozito.start();
}

T_torzs_kepernyo::~T_torzs_kepernyo() = default;

TlfcButton* T_torzs_kepernyo::addCompanyButton(int tag) {
    c_nev = new TlfcButton(hatter);
    c_nev->setObjectName(QStringLiteral("c_nev"));
    c_nev->SetTag(tag);
    c_nev->setMinimumHeight(25);
    QFont f = c_nev->font();
    f.setBold(true);
    c_nev->setFont(f);
    body_->addWidget(c_nev);
    // Clicking the company button opens the modal company chooser.
    connect(c_nev, &TlfcButton::OnClick, this, &T_torzs_kepernyo::ChooseCompany);
    return c_nev;
}

TlfcwwDBGrid* T_torzs_kepernyo::addGrid(const QString& name, int tag, db::DataSource* source,
                                        const QStringList& columns) {
    lista_ = new TlfcLabel(hatter);
    lista_->setObjectName(name + QLatin1Char('_'));
    lista_->SetTag(tag);
    body_->addWidget(lista_);
    lista = new TlfcwwDBGrid(hatter);
    lista->setObjectName(name);
    lista->SetTag(tag);
    lista->SetSelected(columns);
    lista->SetDataSource(source);
    lista->SetReadOnly(true);
    lista->SetShowTitles(true);
    lista->SetShowIndicator(true);
    lista->setMinimumHeight(90);
    // Stretch 1 gives the grid the body's spare height.
    body_->addWidget(lista, 1);
    return lista;
}

TlfcButton* ScreenButton(QWidget* parent, const char* name, int tag) {
    auto* b = new TlfcButton(parent);
    b->setObjectName(QLatin1String(name));
    b->SetTag(tag);
    b->setFixedSize(100, 25);
    return b;
}

void T_torzs_kepernyo::addStandardButtons(int ujTag, int mentTag, int nyomtatTag, int torolTag) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto button = [this, row](const char* name, int tag) {
        TlfcButton* b = ScreenButton(hatter, name, tag);
        row->addWidget(b);
        return b;
    };
    uj = button("uj", ujTag);
    ment = button("ment", mentTag);
    torol = button("torol", torolTag);
    // The stretch pushes the Print button to the right end, and New, Save and Delete stay on the
    // left.
    row->addStretch(1);
    nyomtat = button("nyomtat", nyomtatTag);
    body_->addLayout(row);
}

void T_torzs_kepernyo::addSeparator(const QString& name) {
    auto* v = new TlfcPanel(hatter);
    v->setObjectName(name);
    v->SetBorders(TlfcBorders(TlfcBorder::bTop) | TlfcBorder::bBottom);
    v->setFixedHeight(5);
    body_->addWidget(v);
    // The input grid is created once; later separators only add their line. Columns 0 and 2 hold
    // labels, and columns 1 and 3 hold inputs and share the spare width.
    if (!inputs_) {
        inputs_ = new QGridLayout;
        inputs_->setHorizontalSpacing(8);
        inputs_->setVerticalSpacing(3);
        inputs_->setColumnStretch(1, 1);
        inputs_->setColumnStretch(3, 1);
        body_->addLayout(inputs_);
    }
}

void T_torzs_kepernyo::placeInput(QWidget* input, const QString& name, int tag, int column,
                                  const QString& unit) {
    // Placing an input before any separator first adds one named "v1".
    if (!inputs_) addSeparator(QStringLiteral("v1"));
    const auto [label, cell] = MakeInputCell(hatter, input, name, tag, unit);
    // Column 0 and column 2 both use the left counter, and column 1 uses the right. For example,
    // with left rows 0 and 1 and right row 0 filled, a column-2 input lands in row 2, spans grid
    // columns 1 to 3, and sets both counters to 3.
    const int c = column == 1 ? 1 : 0;
    const int row = rows_[c]++;
    inputs_->addWidget(label, row, c * 2);
    inputs_->addWidget(cell, row, c * 2 + 1, 1, column == 2 ? 3 : 1);
    if (column == 2) rows_[1] = rows_[0] = std::max(rows_[0], rows_[1]);
}

void T_torzs_kepernyo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ablak_megjelenese();
}

void T_torzs_kepernyo::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // a cell being typed into when the screen closes keeps what was typed, whatever has the focus next
    for (TlfcwwDBGrid* grid : findChildren<TlfcwwDBGrid*>())
        grid->CommitEditor();
    ablak_eltunese();
}

void T_torzs_kepernyo::ablak_megjelenese() {
    // Screens without a grid skip the title translation.
    if (lista) TranslateGridTitles(lista->Model());
    SetCompanyCaption();
    idozito_esemeny();
}

bool T_torzs_kepernyo::Run(const std::function<void()>& action, int uniqueKeyMessage) {
    try {
        // Only std::exception is caught; anything else propagates.
        action();
        return true;
    } catch (const std::exception& e) {
        ShowSaveError(e, uniqueKeyMessage);
        return false;
    }
}

void T_torzs_kepernyo::SetCompanyCaption() {
    if (!c_nev) return;
    QString text;
    // With no stored company row, the caption is set to empty text.
    if (StoredRow(dm.a_cegek)) CompanyLabel(dm, true, text);
    c_nev->SetCaption(LiteralCaption(text));
}

void T_torzs_kepernyo::ChooseCompany() {
    // The chooser lives on the stack and runs modally; the caption is refreshed once it closes.
    T_ceglista chooser(dm, window());
    RunModal(chooser);
    SetCompanyCaption();
}

void T_torzs_kepernyo::ApplyStandard(const StandardEnabling& e) {
    // Each control is checked for null, because a screen may lack any of them; the settlements
    // screen nulls nyomtat.
    if (lista) lista->setEnabled(e.grid);
    if (uj) uj->setEnabled(e.uj);
    if (ment) ment->setEnabled(e.ment);
    if (torol) torol->setEnabled(e.torol);
    if (nyomtat) nyomtat->setEnabled(e.nyomtat);
}
