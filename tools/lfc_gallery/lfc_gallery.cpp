// Shows every themed control in every state under each colour scheme and saves the screenshots:
//   lfc_gallery [output folder] [program folder]
// The program folder holds szin/ (and nyelv/ for the dialog texts); default: the source tree's data/.
// Writes vezerlok_{scheme}.png and uzenet_{scheme}_{kind}.png.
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
#include "controls/lfcControls.h"
#include "services/konf_rutinok.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "services/szin_rutinok.h"
#include "zetu_config.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void settle(QWidget* window) {
    window->activateWindow();
    for (int i = 0; i < 20 && !window->isActiveWindow(); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
}

void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

// The sheet: a frame with a column per state and a row per control kind. Controls shown with the focus are
// photographed one at a time and pasted over themselves, since only one control can hold it.
class Sheet {
public:
    Sheet() {
        window_.resize(1010, 780);
        frame_ = new TlfcFormPanel(&window_);
        grid_ = new QGridLayout(frame_);
        grid_->setContentsMargins(12, 30, 12, 12);
        grid_->setHorizontalSpacing(10);
        grid_->setVerticalSpacing(8);
        window_.setFocusPolicy(Qt::StrongFocus);
        buildButtons();
        buildInputs();
        buildOthers();
    }

    void Save(const QString& scheme, const QString& folder) {
        frame_->SetCaption(QStringLiteral("Vezérlők – %1 – árvíztűrő tükörfúrógép").arg(scheme));
        window_.show();
        settle(&window_);
        for (auto& [control, overlay] : focused_) {
            overlay->hide();
            control->setFocus();
            QApplication::processEvents();
            overlay->setPixmap(control->grab());
            overlay->setGeometry(control->geometry());
            overlay->show();
            overlay->raise();
        }
        window_.setFocus();
        QApplication::processEvents();
        window_.grab().save(QDir(folder).filePath(QStringLiteral("vezerlok_%1.png").arg(scheme)));
    }

private:
    TlfcLabel* heading(const QString& text) {
        auto* label = new TlfcLabel(text, frame_);
        label->setContentsMargins(4, 2, 4, 2);
        return label;
    }

    void focusedCell(QWidget* control) { focused_.push_back({control, new QLabel(control->parentWidget())}); }

    TlfcButton* button(const QString& caption, int row, int column) {
        auto* b = new TlfcButton(frame_);
        b->SetCaption(caption);
        b->setFixedSize(150, 25);
        grid_->addWidget(b, row, column);
        return b;
    }

    void buildButtons() {
        const QStringList states{QStringLiteral("alap"), QStringLiteral("egér felett"),
                                 QStringLiteral("fókuszban"), QStringLiteral("tiltott"),
                                 QStringLiteral("más")};
        for (int c = 0; c < states.size(); ++c)
            grid_->addWidget(heading(states[c]), 0, c + 1);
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
        auto* down = button(QStringLiteral("Lenyomva"), 2, 5);
        down->SetGroupIndex(1);
        down->SetDown(true);

        grid_->addWidget(heading(QStringLiteral("Kép, keret")), 3, 0);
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

    void buildInputs() {
        const std::vector<std::pair<QString, std::function<QWidget*()>>> kinds{
            {QStringLiteral("Szerkesztő"),
             [this] {
                 auto* e = new TlfcEdit(frame_);
                 e->setText(QStringLiteral("Győr, Ősi út 12."));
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
                 l->setCurrentRow(1);
                 return l;
             }},
            {QStringLiteral("Fa"),
             [this] {
                 auto* t = new TlfcTreeView(frame_);
                 auto* top = new QTreeWidgetItem(t, {QStringLiteral("Törzsadatok")});
                 new QTreeWidgetItem(top, {QStringLiteral("Cégek")});
                 new QTreeWidgetItem(top, {QStringLiteral("Gépjárművek")});
                 t->expandAll();
                 t->setCurrentItem(top->child(0));
                 return t;
             }},
            {QStringLiteral("Jegyzet"),
             [this] {
                 auto* m = new TlfcMemo(frame_);
                 m->setPlainText(
                     QStringLiteral("Javítás: kész\nŐrzött sorok: 12\nÚj mezők: 3"));
                 return m;
             }},
        };
        int r = 4;
        for (const auto& [name, make] : kinds) {
            grid_->addWidget(heading(name), r, 0);
            for (int c = 1; c <= 4; ++c) {
                QWidget* control = make();
                control->setFixedSize(150, name == QStringLiteral("Szerkesztő") ||
                                                   name == QStringLiteral("Lenyíló lista")
                                               ? 24
                                               : 62);
                grid_->addWidget(control, r, c);
                if (c == 2) hover(control);
                if (c == 3) focusedCell(control);
                if (c == 4) control->setEnabled(false);
            }
            ++r;
        }
    }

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
        grid_->addWidget(panel, 10, 1, 1, 2);
        auto* topBottom = new TlfcPanel(frame_);
        topBottom->SetBorders(TlfcBorders(TlfcBorder::bTop) | TlfcBorder::bBottom);
        topBottom->SetCaption(QStringLiteral("Csak fent és lent"));
        topBottom->setFixedSize(150, 40);
        grid_->addWidget(topBottom, 10, 3);
        auto* menus = new QWidget(frame_);
        menus->setFixedSize(310, 100);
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
        grid_->addWidget(menus, 10, 4, 2, 2, Qt::AlignTop);

        grid_->addWidget(heading(QStringLiteral("Keret")), 11, 0);
        for (int i = 0; i < 2; ++i) {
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
        grid_->setRowStretch(13, 1);
        grid_->setColumnStretch(6, 1);
    }

    QWidget window_;
    TlfcFormPanel* frame_;
    QGridLayout* grid_;
    std::vector<std::pair<QWidget*, QLabel*>> focused_;
};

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QStringList args = QApplication::arguments();
    const QString output =
        args.size() > 1 ? args[1] : QDir::current().filePath(QStringLiteral("lfc_gallery"));
    const QString programFolder = args.size() > 2 ? args[2] : QStringLiteral(ZETU_SOURCE_DIR "/data");
    QDir().mkpath(output);

    QTemporaryDir settings;
    SetProgramDir(programFolder);
    OpenSettings(settings.filePath(QStringLiteral("lfc_gallery")));
    LoadStartupLanguage(programFolder); // Hungarian dialog texts when the language files are there
    SetSchemeColorsHandler(SetCurrentColors);

    QStringList schemes;
    ListColorSchemes(schemes);
    Sheet sheet;
    for (const QString& scheme : schemes) {
        if (!ChangeColorScheme(scheme)) continue;
        sheet.Save(scheme, output);
        saveDialogs(scheme, output);
        std::printf("%s\n", qPrintable(scheme));
    }
    SetSchemeColorsHandler({});
    CloseSettings();
    return 0;
}
