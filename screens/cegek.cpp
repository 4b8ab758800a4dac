/*
 * The companies master-data screen, plus the helpers that turn a picture file into a stored
 * company logo. The constructor builds the grid, the standard buttons, the address inputs and the
 * logo row, all bound to s_cegek. The timer handler idozito_esemeny gathers facts about a_cegek,
 * and CegekSzabalyok decides from them what is enabled. The buttons drive a_cegek through append,
 * post, cancel and a cascading delete. LoadCompanyLogo reads a file through LogoBitmap and hands
 * the result to StoreCompanyLogo, which posts at once only a row that holds no pending changes of
 * its own.
 */
#include "screens/cegek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBImage.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "screens/bevitelek.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>

namespace {
constexpr int kKerdesTorles = 10014;
constexpr int kKerdesMentes = 10015;
constexpr int kUzenetNemKep = 10019;
constexpr int kLogoCaption = 10018;
constexpr int kPresetCegek = 1; // all companies, no detail lists

// The logo is kept at most this size: sharp at the 250 x 50 frame and in print, a few hundred kB at most.
constexpr int kLogoMaxWidth = 500;
constexpr int kLogoMaxHeight = 100;
} // namespace

// Reads the file with its orientation metadata applied and shrinks it only when it is too big,
// keeping the aspect ratio. A 1000 x 400 picture becomes 250 x 100, because the height ratio of 4
// beats the width ratio of 2. A 300 x 60 picture is left as it is. An unreadable file gives an
// empty array, which LoadCompanyLogo reports with kUzenetNemKep.
QByteArray LogoBitmap(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.width() > kLogoMaxWidth || image.height() > kLogoMaxHeight)
        image = image.scaled(kLogoMaxWidth, kLogoMaxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) { // a bitmap has no transparency: paper white shows through
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is converted to 24-bit RGB and written as BMP into the in-memory buffer that
    // backs bytes.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

T_cegek::T_cegek(T_adatmodul& dm_, QWidget* parent) : T_torzs_kepernyo(dm_, QStringLiteral("_cegek"), 10000, parent) {
    // inputSource is set before any addInput call, which names only a field and so takes this
    // source.
    inputSource = &dm.s_cegek;
    // Each column is given as "field<tab>width".
    addGrid(QStringLiteral("cegek"), 10001, &dm.s_cegek,
            {QStringLiteral("c_adoszam\t13"), QStringLiteral("c_nev\t30"), QStringLiteral("c_irsz\t4"),
             QStringLiteral("c_telepules\t15"), QStringLiteral("c_utca\t30")});
    addStandardButtons(10002, 10003, 10004, 10005);
    addSeparator(QStringLiteral("v1"));
    c_adoszam = addInput<TlfcwwDBEdit>(QStringLiteral("c_adoszam"), 10006, QStringLiteral("c_adoszam"));
    c_adoszam->SetPicture(QStringLiteral("########-#-##"));
    // The trailing number is the column in the input area: 1 is the second column and 2 is the
    // full width.
    c_nev_mezo = addInput<TlfcwwDBEdit>(QStringLiteral("c_nev"), 10007, QStringLiteral("c_nev"), 1);
    c_irsz = addInput<TlfcwwDBSpinEdit>(QStringLiteral("c_irsz"), 10008, QStringLiteral("c_irsz"));
    // The range 1000-9999 allows only four-digit postcodes, and the maximum length stops a fifth
    // digit.
    c_irsz->SetMinValue(1000);
    c_irsz->SetMaxValue(9999);
    c_irsz->SetIncrement(1);
    c_irsz->SetMaxLength(4);
    c_telepules = addInput<TlfcwwDBLookupCombo>(QStringLiteral("c_telepules"), 10009, QStringLiteral("c_telepules"), 1);
    SetSettlementInput(c_telepules, dm);
    // The pairing comes after SetSettlementInput, once the combo already looks up the settlements.
    PairPostcodeAndSettlement(c_irsz, c_telepules);
    c_utca = addInput<TlfcwwDBEdit>(QStringLiteral("c_utca"), 10010, QStringLiteral("c_utca"), 2);

    // The logo: its frame with the picture, and the two buttons beside it.
    const LogoInput logo = MakeLogoInput(hatter, dm);
    c_logo_keret = logo.keret;
    c_logo = logo.kep;
    logo_betolt = logo.betolt;
    logo_torol = logo.torol;
    // The logo goes on a new row under the last input: its caption top-aligned in column 0, and
    // the frame and buttons spanning columns 1-3.
    const int row = Inputs()->rowCount();
    Inputs()->addWidget(logo.caption, row, 0, Qt::AlignTop);
    Inputs()->addLayout(logo.row, row, 1, 1, 3);

    connect(uj, &TlfcButton::OnClick, this, &T_cegek::ujClick);
    connect(ment, &TlfcButton::OnClick, this, &T_cegek::mentClick);
    connect(torol, &TlfcButton::OnClick, this, &T_cegek::torolClick);
    connect(nyomtat, &TlfcButton::OnClick, this, &T_cegek::nyomtatClick);
    connect(logo_betolt, &TlfcButton::OnClick, this, &T_cegek::logo_betoltClick);
    connect(logo_torol, &TlfcButton::OnClick, this, &T_cegek::logo_torolClick);
    setFocusProxy(lista);
}

// A partly typed tax number fails TaxNumberComplete, so Save stays disabled until the mask
// "########-#-##" is whole.
bool T_cegek::requiredFilled() const {
    return TaxNumberComplete(c_adoszam->text()) && !c_nev_mezo->text().isEmpty() && !c_irsz->IsEmpty() &&
           !c_telepules->text().isEmpty() && !c_utca->text().isEmpty();
}

void T_cegek::idozito_esemeny() {
    ScreenFacts f;
    f.hasRow = HasRow(dm.a_cegek);
    f.state = dm.a_cegek.state();
    // The inputs are read only while the table is being edited, because editing() short-circuits
    // the && for other states.
    f.requiredFilled = f.editing() && requiredFilled();
    const CegekEngedelyek e = CegekSzabalyok(f);
    ApplyStandard(e.alap);
    c_adoszam->setEnabled(e.adoszamNev);
    c_nev_mezo->setEnabled(e.adoszamNev);
    // Postcode, settlement, street and both logo buttons share the single permission cimLogo.
    for (QWidget* w : {static_cast<QWidget*>(c_irsz), static_cast<QWidget*>(c_telepules),
                       static_cast<QWidget*>(c_utca), static_cast<QWidget*>(logo_betolt),
                       static_cast<QWidget*>(logo_torol)})
        w->setEnabled(e.cimLogo);
}

void T_cegek::ujClick() {
    // When Run reports a failed append, the screen is neither refreshed nor focused.
    if (!Run([this] { dm.a_cegek.append(); })) return;
    idozito_esemeny();
    c_adoszam->setFocus();
}

void T_cegek::mentClick() {
    db::Table& t = dm.a_cegek;
    // Text still being typed is written into the fields first, so the checks below and post see
    // it.
    for (TlfcDataControl* c : {static_cast<TlfcDataControl*>(c_adoszam), static_cast<TlfcDataControl*>(c_nev_mezo),
                               static_cast<TlfcDataControl*>(c_irsz), static_cast<TlfcDataControl*>(c_telepules),
                               static_cast<TlfcDataControl*>(c_utca)})
        c->CommitPending();
    // Only a new company passes these checks: a complete tax number (Save otherwise returns
    // silently), the check-digit question and a confirmation. An edited row posts without asking.
    if (t.state() == db::State::Insert) {
        if (!TaxNumberComplete(t.asString("c_adoszam"))) return; // Save waits for the whole mask
        if (!NewTaxNumberAccepted(t.asString("c_adoszam"))) return;
        if (!ShowMessageNumber(kKerdesMentes, TMessageKind::mkQuestion)) return;
    }
    // kUzenetAdoszamLetezik is handed to Run for the post, which stores the company.
    Run([&t] { t.post(); }, kUzenetAdoszamLetezik);
}

void T_cegek::torolClick() {
    db::Table& t = dm.a_cegek;
    // A row still being entered is simply cancelled, without a question.
    if (t.state() == db::State::Insert) {
        t.cancel();
        return;
    }
    if (!HasRow(t) || !ShowMessageNumber(kKerdesTorles, TMessageKind::mkQuestion)) return;
    // DeleteCompanyCascade removes the company together with what it owns.
    Run([this] { DeleteCompanyCascade(dm); });
}

void T_cegek::nyomtatClick() { PrintMasterData(kPresetCegek); }

// An empty bitmap stores a null value and so clears the logo. Errors from edit, setValue or post
// are caught and shown through ShowSaveError.
void StoreCompanyLogo(T_adatmodul& dm, const QByteArray& bitmap) {
    db::Table& t = dm.a_cegek;
    // a row being entered keeps its state; a stored one is edited and saved at once
    const bool pending = t.state() == db::State::Insert || (t.state() == db::State::Edit && t.modified());
    try {
        if (!pending) t.edit();
        t.setValue("c_logo", bitmap.isEmpty() ? QVariant() : QVariant(bitmap));
        if (!pending) t.post();
    } catch (const std::exception& e) {
        ShowSaveError(e);
    }
}

void LoadCompanyLogo(T_adatmodul& dm) {
    // The filter lists every format QImageReader supports, such as "*.png *.jpg", followed by an
    // "all files" filter.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString caption = GetLanguageText(kLogoCaption);
    const QString path = OpenFileName(caption, QString(),
                                      caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                                          QStringLiteral(");;* (*)"));
    // An empty path means the dialog was cancelled, so nothing changes.
    if (path.isEmpty()) return;
    const QByteArray bitmap = LogoBitmap(path);
    if (bitmap.isEmpty()) {
        ShowMessageNumber(kUzenetNemKep, TMessageKind::mkError);
        return;
    }
    StoreCompanyLogo(dm, bitmap);
}

void T_cegek::logo_betoltClick() { LoadCompanyLogo(dm); }

// An empty array clears the stored logo.
void T_cegek::logo_torolClick() { StoreCompanyLogo(dm, {}); }
