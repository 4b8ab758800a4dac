/*
 * The master-data print dialog: it chooses the companies and lists to print, then runs the
 * "torzsadatok" report as a preview or a direct print. Two enabling rules are applied by polling
 * rather than by signals. A 25 ms timer calls idozito_esemeny while the window is visible, and the
 * timer stops itself on the first tick after the window is hidden. torzsadatok_nyomtatasa is the
 * entry point: it merges a preset into the current choices and then runs the dialog modally.
 */
#include "reports/torzsadatok_nyomtatas.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "reports/nyomtatas_futtatas.h"
#include "screens/ceglista.h"
#include "services/nyelv_rutinok.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {
template <typename T> T* Named(QWidget* parent, const char* name, int tag) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    // A tag of 0 sets no Tag property; the company button is created this way because its caption
    // is the company's name.
    if (tag) w->setProperty("Tag", tag);
    return w;
}
} // namespace

T_torzsadatok_nyomtatas::T_torzsadatok_nyomtatas(T_adatmodul& dm_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), dm(dm_) {
    setObjectName(QStringLiteral("_torzsadatok_nyomtatas"));
    setModal(true);
    resize(390, 275);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(3000);
    ablak->SetButtons(TlfcCaptionButtons(TlfcCaptionButtonKind::cbClose));
    osszes = Named<QRadioButton>(ablak, "osszes", 3001);
    aktualis = Named<QRadioButton>(ablak, "aktualis", 3002);
    // All companies is chosen until a preset or the user changes it.
    osszes->setChecked(true);
    c_nev = Named<TlfcButton>(ablak, "c_nev", 0);
    gepjarmuvek = Named<QCheckBox>(ablak, "gepjarmuvek", 3004);
    parameterek = Named<QCheckBox>(ablak, "parameterek", 3005);
    soforok = Named<QCheckBox>(ablak, "soforok", 3006);
    uticelok = Named<QCheckBox>(ablak, "uticelok", 3007);
    korutak = Named<QCheckBox>(ablak, "korutak", 3008);
    allomasok = Named<QCheckBox>(ablak, "allomasok", 3009);
    mind = Named<TlfcButton>(ablak, "mind", 3013);
    torol = Named<TlfcButton>(ablak, "torol", 3014);
    nyomtatasikep = Named<TlfcButton>(ablak, "nyomtatasikep", 3010);
    nyomtatasikep->SetDefault(true);
    nyomtatas = Named<TlfcButton>(ablak, "nyomtatas", 3011);
    vissza = Named<TlfcButton>(ablak, "vissza", 3012);
    vissza->SetCancel(true);

    connect(c_nev, &TlfcButton::OnClick, this, &T_torzsadatok_nyomtatas::c_nevClick);
    connect(mind, &TlfcButton::OnClick, this, [this] { mindClick(true); });
    connect(torol, &TlfcButton::OnClick, this, [this] { mindClick(false); });
    connect(nyomtatasikep, &TlfcButton::OnClick, this, [this] { Futtatas(true); });
    connect(nyomtatas, &TlfcButton::OnClick, this, [this] { Futtatas(false); });
    connect(vissza, &TlfcButton::OnClick, this, &QDialog::reject);
    // Polls the enabling rules 40 times a second instead of connecting to every box involved.
    idozito.setInterval(25);
    connect(&idozito, &QTimer::timeout, this, &T_torzsadatok_nyomtatas::idozito_esemeny);
    TranslateForm(this);
}

void T_torzsadatok_nyomtatas::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ablak->setGeometry(rect());
    const QRect in = GetWindowInnerArea(ablak).adjusted(10, 30, -10, -10);
    const int half = (in.width() - 10) / 2;
    int y = in.top();
    osszes->setGeometry(in.left(), y, half, 20);
    aktualis->setGeometry(in.left(), y + 22, half, 20);
    c_nev->setGeometry(in.left() + half + 10, y + 20, half, 24);
    y += 54;
    const int right = in.left() + half + 10;
    gepjarmuvek->setGeometry(in.left(), y, half, 20);
    parameterek->setGeometry(in.left() + 20, y + 22, half - 20, 20);
    soforok->setGeometry(in.left(), y + 44, half, 20);
    uticelok->setGeometry(right, y, half, 20);
    korutak->setGeometry(right, y + 22, half, 20);
    allomasok->setGeometry(right, y + 44, half, 20);
    y += 72;
    mind->setGeometry(in.left(), y, half, 25);
    torol->setGeometry(right, y, half, 25);
    const int bw = (in.width() - 2 * 8) / 3;
    const int by = in.bottom() - 24;
    nyomtatasikep->setGeometry(in.left(), by, bw, 25);
    nyomtatas->setGeometry(in.left() + bw + 8, by, bw, 25);
    vissza->setGeometry(in.right() + 1 - bw, by, bw, 25);
}

void T_torzsadatok_nyomtatas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QString name;
    // With no companies the caption is left empty, and CompanyLabel is not called.
    if (!dm.a_cegek.isEmpty()) CompanyLabel(dm, false, name);
    c_nev->SetCaption(LiteralCaption(name));
    // Applies the rules at once, so the first frame does not wait for the first tick.
    idozito_esemeny();
    idozito.start();
    osszes->setFocus();
}

void T_torzsadatok_nyomtatas::idozito_esemeny() {
    c_nev->setEnabled(aktualis->isChecked());
    parameterek->setEnabled(gepjarmuvek->isChecked());
    // The timer is restarted on every showing, so it stops on the first tick after the dialog
    // closes.
    if (!isVisible()) idozito.stop();
}

TorzsadatokValasztas T_torzsadatok_nyomtatas::Valasztas() const {
    TorzsadatokValasztas v;
    v.osszes = osszes->isChecked();
    v.gepjarmuvek = gepjarmuvek->isChecked();
    v.parameterek = parameterek->isChecked();
    v.soforok = soforok->isChecked();
    v.uticelok = uticelok->isChecked();
    v.korutak = korutak->isChecked();
    v.allomasok = allomasok->isChecked();
    return v;
}

void T_torzsadatok_nyomtatas::SetValasztas(const TorzsadatokValasztas& v) {
    (v.osszes ? osszes : aktualis)->setChecked(true);
    gepjarmuvek->setChecked(v.gepjarmuvek);
    parameterek->setChecked(v.parameterek);
    soforok->setChecked(v.soforok);
    uticelok->setChecked(v.uticelok);
    korutak->setChecked(v.korutak);
    allomasok->setChecked(v.allomasok);
    // Updates the enabled states right away, even when the dialog is hidden and its timer is
    // stopped.
    idozito_esemeny();
}

int T_torzsadatok_nyomtatas::torzsadatok_nyomtatasa(int bits) {
    // TorzsadatokElore receives the bits together with the current choices, and its result becomes
    // the new choice set.
    SetValasztas(TorzsadatokElore(bits, Valasztas()));
    // Returns the dialog's result code from RunModal.
    return RunModal(*this);
}

void T_torzsadatok_nyomtatas::c_nevClick() {
    T_ceglista chooser(dm, this);
    RunModal(chooser);
    QString name;
    // The caption is read again whatever the chooser returned, so it names whatever company the
    // chooser left as current.
    if (!dm.a_cegek.isEmpty()) CompanyLabel(dm, false, name);
    c_nev->SetCaption(LiteralCaption(name));
}

void T_torzsadatok_nyomtatas::mindClick(bool on) {
    // Includes the yearly-data box even while it is disabled.
    for (QCheckBox* c : {gepjarmuvek, parameterek, soforok, uticelok, korutak, allomasok})
        c->setChecked(on);
}

void T_torzsadatok_nyomtatas::Futtatas(bool preview) {
    TorzsadatokValasztas v = Valasztas();
    // A disabled box can stay checked, so the yearly data is kept only together with vehicles,
    // matching the enabling rule.
    v.parameterek = v.parameterek && v.gepjarmuvek;
    JelentesFuttatasa(
        QStringLiteral("torzsadatok"), QStringLiteral("ZETU -> TÖRZSADATOK"),
        [this, v](report::Report& r) { TorzsadatokJelentes(dm, r, v); },
        preview ? NyomtatasCel::Elonezet : NyomtatasCel::Nyomtatas, this);
}
