// Shows every themed control in every state under each colour scheme and saves the screenshots:
//   lfc_gallery [output folder] [program folder]
// The program folder holds szin/ (and nyelv/ for the dialog texts); default: the source tree's data/.
// Writes vezerlok_{scheme}.png, uzenet_{scheme}_{kind}.png, and adatvezerlok_{scheme}.png and
// adatvezerlok_lenyitva_{scheme}.png: the data-aware controls and the year calendar bound to a sample
// database built in a temporary folder.
#include "controls/TlfcButton.h"
#include "controls/TlfcComboBox.h"
#include "controls/TlfcEdit.h"
#include "controls/TlfcFormPanel.h"
#include "controls/TlfcLabel.h"
#include "controls/TlfcListBox.h"
#include "controls/TlfcMemo.h"
#include "controls/TlfcMessageDialog.h"
#include "controls/TlfcPanel.h"
#include "controls/TlfcProgressBar.h"
#include "controls/TlfcSecretPanel.h"
#include "controls/TlfcTreeView.h"
#include "controls/TlfcYearCalendar.h"
#include "controls/TlfcwwDBComboBox.h"
#include "controls/TlfcwwDBDateTimePicker.h"
#include "controls/TlfcwwDBEdit.h"
#include "controls/TlfcwwDBGrid.h"
#include "controls/TlfcwwDBGridModel.h"
#include "controls/TlfcwwDBLookupCombo.h"
#include "controls/TlfcwwDBSpinEdit.h"
#include "controls/TlfcwwIncrementalSearch.h"
#include "controls/lfcControls.h"
#include "engine/db/DataSource.h"
#include "engine/db/Database.h"
#include "engine/db/Table.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "services/szin_rutinok.h"
#include "zetu_config.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Asks for activation, then runs the event loop until the window is active, stopping after 20
// rounds so a platform that never activates it cannot hang the run. One more round follows,
// letting the repaints queued by the activation finish before anything is grabbed.
void settle(QWidget* window) {
    window->activateWindow();
    for (int i = 0; i < 20 && !window->isActiveWindow(); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
}

// Sends a synthetic enter event at local point (2, 2) straight to the widget, with no real mouse
// involved. A control that reacts to enter events shows its under-the-mouse look. No leave event
// follows, so that look stays until the picture is taken.
void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

// The sheet: a frame with a column per state and a row per control kind. Controls shown with the focus are
// photographed one at a time and pasted over themselves, since only one control can hold it.

// What both sheets share: a frame with a grid, a column per state, and the controls shown "focused",
// each a picture of it taken while it had the focus, laid over it.
class SheetBase {
protected:
    using Kinds = std::vector<std::pair<QString, std::function<QWidget*()>>>;

    // window_ is the top-level window. The frame and grid are its children, and every control is
    // parented into the frame, so the window owns and deletes all of them. The top margin of 30,
    // against 12 on the other sides, keeps the first grid row clear of the top of the frame.
    SheetBase(int width, int height, int verticalSpacing) {
        window_.resize(width, height);
        frame_ = new TlfcFormPanel(&window_);
        grid_ = new QGridLayout(frame_);
        grid_->setContentsMargins(12, 30, 12, 12);
        grid_->setHorizontalSpacing(10);
        grid_->setVerticalSpacing(verticalSpacing);
        // The window itself can take the focus, which lets shoot park the focus there and take it
        // away from every live control before the final grab.
        window_.setFocusPolicy(Qt::StrongFocus);
    }

    // The label is only created and parented to the frame; the caller places it in the grid.
    TlfcLabel* heading(const QString& text) {
        auto* label = new TlfcLabel(text, frame_);
        label->setContentsMargins(4, 2, 4, 2);
        return label;
    }

    // The overlay label is made a sibling of the control on purpose. shoot positions it with
    // control->geometry(), which is in parent coordinates, so both must share a parent. The label
    // is not in any layout, so it floats over the control.
    void focusedCell(QWidget* control) { focused_.push_back({control, new QLabel(control->parentWidget())}); }

    // A row for each kind from the row given: plain, under the mouse, focused, disabled. Returns the plain
    // ones.
    std::vector<QWidget*> stateRows(const Kinds& kinds, int row,
                                    const std::function<QSize(const QString&)>& size) {
        // Each kind gets one grid row, starting at the row given. Column 0 holds the caption and
        // columns 1 to 4 hold four fresh controls from make(). Example: Sheet passes row 4 with
        // five kinds, which fills rows 4 to 8, so buildOthers starts at row 9.
        std::vector<QWidget*> plain;
        for (const auto& [name, make] : kinds) {
            grid_->addWidget(heading(name), row, 0);
            for (int c = 1; c <= 4; ++c) {
                QWidget* control = make();
                // size() is asked once per control with the kind's caption, so one lambda can give
                // different kinds different sizes.
                control->setFixedSize(size(name));
                grid_->addWidget(control, row, c);
                if (c == 1) plain.push_back(control);
                if (c == 2) hover(control);
                if (c == 3) focusedCell(control);
                if (c == 4) control->setEnabled(false);
            }
            ++row;
        }
        return plain;
    }

    // Pastes the focused looks, then saves the window (shown and settled by the caller).
    void shoot(const QString& path) {
        // Only the control being photographed holds the focus, and the event run lets it repaint
        // focused before grab(). Its picture then goes into its overlay at the control's place,
        // raised above it. When the next control takes the focus the live one loses the look, but
        // the picture keeps it. Each overlay is hidden first so a picture left from an earlier
        // call is not shown while the new one is taken.
        for (auto& [control, overlay] : focused_) {
            overlay->hide();
            control->setFocus();
            QApplication::processEvents();
            overlay->setPixmap(control->grab());
            overlay->setGeometry(control->geometry());
            overlay->show();
            overlay->raise();
        }
        // Moves the focus off every live control, so the only focused looks in the saved image are
        // the pasted pictures.
        window_.setFocus();
        QApplication::processEvents();
        window_.grab().save(path);
    }

    QWidget window_;
    TlfcFormPanel* frame_;
    QGridLayout* grid_;
    std::vector<std::pair<QWidget*, QLabel*>> focused_;
};

// Rows are built in grid order: buttons in rows 0 to 3, inputs in rows 4 to 8, and the remaining
// controls in rows 9 to 12. All of them are built once in the constructor and reused for every
// colour scheme.
class Sheet : SheetBase {
public:
    Sheet() : SheetBase(1010, 780, 8) {
        buildButtons();
        buildInputs();
        buildOthers();
    }

    // May be called once per scheme on the same widgets; only the caption and the file name carry
    // the scheme name.
    void Save(const QString& scheme, const QString& folder) {
        frame_->SetCaption(QStringLiteral("Vezérlők – %1 – árvíztűrő tükörfúrógép").arg(scheme));
        window_.show();
        settle(&window_);
        shoot(QDir(folder).filePath(QStringLiteral("vezerlok_%1.png").arg(scheme)));
    }

private:
    // Every button has the same fixed size of 150 by 25, so the columns line up whatever the
    // caption.
    TlfcButton* button(const QString& caption, int row, int column) {
        auto* b = new TlfcButton(frame_);
        b->SetCaption(caption);
        b->setFixedSize(150, 25);
        grid_->addWidget(b, row, column);
        return b;
    }

    // Column 5 (the fifth state heading) holds the special cases: a default button, a button held
    // down, and a strip of arrow buttons. Columns 1 to 4 follow the plain, under-the-mouse,
    // focused and disabled order used everywhere in the sheet.
    void buildButtons() {
        const QStringList states{QStringLiteral("alap"), QStringLiteral("egér felett"),
                                 QStringLiteral("fókuszban"), QStringLiteral("tiltott"),
                                 QStringLiteral("más")};
        for (int c = 0; c < states.size(); ++c)
            grid_->addWidget(heading(states[c]), 0, c + 1);
        // The '&' marks in the captions give each button a mnemonic letter, so the row also shows
        // how the underlined letters are drawn.
        grid_->addWidget(heading(QStringLiteral("Gomb")), 1, 0);
        button(QStringLiteral("&Mentés"), 1, 1);
        hover(button(QStringLiteral("Ú&j sor"), 1, 2));
        focusedCell(button(QStringLiteral("&Törlés"), 1, 3));
        button(QStringLiteral("&Nyomtatás"), 1, 4)->setEnabled(false);
        button(QStringLiteral("Alapértelmezett"), 1, 5)->SetDefault(true);

        grid_->addWidget(heading(QStringLiteral("Felirat, nyíl")), 2, 0);
        button(QStringLiteral("Cégek [F2]"), 2, 1);
        auto* right = button(QStringLiteral("Gépjárművek [F3]"), 2, 2);
        right->SetAlignment(Qt::AlignRight);
        hover(right);
        auto* centred = button(QStringLiteral("Középre"), 2, 3);
        centred->SetAlignment(Qt::AlignHCenter);
        centred->SetArrow(TlfcArrows::aLeft);
        focusedCell(centred);
        auto* disabledArrow = button(QStringLiteral("Következő"), 2, 4);
        disabledArrow->SetArrow(TlfcArrows::aRight);
        disabledArrow->SetLayout(TlfcButtonLayout::blGlyphRight);
        disabledArrow->setEnabled(false);
        // This button gets group index 1 and is set down, so the "pressed" state appears without a
        // mouse click.
        auto* down = button(QStringLiteral("Lenyomva"), 2, 5);
        down->SetGroupIndex(1);
        down->SetDown(true);

        grid_->addWidget(heading(QStringLiteral("Kép, keret")), 3, 0);
        // The glyph is taken from the window's own style at 16 by 16, so the sheet needs no image
        // file.
        const QPixmap glyph = window_.style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16);
        auto* withGlyph = button(QStringLiteral("Ő&rzés"), 3, 1);
        withGlyph->SetGlyph(glyph);
        auto* glyphRight = button(QStringLiteral("Űrlap"), 3, 2);
        glyphRight->SetGlyph(glyph);
        glyphRight->SetLayout(TlfcButtonLayout::blGlyphRight);
        hover(glyphRight);
        auto* borderless = button(QStringLiteral("Keret nélkül"), 3, 3);
        borderless->SetBorders(false);
        focusedCell(borderless);
        auto* disabledGlyph = button(QStringLiteral("Tiltott kép"), 3, 4);
        disabledGlyph->SetGlyph(glyph);
        disabledGlyph->setEnabled(false);
        // The four arrow buttons are children of their own container, not of the frame, so the
        // container fills one grid cell. Their size of 34 by 25 keeps all four within about the
        // width of one 150-pixel column.
        auto* arrows = new QWidget(frame_);
        auto* row = new QHBoxLayout(arrows);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        for (TlfcArrows a : {TlfcArrows::aLeft, TlfcArrows::aTop, TlfcArrows::aRight, TlfcArrows::aBottom}) {
            auto* b = new TlfcButton(arrows);
            b->SetArrow(a);
            b->setFixedSize(34, 25);
            row->addWidget(b);
        }
        grid_->addWidget(arrows, 3, 5);
    }

    // Five input kinds fill rows 4 to 8. The edit and the drop-down get a one-line height of 24;
    // the list, tree and memo get 62, so they can show more than one line.
    void buildInputs() {
        const Kinds kinds{
            {QStringLiteral("Szerkesztő"),
             [this] {
                 auto* e = new TlfcEdit(frame_);
                 e->setText(QStringLiteral("Győr, Ősi út 12."));
                 // Putting the cursor at 0 keeps the start of the text in view when the text is
                 // wider than the 150-pixel box.
                 e->setCursorPosition(0);
                 return e;
             }},
            {QStringLiteral("Lenyíló lista"),
             [this] {
                 auto* c = new TlfcComboBox(frame_);
                 c->addItems({QStringLiteral("Székesfehérvár"), QStringLiteral("Hódmezővásárhely")});
                 return c;
             }},
            {QStringLiteral("Lista"),
             [this] {
                 auto* l = new TlfcListBox(frame_);
                 l->addItems({QStringLiteral("Őrbottyán"), QStringLiteral("Űrhajósok tere"),
                              QStringLiteral("Árvíztűrő")});
                 // Row 1, the second item, is made current so the list shows a selected item that
                 // is not its first row.
                 l->setCurrentRow(1);
                 return l;
             }},
            {QStringLiteral("Fa"),
             [this] {
                 auto* t = new TlfcTreeView(frame_);
                 auto* top = new QTreeWidgetItem(t, {QStringLiteral("Törzsadatok")});
                 new QTreeWidgetItem(top, {QStringLiteral("Cégek")});
                 new QTreeWidgetItem(top, {QStringLiteral("Gépjárművek")});
                 // The tree is expanded and its first child made current, so both levels and a
                 // selected item are visible.
                 t->expandAll();
                 t->setCurrentItem(top->child(0));
                 return t;
             }},
            {QStringLiteral("Jegyzet"),
             [this] {
                 auto* m = new TlfcMemo(frame_);
                 m->setPlainText(QStringLiteral("Javítás: kész\nŐrzött sorok: 12\nÚj mezők: 3"));
                 return m;
             }},
        };
        stateRows(kinds, 4, [](const QString& name) {
            const bool oneLine =
                name == QStringLiteral("Szerkesztő") || name == QStringLiteral("Lenyíló lista");
            return QSize(150, oneLine ? 24 : 62);
        });
    }

    // Row 9 holds progress bars at positions 0, 50 and 100, given by (c - 1) * 50 for c = 1, 2, 3,
    // and a label in column 4. Row 10 holds panels, and rows 11 and 12 hold two frame panels.
    void buildOthers() {
        grid_->addWidget(heading(QStringLiteral("Folyamat")), 9, 0);
        for (int c = 1; c <= 3; ++c) {
            auto* bar = new TlfcProgressBar(frame_);
            bar->setFixedSize(150, 20);
            bar->SetPosition((c - 1) * 50);
            grid_->addWidget(bar, 9, c);
        }
        auto* label = new TlfcLabel(QStringLiteral("Címke: ŐŰ őű"), frame_);
        grid_->addWidget(label, 9, 4);

        grid_->addWidget(heading(QStringLiteral("Panel")), 10, 0);
        auto* panel = new TlfcPanel(frame_);
        panel->SetCaption(QStringLiteral("Panel – tükörfúrógép"));
        panel->setFixedSize(310, 40);
        // The panel spans columns 1 and 2. Its 310 width equals two 150-pixel columns plus the
        // 10-pixel horizontal spacing, so it fills both cells exactly.
        grid_->addWidget(panel, 10, 1, 1, 2);
        auto* topBottom = new TlfcPanel(frame_);
        topBottom->SetBorders(TlfcBorders(TlfcBorder::bTop) | TlfcBorder::bBottom);
        topBottom->SetCaption(QStringLiteral("Csak fent és lent"));
        topBottom->setFixedSize(150, 40);
        grid_->addWidget(topBottom, 10, 3);
        auto* menus = new QWidget(frame_);
        menus->setFixedSize(310, 100);
        // Two menus are placed 160 pixels apart in one 310-by-100 holder. The one labelled open is
        // started Opening and the other Closing, and each is then ticked twice by hand before the
        // picture.
        for (int i = 0; i < 2; ++i) {
            auto* menu = new TlfcSecretPanel(menus);
            menu->SetDirection(TlfcDirection::dBottom);
            menu->SetSize(100);
            menu->SetFixSize(20);
            menu->SetStep(100);
            menu->setGeometry(i * 160, 0, 150, 20);
            auto* title =
                new TlfcLabel(i ? QStringLiteral("Menü (nyitva)") : QStringLiteral("Menü (zárva)"), menu);
            title->setGeometry(2, 2, 146, 16);
            auto* item = new TlfcButton(menu);
            item->SetCaption(QStringLiteral("Beállítások [F9]"));
            item->setGeometry(5, 30, 140, 25);
            menu->Start(i ? TlfcSecretPanel::Opening : TlfcSecretPanel::Closing);
            menu->Tick();
            menu->Tick();
        }
        // The holder spans rows 10 and 11 and columns 4 and 5, aligned to the top, so its
        // 100-pixel height does not stretch those rows.
        grid_->addWidget(menus, 10, 4, 2, 2, Qt::AlignTop);

        grid_->addWidget(heading(QStringLiteral("Keret")), 11, 0);
        for (int i = 0; i < 2; ++i) {
            // Each frame panel sits in a fixed 310-by-60 holder spanning columns 1 and 2: the
            // first in row 11 with a glyph, the second in row 12 with only a close button and
            // shown inactive.
            auto* screen = new QWidget(frame_);
            screen->setFixedSize(310, 60);
            auto* inner = new TlfcFormPanel(screen);
            inner->SetCaption(i ? QStringLiteral("Nem aktív – csak bezárás")
                                : QStringLiteral("Aktív – Cégek"));
            if (i) {
                inner->SetButtons(TlfcCaptionButtonKind::cbClose);
                inner->SetActive(false);
                QObject::disconnect(qApp, nullptr, inner, nullptr); // stays inactive for the picture
            } else {
                inner->SetGlyph(window_.style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
            }
            grid_->addWidget(screen, 11 + i, 1, 1, 2);
        }
        // Row 13 and column 6 lie past the last used row and column and take all the extra space,
        // so the content keeps its natural sizes in the top-left corner.
        grid_->setRowStretch(13, 1);
        grid_->setColumnStretch(6, 1);
    }
};

// A sample data folder: the delivered schema with a few rows of every table the data sheet shows.
class SampleData {
public:
    // The database file is created from the schema in the source tree. If schema.sql cannot be
    // read, a std::runtime_error is thrown; main does not catch it, so the program ends before any
    // picture. create() and setPassword() use the same password, which lets open() read the new
    // file. The rows are inserted first and each table is opened afterwards, so it sees them.
    explicit SampleData(const QString& folder) {
        QFile schema(QStringLiteral(ZETU_SOURCE_DIR "/data/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("schema.sql is missing");
        db::Database::create(QDir(folder).filePath(db::Database::kFileName),
                             QString::fromUtf8(schema.readAll()), QStringLiteral("galeria"));
        database.setDirectory(folder);
        database.setPassword(QStringLiteral("galeria"));
        database.open();
        database.execute(QStringLiteral(
            "INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES"
            " ('12345678-2-08', 'Árvíztűrő Fuvarozó Kft.', 9021, 'Győr', 'Ősi út 12.'),"
            " ('23456789-1-13', 'Tükörfúrógép Bt.', 1011, 'Budapest', 'Fő utca 1.'),"
            " ('34567890-2-42', 'Őrbottyáni Szállító Zrt.', 2162, 'Őrbottyán', 'Kvassay út 3.'),"
            " ('45678901-1-06', 'Hódmezővásárhelyi Ügynökség', 6800, 'Hódmezővásárhely', 'Andrássy út 5.');"
            "INSERT INTO gepjarmuvek (g_c_adoszam, g_rendszam, g_uzemanyag) VALUES ('12345678-2-08', "
            "'ABC-123', 2);"
            "INSERT INTO telepulesek (t_telepules, t_megye) VALUES ('Budapest', 'Pest'),"
            " ('Győr', 'Győr-Moson-Sopron'), ('Gyula', 'Békés'), ('Szeged', 'Csongrád'),"
            " ('Sopron', 'Győr-Moson-Sopron'), ('Pécs', 'Baranya'), ('Debrecen', 'Hajdú-Bihar'),"
            " ('Székesfehérvár', 'Fejér'), ('Hódmezővásárhely', 'Csongrád'), ('Kecskemét', 'Bács-Kiskun'),"
            " ('Őrbottyán', 'Pest'), ('Újszász', 'Jász-Nagykun-Szolnok');"
            "INSERT INTO soforok (s_nev, s_irsz, s_telepules, s_utca) VALUES"
            " ('Kovács János', 9021, 'Győr', 'Baross út 4.'), ('Nagy Éva', 1011, 'Budapest', 'Iskola utca "
            "2.'),"
            " ('Szűcs Ödön', 6720, 'Szeged', 'Kárász utca 9.');"
            "INSERT INTO uticelok (u_cel, u_irsz, u_telepules, u_utca) VALUES"
            " ('Raktár', 9027, 'Győr', 'Ipari park 1.'), ('Központ', 1011, 'Budapest', 'Fő utca 1.'),"
            " ('Ügyfél – Szeged', 6720, 'Szeged', 'Tisza Lajos krt. 2.');"
            "INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_ESZ95, ua_gazolaj) VALUES ('2024-03-01', "
            "'2024-03-31', 612.5, 640);"
            "INSERT INTO nyilvantartasok (n_nap, n_oda_vissza, n_honnan, n_hova, n_cel, n_tavolsag, "
            "n_szorzo, n_sofor,"
            "  n_megjegyzes) VALUES"
            " (1, 1, 'Győr', 'Budapest', 'Központ', 242, 0, 'Kovács János', 'Havi elszámolás'),"
            " (2, 0, 'Győr', 'Sopron', NULL, 87, 10, 'Kovács János', 'Szombati ügyelet'),"
            " (4, 0, 'Győr', 'Szeged', 'Ügyfél – Szeged', 402, 25, 'Nagy Éva', NULL),"
            " (4, 0, 'Szeged', 'Hódmezővásárhely', NULL, 25, 15, 'Nagy Éva', 'Átrakás'),"
            " (5, 1, 'Hódmezővásárhely', 'Győr', 'Raktár', 428, 0, 'Nagy Éva', NULL),"
            " (11, 1, 'Győr', 'Székesfehérvár', NULL, 204, 90, 'Szűcs Ödön', 'Útlezárás az M1-en'),"
            " (15, 0, 'Győr', 'Pécs', NULL, 260, 0, 'Kovács János', 'Ünnepnap – rendkívüli út'),"
            " (18, 1, 'Győr', 'Debrecen', NULL, 680, 35, 'Szűcs Ödön', NULL),"
            " (19, 0, 'Debrecen', 'Kecskemét', NULL, 170, 0, 'Szűcs Ödön', NULL),"
            " (20, 1, 'Győr', 'Őrbottyán', NULL, 300, 0, 'Kovács János', NULL);"));
        for (db::Table* table :
             {&cegek, &gepjarmuvek, &telepulesek, &soforok, &uticelok, &arak, &nyilvantartasok})
            table->open();
    }

    // Members are built in declaration order: the database, then the tables that take a reference
    // to it, then the data sources that point at the tables. They are destroyed in reverse order.
    // The tables are only constructed here; they are opened in the constructor body, after the
    // database is open and filled.
    db::Database database;
    db::Table cegek{database, "cegek"}, gepjarmuvek{database, "gepjarmuvek"},
        telepulesek{database, "telepulesek"}, soforok{database, "soforok"}, uticelok{database, "uticelok"},
        arak{database, "uzemanyagarak"}, nyilvantartasok{database, "nyilvantartasok"};
    // soforok and uticelok have no data source because they are used only as lookup tables for the
    // register's editors.
    db::DataSource s_cegek{&cegek}, s_gepjarmuvek{&gepjarmuvek}, s_telepulesek{&telepulesek}, s_arak{&arak},
        s_nyilvantartasok{&nyilvantartasok};
};

// The data-aware controls bound to the sample data: an editable register grid with its cell editors and
// red non-working days, read-only grids, every bound input in four states and two year calendars; then
// the same sheet with the drop-downs open.
class DataSheet : SheetBase {
public:
    // Grid rows: 0 and 1 hold the register, 2 and 3 the read-only grids, 4 the state headings, 5
    // to 10 the bound inputs, 14 room for the open lists, 15 to 18 the calendar headings and
    // calendars, and 19 takes the extra height. The SampleData passed in must outlive the sheet,
    // because the controls are bound to its tables.
    explicit DataSheet(SampleData& data) : SheetBase(1050, 1440, 6), data_(data) {
        buildRegister();
        buildLists();
        buildInputs();
        grid_->addWidget(
            heading(QStringLiteral("Évnaptár – az idei év (fókuszban, jelölt ünnepek, hétvégék)")), 15, 0, 1,
            6);
        grid_->addWidget(
            heading(QStringLiteral("Évnaptár – 2002 (hétvége-színezés nélkül, jelölt napokkal)")), 17, 0, 1,
            6);
        grid_->setRowStretch(19, 1);
    }

    void Save(const QString& scheme, const QString& folder) {
        frame_->SetCaption(QStringLiteral("Adatvezérlők – %1").arg(scheme));
        buildCalendars(); // they keep the colours in force when they are created
        window_.show();
        settle(&window_);
        // Scrolls after settle so the register's first rows show; the persistent editors are in
        // row 2.
        register_->scrollToTop();
        // The plain sheet is saved first. saveOpened then reuses the same window for the picture
        // with the drop-downs open.
        shoot(QDir(folder).filePath(QStringLiteral("adatvezerlok_%1.png").arg(scheme)));
        saveOpened(QDir(folder).filePath(QStringLiteral("adatvezerlok_lenyitva_%1.png").arg(scheme)));
    }

private:
    // Builds 31 entries for March 2024, each as "day. weekday name" and a tab followed by the day
    // number, the same text-and-tab-value form as fuelKinds and the factor list. dayOfWeek runs
    // from 1 to 7, so language texts 60 to 66 are used, with the locale's day name if a text is
    // empty. Example: 1 March 2024 has dayOfWeek 5, so entry 1 uses text 64.
    static QStringList dayList() {
        QStringList days;
        for (int day = 1; day <= 31; ++day) {
            const int weekday = QDate(2024, 3, day).dayOfWeek();
            QString name = GetLanguageText(59 + weekday);
            if (name.isEmpty()) name = QLocale().dayName(weekday);
            days << QStringLiteral("%1. %2\t%1").arg(day).arg(name);
        }
        return days;
    }

    void buildRegister() {
        grid_->addWidget(
            heading(QStringLiteral("Helyben szerkesztett rács – 2024. március (fókuszban; nap, honnan-hová, "
                                   "km, szorzó szerkesztője nyitva; piros: munkaszüneti nap)")),
            0, 0, 1, 6);
        register_ = new TlfcwwDBGrid(frame_);
        // Each entry gives a field and, after the tab, a number for that column.
        register_->SetSelected({"n_nap\t13", "n_oda_vissza\t3", "n_honnan\t14", "n_hova\t14", "n_cel\t20",
                                "n_tavolsag\t6", "n_szorzo\t5", "n_sofor\t14", "n_megjegyzes\t30"});
        register_->SetDataSource(&data_.s_nyilvantartasok);
        auto* day = new TlfcwwDBComboBox;
        day->SetItems(dayList());
        register_->SetColumnControl("n_nap", day);
        // One lookup editor serves both n_honnan and n_hova, and both columns look up the
        // settlement table by t_telepules.
        auto* place = new TlfcwwDBLookupCombo;
        place->SetLookupTable(&data_.telepulesek);
        place->SetLookupColumns({"t_telepules\t30", "t_megye\t30"});
        place->SetLookupField("t_telepules");
        register_->SetColumnControl("n_honnan", place);
        register_->SetColumnControl("n_hova", place);
        auto* target = new TlfcwwDBLookupCombo;
        target->SetLookupTable(&data_.uticelok);
        target->SetLookupColumns({"u_cel\t30", "u_irsz\t4", "u_telepules\t30", "u_utca\t30"});
        target->SetLookupField("u_cel");
        // The destination and driver editors allow free text, so values that are not in uticelok
        // or soforok can be kept. The sample rows include such values, for example a NULL
        // destination.
        target->SetFreeText(true);
        register_->SetColumnControl("n_cel", target);
        auto* factor = new TlfcwwDBComboBox;
        // The number after each tab matches the n_szorzo values stored in the sample rows (0, 10,
        // 15, 25, 35, 90).
        factor->SetItems({QStringLiteral("0% nincs szorzó\t0"), QStringLiteral("10% hegymenet\t10"),
                          QStringLiteral("15% egyéb város\t15"),
                          QStringLiteral("25% megyeszékhely, terep\t25"), QStringLiteral("35% Budapest\t35"),
                          QStringLiteral("90% akadályozott forgalom\t90")});
        register_->SetColumnControl("n_szorzo", factor);
        auto* driver = new TlfcwwDBLookupCombo;
        driver->SetLookupTable(&data_.soforok);
        driver->SetLookupColumns({"s_nev\t30", "s_irsz\t4", "s_telepules\t30", "s_utca\t30"});
        driver->SetLookupField("s_nev");
        driver->SetFreeText(true);
        register_->SetColumnControl("n_sofor", driver);
        // Only the n_nap cell is coloured. Its day of March 2024 counts as free on a Saturday, a
        // Sunday or the 15th. Example: n_nap 2 is Saturday 2 March, so it is red, or white on a
        // highlighted row; n_nap 4 is a Monday, so it keeps the default colour. A day that makes
        // no valid date leaves the colour unchanged.
        register_->SetCalcCellColors([](const QString& field, const db::Record& record, bool highlight,
                                        QFont&, QColor& text, QColor&) {
            const QDate date(2024, 3, int(record.asInteger("n_nap")));
            const bool free = date.isValid() && (date.dayOfWeek() >= 6 || date.day() == 15);
            if (field == QLatin1String("n_nap") && free)
                text = highlight ? QColor(Qt::white) : QColor(Qt::red);
        });
        TranslateGridTitles(register_->Model());
        // The height fits 8 rows plus 30 pixels, which with the ten sample rows leaves the grid
        // scrollable.
        register_->setFixedHeight(register_->RowHeight() * 8 + 30);
        grid_->addWidget(register_, 1, 0, 1, 6);
        // The current record is moved and model row 2 gets persistent editors for four columns, so
        // their editors show open in the picture without any clicks.
        data_.nyilvantartasok.moveTo(2);
        for (const char* field : {"n_nap", "n_hova", "n_tavolsag", "n_szorzo"})
            register_->openPersistentEditor(
                register_->Model()->index(2, register_->Model()->ColumnOfField(field)));
        register_->SetSelectedField("n_cel");
        focusedCell(register_);
    }

    // Four copies of the company grid, in the order given by the heading: plain, under the mouse,
    // disabled, and focused with row selection. This differs from stateRows, which puts the
    // focused copy before the disabled one.
    void buildLists() {
        grid_->addWidget(heading(QStringLiteral(
                             "Csak olvasható rács – alap, egér felett, tiltott, fókuszban sorkijelöléssel")),
                         2, 0, 1, 6);
        auto* row = new QWidget(frame_);
        auto* lists = new QHBoxLayout(row);
        lists->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            auto* list = new TlfcwwDBGrid(row);
            list->SetReadOnly(true);
            list->SetSelected({"c_adoszam\t13", "c_nev\t25"});
            list->SetDataSource(&data_.s_cegek);
            TranslateGridTitles(list->Model());
            // 245 pixels is roughly a quarter of the 1050-pixel window, so four grids fit side by
            // side; the height shows five rows plus the header.
            list->setFixedSize(245, list->RowHeight() * 5 + 28);
            lists->addWidget(list);
            if (i == 1) hover(list);
            if (i == 2) list->setEnabled(false);
            if (i == 3) {
                list->SetRowSelect(true);
                focusedCell(list);
            }
        }
        grid_->addWidget(row, 3, 0, 1, 6);
    }

    // The headings go in row 4 and the six input kinds fill rows 5 to 10, all at 180 by 24. The
    // plain controls in column 1 are kept in opened_, because saveOpened opens only their lists.
    void buildInputs() {
        const QStringList states{QStringLiteral("alap"), QStringLiteral("egér felett"),
                                 QStringLiteral("fókuszban"), QStringLiteral("tiltott")};
        for (int c = 0; c < states.size(); ++c)
            grid_->addWidget(heading(states[c]), 4, c + 1);
        const Kinds kinds{
            {QStringLiteral("Adóazonosító (maszk)"),
             [this] {
                 auto* e = new TlfcwwDBEdit(frame_);
                 // The mask has 13 characters, the same form as the sample tax numbers such as
                 // 12345678-2-08.
                 e->SetPicture(QStringLiteral("########-#-##"));
                 e->SetDataSource(&data_.s_cegek);
                 e->SetDataField(QStringLiteral("c_adoszam"));
                 return e;
             }},
            {QStringLiteral("Irányítószám (léptető)"),
             [this] {
                 auto* e = new TlfcwwDBSpinEdit(frame_);
                 // The range 1000 to 9999 and the length of 4 fit the four-digit postal codes in
                 // c_irsz.
                 e->SetMinValue(1000);
                 e->SetMaxValue(9999);
                 e->SetMaxLength(4);
                 e->SetDataSource(&data_.s_cegek);
                 e->SetDataField(QStringLiteral("c_irsz"));
                 return e;
             }},
            {QStringLiteral("Üzemanyag (lista)"),
             [this] {
                 auto* c = new TlfcwwDBComboBox(frame_);
                 // The only sample vehicle stores g_uzemanyag 2, which matches the third fuel
                 // entry's tab value.
                 c->SetItems(fuelKinds());
                 c->SetSorted(true);
                 c->SetDataSource(&data_.s_gepjarmuvek);
                 c->SetDataField(QStringLiteral("g_uzemanyag"));
                 return c;
             }},
            {QStringLiteral("Település (keresőlista)"),
             [this] {
                 auto* l = new TlfcwwDBLookupCombo(frame_);
                 l->SetLookupTable(&data_.telepulesek);
                 l->SetLookupColumns({"t_telepules\t20", "t_megye\t20"});
                 l->SetLookupField(QStringLiteral("t_telepules"));
                 l->SetDataSource(&data_.s_cegek);
                 l->SetDataField(QStringLiteral("c_telepules"));
                 return l;
             }},
            {QStringLiteral("Első nap (dátum)"),
             [this] {
                 auto* d = new TlfcwwDBDateTimePicker(frame_);
                 d->SetDataSource(&data_.s_arak);
                 d->SetDataField(QStringLiteral("ua_tol"));
                 return d;
             }},
            {QStringLiteral("Keresés"),
             [this] {
                 auto* s = new TlfcwwIncrementalSearch(frame_);
                 s->SetDataSource(&data_.s_telepulesek);
                 s->SetSearchField(QStringLiteral("t_telepules"));
                 // The preset text leaves the search partly typed, so it shows its state against
                 // t_telepules in the picture.
                 s->setText(QStringLiteral("Hódmező"));
                 return s;
             }},
        };
        opened_ = stateRows(kinds, 5, [](const QString&) { return QSize(180, 24); });
        // The fixed 250-pixel spacer in row 14 makes blank room below the inputs. saveOpened draws
        // the open lists there.
        grid_->addItem(new QSpacerItem(10, 250, QSizePolicy::Minimum, QSizePolicy::Fixed), 14,
                       0); // room for the open lists
    }

    // Each entry is display text and, after a tab, the value 0 to 5 stored in g_uzemanyag.
    static QStringList fuelKinds() {
        return {QStringLiteral("EN-91 ólmozatlan motorbenzin\t0"),
                QStringLiteral("ESZ-95 ólmozatlan motorbenzin\t1"),
                QStringLiteral("ESZ-98 ólmozatlan motorbenzin\t2"),
                QStringLiteral("AB-98 ólmozat motorbenzin\t3"),
                QStringLiteral("gázolaj\t4"),
                QStringLiteral("keverék\t5")};
    }

    // Runs once per Save. First the previous current-year calendar's entry is removed from
    // focused_ and its overlay label deleted; then both old calendars are deleted (nothing on the
    // first call). This order keeps shoot from ever using a deleted widget. focusedCell adds the
    // new calendar back, so focused_ holds exactly one calendar entry at a time.
    void buildCalendars() {
        std::erase_if(focused_, [this](const auto& entry) {
            if (entry.first != thisYear_) return false;
            delete entry.second;
            return true;
        });
        delete thisYear_;
        delete oldYear_;
        thisYear_ = new TlfcYearCalendar(frame_);
        // The eight marked dates are fixed month and day pairs in whatever year the run happens
        // in.
        const int year = QDate::currentDate().year();
        for (const auto& [month, day] : std::vector<std::pair<int, int>>{
                 {1, 1}, {3, 15}, {5, 1}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}})
            thisYear_->MarkDate(QDate(year, month, day));
        thisYear_->setFixedSize(1000, 199);
        grid_->addWidget(thisYear_, 16, 0, 1, 6);
        thisYear_->SetLeftColumn(1);
        oldYear_ = new TlfcYearCalendar(frame_);
        // Weekend colouring is switched off, and every Saturday and Sunday of 2002 is marked by
        // hand instead; the loop stops when addDays leaves 2002. This shows weekends through
        // marking alone.
        oldYear_->SetWeekend(false);
        for (QDate d(2002, 1, 1); d.year() == 2002; d = d.addDays(1))
            if (d.dayOfWeek() >= 6) oldYear_->MarkDate(d);
        for (const auto& [month, day] : std::vector<std::pair<int, int>>{
                 {1, 1}, {3, 15}, {4, 1}, {5, 1}, {5, 20}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}})
            oldYear_->MarkDate(QDate(2002, month, day));
        // Moves the calendar's view to 20 August 2002, a date that is also marked.
        oldYear_->GoToDate(QDate(2002, 8, 20));
        oldYear_->setFixedSize(1000, 199);
        grid_->addWidget(oldYear_, 18, 0, 1, 6);
        oldYear_->SetLeftColumn(1);
        focusedCell(thisYear_);
    }

    // The sheet again with each drop-down open: the grid's list where it opens, the inputs' lists side by
    // side in the room under the inputs, each under a caption.
    void saveOpened(const QString& path) {
        for (auto& [control, overlay] : focused_)
            overlay->hide();
        struct Pasted {
            QPixmap picture;
            QPoint at;
            QString caption;
        };
        std::vector<Pasted> pasted;
        // If the popup is visible, it records its picture and its top-left corner in window
        // coordinates. A popup that failed to show is skipped, so it adds no gap to the row.
        const auto grabOpen = [&](QWidget* popup, const QString& caption) {
            QApplication::processEvents();
            if (popup && popup->isVisible())
                pasted.push_back(
                    {popup->grab(), window_.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), caption});
        };
        // The register's settlement editor is opened first with an empty caption, so its picture
        // is later pasted exactly where it opened.
        auto* place = qobject_cast<TlfcwwDBLookupCombo*>(register_->ColumnControl("n_hova"));
        place->setFocus();
        place->ShowPopup();
        grabOpen(place->Popup(), QString());
        place->HidePopup();
        // the lists side by side: fuel kinds, the calendar, then the wide settlement list
        for (const char* kind : {"TlfcwwDBComboBox", "TlfcwwDBDateTimePicker", "TlfcwwDBLookupCombo"})
            for (QWidget* control : opened_) {
                if (!control->inherits(kind)) continue;
                control->setFocus();
                if (auto* combo = qobject_cast<TlfcwwDBComboBox*>(control)) {
                    combo->showPopup();
                    grabOpen(combo->view()->window(), QStringLiteral("Üzemanyag – lenyitva"));
                    combo->hidePopup();
                } else if (auto* lookup = qobject_cast<TlfcwwDBLookupCombo*>(control)) {
                    lookup->ShowPopup();
                    grabOpen(lookup->Popup(), QStringLiteral("Település – lenyitva"));
                    lookup->HidePopup();
                } else if (auto* date = qobject_cast<TlfcwwDBDateTimePicker*>(control)) {
                    date->ShowPopup();
                    grabOpen(date->Popup(), QStringLiteral("Első nap – naptár"));
                    date->HidePopup();
                }
            }
        window_.setFocus();
        QApplication::processEvents();
        QImage sheet = window_.grab().toImage();
        QPainter canvas(&sheet);
        // The shelf sits 40 pixels below the bottom of the last plain input (the search box, row
        // 10), in the spacer room. Captions are drawn 8 pixels above it, and captioned pictures go
        // left to right from x = 20 with 30-pixel gaps. Example: a list 200 wide at 20 puts the
        // next one at 250.
        const int shelf = opened_.back()->mapTo(&window_, QPoint(0, opened_.back()->height())).y() + 40;
        int x = 20;
        QFont bold = canvas.font();
        bold.setBold(true);
        canvas.setFont(bold);
        for (Pasted& p : pasted) {
            if (!p.caption.isEmpty()) {
                // Captions take the current scheme's border colour, so they match the sheet they
                // are drawn on.
                canvas.setPen(ToQColor(CurrentColors().ColorBorder));
                canvas.drawText(x, shelf - 8, p.caption);
                p.at = QPoint(x, shelf);
                x += p.picture.width() + 30;
            }
            canvas.drawPixmap(p.at, p.picture);
        }
        canvas.end();
        sheet.save(path);
        for (auto& [control, overlay] : focused_)
            overlay->show();
    }

    // data_ is a reference, so the SampleData owned by main must outlive this sheet. main declares
    // it first, which destroys it after the sheet.
    SampleData& data_;
    TlfcwwDBGrid* register_ = nullptr;
    TlfcYearCalendar* thisYear_ = nullptr;
    TlfcYearCalendar* oldYear_ = nullptr;
    // The column-1 inputs from buildInputs, in kind order; saveOpened uses the last one to place
    // the shelf.
    std::vector<QWidget*> opened_;
};

// The name at index k labels the file of the dialog prepared with TMessageKind(k), so the array
// order decides which name each kind gets. Each dialog is a fresh local that is shown, settled,
// grabbed and destroyed within its iteration.
void saveDialogs(const QString& scheme, const QString& folder) {
    const char* kinds[] = {"hiba", "figyelmeztetes", "informacio", "kerdes"};
    const QString texts[] = {
        QStringLiteral("Az adatbázis nem nyitható meg: a mappa hiányzik vagy sérült."),
        QStringLiteral("Figyelem! Az őrzött útvonal törlődik, ha folytatja."),
        QStringLiteral("A mentés kész.\nÁrvíztűrő tükörfúrógép – ŐŰ őű."),
        QStringLiteral("Törli a kiválasztott gépjárművet és minden hozzá tartozó útnyilvántartási sort? "
                       "A törlés nem vonható vissza, a havi összesítők is újraszámolódnak."),
    };
    for (int k = 0; k < 4; ++k) {
        TlfcMessageDialog dialog;
        dialog.Prepare(texts[k], TMessageKind(k));
        dialog.show();
        settle(&dialog);
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("uzenet_%1_%2.png").arg(scheme, kinds[k])));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so the offscreen default must be set
    // before that. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed font makes the text in the pictures independent of the system's default font.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QStringList args = QApplication::arguments();
    const QString output =
        args.size() > 1 ? args[1] : QDir::current().filePath(QStringLiteral("lfc_gallery"));
    const QString programFolder = args.size() > 2 ? args[2] : QStringLiteral(ZETU_SOURCE_DIR "/data");
    QDir().mkpath(output);

    // The settings file lives in a temporary directory that is removed at exit, and OpenSettings
    // is paired with CloseSettings at the end.
    QTemporaryDir settings;
    SetProgramDir(programFolder);
    OpenSettings(settings.filePath(QStringLiteral("lfc_gallery")));
    LoadStartupLanguage(programFolder); // Hungarian dialog texts when the language files are there
    SetSchemeColorsHandler(SetCurrentColors);

    QStringList schemes;
    // The scheme list is filled once. A scheme that ChangeColorScheme rejects is skipped and
    // writes no files.
    ListColorSchemes(schemes);
    Sheet sheet;
    // dataFolder is declared before data and dataSheet, so the folder outlives the database and
    // the controls bound to it; they are destroyed in reverse order.
    QTemporaryDir dataFolder;
    SampleData data(dataFolder.path());
    DataSheet dataSheet(data);
    for (const QString& scheme : schemes) {
        if (!ChangeColorScheme(scheme)) continue;
        sheet.Save(scheme, output);
        dataSheet.Save(scheme, output);
        saveDialogs(scheme, output);
        // The scheme name is printed only after all its pictures are saved.
        std::printf("%s\n", qPrintable(scheme));
    }
    // Clears the colour handler before the settings close and the sheets are destroyed.
    SetSchemeColorsHandler({});
    CloseSettings();
    return 0;
}
