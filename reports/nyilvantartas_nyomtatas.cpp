/*
 * A frameless, modal, always-on-top dialog for the register printout. It chooses a month range
 * through four chained lists (start year, start month, end year, end month), plus three option
 * boxes. Each list is refilled with its signals blocked, and each handler explicitly calls the
 * next step in the chain. So one change flows ik_evChange → ik_Change → iz_evChange, and an end
 * list never offers a date before the start. Each showing refills all four lists from the data
 * module, while the check boxes keep their state. The width of the range row is measured from the
 * translated captions and month names, and it widens the window when needed.
 */
#include "reports/nyilvantartas_nyomtatas.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "datastore/evek.h"
#include "reports/nyomtatas_futtatas.h"
#include "services/nyelv_rutinok.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <algorithm>

namespace {
constexpr int kWidth = 390, kHeight = 275;
constexpr int kGap = 4;
// Together with the 10-pixel inset in resizeEvent, this is the horizontal space the panel takes on
// each side of the range row.
constexpr int kSide = 2 + 10; // the frame's border and the inner margin, on each side

TlfcLabel* Label(QWidget* parent, const char* name, int tag, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new TlfcLabel(parent);
    l->setObjectName(QLatin1String(name));
    // A tag of 0 leaves the label without a tag; the arrow label uses this.
    if (tag) l->SetTag(tag);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

TlfcComboBox* List(QWidget* parent, const char* name, int tag) {
    auto* c = new TlfcComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setProperty("Tag", tag);
    return c;
}

QCheckBox* Check(QWidget* parent, const char* name, int tag) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setProperty("Tag", tag);
    return c;
}

TlfcButton* Button(QWidget* parent, const char* name, int tag) {
    auto* b = new TlfcButton(parent);
    b->setObjectName(QLatin1String(name));
    b->SetTag(tag);
    return b;
}
} // namespace

T_nyilvantartas_nyomtatas::T_nyilvantartas_nyomtatas(T_adatmodul& dm_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dm(dm_) {
    setObjectName(QStringLiteral("_nyilvantartas_nyomtatas"));
    setModal(true);
    resize(kWidth, kHeight);
    CentreOnDesktop(*this);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(40100);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    intervallum_ = Label(ablak, "intervallum_", 40101, Qt::AlignHCenter);
    ik_ev_ = Label(ablak, "ik_ev_", 40102);
    ik_ev = List(ablak, "ik_ev", 40102);
    ik_ho_ = Label(ablak, "ik_ho_", 40103);
    ik_ho = List(ablak, "ik_ho", 40103);
    nyil = Label(ablak, "nyil", 0, Qt::AlignHCenter);
    // The arrow has no tag, so its text is set here directly.
    nyil->setText(QStringLiteral("=---->"));
    iz_ev_ = Label(ablak, "iz_ev_", 40104);
    iz_ev = List(ablak, "iz_ev", 40104);
    iz_ho_ = Label(ablak, "iz_ho_", 40105);
    iz_ho = List(ablak, "iz_ho", 40105);
    stilus_ = Label(ablak, "stilus_", 40106, Qt::AlignHCenter);
    sofor = Check(ablak, "sofor", 40107);
    osszesites = Check(ablak, "osszesites", 40108);
    szorzo = Check(ablak, "szorzo", 40109);
    nyomtatasikep = Button(ablak, "nyomtatasikep", 3010);
    nyomtatasikep->SetDefault(true);
    nyomtatas = Button(ablak, "nyomtatas", 3011);
    vissza = Button(ablak, "vissza", 3012);
    vissza->SetCancel(true);

    // The end-month list has no handler, because nothing depends on it.
    connect(ik_ev, &QComboBox::currentIndexChanged, this, &T_nyilvantartas_nyomtatas::ik_evChange);
    connect(ik_ho, &QComboBox::currentIndexChanged, this, &T_nyilvantartas_nyomtatas::ik_Change);
    connect(iz_ev, &QComboBox::currentIndexChanged, this, &T_nyilvantartas_nyomtatas::iz_evChange);
    connect(nyomtatasikep, &TlfcButton::OnClick, this, &T_nyilvantartas_nyomtatas::nyomtatasikepClick);
    connect(nyomtatas, &TlfcButton::OnClick, this, &T_nyilvantartas_nyomtatas::nyomtatasClick);
    connect(vissza, &TlfcButton::OnClick, this, &QDialog::reject);
    // Runs after every tagged widget exists; SzelessegBeallitasa comes after it because the widths
    // are measured from the translated captions.
    TranslateForm(this);
    SzelessegBeallitasa();
}

int T_nyilvantartas_nyomtatas::Sor::teljes() const {
    // Five columns leave four gaps: with years 40, months 80 and arrow 40, the total is 80 + 160 +
    // 40 + 16 = 296.
    return 2 * ev + 2 * ho + nyil + 4 * kGap;
}

T_nyilvantartas_nyomtatas::Sor T_nyilvantartas_nyomtatas::SorSzelessegek() const {
    // Whatever the combo box uses beyond its text area (frame and button), plus 2, added to every
    // item's text width.
    const int margins = ik_ho->width() - ik_ho->TextRect().width() + 2;
    const QFontMetrics list(ik_ho->font());
    auto caption = [](const TlfcLabel* l) {
        return QFontMetrics(l->font()).horizontalAdvance(l->text()) + 2;
    };
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        month = std::max(month, list.horizontalAdvance(HonapElem(m)) + margins);
    // Years are measured by a fixed four-digit sample rather than by the listed years.
    const int year = list.horizontalAdvance(QStringLiteral("8888")) + margins;
    // Each column takes the widest of its list items and both of its captions, so the start and
    // end columns always match.
    return {std::max({year, caption(ik_ev_), caption(iz_ev_)}),
            std::max({month, caption(ik_ho_), caption(iz_ho_)}), caption(nyil) + 6};
}

void T_nyilvantartas_nyomtatas::SzelessegBeallitasa() {
    // The 296-pixel row from the example above plus 24 for the sides is 320, so the window keeps
    // its 390 pixels; only a wider row widens it.
    resize(std::max(kWidth, SorSzelessegek().teljes() + 2 * kSide), kHeight);
}

void T_nyilvantartas_nyomtatas::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A language change can lengthen captions and month names, so the width is measured again.
    if (event->type() == QEvent::LanguageChange) SzelessegBeallitasa(); // other month names
}

void T_nyilvantartas_nyomtatas::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    // The 30 at the top leaves room for the panel's caption bar.
    const QRect in = GetWindowInnerArea(ablak).adjusted(10, 30, -10, -10);
    const Sor sor = SorSzelessegek();
    const int arrowW = sor.nyil, yearW = sor.ev, gap = kGap;
    // With an inner width of 346, years 40, arrow 40 and gaps 4, each month column gets (346 - 80
    // - 40 - 16) / 2 = 105.
    const int monthW = (in.width() - 2 * yearW - arrowW - 4 * gap) / 2; // the months take what is left
    int y = in.top();
    intervallum_->setGeometry(in.left(), y, in.width(), 18);
    y += 22;
    int x = in.left();
    auto column = [&](TlfcLabel* label, QWidget* input, int w) {
        // The arrow has no caption, so only its input cell is placed, level with the lists.
        if (label) label->setGeometry(x, y, w, 16);
        input->setGeometry(x, y + 18, w, 22);
        x += w + gap;
    };
    column(ik_ev_, ik_ev, yearW);
    column(ik_ho_, ik_ho, monthW);
    column(nullptr, nyil, arrowW);
    column(iz_ev_, iz_ev, yearW);
    column(iz_ho_, iz_ho, monthW);
    y += 52;
    stilus_->setGeometry(in.left(), y, in.width(), 18);
    y += 22;
    for (QCheckBox* c : {sofor, osszesites, szorzo}) {
        c->setGeometry(in.left() + 30, y, in.width() - 60, 20);
        y += 22;
    }
    // Three buttons with two 8-pixel gaps; the last one is right-aligned so its right edge meets
    // the inner area's right edge.
    const int bw = (in.width() - 2 * 8) / 3;
    const int by = in.bottom() - 24;
    nyomtatasikep->setGeometry(in.left(), by, bw, 25);
    nyomtatas->setGeometry(in.left() + bw + 8, by, bw, 25);
    vissza->setGeometry(in.right() + 1 - bw, by, bw, 25);
}

void T_nyilvantartas_nyomtatas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing refills the lists, so they follow data changed since the last one.
    ablak_megjelenese();
}

void T_nyilvantartas_nyomtatas::FillYears(TlfcComboBox* list, int from) {
    // Blocked so refilling does not run the change handlers in the middle of the chain.
    const QSignalBlocker block(list);
    list->clear();
    for (int year : NyilvantartasEvei(dm, from))
        list->addItem(QString::number(year));
    // Selects the latest year; an empty list gets index -1, its text is empty, and toInt() makes
    // that 0.
    list->setCurrentIndex(list->count() - 1);
}

void T_nyilvantartas_nyomtatas::FillMonths(TlfcComboBox* list, int year, int from) {
    const QSignalBlocker block(list);
    list->clear();
    for (int month : NyilvantartasHonapjai(dm, year, from))
        list->addItem(HonapElem(month));
    // Selects the last month offered.
    list->setCurrentIndex(list->count() - 1);
}

void T_nyilvantartas_nyomtatas::ablak_megjelenese() {
    // The start lists are filled from the first year and from January; ik_Change then derives the
    // end lists from them.
    FillYears(ik_ev, evek::ELSO_EV);
    FillMonths(ik_ho, ik_ev->currentText().toInt(), 1);
    ik_Change();
    // The preview button is the default, so Enter right after opening shows the preview.
    nyomtatasikep->setFocus();
}

// The first-month list follows the first year; then the end lists.
void T_nyilvantartas_nyomtatas::ik_evChange() {
    FillMonths(ik_ho, ik_ev->currentText().toInt(), 1);
    ik_Change();
}

void T_nyilvantartas_nyomtatas::ik_Change() {
    // The end years start at the start year, so an end before the start cannot be picked.
    FillYears(iz_ev, ik_ev->currentText().toInt());
    iz_evChange();
}

// The last-month list follows the last year: from the first month within the first year, else from January.
void T_nyilvantartas_nyomtatas::iz_evChange() {
    const bool sameYear = ik_ev->currentText() == iz_ev->currentText();
    // Start March 2023 and end 2023 offers March to the last month; an end of 2024 offers from
    // January.
    FillMonths(iz_ho, iz_ev->currentText().toInt(), sameYear ? HonapElemSzama(ik_ho->currentText()) : 1);
}

NyilvantartasValasztas T_nyilvantartas_nyomtatas::Valasztas() const {
    NyilvantartasValasztas v;
    v.tolEv = ik_ev->currentText().toInt();
    v.tolHo = HonapElemSzama(ik_ho->currentText());
    v.igEv = iz_ev->currentText().toInt();
    v.igHo = HonapElemSzama(iz_ho->currentText());
    v.sofor = sofor->isChecked();
    v.osszesites = osszesites->isChecked();
    v.szorzo = szorzo->isChecked();
    return v;
}

// The preview belongs to this window, which stays on top: so the preview comes above it.
void T_nyilvantartas_nyomtatas::nyomtatasikepClick() {
    // The choices are copied into the lambda at the click, so the report uses them as they were at
    // that moment.
    const NyilvantartasValasztas v = Valasztas();
    JelentesFuttatasa(
        QStringLiteral("nyilvantartas"), QStringLiteral("ZETU -> NYILVÁNTARTÁS"),
        [this, v](report::Report& r) { NyilvantartasJelentes(dm, r, v); }, NyomtatasCel::Elonezet, this);
}

void T_nyilvantartas_nyomtatas::nyomtatasClick() {
    // A direct print opens no window, so the owner passed here does not come into use.
    const NyilvantartasValasztas v = Valasztas();
    JelentesFuttatasa(
        QStringLiteral("nyilvantartas"), QStringLiteral("ZETU -> NYILVÁNTARTÁS"),
        [this, v](report::Report& r) { NyilvantartasJelentes(dm, r, v); }, NyomtatasCel::Nyomtatas,
        parentWidget());
}
