/*
 * Builds the maintenance tool's fixed 500×400 frameless window: an intro strip, two buttons, a log
 * and a progress bar, and runs repair or optimisation over each table of Tablak. The constructor
 * opens the data folder's database through PrepareMaintenanceDatabase, which reports failures as
 * messages instead of throwing. A run takes the folder lock and disables both buttons. It then
 * walks the tables in list order, writing a "folyamatban..." line that is replaced with OK or
 * HIBA, and enables the buttons again at the end. The disabled repair button is also what Working
 * and closeEvent test. db::Maintenance progress drives the bar, and each log change pumps events
 * so the window repaints mid-run.
 */
#include "maintenance/karbantarto.h"

#include "controls/TlfcButton.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcMemo.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "datastore/adatmappa.h"
#include "datastore/munkafajlok.h"
#include "engine/db/DbError.h"
#include "engine/db/FolderCheck.h"
#include "engine/db/FolderLock.h"
#include "engine/db/Maintenance.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/program_dir.h"
#include "zetu_config.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Colours of the tool, fixed (BGR values as the colour schemes write them).
constexpr ColorValue kSilver = 12632256, kGrey = 8421504, kWhite = 0xFFFFFF;
constexpr ColorValue kButtonBack = 15127230, kButtonBorder = 13148270, kHighlight = 7884840, kLog = 13948116;

// The text box does not wrap, so these explicit line breaks lay the text out. It is decoded with
// fromUtf8 where it is used.
const char* const kSzoveg = "Üdvözli önt a karbantartó varázsló, e varázsló segítségével könnyedén \n"
                            "megjavíthatja, vagy optimalizálhatja az \"zetu - útnyilvántartó\" program \n"
                            "adatbázisát.\n"
                            "\n"
                            "Ehhez nem kell mást tennie csak a megfelelő gombot megnyomni és \n"
                            "megvárni a végeredményt.";

// A small picture of a spanner over a database drum.
QPixmap toolPicture() {
    // Sized 50×50 to match the label that shows it in the constructor.
    QPixmap pm(50, 50);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xc0, 0xd8, 0xf0));
    p.drawRect(8, 14, 28, 28);
    // The ellipses are drawn after the rectangle, so they cover its top and bottom edges and the
    // shape reads as a drum.
    p.drawEllipse(8, 8, 28, 12);
    p.drawEllipse(8, 36, 28, 10);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(28, 40, 44, 24);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 3));
    p.setBrush(Qt::white);
    // The ring sits at the upper end of the handle line, which ends at (44, 24).
    p.drawEllipse(QPointF(44, 22), 4.5, 4.5);
    return pm;
}

// Every button colour except the caption's is set through the button's own setters and shared by
// both buttons. The caption colour goes through the palette's ButtonText role.
void styleButton(TlfcButton* b, const QString& caption, const QColor& text) {
    b->SetCaption(caption);
    b->SetAlignment(Qt::AlignCenter);
    b->SetColorBackground(kButtonBack);
    b->SetColorFocused(kWhite);
    b->SetColorBorder(kButtonBorder);
    b->SetColorHighlight(kHighlight);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, text);
    b->setPalette(pal);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

// Why the data folder did not open, in the tool's own words.
QString folderProblemText(const db::FolderCheck& check) {
    using P = db::FolderProblem;
    QString text;
    // This is only called after the database failed to open, so a check finding no problem (None)
    // gets the same "in use by another program" text as InUse.
    switch (check.problem) {
    case P::None:
    case P::InUse:
        text = QString::fromUtf8(
            "Az adatállományt egy másik program használja!\n"
            "Kérem, zárja be (például az útnyilvántartót), majd indítsa újra a karbantartót.");
        break;
    case P::NoDataFile:
        text = QString::fromUtf8("Az adatmappában nincs adatállomány!");
        break;
    case P::Damaged:
        text =
            QString::fromUtf8("Az adatállomány annyira megsérült, hogy a karbantartó sem tudja megnyitni!\n"
                              "Kérem, állítsa vissza az adatokat egy biztonsági mentésből.");
        break;
    case P::OtherSeal:
        text = QString::fromUtf8(
            "Az adatmappa egy másik telepítés adatait tartalmazza (a táblajelszó nem egyezik)!");
        break;
    case P::MissingTable:
        // check.name carries the missing table here, the missing column below, and the schema
        // version for NewerSchema.
        text = QString::fromUtf8("Az adatállományból hiányzik a(z) %1 tábla!").arg(check.name);
        break;
    case P::MissingColumn:
        text = QString::fromUtf8("Az adatállományból hiányzik a(z) %1 mező!").arg(check.name);
        break;
    case P::NewerSchema:
        text =
            QString::fromUtf8("Az adatállományt a program egy újabb változata készítette (adatszerkezet: %1. "
                              "változat)!\nKérem, az újabb változat karbantartóját használja.")
                .arg(check.name);
        break;
    case P::UnfinishedReadOnly:
        text =
            QString::fromUtf8("Az adatállomány egy mentése félbemaradt, és a csak olvasható adatmappában nem "
                              "fejezhető be!\nKérem, tegye írhatóvá az adatmappát.");
        break;
    case P::Unreadable:
        text = QString::fromUtf8(
            "Az adatállomány nem olvasható!\nKérem, ellenőrizze a fájl jogosultságait és a lemezt.");
        break;
    }
    // A non-empty detail is added on its own line under the text.
    return check.detail.isEmpty() ? text : text + QLatin1Char('\n') + check.detail;
}

} // namespace

const QList<T_karbantarto::Tabla>& T_karbantarto::Tablak() {
    // A static local is built on the first call and returned by reference. run walks the tables in
    // this order, and index names the column an optimisation orders by.
    static const QList<Tabla> list{{"allomasok", "a_c_adoszam"},  {"cegek", ""},
                                   {"gepjarmuparameterek", "p_g_rendszam"}, {"gepjarmuvek", "g_c_adoszam"},
                                   {"korutak", "k_kn_id"},          {"korutnevek", "kn_c_adoszam"},
                                   {"nyilvantartasok", "n_c_adoszam"}, {"soforok", "s_c_adoszam"},
                                   {"tavolsagok", "v_t_id_a"},      {"telepulesek", ""},
                                   {"uticelok", "u_c_adoszam"},     {"uzemanyagarak", "ua_tol"},
                                   {"kmorak", "ko_kulcs"},          {"tankolasok", "ta_kulcs"}};
    return list;
}

QString T_karbantarto::NaploSor(const QString& tabla, const QString& allapot) {
    // For example, ("cegek", "OK") gives 12 spaces, "cegek" padded to 20 characters, a tab, then
    // "OK". The log's tab stop of eight space widths puts each status at column 40. A name longer
    // than 20 characters is not cut, only left unpadded.
    return QString(12, ' ') + tabla.leftJustified(20, ' ') + '\t' + allapot;
}

QString T_karbantarto::VesztesegSor(const db::Maintenance::Report& r) {
    // Empty unless the table was rebuilt and either rows were lost or the loss count is unknown.
    if (!r.rebuilt || (r.lost == 0 && !r.lostUnknown)) return QString();
    QString text = QString::fromUtf8("megmaradt %1 sor, ").arg(r.kept);
    // For example, kept 10 and lost 3 known gives "megmaradt 10 sor, elveszett 3 sor". With
    // lostUnknown and lost 3 it says "at least 3". With lostUnknown and lost 0 it says the count
    // cannot be determined.
    if (!r.lostUnknown)
        text += QString::fromUtf8("elveszett %1 sor").arg(r.lost);
    else if (r.lost > 0)
        text += QString::fromUtf8("elveszett legalább %1 sor").arg(r.lost);
    else
        text += QString::fromUtf8("az elveszett sorok száma nem állapítható meg");
    // Indented 14 spaces, two more than a table line, so it reads as belonging to the line above.
    return QString(14, ' ') + text;
}

T_karbantarto::T_karbantarto(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("T_karbantarto"));
    setWindowTitle(QString::fromUtf8("ZETU - KARBANTARTÓ"));
    setFixedSize(500, 400);
    // Centred on the primary screen's available area when there is one; otherwise the window keeps
    // its default position.
    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    ablak = new TlfcFormPanel(this);
    ablak->setObjectName(QStringLiteral("ablak"));
    ablak->SetCaption(QString::fromUtf8("ZETU - KARBANTARTÓ"));
    ablak->SetButtons(TlfcCaptionButtonKind::cbClose);
    ablak->SetColorBackground(kSilver);
    ablak->SetColorBorder(kGrey);
    // Client area of the frame: inside its borders, below its caption bar.
    const QRect inner = GetWindowInnerArea(ablak).adjusted(1, 21, -1, 0);

    // A white strip, 90 pixels high, across the top of the client area holds the picture and the
    // intro text.
    auto* szoveg_ = new QWidget(ablak);
    szoveg_->setObjectName(QStringLiteral("szoveg_"));
    szoveg_->setAutoFillBackground(true);
    szoveg_->setPalette(QPalette(Qt::white));
    szoveg_->setGeometry(inner.left(), inner.top(), inner.width(), 90);
    auto* kep = new QLabel(szoveg_);
    kep->setObjectName(QStringLiteral("kep"));
    kep->setPixmap(toolPicture());
    kep->setGeometry(8, 20, 50, 50);
    auto* szoveg = new QPlainTextEdit(szoveg_);
    szoveg->setObjectName(QStringLiteral("szoveg"));
    szoveg->setReadOnly(true);
    szoveg->setFrameShape(QFrame::NoFrame);
    szoveg->setFocusPolicy(Qt::NoFocus);
    szoveg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    szoveg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No wrapping, so kSzoveg's own line breaks decide where lines end.
    szoveg->setLineWrapMode(QPlainTextEdit::NoWrap);
    szoveg->setPlainText(QString::fromUtf8(kSzoveg));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(11);
    szoveg->setFont(small);
    szoveg->document()->setDocumentMargin(2);
    szoveg->setGeometry(64, 4, inner.width() - 66, 84);

    auto* v1 = new TlfcPanel(ablak);
    v1->setObjectName(QStringLiteral("v1"));
    v1->SetBorders(TlfcBorder::bTop);
    v1->SetColorBorder(kGrey);
    v1->SetColorBackground(kSilver);
    // A 5-pixel panel with only a top border draws the separator right under the white strip.
    v1->setGeometry(inner.left(), inner.top() + 90, inner.width(), 5);

    javitas = new TlfcButton(ablak);
    javitas->setObjectName(QStringLiteral("javitas"));
    styleButton(javitas, QString::fromUtf8("A hibás adatbázis &javítása."), QColor(0x80, 0, 0));
    javitas->setGeometry(10, 120, 480, 25);
    optimalizalas = new TlfcButton(ablak);
    optimalizalas->setObjectName(QStringLiteral("optimalizalas"));
    styleButton(optimalizalas, QString::fromUtf8("Az adatbázis &optimalizálása."), QColor(0, 0x80, 0));
    optimalizalas->setGeometry(10, 150, 480, 25);

    naplo = new TlfcMemo(ablak);
    naplo->setObjectName(QStringLiteral("naplo"));
    naplo->setReadOnly(true);
    naplo->setLineWrapMode(QPlainTextEdit::NoWrap);
    naplo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    naplo->SetColorBackground(kLog);
    naplo->SetColorBorder(kGrey);
    naplo->SetColorHighlight(kHighlight);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(9);
    naplo->setFont(mono);
    // The tab stop of eight space widths lines up the statuses that NaploSor writes after a tab.
    naplo->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(' ') * 8);
    naplo->setGeometry(10, 200, 480, 176);

    naplo_ = new TlfcLabel(QString::fromUtf8("művelet &napló:"), ablak);
    naplo_->setObjectName(QStringLiteral("naplo_"));
    // The "&n" in the caption gives a shortcut that moves focus to the log.
    naplo_->setBuddy(naplo);
    naplo_->SetColorBorder(kGrey); // a label's text colour
    naplo_->SetColorBackground(kSilver);
    naplo_->setGeometry(10, 182, 200, 16);

    allapot = new TlfcProgressBar(ablak);
    allapot->setObjectName(QStringLiteral("allapot"));
    allapot->SetMin(0);
    allapot->SetMax(100);
    allapot->SetPosition(0);
    allapot->SetColorBackground(kLog);
    allapot->SetColorBorder(kGrey);
    allapot->SetColorFocused(kGrey); // the segments
    allapot->setGeometry(10, 380, 480, 11);

    // Both buttons, like RepairAll and OptimizeAll, lead into run with repair true or false.
    connect(javitas, &TlfcButton::OnClick, this, [this] { run(true); });
    connect(optimalizalas, &TlfcButton::OnClick, this, [this] { run(false); });
    // Failures inside are shown as messages rather than thrown, so construction always completes,
    // even when the database did not open.
    PrepareMaintenanceDatabase();
}

// Closes the settings opened by PrepareMaintenanceDatabase, which the constructor always calls.
T_karbantarto::~T_karbantarto() { CloseSettings(); }

void T_karbantarto::PrepareMaintenanceDatabase() {
    OpenSettings(SettingsBase(QStringLiteral("zetu_prg")));
    QString folder = ReadString(konf_kulcsok::adat);
    // An empty setting falls back to the default data folder.
    if (folder.isEmpty()) folder = DefaultDataFolder();
    adat.setDirectory(folder);
    // The private directory is put in the system temp path, cut to at most 256 characters.
    adat.setPrivateDirectory(QDir::tempPath().left(256));
    adat.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
    try {
        adat.open();
        // UpgradeSchema sits in the same try, so its failure is reported the same way as a failed
        // open.
        UpgradeSchema(adat);
    } catch (const db::DbError&) {
        // CheckDataFolder examines the folder separately to choose the message. The return skips
        // the read-only check below.
        ShowMessageText(folderProblemText(CheckDataFolder(folder)), TMessageKind::mkError);
        return;
    }
    // A read-only folder is only a warning; the buttons are not disabled here.
    if (db::checkOpenDatabase(adat, DeliveredSchema()).readOnly)
        ShowMessageText(
            QString::fromUtf8("Az adatmappa csak olvasható, így a karbantartó nem javíthat és nem "
                              "optimalizálhat benne.\n%1")
                .arg(QDir::toNativeSeparators(folder)),
            TMessageKind::mkWarning);
}

// True while a run keeps the buttons disabled.
bool T_karbantarto::Working() const { return !javitas->isEnabled(); }

void T_karbantarto::append(const QString& line) {
    naplo->appendPlainText(line);
    // Lets the log repaint during a long run without handling clicks or keys in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void T_karbantarto::replaceLast(const QString& line) {
    QTextCursor c(naplo->document()->lastBlock());
    c.select(QTextCursor::BlockUnderCursor);
    // The selection is rebuilt from the block's start to its end. This keeps the block separator
    // out of it, so replacing the text leaves the line count unchanged.
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(line);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void T_karbantarto::tablaProgress(int percent) {
    // The bar's range is 0 to 100, as set in the constructor.
    allapot->SetPosition(int(quint16(percent)));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void T_karbantarto::RepairAll() { run(true); }
void T_karbantarto::OptimizeAll() { run(false); }

// Both buttons stay disabled while a run works; after an engine error the run stops at that table (its
// line keeps "folyamatban...") and the tool is usable and closable again.
void T_karbantarto::run(bool repair) {
    // One writer per data folder: a run needs the folder to itself (the register rewrites rows by their
    // identifiers, which an optimisation renumbers), and holds it until the run ends.
    db::FolderLock zar;
    // Only Busy stops the run, after naming the folder's current holder or an "unknown program"
    // fallback.
    if (zar.acquire(adat.directory(), QCoreApplication::applicationName()) == db::FolderLock::Outcome::Busy) {
        ShowMessageText(QString::fromUtf8("Az adatmappán most egy másik program dolgozik: %1!\n"
                                          "Kérem, zárja be (például az útnyilvántartót), majd próbálja újra.\n%2")
                            .arg(FolderHolderText(adat.directory(), QString::fromUtf8("ismeretlen program")),
                                 QDir::toNativeSeparators(QDir::cleanPath(adat.directory()))),
                        TMessageKind::mkError);
        return;
    }
    // Leftovers are cleaned only when the lock is actually held. Another outcome that does not
    // hold it lets the run proceed without cleaning.
    if (zar.held()) CleanDataFolderLeftovers(adat.directory()); // what a stopped job of ours left
    javitas->setEnabled(false);
    optimalizalas->setEnabled(false);
    // Paired with restoreOverrideCursor after the loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    allapot->SetPosition(0);
    append(repair ? QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS MEGKEZDVE ====--------")
                  : QString::fromUtf8("----==== ADATBÁZIS OPTIMALIZÁLÁS MEGKEZDVE ====----"));
    // One Maintenance object serves the whole run; its keptOriginals are read once after the loop.
    db::Maintenance tabla(adat);
    // The table name passed with repair progress is ignored; only the percentage moves the bar.
    tabla.onRepairProgress = [this](const QString&, int p) { tablaProgress(p); };
    tabla.onOptimizeProgress = [this](int p) { tablaProgress(p); };
    QString error;
    for (const Tabla& t : Tablak()) {
        const QString nev = QString::fromLatin1(t.nev);
        append(NaploSor(nev, QStringLiteral("folyamatban...")));
        try {
            bool ok = true;
            if (repair) ok = tabla.repairTable(nev);
            else tabla.optimizeTable(nev, QString::fromLatin1(t.index));
            // Overwrites the table's "folyamatban..." line, so each table keeps a single log line.
            replaceLast(NaploSor(nev, ok ? QStringLiteral("OK") : QStringLiteral("HIBA")));
            if (repair) {
                // Read right after that table's repair, so the report belongs to it.
                const QString veszteseg = VesztesegSor(tabla.lastReport());
                if (!veszteseg.isEmpty()) append(veszteseg);
            }
        } catch (const db::DbError& e) {
            // The message is kept and shown only after the cursor is restored. Tables after this
            // one are not touched.
            error = e.message();
            break;
        }
    }
    // Listed even after an error, so the originals kept by tables finished before it still appear.
    for (const QString& eredeti : tabla.keptOriginals())
        append(QString::fromUtf8("A sérült adatbázis eredetije megmaradt: ") +
               QDir::toNativeSeparators(eredeti));
    // The closing banner is written only when every table finished without an error.
    if (error.isEmpty())
        append(repair ? QString::fromUtf8("--------==== ADATBÁZIS JAVÍTÁS BEFEJEZVE ====--------")
                      : QString::fromUtf8("----==== ADATBÁZIS OPTIMALIZÁLÁS BEFEJEZVE ====----"));
    allapot->SetPosition(0);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) ShowMessageText(error, TMessageKind::mkError);
    optimalizalas->setEnabled(true);
    javitas->setEnabled(true);
}

void T_karbantarto::closeEvent(QCloseEvent* event) {
    // A close is refused while the repair button is disabled, which only happens during a run.
    if (javitas->isEnabled()) event->accept();
    else event->ignore();
}
