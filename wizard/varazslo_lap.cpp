/*
 * Provides the frameless, modal 600 x 400 dialog that the wizard pages derive from, and the yes/no
 * question page built on it. The constructor places the picture, the form text, an input area with
 * a status line on entry pages, and the Back, Next and Cancel buttons. Subclasses fill the area
 * through Racs and Helyez and override the hooks. Each showing translates the page, loads its
 * text, calls ablak_megjelenese, refreshes once and starts a 25 ms timer. Each button runs its
 * hook, stops the timer and ends the dialog with mrYes, mrNo or mrCancel.
 */
#include "wizard/varazslo_lap.h"

#include "screens/bevitelek.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/lfcControls.h"
#include "screens/torzs_kepernyo.h"
#include "services/nyelv_rutinok.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kWidth = 600, kHeight = 400;
constexpr int kMargin = 10;
constexpr int kTop = 28; // below the caption bar
// 400 - 8 - 25 = 367: the 25-pixel buttons end 8 pixels above the bottom edge.
constexpr int kButtonTop = kHeight - 8 - 25;
constexpr int kStatusHeight = 18;
const QColor kNavy(0, 0, 128);

// Every page button gets a 110 x 25 size, the bold wizard font and navy text. The width of 110 is
// reused below to place the buttons side by side.
TlfcButton* pageButton(QWidget* parent, const char* name, int tag) {
    TlfcButton* b = ScreenButton(parent, name, tag);
    b->setFixedSize(110, 25);
    b->setFont(VarazsloBetu());
    b->SetAlignment(Qt::AlignHCenter);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, kNavy);
    b->setPalette(p);
    return b;
}
} // namespace

QFont VarazsloBetu(int pixelSize) {
    QFont f(QStringLiteral("Liberation Mono")); // stands in for Courier New
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

T_varazslo_lap::T_varazslo_lap(T_adatmodul& dm_, const QString& name, int frameTag, VarazsloKep picture,
                               bool back, int textHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), dm(dm_) {
    setObjectName(name);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetTag(frameTag);
    ablak->SetButtons({});
    ablak->setGeometry(rect());

    kep = new QLabel(ablak);
    kep->setObjectName(QStringLiteral("kep"));
    kep->setPixmap(VarazsloKepe(picture));
    kep->setGeometry(kMargin + 4, kTop + 4, 50, 50);

    szoveg = new QTextBrowser(ablak);
    szoveg->setObjectName(QStringLiteral("szoveg"));
    szoveg->setFrameShape(QFrame::NoFrame);
    szoveg->setOpenLinks(false);
    szoveg->setFocusPolicy(Qt::NoFocus);
    // The text starts 64 pixels in from the margin: the picture is 4 pixels in and 50 wide,
    // followed by a 10-pixel gap.
    szoveg->setGeometry(kMargin + 64, kTop, kWidth - 2 * kMargin - 64, textHeight);

    terulet_ = new QWidget(ablak);
    terulet_->setObjectName(QStringLiteral("terulet"));
    // The area starts below the taller of the text and the picture (4 + 50 = 54). E.g. a text
    // height of 170 gives 28 + 170 + 6 = 204. On an entry page the area ends at 367 - 10 - 20 =
    // 337 to leave room for the 18-pixel status line; otherwise it ends at 357.
    const int areaTop = kTop + std::max(textHeight, 54) + 6;
    const int areaBottom = kButtonTop - 10 - (back ? kStatusHeight + 2 : 0);
    terulet_->setGeometry(kMargin, areaTop, kWidth - 2 * kMargin, areaBottom - areaTop);
    if (back) { // an entry page: its status line
        allapot = new TlfcLabel(ablak);
        allapot->setObjectName(QStringLiteral("allapot"));
        allapot->setGeometry(kMargin, areaBottom + 1, kWidth - 2 * kMargin, kStatusHeight);
    }

    v1 = new TlfcPanel(ablak);
    v1->setObjectName(QStringLiteral("v1"));
    v1->SetBorders(TlfcBorders(TlfcBorder::bTop) | TlfcBorder::bBottom);
    v1->setGeometry(kMargin, kButtonTop - 9, kWidth - 2 * kMargin, 5);

    megsem = pageButton(ablak, "megsem", 50003);
    megsem->SetCancel(true);
    // The buttons are placed right to left starting from Cancel: Cancel at x 480, Next 8 pixels to
    // its left at 362, and Back 4 pixels further left at 248.
    megsem->move(kWidth - kMargin - 110, kButtonTop);
    elore = pageButton(ablak, "elore", 50002);
    elore->SetDefault(true);
    elore->SetArrow(TlfcArrows::aRight);
    elore->SetLayout(TlfcButtonLayout::blGlyphRight);
    elore->move(megsem->x() - 8 - 110, kButtonTop);
    if (back) {
        vissza = pageButton(ablak, "vissza", 50001);
        vissza->move(elore->x() - 4 - 110, kButtonTop);
        connect(vissza, &TlfcButton::OnClick, this, &T_varazslo_lap::vissza_click);
    }
    connect(elore, &TlfcButton::OnClick, this, &T_varazslo_lap::elore_click);
    connect(megsem, &TlfcButton::OnClick, this, &T_varazslo_lap::megsem_click);

    idozito.setObjectName(QStringLiteral("idozito"));
    idozito.setInterval(25);
    // A tick that arrives while the page is hidden does nothing.
    connect(&idozito, &QTimer::timeout, this, [this] {
        if (isVisible()) idozito_esemeny();
    });
}

T_varazslo_lap::~T_varazslo_lap() = default;

// The grid is made on first use, so a page that sets its own layout on the area never creates one.
// Columns 1 and 3 hold the inputs and share the spare width.
QGridLayout* T_varazslo_lap::Racs() {
    if (!racs_) {
        racs_ = new QGridLayout(terulet_);
        racs_->setContentsMargins(0, 0, 0, 0);
        racs_->setHorizontalSpacing(8);
        racs_->setVerticalSpacing(4);
        racs_->setColumnStretch(1, 1);
        racs_->setColumnStretch(3, 1);
    }
    return racs_;
}

// Each logical column takes two grid columns, caption then input: column 1 maps to grid columns 2
// and 3. A span of 2 stretches the input over grid columns 1 to 3.
void T_varazslo_lap::Helyez(QWidget* input, const QString& name, int tag, int row, int column, int span,
                            const QString& unit) {
    const auto [label, cell] = MakeInputCell(terulet_, input, name, tag, unit);
    Racs()->addWidget(label, row, column * 2);
    Racs()->addWidget(cell, row, column * 2 + 1, 1, span == 2 ? 3 : 1);
}

// Any std::exception thrown by the action is shown through ShowSaveError with uniqueKeyMessage and
// turns into false. Exceptions of other types are not caught here.
bool T_varazslo_lap::Run(const std::function<void()>& action, int uniqueKeyMessage) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        ShowSaveError(e, uniqueKeyMessage);
        return false;
    }
}

QWidget* T_varazslo_lap::KezdoFokusz() const {
    return elore;
}

// Finds the caption label by the input's name plus "_" and removes each "&" not followed by
// another, so "&&" keeps one. E.g. "&Name:" becomes "Name". Without a label the result is empty.
QString T_varazslo_lap::Felirat(const QWidget* input) const {
    const auto* label = findChild<QLabel*>(input->objectName() + QLatin1Char('_'));
    QString text = label ? label->text() : QString();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

// Next is enabled only when every listed input is done. Pages without a status line still get
// this.
void T_varazslo_lap::Kitoltve(const std::vector<std::pair<QWidget*, Kitoltes>>& bevitelek) {
    std::vector<KotelezoBevitel> sor;
    bool kesz = true;
    for (const auto& [input, allapota] : bevitelek) {
        sor.push_back({Felirat(input), allapota});
        kesz = kesz && allapota == Kitoltes::Kesz;
    }
    elore->setEnabled(kesz);
    if (allapot) {
        const QString text = KitoltesSzoveg(sor, [](int n) { return GetLanguageText(n); });
        // Setting the text only when it changes avoids resetting the label on every 25 ms tick.
        if (allapot->text() != text) allapot->setText(text);
    }
}

// Walks the focus chain to the last tab-focusable child that is not a page button, then chains
// Back, Next and Cancel after it, so Tab reaches the buttons only after every input.
void T_varazslo_lap::gombokAVegere() {
    std::vector<QWidget*> buttons;
    if (vissza) buttons.push_back(vissza);
    buttons.push_back(elore);
    buttons.push_back(megsem);
    QWidget* last = nullptr; // the page's last own control in the tab order
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) &&
            std::find(buttons.begin(), buttons.end(), w) == buttons.end())
            last = w;
    for (QWidget* b : buttons) {
        if (last) setTabOrder(last, b);
        last = b;
    }
}

void T_varazslo_lap::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tab order is fixed once, on the first showing, when every child exists.
    if (!sorrend_) {
        gombokAVegere();
        sorrend_ = true;
    }
    TranslateForm(this);
    ApplyPopupColors(this);
    QPalette p = szoveg->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    szoveg->setPalette(p);
    LoadFormText(objectName(), szoveg->document());
    ablak_megjelenese();
    // One refresh runs before the timer starts, so Next and the status line are right from the
    // first paint.
    idozito_esemeny();
    // By default the focus goes to Next.
    if (QWidget* first = KezdoFokusz()) first->setFocus(Qt::OtherFocusReason);
    idozito.start();
}

void T_varazslo_lap::elore_click() {
    // A click while Next is disabled does nothing. A false from the hook keeps the page open with
    // the timer still running.
    if (!elore->isEnabled() || !elore_lepes()) return;
    idozito.stop();
    done(mrYes);
}

void T_varazslo_lap::vissza_click() {
    vissza_lepes();
    idozito.stop();
    done(mrNo);
}

void T_varazslo_lap::megsem_click() {
    megsem_lepes();
    idozito.stop();
    done(mrCancel);
}

// Escape and other rejections of the dialog go through here, so they act exactly as Cancel does.
void T_varazslo_lap::reject() {
    megsem_click();
}

// The question page has no Back button and 110 pixels of text. Yes is checked in advance and takes
// the first focus, and the grid takes focus on a click but is not a tab stop.
T_varazslo_kerdes::T_varazslo_kerdes(T_adatmodul& dm_, const QString& name, int frameTag, VarazsloKep picture,
                                     int questionTag, int listTag, db::DataSource* source,
                                     const QStringList& columns, QWidget* parent)
    : T_varazslo_lap(dm_, name, frameTag, picture, false, 110, parent) {
    auto* v = new QVBoxLayout(Terulet());
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    kerdes_ = new TlfcLabel(Terulet());
    kerdes_->setObjectName(QStringLiteral("kerdes_"));
    kerdes_->SetTag(questionTag);
    kerdes_->setAlignment(Qt::AlignCenter);
    kerdes_->setFont(VarazsloBetu(14));
    v->addWidget(kerdes_);
    auto* answers = new QHBoxLayout;
    answers->addStretch(1);
    igen = new QRadioButton(Terulet());
    igen->setObjectName(QStringLiteral("igen"));
    igen->setProperty("Tag", 50006);
    igen->setChecked(true);
    nem = new QRadioButton(Terulet());
    nem->setObjectName(QStringLiteral("nem"));
    nem->setProperty("Tag", 50007);
    answers->addWidget(igen);
    answers->addSpacing(40);
    answers->addWidget(nem);
    answers->addStretch(1);
    v->addLayout(answers);
    lista_ = new TlfcLabel(Terulet());
    lista_->setObjectName(QStringLiteral("lista_"));
    lista_->SetTag(listTag);
    v->addWidget(lista_);
    lista = new TlfcwwDBGrid(Terulet());
    lista->setObjectName(QStringLiteral("lista"));
    lista->SetSelected(columns);
    lista->SetDataSource(source);
    lista->SetReadOnly(true);
    lista->SetRowSelect(true);
    lista->SetShowTitles(true);
    lista->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    v->addWidget(lista, 1);
}

// Read after the page closes. Yes stays checked unless No was chosen.
bool T_varazslo_kerdes::Igen() const {
    return igen->isChecked();
}

void T_varazslo_kerdes::ablak_megjelenese() {
    TranslateGridTitles(lista->Model());
}

QWidget* T_varazslo_kerdes::KezdoFokusz() const {
    return igen;
}
