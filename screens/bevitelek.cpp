/*
 * Helpers shared by the data-entry screens. They set up the postcode, settlement and plate inputs,
 * fill a new vehicle row, check tax numbers, required dates and plates before saving, and build
 * captioned input cells, the logo row and the non-working-day colour. AddressPair keeps a postcode
 * input and a settlement lookup in step. It hears typed and chosen values from the two controls
 * and field changes from their shared data source. It remembers only the values it filled in
 * itself, because only those may be replaced later.
 */
#include "screens/bevitelek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBImage.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/lfcControls.h"
#include "datastore/adat_rutinok.h"
#include "datastore/adatmodul.h"
#include "datastore/rendszam.h"
#include "datastore/telepules_adatok.h"
#include "engine/db/DataSource.h"
#include "engine/db/Table.h"
#include "screens/cim_szabalyok.h"
#include "screens/torzs_kepernyo.h"
#include "services/lfcDialogs.h"
#include "services/nyelv_rutinok.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kKerdesEllenorzoJegy = 10017;
constexpr int kUzenetRendszamForma = 10120;
constexpr int kFajta = 10118;
constexpr int kUzenetDatum = 122; // a date missing or not readable
} // namespace

void SetPostcodeInput(TlfcwwDBSpinEdit* irsz) {
    irsz->SetMinValue(1000);
    irsz->SetMaxValue(9999);
    irsz->SetIncrement(1);
    // Four digits, matching the range 1000 to 9999.
    irsz->SetPicture(QStringLiteral("####"));
}

void SetSettlementInput(TlfcwwDBLookupCombo* telepules, T_adatmodul& dm, int columnWidth) {
    const QString w = QString::number(columnWidth);
    telepules->SetLookupTable(&dm.a_telepulesek);
    // Each column is given as field name, a tab, then its width; both columns share one width.
    telepules->SetLookupColumns({QStringLiteral("t_telepules\t") + w, QStringLiteral("t_megye\t") + w});
    telepules->SetLookupField(QStringLiteral("t_telepules"));
}

namespace {

// Keeps the two inputs of an address in step; it remembers what it filled in itself (and forgets it when
// the row or that value changes otherwise), because only that may be replaced.
class AddressPair : public QObject, private db::DataLink {
public:
    AddressPair(TlfcwwDBSpinEdit* irsz, TlfcwwDBLookupCombo* telepules)
        : QObject(telepules), irsz_(irsz), telepules_(telepules), source_(telepules->DataSource()) {
        // Registered as a link on the settlement's data source, so row moves and field edits reach
        // dataChanged.
        if (source_) source_->addLink(this);
        QObject::connect(irsz, &TlfcwwDBSpinEdit::TextEdited, this,
                         [this](const QString& text) { postcodeTyped(text); });
        QObject::connect(telepules, &TlfcwwDBLookupCombo::Chosen, this,
                         [this](const QString& value) { settlementChosen(value); });
    }
    ~AddressPair() override {
        if (source_) source_->removeLink(this);
    }

private:
    void postcodeTyped(const QString& text) {
        // Ignores edits that this object makes itself.
        if (filling_) return;
        filledPostcode_ = 0; // typed now
        const QString code = text.trimmed();
        const QStringList listed =
            code.size() == 4 ? telepules_->ListedValues(ProgramPostcodes().settlements(code.toInt()))
                             : QStringList();
        const PostcodeSettlement p = SettlementForPostcode(
            code, telepules_->text(), !filledSettlement_.isEmpty() && telepules_->text() == filledSettlement_,
            listed);
        filling_ = true;
        // Choose sets the first settlement and remembers it as filled; the value counts only if
        // ChooseValue accepted it.
        if (p.kind == PostcodeSettlement::Kind::Choose && telepules_->ChooseValue(p.settlements.first())) {
            filledSettlement_ = p.settlements.first();
        } else if (p.kind == PostcodeSettlement::Kind::Offer) {
            // Offer moves focus to the settlement and lists the choices; they are remembered only
            // when at least one was shown, so picking one counts as filled by this object.
            telepules_->setFocus(Qt::OtherFocusReason);
            if (telepules_->OfferChoices(p.settlements) > 0) offered_ = p.settlements;
        }
        filling_ = false;
    }

    void settlementChosen(const QString& value) {
        // An offer is valid for a single choice only.
        const bool offered = offered_.contains(value);
        offered_.clear();
        if (filling_ || offered) {
            filledSettlement_ = value; // chosen for the postcode, or picked from its offer
            return;
        }
        filledSettlement_.clear(); // chosen by the user
        // The postcode counts as this object's own only while the input still shows the value it
        // filled in.
        const bool ours = filledPostcode_ != 0 && !irsz_->IsEmpty() && int(irsz_->Value()) == filledPostcode_;
        const QString shown = irsz_->IsEmpty() ? QString() : QString::number(int(irsz_->Value()));
        const int code = PostcodeForSettlement(shown, ours, ProgramPostcodes().postcodes(value));
        // Zero means no postcode to fill, and a code that is already shown is left untouched.
        if (code == 0 || (!irsz_->IsEmpty() && int(irsz_->Value()) == code)) return;
        filling_ = true;
        irsz_->SetValue(code);
        // Remembered only if the input accepted the value, so a rejected code is never treated as
        // this object's own.
        filledPostcode_ = int(irsz_->Value()) == code ? code : 0;
        filling_ = false;
    }

    void dataChanged(int field) override {
        if (filling_) return;
        db::Table* t = source_ ? source_->table() : nullptr;
        // A negative field index, or a source without a table, clears both remembered values.
        if (field < 0 || !t) {
            filledSettlement_.clear();
            filledPostcode_ = 0;
            return;
        }
        const QString name = t->fieldName(field);
        // Field names are compared without case; a stored value that differs from the filled one
        // means something else changed it.
        if (name.compare(telepules_->DataField(), Qt::CaseInsensitive) == 0 &&
            t->asString(name) != filledSettlement_)
            filledSettlement_.clear();
        if (name.compare(irsz_->DataField(), Qt::CaseInsensitive) == 0 &&
            t->asInteger(name) != filledPostcode_)
            filledPostcode_ = 0;
    }
    void stateChanged() override {}
    void sourceDestroyed() override { source_ = nullptr; }

    TlfcwwDBSpinEdit* irsz_;
    TlfcwwDBLookupCombo* telepules_;
    db::DataSource* source_;
    QString filledSettlement_;
    QStringList offered_;
    int filledPostcode_ = 0;
    bool filling_ = false;
};

} // namespace

void PairPostcodeAndSettlement(TlfcwwDBSpinEdit* irsz, TlfcwwDBLookupCombo* telepules) {
    // Ownership passes to the settlement combo through the Qt parent set in the constructor.
    new AddressPair(irsz, telepules);
}

void SetPlateInput(TlfcwwDBEdit* rendszam) {
    rendszam->SetPicture(QStringLiteral("!!!!!!!!!"));
}

void AppendNewVehicle(T_adatmodul& dm) {
    db::Table& g = dm.a_gepjarmuvek;
    // The new row is filled after append, with the current company's tax number and the first
    // semicolon-separated entry of the language text kFajta.
    g.append();
    g.setValue("g_c_adoszam", dm.a_cegek.value("c_adoszam"));
    g.setValue("g_fajtaja", GetLanguageText(kFajta).section(QLatin1Char(';'), 0, 0));
    g.setValue("g_uzemanyag", 2);
}

bool NewTaxNumberAccepted(const QString& adoszam) {
    // A valid check digit passes; otherwise the answer to the question decides.
    return TaxNumberCheckDigitValid(adoszam) ||
           ShowMessageNumber(kKerdesEllenorzoJegy, TMessageKind::mkQuestion);
}

bool RequiredDatesGiven(std::initializer_list<TlfcwwDBDateTimePicker*> inputs) {
    for (TlfcwwDBDateTimePicker* input : inputs) {
        // The typed text is read before committing, so the message shows what the user entered.
        const QString typed = input->text().trimmed();
        if (input->HoldsDate()) input->CommitPending();
        // Stops at the first input without a valid date and focuses it; later inputs are not
        // checked.
        if (!input->HoldsDate() || !input->Date().isValid()) {
            ShowMessageNumber(kUzenetDatum, typed, TMessageKind::mkError);
            input->setFocus();
            return false;
        }
    }
    return true;
}

bool NewPlateAccepted(db::Table& gepjarmuvek) {
    const QString typed = gepjarmuvek.asString("g_rendszam");
    const QString plate = CanonicalPlate(typed);
    // An empty canonical form means the plate could not be read in any accepted format.
    if (plate.isEmpty()) {
        ShowMessageNumber(kUzenetRendszamForma, TMessageKind::mkError);
        return false;
    }
    // The field is written only when the canonical form differs, so an already canonical plate
    // causes no edit.
    if (plate != typed) gepjarmuvek.setValue("g_rendszam", plate);
    return true;
}

InputCell MakeInputCell(QWidget* parent, QWidget* input, const QString& name, int tag, const QString& unit) {
    input->setObjectName(name);
    input->setProperty("Tag", tag);
    input->setMinimumHeight(21);
    QWidget* cell = input;
    // Without a unit the input itself is the cell. With a unit, input and label sit in a
    // container, and the input takes the spare width.
    if (unit.isEmpty()) {
        input->setParent(parent);
    } else {
        cell = new QWidget(parent);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        input->setParent(cell);
        h->addWidget(input, 1);
        auto* u = new TlfcLabel(unit, cell);
        u->setObjectName(name + QStringLiteral("_egyseg"));
        h->addWidget(u);
    }
    auto* caption = new TlfcLabel(parent);
    // For the name "g_km" with unit "km", the caption is "g_km_" and the unit label is
    // "g_km_egyseg".
    caption->setObjectName(name + QLatin1Char('_'));
    caption->SetTag(tag);
    return {caption, cell};
}

LogoInput MakeLogoInput(QWidget* parent, T_adatmodul& dm) {
    LogoInput l;
    l.caption = new TlfcLabel(parent);
    l.caption->setObjectName(QStringLiteral("c_logo_"));
    l.caption->SetTag(10011);
    l.keret = new TlfcPanel(parent);
    l.keret->setObjectName(QStringLiteral("c_logo_keret"));
    // The frame is 254 x 54, leaving a 2-pixel border around the 250 x 50 image.
    l.keret->setFixedSize(254, 54);
    l.kep = new TlfcwwDBImage(l.keret);
    l.kep->setObjectName(QStringLiteral("c_logo"));
    l.kep->setGeometry(2, 2, 250, 50);
    l.kep->SetDataSource(&dm.s_cegek);
    l.kep->SetDataField(QStringLiteral("c_logo"));
    l.betolt = ScreenButton(parent, "logo_betolt", 10012);
    l.torol = ScreenButton(parent, "logo_torol", 10013);
    // The row layout is not given a parent here; the caller must add it to a layout.
    l.row = new QHBoxLayout;
    l.row->addWidget(l.keret);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(l.betolt);
    buttons->addWidget(l.torol);
    l.row->addLayout(buttons);
    l.row->addStretch(1);
    return l;
}

QColor NemMunkanapSzin(const QColor& fill) {
    // Red, adjusted by ReadableOn to stay readable on the given fill, using the contrast floor of
    // the current colours.
    return ReadableOn(Qt::red, fill, TextContrastFloor(CurrentColors()));
}

void CommitInputs(const std::vector<QWidget*>& inputs) {
    // Widgets that are not data controls are skipped.
    for (QWidget* w : inputs)
        if (auto* c = dynamic_cast<TlfcDataControl*>(w)) c->CommitPending();
}
