// Starts the trip register on a copy of the built program folder with a few sample rows, shows one screen
// and saves the main window as a picture:
//   kepernyokep output.png code[/window] [language] [scheme] [width height] [step...]
// Steps run in order before the picture is taken: "sql:STATEMENT" on the data folder before the program
// opens it, "name=text" types the text into the input of that name, "name!" clicks the button of that
// name; the messages they bring up are answered at once and printed.
// With "/name" (the object name of a window the screen owns, e.g. 12/_gepjarmu_eves_adatok) that window is
// shown over the screen and saved instead; a hidden part of the screen (31/zetu) is shown in the window.
// Code 36 with a page name (36/_varazslo_ceg) saves that page of the setup wizard.
// Used to look at the screens in every language, colour scheme and size.
#include "apps/ProgramInditas.h"
#include "controls/TlfcButton.h"
#include "controls/TlfcMessagePresenter.h"
#include "controls/lfcControls.h"
#include "controls/lfcModal.h"
#include "datastore/adatmodul.h"
#include "mainwindow/zetu.h"
#include "services/konf_rutinok.h"
#include "services/program_dir.h"
#include "services/szin_rutinok.h"
#include "wizard/varazslo_lap.h"
#include "wizard/varazslok.h"
#include "zetu_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool copyTree(const QString& from, const QString& to) {
    QDir source(from);
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& e : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir() ? !copyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target)) return false;
    }
    return true;
}

// Over the delivered settlements.
const char* const kSample[] = {
    "INSERT INTO cegek (c_adoszam, c_nev, c_irsz, c_telepules, c_utca) VALUES "
    "('12345676-1-42', 'Kovács & Társa Kft.', 1117, 'Budapest', 'Október huszonharmadika utca 8.'), "
    "('20000003-2-41', 'Győri Fuvarozó Bt.', 9021, 'Győr', 'Baross Gábor út 12.')",
    "INSERT INTO gepjarmuvek VALUES ('12345676-1-42', 'ABC-123', 'személygépkocsi', 'Škoda', 'Octavia 1.6 "
    "TDI', "
    "1598, 4.9, 4), ('12345676-1-42', 'AA BC-456', 'személygépkocsi', 'Suzuki', 'Vitara', 1373, 6.2, 1)",
    "INSERT INTO gepjarmuparameterek VALUES ('ABC-123', CAST(strftime('%Y', 'now') AS INTEGER), 120500, "
    "NULL, 1, 1, "
    "3.0, 0, 0)",
    "INSERT INTO nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho, n_nap, n_honnan, n_hova, n_cel, "
    "n_oda_vissza, n_tavolsag, n_szorzo, n_sofor, n_megjegyzes) SELECT '12345676-1-42', 'ABC-123', "
    "CAST(strftime('%Y', 'now') AS INTEGER), CAST(strftime('%m', 'now') AS INTEGER), d, 'Budapest', 'Győr', "
    "'Audi Hungaria Zrt.', 1, 242, CASE WHEN d % 3 = 0 THEN 15 ELSE 0 END, 'Kovács János', 'Árubeszerzés' "
    "FROM (SELECT 1 AS d UNION SELECT 2 UNION SELECT 5 UNION SELECT 8 UNION SELECT 12)",
    "INSERT INTO uzemanyagarak (ua_tol, ua_ig, ua_gazolaj) VALUES ('2020-01-01', '2030-12-31', 612.9)",
    "INSERT INTO naptar VALUES (date('now', 'start of month', '+5 days'), 0, NULL)",
    "INSERT INTO kmorak VALUES ('12345676-1-42', 'ABC-123', CAST(strftime('%Y', 'now') AS INTEGER), "
    "CAST(strftime('%m', 'now') AS INTEGER), 122400)",
    "INSERT INTO uzemanyagarak VALUES ('1999-01-01', '1999-06-30', 218, 223, 232, 228, 214, 231), "
    "('2025-12-01', '2025-12-31', NULL, 578, 612, NULL, 589, 601), "
    "('2026-01-01', '2026-01-31', NULL, 569, 605, NULL, 584, 596)",
    "INSERT INTO soforok VALUES ('12345676-1-42', 'ABC-123', 'Kovács János', 1117, 'Budapest', 'Bogdánfy "
    "utca 3.'), "
    "('12345676-1-42', 'ABC-123', 'Szabó Éva', 9021, 'Győr', 'Árpád út 40.')",
    "INSERT INTO uticelok VALUES ('12345676-1-42', 'ABC-123', 'Audi Hungaria Zrt.', 9027, 'Győr', 'Audi "
    "Hungária út 1.'), "
    "('12345676-1-42', 'ABC-123', 'Megyei Kormányhivatal', 8000, 'Székesfehérvár', 'Szent Vendel utca 6.')",
    "INSERT INTO allomasok VALUES ('12345676-1-42', NULL, 'Budapest'), ('12345676-1-42', NULL, 'Győr')",
    "INSERT INTO tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum, ta_liter, ta_osszeg, ta_uzemanyag, ta_km, "
    "ta_hely, ta_bizonylat, ta_megjegyzes) VALUES "
    "('12345676-1-42', 'ABC-123', date('now', 'start of month'), 45.2, 27662, 4, 121020, 'Budapest', 'NY-1187', "
    "NULL), "
    "('12345676-1-42', 'ABC-123', date('now', 'start of month', '+7 days'), 41.8, 25498, 4, 121610, 'Győr', "
    "'NY-1203', 'kártyás fizetés'), "
    "('12345676-1-42', 'ABC-123', date('now', 'start of month', '+11 days'), 38.5, 23870, 4, 122150, 'Tata', "
    "'NY-1215', NULL)",
    "INSERT INTO tavolsagok SELECT a.t_id, b.t_id, d.km, NULL FROM (SELECT 'Győr' AS b, 121 AS km UNION ALL "
    "SELECT 'Székesfehérvár', 66) d JOIN telepulesek a ON a.t_telepules = 'Budapest' JOIN telepulesek b ON "
    "b.t_telepules = d.b",
};

// Types the text into the widget key by key, as the keyboard would.
void typeInto(QWidget* target, const QString& text) {
    target->setFocus();
    for (const QChar c : text) {
        const int key = c.isDigit() || c.isLetter() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

// Answers every message at once (Yes) and prints it.
class Printed : public MessagePresenter {
public:
    bool Present(const TShownMessage& m) override {
        std::printf("message %d: %s\n", m.number, qPrintable(m.text));
        return true;
    }
};

void runSteps(QWidget* on, const QStringList& steps) {
    if (!on) return;
    Printed printed;
    MessagePresenter* previous = CurrentMessagePresenter();
    SetMessagePresenter(&printed);
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("sql:"))) continue;
        if (step.endsWith(QLatin1Char('!'))) {
            if (auto* b = on->findChild<TlfcButton*>(step.chopped(1))) b->Click();
        } else if (const QString name = step.section(QLatin1Char('='), 0, 0); !name.isEmpty()) {
            if (auto* w = on->findChild<QWidget*>(name)) typeInto(w, step.section(QLatin1Char('='), 1));
        }
        QCoreApplication::processEvents();
    }
    SetMessagePresenter(previous);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kepernyokep output.png code [language] [scheme] [width height]\n");
        return 2;
    }
    const QString output = args[1];
    const int code = args[2].section(QLatin1Char('/'), 0, 0).toInt();
    const QString window = args[2].section(QLatin1Char('/'), 1);
    const QString language = args.value(3, QStringLiteral("magyar"));
    const QString scheme = args.value(4, QString::fromUtf8("szürke"));
    const int width = args.value(5, QStringLiteral("630")).toInt();
    const int height = args.value(6, QStringLiteral("460")).toInt();
    const QStringList steps = args.mid(7);

    QTemporaryDir dir;
    if (!copyTree(QStringLiteral(ZETU_PROGRAM_FOLDER), dir.path())) return 1;
    // Always the delivered empty database with the sample rows, never a data folder of the build.
    QDir(dir.path() + QStringLiteral("/adat")).removeRecursively();
    QFile::remove(dir.path() + QStringLiteral("/zetu_prg.zrk"));
    if (!copyTree(dir.path() + QStringLiteral("/adat.ures"), dir.path() + QStringLiteral("/adat"))) return 1;
    QFile settings(SettingsFileNameFor(QDir(dir.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName())));
    settings.open(QIODevice::WriteOnly);
    settings.write(QStringLiteral("[ALAPERTELEZETT]\nnyelv=%1\nszin=%2\n").arg(language, scheme).toUtf8());
    settings.close();
    SetProgramDir(dir.path());

    TlfcMessagePresenter messages;
    SetMessagePresenter(&messages);
    SetSchemeColorsHandler(SetCurrentColors);
    int rc = 1;
    {
        T_adatmodul dm;
        // Sample rows go in before the cursors open.
        {
            db::Database sample(QStringLiteral("adatok"));
            sample.setPassword(QStringLiteral(ZETU_TABLE_PASSWORD));
            sample.setPrivateDirectory(QDir::tempPath());
            sample.setDirectory(dir.path() + QStringLiteral("/adat"));
            sample.open();
            for (const char* s : kSample) sample.execute(QString::fromUtf8(s));
            for (const QString& step : steps)
                if (step.startsWith(QLatin1String("sql:"))) sample.execute(step.mid(4));
            sample.close();
        }
        ProgramInditas lepesek(dm);
        if (dm.Letrehozas(lepesek) && lepesek.MainWindow()) {
            T_zetu* zetu = lepesek.MainWindow();
            zetu->resize(width, height);
            zetu->show();
            // A modal window is taken while it shows, over the main window.
            bool modalShot = false;
            SetModalHandler([&](QDialog& dialog) {
                for (int i = 0; i < 5; ++i) app.processEvents();
                modalShot = true;
                rc = dialog.grab().save(output) ? 0 : 1;
                return int(QDialog::Rejected);
            });
            if (code != 36) zetu->ShowScreen(code);
            SetModalHandler({});
            for (int i = 0; i < 5; ++i) app.processEvents();
            QWidget* shot = zetu;
            T_varazslo_lap* page = code == 36 ? lepesek.Wizard().Lap(window) : nullptr;
            if (code == 36) { // one page of the wizard, as it shows over the main window
                if (page) page->show();
                for (int i = 0; i < 5; ++i) app.processEvents();
                shot = page;
            }
            if (!window.isEmpty() && code != 36) {
                shot = zetu->findChild<QWidget*>(window);
                if (shot) shot->show();
                if (shot && !shot->isWindow()) shot = zetu; // a part of the screen: the whole window

                for (int i = 0; i < 5; ++i) app.processEvents();
            }
            runSteps(shot, steps);
            for (int i = 0; i < 5; ++i)
                app.processEvents();
            if (!modalShot) rc = shot && shot->grab().save(output) ? 0 : 1;
            if (page) page->megsem_click();
        }
        lepesek.DestroyScreens();
        dm.Megszuntetes(lepesek);
    }
    SetSchemeColorsHandler({});
    SetMessagePresenter(nullptr);
    return rc;
}
