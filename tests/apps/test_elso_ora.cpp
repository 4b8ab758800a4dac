#include "ProgramFolder.h"
#include "WindowKeys.h"
#include "apps/ProgramInditas.h"
#include "controls/lfcModal.h"
#include "datastore/adatmodul.h"
#include "engine/db/Query.h"
#include "engine/zip/ZipArchive.h"
#include "mainwindow/zetu.h"
#include "services/konf_rutinok.h"
#include "services/lfcDialogs.h"
#include "services/lfcFileDialogs.h"
#include "services/nyelv_rutinok.h"
#include "services/program_dir.h"
#include "wizard/varazslo_lap.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// The first hour of a new user, from the keyboard alone, on the delivered program folder: the wizard from
// its welcome page, a month's first two trips, the month printed to PDF from the preview, a backup.
class FirstHour : public ::testing::Test {
protected:
    using Step = std::function<void(QDialog&)>;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(out.isValid());
        SetProgramDir(folder.path());
        SetModalHandler([this](QDialog& d) {
            visited << d.objectName();
            QDialog* outer = window;
            window = &d;
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << d.objectName().toStdString();
            if (steps.empty() || visited.size() > 40) {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                Step s = std::move(steps.front());
                steps.pop_front();
                s(d);
            }
            window = outer;
            if (outer) outer->activateWindow();
            return d.result();
        });
    }
    void TearDown() override {
        SetModalHandler({});
        Languages().FreeLanguageFile();
        CloseSettings();
        SetProgramDir(QString());
    }

    // A key where the focus is in the window in front, as the keyboard sends it. A wizard page's Next
    // follows its inputs on a timer, which is run first.
    QWidget* here() const {
        QWidget* front = window ? static_cast<QWidget*>(window) : QApplication::activeWindow();
        return front && front->focusWidget() ? front->focusWidget() : front;
    }
    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (auto* page = qobject_cast<T_varazslo_lap*>(window)) page->idozito_esemeny();
        QWidget* target = here();
        ASSERT_NE(target, nullptr);
        PressKey(target, k, m);
    }
    void keys(const QString& text) { // each key goes where the focus is at that moment
        for (QChar c : text)
            TypeKeys(here(), QString(c));
    }
    QString focused() const { return here() ? here()->objectName() : QString(); }

    qint64 count(db::Database& d, const QString& from) {
        db::Query q(d);
        q.setSql("SELECT COUNT(*) AS n FROM " + from);
        q.open();
        return q.asInteger("n");
    }

    ProgramFolder folder;
    QTemporaryDir out;
    ScriptedMessages messages;
    ScriptedFileDialogs files;
    std::deque<Step> steps;
    QStringList visited;
    QDialog* window = nullptr;
};

TEST_F(FirstHour, FromTheWizardToABackupWithTheKeyboardAlone) {
    const QString pdf = out.filePath(QStringLiteral("junius.pdf"));
    const QString backup = out.filePath(QStringLiteral("mentes"));
    const QDate today = QDate::currentDate();
    // The wizard: Enter on the welcome page, then each page typed in and left with Enter.
    steps = {
        [&](QDialog&) { press(Qt::Key_Return); },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "c_adoszam");
            keys(QStringLiteral("12345676-1-42"));
            press(Qt::Key_Tab);
            keys(QStringLiteral("Első Óra Kft"));
            press(Qt::Key_Tab);
            keys(QStringLiteral("9021")); // Győr's postcode: the settlement follows it
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            keys(QStringLiteral("Fő utca 1"));
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "g_rendszam");
            keys(QStringLiteral("abc123")); // lower case, no hyphen
            press(Qt::Key_Tab);             // the kind, as offered
            for (const char* value : {"Skoda", "Octavia", "1600", "7", "", "12000"}) {
                press(Qt::Key_Tab);
                keys(QString::fromLatin1(value));
            }
            press(Qt::Key_Return);
        },
        [&](QDialog&) { // another vehicle? no
            press(Qt::Key_Right);
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "s_nev");
            keys(QStringLiteral("Kovács János"));
            press(Qt::Key_Tab);
            keys(QStringLiteral("2941")); // Ács
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            keys(QStringLiteral("Fő utca 2"));
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            press(Qt::Key_Right);
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            EXPECT_EQ(focused(), "u_cel");
            keys(QStringLiteral("Raktár"));
            press(Qt::Key_Tab);
            keys(QStringLiteral("2941"));
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            keys(QStringLiteral("Ipari út 3"));
            press(Qt::Key_Return);
        },
        [&](QDialog&) {
            press(Qt::Key_Right);
            press(Qt::Key_Return);
        },
    };

    T_adatmodul dm;
    ProgramInditas start(dm);
    ASSERT_TRUE(dm.Letrehozas(start));
    EXPECT_TRUE(steps.empty()) << "the wizard ended after " << visited.join(' ').toStdString();
    T_zetu* main = start.MainWindow();
    ASSERT_NE(main, nullptr);

    // Two trips of this month in the register, from Győr to the destination in Ács; the second takes the
    // distance the first one taught.
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    press(Qt::Key_0, Qt::AltModifier);
    qint64 learned = 0;
    ASSERT_NE(main->HostedScreen(), nullptr);
    EXPECT_EQ(main->HostedScreen()->objectName(), "_nyilvantartas");
    for (const char* day : {"3", "4"}) {
        press(Qt::Key_J, Qt::AltModifier);
        ASSERT_EQ(dm.a_nyilvantartas.state(), db::State::Insert) << day;
        keys(QString::fromLatin1(day));
        press(Qt::Key_Tab); // the there-and-back box, as the settings start it
        press(Qt::Key_Tab);
        keys(QStringLiteral("Győ"));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        keys(QStringLiteral("Rak")); // the destination fills the settlement
        press(Qt::Key_Tab);
        if (dm.a_nyilvantartas.asInteger("n_tavolsag") == 0)
            keys(QStringLiteral("36"));
        else
            learned = dm.a_nyilvantartas.asInteger("n_tavolsag");
        press(Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(dm.a_nyilvantartas.state(), db::State::Browse) << day;
    }

    // Alt+N opens the print window, Enter its preview, Alt+P saves the pages as PDF.
    files.setNextFileName(pdf);
    steps = {[&](QDialog&) { press(Qt::Key_Return); },
             [&](QDialog& preview) {
                 EXPECT_EQ(preview.objectName(), "TARPreviewDialog");
                 press(Qt::Key_P, Qt::AltModifier);
             }};
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(steps.empty());

    // Alt+8 opens the archive window, Alt+M backs up.
    files.setNextFileName(backup);
    steps = {[&](QDialog&) { press(Qt::Key_M, Qt::AltModifier); }};
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    press(Qt::Key_8, Qt::AltModifier);
    EXPECT_TRUE(steps.empty());

    EXPECT_EQ(visited,
              (QStringList{"_varazslo", "_varazslo_ceg", "_varazslo_gepjarmu", "_varazslo_gepjarmu_uj",
                           "_varazslo_sofor", "_varazslo_sofor_uj", "_varazslo_uticel", "_varazslo_uticel_uj",
                           "_nyilvantartas_nyomtatas", "TARPreviewDialog", "_arhivalas"}));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.size();

    // What is stored.
    db::Database& d = dm.adatok;
    EXPECT_EQ(count(d, QString::fromUtf8("cegek WHERE c_nev = 'Első Óra Kft' AND c_telepules = 'Győr'")), 1);
    EXPECT_EQ(count(d, "gepjarmuvek WHERE g_rendszam = 'ABC-123'"), 1);
    EXPECT_EQ(count(d, QString::fromUtf8("soforok WHERE s_nev = 'Kovács János' AND s_telepules = 'Ács'")), 1);
    EXPECT_EQ(count(d, QString::fromUtf8("uticelok WHERE u_cel = 'Raktár' AND u_telepules = 'Ács'")), 1);
    EXPECT_EQ(
        count(d, QString::fromUtf8("nyilvantartasok WHERE n_g_rendszam = 'ABC-123' AND n_honnan = 'Győr' "
                                   "AND n_hova = 'Ács' AND n_cel = 'Raktár' AND n_sofor = 'Kovács János' "
                                   "AND n_tavolsag > 0")),
        2);
    EXPECT_EQ(count(d, "nyilvantartasok"), 2);
    EXPECT_EQ(learned, 36); // stored one way, doubled there and back

    // What the PDF holds.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << files.asked.size();
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* word : {"ABC-123", "Első Óra Kft", "Győr - Ács - Győr", "Raktár", "36"})
            EXPECT_TRUE(content.contains(QString::fromUtf8(word))) << word << "\n" << content.toStdString();
        EXPECT_TRUE(content.contains(QString::number(today.year()))) << content.toStdString();
    }

    // The backup: an archive holding the data folder's database.
    std::vector<ZipArchive::Entry> entries;
    QString error;
    ASSERT_TRUE(ZipArchive::list(backup + ".zra", entries, error)) << error.toStdString();
    bool database = false;
    for (const ZipArchive::Entry& e : entries)
        database = database || e.name.endsWith(QLatin1String("adatok.zdb"));
    EXPECT_TRUE(database);

    start.DestroyScreens();
    dm.Megszuntetes(start);
}
